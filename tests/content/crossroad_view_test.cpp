#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/draw_view.h"
#include "game_run.h"

namespace content::testing {
namespace {

using engine::Vec2;

// Where she can stand on the kerb, no hop button lies over her picture.
class CrossroadViewRun : public GameRun {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ContinueTo(11));
        ASSERT_TRUE(RunUntil("From Video to Traffic", 40));
        runner.RunGameSeconds(0.5);
    }
    // Her picture's box on the display (180 x 220 design pixels round her).
    void VevoBox(Vec2& min, Vec2& max) {
        engine::DrawView view = engine::DrawView::For(world);
        engine::Vec3 at = world.Find("Vevo")->position();
        min = view.WorldToDisplay({at.x - 0.9f, at.y + 1.1f});
        max = view.WorldToDisplay({at.x + 0.9f, at.y - 1.1f});
    }
    bool Covers(const char* button, Vec2 min, Vec2 max) {
        std::optional<Vec2> at = world.input().LocateElement(button);
        if (!at) return false;
        // The drawn face, 124 across, round the mark's middle.
        constexpr float kHalf = 62;
        return at->x + kHalf > min.x && at->x - kHalf < max.x && at->y + kHalf > min.y &&
               at->y - kHalf < max.y;
    }
    void Hop(engine::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            runner.script().KeyTap(runner.now() + 0.01, key);
            runner.RunGameSeconds(0.35);
        }
    }
};

TEST_F(CrossroadViewRun, NoHopButtonCoversHerInAnyColumnOfTheKerb) {
    const char* buttons[] = {"UILeftButton", "UIRightButton", "UIBackwardButton",
                             "UIForwardButton"};
    // From the middle to the left edge, then across to the right edge.
    for (auto [key, hops] : {std::pair{engine::Key::Left, 4}, std::pair{engine::Key::Right, 8}}) {
        for (int hop = 0; hop < hops; ++hop) {
            Hop(key, 1);
            Vec2 min, max;
            VevoBox(min, max);
            EXPECT_GE(min.x, 0) << "in view";
            EXPECT_LE(max.x, engine::DrawView::For(world).displaySize.x) << "in view";
            for (const char* button : buttons)
                EXPECT_FALSE(Covers(button, min, max))
                    << button << " over her at x " << world.Find("Vevo")->position().x;
        }
    }
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
