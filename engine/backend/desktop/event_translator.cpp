/*
 * Sorts SDL events into input for the game and requests for the backend. Translate picks the route
 * by event type: keys may yield a request or a game key, while mouse and finger events are scaled
 * to display pixels and go to Input as pointer events. The only state kept between events is the
 * table of fingers now down, which gives a finger the same pointer id from its press to its
 * release.
 */
#include "engine/backend/desktop/event_translator.h"

#include "engine/input/input.h"

namespace engine::desktop {
namespace {

// Several SDL keys may share one game key, as both Shift keys do. A key without an entry gives
// nullopt and is dropped by TranslateKey.
std::optional<Key> GameKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_BACKSPACE:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// With 2 pixels per point, the window point (100, 50) becomes the pixel (200, 100).
Vec2 PointsToPixels(int x, int y, const PointerSpace& space) {
    return {static_cast<float>(x) * space.pixelsPerPoint.x,
            static_cast<float>(y) * space.pixelsPerPoint.y};
}

}  // namespace

WindowRequest EventTranslator::Translate(const SDL_Event& event, Input& input,
                                         const PointerSpace& space) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return WindowRequest::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return WindowRequest::Quit;
            return WindowRequest::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TranslateKey(event.key, input);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            TranslateMouse(event, input, space);
            return WindowRequest::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            TranslateFinger(event.tfinger, input, space);
            return WindowRequest::None;
        default:
            return WindowRequest::None;
    }
}

WindowRequest EventTranslator::TranslateKey(const SDL_KeyboardEvent& key, Input& input) {
    // Holding a key makes SDL send further key-down events; dropping them here also keeps a held
    // F11 from toggling fullscreen over and over.
    if (key.repeat) return WindowRequest::None;
    bool down = key.type == SDL_KEYDOWN;
    bool altEnter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
                    (key.keysym.mod & KMOD_ALT);
    // Tested before the game keys, so the Enter press of Alt+Enter does not also reach the game as
    // Key::Return. Only the press asks for the toggle, otherwise one stroke would switch there and
    // back.
    if (key.keysym.sym == SDLK_F11 || altEnter)
        return down ? WindowRequest::ToggleFullscreen : WindowRequest::None;
    if (auto gameKey = GameKey(key.keysym.sym)) {
        if (down)
            input.PressKey(*gameKey);
        else
            input.ReleaseKey(*gameKey);
    }
    return WindowRequest::None;
}

void EventTranslator::TranslateMouse(const SDL_Event& event, Input& input,
                                     const PointerSpace& space) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.PointerMove(PointsToPixels(event.motion.x, event.motion.y, space));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    // Buttons other than the left one are ignored, so they never press or release the pointer.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    Vec2 position = PointsToPixels(button.x, button.y, space);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PointerDown(position);
    else
        input.PointerUp(position);
}

void EventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Input& input,
                                      const PointerSpace& space) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions as fractions of the window, so they scale by the whole pixel
    // size, not by pixels per point: x = 0.5 on a width of 1920 is pixel 960.
    Vec2 position{finger.x * space.pixelSize.x, finger.y * space.pixelSize.y};
    if (finger.type == SDL_FINGERDOWN) {
        input.PointerDown(position, PointerIdFor(finger.fingerId, true));
        return;
    }
    int id = PointerIdFor(finger.fingerId, false);
    if (id < 0) return;  // a finger that went down before the window had it
    if (finger.type == SDL_FINGERMOTION) {
        input.PointerMove(position, id);
    } else {
        input.PointerUp(position, id);
        // Freed after the id was used for PointerUp; from here on the next new finger may take it.
        ReleaseFinger(finger.fingerId);
    }
}

// Looks for the finger's own slot first, then takes the lowest free one, and grows the table only
// when all are held. With fingers A and B on ids 0 and 1, lifting A and pressing C gives C id 0
// while B stays 1. Without `allocate`, an unknown finger gives -1.
int EventTranslator::PointerIdFor(SDL_FingerID finger, bool allocate) {
    for (std::size_t i = 0; i < mFingers.size(); ++i)
        if (mFingers[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (std::size_t i = 0; i < mFingers.size(); ++i)
        if (!mFingers[i]) {
            mFingers[i] = finger;
            return static_cast<int>(i);
        }
    mFingers.push_back(finger);
    return static_cast<int>(mFingers.size() - 1);
}

void EventTranslator::ReleaseFinger(SDL_FingerID finger) {
    // The slot is emptied, not erased: erasing would shift the later fingers to other ids in
    // mid-touch.
    for (auto& slot : mFingers)
        if (slot == finger) slot.reset();
}

}  // namespace engine::desktop
