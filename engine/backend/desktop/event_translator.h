#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class Input;
}

namespace engine::desktop {

// How window points and normalised finger positions become display pixels.
struct PointerSpace {
    Vec2 pixelSize{1920, 1080};
    Vec2 pixelsPerPoint{1, 1};
};

// What an event asks of the backend itself, beyond the game's input.
enum class WindowRequest { None, Quit, ToggleFullscreen };

// Turns SDL's input events into the engine's: the mouse and fingers become the
// same pointer events in display pixels (the first finger is pointer 0, like
// the mouse), Escape and the phone's back key become Key::Escape, and Space and
// the arrows pass through. F11 and Alt+Enter ask for fullscreen to toggle. Key repeats and SDL's
// synthetic mouse-from-touch and touch-from-mouse events are dropped so nothing arrives twice.
class EventTranslator {
  public:
    WindowRequest Translate(const SDL_Event& event, Input& input, const PointerSpace& space);

  private:
    WindowRequest TranslateKey(const SDL_KeyboardEvent& key, Input& input);
    void TranslateMouse(const SDL_Event& event, Input& input, const PointerSpace& space);
    void TranslateFinger(const SDL_TouchFingerEvent& finger, Input& input,
                         const PointerSpace& space);
    int PointerIdFor(SDL_FingerID finger, bool allocate);
    void ReleaseFinger(SDL_FingerID finger);

    // Pointer id i is held by finger mFingers[i]; empty slots are free.
    std::vector<std::optional<SDL_FingerID>> mFingers;
};

}  // namespace engine::desktop
