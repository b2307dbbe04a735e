#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "chapter1_screen_fixture.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_hit_test.h"
#include "screens/dream/dream_screen_manager.h"
#include "screens/dream/flying_vevo_script.h"

namespace game::testing {
namespace {

using State = DreamScreenManager::SCREEN_STATES;

// Only "Finished" drives a transition here. "Fire", "Good", "Bad" and "Restart" are declared but
// move nothing, so they stay as the code left them and a test can read them afterwards.
engine::AnimationGraph Graph() {
    engine::AnimationGraph graph;
    graph.AddLayer("Flight")
        .AddState("Flight")
        .AddState("KissingScene")
        .AddTransition("Flight", "KissingScene", engine::When::Trigger("Finished"));
    graph.AddLayer("Burner").AddState("Off");
    // The third layer, index 2, starts with weight 0. A reaction is expected to raise it to 1 and
    // the reaction's end to lower it again, which the tests read through layerWeight(2).
    graph.AddLayer("Reaction", 0).AddState("None");
    graph.AddBool("Fire").AddBool("Good").AddBool("Bad").AddTrigger("Restart");
    return graph;
}

engine::SceneObject& Object(engine::SceneObject& parent, const std::string& name,
                            engine::Vec3 at = {}) {
    engine::SceneObject& object = parent.scene()->CreateObject(name, &parent);
    object.SetLocalPosition(at);
    return object;
}

// Three good and three bad pictures, Vevo far to the left of the spawners
// (so nothing reaches her unless a test moves it), with her four limbs.
engine::SceneObject& BuildDream(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("Dream", &all);
    auto& manager = screen.AddComponent<DreamScreenManager>();
    auto& animator = screen.AddComponent<engine::AnimationController>();
    animator.SetGraph(Graph());
    engine::SceneObject& canvas = scene.CreateObject("Canvas", &screen);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasHitTest>();
    AddImage(canvas, "BackgroundImage", {0, 0}, {1920, 1080});
    engine::SceneObject& control = AddImage(canvas, "UIFlyUp", {0, 0}, {1000, 800});
    auto& icon = AddImage(control, "Icon", {0, 0}, {64, 64});
    // The icon lies on top of the control, so without this a press in the middle would hit the
    // icon and not the control below it.
    icon.GetComponent<engine::UIImage>()->SetRaycastTarget(false);
    manager.mUIFlyUpImage = &control;
    manager.mFlyUpIcon = &icon;

    // The spawners stand at x = 12, 72 units away. PutVevoAt keeps the same x, so changing her
    // height does not bring her closer to the objects.
    engine::SceneObject& vevo = Object(screen, "FlyingVevo", {-60, 0, 0});
    vevo.AddComponent<engine::CircleCollider2D>(0.5f);
    vevo.AddComponent<FlyingVevoScript>().screenAnimator = &animator;
    manager.mVevo = &vevo;
    manager.mRightHand = &Object(vevo, "RightHand");
    manager.mLeftHand = &Object(vevo, "LeftHand");
    manager.mRightLeg = &Object(vevo, "RightLeg");
    manager.mLeftLeg = &Object(vevo, "LeftLeg");
    manager.mUpperObjectSpawner = &Object(screen, "Upper", {12, 2, 0});
    manager.mLowerObjectSpawner = &Object(screen, "Lower", {12, -2, 0});
    // Three of each kind give six objects a run, the number that the spawn test counts.
    for (int i = 0; i < 3; ++i) {
        manager.mGoodObjects.push_back({"good" + std::to_string(i), {100, 100}, {0.5f, 0.5f}});
        manager.mBadObjects.push_back({"bad" + std::to_string(i), {100, 100}, {0.5f, 0.5f}});
    }
    return screen;
}

class DreamTest : public Chapter1ScreenTest {
  protected:
    DreamTest() {
        UseRealScreen(2, BuildDream);
        clips.AddMusic("DreamScreen");
    }
    void StartDream() {
        Start("Chapter1");
        Shown().Finish();  // the stand-in bedroom
        // The next screen gets one frame to start before it is looked up.
        runner.RunFrame();
        dream = world.FindFirst<DreamScreenManager>();
        ASSERT_NE(dream, nullptr);
        ASSERT_EQ(dream->state(), State::MoonWalking);
        // Added once the screen is running, so the record holds only finishes that come after this
        // point.
        dream->on_screen_finish.AddListener(
            ScreenFinishEvent::Listener::Bind<&FinishRecord::OnFinish>(finish));
    }
    engine::AnimationController& animator() {
        return *dream->sceneObject().GetComponent<engine::AnimationController>();
    }
    engine::SceneObject& vevo() { return *dream->mVevo; }
    float Height() { return vevo().position().y; }
    // Sets the world position, in the same terms as Height reads it, and leaves the speed alone.
    void PutVevoAt(float y) { vevo().SetPosition({-60, y, 0}); }
    // The handle is empty before the first burn and after one ends, so it is checked before it is
    // asked whether it runs.
    bool Burning() const { return dream->fireCO && dream->fireCO.running(); }

    DreamScreenManager* dream = nullptr;
    FinishRecord finish;
};

TEST_F(DreamTest, StartsTheFlightAtTwoThirdsOfTheHeightWithTheDefaultTuning) {
    StartDream();
    EXPECT_FLOAT_EQ(dream->maxHeight, 4.0f);
    EXPECT_FLOAT_EQ(dream->rocketBoostLimit, 3.4f);
    EXPECT_FLOAT_EQ(dream->minHeight, -5.0f);
    EXPECT_FLOAT_EQ(dream->maxSpeed, 0.065f);
    EXPECT_FLOAT_EQ(dream->rocketSpeedBoost, 0.2f);
    EXPECT_FLOAT_EQ(dream->rocketBoostTime, 0.15f);
    EXPECT_FLOAT_EQ(dream->moonGravity, -0.06f);
    // Two thirds of the way from -5 to 4 is -5 + 9 * 2 / 3 = 1. The tolerance leaves room for the
    // fall in the first frames.
    EXPECT_NEAR(Height(), 1.0f, 0.01f);
    EXPECT_EQ(dream->goodObjectsCopy.size(), 3u);
    EXPECT_EQ(dream->badObjectsCopy.size(), 3u);
    EXPECT_TRUE(dream->mUIFlyUpImage->activeInHierarchy());
    EXPECT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());
    // Gravity pulls until the fall reaches its limit, and no further.
    runner.RunGameSeconds(3);
    // Unlimited, 3 s of gravity at -0.06 would give -0.18. The limit of 0.065 is reached after
    // little more than a second.
    EXPECT_NEAR(dream->speed, -dream->maxSpeed, 0.002f);
    EXPECT_LT(Height(), 1.0f);
}

TEST_F(DreamTest, ABurnWhileOneRunsIsIgnoredAndPressesDoNotQueue) {
    StartDream();
    Key(engine::Key::Space);
    ASSERT_TRUE(Burning());
    EXPECT_TRUE(animator().GetBool("Fire"));
    // A copy of the handle tells this burn from a later one, since a test for "burning" alone
    // would not notice a restart.
    const engine::RoutineHandle first = dream->fireCO;
    Tap("UIFlyUp");
    Key(engine::Key::Space);
    EXPECT_TRUE(dream->fireCO == first) << "the running burn goes on alone";
    // Longer than the boost time of 0.15 s, so a burn that was neither renewed nor extended is
    // over.
    runner.RunGameSeconds(0.2);
    EXPECT_FALSE(Burning());
    EXPECT_FALSE(dream->fireCO) << "the handle is cleared when the burn ends";
    runner.RunGameSeconds(0.3);
    EXPECT_FALSE(Burning()) << "nothing was queued";
    Tap("UIFlyUp");
    EXPECT_TRUE(Burning());
    EXPECT_FALSE(dream->fireCO == first);
    EXPECT_NEAR(dream->mFlyUpIcon->localScale().x, 2.5f, 0.3f);
}

TEST_F(DreamTest, ABurnPushesUpBelowTheBoostLimitAndNotAtIt) {
    StartDream();
    runner.RunGameSeconds(0.5);
    // The speed is taken after half a second of falling, so the burn is measured as a change and
    // not from zero.
    const float before = dream->speed;
    Key(engine::Key::Space);
    runner.RunGameSeconds(0.2);
    // The boost of 0.2 over 0.15 s adds 0.03, while gravity takes 0.06 * 0.2 = 0.012 in the same
    // time. The net gain of about 0.018 lies between the two bounds.
    EXPECT_GT(dream->speed, before + 0.01f) << "one burn adds about 0.03";
    EXPECT_LT(dream->speed, before + 0.035f);

    PutVevoAt(3.5f);
    // From zero speed, gravity alone can only make the value negative, so any push at 3.5, above
    // the limit of 3.4, would show.
    dream->speed = 0;
    Key(engine::Key::Space);
    runner.RunGameSeconds(0.2);
    EXPECT_LE(dream->speed, 0.0f) << "at the boost limit a burn only plays";
}

TEST_F(DreamTest, AtTheCeilingSheWaitsForGravityAndAtTheFloorTheFailureComesOncePerRun) {
    StartDream();
    PutVevoAt(4.2f);
    dream->speed = 0.01f;
    // She is put above the maximum of 4 with a small upward speed, and one frame must leave her
    // height untouched.
    runner.RunFrame();
    EXPECT_FLOAT_EQ(Height(), 4.2f) << "she does not rise through the ceiling";

    PutVevoAt(-4.99f);
    dream->speed = -0.05f;
    runner.RunGameSeconds(0.5);
    EXPECT_TRUE(dream->strikingOut);
    EXPECT_TRUE(animator().GetBool("Bad"));
    EXPECT_FLOAT_EQ(animator().layerWeight(2), 1);
    // The floor may be overshot a little, so the height reached is kept and compared with the one
    // two seconds later.
    const float floor = Height();
    EXPECT_LE(floor, -5.0f);
    EXPECT_GT(floor, -5.01f);
    // Cleared by hand, because a flag that is still set could not show a second report.
    animator().SetBool("Bad", false);
    runner.RunGameSeconds(2);
    EXPECT_FALSE(animator().GetBool("Bad")) << "reported once in this run";
    EXPECT_FLOAT_EQ(Height(), floor) << "she never sinks below the floor";

    // The failure reaction's end starts the run again from its beginning.
    dream->EndBadAnimation();
    // Ending the reaction does three things at once: it lifts the strike-out, fades out the
    // reaction layer and puts her back at the starting height.
    EXPECT_FALSE(dream->strikingOut);
    EXPECT_FLOAT_EQ(animator().layerWeight(2), 0);
    EXPECT_NEAR(Height(), 1.0f, 0.01f);
    // The same fall as before, now in the new run, shows that the once-only rule is reset by a
    // restart.
    PutVevoAt(-4.99f);
    dream->speed = -0.05f;
    runner.RunGameSeconds(0.5);
    EXPECT_TRUE(animator().GetBool("Bad")) << "a new run reports again";
}

// Eight runs, restarted as the failure reaction does: the spawner's memory
// carries over, so the rule holds across restarts too.
TEST_F(DreamTest, SpawnersAndTypesNeverComeThreeTimesInARowWhileBothListsLast) {
    // With a fixed seed the draws are the same each time the test runs. The seed is shared by
    // later tests, so it is taken back at the end.
    engine::Random::SetFixedSeed(4);
    StartDream();
    std::vector<int> spawners;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        // Types are collected anew for each run, while the spawner list goes on through all eight,
        // so only the spawner rule is checked across the restarts.
        std::vector<int> types;
        std::size_t seen = 0;
        // 960 frames are 16 s at 60 a second, time enough for all six objects and for a wrong
        // seventh to turn up.
        for (int frame = 0; frame < 60 * 16; ++frame) {
            runner.RunFrame();
            // Looks at new entries right after the frame that added them, before an object can be
            // gone. A restart empties the list, which is why the index begins at 0 in each run.
            for (; seen < dream->flyingObjects.size(); ++seen) {
                engine::SceneObject* object = dream->flyingObjects[seen].get();
                ASSERT_NE(object, nullptr);
                spawners.push_back(object->parent() == dream->mUpperObjectSpawner.get() ? 0 : 1);
                types.push_back(object->name() == "Good" ? 0 : 1);
            }
        }
        ASSERT_EQ(types.size(), 6u) << "each picture once a run, then no more";
        int good = 0, bad = 0;
        for (std::size_t i = 0; i < types.size(); ++i) {
            // The counts cover the objects before this one. Once one kind is used up there is no
            // choice left, so the rule is checked only while both remain.
            if (good < 3 && bad < 3 && i >= 2) {
                EXPECT_FALSE(types[i] == types[i - 1] && types[i] == types[i - 2]) << i;
            }
            (types[i] == 0 ? good : bad)++;
        }
        EXPECT_EQ(good, 3);
        // Called here with no failure playing, simply to start the next run.
        dream->EndBadAnimation();
    }
    for (std::size_t i = 2; i < spawners.size(); ++i)
        EXPECT_FALSE(spawners[i] == spawners[i - 1] && spawners[i] == spawners[i - 2]) << i;
    // Eight runs of six make 48 spawns, so each spawner must have had more than a quarter of them.
    EXPECT_GT(std::count(spawners.begin(), spawners.end(), 0), 12);
    EXPECT_GT(std::count(spawners.begin(), spawners.end(), 1), 12);
    engine::Random::SetFixedSeed(std::nullopt);
}

TEST_F(DreamTest, ARestartClearsTheObjectsButKeepsTheStreakMemory) {
    StartDream();
    runner.RunGameSeconds(3.5);
    ASSERT_GE(dream->flyingObjects.size(), 2u);
    // These references become empty when their object is destroyed, so the copies can show that
    // the objects themselves are gone and not just the manager's list.
    std::vector<engine::Ref<engine::SceneObject>> objects = dream->flyingObjects;
    const int spawner = dream->lastSpawnerIndex, type = dream->lastObjectTypeIndex;
    const int spawnerStreak = dream->spawnerStreak, typeStreak = dream->objectTypeStreak;
    // Starts a burn right before the restart, so there is one that the restart could wrongly stop.
    Key(engine::Key::Space);
    dream->speed = 0.02f;
    dream->EndBadAnimation();
    for (const auto& object : objects)
        EXPECT_FALSE(object) << "destroyed at once";
    EXPECT_TRUE(dream->flyingObjects.empty());
    EXPECT_EQ(dream->goodObjectsCopy.size(), 3u) << "fresh copies";
    EXPECT_EQ(dream->badObjectsCopy.size(), 3u);
    // One frame of gravity is 0.06 / 60 = 0.001, within the tolerance, while the 0.02 set above is
    // far outside it.
    EXPECT_NEAR(dream->speed, 0, 0.002f) << "then one frame of gravity";
    EXPECT_TRUE(dream->started);
    EXPECT_TRUE(animator().IsTriggerSet("Restart"));
    EXPECT_TRUE(Burning()) << "a running burn is not stopped";
    EXPECT_EQ(dream->lastSpawnerIndex, spawner);
    EXPECT_EQ(dream->lastObjectTypeIndex, type);
    EXPECT_EQ(dream->spawnerStreak, spawnerStreak);
    EXPECT_EQ(dream->objectTypeStreak, typeStreak);
    // 0.9 s and then 1.1 s after the restart lie on either side of the one-second wait.
    runner.RunGameSeconds(0.9);
    EXPECT_TRUE(dream->flyingObjects.empty()) << "the new run waits a second first";
    runner.RunGameSeconds(0.2);
    EXPECT_EQ(dream->flyingObjects.size(), 1u);
}

TEST_F(DreamTest, TouchesPlayTheReactionsByTheOtherObjectsName) {
    StartDream();
    engine::SceneObject& screenObject = dream->sceneObject();
    auto place = [&](const std::string& name) -> engine::SceneObject& {
        engine::SceneObject& thing = world.CreateObject(name, &screenObject);
        thing.AddComponent<engine::SpriteRenderer>();
        thing.AddComponent<engine::CircleCollider2D>(0.3f);
        // Placed right on Vevo, so the two circles, 0.5 and 0.3 in radius, overlap at once and the
        // next physics step finds them.
        thing.SetPosition(vevo().position());
        return thing;
    };
    // An object with neither known name comes first, while both flags are still clear; any
    // reaction to it would be seen.
    engine::Ref<engine::SceneObject> other = &place("Comet");
    runner.RunGameSeconds(0.1);
    EXPECT_FALSE(animator().GetBool("Good"));
    EXPECT_FALSE(animator().GetBool("Bad"));
    // Removed so that the next touch can come only from the object placed after it.
    world.Destroy(other.get());

    engine::Ref<engine::SceneObject> good = &place("Good");
    runner.RunGameSeconds(0.1);
    EXPECT_TRUE(animator().GetBool("Good"));
    EXPECT_FLOAT_EQ(animator().layerWeight(2), 1);
    runner.RunGameSeconds(0.45);
    // About 0.55 s after the touch the object has grown to twice its size; at 1.05 s it must be
    // gone.
    EXPECT_NEAR(good->localScale().x, 2, 0.05f);
    runner.RunGameSeconds(0.5);
    EXPECT_FALSE(good) << "gone a second after the touch";
    // While a reaction plays, the limbs keep the animation's pose.
    dream->mRightHand->SetLocalEulerAngles({0, 0, 123});
    // In this frame the limbs would be turned to match the speed if no reaction were playing, so
    // the odd angle of 123 must survive it.
    runner.RunFrame();
    EXPECT_FLOAT_EQ(dream->mRightHand->localEulerAngles().z, 123);
    dream->EndGoodAnimation();
    EXPECT_FLOAT_EQ(animator().layerWeight(2), 0);
    // With the reaction over, the next frame sets the limbs from the speed again and overwrites
    // the 123.
    runner.RunFrame();
    EXPECT_NE(dream->mRightHand->localEulerAngles().z, 123);

    engine::Ref<engine::SceneObject> bad = &place("Bad");
    runner.RunGameSeconds(0.05);
    EXPECT_TRUE(animator().GetBool("Bad"));
    EXPECT_TRUE(bad->activeSelf());
    runner.RunGameSeconds(0.1);
    // The object has to exist still, only hidden, or the next line would follow an empty
    // reference.
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->activeSelf()) << "hidden 0.1 s after the touch";
    // That makes 0.7 s since the touch: a bad object is hidden early and destroyed later.
    runner.RunGameSeconds(0.55);
    EXPECT_FALSE(bad);
}

TEST_F(DreamTest, LimbsSpreadAtRestAndCloseAtFullSpeed) {
    StartDream();
    // Angles run in a straight line with the size of the speed, whichever its sign. The hand goes
    // from 60 to -20, so at half of 0.065 it is 60 - 80 / 2 = 20; the leg goes from 50 to -10 and
    // is 50 - 60 / 2 = 20 there.
    struct Case {
        float speed;
        float hand, leg;
    } cases[] = {{0, 60, 50}, {0.065f, -20, -10}, {-0.065f, -20, -10}, {0.0325f, 20, 20}};
    for (const Case& c : cases) {
        dream->speed = c.speed;
        // Put back at the middle height for each case, away from floor and ceiling, which have
        // rules of their own.
        PutVevoAt(0);
        runner.RunFrame();  // the limbs follow before the frame's gravity
        // The left limbs mirror the right ones, so the same angle is expected with its sign
        // turned.
        EXPECT_NEAR(dream->mLeftHand->localEulerAngles().z, -c.hand, 0.01f) << c.speed;
        EXPECT_NEAR(dream->mLeftLeg->localEulerAngles().z, -c.leg, 0.01f);
        EXPECT_NEAR(dream->mRightHand->localEulerAngles().z, c.hand, 0.01f);
        EXPECT_NEAR(dream->mRightLeg->localEulerAngles().z, c.leg, 0.01f);
    }
}

TEST_F(DreamTest, TheEndStartsTheKissingSceneAndTheFinishKeepsTheMusicFlag) {
    StartDream();
    runner.RunGameSeconds(3.5);
    ASSERT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());
    // The graph has no event for the flight's end, so the test reports it directly.
    dream->OnReachedEnd();
    EXPECT_EQ(dream->state(), State::KissingScene);
    EXPECT_FALSE(dream->mUIFlyUpImage->activeSelf());
    EXPECT_FALSE(dream->mFlyUpIcon->activeSelf());
    EXPECT_FALSE(AudioManager::Instance()->IsBackgroundMusicPlaying())
        << "the music stops with the kissing scene";
    EXPECT_TRUE(
        InOrder(capture.texts(), {"From None to MoonWalking", "From MoonWalking to KissingScene"}));
    runner.RunFrame();
    EXPECT_EQ(animator().currentStateName(0), "KissingScene");

    const float height = Height();
    // Taken after the kiss has begun: three seconds later both the height and the number of
    // objects must be unchanged.
    const std::size_t objects = dream->flyingObjects.size();
    runner.RunGameSeconds(3);
    EXPECT_FLOAT_EQ(Height(), height) << "the flight has stopped";
    EXPECT_EQ(dream->flyingObjects.size(), objects) << "no more spawns";
    // The number of playing voices before the key press is the measure for "no burner", as a
    // burn's sound would add one.
    const int voices = AudioManager::Instance()->soundsAudioSource->voiceCount();
    Key(engine::Key::Space);
    EXPECT_FALSE(Burning()) << "Space burns only in flight";
    EXPECT_EQ(AudioManager::Instance()->soundsAudioSource->voiceCount(), voices) << "no burner";

    dream->FinishScreen();
    EXPECT_EQ(finish.count, 1);
    EXPECT_TRUE(finish.save);
    EXPECT_EQ(finish.next, -1);
    // The flag is expected to be true although the music has already stopped, so it does not
    // depend on whether anything plays.
    EXPECT_TRUE(finish.keepMusic);
    EXPECT_TRUE(capture.Contains("Starting screen: 3"));
    EXPECT_EQ(Saved().lastScreenPlayed, 3);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// A failure playing out when the flight reaches its end is retried: the kiss
// waits, and the reaction's end starts a new run. Under the kiss a late end
// of a reaction restarts nothing.
TEST_F(DreamTest, AFailureAtTheEndOfTheFlightIsRetriedAndNothingRestartsUnderTheKiss) {
    StartDream();
    PutVevoAt(-4.99f);
    dream->speed = -0.05f;
    runner.RunGameSeconds(0.5);
    ASSERT_TRUE(animator().GetBool("Bad"));
    dream->OnReachedEnd();  // the flight's end comes during the failure
    // The end is refused while the failure plays: the state stays and the controls remain visible.
    EXPECT_EQ(dream->state(), State::MoonWalking);
    EXPECT_FALSE(capture.Contains("From MoonWalking to KissingScene"));
    EXPECT_TRUE(dream->mUIFlyUpImage->activeSelf());
    dream->EndBadAnimation();
    EXPECT_TRUE(animator().IsTriggerSet("Restart")) << "the flight starts over";
    EXPECT_NEAR(Height(), 1.0f, 0.01f);
    runner.RunFrame();

    dream->OnReachedEnd();  // a clean end: the kiss
    ASSERT_EQ(dream->state(), State::KissingScene);
    // Nothing in this graph uses up the trigger, so it is still set from the restart above and
    // must be cleared before a new one could be noticed.
    animator().ResetTrigger("Restart");
    // A height other than the starting 1, so that a restart would be visible as a jump.
    PutVevoAt(-2);
    dream->EndBadAnimation();  // a reaction that was still on its way
    EXPECT_EQ(dream->state(), State::KissingScene);
    EXPECT_FALSE(animator().IsTriggerSet("Restart"));
    EXPECT_FLOAT_EQ(Height(), -2) << "no new run under the kiss";
    runner.RunGameSeconds(3);
    // Checked in two steps, as the handle may be empty: either there is no routine or it no longer
    // runs.
    EXPECT_FALSE(dream->playingCO && dream->playingCO.running()) << "no flight routine";
}

}  // namespace
}  // namespace game::testing
