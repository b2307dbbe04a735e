#pragma once

namespace content {

// How the game was started, as far as the scenes care.
struct SceneOptions {
    // The menu's debug screen (start any screen): for testers, never for players.
    bool debugControls = false;
};

}  // namespace content
