/*
 * Puts a sprite, a particle emitter and a video player in one world and checks that a single draw
 * list holds them in the right order. The world must be stepped before the list is built, since
 * the emitter releases its particles over time.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/video/video_player.h"

namespace engine {
namespace {

// Particles and cutscene pictures reach the one draw list the backend draws.
TEST(DrawSources, ParticlesAndVideoPicturesTakeTheirPlaceInTheDrawList) {
    World world;
    world.CreateScene("Test");
    world.CreateObject("Main Camera").AddComponent<Camera>();
    SceneObject& sprite = world.CreateObject("Sprite");
    sprite.AddComponent<SpriteRenderer>().SetSprite(Sprite{"tile", {100, 100}});

    EmitterSettings settings;
    settings.picture = "drop";
    settings.rate = 100;
    settings.sortingOrder = 5;
    auto& emitter = world.CreateObject("Rain").AddComponent<ParticleEmitter>(settings);
    emitter.Play();

    CutsceneShot shot;
    shot.picture = "street";
    shot.duration = 2;
    world.CreateObject("Video").AddComponent<VideoPlayer>(VideoClip::Of("intro", {{shot}}));

    // At a rate of 100 a second, 0.1 s brings out about ten drops.
    world.Step(0.1);
    const DrawList& list = BuildDrawList(world);
    // At least the tile, one drop and the video picture.
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].picture, "tile");
    EXPECT_EQ(list[1].picture, "drop");
    EXPECT_EQ(list[list.size() - 1].picture, "street") << "the video sorts above the world";
    const DrawItem& video = list[list.size() - 1];
    EXPECT_NEAR(video.centre.x, 960, 0.5);
    EXPECT_NEAR(video.centre.y, 540, 0.5);
    EXPECT_NEAR(video.size.x, 1920, 0.5);
    // Taking away the tile and the video leaves one item for each live particle.
    EXPECT_EQ(static_cast<int>(list.size()) - 2, static_cast<int>(emitter.particles().size()));
}

}  // namespace
}  // namespace engine
