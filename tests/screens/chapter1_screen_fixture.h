#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/animation/animation_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/flow_fixture.h"
#include "shell/kickoff_script.h"

namespace game::testing {

// What a screen's finish event carried.
struct FinishRecord {
    int count = 0;
    bool save = false;
    int next = 0;
    bool keepMusic = false;
    void OnFinish(bool s, int n, bool k) {
        ++count;
        save = s;
        next = n;
        keepMusic = k;
    }
};

// A run of the flow on a "Chapter1" of fixture screens in which one screen is
// a real one: either its class on a small scene of its own (`UseScreen`), or
// a whole screen the test builds under "All" (`UseRealScreen`).
class Chapter1ScreenTest : public FlowTest {
  protected:
    using Build = std::function<void(engine::Scene&, engine::SceneObject& screen)>;
    using Builder = std::function<engine::SceneObject&(engine::Scene&, engine::SceneObject& all)>;

    // Screen `index` becomes an object "Screen<index>" with a T, an
    // animation controller with `graph` and its canvas; `build` adds the rest
    // (before the kick-off wakes it).
    template <class T>
    void UseScreen(int index, engine::AnimationGraph graph, Build build) {
        world.sceneLoader().Register(
            "Chapter1", 1, [index, graph = std::move(graph), build](engine::Scene& scene) {
                BuildFixtureScene(scene, 1, 6);
                engine::SceneObject* all = scene.roots()[0];
                const std::string name = "Screen" + std::to_string(index);
                all->FindChild(name)->SetName(name + "Fixture");
                engine::SceneObject& screen = scene.CreateObject(name, all);
                screen.SetActive(false);
                screen.AddComponent<T>();
                screen.AddComponent<engine::AnimationController>().SetGraph(graph);
                engine::SceneObject& canvas = scene.CreateObject("Canvas", &screen);
                canvas.AddComponent<engine::Canvas>();
                canvas.AddComponent<engine::CanvasHitTest>();
                AddImage(canvas, "BackgroundImage", {0, 0}, {1920, 1080});
                build(scene, screen);
                for (engine::SceneObject* root : scene.roots())
                    if (auto* kickoff = root->GetComponent<KickoffScript>())
                        kickoff->mScreens[index - 1] = &screen;
            });
    }

    // Screen `index` becomes what `build` makes under "All" (a screen object
    // with its class and its canvas), left inactive for the kick-off to wake.
    void UseRealScreen(int index, Builder build) {
        world.sceneLoader().Register("Chapter1", 1, [index, build](engine::Scene& scene) {
            BuildFixtureScene(scene, 1, 6);
            engine::SceneObject* all = nullptr;
            engine::SceneObject* kickoff = nullptr;
            for (engine::SceneObject* root : scene.roots()) {
                if (root->name() == "All") all = root;
                if (root->name() == "Kickoff") kickoff = root;
            }
            engine::SceneObject& real = build(scene, *all);
            real.SetActive(false);
            kickoff->GetComponent<KickoffScript>()->mScreens[static_cast<std::size_t>(index - 1)] =
                &real;
        });
    }

    // Loads the chapter and moves straight to screen `index`.
    void StartAt(int index) {
        Start("Chapter1");
        flow().SetScreen(index, false, false);
    }

    static engine::SpriteRenderer& AddSprite(engine::SceneObject& parent, const std::string& name) {
        return parent.scene()->CreateObject(name, &parent).AddComponent<engine::SpriteRenderer>();
    }

    template <class T>
    T& Screen() {
        T* screen = world.FindFirst<T>();
        if (!screen) throw std::runtime_error("the screen is not active");
        return *screen;
    }
    void Tap(const std::string& element) {
        runner.script().TapElement(runner.now() + 0.001, element);
        runner.RunFrames(2);
    }
    void Key(engine::Key key) {
        runner.script().KeyTap(runner.now() + 0.001, key);
        runner.RunFrames(2);
    }
    void Pause(bool paused) { world.SetTimeScale(paused ? 0.0f : 1.0f); }
};

// A clip of `length` seconds with one event at `at` (-1: none).
template <class B, class Method>
engine::AnimationClip ClipWithEvent(std::string name, float length, float at, Method method) {
    engine::AnimationClip clip(std::move(name), length);
    if (at >= 0) clip.AddEvent<B>(at, method);
    return clip;
}

}  // namespace game::testing
