/*
 * Builds two small cue displays and keeps their text and visibility up to date. The Make functions
 * create the scene objects and hand back a light handle that points at them, and the Show calls
 * then work through those pointers. Both handles skip work when nothing has changed, so they can
 * be called repeatedly.
 */
#include "content/common/cues/cue_card.h"

#include <cstring>

#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

namespace content::kit {

void CueCard::Show(const char* line) {
    // Compares contents, not addresses; `line` must not be null.
    if (mLabel->text() != line) mLabel->SetText(line);
    if (!mRoot->activeSelf()) mRoot->SetActive(true);
}

void CueCard::Hide() {
    if (mRoot->activeSelf()) mRoot->SetActive(false);
}

bool CueCard::shown() const {
    return mRoot->activeSelf();
}

const std::string& CueCard::line() const {
    return mLabel->text();
}

CueCard MakeCueCard(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                    engine::Vec2 position) {
    CueCard card;
    card.mRoot = &Group(parent, std::move(name), anchor, position, {900, 120});
    FillImage(*card.mRoot, "Card", Picture("common/cue_card", {900, 120})).SetRaycastTarget(false);
    card.mLabel = &Label(*card.mRoot, "Line", "", 40, kCentre, {0, 4}, {820, 60});
    card.mRoot->SetActive(false);
    KeepLandscapeSize(*card.mRoot);
    return card;
}

void Tally::Show(int count) {
    Show(count, 0);
}

void Tally::Show(int count, int of) {
    // Both numbers start at -1, so the first call gets past this check and writes the text.
    if (count == mCount && of == mOf) return;
    mCount = count;
    mOf = of;
    std::string text = std::to_string(count);
    // An `of` of zero or less drops this part: (1, 3) gives "1 of 3", while (5, 0) with "left"
    // gives "5 left".
    if (of > 0) text += " of " + std::to_string(of);
    if (!mAfter.empty()) text += " " + mAfter;
    mLabel->SetText(std::move(text));
}

const std::string& Tally::text() const {
    return mLabel->text();
}

Tally MakeTally(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                engine::Vec2 position, engine::Sprite icon, std::string after) {
    Tally tally;
    tally.mAfter = std::move(after);
    tally.mRoot = &Group(parent, std::move(name), anchor, position, {320, 120});
    FillImage(*tally.mRoot, "Card", Picture("common/tally_card", {320, 120}))
        .SetRaycastTarget(false);
    Image(*tally.mRoot, "Icon", std::move(icon), {0, 0.5f}, {60, 2}).SetRaycastTarget(false);
    tally.mLabel = &Label(*tally.mRoot, "Count", "", 52, {0, 0.5f}, {210, 2}, {190, 70});
    // Must follow mAfter and mLabel, which it reads; a repeated zero would not rewrite the text.
    tally.Show(0);
    KeepLandscapeSize(*tally.mRoot);
    return tally;
}

}  // namespace content::kit
