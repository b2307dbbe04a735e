#pragma once

#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class VideoPlayer;
class World;

// Moves every active video player on by the frame's game step, in the
// animation phase after tweens and animation controllers.
class VideoSystem : public FrameSystem {
  public:
    static constexpr int kOrder = 300;

    explicit VideoSystem(World&) {}
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    void Add(VideoPlayer& player);
    void Remove(VideoPlayer& player);
    const std::vector<VideoPlayer*>& players() const { return mPlayers; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return kOrder; }

  private:
    std::vector<VideoPlayer*> mPlayers;
};

}  // namespace engine
