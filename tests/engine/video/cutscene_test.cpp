/*
 * Checks how a cutscene, a plain list of shots, turns a time into pictures. PicturesAt and
 * PicturesComing take the cutscene and a time and keep nothing in between, so the tests can ask
 * for any moment directly; the player adds a clock that moves with the world's steps. Shots follow
 * one another, each starting earlier by its overlap, and within a shot offset, zoom and alpha
 * follow its own time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/video/video_player.h"

namespace engine {
namespace {

CutsceneShot Shot(const char* picture, double duration, double overlap = 0) {
    CutsceneShot shot;
    shot.picture = picture;
    shot.duration = duration;
    shot.overlap = overlap;
    return shot;
}

std::vector<std::string> PictureIds(const std::vector<VideoPicture>& pictures) {
    std::vector<std::string> ids;
    for (const VideoPicture& picture : pictures)
        ids.push_back(picture.picture);
    return ids;
}

TEST(Cutscene, ShotsSwitchAtTheirTimes) {
    // "c" cross-fades over the last half second of "b".
    Cutscene cutscene{{Shot("a", 1), Shot("b", 2), Shot("c", 1, 0.5)}};
    // 1 + 2 + 1 less the overlap of 0.5: "c" begins at 2.5, while "b" runs on to 3.
    EXPECT_DOUBLE_EQ(cutscene.duration(), 3.5);
    struct Case {
        double time;
        std::vector<std::string> showing;
    };
    // A shot shows from its start time on and is gone at its end time, so at 1.0 there is "b"
    // alone. The last shot is the exception: it still shows at exactly 3.5.
    const Case cases[] = {
        {0, {"a"}},        {0.99, {"a"}}, {1.0, {"b"}}, {2.49, {"b"}},
        {2.5, {"b", "c"}}, {3.0, {"c"}},  {3.5, {"c"}},  // the last shot holds at its end
        {3.6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(PictureIds(PicturesAt(cutscene, c.time)), c.showing);
    }
}

// The shots beginning soon are told ahead, each as it first shows (its
// start zoom), so their pictures can be readied; one already showing is not.
TEST(Cutscene, ShotsComingWithinAWhileAreToldAhead) {
    Cutscene cutscene{{Shot("a", 1), Shot("b", 2), Shot("c", 1, 0.5)}};
    cutscene.shots[1].startZoom = 2;
    cutscene.shots[1].endZoom = 1;
    struct Case {
        double time, ahead;
        std::vector<std::string> coming;
    };
    // The end of the look ahead counts: from 0, one second reaches "b" at 1.0, and from 1.0, a
    // second and a half reaches "c" at 2.5.
    const Case cases[] = {
        {0, 0.5, {}},      {0, 1.0, {"b"}}, {0.2, 3, {"b", "c"}},
        {1.0, 1.5, {"c"}}, {2.5, 1.0, {}},  // c shows from 2.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(PictureIds(PicturesComing(cutscene, c.time, c.ahead)), c.coming);
    }
    // Looking from 0.5 to 1.5 finds "b" alone, at its start zoom of 2 and not the 1 it ends with.
    std::vector<VideoPicture> b = PicturesComing(cutscene, 0.5, 1);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(b[0].sizePixels.x, 1920 * 2);
}

TEST(Cutscene, PlayerShowsTheShotsOfItsTime) {
    World world;
    world.CreateScene("Test");
    auto& player = world.CreateObject("Video").AddComponent<VideoPlayer>(
        VideoClip::Of("story", Cutscene{{Shot("a", 1), Shot("b", 1)}}));
    EXPECT_DOUBLE_EQ(player.length(), 2.0);
    world.Step(0.5);
    EXPECT_EQ(PictureIds(player.currentPictures()), (std::vector<std::string>{"a"}));
    // Steps add up: the player is now at 1.5 s, half way through the second shot.
    world.Step(1.0);
    EXPECT_EQ(PictureIds(player.currentPictures()), (std::vector<std::string>{"b"}));
}

TEST(Cutscene, PanZoomAndFadeFollowTheShotsTime) {
    CutsceneShot shot = Shot("room", 2);
    shot.sizePixels = {2000, 1000};
    shot.endOffset = {100, -50};
    shot.endZoom = 2;
    shot.fadeIn = 0.5;
    shot.fadeOut = 0.5;
    Cutscene cutscene{{shot}};
    struct Case {
        double time;
        Vec2 center, size;
        float alpha;
    };
    // At 0.25 of 2 s an eighth has passed: the centre moves by (12.5, -6.25) to (972.5, 533.75),
    // the zoom is 1.125 and 2000 becomes 2250. Alpha runs on the fades instead: 0.25 of 0.5 s
    // gives 0.5.
    const Case cases[] = {
        {0, {960, 540}, {2000, 1000}, 0},  {0.25, {972.5f, 533.75f}, {2250, 1125}, 0.5f},
        {1, {1010, 515}, {3000, 1500}, 1}, {1.75, {1047.5f, 496.25f}, {3750, 1875}, 0.5f},
        {2, {1060, 490}, {4000, 2000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        auto pictures = PicturesAt(cutscene, c.time);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NEAR(pictures[0].centerPixels.x, c.center.x, 1e-3f);
        EXPECT_NEAR(pictures[0].centerPixels.y, c.center.y, 1e-3f);
        EXPECT_NEAR(pictures[0].sizePixels.x, c.size.x, 1e-2f);
        EXPECT_NEAR(pictures[0].sizePixels.y, c.size.y, 1e-2f);
        EXPECT_NEAR(pictures[0].alpha, c.alpha, 1e-6f);
        // Its largest size, steady over the shot: rasterised once.
        EXPECT_NEAR(pictures[0].sizePixels.x * pictures[0].largestScale, 4000, 1e-2f);
    }
}

// With no length there is no share of the shot to work out, so it counts as finished: the full end
// offset of 10 puts the centre at 970. Time 0 is also its end, where a last shot still shows.
TEST(Cutscene, ShotWithoutDurationShowsItsEndFrame) {
    CutsceneShot shot = Shot("flash", 0);
    shot.endOffset = {10, 0};
    auto pictures = PicturesAt(Cutscene{{shot}}, 0);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].centerPixels, (Vec2{970, 540}));
}

}  // namespace
}  // namespace engine
