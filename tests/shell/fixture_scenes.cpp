#include "shell/fixture_scenes.h"

#include "data/my_game_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/analytics_utils.h"
#include "shell/kickoff_script.h"
#include "shell/level_loader.h"

namespace game::testing {
namespace {

// Wakes the listed screens one frame after it starts (after the flow has
// been initialised by the kick-off).
class LateWaker : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> screens;

  protected:
    void OnStart() override { StartRoutine(WakeNextFrame()); }

  private:
    engine::Routine WakeNextFrame() {
        // Activating the screens directly in OnStart would put them in the same frame as the
        // start, and the late case would not be tested.
        co_await engine::NextFrame();
        for (const auto& screen : screens)
            if (screen) screen->SetActive(true);
    }
};

engine::SceneObject& AddScreen(engine::Scene& scene, engine::SceneObject& all, int index) {
    // The chain test counts log lines by this name, such as "Screen4", and OnStartScreen looks up
    // "Canvas" and "UIButton" by theirs, so the names must stay in step.
    engine::SceneObject& screen = scene.CreateObject("Screen" + std::to_string(index), &all);
    screen.AddComponent<FixtureScreen>(index);
    screen.AddComponent<engine::AnimationController>();
    engine::SceneObject& canvas = scene.CreateObject("Canvas", &screen);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasHitTest>();
    AddImage(canvas, "BackgroundImage", {0, 0}, {1920, 1080});
    AddImage(canvas, "UIButton", {400, 200}, {200, 100});
    engine::SceneObject& title = scene.CreateObject("DTTitle", &canvas);
    title.AddComponent<engine::UIRect>();
    title.AddComponent<engine::TextLabel>().SetText("Screen " + std::to_string(index));
    scene.CreateObject("Decor", &canvas);
    return screen;
}

// The transition fades out on "Start"; the next scene's start fades back in.
void AddStartTrigger(engine::AnimationController& transition) {
    engine::AnimationGraph graph;
    // There is no way back from FadeOut. Each scene builds its own controller with a fresh graph,
    // so none is needed.
    graph.AddLayer("Base").AddState("Shown").AddState("FadeOut").AddTransition(
        "Shown", "FadeOut", engine::When::Trigger("Start"));
    transition.SetGraph(std::move(graph));
}

void AddLevelLoader(engine::Scene& scene) {
    engine::SceneObject& holder = scene.CreateObject("LevelLoader");
    auto& transition = holder.AddComponent<engine::AnimationController>();
    AddStartTrigger(transition);
    // Both components sit on one holder, so the loader and the controller it points to belong to
    // the same object.
    holder.AddComponent<LevelLoader>().transition = &transition;
}

}  // namespace

engine::SceneObject& AddImage(engine::SceneObject& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size) {
    // The parent must already belong to a scene, since the new object is created through it.
    engine::SceneObject& object = parent.scene()->CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    object.AddComponent<engine::UIImage>();
    return object;
}

// Screen 0 goes to 1, screen 13 returns to 0 without the save flag, and the rest send -1 for the
// following index. Music is kept on leaving 2, 4 and 5, so what plays on 4 lasts through 5 into 6.
FinishValues ChainFinish(int screenIndex) {
    if (screenIndex == 0) return {true, 1, false};
    if (screenIndex == 13) return {false, 0, false};
    const bool keepMusic = screenIndex == 2 || screenIndex == 4 || screenIndex == 5;
    return {true, -1, keepMusic};
}

void FixtureScreen::Finish() {
    const FinishValues values = ChainFinish(mScreenIndex);
    SendScreenFinishedEvent(values.save, values.next, values.keepMusic);
}

void FixtureScreen::OnCreate() {
    // Set ahead of the two base calls, so that the index is already right while they run. Finish
    // depends on it as well.
    mScreenIndex = mFixedIndex;
    InitBaseScript();
    StartCommon();
}

void FixtureScreen::OnStartScreen() {
    AnalyticsUtils::Instance()->SendScreenEvent(sceneObject().name());
    MyGameManager::Instance()->screenTimeCounter = gameTime();
    HandleMarksOnUI();
    // Has to come before the button is activated below, or it would switch that mark off again.
    TurnOffAllMarks();
    if (mScreenIndex != 0 && mBackgroundImage) mBackgroundImage->SetActive(true);
    ++starts;
    // The first state offers the one button.
    if (engine::SceneObject* canvas = sceneObject().FindChild("Canvas"))
        if (engine::SceneObject* button = canvas->FindChild("UIButton")) button->SetActive(true);
}

void FixtureScreen::OnDestroy() {
    // Lets a test send the finish event in the middle of a teardown. The flag is false by default,
    // so an ordinary unload sends nothing.
    if (finishWhenDestroyed) Finish();
}

void BuildFixtureScene(engine::Scene& scene, int firstScreen, int lastScreen, Wake wake) {
    engine::SceneObject& all = scene.CreateObject("All");
    all.SetLocalPosition({3, 4, 0});  // the flow puts it back at the origin
    std::vector<engine::Ref<engine::SceneObject>> screens;
    for (int index = firstScreen; index <= lastScreen; ++index) {
        engine::SceneObject& screen = AddScreen(scene, all, index);
        // With BeforeKickoff the screens stay active as created. In the other two cases they are
        // put to sleep here and woken later.
        if (wake != Wake::BeforeKickoff) screen.SetActive(false);
        screens.emplace_back(&screen);
    }
    engine::SceneObject& kickoffHolder = scene.CreateObject("Kickoff");
    auto& kickoff = kickoffHolder.AddComponent<KickoffScript>();
    // The list goes to one waker at most: the kick-off, the LateWaker, or neither when the screens
    // are already awake.
    if (wake == Wake::ByKickoff) kickoff.mScreens = screens;
    if (wake == Wake::AfterInitialize) kickoffHolder.AddComponent<LateWaker>().screens = screens;
    AddLevelLoader(scene);
    scene.CreateObject("EventSystem").AddComponent<engine::EventDispatcher>();
}

void RegisterFixtureScenes(engine::SceneLoader& loader, Wake wake) {
    // The wake value is captured by copy, because the builders can run long after this function
    // has returned.
    loader.Register("Main", 0, [wake](engine::Scene& s) { BuildFixtureScene(s, 0, 0, wake); });
    loader.Register("Chapter1", 1, [wake](engine::Scene& s) { BuildFixtureScene(s, 1, 6, wake); });
    loader.Register("Chapter2", 2, [wake](engine::Scene& s) { BuildFixtureScene(s, 7, 13, wake); });
}

FixtureScreen* ShownScreen(engine::World& world) {
    return world.FindFirst<FixtureScreen>();
}

}  // namespace game::testing
