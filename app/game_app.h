#pragma once

#include "app/command_line.h"

namespace app {

// Runs the game with the player's options; returns the process exit status.
int RunGame(const Options& options);

}  // namespace app
