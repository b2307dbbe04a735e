// The screen base's interface: the canvas parts found by name, the marks and
// the click path.
#include <string_view>

#include "engine/animation/animation_controller.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/ui_image.h"
#include "shell/app_configuration_script.h"
#include "shell/screen_base_script.h"

namespace game {
namespace {

// A case-sensitive prefix test: "UIPlay" is a mark, "uiPlay" is not.
bool IsMark(std::string_view name) {
    return name.starts_with("UI");
}
// Canvas children with this prefix are the ones TurnOffAllMarks leaves as they are.
bool StaysOn(std::string_view name) {
    return name.starts_with("DT");
}

// Marks catch taps while staying invisible unless the build shows them.
engine::Color MarkColor() {
    const float alpha =
        AppConfigurationScript::SHOW_UI_MARKS ? AppConfigurationScript::UI_MARKS_ALPHA : 0.0f;
    return engine::Color::White().WithAlpha(alpha);
}

}  // namespace

// Looked up by name on each call; null when the screen has no such child, which the callers check.
engine::SceneObject* ScreenBaseScript::FindCanvas() const {
    return sceneObject().FindChild("Canvas");
}

// Caches the animator, the canvas hit test, the background and the marks for the other methods.
// Without a canvas only the animator is looked up. Only the canvas's direct children are examined,
// so a mark nested deeper is not collected.
void ScreenBaseScript::InitBaseScript() {
    mAnimator = sceneObject().GetComponent<engine::AnimationController>();
    engine::SceneObject* canvas = FindCanvas();
    if (!canvas) return;
    mCanvasGR = canvas->GetComponent<engine::CanvasHitTest>();
    for (engine::SceneObject* child : canvas->children()) {
        if (child->name() == "BackgroundImage") {
            mBackgroundImage = child;
        } else if (IsMark(child->name())) {
            // Added before the image check, so a mark without an image is still in the list, with
            // a warning. The list is not cleared first, so a second call would append the same
            // marks again.
            mAllUIElements.emplace_back(child);
            if (auto* image = child->GetComponent<engine::UIImage>()) {
                image->SetColor(MarkColor());
            } else {
                engine::Log::Warning("Interface mark '" + child->name() + "' has no image");
            }
        }
    }
}

void ScreenBaseScript::HandleMarksOnUI() {
    // The hooks live on other objects, so the handler keeps a Ref and tests it: a click that
    // arrives once the screen is gone does nothing.
    engine::Ref<ScreenBaseScript> self(this);
    for (engine::UIImage* image : sceneObject().GetComponentsInChildren<engine::UIImage>(false)) {
        auto& hooks = image->sceneObject().AddComponent<engine::PointerHooks>();
        hooks.AddEntry(engine::PointerEventKind::Click,
                       [self](const engine::PointerEventData& event) {
                           if (self) self->ActionCallback(event);
                       });
    }
}

// Switches off the background image too, as its name lacks the "DT" prefix; HideOnGoingAnimation
// turns it back on.
void ScreenBaseScript::TurnOffAllMarks() {
    engine::SceneObject* canvas = FindCanvas();
    if (!canvas) return;
    for (engine::SceneObject* child : canvas->children())
        if (!StaysOn(child->name())) child->SetActive(false);
}

void ScreenBaseScript::ActionCallback(const engine::PointerEventData& event) {
    engine::SceneObject* pressed = event.pressedObject.get();
    if (!pressed) {
        engine::Log::Warning("UI Click on an element that is gone");
        return;
    }
    engine::Log::Info("UI Click: " + pressed->name());
    // Background clicks are counted as well, although they stop below and do not reach OnUIPress;
    // a click whose element is gone is not counted.
    mScreenUserClicks += 1;
    if (pressed->name() == "BackgroundImage") {
        engine::Log::Info("Bad UI click");
        return;
    }
    OnUIPress(pressed);
}

// Gives the first entry of the hit list, or null when there is no hit test or nothing is hit. Only
// the position's x and y are used.
engine::SceneObject* ScreenBaseScript::GetHitForCanvas(engine::CanvasHitTest* hitTest,
                                                       engine::Vec3 position) {
    if (!hitTest) return nullptr;
    const std::vector<engine::SceneObject*> hits = hitTest->Raycast(position.xy());
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace game
