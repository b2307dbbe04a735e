#include "engine/ui/pointer_hooks.h"

namespace engine {

void PointerHooks::AddEntry(PointerEventKind kind, Callback callback) {
    if (callback) mEntries.push_back({kind, std::move(callback)});
}

void PointerHooks::Deliver(PointerEventKind kind, const PointerEventData& event) {
    Ref<PointerHooks> self(this);
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count && self && isActiveAndEnabled(); ++i) {
        if (mEntries[i].kind != kind) continue;
        // A copy: the callback may add entries and move the list.
        Callback callback = mEntries[i].callback;
        callback(event);
    }
}

}  // namespace engine
