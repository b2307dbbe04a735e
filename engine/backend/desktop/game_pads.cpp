/*
 * Opens and closes game controllers as SDL announces them and merges their buttons and left sticks
 * into one pad for Input. Translate is the entry point for events: device events change the list
 * of open pads, the others go straight to the input. Rumble runs the opposite way, from a request
 * of the game to the pads in that list. The list owns its SDL handles, which are closed on removal
 * or in the destructor.
 */
#include "engine/backend/desktop/game_pads.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/log/log.h"

namespace engine::desktop {
namespace {

// Buttons are named by place, so A, the lowest of the four, is South. Those without an entry give
// nullopt, and Translate then takes the event without passing anything on.
std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Select;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

// A Sint16 reaches one step further down than up: -32768 / 32767 lies just below -1, so the clamp
// is needed to keep the range.
float AxisValue(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

GamePads::GamePads() {
    mReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!mReady) Log::Warning(std::string("Game controllers are off: ") + SDL_GetError());
}

GamePads::~GamePads() {
    // The pads are closed while the subsystem is still up, since their handles belong to it.
    for (SDL_GameController* pad : mPads)
        SDL_GameControllerClose(pad);
    if (mReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamePads::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = ButtonOf(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    input.PressPadButton(*button);
                else
                    input.ReleasePadButton(*button);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                mStick.x = AxisValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                mStick.y = AxisValue(event.caxis.value);
            // An axis event carries one axis, so the stick is sent whole from the last known x and
            // y. The pads share mStick: the latest movement wins on each axis.
            input.SetLeftStick(mStick);
            return true;
        default:
            return false;
    }
}

// SDL's added event carries a device index, good for opening the pad, while the removed event
// carries an instance id. That is why Remove takes another type.
void GamePads::Add(int deviceIndex, Input& input) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The same pad can be announced twice (there at the start, then added).
    if (std::find(mPads.begin(), mPads.end(), pad) != mPads.end()) {
        // Opening an open pad again returns the same handle with its reference count raised; this
        // close takes the extra reference back and leaves the pad open.
        SDL_GameControllerClose(pad);
        return;
    }
    mPads.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
    input.PadAdded();
}

void GamePads::Remove(SDL_JoystickID id, Input& input) {
    auto gone = std::find_if(mPads.begin(), mPads.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    // An id that matches no open pad, such as one that failed to open, is not reported to the
    // game.
    if (gone == mPads.end()) return;
    SDL_GameControllerClose(*gone);
    mPads.erase(gone);
    Log::Info("Game controller removed");
    // The stick is shared, so it is centred only once no pad is left to move it.
    if (mPads.empty()) mStick = {};
    input.PadRemoved();
}

void GamePads::Rumble(const Input::RumbleRequest& request) {
    if (!mRumble) return;
    // The strength has to lie within 0 to 1 to fit 16 bits: 0.5 gives 32767. Seconds become
    // milliseconds, so 0.25 gives 250.
    const auto strength = static_cast<Uint16>(request.strength * 0xFFFF);
    const auto ms = static_cast<Uint32>(request.seconds * 1000);
    for (SDL_GameController* pad : mPads)
        SDL_GameControllerRumble(pad, strength, strength, ms);  // no motors: nothing happens
}

}  // namespace engine::desktop
