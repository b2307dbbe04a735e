#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace engine {

// A hint that names the control of the input in use: on a text label's
// object, it shows `pointer` while the mouse or a finger was used last,
// `keys` after the keyboard and `pad` after a game controller ("Hold to
// pedal", "Hold Space", "Hold A"). An empty text for an
// input hides the label for it.
class DeviceHint : public Component {
  public:
    std::string pointer, keys, pad;

    // Shows the text for `device` (the label is set only when it changes).
    void Show(InputDevice device);

  protected:
    void OnEnable() override;
};

// Keeps every live hint on the input in use, each frame (a text compared,
// a label set only on a change).
class DeviceHints : public FrameSystem {
  public:
    explicit DeviceHints(World& world) : mWorld(world) {}
    void ProcessInput() override;
    void Add(DeviceHint* hint);

  private:
    World& mWorld;
    std::vector<Ref<DeviceHint>> mHints;
};

}  // namespace engine
