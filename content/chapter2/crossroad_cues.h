#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class FroggerScreenManager;
}  // namespace game

namespace content::crossroad {

// After a car knocks Vevo down, a line on the far pavement says what happened
// and what to do; it goes with her next hop, or after a few seconds.
void BuildCrossroadCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                        game::FroggerScreenManager& manager);

inline constexpr const char* kHitLine = "A car hit her! Wait for a gap, then hop";

}  // namespace content::crossroad
