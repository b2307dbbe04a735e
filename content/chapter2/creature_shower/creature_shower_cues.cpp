#include "content/chapter2/creature_shower/creature_shower_cues.h"

#include <algorithm>
#include <memory>

#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/cues/pointing_hand.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "screens/creature_shower/screen9_manager.h"
#include "screens/creature_shower/shower_head_script.h"
#include "screens/creature_shower/sponge_script.h"

namespace content::creature_shower {
namespace {

using game::Screen9Manager;
using State = Screen9Manager::SCREEN_STATES;

// Over the foam, under the tools; the hand over everything.
constexpr int kMarkOrder = 8;
constexpr int kSpotOrder = 6;
constexpr int kHandOrder = 12;
// A tool this far from its rest is in the player's hand.
constexpr float kGrabbed = 0.4f;
// The fill inside a ring: a dot at the start, the ring's inside when done.
constexpr float kFillFrom = 0.15f;
// Rings off the eyes, which take no foam: the face's sits at the mouth.
constexpr engine::Vec2 kFaceMarkAt{0, -0.4f};

struct CueState {
    std::vector<engine::SpriteRenderer*> marks;
    std::vector<engine::SceneObject*> fills;  // one in each mark
    std::vector<std::size_t> foamAtStart;     // each part's foam as the rinse began
    std::vector<engine::SceneObject*> foams;  // each part's foam, as the tools see it
    kit::PointingHand hand;
    kit::Tally round;
    bool spongeGrabbed = false;
    bool headGrabbed = false;
    // The tool of this pass has come to rest: from then on, away means in hand.
    State restedIn = State::None;
};

bool Away(const engine::SceneObject* tool, engine::Vec3 rest) {
    engine::Vec3 at = tool->position();
    float dx = at.x - rest.x, dy = at.y - rest.y;
    return dx * dx + dy * dy > kGrabbed * kGrabbed;
}

void Look(CueState& cues, const Screen9Manager& manager, const game::SpongeScript& sponge,
          const CueAnchors& anchors, float step) {
    State state = manager.state();
    bool sponging = state == State::Sponging, washing = state == State::Washing;
    const engine::SceneObject* spongeTool = manager.mSponge.get();
    const engine::SceneObject* headTool = manager.mShowerHead.get();
    const engine::SceneObject* tool = sponging ? spongeTool : washing ? headTool : nullptr;
    if (tool && cues.restedIn != state && !Away(tool, anchors.toolRest)) cues.restedIn = state;
    bool inHand = tool && cues.restedIn == state && Away(tool, anchors.toolRest);
    if (sponging && inHand) cues.spongeGrabbed = true;
    if (washing && inHand) cues.headGrabbed = true;

    // The marks wait for the tool to be in hand once, so they do not crowd the
    // hand; a disc fills each ring as its part gets done.
    for (std::size_t i = 0; i < cues.marks.size(); ++i) {
        const std::size_t foam = cues.foams[i]->childCount();
        if (!washing) cues.foamAtStart[i] = foam;
        bool wants = false;
        float done = 0;
        if (sponging && cues.spongeGrabbed) {
            int need = std::max(1, sponge.minFoamsInColliders[i]);
            wants = sponge.foamsInColliders[i] < need;
            done = static_cast<float>(sponge.foamsInColliders[i]) / static_cast<float>(need);
        } else if (washing && cues.headGrabbed) {
            wants = foam > 0;
            std::size_t start = std::max(cues.foamAtStart[i], foam);
            done = start ? 1 - static_cast<float>(foam) / static_cast<float>(start) : 1;
        }
        engine::SceneObject& mark = cues.marks[i]->sceneObject();
        if (mark.activeSelf() != wants) mark.SetActive(wants);
        if (wants) {
            float s = kFillFrom + (1 - kFillFrom) * std::min(done, 1.0f);
            cues.fills[i]->SetLocalScale({s, s, 1});
        }
    }

    // The hand shows the drag while the tool of the pass rests untouched.
    bool untouched = sponging ? !cues.spongeGrabbed : washing && !cues.headGrabbed;
    bool hand = tool && untouched && cues.restedIn == state && !inHand;
    if (hand) {
        engine::Vec3 rest = anchors.toolRest;
        // Held, the shower head's water lands under the finger, like the sponge.
        cues.hand.SetPath({rest.x - 0.2f, rest.y}, anchors.nuboMiddle);
    }
    cues.hand.Show(hand);
    cues.hand.Step(step);

    bool inPass = sponging || washing;
    if (cues.round.root().activeSelf() != inPass) cues.round.root().SetActive(inPass);
    int rounds = static_cast<int>(manager.mDustLayers.size());
    cues.round.Show(sponging ? manager.dustIndex + 1 : manager.dustIndex, rounds);
}

}  // namespace

void BuildCreatureShowerCues(engine::SceneObject& screen, Screen9Manager& manager,
                             game::SpongeScript& sponge, game::ShowerHeadScript& head,
                             const CueAnchors& anchors) {
    auto cues = std::make_shared<CueState>();
    for (std::size_t i = 0; i < anchors.parts.size(); ++i) {
        engine::SceneObject& part = *anchors.parts[i];
        engine::Vec2 at = part.name() == "Face" ? kFaceMarkAt : engine::Vec2{0, 0};
        auto& mark =
            kit::WorldSprite(part, "PartMark",
                             kit::Picture("creature_shower/part_mark", {120, 120}), at, kMarkOrder);
        auto& fill = kit::WorldSprite(mark.sceneObject(), "PartFill",
                                      kit::Picture("creature_shower/part_fill", {120, 120}), {},
                                      kMarkOrder - 1);
        mark.sceneObject().SetActive(false);
        cues->marks.push_back(&mark);
        cues->fills.push_back(&fill.sceneObject());
        cues->foams.push_back(head.mFoamParents[i].get());
        cues->foamAtStart.push_back(0);
    }
    kit::WorldSprite(*manager.mShowerHead, "SpraySpot",
                     kit::Picture("creature_shower/spray_spot", {110, 70}), anchors.sprayAt,
                     kSpotOrder);
    cues->hand = kit::MakePointingHand(*anchors.bathroom, "DragHand", kHandOrder);
    cues->round = kit::MakeTally(*anchors.canvas, "DTRound", kit::kTopCentre, {0, -100},
                                 kit::Picture("creature_shower/foam_1", {70, 64}));
    cues->round.root().SetActive(false);
    kit::Watch(screen, [cues, &manager, &sponge, anchors](float step) {
        Look(*cues, manager, sponge, anchors, step);
    });
}

}  // namespace content::creature_shower
