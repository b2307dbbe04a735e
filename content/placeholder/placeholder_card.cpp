/*
 * Builds a single placeholder screen by number, for a scene that puts its own list of screens
 * together. The number picks the title and the background colour and is handed to the
 * PlaceholderScreen component. The screen comes back inactive under the given parent, and the
 * caller has to see that it gets woken.
 */
#include "content/placeholder/placeholder_card.h"

#include <string>

#include "content/common/scene_kit.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/placeholder/placeholder_screen.h"

namespace content {
namespace {

// Indexed directly by screen number; the empty first entry fills slot 0, so that kTitles[7] is
// "The shower". A title added or removed in the middle shifts all that follow.
constexpr const char* kTitles[] = {
    "",
    "In bed with the dating app",
    "A dream of space",
    "Waking up",
    "Off to the kitchen",
    "Breakfast at the fridge",
    "Out of the door",
    "The shower",
    "A bicycle ride",
    "A shift at the post office",
    "The therapist",
    "A rainy crossroad",
    "Washing Nubo",
    "The park",
};

// A soft wash of colour per chapter behind the card.
constexpr engine::Color kChapter1Wash{1.0f, 0.85f, 0.72f, 1};
constexpr engine::Color kChapter2Wash{0.78f, 0.86f, 1.0f, 1};

}  // namespace

engine::SceneObject& BuildPlaceholderScreen(engine::Scene& scene, engine::SceneObject& all,
                                            int screenIndex) {
    // The number is not checked, so the caller must pass one from 1 to 13.
    const std::string title = kTitles[screenIndex];
    engine::SceneObject& screen = scene.CreateObject("Screen" + std::to_string(screenIndex), &all);
    screen.SetActive(false);  // the kick-off object wakes it
    screen.AddComponent<game::PlaceholderScreen>(screenIndex);
    screen.AddComponent<engine::AnimationController>();

    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 0);
    // Screens up to 6 take the first chapter's colour and those from 7 on the second's.
    kit::FillImage(canvas, "BackgroundImage", kit::Picture("common/mark_rect", {16, 16}))
        .SetColor(screenIndex <= 6 ? kChapter1Wash : kChapter2Wash);
    auto& face = kit::Image(canvas, "DTCard", kit::Picture("common/placeholder_card", {1000, 600}),
                            kit::kCentre, {0, 0});
    // Presses are left to the equally large mark created last, under the name
    // PlaceholderScreen::kCardName.
    face.SetRaycastTarget(false);
    engine::SceneObject& cardObject = face.sceneObject();
    kit::Label(cardObject, "Number", "Screen " + std::to_string(screenIndex), 36, kit::kTopCentre,
               {0, -90}, {900, 60});
    kit::Label(cardObject, "Title", title, 64, kit::kCentre, {0, 40}, {900, 160});
    kit::Label(cardObject, "Soon", "coming soon", 40, kit::kCentre, {0, -80}, {900, 60});
    kit::Label(cardObject, "Hint", "tap to go on", 32, kit::kBottomCentre, {0, 80}, {900, 50});
    // The tap area over the card (an invisible mark).
    kit::Image(canvas, game::PlaceholderScreen::kCardName,
               kit::Picture("common/mark_rect", {1000, 600}), kit::kCentre, {0, 0});
    return screen;
}

}  // namespace content
