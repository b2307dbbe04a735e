#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class Screen9Manager;
class SpongeScript;
class ShowerHeadScript;
}  // namespace game

namespace content::creature_shower {

// Where the cues hang: Nubo's five parts (their order is the tools'), the
// bathroom, the tools' resting place and the canvas.
struct CueAnchors {
    std::vector<engine::SceneObject*> parts;
    engine::SceneObject* bathroom = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Vec3 toolRest;
    engine::Vec2 nuboMiddle;  // in the bathroom, where the hand drags to
    engine::Vec2 sprayAt;     // where the shower head's water lands, in its frame
};

// What the wash tells a new player: a hand that drags each tool to Nubo until
// it is first grabbed, a ring on every part that still wants foam (or still has
// foam to rinse), the spot where the shower's water lands, and the round.
void BuildCreatureShowerCues(engine::SceneObject& screen, game::Screen9Manager& manager,
                             game::SpongeScript& sponge, game::ShowerHeadScript& head,
                             const CueAnchors& anchors);

}  // namespace content::creature_shower
