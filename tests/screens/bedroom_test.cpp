/*
 * Plays the first screen's flow in a running game: the opening, the tap on the phone, eight swipes
 * with an angry pause after the fourth, and falling asleep. BuildBedroom makes a bare scene and
 * fills the manager's fields; the fixture starts the chapter with it, finds the manager and
 * records the finish event. The tests themselves make the calls that mark the end of an animation,
 * so a swipe is a tap, some game time and then a callback. The swipe counts, and the state moves
 * on, at that callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "chapter1_screen_fixture.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/text_label.h"
#include "screens/bedroom/screen1_manager.h"

namespace game::testing {
namespace {

using State = Screen1Manager::SCREEN_STATES;

engine::Sprite Pic(const std::string& name) {
    return engine::Sprite{name, {100, 100}, {0.5f, 0.5f}};
}

// The states by their names; the phone's entry lasts a second so that a
// restart shows.
engine::AnimationGraph Graph() {
    engine::AnimationGraph graph;
    // Layers are looked up by position: Room is layer 0 and Card is layer 1 in currentStateName
    // and stateTime. The step to the dream is the graph's one transition, so the other states have
    // to be played by name.
    graph.AddLayer("Room")
        .AddState("Idle")
        .AddState("TinderScreen_phoneEnter", engine::AnimationClip("enter", 1))
        .AddState("TinderScreen_slideLeft")
        .AddState("TinderScreen_slideRight")
        .AddState("TinderScreen_fallAsleep")
        .AddState("TinderScreen_dream")
        .AddTransition("TinderScreen_fallAsleep", "TinderScreen_dream",
                       engine::When::Trigger("Dream"));
    graph.AddLayer("Card")
        .AddState("Idle")
        .AddState("TinderScreen_BigPhoneSwipeLeft", engine::AnimationClip("left", 1))
        .AddState("TinderScreen_BigPhoneSwipeRight", engine::AnimationClip("right", 1));
    graph.AddBool("instruction");
    return graph;
}

engine::SpriteRenderer& Renderer(engine::SceneObject& parent, const std::string& name) {
    return parent.scene()->CreateObject(name, &parent).AddComponent<engine::SpriteRenderer>();
}

// The screen with only what its logic touches: marks, the face, the anger
// effect, the time display with two digits, both phones' cards.
engine::SceneObject& BuildBedroom(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("Bedroom", &all);
    auto& manager = screen.AddComponent<Screen1Manager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(Graph());
    engine::SceneObject& canvas = scene.CreateObject("Canvas", &screen);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasHitTest>();
    AddImage(canvas, "BackgroundImage", {0, 0}, {1920, 1080});
    manager.mUISmallPhoneImage = &AddImage(canvas, "UISmallPhone", {-400, 0}, {200, 300});
    manager.mUIDeclineButtonImage = &AddImage(canvas, "UIDeclineButton", {300, -300}, {150, 150});
    manager.mUIApproveButtonImage = &AddImage(canvas, "UIApproveButton", {600, -300}, {150, 150});
    manager.mUIInstruction = &scene.CreateObject("Instruction", &canvas);

    engine::SceneObject& room = scene.CreateObject("Room", &screen);
    auto& time = Renderer(room, "TimeScreen");
    Renderer(time.sceneObject(), "Digit0");
    Renderer(time.sceneObject(), "Digit1");
    // The digits are children of the time display, so switching it off hides them too; the opening
    // test then proves that the screen itself switches it on.
    time.sceneObject().SetActive(false);
    manager.mTimeScreen = &time;
    manager.mVevoFace = &Renderer(room, "Face");
    manager.mVevoMadEffect = &Renderer(room, "Mad");
    manager.mSmallPhoneUpperImage = &Renderer(room, "SmallUpper");
    manager.mSmallPhoneLowerImage = &Renderer(room, "SmallLower");

    engine::SceneObject& phoneCanvas = scene.CreateObject("PhoneCanvas", &screen);
    phoneCanvas.AddComponent<engine::Canvas>();
    auto& upper = AddImage(phoneCanvas, "Upper", {0, 0}, {100, 100});
    auto& lower = AddImage(phoneCanvas, "Lower", {0, 0}, {100, 100});
    upper.GetComponent<engine::UIImage>()->SetRaycastTarget(false);
    lower.GetComponent<engine::UIImage>()->SetRaycastTarget(false);
    manager.mBigPhoneUpperImage = upper.GetComponent<engine::UIImage>();
    manager.mBigPhoneLowerImage = lower.GetComponent<engine::UIImage>();
    manager.mBigPhoneUpperText = &upper.AddComponent<engine::TextLabel>();
    manager.mBigPhoneLowerText = &lower.AddComponent<engine::TextLabel>();

    // The manager picks a face by its place in the array, so the order matters: 0 regular, 1
    // blink, 2 mad, 3 sleeping.
    const char* faces[] = {"regular", "blink", "mad", "sleeping"};
    for (int i = 0; i < 4; ++i)
        manager.mVevoFaceSprits[static_cast<std::size_t>(i)] = Pic(faces[i]);
    // Nine cards for eight swipes: a swipe sends card i flying over card i + 1, and the eighth
    // leaves card8 lying below.
    for (int i = 0; i < 9; ++i)
        manager.mAppCandidatesSprites[static_cast<std::size_t>(i)] =
            Pic("card" + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        manager.mVevoMadEffectSprites.push_back(Pic("mad" + std::to_string(i)));
    return screen;
}

class BedroomTest : public Chapter1ScreenTest {
  protected:
    BedroomTest() {
        UseRealScreen(1, BuildBedroom);
        clips.AddMusic("Screen1");
    }
    // ASSERT macros need a function that returns void, so the manager is stored in screen instead
    // of being returned. The listener is bound to the fixture's own finish record, which outlasts
    // the test body.
    void StartBedroom() {
        Start("Chapter1");
        screen = world.FindFirst<Screen1Manager>();
        ASSERT_NE(screen, nullptr);
        screen->on_screen_finish.AddListener(
            ScreenFinishEvent::Listener::Bind<&FinishRecord::OnFinish>(finish));
    }
    // Through the opening and the phone's entry to the first card.
    void OpenTheApp() {
        StartBedroom();
        runner.RunGameSeconds(4.05);
        Tap("UISmallPhone");
        screen->OnTinderPhoneEnterAnimationFinished();
    }
    // A press and the end of its card's flight, as the animation reports it.
    void Swipe(const char* button = "UIApproveButton") {
        Tap(button);
        runner.RunGameSeconds(0.5);
        screen->OnPhonePicSwipeAnimationFinished();
        // The callback above is what turns the state to ExDelay, so the state is read after it.
        // The fourth swipe ends there; 2.15 s outlasts the 2.1 s during which the buttons wait, so
        // the next Swipe is accepted.
        if (screen->state() == State::ExDelay) runner.RunGameSeconds(2.15);
    }
    engine::AnimationController& animator() {
        return *screen->sceneObject().GetComponent<engine::AnimationController>();
    }
    std::string Face() const { return screen->mVevoFace->sprite().picture; }
    // A Ref to a destroyed object tests false, so a part that is gone counts as inactive.
    bool Active(const engine::Ref<engine::SceneObject>& object) const {
        return object && object->activeInHierarchy();
    }
    // The game times at which a blink began, over `seconds`.
    std::vector<double> BlinkStarts(double seconds) {
        std::vector<double> starts;
        // A start is a change from another face to blink, so a blink lasting several frames counts
        // once, and one already under way at the call is left out. The times are those of frames,
        // so a start may be seen up to 1/60 s late.
        std::string last = Face();
        const double end = world.time().time + seconds;
        while (world.time().time < end) {
            runner.RunFrame();
            if (Face() == "blink" && last != "blink") starts.push_back(world.time().time);
            last = Face();
        }
        return starts;
    }

    Screen1Manager* screen = nullptr;
    FinishRecord finish;
};

TEST_F(BedroomTest, OpensWithTheTimeFadingAwayThenInvitesATapOnThePhone) {
    StartBedroom();
    EXPECT_EQ(screen->state(), State::OpeningAnimation);
    ASSERT_TRUE(screen->mTimeScreen);
    EXPECT_TRUE(screen->mTimeScreen->sceneObject().activeInHierarchy());
    EXPECT_EQ(screen->mBigPhoneLowerImage->sprite().picture, "card0");
    EXPECT_EQ(screen->mSmallPhoneLowerImage->sprite().picture, "card0");
    EXPECT_EQ(screen->mBigPhoneLowerText->text(), "James, 23");
    EXPECT_FALSE(screen->mBigPhoneUpperText->enabled());
    EXPECT_FALSE(screen->mVevoMadEffect->enabled());
    EXPECT_FALSE(Active(screen->mUISmallPhoneImage));
    EXPECT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());

    runner.RunGameSeconds(3);
    const float alpha = screen->mTimeScreen->color().a;
    EXPECT_GT(alpha, 0.05f);
    EXPECT_LT(alpha, 0.95f);
    // The digits have renderers of their own, so a fade of the parent alone would leave them fully
    // visible.
    for (engine::SceneObject* digit : screen->mTimeScreen->sceneObject().children())
        EXPECT_FLOAT_EQ(digit->GetComponent<engine::SpriteRenderer>()->color().a, alpha);
    EXPECT_EQ(screen->state(), State::OpeningAnimation);

    runner.RunGameSeconds(1.05);
    EXPECT_EQ(screen->state(), State::WaitingToUseApp);
    EXPECT_FALSE(screen->mTimeScreen) << "the time display's renderer is gone";
    EXPECT_TRUE(Active(screen->mUISmallPhoneImage));
    EXPECT_TRUE(Active(screen->mUIInstruction));
    EXPECT_TRUE(animator().GetBool("instruction"));
    EXPECT_TRUE(InOrder(capture.texts(), {"From None to OpeningAnimation",
                                          "From OpeningAnimation to WaitingToUseApp"}));
}

TEST_F(BedroomTest, PressesInTheWrongStateDoNothing) {
    StartBedroom();
    // Calls the manager's handler directly, past the canvas hit test, so even hidden buttons are
    // pressed.
    auto pressAll = [this] {
        for (const auto* element : {&screen->mUISmallPhoneImage, &screen->mUIApproveButtonImage,
                                    &screen->mUIDeclineButtonImage})
            screen->OnUIPress(element->get());
    };
    struct Expect {
        State state;
        int index;
        std::string room, card;
    };
    auto check = [this](const Expect& expect, const char* when) {
        EXPECT_EQ(screen->state(), expect.state) << when;
        EXPECT_EQ(screen->tinderPicIndex(), expect.index) << when;
        EXPECT_EQ(animator().currentStateName(0), expect.room) << when;
        EXPECT_EQ(animator().currentStateName(1), expect.card) << when;
    };

    pressAll();  // the opening
    runner.RunFrame();
    check({State::OpeningAnimation, 0, "Idle", "Idle"}, "opening");

    runner.RunGameSeconds(4.05);
    // The phone is left out: in this state a press on it is valid and would start its entry.
    screen->OnUIPress(screen->mUIApproveButtonImage.get());
    screen->OnUIPress(screen->mUIDeclineButtonImage.get());
    runner.RunFrame();
    check({State::WaitingToUseApp, 0, "Idle", "Idle"}, "waiting for the phone");

    Tap("UISmallPhone");
    screen->OnTinderPhoneEnterAnimationFinished();
    Tap("UIApproveButton");
    runner.RunGameSeconds(0.3);
    // The state names alone cannot tell a running flight from a restarted one, so the time in the
    // state is noted and must have grown after the presses.
    const float flight = animator().stateTime(1);
    capture.Clear();
    pressAll();  // while the card flies
    runner.RunFrame();
    check({State::SlidingApp, 0, "TinderScreen_slideRight", "TinderScreen_BigPhoneSwipeRight"},
          "sliding");
    EXPECT_GT(animator().stateTime(1), flight) << "the flight is not restarted";
    screen->OnPhonePicSwipeAnimationFinished();

    // Swipe() is not used because it would wait out the ex's delay, and the presses below have to
    // land inside it.
    for (int swipe = 2; swipe <= 4; ++swipe) {
        Tap("UIDeclineButton");
        runner.RunGameSeconds(0.5);
        screen->OnPhonePicSwipeAnimationFinished();
    }
    pressAll();  // fuming at the ex
    Tap("UIApproveButton");
    check({State::ExDelay, 4, "TinderScreen_slideLeft", "TinderScreen_BigPhoneSwipeLeft"},
          "the ex");
    runner.RunGameSeconds(2.15);
    for (int swipe = 5; swipe <= 8; ++swipe)
        Swipe();
    pressAll();  // falling asleep
    runner.RunFrame();
    check({State::FallingAsleep, 8, "TinderScreen_fallAsleep", "TinderScreen_BigPhoneSwipeRight"},
          "asleep");
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(BedroomTest, ASecondPressOnThePhoneRestartsItsEntryAndKeepsTheState) {
    StartBedroom();
    runner.RunGameSeconds(4.05);
    Tap("UISmallPhone");
    EXPECT_FALSE(animator().GetBool("instruction"));
    EXPECT_EQ(animator().currentStateName(0), "TinderScreen_phoneEnter");
    runner.RunGameSeconds(0.5);
    // The entry clip lasts one second, so half way in the time is about 0.5; a restart brings it
    // back near 0 although the state name stays the same.
    EXPECT_GT(animator().stateTime(0), 0.4f);
    Tap("UISmallPhone");
    EXPECT_LT(animator().stateTime(0), 0.1f);
    EXPECT_EQ(screen->state(), State::WaitingToUseApp);
    EXPECT_EQ(capture.Count("UI Click: UISmallPhone"), 2);

    screen->OnTinderPhoneEnterAnimationFinished();
    EXPECT_EQ(screen->state(), State::WaitingForAppSlide);
    EXPECT_TRUE(Active(screen->mUIApproveButtonImage));
    EXPECT_TRUE(Active(screen->mUIDeclineButtonImage));
}

TEST_F(BedroomTest, ASwipeFliesTheTopCardAwayOverTheNext) {
    OpenTheApp();
    // Both phones have an upper and a lower card: at the tap the upper takes the card that was
    // showing and flies off, while the lower already holds the next. The callback then puts the
    // upper one away and raises the index.
    Tap("UIDeclineButton");
    EXPECT_EQ(screen->state(), State::SlidingApp);
    EXPECT_EQ(animator().currentStateName(0), "TinderScreen_slideLeft");
    EXPECT_EQ(animator().currentStateName(1), "TinderScreen_BigPhoneSwipeLeft");
    EXPECT_TRUE(screen->mBigPhoneUpperImage->enabled());
    EXPECT_TRUE(screen->mBigPhoneUpperText->enabled());
    EXPECT_EQ(screen->mBigPhoneUpperImage->sprite().picture, "card0");
    EXPECT_EQ(screen->mBigPhoneLowerImage->sprite().picture, "card1");
    EXPECT_EQ(screen->mBigPhoneUpperText->text(), "James, 23");
    EXPECT_EQ(screen->mBigPhoneLowerText->text(), "Belle, 29");
    EXPECT_EQ(screen->mSmallPhoneUpperImage->sprite().picture, "card0");
    EXPECT_EQ(screen->mSmallPhoneLowerImage->sprite().picture, "card1");

    screen->OnPhonePicSwipeAnimationFinished();
    EXPECT_FALSE(screen->mBigPhoneUpperImage->enabled());
    EXPECT_FALSE(screen->mBigPhoneUpperText->enabled());
    EXPECT_EQ(screen->mSmallPhoneUpperImage->sprite().picture, "");
    EXPECT_EQ(screen->tinderPicIndex(), 1);
    EXPECT_EQ(screen->state(), State::WaitingForAppSlide);

    Tap("UIApproveButton");
    EXPECT_EQ(animator().currentStateName(0), "TinderScreen_slideRight");
    EXPECT_EQ(animator().currentStateName(1), "TinderScreen_BigPhoneSwipeRight");
    EXPECT_EQ(screen->mBigPhoneUpperText->text(), "Belle, 29");
    EXPECT_EQ(screen->mBigPhoneLowerText->text(), "Bruce, 18");
}

TEST_F(BedroomTest, TheExMakesHerMadAndTheButtonsWaitTwoPointOneSeconds) {
    OpenTheApp();
    for (int swipe = 1; swipe <= 3; ++swipe)
        Swipe();
    // The fourth swipe is done by hand so that the test can look into the flight and the delay,
    // which Swipe() would run through.
    Tap("UIApproveButton");
    runner.RunGameSeconds(0.5);
    EXPECT_EQ(screen->mBigPhoneLowerText->text(), "Your EX, 30");
    screen->OnPhonePicSwipeAnimationFinished();
    // The delay is measured from the callback, not from the tap; the ex's card already lay beneath
    // the flying one before it.
    const double mad = world.time().time;
    EXPECT_EQ(screen->state(), State::ExDelay);
    EXPECT_EQ(Face(), "mad");
    EXPECT_TRUE(screen->mVevoMadEffect->enabled());

    runner.RunGameSeconds(1.95);
    Tap("UIApproveButton");
    EXPECT_EQ(screen->state(), State::ExDelay) << "the buttons wait";
    EXPECT_EQ(screen->tinderPicIndex(), 4);
    EXPECT_EQ(capture.Count("waiting"), 0);
    // Steps frame by frame to find the moment the delay ends; the limit of 3 s keeps the loop
    // finite if it does not. The tolerance of 1.5/60 is 0.025 s, one and a half frames.
    while (screen->state() == State::ExDelay && world.time().time < mad + 3)
        runner.RunFrame();
    EXPECT_NEAR(world.time().time - mad, 2.1, 1.5 / 60);
    EXPECT_EQ(capture.Count("waiting"), 1);
    EXPECT_EQ(screen->state(), State::WaitingForAppSlide);

    // The frames go on cycling until the ex's card has gone.
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        runner.RunGameSeconds(0.3);
        frames.push_back(screen->mVevoMadEffect->sprite().picture);
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
    EXPECT_EQ(Face(), "mad");

    Swipe();
    EXPECT_EQ(Face(), "regular");
    EXPECT_FALSE(screen->mVevoMadEffect->enabled());
    // A disabled renderer would not show that a routine still runs, so the picture is kept and
    // compared after a second, more than three times the 0.3 s in which it changed before.
    const std::string still = screen->mVevoMadEffect->sprite().picture;
    runner.RunGameSeconds(1);
    EXPECT_EQ(screen->mVevoMadEffect->sprite().picture, still) << "the anger routine stopped";
    EXPECT_EQ(screen->state(), State::WaitingForAppSlide);
}

TEST_F(BedroomTest, SheBlinksEveryTwoToFourSecondsThenFasterFromTheSixthSwipe) {
    engine::Random::Seed(5);
    StartBedroom();
    auto gaps = [](const std::vector<double>& starts) {
        std::vector<double> out;
        for (std::size_t i = 1; i < starts.size(); ++i)
            out.push_back(starts[i] - starts[i - 1]);
        return out;
    };
    constexpr double kFrame = 1.0 / 60;
    // A gap runs from one start to the next: the two to four seconds of the wait plus 0.1 s, give
    // or take a frame. Even the longest gaps put nine starts into 40 s (9 × 4.1 = 36.9), which
    // gives the eight gaps asked for.
    const std::vector<double> slow = gaps(BlinkStarts(40));
    ASSERT_GE(slow.size(), 8u);
    for (double gap : slow) {
        EXPECT_GE(gap, 2.1 - kFrame);
        EXPECT_LE(gap, 4.1 + kFrame);
    }
    runner.RunGameSeconds(0.2);  // no blink left half done
    Tap("UISmallPhone");
    screen->OnTinderPhoneEnterAnimationFinished();
    for (int swipe = 1; swipe <= 6; ++swipe)
        Swipe();
    ASSERT_EQ(screen->tinderPicIndex(), 6);
    // From the sixth swipe the limits are 1.1 and 2.1 s. If the first blink still follows a slow
    // wait of 4.1 s, twelve fast gaps fit after it: 4.1 + 12 × 2.1 = 29.3, within the 30 s.
    const std::vector<double> fast = gaps(BlinkStarts(30));
    ASSERT_GE(fast.size(), 12u);
    for (double gap : fast) {
        EXPECT_GE(gap, 1.1 - kFrame);
        EXPECT_LE(gap, 2.1 + kFrame);
    }
}

TEST_F(BedroomTest, AfterTheEighthSwipeSheFallsAsleepAndTheScreenFinishes) {
    OpenTheApp();
    for (int swipe = 1; swipe <= 7; ++swipe)
        Swipe(swipe % 2 ? "UIApproveButton" : "UIDeclineButton");
    Tap("UIDeclineButton");
    EXPECT_EQ(screen->mBigPhoneUpperText->text(), "Sunshine, 27");
    EXPECT_EQ(screen->mBigPhoneLowerText->text(), "Russian Bot, 24");
    runner.RunGameSeconds(0.5);
    screen->OnPhonePicSwipeAnimationFinished();
    EXPECT_EQ(screen->state(), State::FallingAsleep);
    EXPECT_FALSE(Active(screen->mUIApproveButtonImage));
    EXPECT_FALSE(Active(screen->mUIDeclineButtonImage));
    EXPECT_EQ(animator().currentStateName(0), "TinderScreen_fallAsleep");

    // The scene's animation calls these at its moments.
    const std::string awake = Face();
    // 300 frames are 5 s, longer than the slowest gap of 4.1 s, so a blink routine still running
    // would show. ASSERT ends the test at the first changed face instead of reporting it frame
    // after frame.
    for (int i = 0; i < 300; ++i) {
        runner.RunFrame();
        ASSERT_EQ(Face(), awake) << "she no longer blinks";
    }
    screen->OnPhoneFall();
    screen->OnSwitchVevoFaceToSleep();
    EXPECT_EQ(Face(), "sleeping");
    screen->OnScreenTransition();
    screen->OnVevoFallASleepAnimationFinished();
    // The Dream trigger takes effect when the controller next updates, so a frame runs before the
    // state is read.
    runner.RunFrame();
    EXPECT_EQ(animator().currentStateName(0), "TinderScreen_dream");
    // These two runs bracket the finish between about 2.45 and 2.55 s after the last callback.
    runner.RunGameSeconds(2.45);
    EXPECT_EQ(finish.count, 0);
    runner.RunGameSeconds(0.1);
    EXPECT_EQ(finish.count, 1);
    EXPECT_TRUE(finish.save);
    // -1 names no particular screen; the log and the save below show that the game then goes on to
    // screen 2.
    EXPECT_EQ(finish.next, -1);
    EXPECT_FALSE(finish.keepMusic);
    EXPECT_TRUE(capture.Contains("Starting screen: 2"));
    EXPECT_EQ(Saved().lastScreenPlayed, 2);
    EXPECT_FALSE(AudioManager::Instance()->IsBackgroundMusicPlaying());
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace game::testing
