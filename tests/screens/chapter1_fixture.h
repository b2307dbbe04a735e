#pragma once

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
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

// A run of the flow on a "Chapter1" of stand-in screens in which screen
// `index` is a real one, built by the test under "All".
class Chapter1ScreenTest : public FlowTest {
  protected:
    using Builder = std::function<engine::SceneObject&(engine::Scene&, engine::SceneObject& all)>;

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
    void Tap(const std::string& element) {
        runner.script().TapElement(runner.now() + 0.001, element);
        runner.RunFrames(2);
    }
    void Key(engine::Key key) {
        runner.script().KeyTap(runner.now() + 0.001, key);
        runner.RunFrames(2);
    }
};

// An interface element with an image, for marks and pictures.
inline engine::SceneObject& ImageObject(engine::SceneObject& parent, const std::string& name,
                                        engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = parent.scene()->CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    object.AddComponent<engine::UIImage>();
    return object;
}

}  // namespace game::testing
