/*
 * Switches label texts to suit the input device used last. A hint registers and shows its text
 * when enabled; the system then refreshes the enabled hints as input is processed.
 */
#include "engine/ui/device_hint.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text_label.h"

namespace engine {

void DeviceHint::OnEnable() {
    world().system<DeviceHints>().Add(this);
    Show(world().input().lastDevice());
}

void DeviceHint::Show(InputDevice device) {
    auto* label = sceneObject().GetComponent<TextLabel>();
    if (!label) return;
    const std::string& text = device == InputDevice::Pad        ? pad
                              : device == InputDevice::Keyboard ? keys
                                                                : pointer;
    if (label->text() != text) label->SetText(text);
}

void DeviceHints::Add(DeviceHint* hint) {
    // Disabling does not remove a hint, so one enabled again may still be listed.
    for (const Ref<DeviceHint>& known : mHints)
        if (known.get() == hint) return;
    mHints.emplace_back(hint);
}

void DeviceHints::ProcessInput() {
    // Emptied references go first, because the loop below dereferences each one unchecked.
    std::erase_if(mHints, [](const Ref<DeviceHint>& hint) { return !hint; });
    const InputDevice device = mWorld.input().lastDevice();
    for (const Ref<DeviceHint>& hint : mHints)
        if (hint->isActiveAndEnabled()) hint->Show(device);
}

}  // namespace engine
