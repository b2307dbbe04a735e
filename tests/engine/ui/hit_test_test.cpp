/*
 * Checks which elements a point on the display hits, and in what order. The fixture stacks four
 * overlapping elements on one canvas, and the tests ask its CanvasHitTest for the names under a
 * point, topmost first, which is the reverse of draw order. The last test adds more canvases and
 * an EventDispatcher, which merges the hits of all canvases by their sorting order. Display and
 * canvas are both 1920 x 1080, so one canvas unit is one pixel and (960, 540) is the centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/text_label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;
using testing::UiScene;

// A full-screen back, a button in the middle, a caption over it that lets
// presses through, and a badge over the button's right half.
class HitTest : public ::testing::Test {
  protected:
    // Creation order is draw order here, so the badge lies on top. In pixels the button covers x
    // 760 to 1160 and y 440 to 640, the badge x 1060 to 1160 and y 490 to 590.
    HitTest() {
        ui.canvas->AddComponent<CanvasHitTest>();
        back = &ui.Fill("Back");
        button = &ui.Image("Button", {0, 0}, {400, 200});
        caption = &ui.Rect("Caption", nullptr, {0, 0}, {400, 200});
        caption->AddComponent<TextLabel>("Play");
        badge = &ui.Image("Badge", {150, 0}, {100, 100});
    }
    // Asks the fixture's own canvas, not the dispatcher. The qualified testing::Names is the
    // helper function; plain Names is the vector alias above.
    Names At(Vec2 display) {
        return testing::Names(ui.canvas->GetComponent<CanvasHitTest>()->Raycast(display));
    }

    UiScene ui;
    SceneObject* back = nullptr;
    SceneObject* button = nullptr;
    SceneObject* caption = nullptr;
    SceneObject* badge = nullptr;
};

TEST_F(HitTest, TopmostFirstInDrawOrder) {
    EXPECT_EQ(At({960, 540}), (Names{"Button", "Back"}));
    EXPECT_EQ(At({960 + 150, 540}), (Names{"Badge", "Button", "Back"}));
    EXPECT_EQ(At({10, 10}), (Names{"Back"}));
    EXPECT_EQ(At({960 + 200, 540 - 100}), (Names{"Button", "Back"}));  // the corner counts
    // A point off the display misses even the full-screen back.
    EXPECT_EQ(At({-1, 540}), Names{});
}

TEST_F(HitTest, SkipsWhatDoesNotCatchPresses) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Names expected;
    };
    // The point probed below lies over all four elements, so a change to one of them shows as a
    // name gained or lost.
    const std::vector<Case> cases = {
        {"inactive object", [&] { badge->SetActive(false); }, {"Button", "Back"}},
        {"disabled image",
         [&] { button->GetComponent<UIImage>()->SetEnabled(false); },
         {"Badge", "Back"}},
        {"not a raycast target",
         [&] { button->GetComponent<UIImage>()->SetRaycastTarget(false); },
         {"Badge", "Back"}},
        {"label that catches presses",
         [&] { caption->GetComponent<TextLabel>()->SetRaycastTarget(true); },
         {"Badge", "Caption", "Button", "Back"}},
        {"invisible but catching",
         [&] { badge->GetComponent<UIImage>()->SetColor(Color::Clear()); },
         {"Badge", "Button", "Back"}},
        {"disabled canvas", [&] { ui.canvas->GetComponent<Canvas>()->SetEnabled(false); }, {}},
        {"disabled hit test",
         [&] { ui.canvas->GetComponent<CanvasHitTest>()->SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so everything a case may have changed is put back first; a
        // new case that touches another setting must have it reset here too.
        for (SceneObject* object : {back, button, badge}) {
            object->SetActive(true);
            object->GetComponent<UIImage>()->SetEnabled(true);
            object->GetComponent<UIImage>()->SetRaycastTarget(true);
        }
        caption->GetComponent<TextLabel>()->SetRaycastTarget(false);
        ui.canvas->GetComponent<Canvas>()->SetEnabled(true);
        ui.canvas->GetComponent<CanvasHitTest>()->SetEnabled(true);
        c.change();
        EXPECT_EQ(At({960 + 150, 540}), c.expected);
    }
}

TEST_F(HitTest, FollowsTurnedElements) {
    badge->GetComponent<UIRect>()->SetSizeDelta({600, 20});
    badge->GetComponent<UIRect>()->SetAnchoredPosition({0, 0});
    badge->SetLocalEulerAngles({0, 0, 90});  // now a tall thin bar
    // The turned bar covers x 950 to 970 and y 240 to 840. The point at y 260 is inside it but
    // above the button.
    EXPECT_EQ(At({960, 540 - 280}), (Names{"Badge", "Back"}));
    // This point would be inside the bar if its turn were ignored, since unturned it reaches from
    // x 660 to 1260.
    EXPECT_EQ(At({960 + 150, 540}), (Names{"Button", "Back"}));
}

TEST_F(HitTest, EachCanvasSeesItsOwnAndTheDispatcherSeesAll) {
    SceneObject& popup = ui.world.CreateObject("Popup");
    popup.AddComponent<Canvas>().SetSortingOrder(10);
    popup.AddComponent<CanvasHitTest>();
    SceneObject& dialog = ui.world.CreateObject("Dialog", &popup);
    dialog.AddComponent<UIImage>();
    dialog.AddComponent<UIRect>().SetSizeDelta({100, 100});
    SceneObject& holder = ui.world.CreateObject("EventSystem");
    holder.AddComponent<EventDispatcher>();

    // The popup lies on top at this point, yet the first canvas reports its own elements alone.
    EXPECT_EQ(At({960, 540}), (Names{"Button", "Back"}));
    EXPECT_EQ(testing::Names(popup.GetComponent<CanvasHitTest>()->Raycast({960, 540})),
              (Names{"Dialog"}));
    EventDispatcher* dispatcher = EventDispatcher::Find(ui.world);
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(testing::Names(dispatcher->RaycastAll({960, 540})),
              (Names{"Dialog", "Button", "Back"}));

    // A nested canvas that overrides sorting puts its elements where its order says.
    SceneObject& tip = ui.world.CreateObject("Tip", back);
    tip.AddComponent<Canvas>().SetOverrideSorting(true);
    tip.GetComponent<Canvas>()->SetSortingOrder(20);
    tip.AddComponent<UIImage>();
    // Tip is a child of Back, the lowest element, but its order of 20 lifts it above the popup's
    // 10.
    EXPECT_EQ(testing::Names(dispatcher->RaycastAll({960, 540})),
              (Names{"Tip", "Dialog", "Button", "Back"}));
    // Tip has no hit test of its own: the one on the canvas above it still finds it.
    EXPECT_EQ(At({960, 540}), (Names{"Tip", "Button", "Back"}));
}

}  // namespace
}  // namespace engine
