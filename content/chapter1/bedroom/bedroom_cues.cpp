/*
 * Adds the big phone's cues and keeps them in step with the manager's state. The parts are built
 * once; a watch on the screen then reads the manager at each call and shows or hides the tally and
 * the closing line, while the two button pictures ease between dimmed and lit. Nothing here
 * changes the manager. Its button objects must be set before the build, as their pictures are
 * looked up then.
 */
#include "content/chapter1/bedroom/bedroom_cues.h"

#include <algorithm>

#include "content/chapter1/bedroom/bedroom_layout.h"
#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/bedroom/screen1_manager.h"

namespace content::bedroom {
namespace {

using State = game::Screen1Manager::SCREEN_STATES;

// Seconds for the buttons to dim or light up, and for the pop when they do.
constexpr float kFadeSeconds = 0.12f;
constexpr float kPopSeconds = 0.25f;
constexpr float kPop = 0.12f;
constexpr float kDimmedScale = 0.9f;

// A button's picture, eased between dimmed and lit.
struct Lit {
    engine::UIImage* picture = nullptr;
    // Starts lit with its pop already spent, so nothing jumps when the screen opens.
    float level = 1;  // 0 dimmed, 1 lit
    float pop = kPopSeconds;

    void Step(bool taken, float seconds) {
        if (!picture) return;
        float was = level;
        // A full change takes 0.12 s: from 1, a step of 0.03 s while not taken gives 0.75. The
        // clamp absorbs long steps.
        level = std::clamp(level + (taken ? seconds : -seconds) / kFadeSeconds, 0.0f, 1.0f);
        // Starts the pop only on the step that reaches full light, not while the button stays lit.
        if (was < 1 && level >= 1) pop = 0;
        pop = std::min(pop + seconds, kPopSeconds);
        float bump = kPop * (1 - pop / kPopSeconds);
        // Dimmed gives 0.9 and lit gives 1; the bump adds up to 0.12 and shrinks to nothing over
        // 0.25 s.
        float scale = kDimmedScale + (1 - kDimmedScale) * level + bump;
        picture->sceneObject().SetLocalScale({scale, scale, 1});
        picture->SetColor(
            engine::Color::White().WithAlpha(kDimmedAlpha + (1 - kDimmedAlpha) * level));
    }
};

// Returns null if any link of the chain is missing, and Step then leaves that button alone.
engine::UIImage* PictureOf(engine::SceneObject* button) {
    if (!button) return nullptr;
    engine::SceneObject* front = button->FindChild("Front");
    engine::SceneObject* picture = front ? front->FindChild("Picture") : nullptr;
    return picture ? picture->GetComponent<engine::UIImage>() : nullptr;
}

}  // namespace

void BuildBedroomCues(engine::SceneObject& screen, engine::SceneObject& bigPhone,
                      game::Screen1Manager& manager) {
    // Between the card and the buttons, small enough to leave both clear.
    kit::Tally left = kit::MakeTally(bigPhone, "CardsLeft", kit::kCentre, {0, -255},
                                     kit::Picture("bedroom/candidate_0", {60, 76}), "left");
    left.root().SetLocalScale({0.62f, 0.62f, 1});
    // Across the card left on the phone, as large as the captions.
    engine::SceneObject& done =
        kit::Group(bigPhone, "AppDone", kit::kCentre, kCardRest, {440, 120});
    kit::FillImage(done, "Card", kit::Picture("bedroom/app_done", {440, 120}))
        .SetRaycastTarget(false);
    kit::Label(done, "Line", kDoneLine, 46, kit::kCentre, {0, 4}, {400, 70});
    done.SetActive(false);
    Lit approve{PictureOf(manager.mUIApproveButtonImage.get())};
    Lit decline{PictureOf(manager.mUIDeclineButtonImage.get())};
    // The tally and both Lit values are copied in, and their easing lives in those copies; done
    // and manager are held by reference and must outlive the watch.
    kit::Watch(screen, [left, &done, approve, decline, &manager](float step) mutable {
        State state = manager.state();
        bool swiping = state == State::WaitingForAppSlide || state == State::ExDelay ||
                       state == State::SlidingApp;
        if (left.root().activeSelf() != swiping) left.root().SetActive(swiping);
        // With the index at 3 the tally shows 5; past the eighth card it stays at 0.
        left.Show(std::max(0, kCards - manager.tinderPicIndex()));
        const bool taken = state == State::WaitingForAppSlide;
        approve.Step(taken, step);
        decline.Step(taken, step);
        const bool over = state == State::FallingAsleep;
        if (done.activeSelf() != over) done.SetActive(over);
    });
}

}  // namespace content::bedroom
