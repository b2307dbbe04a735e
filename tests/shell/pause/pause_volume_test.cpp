/*
 * Checks how the volume sliders act during a pause, when their values reach the save, and which
 * level the music returns to. A slider changes the setting and the sound at once, but the save
 * waits until the overlay closes or the player leaves for the main menu. The parameterised test
 * pauses again in the middle of a fade, so a level wrongly picked up on the way would show at the
 * end.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "pause_fixture.h"

namespace game::testing {
namespace {

constexpr float kSliderTolerance = 1e-3f;

TEST_F(PauseTest, MusicSliderIsHeardAtOnceAndSavedWhenTheOverlayCloses) {
    StartChapterWithMusic();
    Tap("PauseButton");
    // Waiting for silence first means that the level heard after the drag can only come from the
    // slider.
    runner.RunSeconds(0.6);
    ASSERT_EQ(music().volume(), 0);

    DragSlider("MusicVolumeSlider", 0.25f);
    EXPECT_NEAR(general().musicVolume, 0.25f, kSliderTolerance);
    EXPECT_NEAR(music().volume(), 0.25f, kSliderTolerance) << "heard while paused";
    EXPECT_EQ(Saved().musicVolume, 1) << "not saved before the overlay closes";

    Tap("ResumeButton");
    EXPECT_NEAR(Saved().musicVolume, 0.25f, kSliderTolerance);
    runner.RunSeconds(0.6);
    EXPECT_NEAR(music().volume(), 0.25f, kSliderTolerance) << "not back to full volume";

    // The knob shows the setting the next time.
    general().musicVolume = 0.75f;
    pause().OnPressPause();
    runner.RunFrame();
    engine::SceneObject* knob = world.Find("MusicVolumeKnob");
    ASSERT_TRUE(knob);
    // The knob travels 584 units from x 28, so a setting of 0.75 puts it at 28 + 438 = 466.
    EXPECT_NEAR(knob->GetComponent<engine::UIRect>()->anchoredPosition().x, 28 + 584 * 0.75f,
                0.01f);
}

TEST_F(PauseTest, EffectsSliderScalesTheEffectsAndClicksAtTheNewLevel) {
    StartChapterWithMusic();
    pause().OnPressPause();
    runner.RunSeconds(0.5);

    DragSlider("SoundsVolumeSlider", 0.5f);
    EXPECT_NEAR(general().soundsVolume, 0.5f, kSliderTolerance);
    EXPECT_NEAR(audio().soundsAudioSource3->volume(), 0.5f, kSliderTolerance);
    // If this source were scaled as well, a one-shot at setting 0.5 would be halved twice and play
    // at 0.25.
    EXPECT_EQ(audio().soundsAudioSource->volume(), 1) << "one-shots carry the setting";
    EXPECT_TRUE(audio().soundsAudioGenerealSource->isPlaying()) << "a click while paused";
    EXPECT_NEAR(audio().soundsAudioGenerealSource->volume(), 0.5f, kSliderTolerance);

    pause().MainMenu();
    EXPECT_NEAR(Saved().soundsVolume, 0.5f, kSliderTolerance) << "leaving saves it too";
}

// The expected level is the player's setting times the screen's factor: 0.8 * 0.5 gives 0.4 for
// QuietScreen.
struct LevelCase {
    const char* name;
    float musicVolume;
    float screenFactor;
    float afterResume;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes, so it has to stay in the namespace of LevelCase.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicAfterResume : public PauseTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MusicAfterResume, ReturnsToTheLevelItHad) {
    StartChapter();
    general().musicVolume = GetParam().musicVolume;
    PlayMusicAndRain(GetParam().screenFactor);
    pause().OnPressPause();
    runner.RunSeconds(0.6);
    pause().Resume();
    // Too short for the fade to finish. The next pause starts from a partial volume, which must
    // not become the new target.
    runner.RunSeconds(0.25);
    pause().OnPressPause();  // again, half-way back
    runner.RunSeconds(0.6);
    pause().Resume();
    runner.RunSeconds(0.6);
    EXPECT_NEAR(music().volume(), GetParam().afterResume, 1e-5f);
    EXPECT_EQ(capture.Count("Saving data"), 1) << "only the first run's save: nothing changed";
}

// The last argument turns each name into a test name suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, MusicAfterResume,
                         ::testing::Values(LevelCase{"FullVolume", 1, 1, 1},
                                           LevelCase{"PlayerSetting", 0.8f, 1, 0.8f},
                                           LevelCase{"QuietScreen", 0.8f, 0.5f, 0.4f},
                                           LevelCase{"Muted", 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
