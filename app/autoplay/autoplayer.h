#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "app/autoplay/hands.h"
#include "app/autoplay/screen_player.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace app::autoplay {

// Plays the whole story from the main menu to the credits and back, one
// screen player at a time, through the same input a player gives.
class Autoplayer {
  public:
    Autoplayer(engine::World& world, std::uint32_t seed, Hands::Mode mode = Hands::Mode::Pointer);

    // Before each frame runs, after the backend fed its own events.
    void Feed(engine::Input& input);

    // How many times the story has come back to the menu after the park.
    int storiesPlayed() const { return mStoriesPlayed; }
    // True when a screen has gone on far longer than any player needs: the
    // story is stuck (logged as an error once).
    bool stuck() const { return mStuck; }

  private:
    void StartScreen(int screen);

    engine::World& mWorld;
    Hands mHands;
    std::mt19937 mChance;
    std::unique_ptr<ScreenPlayer> mPlayer;
    int mScreen = -1;
    double mScreenStart = 0;
    bool mReachedPark = false;
    int mStoriesPlayed = 0;
    bool mStuck = false;
    bool mPointerSeen = false;
};

}  // namespace app::autoplay
