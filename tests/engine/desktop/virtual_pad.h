#pragma once

#include <SDL.h>

namespace engine::testing {

// A pad made by SDL itself (its virtual joystick), plugged in and pulled out
// while the desktop backend polls, as a real one would be.
class VirtualPad {
  public:
    VirtualPad() {
        mIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (mIndex >= 0) mJoystick = SDL_JoystickOpen(mIndex);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return mJoystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(mJoystick, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(mJoystick, axis, value);
    }
    void Unplug() {
        if (!mJoystick) return;
        SDL_JoystickClose(mJoystick);
        SDL_JoystickDetachVirtual(mIndex);
        mJoystick = nullptr;
    }

  private:
    int mIndex = -1;
    SDL_Joystick* mJoystick = nullptr;
};

}  // namespace engine::testing
