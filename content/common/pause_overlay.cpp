#include "content/common/pause_overlay.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/match_canvas_resulotion_script.h"
#include "shell/pause/pause_menu.h"
#include "shell/pause/pause_volume_settings.h"
#include "shell/pause/volume_slider.h"

namespace content {
namespace {

using engine::Vec2;

// Above every screen, below the scene transition's black.
constexpr int kOverlaySortingOrder = 100;
constexpr float kShowSeconds = 0.25f;
constexpr float kHideSeconds = 0.2f;

constexpr Vec2 kPauseButtonSize{120, 120};
constexpr Vec2 kPanelSize{1100, 760};
// On 4:3 and portrait displays the panel grows with the spare height, up to
// 1650 of the 1920 units of width.
constexpr float kTallScale = 1.5f;
constexpr Vec2 kRoundButtonSize{360, 120};
constexpr Vec2 kTrackSize{640, 56};
constexpr Vec2 kKnobSize{88, 88};
// Label centres on common/round_button, from the picture's centre (y up).
constexpr Vec2 kLabelRaised{0, 7};
constexpr Vec2 kLabelPressed{0, -7};
// Wider than the face's label room, so that "Main menu" stays on one line.
constexpr Vec2 kLabelRoom{330, 76};
// The knob's face centre (44, 40) of 88 x 88 rides the track's middle line.
constexpr Vec2 kKnobPivot{0.5f, 48.0f / 88.0f};

const char* const kDim = "PauseDim";
const char* const kPanel = "PausePanel";

// Swaps in the pressed picture and moves the label down with the face.
void AddPressedLook(engine::UIImage& face, engine::UIRect& label, const std::string& picture) {
    engine::Ref<engine::UIImage> faceRef(&face);
    engine::Ref<engine::UIRect> labelRef(&label);
    auto look = [faceRef, labelRef, picture](bool pressed) {
        if (faceRef)
            faceRef->SetSprite(
                kit::Picture(pressed ? picture + "_pressed" : picture, kRoundButtonSize));
        if (labelRef) labelRef->SetAnchoredPosition(pressed ? kLabelPressed : kLabelRaised);
    };
    auto& hooks = face.sceneObject().AddComponent<engine::PointerHooks>();
    hooks.AddEntry(engine::PointerEventKind::Down, [look](const auto&) { look(true); });
    hooks.AddEntry(engine::PointerEventKind::Up, [look](const auto&) { look(false); });
}

void AddRoundButton(engine::SceneObject& panel, const std::string& name, std::string text,
                    Vec2 position, const std::string& picture, std::function<void()> onClick) {
    auto& face =
        kit::Image(panel, name, kit::Picture(picture, kRoundButtonSize), kit::kCentre, position);
    auto& label = kit::Label(face.sceneObject(), name + "Label", std::move(text), 52, kit::kCentre,
                             kLabelRaised, kLabelRoom);
    AddPressedLook(face, *label.sceneObject().GetComponent<engine::UIRect>(), picture);
    kit::OnClick(face.sceneObject(), std::move(onClick));
}

game::VolumeSlider& AddSlider(engine::SceneObject& panel, const std::string& name,
                              std::string caption, float y) {
    auto& label = kit::Label(panel, name + "Caption", std::move(caption), 40, kit::kCentre,
                             {-340, y}, {220, 52});
    label.SetAlignment(engine::TextAlign::Right);

    auto& track =
        kit::Image(panel, name + "Slider", kit::Picture("common/slider_track", kTrackSize),
                   kit::kCentre, {130, y});
    engine::SceneObject& trackObject = track.sceneObject();
    auto& knob = kit::Image(trackObject, name + "Knob",
                            kit::Picture("common/slider_knob", kKnobSize), {0, 0.5f}, {0, 0});
    auto* knobRect = knob.sceneObject().GetComponent<engine::UIRect>();
    knobRect->SetPivot(kKnobPivot);

    auto& slider = trackObject.AddComponent<game::VolumeSlider>();
    slider.knob = knobRect;
    // Presses on the knob come here too: it has no hooks of its own.
    engine::Ref<game::VolumeSlider> ref(&slider);
    auto& hooks = trackObject.AddComponent<engine::PointerHooks>();
    hooks.AddEntry(engine::PointerEventKind::Down, [ref](const auto& event) {
        if (ref) ref->OnPointerDown(event);
    });
    hooks.AddEntry(engine::PointerEventKind::Drag, [ref](const auto& event) {
        if (ref) ref->OnPointerDrag(event);
    });
    hooks.AddEntry(engine::PointerEventKind::Up, [ref](const auto& event) {
        if (ref) ref->OnPointerUp(event);
    });
    trackObject.AddComponent<engine::FocusHint>().step = [ref](int direction) {
        if (ref) ref->Step(direction);
    };
    return slider;
}

void AddPauseButton(engine::SceneObject& overlay, game::PauseMenu& menu) {
    auto& button =
        kit::Image(overlay, "PauseButton", kit::Picture("common/pause_button", kPauseButtonSize),
                   kit::kTopRight, {-96, -96});
    engine::Ref<game::PauseMenu> ref(&menu);
    kit::OnClick(button.sceneObject(), [ref] {
        if (ref) ref->OnPressPause();
    });
    // Escape and the pad's Start do what it does.
    kit::FocusSkip(button.sceneObject());
}

// The dim catches every press, so nothing under the overlay reacts.
void AddDim(engine::SceneObject& overlay) {
    auto& dim = kit::Fill(overlay, kDim, kit::colour::kDim);
    dim.sceneObject().SetActive(false);
}

void AddPanel(engine::SceneObject& overlay, game::PauseMenu& menu,
              game::PauseVolumeSettings& volumes) {
    // A card behind the controls, so the screen does not show through them.
    auto& card = kit::Image(overlay, kPanel, kit::Picture("common/pause_panel", kPanelSize),
                            kit::kCentre, {0, 0});
    engine::SceneObject& panel = card.sceneObject();
    kit::GrowOnTallDisplays(panel, kTallScale);
    // The title stands well clear of the focus ring round Resume below it.
    kit::Heading(panel, "PauseTitle", "Paused", 72, kit::kCentre, {0, 322}, {800, 100});

    engine::Ref<game::PauseMenu> ref(&menu);
    // The main action in Coral, the second of the pair in Sky.
    AddRoundButton(panel, "ResumeButton", "Resume", {0, 135}, "common/round_button", [ref] {
        if (ref) ref->Resume();
    });
    kit::FocusFirst(*panel.FindChild("ResumeButton"));
    AddRoundButton(panel, "MainMenuButton", "Main menu", {0, -10}, "common/round_button_sky",
                   [ref] {
                       if (ref) ref->MainMenu();
                   });
    volumes.musicSlider = &AddSlider(panel, "MusicVolume", "Music", -155);
    volumes.soundsSlider = &AddSlider(panel, "SoundsVolume", "Effects", -262);
    panel.SetActive(false);
}

// Every image and label of the dim and the panel: its path from the overlay,
// the alpha it shows at full (the dim is see-through) and whether it catches
// presses while shown.
struct Faded {
    std::string path;
    float alpha;
    bool catches;
};
void CollectFaded(const engine::SceneObject& object, const std::string& path,
                  std::vector<Faded>& out) {
    if (const auto* element = object.GetComponent<engine::UIElement>())
        out.push_back({path, element->color().a, element->raycastTarget()});
    for (const engine::SceneObject* child : object.children())
        CollectFaded(*child, path + "/" + child->name(), out);
}

// Fades each element between nothing and its full alpha. Fading out, it
// catches no press: the player's first tap after Resume is the screen's.
engine::AnimationClip FadeClip(std::string name, float seconds, bool in,
                               const std::vector<Faded>& faded) {
    engine::AnimationClip clip(std::move(name), seconds);
    for (const Faded& element : faded) {
        float from = in ? 0 : element.alpha, to = in ? element.alpha : 0;
        clip.AddAlphaTrack<engine::UIElement>(element.path, {{0, from}, {seconds, to}});
        if (!element.catches) continue;
        clip.AddTrack<engine::UIElement, bool>(
            element.path, {{0, in}}, [](engine::UIElement& e) { return e.raycastTarget(); },
            [](engine::UIElement& e, bool catches) { e.SetRaycastTarget(catches); },
            engine::KeyBlend::Step);
    }
    return clip;
}

engine::AnimationGraph OverlayGraph(const engine::SceneObject& overlay) {
    std::vector<Faded> faded;
    for (const char* part : {kDim, kPanel})
        CollectFaded(*overlay.FindChild(part), part, faded);

    engine::AnimationClip hidden("Hidden", kHideSeconds);
    engine::AnimationClip show = FadeClip("Show", kShowSeconds, true, faded);
    engine::AnimationClip hide = FadeClip("Hide", kHideSeconds, false, faded);
    for (const char* part : {kDim, kPanel}) {
        hidden.AddActiveTrack(part, {{0, false}});
        show.AddActiveTrack(part, {{0, true}});
        hide.AddActiveTrack(part, {{0, true}, {kHideSeconds, false}});
    }

    engine::AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Hidden", std::move(hidden))
        .AddState("Shown", std::move(show))
        .AddState("Hiding", std::move(hide))
        // "Pause" first: a pause and a resume in one frame end hidden.
        .AddTransition("Hidden", "Shown", engine::When::Trigger("Pause"))
        // A resume while running sets "Unpause" too; used up here, it cannot
        // close the next pause as soon as it opens.
        .AddTransition("Hidden", "Hidden", engine::When::Trigger("Unpause"))
        .AddTransition("Shown", "Hiding", engine::When::Trigger("Unpause"))
        .AddTransition("Hiding", "Shown", engine::When::Trigger("Pause"))
        .AddTransition("Hiding", "Hidden", engine::When::Trigger("Unpause"))
        .AddTransition("Hiding", "Hidden", engine::When::AtEnd());
    return graph;
}

void WireVolumes(game::PauseMenu& menu, game::PauseVolumeSettings& volumes) {
    using Menu = game::BoundEvent<>::Listener;
    using Slider = game::BoundEvent<float>::Listener;
    using Settings = game::PauseVolumeSettings;
    menu.on_pausing.AddListener(Menu::Bind<&Settings::OnGamePausing>(volumes));
    menu.on_resumed.AddListener(Menu::Bind<&Settings::OnGameResumed>(volumes));
    menu.on_leaving.AddListener(Menu::Bind<&Settings::OnLeaving>(volumes));
    volumes.musicSlider->on_value_changed.AddListener(
        Slider::Bind<&Settings::OnMusicVolumeChanged>(volumes));
    volumes.soundsSlider->on_value_changed.AddListener(
        Slider::Bind<&Settings::OnSoundsVolumeChanged>(volumes));
    volumes.soundsSlider->on_released.AddListener(
        Slider::Bind<&Settings::OnSoundsVolumeReleased>(volumes));
}

}  // namespace

engine::SceneObject& BuildPauseOverlay(engine::Scene& scene, engine::SceneObject* parent) {
    engine::SceneObject& overlay = kit::Canvas(scene, parent, "PauseOverlay", kOverlaySortingOrder);
    // Inside another canvas it still sorts on its own.
    overlay.GetComponent<engine::Canvas>()->SetOverrideSorting(true);
    if (!overlay.GetComponent<game::MatchCanvasResulotionScript>())
        overlay.AddComponent<game::MatchCanvasResulotionScript>();
    auto& animator = overlay.AddComponent<engine::AnimationController>();
    auto& menu = overlay.AddComponent<game::PauseMenu>();
    auto& volumes = overlay.AddComponent<game::PauseVolumeSettings>();

    AddPauseButton(overlay, menu);
    AddDim(overlay);
    AddPanel(overlay, menu, volumes);
    WireVolumes(menu, volumes);
    animator.SetGraph(OverlayGraph(overlay));
    return overlay;
}

}  // namespace content
