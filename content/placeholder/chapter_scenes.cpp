/*
 * Builds the two chapter scenes out of placeholder cards, one screen for each row of a table.
 * BuildChapter makes the scaffold, builds the screens under its root, passes them to the kick-off
 * step in table order and then adds the pause overlay. Every screen starts inactive and carries a
 * PlaceholderScreen that knows its number.
 */
#include "content/placeholder/chapter_scenes.h"

#include <string>
#include <vector>

#include "content/common/pause_overlay.h"
#include "content/common/scene_kit.h"
#include "content/common/scene_scaffold.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/placeholder/placeholder_screen.h"

namespace content {
namespace {

// One row of a chapter table: the number goes into the object's name, the card's text and the
// PlaceholderScreen.
struct ScreenCard {
    int index;
    const char* title;
};

// Numbers run on across the chapters, so the second table starts at 7.
constexpr ScreenCard kChapter1[] = {
    {1, "In bed with the dating app"}, {2, "A dream of space"},        {3, "Waking up"},
    {4, "Off to the kitchen"},         {5, "Breakfast at the fridge"}, {6, "Out of the door"}};
constexpr ScreenCard kChapter2[] = {
    {7, "The shower"},     {8, "A bicycle ride"},     {9, "A shift at the post office"},
    {10, "The therapist"}, {11, "A rainy crossroad"}, {12, "Washing Nubo"},
    {13, "The park"}};

// A soft wash of colour per chapter behind the card.
constexpr engine::Color kChapter1Wash{1.0f, 0.85f, 0.72f, 1};
constexpr engine::Color kChapter2Wash{0.78f, 0.86f, 1.0f, 1};

// Returns the screen still inactive; the caller must pass it to the kick-off step for it to be
// shown.
engine::SceneObject& BuildCardScreen(engine::Scene& scene, engine::SceneObject& all,
                                     const ScreenCard& card, engine::Color wash) {
    engine::SceneObject& screen = scene.CreateObject("Screen" + std::to_string(card.index), &all);
    screen.SetActive(false);  // the kick-off object wakes it
    screen.AddComponent<game::PlaceholderScreen>(card.index);
    screen.AddComponent<engine::AnimationController>();

    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 0);
    kit::FillImage(canvas, "BackgroundImage", kit::Picture("common/mark_rect", {16, 16}))
        .SetColor(wash);
    auto& face = kit::Image(canvas, "DTCard", kit::Picture("common/placeholder_card", {1000, 600}),
                            kit::kCentre, {0, 0});
    // The visible card ignores presses because a separate mark of the same 1000 x 600 size, made
    // last under the name PlaceholderScreen::kCardName, is there to take them.
    face.SetRaycastTarget(false);
    engine::SceneObject& cardObject = face.sceneObject();
    kit::Label(cardObject, "Number", "Screen " + std::to_string(card.index), 36, kit::kTopCentre,
               {0, -90}, {900, 60});
    kit::Label(cardObject, "Title", card.title, 64, kit::kCentre, {0, 40}, {900, 160});
    kit::Label(cardObject, "Soon", "coming soon", 40, kit::kCentre, {0, -80}, {900, 60});
    kit::Label(cardObject, "Hint", "tap to go on", 32, kit::kBottomCentre, {0, 80}, {900, 50});
    // The tap area over the card (an invisible mark).
    kit::Image(canvas, game::PlaceholderScreen::kCardName,
               kit::Picture("common/mark_rect", {1000, 600}), kit::kCentre, {0, 0});
    return screen;
}

// N is deduced from the table, so a new row becomes a new screen with no count to update.
template <std::size_t N>
void BuildChapter(engine::Scene& scene, const ScreenCard (&cards)[N], engine::Color wash) {
    SceneScaffold scaffold = BuildScaffold(scene);
    // Holds plain pointers to objects created through the scene; the vector owns none of them.
    std::vector<engine::SceneObject*> screens;
    for (const ScreenCard& card : cards)
        screens.push_back(&BuildCardScreen(scene, *scaffold.all, card, wash));
    SetKickoffScreens(scaffold, screens);
    BuildPauseOverlay(scene);
}

}  // namespace

void BuildChapter1Scene(engine::Scene& scene) {
    BuildChapter(scene, kChapter1, kChapter1Wash);
}
void BuildChapter2Scene(engine::Scene& scene) {
    BuildChapter(scene, kChapter2, kChapter2Wash);
}

}  // namespace content
