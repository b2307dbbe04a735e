/*
 * Plays the whole washing screen by scripted presses and drags, and checks tool movement, water,
 * sound, dust, foam and the saved progress. Each test calls EnterScreen first, which sets the
 * screen pointer, and then uses the logged state changes as its clock: "From Video to Sponging"
 * opens the first pass, and Sweep works a tool until the line that ends its pass. Tests that need
 * the shower head do one sponge Sweep, then wait until input can locate the next tool. Positions
 * are in scene units and go through OnDisplay before they are given to the script, which takes
 * display points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "engine/audio/audio_channel.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider2d.h"
#include "engine/render/draw_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/video/video_player.h"
#include "game_run.h"
#include "screens/creature_shower/screen9_manager.h"

namespace content::testing {
namespace {

using engine::Vec2;

// Past the right edge of a 21:9 window (12.6 units from the middle) by more
// than half a tool.
constexpr float kOutOfView = 14;

// Washing Nubo, reached as a returning player who stopped there, with the
// tools moved by presses and drags as a player's finger would.
class NuboRun : public GameRun {
  protected:
    void EnterScreen() {
        ASSERT_NO_FATAL_FAILURE(ContinueTo(12));
        screen = world.FindFirst<game::Screen9Manager>();
        ASSERT_NE(screen, nullptr);
    }
    engine::SceneObject* Part(const char* name) {
        engine::SceneObject* nubo =
            world.Find("NuboShowerScreen")->FindChild("Bathroom")->FindChild("Nubo");
        return nubo->FindChild(name);
    }
    Vec2 OnDisplay(Vec2 world_) { return engine::DrawView::For(world).WorldToDisplay(world_); }
    // Presses the shower tool and sweeps it over every part of Nubo (the
    // spray's landing spot, for the shower head) until `line` is logged.
    bool Sweep(const std::string& line, bool shower, double seconds = 60, bool letGo = true) {
        std::optional<Vec2> at;
        // Waits at most 600 frames for a tool that can be taken. If none comes, Sweep returns
        // false and the caller's assertion stops the test.
        for (int i = 0; i < 600 && !(at = world.input().LocateElement("UIShowerTool")); ++i)
            runner.RunFrame();
        if (!at) return false;
        double t = runner.now() + 0.02;
        runner.script().Press(t, *at);
        // Six rounds are queued at once. A sponge round has 72 strokes and lasts 7.2 s, a shower
        // round 30 strokes and 9 s, so the whole queue takes 43.2 or 54 s and fits in the default
        // 60 s wait.
        for (int round = 0; round < 6; ++round)
            for (const char* name : {"Head", "Face", "LeftSide", "RightSide", "Bottom"}) {
                engine::Aabb area = Part(name)->GetComponent<engine::Collider2D>()->bounds();
                Vec2 c = area.center(), half = area.extents() * 0.7f;
                // The name is a plain char pointer; building a std::string makes this compare the
                // text and not the addresses.
                int strokes = shower ? 6 : (name == std::string("Face") ? 24 : 12);
                for (int i = 0; i < strokes; ++i) {
                    float side = i % 2 ? 1.0f : -1.0f;
                    // Held, either tool works under the finger.
                    Vec2 p{c.x + side * half.x, c.y + (i % 3 - 1) * half.y};
                    runner.script().Move(t += shower ? 0.3 : 0.1, OnDisplay(p));
                }
            }
        bool done = RunUntil(line, seconds);
        runner.script().Clear();  // the strokes not made yet
        // With letGo false the finger stays down where the last played stroke left it, and the
        // caller has to release it.
        if (!letGo) return done;
        // The release is given at the place where the tool was taken, not where the last stroke
        // ended.
        runner.script().Release(runner.now() + 0.01, *at);
        runner.RunFrames(2);
        return done;
    }
    // Reads the alpha of a dust sprite, where 0 means the dust can no longer be seen.
    float DustAlpha(const char* name) {
        return world.Find("NuboShowerScreen")
            ->FindChild("Bathroom")
            ->FindChild("Nubo")
            ->FindChild(name)
            ->GetComponent<engine::SpriteRenderer>()
            ->color()
            .a;
    }

    game::Screen9Manager* screen = nullptr;
};

TEST_F(NuboRun, WashedFromTheOpeningVideoThroughThreePassesToTheClosingVideos) {
    EnterScreen();
    game::AudioManager* audio = game::AudioManager::Instance();
    EXPECT_FALSE(screen->mBackground->activeSelf()) << "the video plays first";
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying()) << "no music before the video ends";

    // A pause during the video holds it and its wait.
    const double start = world.time().time;
    // Two seconds in, the clip is surely running. The waits during the pause use RunSeconds and
    // not RunGameSeconds, because the world's time is expected to stand still then.
    runner.RunGameSeconds(2);
    auto* video = screen->mVideo1->GetComponent<engine::VideoPlayer>();
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    // The tap needs some frames to take effect, so the held time is read after half a second and
    // compared again 3 s later.
    runner.RunSeconds(0.5);
    double held = video->time();
    runner.RunSeconds(3);
    EXPECT_DOUBLE_EQ(video->time(), held);
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    EXPECT_NEAR(world.time().time - start, video->length() + 2, 0.05)
        << "the bathroom comes 2 s after the clip, the pause not counted";
    EXPECT_TRUE(screen->mBackground->activeSelf());
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());

    // Each pass is a sponge sweep and a rinse. The third rinse leads to Finished and not back to
    // Sponging, which is why the counts after the loop are 3 and 2.
    for (int pass = 1; pass <= 3; ++pass) {
        ASSERT_TRUE(Sweep("From Sponging to Washing", false)) << "sponge pass " << pass;
        // The dust has to be fully gone, not just fading, so the alpha is read 1.2 s after the
        // pass ends.
        runner.RunGameSeconds(1.2);
        EXPECT_FLOAT_EQ(DustAlpha(("Dust" + std::to_string(pass)).c_str()), 0) << pass;
        EXPECT_FLOAT_EQ(DustAlpha("LeftEarDust"), 0) << "the ears are clean after the first";
        EXPECT_FLOAT_EQ(DustAlpha("RightEarDust"), 0);
        // The next layer must still be visible: after pass 1, Dust1 is at 0 while Dust2 is above
        // 0. The last pass has no next layer to look at.
        if (pass < 3) {
            EXPECT_GT(DustAlpha(("Dust" + std::to_string(pass + 1)).c_str()), 0);
        }
        const std::string next = pass < 3 ? "From Washing to Sponging" : "From Washing to Finished";
        ASSERT_TRUE(Sweep(next, true)) << "rinse pass " << pass;
    }
    EXPECT_EQ(capture.Count("From Sponging to Washing"), 3);
    EXPECT_EQ(capture.Count("From Washing to Sponging"), 2);
    // This line comes after the closing videos, so it gets 40 s.
    ASSERT_TRUE(RunUntil("Starting screen: 13", 40));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 13);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(NuboRun, LettingGoOfTheShowerHeadStopsTheWaterAndTheJetAtOnce) {
    EnterScreen();
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    ASSERT_TRUE(Sweep("From Sponging to Washing", false));
    game::AudioManager* audio = game::AudioManager::Instance();
    std::optional<Vec2> at;
    // Sweep let the sponge go, so the head has to be located and pressed anew once it has come in.
    for (int i = 0; i < 600 && !(at = world.input().LocateElement("UIShowerTool")); ++i)
        runner.RunFrame();
    ASSERT_TRUE(at);
    runner.script().Press(runner.now() + 0.01, *at);
    runner.RunFrames(3);
    EXPECT_TRUE(screen->mWater->isEmitting());
    EXPECT_TRUE(audio->soundsAudioSource2->isPlaying());
    runner.script().Release(runner.now() + 0.01, *at);
    // Two frames are far shorter than the flight back, so water and sound must stop with the
    // release and not when the head arrives.
    runner.RunFrames(2);
    EXPECT_FALSE(screen->mWater->isEmitting());
    EXPECT_FALSE(audio->soundsAudioSource2->isPlaying());
    runner.RunGameSeconds(0.3);
    // Both tools share this rest position; the sponge is checked against it in other tests.
    engine::Vec3 rest = screen->mShowerToolsStartPos, head = screen->mShowerHead->position();
    EXPECT_NEAR(head.x, rest.x, 1e-3) << "the head flies back in 0.2 s";
    EXPECT_NEAR(head.y, rest.y, 1e-3);
    // The old press point still works because the head is back at the place where it was located.
    runner.script().Press(runner.now() + 0.01, *at);
    runner.RunFrames(3);
    EXPECT_TRUE(screen->mWater->isEmitting()) << "holding it again starts both";
    EXPECT_TRUE(audio->soundsAudioSource2->isPlaying());
}

// The water falls from the nozzles onto the spot drawn under them, where it
// rinses: no drop flies on past the spot.
TEST_F(NuboRun, TheWaterLandsOnTheSpotWhereItRinses) {
    EnterScreen();
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    ASSERT_TRUE(Sweep("From Sponging to Washing", false));
    std::optional<Vec2> at;
    for (int i = 0; i < 600 && !(at = world.input().LocateElement("UIShowerTool")); ++i)
        runner.RunFrame();
    ASSERT_TRUE(at);
    runner.script().Press(runner.now() + 0.01, *at);
    // Display y grows downward, so this is 600 pixels to the left and 100 up from where the head
    // was taken.
    runner.script().Move(runner.now() + 0.1, *at - Vec2{600, 100});  // over the floor, in the air
    // The move comes after 0.1 s, which leaves half a second for the water to run at the new place
    // before its drops are judged.
    runner.RunGameSeconds(0.6);
    engine::SceneObject& head = *screen->mShowerHead;
    auto* spot = head.FindChild("SpraySpot")->GetComponent<engine::SpriteRenderer>();
    const Vec2 centre = spot->sceneObject().position().xy();
    const Vec2 half = spot->sprite().worldSize() * 0.5f;
    const engine::Aabb rinses = head.GetComponent<engine::Collider2D>()->bounds();
    // Compares what is drawn with what rinses: the centre of the head's collider must lie within
    // the rectangle of the spot's sprite.
    EXPECT_TRUE(engine::Aabb::FromCenter(centre, half).Contains(rinses.center()))
        << "the spot is drawn where the head rinses";
    const Vec2 finger = engine::DrawView::For(world).DisplayToWorld(*at - Vec2{600, 100});
    EXPECT_LT((rinses.center() - finger).Length(), 0.05f)
        << "held, the head rinses under the finger, its picture above and to the right";
    int landing = 0, astray = 0;
    for (const engine::ParticleEmitter* jet :
         {screen->mWater.get(),
          head.FindChild("Water")->FindChild("Spray")->GetComponent<engine::ParticleEmitter>()})
        for (const engine::Particle& drop : jet->particles()) {
            // A drop counts as landing in the last quarter of its life: with a lifetime of 0.4 s,
            // from an age of 0.3 s on. Younger drops are still falling and may be anywhere above
            // the spot.
            if (drop.age < 0.75f * drop.lifetime) continue;
            ++landing;
            if (std::abs(drop.position.x - centre.x) > half.x ||
                std::abs(drop.position.y - centre.y) > half.y)
                ++astray;
        }
    EXPECT_EQ(astray, 0) << "drops landing beside or past the spot, of " << landing;
    // With no landing drops the check for stray ones would pass without showing anything.
    EXPECT_GT(landing, 0) << "the water runs";
    runner.script().Release(runner.now() + 0.01, *at - Vec2{600, 100});
    runner.RunGameSeconds(0.1);
    // While held, the collider is centred under the finger. After the release it must lie more
    // than 1 unit from the head's own position again.
    EXPECT_GT((head.GetComponent<engine::Collider2D>()->bounds().center() - head.position().xy())
                  .Length(),
              1.0f)
        << "let go, its spot is back below its picture, as it rests";
}

// The finger takes the tool anywhere on its picture, at every window shape.
TEST_F(NuboRun, TheToolIsTakenAnywhereOnItsPictureAtEveryWindowShape) {
    EnterScreen();
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    std::optional<Vec2> rest;
    for (int i = 0; i < 600 && !(rest = world.input().LocateElement("UIShowerTool")); ++i)
        runner.RunFrame();
    ASSERT_TRUE(rest);
    runner.RunGameSeconds(0.3);
    engine::SceneObject& sponge = *screen->mSponge;
    const Vec2 half = sponge.GetComponent<engine::SpriteRenderer>()->sprite().worldSize() * 0.5f;
    // The shapes run from square through 16:9 to 1600 x 600, which is wider than 21:9.
    for (Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 590}, Vec2{800, 800}, Vec2{1600, 600}}) {
        // A new size changes how scene points map to the display, so each press below is converted
        // afresh after the resize.
        world.input().SetDisplaySize(display);
        runner.RunFrames(3);
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{0, 0}}) {
            const Vec2 restAt = screen->mShowerToolsStartPos.xy();
            // The factor 0.85 puts the press just inside each corner of the picture; the fifth
            // entry, {0, 0}, is its middle.
            const Vec2 on = restAt + Vec2{corner.x * half.x, corner.y * half.y} * 0.85f;
            runner.script().Press(runner.now() + 0.01, OnDisplay(on));
            runner.script().Move(runner.now() + 0.05, OnDisplay(on - Vec2{2, 0}));
            runner.RunFrames(5);
            // The sponge centres itself under the finger and does not keep the grab offset. With a
            // half width of 1, a press at the right corner is at rest + 0.85 and the drag ends at
            // rest - 1.15, where the sponge's x must be too.
            EXPECT_LT(std::abs(sponge.position().x - (on.x - 2)), 0.05f)
                << display.x << " x " << display.y << ", pressed at " << corner.x << ", "
                << corner.y;
            runner.script().Release(runner.now() + 0.01, OnDisplay(on - Vec2{2, 0}));
            // The sponge has to be back at rest before the next press, since that point is worked
            // out from the rest position.
            runner.RunGameSeconds(0.4);
        }
    }
}

// Nubo is in the bathroom as the opening clip fades out, and the sponge
// glides in from out of view afterwards.
TEST_F(NuboRun, NuboShowsAsTheOpeningVideoFadesAndTheSpongeGlidesIn) {
    EnterScreen();
    const double start = world.time().time;
    const double length = screen->mVideo1->GetComponent<engine::VideoPlayer>()->length();
    // The length of the fade is read from the clip's last shot, so the expected times follow the
    // clip if it is edited.
    const double fade =
        screen->mVideo1->GetComponent<engine::VideoPlayer>()->clip().cutscene.shots.back().fadeOut;
    ASSERT_GT(fade, 0);
    // The limit of 40 s keeps a bathroom that never shows from hanging the test; the time check
    // below then fails.
    while (!screen->mBackground->activeSelf() && runner.now() < 40)
        runner.RunFrame();
    EXPECT_NEAR(world.time().time - start, length - fade, 2.0 / 60)
        << "Nubo is there when the clip begins to fade";
    EXPECT_TRUE(screen->mVideo1->activeSelf()) << "under the fading clip";
    // Two frames beyond the fade leave room for rounding to whole frames.
    runner.RunGameSeconds(fade + 2.0 / 60);
    EXPECT_FALSE(screen->mVideo1->activeSelf());
    EXPECT_GT(screen->mSponge->position().x, kOutOfView) << "the sponge waits out of view";
    ASSERT_TRUE(RunUntil("From Video to Sponging", 3));
    runner.RunGameSeconds(1);
    EXPECT_NEAR(screen->mSponge->position().x, screen->mShowerToolsStartPos.x, 1e-3);
}

// After a sponge pass the sponge is all the way out, even on the widest
// windows, before the shower head comes.
TEST_F(NuboRun, EachToolIsOutOfViewBeforeTheNextComesIn) {
    EnterScreen();
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    ASSERT_TRUE(Sweep("From Sponging to Washing", false));
    bool headCame = false;
    // At 60 frames a second this watches 3 s, frame by frame, because the order of the two tools
    // matters and not just where they end.
    for (int i = 0; i < 180; ++i) {
        runner.RunFrame();
        const bool headIn = screen->mShowerHead->position().x < kOutOfView;
        // True on the first frame with the head in view, which is the moment the sponge must
        // already be gone.
        if (headIn && !headCame) {
            EXPECT_GT(screen->mSponge->position().x, kOutOfView) << "the sponge had left";
        }
        headCame = headCame || headIn;
    }
    // If the head never came, the check inside the loop would never have run.
    EXPECT_TRUE(headCame);
    EXPECT_GT(screen->mSponge->position().x, kOutOfView) << "and stays out of view";
}

// A finger that stays down when the sponge pass ends does not drag the
// shower head that comes next: it has to be grabbed first.
TEST_F(NuboRun, AFingerHeldAcrossTheEndOfAPassDoesNotDriveTheNextTool) {
    EnterScreen();
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    ASSERT_TRUE(Sweep("From Sponging to Washing", false, 60, /*letGo=*/false));
    const Vec2 finger = OnDisplay({-2, 0});
    for (int i = 0; i < 120; ++i) {
        // The finger jumps between two points 80 by 40 pixels apart on every frame, so a head that
        // followed it would be seen away from its rest position.
        runner.script().Move(runner.now() + 0.001, i % 2 ? finger : finger + Vec2{80, 40});
        runner.RunFrame();
    }
    engine::Vec3 rest = screen->mShowerToolsStartPos, head = screen->mShowerHead->position();
    EXPECT_NEAR(head.x, rest.x, 1e-3) << "the shower head rests where it came in";
    EXPECT_NEAR(head.y, rest.y, 1e-3);
    EXPECT_FALSE(screen->mWater->isEmitting());
    runner.script().Release(runner.now() + 0.001, finger);
    runner.RunFrames(2);
}

// The spray held on the line between Nubo's head and face rinses all the
// same (one part, then the other).
TEST_F(NuboRun, TheSprayHeldOnTheLineBetweenHeadAndFaceRinses) {
    EnterScreen();
    ASSERT_TRUE(RunUntil("From Video to Sponging", 20));
    ASSERT_TRUE(Sweep("From Sponging to Washing", false));
    // Counts the foam children of both parts together on each call, since the spray may clear
    // either one first.
    auto foam = [&] {
        return Part("Head")->FindChild("Foams")->childCount() +
               Part("Face")->FindChild("Foams")->childCount();
    };
    const std::size_t before = foam();
    // Foam must be there to begin with, or the comparison after rinsing would have nothing to
    // measure.
    ASSERT_GT(before, 0u);
    std::optional<Vec2> at;
    for (int i = 0; i < 600 && !(at = world.input().LocateElement("UIShowerTool")); ++i)
        runner.RunFrame();
    ASSERT_TRUE(at);
    const engine::Aabb face = Part("Face")->GetComponent<engine::Collider2D>()->bounds();
    // The middle of the face's top edge, where it meets the head.
    const Vec2 line{face.center().x, face.max.y};
    runner.script().Press(runner.now() + 0.01, *at);
    // This is the last move: for the rest of the 4 s the finger is still, so the rinsing must go
    // on without any new motion.
    runner.script().Move(runner.now() + 0.3, OnDisplay(line));
    runner.RunGameSeconds(4);
    // The division drops the remainder: from 9 pieces, 3 or fewer may be left.
    EXPECT_LT(foam(), before / 2) << "rinsing goes on at the line";
    runner.script().Release(runner.now() + 0.01, OnDisplay(line));
    runner.RunFrames(2);
}

}  // namespace
}  // namespace content::testing
