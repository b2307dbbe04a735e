/*
 * Checks that building a draw list also tells of pictures that are not drawn yet but may soon be
 * switched on. The fixture builds a world, gives the read-ahead the shown screen as its root and
 * steps once. The tests then build one list after another, each build counting as a frame, and
 * gather what coming() holds. The list keeps the two apart: its size and indexing cover what is
 * drawn now. The root stays set between builds, so switching it off, destroying it or clearing it
 * must each end the offers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"

namespace engine {
namespace {

// A screen on show beside one that is not: the shown screen has a sprite in
// view, and things code will switch on later of every kind.
struct TwoScreens {
    TwoScreens() {
        world.CreateScene("Test");
        world.CreateObject("Main Camera").AddComponent<Camera>();
        SceneObject& all = world.CreateObject("All");
        shown = &world.CreateObject("Shown", &all);
        SceneObject& other = world.CreateObject("Other", &all);
        world.CreateObject("OtherBackground", &other)
            .AddComponent<SpriteRenderer>(Sprite{"other_background", {100, 100}});
        // The child keeps its own active flag; it is off through this parent alone, and lies
        // outside the root set below.
        other.SetActive(false);

        SpriteUnder(*shown, "background");
        SceneObject& hidden = SpriteUnder(*shown, "fridge_closed").sceneObject();
        hidden.SetPosition({2, 1, 0});
        hidden.SetLocalScale({2, 2, 1});
        SpriteUnder(hidden, "fridge_shelf");  // below an inactive object
        hidden.SetActive(false);
        // Three ways of being out of sight are covered: an inactive object above, a disabled
        // renderer here, and a colour of alpha 0 next.
        SpriteUnder(*shown, "switched_off").SetEnabled(false);
        SpriteUnder(*shown, "faded_in").SetColor(Color::White().WithAlpha(0));
        SceneObject& backdrop = SpriteUnder(*shown, "backdrop_wider_than_display").sceneObject();
        // 100 wide at scale 30 is 3000 before the camera's view is applied, against 200 for the
        // fridge at scale 2.
        backdrop.SetLocalScale({30, 1, 1});
        backdrop.SetActive(false);

        SceneObject& canvas = world.CreateObject("Canvas", shown);
        canvas.AddComponent<Canvas>();
        SceneObject& button = world.CreateObject("Button", &canvas);
        button.AddComponent<UIImage>(Sprite{"button"});
        button.SetActive(false);

        // Played back to back the shots begin at 0, 1 and 6 seconds, so the third is too far from
        // the start to be offered.
        CutsceneShot first, second, late;
        first.picture = "shot_one";
        first.duration = 1;
        second.picture = "shot_two";
        second.duration = 5;
        late.picture = "shot_late";
        late.duration = 2;
        SceneObject& video = world.CreateObject("Video", shown);
        video.AddComponent<VideoPlayer>(VideoClip::Of("intro", {{first, second, late}}));
        video.SetActive(false);

        world.system<DrawListBuilder>().readAhead().SetRoot(shown);
        world.Step(0.1);
    }
    // The object is named after its picture, which is what lets a test find it with
    // FindChild("fridge_closed").
    SpriteRenderer& SpriteUnder(SceneObject& parent, const std::string& picture) {
        return world.CreateObject(picture, &parent)
            .AddComponent<SpriteRenderer>(Sprite{picture, {100, 100}});
    }
    // Every coming picture over `frames` frames, and the most in one frame.
    std::set<std::string> ComingOver(int frames, std::size_t* most = nullptr) {
        std::set<std::string> seen;
        // The world is not stepped between builds, so a change from one list to the next comes
        // from the read-ahead's own turn through the pictures, not from time passing.
        for (int i = 0; i < frames; ++i) {
            const DrawList& list = BuildDrawList(world);
            // The caller's value is raised, never reset, so it has to start at 0.
            if (most) *most = std::max(*most, list.coming().size());
            for (const DrawItem& item : list.coming())
                seen.insert(item.picture);
        }
        return seen;
    }

    World world;
    SceneObject* shown = nullptr;
};

TEST(DormantReadAhead, OffersWhatCodeWillSwitchOnUnderTheScreenAFewAFrame) {
    TwoScreens screens;
    std::size_t most = 0;
    std::set<std::string> coming = screens.ComingOver(5, &most);
    EXPECT_EQ(coming, (std::set<std::string>{"fridge_closed", "fridge_shelf", "switched_off",
                                             "faded_in", "button", "shot_one", "shot_two"}))
        << "not what shows, not another screen's, not a shot long after the start, not a "
           "picture larger than the display";
    EXPECT_LE(most, DormantReadAhead::kOfferedPerFrame + 1) << "the video offers two at once";

    const DrawList& list = BuildDrawList(screens.world);
    EXPECT_EQ(list.size(), 1u) << "nothing switched off is drawn";
    EXPECT_EQ(list[0].picture, "background");
}

TEST(DormantReadAhead, PlacesThePictureWhereItWouldBeDrawn) {
    TwoScreens screens;
    SceneObject* fridge = screens.shown->FindChild("fridge_closed");
    ASSERT_NE(fridge, nullptr);
    const auto& renderer = *fridge->GetComponent<SpriteRenderer>();
    // A few pictures are offered per build, so the fridge may be missing from the first list. The
    // first time it turns up it is checked and the test returns; running out of frames is the
    // failure.
    for (int frame = 0; frame < 4; ++frame) {
        const DrawList& list = BuildDrawList(screens.world);
        for (const DrawItem& item : list.coming()) {
            if (item.picture != "fridge_closed") continue;
            DisplayQuad quad = renderer.DisplayQuadIn(list.view());
            EXPECT_EQ(item.centre, quad.centre);
            EXPECT_EQ(item.size, quad.size);
            EXPECT_GT(item.size.x, 150) << "at its object's scale";
            return;
        }
    }
    ADD_FAILURE() << "the inactive fridge was never offered";
}

TEST(DormantReadAhead, NothingWithoutAScreenOnShow) {
    TwoScreens screens;
    screens.shown->SetActive(false);
    EXPECT_TRUE(screens.ComingOver(4).empty()) << "a screen left reads nothing ahead";

    screens.shown->SetActive(true);
    // This also shows that the empty result above came from the inactive root and not from a
    // read-ahead that had run dry.
    EXPECT_FALSE(screens.ComingOver(1).empty());
    // The root is not cleared here, so the read-ahead itself has to cope with one that no longer
    // exists. The test does not use the pointer again.
    screens.world.Destroy(screens.shown);
    screens.world.Step(0.1);
    EXPECT_TRUE(screens.ComingOver(4).empty()) << "nor one gone";

    screens.world.system<DrawListBuilder>().readAhead().SetRoot(nullptr);
    EXPECT_TRUE(screens.ComingOver(4).empty());
}

}  // namespace
}  // namespace engine
