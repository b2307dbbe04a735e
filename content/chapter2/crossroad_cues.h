#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class FroggerScreenManager;
}  // namespace game

namespace content::crossroad {

// A line on the far pavement: when the road opens, where to go; after a car
// knocks Vevo down, what happened and what to do. Each goes with her next hop,
// or after a few seconds.
void BuildCrossroadCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                        game::FroggerScreenManager& manager);

inline constexpr const char* kGoalLine = "Hop across to the far pavement";
inline constexpr const char* kHitLine = "A car hit her! Wait for a gap, then hop";

}  // namespace content::crossroad
