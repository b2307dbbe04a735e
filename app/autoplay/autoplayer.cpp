#include "app/autoplay/autoplayer.h"

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/screens_manager.h"

namespace app::autoplay {
namespace {

constexpr int kMainMenu = 0;
constexpr int kPark = 13;
// Game seconds after which a screen counts as stuck; the longest screen
// takes a few minutes of play.
constexpr double kStuckAfter = 600;

}  // namespace

Autoplayer::Autoplayer(engine::World& world, std::uint32_t seed, Hands::Mode mode)
    : mWorld(world), mHands(world, mode), mChance(seed) {}

void Autoplayer::Feed(engine::Input& input) {
    double now = mWorld.time().time;
    mHands.Feed(now, input);
    // Played by the keys or the pad alone, nothing may come as a pointer.
    if (mHands.mode() != Hands::Mode::Pointer && !input.pointerEvents().empty() && !mPointerSeen) {
        mPointerSeen = true;
        engine::Log::Error("Autoplay: a pointer event came in a run without a pointer");
    }
    game::ScreensManager* flow = game::ScreensManager::Instance();
    int screen = flow ? flow->currentScreen : -1;
    if (screen != mScreen && screen >= 0) StartScreen(screen);
    if (!mPlayer || mScreen < 0) return;
    double since = now - mScreenStart;
    if (since > kStuckAfter && !mStuck) {
        mStuck = true;
        engine::Log::Error("Autoplay: screen " + std::to_string(mScreen) + " is stuck");
    }
    mPlayer->Play(mHands, since, mChance);
}

void Autoplayer::StartScreen(int screen) {
    // Only a menu reached after the park counts: screens 0, 13, 0 give one story, the first menu
    // none.
    if (screen == kMainMenu && mReachedPark) {
        ++mStoriesPlayed;
        mReachedPark = false;
        engine::Log::Info("Autoplay: the story is over (" + std::to_string(mStoriesPlayed) + ")");
    }
    if (screen == kPark) mReachedPark = true;
    mScreen = screen;
    mScreenStart = mWorld.time().time;
    mPlayer = MakeScreenPlayer(screen);
    engine::Log::Info("Autoplay: playing screen " + std::to_string(screen));
}

}  // namespace app::autoplay
