// The whole story played by the autoplayer, with a pause on every chapter
// screen and, at the crossroad, "Main menu" while an effect sounds and
// Continue: each pause is silent, and the story plays on to the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/autoplay/autoplayer.h"
#include "audio/audio_manager.h"
#include "content/scene_list.h"
#include "data/temp_data_folder.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_clock.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"
#include "shell/pause/pause_menu.h"
#include "shell/screens_manager.h"
#include "shell/service_reset.h"

namespace app::autoplay {
namespace {

constexpr float kSilence = 1.0f / 65536;
constexpr int kCrossroad = 11;

class StoryWithPauses : public ::testing::Test {
  protected:
    StoryWithPauses() {
        engine::Random::SetFixedSeed(3);
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
    }
    ~StoryWithPauses() override { engine::Random::SetFixedSeed(std::nullopt); }

    // One frame as the game runs it; the autoplayer plays unless a pause of
    // ours has taken the game from it.
    void Frame(bool play = true) {
        backend.PollEvents(world);
        if (play) player->Feed(world.input());
        world.Step(backend.FrameStep(), [&] { backend.Present(world); });
        backend.EndFrame(world);
        engine::MixerClock& clock = world.system<engine::AudioSystem>().clock();
        recent.push_back(clock.peak());
        clock.ResetPeak();
        if (recent.size() > 30) recent.pop_front();
    }
    void Frames(double seconds, bool play = false) {
        for (double t = 0; t < seconds; t += backend.frameStep())
            Frame(play);
    }
    // The loudest of the last half second's frames.
    float RecentPeak() const { return *std::max_element(recent.begin(), recent.end()); }
    float PeakOver(double seconds) {
        float peak = 0;
        for (double t = 0; t < seconds; t += backend.frameStep()) {
            Frame(false);
            peak = std::max(peak, recent.back());
        }
        return peak;
    }
    void Key(engine::Key key) {
        backend.script().KeyTap(backend.now() + 0.001, key);
        Frames(0.05);
    }
    void Tap(const std::string& element) {
        backend.script().TapElement(backend.now() + 0.001, element);
        Frames(0.05);
    }
    int Screen() const {
        auto* flow = game::ScreensManager::Instance();
        return flow ? flow->currentScreen : -1;
    }
    bool Paused() {
        auto* pause = world.FindFirst<game::PauseMenu>();
        return pause && pause->isPaused();
    }
    // Runs without the autoplayer until the screen starts.
    bool WaitForScreen(int screen, double seconds = 20) {
        for (double t = 0; t < seconds; t += backend.frameStep()) {
            if (Screen() == screen) return true;
            Frame(false);
        }
        return false;
    }

    game::testing::ServiceReset reset;
    game::testing::TempDataFolder folder;
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessBackend backend;
    std::unique_ptr<Autoplayer> player;
    std::deque<float> recent{0.0f};
};

TEST_F(StoryWithPauses, EveryPauseIsSilentAndTheStoryPlaysOnToTheCredits) {
    ASSERT_TRUE(world.LoadScene("Main"));
    player = std::make_unique<Autoplayer>(world, 3);
    std::map<int, float> pausedPeak;
    std::map<int, std::pair<float, float>> resumedPeak;  // before the pause, after it
    int screen = -1;
    double screenStart = 0;
    bool detoured = false;
    const long maxFrames = 60L * 60 * 30;
    for (long frame = 0; frame < maxFrames && player->storiesPlayed() < 1 && !player->stuck();
         ++frame) {
        Frame();
        if (Screen() != screen) {
            screen = Screen();
            screenStart = world.time().time;
        }
        if (screen < 1 || pausedPeak.count(screen) || !world.FindFirst<game::PauseMenu>()) continue;
        game::AudioManager* audio = game::AudioManager::Instance();
        const bool effect = audio->soundsAudioSource->isPlaying();
        // At the crossroad, while a hop's jump sounds.
        const bool due = screen == kCrossroad ? effect && capture.Contains("From Video to Traffic")
                                              : world.time().time - screenStart > 1.5;
        // Between the autoplayer's gestures: its hands would not notice a press
        // the pause let go (a player lifts the finger and presses again).
        if (!due || world.input().pointerPressed()) continue;

        const float before = RecentPeak();
        Key(engine::Key::Escape);
        ASSERT_TRUE(Paused()) << "screen " << screen;
        Frames(0.7);  // the music's fade
        pausedPeak[screen] = PeakOver(1);
        if (screen == kCrossroad && !detoured) {
            detoured = true;
            Tap("MainMenuButton");
            ASSERT_TRUE(WaitForScreen(0));
            EXPECT_GT(PeakOver(1.2), 0.05f) << "the menu's music";
            Tap("ContinueButton");
            ASSERT_TRUE(WaitForScreen(kCrossroad));
            continue;  // the autoplayer takes the crossroad up again
        }
        Key(engine::Key::Escape);
        ASSERT_FALSE(Paused());
        // The music's fade back; what sounded before the pause sounds again.
        Frames(0.5);
        resumedPeak[screen] = {before, PeakOver(0.5)};
    }
    EXPECT_EQ(player->storiesPlayed(), 1) << "the story came back to the menu";
    EXPECT_TRUE(detoured);
    for (int s = 1; s <= 13; ++s) {
        ASSERT_TRUE(pausedPeak.count(s)) << "screen " << s << " was not paused";
        EXPECT_LT(pausedPeak[s], kSilence) << "screen " << s;
    }
    for (const auto& [s, peaks] : resumedPeak) {
        std::printf("screen %d: before the pause %.3f, held %.6f, after it %.3f\n", s, peaks.first,
                    pausedPeak[s], peaks.second);
        // (Under 0.1: the dream's tail dying out in the waking.)
        if (peaks.first > 0.1f) {
            EXPECT_GT(peaks.second, 0.25f * peaks.first) << "screen " << s;
        }
    }
    for (const std::string& line : capture.texts(engine::LogLevel::Error))
        ADD_FAILURE() << line;
}

}  // namespace
}  // namespace app::autoplay
