// The story played by the autoplayer up to a screen that plays by Space, then
// by a player who goes on tapping Space at that screen's beat after it has
// ended: the screens that follow pick nothing from that rhythm, and take a
// press of Space once the player has let it rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/autoplayer.h"
#include "content/scene_list.h"
#include "data/temp_data_folder.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/interface_system.h"
#include "shell/screens_manager.h"
#include "shell/service_reset.h"

namespace app::autoplay {
namespace {

constexpr double kBeat = 0.3;  // a quick player's taps

class PressesAcrossScreens : public ::testing::Test {
  protected:
    PressesAcrossScreens() {
        engine::Random::SetFixedSeed(3);
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
    }
    ~PressesAcrossScreens() override { engine::Random::SetFixedSeed(std::nullopt); }

    void Frame(bool play) {
        backend.PollEvents(world);
        if (play) player->Feed(world.input());
        world.Step(backend.FrameStep(), [&] { backend.Present(world); });
        backend.EndFrame(world);
    }
    // The autoplayer plays until the log says `line`, and a few frames more
    // to let go of what it held.
    bool PlayUntil(const std::string& line) {
        for (long frame = 0; frame < 60L * 60 * 10; ++frame) {
            if (capture.Contains(line)) {
                for (int more = 0; more < 3; ++more)
                    Frame(true);
                return true;
            }
            if (player->stuck()) return false;
            Frame(true);
        }
        return false;
    }
    // Space, or the pad's South for a pad player.
    void Tap() {
        if (padPlayer) {
            backend.script().PadTap(backend.now() + 0.001, engine::PadButton::South);
        } else {
            backend.script().KeyTap(backend.now() + 0.001, engine::Key::Space);
        }
    }
    // The player taps at the beat (and does nothing else) until the log says
    // `line`, then on for `more` seconds.
    bool TapUntil(const std::string& line, double more) {
        double nextTap = backend.now();
        double until = -1;
        for (long frame = 0; frame < 60L * 60 * 5; ++frame) {
            if (until < 0 && capture.Contains(line)) until = backend.now() + more;
            if (until >= 0 && backend.now() >= until) return true;
            if (backend.now() >= nextTap) {
                Tap();
                nextTap += kBeat;
            }
            Frame(false);
        }
        return false;
    }
    void Rest(double seconds) {
        for (double t = 0; t < seconds; t += backend.frameStep())
            Frame(false);
    }
    void TapOnce() {
        Tap();
        Rest(0.1);
    }
    int Screen() const {
        auto* flow = game::ScreensManager::Instance();
        return flow ? flow->currentScreen : -1;
    }

    game::testing::ServiceReset reset;
    game::testing::TempDataFolder folder;
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessBackend backend;
    std::unique_ptr<Autoplayer> player;
    bool padPlayer = false;
};

TEST_F(PressesAcrossScreens, TheDreamsBurnsGoingOnIntoTheBreakfastPickNoFood) {
    ASSERT_TRUE(world.LoadScene("Main"));
    player = std::make_unique<Autoplayer>(world, 3, Hands::Mode::Keys);
    ASSERT_TRUE(PlayUntil("From MoonWalking to KissingScene"));
    // On through the kiss, the waking and the walk, and past the foods' coming.
    ASSERT_TRUE(TapUntil("From LookingInFridge to WaitingToTakeFood", 2.0));
    ASSERT_EQ(Screen(), 5);
    EXPECT_FALSE(capture.Contains("From WaitingToTakeFood to EatingFood"))
        << "a tap of the dream's rhythm picked a food";

    Rest(engine::FocusSystem::kRestSeconds + 0.2);
    TapOnce();
    EXPECT_TRUE(capture.Contains("From WaitingToTakeFood to EatingFood"))
        << "Space pressed after a rest picks the focused food";
}

TEST_F(PressesAcrossScreens, PedallingOnIntoThePostOfficeStampsNothing) {
    ASSERT_TRUE(world.LoadScene("Main"));
    // The pad's South is Space: this player pedals with it, and goes on.
    player = std::make_unique<Autoplayer>(world, 3, Hands::Mode::Pad);
    world.input().PadAdded();
    padPlayer = true;
    ASSERT_TRUE(PlayUntil("From Cycling to Crashing"));
    // Her last ride, the pedal gone, then the post office's first seconds.
    ASSERT_TRUE(TapUntil("Starting screen: 9", 2.0));
    ASSERT_EQ(Screen(), 9);
    EXPECT_FALSE(capture.Contains("From TakePaper to PutPaper"))
        << "a press of the ride's rhythm picked up the mail";

    Rest(engine::FocusSystem::kRestSeconds + 0.2);
    TapOnce();
    EXPECT_TRUE(capture.Contains("From TakePaper to PutPaper"))
        << "South pressed after a rest picks up the mail";
}

}  // namespace
}  // namespace app::autoplay
