#include "content/chapter1/bedroom/bedroom_cues.h"

#include <algorithm>

#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "screens/bedroom/screen1_manager.h"

namespace content::bedroom {

void BuildBedroomCues(engine::SceneObject& screen, engine::SceneObject& bigPhone,
                      game::Screen1Manager& manager) {
    using State = game::Screen1Manager::SCREEN_STATES;
    // Between the card and the buttons, small enough to leave both clear.
    kit::Tally left = kit::MakeTally(bigPhone, "CardsLeft", kit::kCentre, {0, -255},
                                     kit::Picture("bedroom/candidate_0", {60, 76}), "left");
    left.root().SetLocalScale({0.62f, 0.62f, 1});
    kit::Watch(screen, [left, &manager](float) mutable {
        State state = manager.state();
        bool swiping = state == State::WaitingForAppSlide || state == State::ExDelay ||
                       state == State::SlidingApp;
        if (left.root().activeSelf() != swiping) left.root().SetActive(swiping);
        left.Show(std::max(0, kCards - manager.tinderPicIndex()));
    });
}

}  // namespace content::bedroom
