/*
 * Adds up frame times until they reach the video's length, read once at the start; a time scale of
 * 0 stops both count and player.
 */
#include "shell/video_wait.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/video/video_player.h"

namespace game {

engine::Routine WaitForVideoInGameTime(const engine::Component& owner,
                                       engine::Ref<engine::VideoPlayer> player) {
    const engine::Time& time = owner.world().time();
    const double length = player ? player->length() : 0.0;
    double elapsed = 0;
    while (length > elapsed) {
        if (time.timeScale == 0) {
            if (player) player->Pause();
            while (time.timeScale == 0)
                co_await engine::NextFrame();
            if (player) player->Play();
        }
        // With frames of 0.5 s, a 1.2 s video takes three rounds.
        elapsed += time.deltaTime;
        co_await engine::NextFrame();
    }
}

}  // namespace game
