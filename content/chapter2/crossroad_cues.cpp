#include "content/chapter2/crossroad_cues.h"

#include <memory>

#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "screens/crossroad/frogger_screen_manager.h"

namespace content::crossroad {
namespace {

using game::FroggerScreenManager;

// Long enough to read once she is back on the kerb (the knock-down takes 1.6 s).
constexpr float kLineSeconds = 5;

struct CueState {
    kit::CueCard card;
    bool goalSaid = false;
    bool wasDown = false;
    float left = 0;
    engine::Vec3 backAt;  // where she stands when the line comes, or stood up again
    bool back = false;
};

void Look(CueState& cues, const FroggerScreenManager& manager, float step) {
    const bool down = manager.death;
    const engine::SceneObject* vevo = manager.mVevo.get();
    const bool traffic = manager.state() == FroggerScreenManager::SCREEN_STATES::Traffic;
    if (traffic && !cues.goalSaid && vevo) {
        cues.goalSaid = true;
        cues.card.Show(kGoalLine);
        cues.left = kLineSeconds;
        cues.backAt = vevo->position();
        cues.back = true;
    }
    if (down && !cues.wasDown) {
        cues.card.Show(kHitLine);
        cues.left = kLineSeconds;
        cues.back = false;
    }
    if (!down && cues.wasDown && vevo) {
        cues.backAt = vevo->position();
        cues.back = true;
    }
    cues.wasDown = down;
    if (!cues.card.shown()) return;
    cues.left -= step;
    // Her first hop from the kerb shows she has it.
    const bool hopped = cues.back && vevo && !(vevo->position() == cues.backAt);
    if (cues.left <= 0 || hopped || !traffic) cues.card.Hide();
}

}  // namespace

void BuildCrossroadCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                        FroggerScreenManager& manager) {
    auto cues = std::make_shared<CueState>();
    // On the far pavement, over no lane, and a little to the left: grown on a
    // square or upright window it would reach under the pause button.
    cues->card = kit::MakeCueCard(canvas, "CueLine", kit::kTopCentre, {-70, -72});
    kit::Watch(screen, [cues, &manager](float step) { Look(*cues, manager, step); });
}

}  // namespace content::crossroad
