/*
 * Plays a working day at the post office and checks its length, clock, letter handling, mail pile
 * and the boss's visits. Build makes the screen while it is inactive, and Start then runs it,
 * though the pile tests call the mail methods without starting. No animation plays here, so the
 * tests do its part: they call the methods it would call and take the triggers it would take. Each
 * press therefore leaves a trigger that can be inspected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "screen_fixture.h"
#include "screens/post_office/screen7_manager.h"

namespace game::testing {
namespace {

using State = Screen7Manager::SCREEN_STATES;

engine::Sprite Pic(const std::string& name) {
    return engine::Sprite{name, {100, 100}};
}

// The post office on a bare scene: marks, clock hands, a pile of mail and a
// controller that only takes the screen's triggers.
class PostOfficeTest : public ScreenFixture {
  protected:
    void Build(int pileSize = 3) {
        WriteClips("Screen7",
                   {AudioManager::Sound_workScreen_clock, AudioManager::Sound_workScreen_grab1,
                    AudioManager::Sound_workScreen_grab2, AudioManager::Sound_workScreen_grab3,
                    AudioManager::Sound_workScreen_stamp1, AudioManager::Sound_workScreen_stamp2});
        engine::SceneObject& object = scene->CreateObject("PostOffice");
        // Switched off before the manager is added, so that it does not begin while its pointers
        // are still empty.
        object.SetActive(false);
        screen = &object.AddComponent<Screen7Manager>();
        animator = &Triggers(object, {"PickupMail", "StampMail", "PushMailUp", "BossEnter"});
        engine::SceneObject& canvas = Canvas(object);
        screen->mUILettersImage = &Mark(canvas, "UILetters");
        screen->mUIStampButtonImage = &Mark(canvas, "UIStampButton");
        screen->mUIBigStamp = &Mark(canvas, "BigStamp");
        screen->mUIInstructionArrow = &Mark(canvas, "InstructionArrow");
        screen->mMinutes = &scene->CreateObject("Minutes", &object);
        screen->mHours = &scene->CreateObject("Hours", &object);
        for (int i = 0; i < pileSize; ++i) {
            engine::SceneObject& item = scene->CreateObject("Mail" + std::to_string(i), &object);
            // Each item gets its own x and a sorting order that falls with its index, so item 0
            // lies on top. Both values later show whether an object or only its place in the list
            // has moved.
            item.SetLocalPosition({static_cast<float>(i), 0, 0});
            auto& renderer =
                item.AddComponent<engine::SpriteRenderer>(Pic("mail" + std::to_string(i)));
            renderer.SetSortingOrder(10 - i);
            screen->mMailPile.emplace_back(&renderer);
        }
        screen->mMailInHand =
            &scene->CreateObject("InHand", &object).AddComponent<engine::SpriteRenderer>();
        // With a single sprite to choose from, the replacement mail is known in advance.
        screen->mParcelSprites = {Pic("parcel")};
        // Eight seconds for the day, so one second stands for one hour on the clock.
        screen->mLevelDuration = 8;
    }
    void Start() { StartScreen(*screen, 9); }
    // Hands the element straight to the screen without a hit test, so a press also gets through
    // for an element that is hidden.
    void Press(const char* name) {
        screen->OnUIPress(screen->sceneObject().FindPath(std::string("Canvas/") + name));
    }
    bool Shown(const char* name) {
        return screen->sceneObject().FindPath(std::string("Canvas/") + name)->activeSelf();
    }
    AudioManager& audio() { return *AudioManager::Instance(); }

    Screen7Manager* screen = nullptr;
    engine::AnimationController* animator = nullptr;
};

TEST_F(PostOfficeTest, TheDayEndsAfterItsLengthHoweverMuchWasStamped) {
    for (int letters : {0, 3}) {
        SCOPED_TRACE(letters);
        // The loop plays two days in one test, so the services and the recorded finishes of the
        // first must be gone before the second is built.
        ServiceReset::ResetAll();
        finishes.clear();
        Build();
        Start();
        for (int i = 0; i < letters; ++i) {
            Press("UILetters");
            // Stands in for the animation that brings the letter to the table. Without it the
            // stamp button would not be offered.
            screen->OnWaitForStamp();
            runner.RunGameSeconds(0.5);
            Press("UIStampButton");
            runner.RunGameSeconds(0.5);
        }
        // Runs to 8.2 s after the start, whatever the letters took. Three of them use about 3 s,
        // so both days are measured at the same moment.
        runner.RunGameSeconds(8.2 - SinceStart());
        ASSERT_EQ(finishes.size(), 1u);
        // The finish can only fall on a frame, hence the tolerance of one and a half frames.
        EXPECT_NEAR(finishes[0].time - started, 8.0, 1.5 / 60);
        EXPECT_TRUE(finishes[0].save);
        EXPECT_EQ(finishes[0].next, -1);
        EXPECT_FALSE(finishes[0].keepMusic);
        screen->sceneObject().SetActive(false);  // its routines end with it
    }
}

TEST_F(PostOfficeTest, TheClockHandsTurnTheWholeWayThroughTheDay) {
    Build();
    Start();
    runner.RunGameSeconds(0.5);  // a sixteenth of the day: half an hour
    // Half an hour is half a turn of the minute hand and half of the 30 degrees the hour hand
    // covers in an hour.
    EXPECT_NEAR(screen->mMinutes->eulerAngles().z, -180, 3);
    EXPECT_NEAR(screen->mHours->eulerAngles().z, -15, 1);
    // Now at 8.1 s, just past the end. The hour hand has made 8 * 30 = 240 degrees and the minute
    // hand eight full turns, which the remainder reduces to 0.
    runner.RunGameSeconds(7.6);
    EXPECT_NEAR(std::fmod(screen->mMinutes->eulerAngles().z, 360.0f), 0, 0.5);
    EXPECT_NEAR(screen->mHours->eulerAngles().z, -240, 0.5);
}

TEST_F(PostOfficeTest, StartOffersThePileAndTicksTheClock) {
    Build();
    Start();
    EXPECT_EQ(screen->state(), State::TakePaper);
    EXPECT_TRUE(capture.Contains("From None to TakePaper"));
    EXPECT_TRUE(Shown("UILetters"));
    EXPECT_TRUE(Shown("InstructionArrow"));
    EXPECT_FALSE(Shown("UIStampButton"));
    EXPECT_FALSE(Shown("BigStamp"));
    EXPECT_EQ(ClipOn(audio().soundsAudioSource3), AudioManager::Sound_workScreen_clock);
    EXPECT_TRUE(audio().soundsAudioSource3->loop());
    EXPECT_TRUE(audio().soundsAudioSource3->isPlaying());
}

TEST_F(PostOfficeTest, EachPressClearsTheOthersPendingTriggerAndPlaysItsSound) {
    Build();
    Start();
    // Set by hand as a leftover, to show that taking a letter removes it.
    animator->SetTrigger("StampMail");
    Press("UILetters");
    EXPECT_TRUE(animator->IsTriggerSet("PickupMail"));
    EXPECT_FALSE(animator->IsTriggerSet("StampMail"));
    EXPECT_EQ(screen->state(), State::PutPaper);
    EXPECT_FALSE(Shown("UILetters"));
    const std::string grab = ClipOn(audio().soundsAudioSource2);
    // There are three grab sounds, so only the part of the name they share is compared.
    EXPECT_NE(grab.find("GrabEnvelopeFromTable"), std::string::npos) << grab;
    // The clip is already assigned while its start is still delayed, so the name can be checked
    // before anything is heard.
    EXPECT_FALSE(audio().soundsAudioSource2->isPlaying()) << "the grab comes 0.1 s later";
    runner.RunGameSeconds(0.12);
    EXPECT_TRUE(audio().soundsAudioSource2->isPlaying());

    screen->OnWaitForStamp();
    EXPECT_TRUE(Shown("UIStampButton"));
    EXPECT_TRUE(Shown("BigStamp"));
    EXPECT_FALSE(Shown("InstructionArrow"));
    Press("UIStampButton");
    EXPECT_TRUE(animator->IsTriggerSet("StampMail"));
    // PickupMail was still set from the first press, as nothing here takes triggers, so it was the
    // stamp that cleared it.
    EXPECT_FALSE(animator->IsTriggerSet("PickupMail"));
    EXPECT_NE(ClipOn(audio().soundsAudioSource2).find("StampAndMoveEnvelope"), std::string::npos);
    EXPECT_TRUE(audio().soundsAudioSource2->isPlaying()) << "the stamp sounds at once";
    EXPECT_EQ(screen->state(), State::TakePaper);
    EXPECT_FALSE(Shown("UIStampButton"));
    EXPECT_FALSE(Shown("BigStamp"));
    EXPECT_TRUE(Shown("InstructionArrow"));
    EXPECT_TRUE(Shown("UILetters"));
    EXPECT_EQ(capture.Count("From TakePaper to PutPaper"), 1);
    EXPECT_EQ(capture.Count("From PutPaper to TakePaper"), 1);
}

TEST_F(PostOfficeTest, TakingMailMovesItToTheHandAndTheNewMailToTheBottom) {
    Build(3);
    // The order matters: the top sprite goes to the hand and leaves its place empty, the new mail
    // fills that place, and only then does the pile rotate.
    screen->PushMailUp();
    EXPECT_EQ(screen->mMailInHand->sprite(), Pic("mail0"));
    EXPECT_TRUE(screen->mMailPile[0]->sprite().picture.empty());
    screen->ReplaceMail();
    EXPECT_EQ(screen->mMailPile[0]->sprite(), Pic("parcel"));
    screen->RearrangeMailPile();
    const std::vector<std::string> sprites = {"mail1", "mail2", "parcel"};
    // The objects keep their positions and only change places in the list: the one at x = 0, now
    // the parcel, goes last. Sorting orders are given out again by index, so the parcel drops from
    // 10 to 8.
    const std::vector<float> places = {1, 2, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(screen->mMailPile[k]->sprite().picture, sprites[k]) << k;
        EXPECT_EQ(screen->mMailPile[k]->sceneObject().localPosition().x, places[k]) << k;
        EXPECT_EQ(screen->mMailPile[k]->sortingOrder(), 10 - static_cast<int>(k)) << k;
    }
}

TEST_F(PostOfficeTest, APileOfOneIsLeftAsItWas) {
    Build(1);
    screen->RearrangeMailPile();
    EXPECT_EQ(screen->mMailPile[0]->sprite(), Pic("mail0"));
    EXPECT_EQ(screen->mMailPile[0]->sceneObject().localPosition().x, 0);
}

// The trigger stays set until an animation takes it; the test takes it.
int CountBossEntries(engine::HeadlessRunner& runner, engine::AnimationController& animator,
                     double seconds, double* first = nullptr) {
    int entries = 0;
    const double end = runner.world().time().time + seconds;
    while (runner.world().time().time < end) {
        runner.RunFrame();
        if (!animator.IsTriggerSet("BossEnter")) continue;
        if (entries++ == 0 && first) *first = runner.world().time().time;
        // Taken at once, so the next call can be told from this one.
        animator.ResetTrigger("BossEnter");
    }
    return entries;
}

TEST_F(PostOfficeTest, TheBossComesOnceUnlessTheSceneAsksForMore) {
    Build();
    // Longer than the 50.1 s the three counts take together, so the day cannot end in between.
    screen->mLevelDuration = 60;
    Start();
    double first = 0;
    EXPECT_EQ(CountBossEntries(runner, *animator, 40, &first), 1);
    EXPECT_GE(first - started, screen->mBossMinEnterTime);
    // One frame of slack, because the trigger is seen only after the frame that set it.
    EXPECT_LE(first - started, screen->mBossMaxEnterTime + 1.0 / 60);

    screen->StartBossEnterCoroutine();
    EXPECT_EQ(CountBossEntries(runner, *animator, 4.9), 0) << "not before the shortest wait";
    // Together with the count before it this covers 10.1 s from the second request, in which
    // exactly one more visit falls.
    EXPECT_EQ(CountBossEntries(runner, *animator, 5.2), 1);
}

}  // namespace
}  // namespace game::testing
