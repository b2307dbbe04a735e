#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class Screen9Manager;
}

namespace content {

// The three cutscenes of the creature shower: Vevo finding dusty Nubo after
// the rain, then Nubo clean and shining, then the two of them at home.
void BuildCreatureShowerVideos(engine::SceneObject& screen, game::Screen9Manager& manager);

}  // namespace content
