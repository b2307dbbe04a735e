#include "content/chapter2/post_office/post_office_cues.h"

#include <memory>
#include <string>

#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/cues/pointing_hand.h"
#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "screens/post_office/screen7_manager.h"

namespace content::post_office {
namespace {

using game::Screen7Manager;
using State = Screen7Manager::SCREEN_STATES;

// The closing line stays up for the last seconds of the shift.
constexpr float kClosingSeconds = 5;
constexpr int kHandOrder = 130;  // in front of the interface canvas

struct CueState {
    kit::Tally tally;
    kit::CueCard closing;
    engine::UIImage* trayArrow = nullptr;
    engine::SceneObject* stampArrow = nullptr;
    kit::PointingHand hand;
    State last = State::None;
    int stamped = 0;
    float shift = 0;  // seconds since the first letter could be taken
    std::string closingLine;
    int closingCount = -1;  // the count the closing line was made for
};

std::string ClosingLine(int stamped) {
    if (stamped == 0) return "Closing time! No letters stamped";
    if (stamped == 1) return "Closing time! 1 letter stamped";
    return "Closing time! " + std::to_string(stamped) + " letters stamped";
}

void Look(CueState& cues, const Screen7Manager& manager, float step) {
    State now = manager.state();
    if (now == State::None) return;
    cues.shift += step;
    // Pressing the stamp is what sends a letter back to the pile.
    if (cues.last == State::PutPaper && now == State::TakePaper) ++cues.stamped;
    cues.last = now;
    cues.tally.Show(cues.stamped);

    bool guiding = cues.stamped < kGuidedLetters;
    bool stampUp = manager.mUIStampButtonImage && manager.mUIStampButtonImage->activeSelf();
    // The pile's arrow is the screen's; while a letter is on its way to the
    // desk it has nothing to point at, so it only fades.
    cues.trayArrow->SetColor(
        engine::Color::White().WithAlpha(guiding && now == State::TakePaper ? 1.0f : 0.0f));
    bool stampArrow = guiding && stampUp && now == State::PutPaper;
    if (cues.stampArrow->activeSelf() != stampArrow) cues.stampArrow->SetActive(stampArrow);
    // Until the first stamp a hand taps the round button, not the stamp
    // Vevo holds.
    cues.hand.Show(cues.stamped == 0 && stampUp && now == State::PutPaper);
    cues.hand.Step(step);

    if (cues.shift >= manager.mLevelDuration - kClosingSeconds) {
        // Kept up to date: a letter stamped in the last seconds still counts.
        if (cues.closingLine.empty() || cues.closingCount != cues.stamped) {
            cues.closingCount = cues.stamped;
            cues.closingLine = ClosingLine(cues.stamped);
        }
        cues.closing.Show(cues.closingLine.c_str());
    }
}

}  // namespace

void BuildPostOfficeCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                         Screen7Manager& manager, engine::UIImage& trayArrow,
                         engine::SceneObject& stampArrow, engine::SceneObject& world,
                         engine::Vec2 stampButton) {
    auto cues = std::make_shared<CueState>();
    // On the counter's front, left of its letter plaque at 16:9; pinned to the
    // window's corner so that narrower windows do not cut it.
    cues->tally = kit::MakeTally(canvas, "DTStampTally", kit::kBottomLeft, {400, 160},
                                 kit::Picture("post_office/postmark", {84, 84}));
    cues->closing = kit::MakeCueCard(canvas, "DTShiftOver", kit::kCentre, {0, -230});
    cues->trayArrow = &trayArrow;
    cues->stampArrow = &stampArrow;
    stampArrow.SetActive(false);
    cues->hand = kit::MakePointingHand(world, "DTStampHand", kHandOrder);
    cues->hand.SetPath(stampButton + engine::Vec2{-0.3f, -0.2f},
                       stampButton + engine::Vec2{-0.3f, -0.2f});
    kit::Watch(screen, [cues, &manager](float step) { Look(*cues, manager, step); });
}

}  // namespace content::post_office
