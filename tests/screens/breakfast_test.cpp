/*
 * Runs Screen4Manager as screen 5 of the fixture chapter, on a small scene with a shortened
 * animation graph, and follows it from the walk to the bite and on to screen 6. The fixture
 * registers a scene builder; loading the chapter runs it, which fills the manager's fields and the
 * references the tests inspect. Clip events then drive the state changes while the tests advance
 * game time, tap foods and read states, visibility, pictures and log lines. A food is known by its
 * index, so names, fields and pictures must keep one order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "audio/audio_manager.h"
#include "chapter1_screen_fixture.h"
#include "screens/breakfast/screen4_manager.h"

namespace game::testing {
namespace {

using S = Screen4Manager::SCREEN_STATES;

// The position in this array is the food index that foodIndex() is compared with, so 2 means
// "UIPizza". BuildContent lists the manager's fields in the same order.
constexpr std::array<const char*, 4> kFoods{"UIKrembo", "UINaknik", "UIPizza", "UISushi"};

engine::Sprite Food(const std::string& name) {
    return engine::Sprite{name, {200, 200}, {0.5f, 0.5f}};
}

// The breakfast on a small scene: a 1 s walk, a 1 s look into the fridge and
// a 2 s bite (at 0.8 s), each calling the screen at its end.
class BreakfastTest : public Chapter1ScreenTest {
  protected:
    // Nothing is built yet here: the scene is put together when Start loads "Chapter1". Until then
    // `inside`, `food` and `mouth` are empty.
    BreakfastTest() {
        engine::AnimationGraph graph;
        graph.AddLayer("Base")
            .AddState("Walk", ClipWithEvent<Screen4Manager>(
                                  "Walk", 1, 1, &Screen4Manager::OnWalkingAnimationFinished))
            .AddState(Screen4Manager::INSIDE_FRIDGE_ANIMATION,
                      ClipWithEvent<Screen4Manager>(
                          "Look", 1, 1, &Screen4Manager::OnVevoInsideFridgeAnimationFinished))
            .AddState(Screen4Manager::EATING_ANIMATION, [] {
                // Built by hand because ClipWithEvent attaches a single event and this clip needs
                // two, the bite at 0.8 s and the end at 2 s.
                engine::AnimationClip eat("Eat", 2);
                eat.AddEvent<Screen4Manager>(0.8f, &Screen4Manager::OnVevoGiveBiteToFood)
                    .AddEvent<Screen4Manager>(2, &Screen4Manager::OnVevoEatAnimationFinished);
                return eat;
            }());
        UseScreen<Screen4Manager>(5, std::move(graph),
                                  [this](engine::Scene& scene, engine::SceneObject& screen) {
                                      BuildContent(scene, screen);
                                  });
    }

    // Runs while the screen object is still inactive, so the manager has its fields before the
    // kick-off wakes it.
    void BuildContent(engine::Scene& scene, engine::SceneObject& screen) {
        auto& manager = *screen.GetComponent<Screen4Manager>();
        engine::SceneObject& canvas = *screen.FindChild("Canvas");
        // Pointers to the four named fields let one loop fill them by index.
        engine::Ref<engine::SceneObject>* fields[] = {&manager.mUIKrembo, &manager.mUINaknik,
                                                      &manager.mUIPizza, &manager.mUISushi};
        // The centres come out at x = -600, -200, 200 and 600. With a width of 200 the pictures
        // leave gaps of 200, so a tap on one cannot land on its neighbour.
        for (int index = 0; index < 4; ++index) {
            *fields[index] =
                &AddImage(canvas, kFoods[index], {-600.0f + 400.0f * static_cast<float>(index), 0},
                          {200, 200});
            manager.mDadaFoodBeforeBite[index] = Food(std::string(kFoods[index]) + "Whole");
            manager.mDadaFoodAfterBite[index] = Food(std::string(kFoods[index]) + "Bitten");
        }
        AddImage(canvas, "UIOther", {0, 400}, {200, 100});
        inside = &scene.CreateObject("InsideFridge", &canvas);
        manager.mInsideFridge = inside.get();
        food = &AddSprite(screen, "Food");
        mouth = &AddSprite(screen, "Mouth");
        manager.mDataFood = food.get();
        manager.mDataMouthEating = mouth.get();
    }

    // Throws when no active screen is found, so call it after the flow has reached screen 5.
    Screen4Manager& screen() { return Screen<Screen4Manager>(); }
    bool FoodActive(int index) {
        return Screen<Screen4Manager>()
            .sceneObject()
            .FindPath(std::string("Canvas/") + kFoods[index])
            ->activeSelf();
    }
    // Runs through the walk and the look into the fridge.
    void RunToTheFoods() {
        StartAt(5);
        // The walk and the look take 1 s each; the extra 0.1 s lets the second end event arrive.
        runner.RunGameSeconds(2.1);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(screen().state(), S::WaitingToTakeFood);
    }

    engine::Ref<engine::SceneObject> inside;
    engine::Ref<engine::SpriteRenderer> food;
    engine::Ref<engine::SpriteRenderer> mouth;
};

TEST_F(BreakfastTest, AtCreationTheFridgeViewTheFoodAndTheMouthAreHidden) {
    // The flow is not moved to screen 5, so the test reads its own references; screen() needs an
    // active screen.
    Start("Chapter1");
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_FALSE(food->enabled());
    EXPECT_FALSE(mouth->enabled());
}

TEST_F(BreakfastTest, TheWalkTheLookIntoTheFridgeAndTheFoodsOnOffer) {
    clips.AddMusic("Screen3");
    StartAt(4);  // screen 4 starts the music and keeps it
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, true);
    // Finishing screen 4 brings the flow to screen 5 by the normal route, with the music kept,
    // where StartAt(5) would jump there directly.
    flow().OnScreenFinished(true, -1, true);
    ASSERT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());
    EXPECT_EQ(screen().state(), S::Walking);
    EXPECT_FALSE(screen().sceneObject().FindPath("Canvas/BackgroundImage")->activeSelf())
        << "the walk turns the marks and the background off";
    for (int index = 0; index < 4; ++index)
        EXPECT_FALSE(FoodActive(index));

    // At 1.05 s the walk has ended and the look has just begun; the further 1.0 s below reaches
    // 2.05 s, just past the end of the look.
    runner.RunGameSeconds(1.05);
    EXPECT_EQ(screen().state(), S::LookingInFridge);
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_EQ(capture.Count("On going animation already showed"), 1);
    EXPECT_EQ(world.FindFirst<engine::AnimationController>()->currentStateName(),
              Screen4Manager::INSIDE_FRIDGE_ANIMATION);

    runner.RunGameSeconds(1.0);
    EXPECT_EQ(screen().state(), S::WaitingToTakeFood);
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(FoodActive(index));
    EXPECT_TRUE(screen().sceneObject().FindPath("Canvas/BackgroundImage")->activeSelf());
    EXPECT_TRUE(InOrder(capture.texts(), {"From None to Walking", "From Walking to LookingInFridge",
                                          "On going animation already showed",
                                          "From LookingInFridge to WaitingToTakeFood"}));
    EXPECT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());
}

class BreakfastFoodTest : public BreakfastTest, public ::testing::WithParamInterface<int> {};

TEST_P(BreakfastFoodTest, TheChosenFoodIsInHandBeforeAndAfterTheBite) {
    const int chosen = GetParam();
    RunToTheFoods();
    Tap(kFoods[chosen]);
    EXPECT_EQ(screen().state(), S::EatingFood);
    EXPECT_EQ(screen().foodIndex(), chosen);
    for (int index = 0; index < 4; ++index)
        EXPECT_FALSE(FoodActive(index)) << "all four go at the first press";
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_TRUE(food->enabled());
    EXPECT_EQ(food->sprite().picture, std::string(kFoods[chosen]) + "Whole");
    EXPECT_FALSE(mouth->enabled());

    // Just past the bite at 0.8 s and well before the clip ends at 2 s, so the screen is still
    // showing the bitten food.
    runner.RunGameSeconds(0.85);
    EXPECT_TRUE(mouth->enabled());
    EXPECT_EQ(food->sprite().picture, std::string(kFoods[chosen]) + "Bitten");
}

// The upper bound is left out, so the indices are 0 to 3.
INSTANTIATE_TEST_SUITE_P(FourFoods, BreakfastFoodTest, ::testing::Range(0, 4));

TEST_F(BreakfastTest, OtherPressesChangeNothingAndTheEndCarriesTheMusicOn) {
    clips.AddMusic("Screen4");
    RunToTheFoods();
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, true);
    // Drops the log lines of the way here, so the later check for a click sees just what these
    // presses cause.
    capture.Clear();
    runner.script().TapElement(runner.now() + 0.001, "UIOther");
    runner.script().Tap(runner.now() + 0.1, {1800, 1000});  // the background
    // Ten frames last about 0.17 s, enough for both scheduled presses, the later of which comes at
    // 0.1 s.
    runner.RunFrames(10);
    EXPECT_EQ(screen().state(), S::WaitingToTakeFood);
    EXPECT_TRUE(FoodActive(0));

    Tap("UIPizza");
    Tap("UISushi");  // gone already
    EXPECT_FALSE(capture.Contains("UI Click: UISushi"));
    EXPECT_EQ(screen().foodIndex(), 2);
    ASSERT_TRUE(RunUntilStarted(6, 3));
    EXPECT_EQ(general().lastScreenPlayed, 6);
    EXPECT_TRUE(AudioManager::Instance()->IsBackgroundMusicPlaying());
}

}  // namespace
}  // namespace game::testing
