/*
 * Runs the crossroad screen inside a small "Chapter2" scene and checks what a player would see and
 * hear. The scene loader calls BuildCrossroad, which fills the Crossroad pointers; Open then
 * starts the chapter, jumps to screen 11 and can run on until the video gives way to traffic.
 * Tests that need cars call AddLane after Open(false), while the lanes object is still inactive,
 * so the cars begin to move with the traffic. Keys go in through the runner's script, time moves
 * only when a test runs the runner, and results are read from Vevo's position, picture and sorting
 * order, the audio sources and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/audio/audio_channel.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/video/video_player.h"
#include "screens/crossroad/frogger_screen_manager.h"
#include "screens/crossroad/vehicle_spawner.h"
#include "shell/flow_fixture.h"
#include "shell/kickoff_script.h"

namespace game::testing {
namespace {

using COMMAND = FroggerScreenManager::COMMAND;
using engine::Key;
using engine::Vec3;

// The timing checks stop 0.1 s short of this length and then step past it, and the waits for the
// traffic allow up to 5 s, so a longer video would need longer waits.
constexpr double kVideoSeconds = 2;
// Half of this is added to the current time when a key is scheduled, which puts the tap inside the
// next frame instead of on its border.
constexpr double kFrame = 1.0 / 60.0;

// Counts the splashes the "Puddle" trigger plays.
class SplashCounter : public engine::Behaviour {
  public:
    void Count() { ++splashes; }
    int splashes = 0;
};

engine::AnimationGraph CrossroadGraph() {
    engine::AnimationClip splash("Splash", 0.1f);
    // The event sits at time 0, so a splash is counted as soon as the state is entered. The clip
    // lasts only 0.1 s because "Puddle" is taken from "Idle" alone: the graph has to be back there
    // before the next car arrives.
    splash.AddEvent<SplashCounter>(0, &SplashCounter::Count);
    engine::AnimationGraph graph;
    // Layer order matters: "Base" is layer 0 and "Vevo" layer 1, and the knock-down test asks for
    // the state of layer 1 by number.
    graph.AddLayer("Base")
        .AddState("Idle")
        .AddState("Splash", std::move(splash))
        .AddTransition("Idle", "Splash", engine::When::Trigger("Puddle"))
        .AddTransition("Splash", "Idle", engine::When::AtEnd());
    // The test itself plays the end of the knock-down.
    graph.AddLayer("Vevo")
        .AddState("Standing")
        .AddState("Down")
        .AddTransition("Standing", "Down", engine::When::Trigger("Death"));
    return graph;
}

engine::SceneObject& Mark(engine::SceneObject& canvas, const std::string& name, float x) {
    engine::SceneObject& object = canvas.scene()->CreateObject(name, &canvas);
    auto& rect = object.AddComponent<engine::UIRect>();
    // The buttons share one height and differ in x. Neighbours 200 apart and 150 wide leave a gap
    // of 50, so no two of them overlap.
    rect.SetAnchoredPosition({x, -400});
    rect.SetSizeDelta({150, 150});
    object.AddComponent<engine::UIImage>();
    return object;
}

// A lane at height y whose cars are boxes 2 wide and 1.2 high at the given
// local x positions, standing still unless given a speed.
VehicleSpawner& AddLane(engine::SceneObject& lanes, FroggerScreenManager& screen, int layer,
                        float y, std::vector<float> carsAt, float speed = 0) {
    engine::SceneObject& lane = lanes.scene()->CreateObject("Lane" + std::to_string(layer), &lanes);
    lane.SetLocalPosition({0, y, 0});
    auto& spawner = lane.AddComponent<VehicleSpawner>();
    // The layer is matched with Vevo's sorting order: on the lane at y = -1 she has order 5, and
    // at y = 1 order 3. A lane given another number would not count as the one she stands in.
    spawner.layer = layer;
    spawner.mSpeed = speed;
    spawner.froggerScreenManager = &screen;
    for (float x : carsAt) {
        // Cars are children of the lane with local y 0, so they take their height from it and
        // their x is measured from the lane's own origin.
        engine::SceneObject& car = lanes.scene()->CreateObject("Car", &lane);
        car.SetLocalPosition({x, 0, 0});
        // The car has only a box; its contacts are passed on to the lane object, which carries the
        // spawner.
        car.AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 1.2f}).SetContactRelay(&lane);
    }
    return spawner;
}

// The crossroad with a two-second video, a puddle at (-5, -1) and, unless a
// test adds some, no cars. Vevo's box is tall enough to reach into the lane
// ahead of her, as a car's bumper may.
struct Crossroad {
    // These pointers are null until the scene has been built and refer to objects created in that
    // scene, so a test may use them only after Open.
    FroggerScreenManager* screen = nullptr;
    engine::SceneObject* vevo = nullptr;
    engine::SceneObject* video = nullptr;
    engine::SceneObject* road = nullptr;
    engine::SceneObject* lanes = nullptr;
    SplashCounter* counter = nullptr;
};

// Builds the screen under the given root and hands back pointers to the parts that tests inspect.
// The manager's own fields are filled along the way from the same objects.
Crossroad BuildCrossroad(engine::Scene& scene, engine::SceneObject& all) {
    Crossroad built;
    engine::SceneObject& object = scene.CreateObject("Crossroad", &all);
    // The root is switched off before it gets its first component and is still off when this
    // function returns, so the manager's fields are filled while the screen is inactive.
    object.SetActive(false);
    auto& screen = object.AddComponent<FroggerScreenManager>();
    built.counter = &object.AddComponent<SplashCounter>();
    object.AddComponent<engine::AnimationController>().SetGraph(CrossroadGraph());
    engine::SceneObject& canvas = scene.CreateObject("Canvas", &object);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasHitTest>();
    engine::SceneObject& background = scene.CreateObject("BackgroundImage", &canvas);
    background.AddComponent<engine::UIRect>().StretchToParent();
    background.AddComponent<engine::UIImage>();
    screen.mUILeftButton = &Mark(canvas, "UILeftButton", -600);
    screen.mUIRightButton = &Mark(canvas, "UIRightButton", -400);
    screen.mUIBackwardButton = &Mark(canvas, "UIBackwardButton", 400);
    screen.mUIForwardButton = &Mark(canvas, "UIForwardButton", 600);

    built.video = &scene.CreateObject("Video", &object);
    engine::Cutscene cutscene;
    engine::CutsceneShot shot;
    shot.picture = "crossroad/intro";
    shot.duration = kVideoSeconds;
    cutscene.shots.push_back(shot);
    built.video->AddComponent<engine::VideoPlayer>(engine::VideoClip::Of("Intro", cutscene));
    built.road = &scene.CreateObject("Road", &object);
    // Road and lanes start hidden; the first test expects the change to traffic to show both and
    // to hide the video.
    built.road->SetActive(false);
    screen.mVideo = built.video;
    screen.mBackground = built.road;

    built.vevo = &scene.CreateObject("Vevo", &object);
    built.vevo->SetLocalPosition({0, -3, 0});
    for (const char* picture : {"stand", "forward", "back", "right", "left"})
        screen.mVevoSprites.push_back({picture, {100, 100}, {0.5f, 0.5f}});
    // Sprite 0, "stand", is the resting picture to which hops return, and 7 is the sorting order
    // that belongs to the kerb.
    built.vevo->AddComponent<engine::SpriteRenderer>(screen.mVevoSprites[0]).SetSortingOrder(7);
    // Centred at y = -3 and 3 high, the box spans -4.5 to -1.5. A car in the lane at -1 spans -1.6
    // to -0.4, so the two overlap by 0.1 while she still stands on the kerb.
    built.vevo->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 3});
    screen.mVevo = built.vevo;

    engine::SceneObject& puddle = scene.CreateObject("Puddle", &object);
    puddle.SetLocalPosition({-5, -1, 0});
    // The puddle covers x from -5.5 to -4.5 and y from -1.25 to -0.75, well inside the height of a
    // car in the lane at -1.
    puddle.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 0.5f});

    built.lanes = &scene.CreateObject("VehicleSpawners", &object);
    built.lanes->SetActive(false);
    screen.mVehicleSpawners = built.lanes;
    built.screen = &screen;
    return built;
}

// Gives the first root with that name, or null if there is none. The callers below use the result
// unchecked, so "All" and "Kickoff" must exist by then.
engine::SceneObject* Root(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* root : scene.roots())
        if (root->name() == name) return root;
    return nullptr;
}

// "Chapter2" of fixture screens with the crossroad in place of screen 11.
class CrossroadTest : public FlowTest {
  protected:
    CrossroadTest() {
        world.sceneLoader().Register("Chapter2", 2, [this](engine::Scene& scene) {
            // The fixture scene has to come first, since the crossroad is hung under its "All"
            // root and entered in its "Kickoff" list.
            BuildFixtureScene(scene, 7, 13);
            crossroad = BuildCrossroad(scene, *Root(scene, "All"));
            auto& list = Root(scene, "Kickoff")->GetComponent<KickoffScript>()->mScreens;
            std::erase_if(list, [](const auto& s) { return s->name() == "Screen11"; });
            // The new entry goes to the end of the list, not into the slot of "Screen11", yet Open
            // expects number 11 to start it.
            list.emplace_back(&crossroad.screen->sceneObject());
        });
        clips.AddMusic("FroggerScreen");
        AddClip(AudioManager::Sound_froggerScreen_jump1);
        AddClip(AudioManager::Sound_froggerScreen_jump2);
        AddClip(AudioManager::Sound_froggerScreen_amb);
    }

    void AddClip(const std::string& name) {
        engine::WavWriter writer(folder.path() / "clips" / "FroggerScreen" / (name + ".wav"), 48000,
                                 1);
        // 24000 samples at 48000 per second make half a second of steady sound. That outlasts the
        // moments at which hop sounds are checked, so silence there means the sound was stopped
        // and did not just run out.
        const std::vector<float> tone(24000, 0.25f);
        writer.Append(tone.data(), static_cast<int>(tone.size()));
    }

    // Opens the crossroad; with `pastVideo` runs on until the traffic starts.
    void Open(bool pastVideo = true) {
        Start("Chapter2");
        ASSERT_EQ(capture.Count("Starting screen: 7"), 1);
        flow().SetScreen(11, false, false);
        ASSERT_EQ(capture.Count("Starting screen: 11"), 1);
        if (pastVideo) {
            // A failed ASSERT leaves only this helper; the calling test carries on after it.
            ASSERT_TRUE(runner.RunUntilLog("From Video to Traffic", 5));
        }
    }

    FroggerScreenManager& screen() { return *crossroad.screen; }
    Vec3 vevoAt() const { return crossroad.vevo->position(); }
    engine::SpriteRenderer& vevoSprite() const {
        return *crossroad.vevo->GetComponent<engine::SpriteRenderer>();
    }
    bool hopSoundPlaying() { return AudioManager::Instance()->soundsAudioSource->isPlaying(); }
    // Taps one key and runs long enough for its hop to end.
    void Hop(Key key) {
        runner.script().KeyTap(runner.now() + kFrame / 2, key);
        // 0.3 s must stay longer than one hop, because callers read the landing place right
        // afterwards.
        runner.RunSeconds(0.3);
    }

    Crossroad crossroad;
};

TEST_F(CrossroadTest, TheVideoPlaysWithoutMusicThenTheTrafficStarts) {
    Open(false);
    // This car starts 20 units to the left at 3 units a second, so it gets nowhere near Vevo in
    // the short time this test runs.
    AddLane(*crossroad.lanes, screen(), 5, -1, {-20}, 3);
    EXPECT_EQ(screen().state(), FroggerScreenManager::SCREEN_STATES::Video);
    EXPECT_TRUE(crossroad.video->GetComponent<engine::VideoPlayer>()->isPlaying())
        << "the video starts by itself";
    EXPECT_FALSE(AudioManager::Instance()->IsBackgroundMusicPlaying());
    EXPECT_FALSE(AudioManager::Instance()->soundsAudioSource3->isPlaying());
    // The button has existed since the scene was built, so an empty result means it is hidden:
    // Find passes over inactive objects here.
    EXPECT_FALSE(world.Find("UIForwardButton"));
    runner.RunGameSeconds(kVideoSeconds - 0.1);
    EXPECT_FALSE(crossroad.lanes->activeSelf()) << "no traffic during the video";
    EXPECT_FALSE(AudioManager::Instance()->IsBackgroundMusicPlaying());

    ASSERT_TRUE(runner.RunUntilLog("From Video to Traffic", 1));
    EXPECT_TRUE(InOrder(capture.texts(), {"From None to Video", "From Video to Traffic"}));
    EXPECT_FALSE(crossroad.video->activeSelf());
    EXPECT_TRUE(crossroad.road->activeSelf());
    EXPECT_TRUE(crossroad.lanes->activeSelf());
    for (const char* button :
         {"UIForwardButton", "UIBackwardButton", "UILeftButton", "UIRightButton"})
        EXPECT_TRUE(world.Find(button)) << button;
    EXPECT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());
    EXPECT_TRUE(AudioManager::Instance()->soundsAudioSource3->isPlaying());
    EXPECT_TRUE(AudioManager::Instance()->soundsAudioSource3->loop()) << "the rain goes on";
}

TEST_F(CrossroadTest, PausingHoldsTheVideoAndItsEnd) {
    Open(false);
    runner.RunGameSeconds(0.5);
    world.SetTimeScale(0);
    // The pause gets 0.1 s to reach the player before its time is noted; the later comparison is
    // exact.
    runner.RunSeconds(0.1);
    auto* player = crossroad.video->GetComponent<engine::VideoPlayer>();
    EXPECT_TRUE(player->isPaused());
    double heldAt = player->time();
    // Five seconds is more than the whole video, so an end that ignored the pause would show up.
    // The wait has to be RunSeconds, as game time stands still at scale 0.
    runner.RunSeconds(5);
    EXPECT_EQ(screen().state(), FroggerScreenManager::SCREEN_STATES::Video);
    EXPECT_DOUBLE_EQ(player->time(), heldAt);

    world.SetTimeScale(1);
    // With the 0.5 s played before the pause this makes 1.9 s of 2, so the video must still be
    // running; the next 0.2 s carries it past the end.
    runner.RunGameSeconds(kVideoSeconds - 0.5 - 0.1);
    EXPECT_EQ(screen().state(), FroggerScreenManager::SCREEN_STATES::Video);
    EXPECT_TRUE(player->isPlaying());
    runner.RunGameSeconds(0.2);
    EXPECT_EQ(screen().state(), FroggerScreenManager::SCREEN_STATES::Traffic);
}

TEST_F(CrossroadTest, KeysDuringTheVideoWaitAndAThirdReplacesTheOldest) {
    Open(false);
    // Left, Right and Up in one frame: Left, the oldest, is dropped.
    runner.script().KeyTap(runner.now() + kFrame / 2, Key::Left);
    runner.script().KeyTap(runner.now() + kFrame / 2, Key::Right);
    runner.script().KeyTap(runner.now() + kFrame / 2, Key::Up);
    runner.RunFrames(2);
    // The queue holds two commands and none is carried out during the video.
    EXPECT_EQ(screen().commands, (std::deque<COMMAND>{COMMAND::Right, COMMAND::Forward}));
    // A press on a button counts the same way.
    screen().OnUIPress(screen().mUIBackwardButton.get());
    EXPECT_EQ(screen().commands, (std::deque<COMMAND>{COMMAND::Forward, COMMAND::Backward}));
    screen().OnUIPress(crossroad.road);
    EXPECT_EQ(screen().commands.size(), 2u) << "other elements add nothing";

    ASSERT_TRUE(runner.RunUntilLog("From Video to Traffic", 5));
    // Long enough for both queued hops, one after the other. They cancel out, so she ends on the
    // kerb with its order 7.
    runner.RunSeconds(0.6);
    EXPECT_TRUE(screen().commands.empty());
    EXPECT_FLOAT_EQ(vevoAt().y, -3) << "forward, then back";
    EXPECT_EQ(vevoSprite().sortingOrder(), 7);
}

TEST_F(CrossroadTest, HopsMoveOneStepWithTheirPicturesAndLanes) {
    Open();
    struct Case {
        Key key;
        Vec3 to;
        const char* picture;
        int sortingOrder;
    };
    // The cases run on from one another and form a loop back to (0, -1). A step is 2 high and 8.5
    // / 3 = 2.8333 wide, and the order follows from the height as 4 - y: 5 at -1, 3 at 1.
    const Case cases[] = {
        {Key::Up, {0, -1, 0}, "forward", 5},         {Key::Right, {2.8333333f, -1, 0}, "right", 5},
        {Key::Up, {2.8333333f, 1, 0}, "forward", 3}, {Key::Left, {0, 1, 0}, "left", 3},
        {Key::Down, {0, -1, 0}, "back", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        runner.script().KeyTap(runner.now() + kFrame / 2, c.key);
        // 0.1 s is in the middle of the hop: the direction's picture is still up, while the order
        // already belongs to the lane ahead.
        runner.RunSeconds(0.1);
        EXPECT_EQ(vevoSprite().sprite().picture, c.picture) << "during the hop";
        EXPECT_EQ(vevoSprite().sortingOrder(), c.sortingOrder) << "from the start of the hop";
        EXPECT_TRUE(hopSoundPlaying());
        runner.RunSeconds(0.2);
        EXPECT_NEAR(vevoAt().x, c.to.x, 1e-5f);
        EXPECT_NEAR(vevoAt().y, c.to.y, 1e-5f);
        EXPECT_EQ(vevoSprite().sprite().picture, "stand");
    }
}

TEST_F(CrossroadTest, AHopAgainstAnEdgeCutsItsSoundAndLeavesVevoAsSheWas) {
    Open();
    struct Case {
        Key key;
        int freeHops;  // hops that fit before the edge
    };
    // The cases share one Vevo, so their order counts. From the kerb she cannot go down; three
    // hops left take her to x = -8.5, and six hops right from there cross to 8.5.
    const Case cases[] = {{Key::Down, 0}, {Key::Left, 3}, {Key::Right, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Input::KeyName(c.key));
        for (int i = 0; i < c.freeHops; ++i)
            Hop(c.key);
        Vec3 before = vevoAt();
        runner.script().KeyTap(runner.now() + kFrame / 2, c.key);
        runner.RunFrames(3);
        // The sound of the last free hop began about 0.35 s earlier and lasts 0.5 s, so silence
        // here means that one is no longer heard either.
        EXPECT_FALSE(hopSoundPlaying()) << "the hop sound is cut";
        runner.RunSeconds(0.3);
        EXPECT_EQ(vevoAt(), before);
        EXPECT_EQ(vevoSprite().sprite().picture, "stand");
        EXPECT_EQ(vevoSprite().sortingOrder(), 7);
    }
    EXPECT_NEAR(vevoAt().x, 8.5f, 1e-5f) << "the right edge is three columns from the middle";
}

TEST_F(CrossroadTest, KnockedDownVevoTakesNoCommandsAndRestartsOnTheKerb) {
    Open();
    Hop(Key::Up);
    Hop(Key::Right);
    // The queue is filled by hand and the knock-down follows without a frame between, so neither
    // command can have started.
    screen().commands = {COMMAND::Forward, COMMAND::Left};
    screen().VevoDeath();
    EXPECT_TRUE(screen().death);
    runner.RunFrame();
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(runner.backend().rumbles().size(), 1u) << "a pad shakes with the car";
    EXPECT_EQ(runner.backend().rumbles()[0].strength, 1.0f);
    EXPECT_TRUE(screen().commands.empty()) << "queued commands are dropped";
    EXPECT_FALSE(crossroad.vevo->GetComponent<engine::BoxCollider2D>()->enabled());
    runner.RunFrames(1);
    EXPECT_EQ(crossroad.screen->sceneObject()
                  .GetComponent<engine::AnimationController>()
                  ->currentStateName(1),
              "Down");

    runner.script().KeyTap(runner.now() + kFrame / 2, Key::Up);
    runner.RunFrames(2);
    screen().OnUIPress(screen().mUIForwardButton.get());
    EXPECT_TRUE(screen().commands.empty()) << "commands while knocked down are ignored";
    // Longer than a hop, so an ignored command that was merely delayed would have moved her by
    // now.
    runner.RunSeconds(0.5);
    EXPECT_NEAR(vevoAt().x, 2.8333333f, 1e-5f);

    // The test calls this itself, as the graph above has no event at the end of "Down". It undoes
    // the knock-down: flag, position, sorting order and collider.
    screen().RestartPosition();
    EXPECT_FALSE(screen().death);
    EXPECT_EQ(vevoAt(), (Vec3{0, -3, 0}));
    EXPECT_EQ(vevoSprite().sortingOrder(), 7);
    EXPECT_TRUE(crossroad.vevo->GetComponent<engine::BoxCollider2D>()->enabled());
    Hop(Key::Up);
    EXPECT_FLOAT_EQ(vevoAt().y, -1) << "commands count again";
}

TEST_F(CrossroadTest, ACarOverlappingVevoKnocksHerDownOnlyOnceSheIsInItsLane) {
    Open(false);
    // Her tall box reaches the car just ahead of her from the kerb.
    AddLane(*crossroad.lanes, screen(), 5, -1, {0});
    // This car spans 0.4 to 1.6. After the hop to y = -1 Vevo's box reaches up to 0.5, so she
    // touches it too, but its layer is 3 and hers is 5.
    AddLane(*crossroad.lanes, screen(), 3, 1, {0});
    ASSERT_TRUE(runner.RunUntilLog("From Video to Traffic", 5));
    runner.RunSeconds(1);
    EXPECT_FALSE(screen().death) << "a car of another lane touches her unharmed";

    runner.script().KeyTap(runner.now() + kFrame / 2, Key::Up);
    // One frame is enough to start the hop, and the order changes at its start, so she counts as
    // being in lane 5 before she has landed there.
    runner.RunFrames(1);
    ASSERT_EQ(vevoSprite().sortingOrder(), 5);
    // The contact began long ago; the next physics step finds it in her lane.
    runner.RunGameSeconds(world.time().fixedDeltaTime + kFrame);
    EXPECT_TRUE(screen().death);
    EXPECT_EQ(capture.Count("From Video to Traffic"), 1);
}

TEST_F(CrossroadTest, CarsDriveTheirLaneAndStartOverAfter46Units) {
    Open(false);
    crossroad.lanes->SetLocalPosition({-23, 20, 0});  // far from Vevo
    // The second car starts 1 unit short of the wrap. At 10 units a second it passes 46 after 0.1
    // s and has about 4 units behind it at the check, less than the first car's 5.
    VehicleSpawner& right = AddLane(*crossroad.lanes, screen(), 3, 0, {0, 45}, 10);
    VehicleSpawner& left = AddLane(*crossroad.lanes, screen(), 1, 4, {0}, -10);
    ASSERT_TRUE(runner.RunUntilLog("From Video to Traffic", 5));
    runner.RunGameSeconds(0.5);
    engine::SceneObject& first = *right.sceneObject().child(0);
    engine::SceneObject& wrapped = *right.sceneObject().child(1);
    // The tolerance of 0.2 is a little more than one frame of travel, 10 / 60 = 0.17.
    EXPECT_NEAR(first.localPosition().x, 5, 0.2);
    EXPECT_LT(wrapped.localPosition().x, 5) << "past 46 it started over at the lane";
    EXPECT_GE(wrapped.localPosition().x, 0);
    EXPECT_NEAR(left.sceneObject().child(0)->localPosition().x, -5, 0.2);
    EXPECT_FLOAT_EQ(wrapped.position().y, right.sceneObject().position().y);
}

TEST_F(CrossroadTest, CarsSplashOnlyInThePuddleLaneOncePerCar) {
    Open(false);
    // Two cars drive through the puddle at x = -5 in the puddle's lane, one
    // in the lane above (whose box does not reach it).
    AddLane(*crossroad.lanes, screen(), 5, -1, {-12, -20}, 8);
    // This car spans -1.65 to -0.45 and so overlaps the puddle's height as well. It differs from
    // the first lane's cars in its layer, 3, and must not add to the count.
    AddLane(*crossroad.lanes, screen(), 3, -1.05f, {-12}, 8);
    ASSERT_TRUE(runner.RunUntilLog("From Video to Traffic", 5));
    // In 4 s the cars cover 32 units, from -12 to 20 and from -20 to 12. Both lane 5 cars pass x =
    // -5, a second apart, and none gets as far as the wrap.
    runner.RunGameSeconds(4);
    EXPECT_EQ(crossroad.counter->splashes, 2);
}

TEST_F(CrossroadTest, TheFourthForwardHopFromTheKerbFinishesTheScreen) {
    Open();
    for (int hop = 0; hop < 3; ++hop)
        Hop(Key::Up);
    EXPECT_FLOAT_EQ(vevoAt().y, 3);
    EXPECT_EQ(vevoSprite().sortingOrder(), 1);
    EXPECT_EQ(capture.Count("Starting screen: 12"), 0);
    runner.script().KeyTap(runner.now() + kFrame / 2, Key::Up);
    // Four frames, about 0.07 s, catch the last hop on its way: above 3, but with the screen not
    // yet finished.
    runner.RunFrames(4);
    EXPECT_GT(vevoAt().y, 3);
    EXPECT_EQ(vevoSprite().sprite().picture, "forward");
    ASSERT_TRUE(RunUntilStarted(12, 0.2));
    EXPECT_NEAR(vevoAt().y, 4, 1e-5f) << "half a step";
    EXPECT_EQ(vevoSprite().sprite().picture, "stand");
    EXPECT_EQ(general().lastScreenPlayed, 12);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace game::testing
