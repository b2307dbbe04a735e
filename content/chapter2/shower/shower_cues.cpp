#include "content/chapter2/shower/shower_cues.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/common/cues/cue_watch.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/shower/screen6_manager.h"

namespace content::shower {
namespace {

using game::Screen6Manager;

// Over the thermometer's board (at x -8, drawn at order 12); the last change's arrow under this
// one.
constexpr int kCueOrder = 14;
constexpr float kThermometerX = -8.0f;
// The good band, 40 to 60 degrees, on the board: 3.5 px a degree above its 0.
constexpr float kBandY = -1.05f;
constexpr float kArrowX = -6.55f;
// The arrow stays a moment after the change, then fades.
constexpr float kLinger = 1.2f;
constexpr float kLastAlpha = 0.35f;
// The band's name on a tag right of the board, between the two arrows; in
// canvas units from the centre, which meet the world's at 100 a unit.
constexpr engine::Vec2 kTagAt{(kThermometerX + 2.4f) * 100, kBandY * 100};
constexpr int kTagOrder = 100;

struct CueState {
    engine::SceneObject* tag = nullptr;
    engine::SpriteRenderer* warmer = nullptr;
    engine::SpriteRenderer* colder = nullptr;
    // The last change's arrow, faint behind this one: the swings can be compared.
    engine::SpriteRenderer* lastWarmer = nullptr;
    engine::SpriteRenderer* lastColder = nullptr;
    float lastSwing = 0;
    bool wasChanging = false;
    float from = 50;
    float last = 50;
    float linger = 0;
};

void Show(engine::SpriteRenderer* arrow, bool shown, float length, float alpha) {
    engine::SceneObject& object = arrow->sceneObject();
    if (object.activeSelf() != shown) object.SetActive(shown);
    if (!shown) return;
    object.SetLocalScale({1, length, 1});
    arrow->SetColor(engine::Color::White().WithAlpha(alpha));
}

void Look(CueState& cues, const Screen6Manager& shower, float step) {
    // The tag names the band while there is a band to aim for.
    bool aiming = shower.state() != Screen6Manager::SCREEN_STATES::EndShower;
    if (cues.tag->activeSelf() != aiming) cues.tag->SetActive(aiming);
    float now = shower.currentTemperature();
    bool changing =
        shower.changing() && shower.state() == Screen6Manager::SCREEN_STATES::StartShower;
    if (changing && !cues.wasChanging) {
        cues.lastSwing = cues.last - cues.from;
        cues.from = cues.last;
    }
    if (changing) cues.linger = kLinger;
    cues.wasChanging = changing;
    cues.last = now;
    cues.linger = std::max(0.0f, cues.linger - step);
    float swing = now - cues.from;
    bool up = swing > 0.5f, down = swing < -0.5f;
    bool shown = cues.linger > 0;
    float alpha = std::min(1.0f, cues.linger / 0.4f);
    Show(cues.warmer, shown && up, ArrowLength(swing), alpha);
    Show(cues.colder, shown && down, ArrowLength(-swing), alpha);
    float was = cues.lastSwing;
    Show(cues.lastWarmer, shown && was > 0.5f, ArrowLength(was), kLastAlpha * alpha);
    Show(cues.lastColder, shown && was < -0.5f, ArrowLength(-was), kLastAlpha * alpha);
}

}  // namespace

float ArrowLength(float degrees) {
    return std::clamp(std::fabs(degrees) / 40.0f, 0.3f, 1.3f);
}

void BuildShowerCues(engine::SceneObject& screen, engine::SceneObject& world,
                     engine::SceneObject& canvas, Screen6Manager& shower) {
    auto cues = std::make_shared<CueState>();
    kit::WorldSprite(world, "GoodBand", kit::Picture("shower/good_band", {230, 96}),
                     {kThermometerX + 0.3f, kBandY}, kCueOrder);
    auto& tag = kit::Image(canvas, "RelaxTag", kit::Picture("shower/relax_tag", {210, 70}),
                           kit::kCentre, kTagAt);
    tag.SetRaycastTarget(false);
    kit::DrawAtOrder(tag.sceneObject(), kTagOrder);
    kit::Label(tag.sceneObject(), "Word", kRelaxWord, 36, kit::kCentre, {28, 1}, {126, 50})
        .SetColor(kit::colour::kPlumInk);
    cues->tag = &tag.sceneObject();
    // The warmer arrow grows up from the band, the colder one down from it.
    cues->warmer = &kit::WorldSprite(
        world, "WarmerArrow", kit::PictureFrom("shower/change_warmer", {110, 180}, {0.5f, 0}),
        {kArrowX, kBandY + 0.5f}, kCueOrder);
    cues->colder = &kit::WorldSprite(
        world, "ColderArrow", kit::PictureFrom("shower/change_colder", {110, 180}, {0.5f, 1}),
        {kArrowX, kBandY - 0.5f}, kCueOrder);
    cues->lastWarmer = &kit::WorldSprite(
        world, "LastWarmerArrow", kit::PictureFrom("shower/change_warmer", {110, 180}, {0.5f, 0}),
        {kArrowX, kBandY + 0.5f}, kCueOrder - 1);
    cues->lastColder = &kit::WorldSprite(
        world, "LastColderArrow", kit::PictureFrom("shower/change_colder", {110, 180}, {0.5f, 1}),
        {kArrowX, kBandY - 0.5f}, kCueOrder - 1);
    for (auto* arrow : {cues->warmer, cues->colder, cues->lastWarmer, cues->lastColder})
        arrow->sceneObject().SetActive(false);
    kit::Watch(screen, [cues, &shower](float step) { Look(*cues, shower, step); });
}

}  // namespace content::shower
