/*
 * Shows a closing line on a card once the screen has been in its TimeUp state for 1.2 seconds, and
 * hides it and restarts the count in any other state.
 */
#include "content/chapter2/therapist/therapist_cues.h"

#include <memory>

#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "screens/therapist/screen8_manager.h"

namespace content::therapist {
namespace {

using game::Screen8Manager;

struct CueState {
    kit::CueCard card;
    float over = 0;  // seconds since the visit ended
};

void Look(CueState& cues, const Screen8Manager& manager, float step) {
    if (manager.state() != Screen8Manager::SCREEN_STATES::TimeUp) {
        cues.over = 0;
        cues.card.Hide();
        return;
    }
    // Counts the steps the watcher passes in; after the delay, Show is called again on each look.
    cues.over += step;
    if (cues.over >= kClosingAfter) cues.card.Show(kClosingLine);
}

}  // namespace

void BuildTherapistCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                        Screen8Manager& manager) {
    auto cues = std::make_shared<CueState>();
    // Low in the room, under the couch and the armchair's talk.
    cues->card = kit::MakeCueCard(canvas, "DTVisitOver", kit::kCentre, {0, -400});
    // The copied pointer keeps the state alive after this function returns; the manager is only
    // referred to.
    kit::Watch(screen, [cues, &manager](float step) { Look(*cues, manager, step); });
}

}  // namespace content::therapist
