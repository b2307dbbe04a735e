/*
 * Starts tweens on a TweenStage, steps its world in frames of chosen length and checks the values,
 * the completions and the handles. A call in the tween namespace starts a tween and returns a
 * handle, on which tests set the ease, the clock or a completion, and later ask whether it is
 * active or kill it. The values move only when the world steps. Many callbacks capture test
 * variables by reference, so those variables must be declared before the stage is run and must
 * outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "tween_fakes.h"

namespace engine {
namespace {

using testing::TweenStage;
using Values = std::vector<float>;

Values Xyz(Vec3 v) {
    return {v.x, v.y, v.z};
}
Values Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// One kind of tween, started over 1 s from the stage's starting values.
struct TweenKind {
    const char* name;
    std::function<Tween(TweenStage&)> start;
    std::function<Values(TweenStage&)> read;
    Values end;
    float tolerance = 0;  // exact unless the tween adds up steps
};

// Builds the table of tween kinds. Each lasts 1 s, so the test that uses it can run all of them on
// the same schedule.
std::vector<TweenKind> AllKinds() {
    auto position = [](TweenStage& s) { return Xyz(s.object->position()); };
    auto angles = [](TweenStage& s) { return Xyz(s.object->eulerAngles()); };
    auto anchored = [](TweenStage& s) {
        return Values{s.rect->anchoredPosition().x, s.rect->anchoredPosition().y};
    };
    return {
        {"Move",
         [](TweenStage& s) {
             return tween::Move(*s.object, {4, -2, 0.5f}, 1);
         },
         position,
         {4, -2, 0.5f}},
        {"MoveX",
         [](TweenStage& s) { return tween::MoveX(*s.object, 7.3f, 1); },
         position,
         {7.3f, 2, 0}},
        {"Rotate",
         [](TweenStage& s) {
             return tween::Rotate(*s.object, {0, 0, 90}, 1);
         },
         angles,
         {0, 0, 90}},
        {"RotateFullAngle",
         [](TweenStage& s) {
             // FullAngle keeps the two whole turns, so the end is read as -720 and not as the
             // equal angle 0.
             return tween::Rotate(*s.object, {0, 0, -720}, 1, RotateMode::FullAngle);
         },
         angles,
         {0, 0, -720}},
        {"RotateBy",
         [](TweenStage& s) {
             // This kind adds up small turns, and their rounding errors call for the tolerance.
             return tween::RotateBy(*s.object, {0, 0, -180}, 1);
         },
         angles,
         {0, 0, -180},
         1e-4f},
        {"Scale",
         [](TweenStage& s) { return tween::Scale(*s.object, 2.5f, 1); },
         [](TweenStage& s) { return Xyz(s.object->localScale()); },
         {2.5f, 2.5f, 2.5f}},
        {"Fade",
         [](TweenStage& s) { return tween::Fade(*s.tint, 0.25f, 1); },
         [](TweenStage& s) { return Rgba(s.tint->color()); },
         {1, 1, 1, 0.25f}},
        {"AnchorPos",
         [](TweenStage& s) {
             return tween::AnchorPos(*s.rect, {120.4f, -33.6f}, 1);
         },
         anchored,
         {120.4f, -33.6f}},
        {"AnchorPosSnapping",
         [](TweenStage& s) {
             // With snapping on, even the end value is rounded: 120.4 becomes 120 and -33.6
             // becomes -34.
             return tween::AnchorPos(*s.rect, {120.4f, -33.6f}, 1, true);
         },
         anchored,
         {120, -34}},
        {"Volume",
         [](TweenStage& s) { return tween::Volume(*s.channel, 0.3f, 1); },
         [](TweenStage& s) { return Values{s.channel->volume()}; },
         {0.3f}},
        {"To",
         [](TweenStage& s) {
             // The getter and the setter keep a reference to the stage, so it has to outlive the
             // tween.
             return tween::To(
                 *s.object, [&s] { return s.custom; }, [&s](float v) { s.custom = v; }, -8.5f, 1);
         },
         [](TweenStage& s) { return Values{s.custom}; },
         {-8.5f}},
    };
}

void ExpectValues(const Values& actual, const Values& expected, float tolerance) {
    // Ends this helper on a length mismatch, before the loop could read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // A tolerance of zero asks for exact equality, so a tween that only comes close to its end
        // fails.
        if (tolerance == 0) {
            EXPECT_EQ(actual[i], expected[i]) << "component " << i;
        } else {
            EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
        }
    }
}

TEST(Tween, EachKindReachesItsEndValueExactlyAtItsDurationAndHoldsWhilePaused) {
    for (const TweenKind& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        TweenStage stage;
        Tween tween = kind.start(stage);
        stage.Run(1, 0.5);
        Values halfway = kind.read(stage);
        // Guards the test itself: a tween that jumped to its end at once would pass the later
        // checks.
        EXPECT_NE(halfway, kind.end);
        EXPECT_TRUE(tween.active());

        stage.world.SetTimeScale(0);
        // Three seconds of frames at time scale 0 must neither move nor finish the tween.
        stage.Run(3, 1.0);
        EXPECT_EQ(kind.read(stage), halfway);
        EXPECT_TRUE(tween.active());

        stage.world.SetTimeScale(1);
        // Brings the scaled time to exactly 1 s, the duration.
        stage.Run(1, 0.5);
        ExpectValues(kind.read(stage), kind.end, kind.tolerance);
        EXPECT_FALSE(tween.active());
        // Further frames must not write anything past the end value.
        stage.Run(2, 0.5);
        ExpectValues(kind.read(stage), kind.end, kind.tolerance);
    }
}

struct Split {
    const char* name;
    int frames;
    double step;
};
// Ten times 0.1 adds up to just under 1 in doubles, and three times 0.4 overshoots to 1.2. The
// chain below lasts about 1 s and must finish in all three splits.
constexpr Split kSplits[] = {{"1 x 1.0", 1, 1.0}, {"10 x 0.1", 10, 0.1}, {"3 x 0.4", 3, 0.4}};

TEST(Tween, FrameSplitsReachTheSameEndStateAndCallbacks) {
    for (const Split& split : kSplits) {
        SCOPED_TRACE(split.name);
        TweenStage stage;
        std::vector<std::string> chain;
        int volumeDone = 0;
        SceneObject& object = *stage.object;
        testing::FakeTint& tint = *stage.tint;
        // A chain of 0.3 + 0.5 + 0.2 s beside a lone 0.9 s tween.
        tween::Move(object, {3, 0, 0}, 0.3f).OnComplete([&] {
            chain.push_back("move");
            tween::MoveX(object, -1, 0.5f).OnComplete([&] {
                chain.push_back("moveX");
                tween::Fade(tint, 0, 0.2f).OnComplete([&] { chain.push_back("fade"); });
            });
        });
        tween::Volume(*stage.channel, 0.5f, 0.9f).OnComplete([&] { ++volumeDone; });

        stage.Run(split.frames, split.step);
        EXPECT_EQ(chain, (std::vector<std::string>{"move", "moveX", "fade"}));
        EXPECT_EQ(volumeDone, 1);
        // Move leaves x at 3, then MoveX takes it to -1, so the final position also shows that
        // they ran in order.
        EXPECT_EQ(object.position(), (Vec3{-1, 0, 0}));
        EXPECT_EQ(tint.color().a, 0.0f);
        EXPECT_EQ(stage.channel->volume(), 0.5f);
        // Finished tweens are removed from the system, not merely stopped.
        EXPECT_EQ(stage.world.system<TweenSystem>().runningCount(), 0u);
    }
}

TEST(Tween, LongFrameCarriesLeftoverTimeIntoTheChainedTween) {
    TweenStage stage;
    stage.object->SetPosition({0, 0, 0});
    SceneObject& object = *stage.object;
    tween::Move(object, {2, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        tween::MoveX(object, 4, 0.5f).SetEase(Ease::Linear);
    });
    stage.Run(1, 0.5);  // 0.25 s into the second tween: half way
    // The second tween starts from 2, where the first ended, and covers half of the way to 4. If
    // the leftover 0.25 s were lost, x would still be 2.
    EXPECT_FLOAT_EQ(object.position().x, 3.0f);
}

TEST(Tween, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    TweenStage stage;
    // Tweens the given variable to 1 over 1 s. It is held by reference, so it must live as long as
    // the tween runs.
    auto track = [&](float& value) {
        return tween::To(
            *stage.object, [&value] { return value; }, [&value](float v) { value = v; }, 1, 1);
    };
    float byDefault = 0, linear = 0, cubic = 0;
    track(byDefault);
    track(linear).SetEase(Ease::Linear);
    track(cubic).SetEase(Ease::OutCubic);
    stage.Run(1, 0.5);
    // Half way, OutQuad gives 1 - 0.5² = 0.75 and OutCubic gives 1 - 0.5³ = 0.875.
    EXPECT_FLOAT_EQ(byDefault, 0.75f);
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_FLOAT_EQ(cubic, 0.875f);
}

TEST(Tween, ZeroOrBadDurationEndsAtTheNextUpdateEvenWhilePaused) {
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        TweenStage stage;
        // Scaled time stands still here, so the tween cannot end by time passing, only because its
        // duration is not positive.
        stage.world.SetTimeScale(0);
        int done = 0;
        Tween tween = tween::Move(*stage.object, {5, 5, 0}, duration).OnComplete([&] { ++done; });
        // The second frame shows that the completion is not called again.
        stage.Run(2, 0.1);
        EXPECT_EQ(stage.object->position(), (Vec3{5, 5, 0}));
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(tween.active());
    }
}

TEST(Tween, KillStopsItWhereItIsWithoutItsCompletion) {
    TweenStage stage;
    bool done = false;
    Tween tween = tween::MoveX(*stage.object, 10, 1).OnComplete([&] { done = true; });
    stage.Run(1, 0.4);
    float stoppedAt = stage.object->position().x;
    tween.Kill();
    EXPECT_FALSE(tween.active());
    // Another 1.2 s would have carried a live tween past its end.
    stage.Run(3, 0.4);
    EXPECT_EQ(stage.object->position().x, stoppedAt);
    EXPECT_FALSE(done);
    tween.Kill();  // a second kill, and calls on an ended tween, do nothing
    // A handle still accepts calls after its tween has ended, but the completion given here is not
    // kept for later and not called.
    tween.SetEase(Ease::Linear).OnComplete([&] { done = true; });
    stage.Run(1, 0.4);
    EXPECT_FALSE(done);
}

TEST(Tween, KillAllStopsOneTargetAndKillAllOnTakesItsComponentsToo) {
    TweenStage stage;
    SceneObject& other = stage.world.CreateObject("Other");
    Tween move = tween::MoveX(*stage.object, 10, 1);
    Tween scale = tween::Scale(*stage.object, 3, 1);
    Tween fade = tween::Fade(*stage.tint, 0, 1);
    Tween otherMove = tween::MoveX(other, 10, 1);

    // Counts the move and the scale, whose target is the object itself. The fade aims at the
    // FakeTint component, so it goes on.
    EXPECT_EQ(tween::KillAll(*stage.object), 2);
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(scale.active());
    EXPECT_TRUE(fade.active());

    Tween volume = tween::Volume(*stage.channel, 0, 1);
    EXPECT_EQ(tween::KillAllOn(*stage.object), 2);  // the fade and the volume
    EXPECT_FALSE(fade.active());
    EXPECT_FALSE(volume.active());
    EXPECT_TRUE(otherMove.active());

    // Twice the duration, so a tween that had survived by mistake would have moved the object.
    stage.Run(1, 2.0);
    EXPECT_EQ(other.position().x, 10.0f);
    EXPECT_EQ(stage.object->position().x, 1.0f);
}

TEST(Tween, FullAngleRotateTurnsPast360WhileShortestTakesTheNearWay) {
    TweenStage stage;
    tween::Rotate(*stage.object, {0, 0, -720}, 2, RotateMode::FullAngle).SetEase(Ease::Linear);
    stage.Run(1, 0.75);
    // 0.75 s of 2 s is 0.375 of the way, and 0.375 x -720 = -270.
    EXPECT_FLOAT_EQ(stage.object->eulerAngles().z, -270.0f);
    stage.Run(1, 0.75);
    EXPECT_FLOAT_EQ(stage.object->eulerAngles().z, -540.0f);
    stage.Run(1, 0.5);
    EXPECT_EQ(stage.object->eulerAngles().z, -720.0f);

    TweenStage near;
    tween::Rotate(*near.object, {0, 0, 350}, 1).SetEase(Ease::Linear);
    near.Run(1, 0.5);
    // From 0 to 350 the short way is 10 degrees backwards, so half of it is -5.
    EXPECT_FLOAT_EQ(near.object->eulerAngles().z, -5.0f);
    near.Run(1, 0.5);
    // The end is written as the angle that was asked for, not as the equal -10.
    EXPECT_EQ(near.object->eulerAngles().z, 350.0f);
}

TEST(Tween, RotateByTweensOnOneObjectAddUp) {
    TweenStage stage;
    tween::RotateBy(*stage.object, {0, 0, -180}, 0.5f).SetEase(Ease::Linear);
    tween::RotateBy(*stage.object, {0, 0, 90}, 1).SetEase(Ease::Linear);
    // After 0.25 s the first has added -90 and the second 22.5, which makes -67.5. From 0.5 s on
    // the first stays at its full -180 while the second climbs to 90, ending at -90.
    const float expected[] = {-67.5f, -135, -112.5f, -90, -90};
    for (float angle : expected) {
        stage.Run(1, 0.25);
        EXPECT_NEAR(stage.object->localEulerAngles().z, angle, 1e-4f);
    }
}

TEST(Tween, AnchorPosSnappingWritesWholeUnitsOnEveryStep) {
    TweenStage snapped, free;
    tween::AnchorPos(*snapped.rect, {100.5f, -40.25f}, 1, true);
    tween::AnchorPos(*free.rect, {100.5f, -40.25f}, 1);
    bool freeWasFractional = false;
    // Stops at 0.9 s, so only steps on the way are looked at and not the end value.
    for (int i = 0; i < 9; ++i) {
        snapped.Run(1, 0.1);
        free.Run(1, 0.1);
        Vec2 at = snapped.rect->anchoredPosition();
        EXPECT_EQ(at.x, std::round(at.x));
        EXPECT_EQ(at.y, std::round(at.y));
        Vec2 freeAt = free.rect->anchoredPosition();
        freeWasFractional |= freeAt.x != std::round(freeAt.x);
    }
    // Shows that the same path has fractions without snapping. Otherwise the rounding checks above
    // would prove nothing.
    EXPECT_TRUE(freeWasFractional);
}

TEST(Tween, DestroyedTargetEndsSilently) {
    LogCapture capture;
    TweenStage stage;
    SceneObject& keeper = stage.world.CreateObject("Keeper");
    bool moveDone = false, fadeDone = false;
    Tween move = tween::MoveX(*stage.object, 10, 1).OnComplete([&] { moveDone = true; });
    Tween fade = tween::Fade(*stage.tint, 0, 1).OnComplete([&] { fadeDone = true; });
    Tween survivor = tween::MoveX(keeper, 5, 1);
    stage.Run(1, 0.5);

    stage.world.Destroy(stage.tint);  // a component alone
    stage.Run(1, 0.1);
    // The fade lost its target component and ends without a completion. The move aims at the
    // object, which is still there.
    EXPECT_FALSE(fade.active());
    EXPECT_TRUE(move.active());

    stage.world.Destroy(stage.object);  // and then its whole object
    // Asked before another frame runs, so destroying the target ends the tween for its handle at
    // once.
    EXPECT_FALSE(move.active());
    stage.Run(3, 0.5);
    EXPECT_FALSE(moveDone);
    EXPECT_FALSE(fadeDone);
    EXPECT_EQ(keeper.position().x, 5.0f);
    EXPECT_EQ(stage.world.system<TweenSystem>().runningCount(), 0u);
    // A vanished target is an ordinary end and must not be logged.
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Tween, UnscaledTweenRunsWhileTheGameIsPaused) {
    TweenStage stage;
    stage.world.SetTimeScale(0);
    tween::Volume(*stage.channel, 0, 0.5f).SetUnscaledTime();
    Tween scaled = tween::MoveX(*stage.object, 9, 0.5f);
    // Five frames of 0.1 s make up the 0.5 s duration on the unscaled clock, while the scaled
    // tween has not moved at all.
    stage.Run(5, 0.1);
    EXPECT_EQ(stage.channel->volume(), 0.0f);
    EXPECT_TRUE(scaled.active());
    EXPECT_EQ(stage.object->position().x, 1.0f);
}

// Starts a tween from its first per-frame hook.
class StartsTweenOnUpdate : public Behaviour {
  public:
    void OnUpdate() override {
        // The flag keeps later frames from starting a new tween over the running one.
        if (!mStarted) tween::MoveX(sceneObject(), 8, 1).SetEase(Ease::Linear);
        mStarted = true;
    }

  private:
    bool mStarted = false;
};

TEST(Tween, TweenStartedDuringAFrameCountsFromThatFramesTime) {
    TweenStage stage;
    stage.object->AddComponent<StartsTweenOnUpdate>();
    stage.Run(1, 0.25);  // started at 0.25 s, so still at its start
    // Had the frame's own 0.25 s been counted, x would already be 1 + 7 x 0.25 = 2.75.
    EXPECT_EQ(stage.object->position().x, 1.0f);
    stage.Run(3, 0.25);  // 0.75 s in
    EXPECT_FLOAT_EQ(stage.object->position().x, 1 + 7 * 0.75f);
    // The fourth frame after the start completes the 1 s, five frames in all.
    stage.Run(1, 0.25);
    EXPECT_EQ(stage.object->position().x, 8.0f);
}

}  // namespace
}  // namespace engine
