#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

// A set of pointer entries on an interface element: what to call when a press
// begins on it (Down), when that press ends (Up), when it ends on the same
// element (Click) and while it moves (Drag). An object may carry several sets;
// each delivers. A press on an element without hooks goes to the nearest
// object above it that has some.
class PointerHooks : public Component {
  public:
    using Callback = std::function<void(const PointerEventData&)>;

    void AddEntry(PointerEventKind kind, Callback callback);
    std::size_t entryCount() const { return mEntries.size(); }

    // Calls the entries of this kind in the order they were added. Entries
    // added meanwhile wait for the next event.
    void Deliver(PointerEventKind kind, const PointerEventData& event);

  private:
    struct Entry {
        PointerEventKind kind;
        Callback callback;
    };
    std::vector<Entry> mEntries;
};

}  // namespace engine
