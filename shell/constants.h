#pragma once

namespace game {

// The design resolution of every screen (16:9).
struct Constants {
    static constexpr float SCREEN_REF_WIDTH = 1920.0f;
    static constexpr float SCREEN_REF_HEIGHT = 1080.0f;
};

}  // namespace game
