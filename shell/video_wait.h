#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class Component;
class VideoPlayer;
}  // namespace engine

namespace game {

// Waits as long as `player`'s video lasts, in game time only: while the game
// is paused the player is held and the wait stands still. Ends on the first
// frame the video's length is reached, at once without a player. The clock
// is that of `owner`'s world; co_await the wait from one of owner's routines.
engine::Routine WaitForVideoInGameTime(const engine::Component& owner,
                                       engine::Ref<engine::VideoPlayer> player);

}  // namespace game
