#include "engine/video/video_system.h"

#include <algorithm>

#include "engine/video/video_player.h"

namespace engine {

void VideoSystem::Add(VideoPlayer& player) {
    if (std::find(mPlayers.begin(), mPlayers.end(), &player) == mPlayers.end())
        mPlayers.push_back(&player);
}

void VideoSystem::Remove(VideoPlayer& player) {
    std::erase(mPlayers, &player);
}

void VideoSystem::Animate(float deltaTime, float) {
    // End listeners may start, stop or destroy players; a destroyed one keeps
    // its memory until the end of the frame, so the copy stays safe to test.
    std::vector<VideoPlayer*> players = mPlayers;
    for (VideoPlayer* player : players)
        if (!player->destroyed() && player->isActiveAndEnabled()) player->Advance(deltaTime);
}

}  // namespace engine
