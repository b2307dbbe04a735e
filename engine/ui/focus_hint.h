#pragma once

#include <functional>

#include "engine/core/component.h"

namespace engine {

// How an element that catches presses takes the keyboard's and the pad's
// focus. Without one, it takes focus in reading order like any other.
class FocusHint : public Component {
  public:
    // Focus goes here when it has nowhere else to be (a screen or an overlay
    // opening): the element a player would press first.
    bool first = false;
    // Never takes focus (a control the keys already give, such as a pause
    // button beside Escape).
    bool skip = false;
    // Held down, it follows the arrows or the stick: a thing to drag.
    bool drag = false;
    // Left and Right adjust it instead of moving the focus (a slider); -1 or +1.
    std::function<void(int direction)> step;
};

}  // namespace engine
