#pragma once

#include "engine/input/input.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class DreamScreenManager;
}  // namespace game

namespace content::dream {

// What the flight tells a new player: how far it has gone (a gauge from Vevo
// to her date's planet, notched at the legs, the legs won kept in green), a
// hand tapping the calm beat that holds her level until she has tapped, the
// lanes as faint trails, a warm glow behind good things and a spiky rim on
// bad ones, a burst round her at each contact, a glow over the floor that
// grows as she sinks to it, and a line saying what to do or what went wrong.
void BuildDreamCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                    engine::SceneObject& space, game::DreamScreenManager& manager);

// A line in the words of the input in use: a tap, Space or the pad's A.
struct DeviceLine {
    const char* pointer;
    const char* keys;
    const char* pad;

    constexpr const char* For(engine::InputDevice device) const {
        return device == engine::InputDevice::Pad        ? pad
               : device == engine::InputDevice::Keyboard ? keys
                                                         : pointer;
    }
};

// The lines: at the start, when she sinks low, and after a failure.
inline constexpr DeviceLine kOpeningLine{"Tap calmly to float between the lanes",
                                         "Space, calmly: stay between the lanes",
                                         "A, calmly: stay between the lanes"};
inline constexpr DeviceLine kLowLine{"Too low! Tap to float up", "Too low! Press Space to float up",
                                     "Too low! Press A to float up"};
// Read after the fall, once she is back up at the leg's start: it says what
// happened, not where she is.
inline constexpr DeviceLine kFloorLine{"She sank! Tap calmly to keep her up",
                                       "She sank! Press Space to keep her up",
                                       "She sank! Press A to keep her up"};
inline constexpr const char* kHitLine = "Ouch! Keep clear of the spiky ones";

// Below this height she is sinking to the floor: the low line shows.
inline constexpr float kLowHeight = -2.9f;

}  // namespace content::dream
