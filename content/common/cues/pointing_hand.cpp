#include "content/common/cues/pointing_hand.h"

#include <algorithm>
#include <cmath>

#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace content::kit {
namespace {

// The gesture's beats, in seconds of its cycle.
constexpr float kIn = 0.35f;
constexpr float kGlideEnd = 1.6f;
constexpr float kRestEnd = 2.0f;
// A tap: down this long, and lifted this far from the point in between.
constexpr float kTapDown = 0.16f;
constexpr engine::Vec2 kTapLift{0.25f, -0.3f};

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void PointingHand::SetPath(engine::Vec2 from, engine::Vec2 to) {
    mFrom = from;
    mTo = to;
}

void PointingHand::SetTapping(engine::Vec2 at, float beatSeconds) {
    mFrom = mTo = at;
    mBeat = std::max(beatSeconds, 2 * kTapDown);
}

bool PointingHand::pressing() const {
    return mHand->activeSelf() && mBeat > 0 && mPhase < kTapDown;
}

void PointingHand::Show(bool shown) {
    if (shown == mHand->activeSelf()) return;
    mHand->SetActive(shown);
    mPhase = 0;
    if (shown) Step(0);
}

bool PointingHand::shown() const {
    return mHand->activeSelf();
}

void PointingHand::Step(float seconds) {
    if (!mHand->activeSelf()) return;
    if (mBeat > 0) {
        mPhase = std::fmod(mPhase + seconds, mBeat);
        // Down at the start of each beat, then lifted off and back.
        float lift =
            mPhase < kTapDown ? 0 : std::sin((mPhase - kTapDown) / (mBeat - kTapDown) * 3.14159f);
        engine::Vec2 at = mFrom + kTapLift * lift;
        float press = mPhase < kTapDown ? 0.88f : 1.0f;
        mHand->SetLocalPosition({at.x, at.y, 0});
        mHand->SetLocalScale({press, press, 1});
        mPicture->SetColor(engine::Color::White());
        return;
    }
    mPhase = std::fmod(mPhase + seconds, kCycleSeconds);
    float t = mPhase;
    float glide = Smooth((t - kIn) / (kGlideEnd - kIn));
    engine::Vec2 at = mFrom + (mTo - mFrom) * glide;
    float alpha = t < kIn        ? t / kIn
                  : t < kRestEnd ? 1
                                 : 1 - (t - kRestEnd) / (kCycleSeconds - kRestEnd);
    // Pressed (a little smaller) from the end of its way in to the end of the glide.
    float press = t > kIn * 0.6f && t < kGlideEnd ? 0.9f : 1.0f;
    mHand->SetLocalPosition({at.x, at.y, 0});
    mHand->SetLocalScale({press, press, 1});
    mPicture->SetColor(engine::Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
}

PointingHand MakePointingHand(engine::SceneObject& parent, std::string name, int sortingOrder) {
    PointingHand hand;
    hand.mHand = &WorldGroup(parent, std::move(name), {0, 0});
    // Hung from its fingertip, so the tip is the point that moves.
    hand.mPicture = &WorldSprite(
        *hand.mHand, "Picture",
        PictureFrom("common/pointing_hand", {140, 160}, {30.0f / 140, 1 - 18.0f / 160}), {0, 0},
        sortingOrder);
    hand.mHand->SetActive(false);
    return hand;
}

}  // namespace content::kit
