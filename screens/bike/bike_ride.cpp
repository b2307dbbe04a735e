// The rules of the ride that run every frame: speed, wheels and legs,
// scrolling, obstacles and the cat.
#include <cmath>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "screens/bike/bike_screen_manager.h"

namespace game {
namespace {

void TurnZ(const engine::Ref<engine::SceneObject>& object, float degrees) {
    if (!object) return;
    engine::Vec3 angles = object->localEulerAngles();
    // Kept within one turn; the wheels look the same either way.
    float z = std::fmod(angles.z + degrees, 360.0f);
    // fmod keeps the sign: 10 - 30 gives -20, stored as 340.
    if (z < 0) z += 360;
    object->SetLocalEulerAngles({angles.x, angles.y, z});
}

// Changes the picture only when it differs, so a frame copies no picture name.
void ShowFrame(const engine::Ref<engine::SpriteRenderer>& leg, const engine::Sprite& frame) {
    if (leg && !(leg->sprite() == frame)) leg->SetSprite(frame);
}

// Also sets y and z to 0, so any offset on those axes must come from a parent.
void PlaceX(const engine::Ref<engine::SceneObject>& object, float x) {
    if (object) object->SetLocalPosition({x, 0, 0});
}

}  // namespace

// Inverse of the scaling in UpdateCityBackground: once distanceCovered reaches the result, the
// background has moved left by localX. Halfway along the background is half of mTotalDistance.
float BikeScreenManager::RideDistanceOf(float localX) const {
    return localX * mTotalDistance / BACKGROUND_LENGTH;
}

float BikeScreenManager::ObstacleDistance(int index) const {
    if (index < 0 || index >= static_cast<int>(mObstacles.size())) return 0;
    const auto& obstacle = mObstacles[static_cast<std::size_t>(index)];
    return obstacle ? RideDistanceOf(obstacle->localPosition().x) : 0;
}

void BikeScreenManager::UpdateSpeed() {
    float step = deltaTime();
    if (!braking && speed <= mMaxSpeed) {
        speed += mAccelerationRate * step;
        // The flag is set only when speed crosses three quarters of the maximum, not every frame.
        // This test sees the speed before it is clamped below; the lower clamp matters when
        // mAccelerationRate is negative.
        if (cyclingFast && speed < 0.75f * mMaxSpeed) {
            cyclingFast = false;
            SetFlag("fast", false);
        }
        if (!cyclingFast && speed >= 0.75f * mMaxSpeed) {
            cyclingFast = true;
            SetFlag("fast", true);
        }
        if (speed <= 0) speed = 0;
        if (speed >= mMaxSpeed) speed = mMaxSpeed;
    }
    // Outside the branch, so the bike still covers ground while braking, at whatever speed is
    // left.
    distanceCovered += speed * step;
}

void BikeScreenManager::UpdateBike() {
    if (braking) return;
    float turn = -20 * speed * deltaTime();
    TurnZ(mRightPedalPivot, turn);
    TurnZ(mLeftPedalPivot, turn);
    TurnZ(mFrontWheel, turn);
    TurnZ(mBackWheel, turn);

    if (mLegAnimation.empty() || !mRightPedalPivot) return;
    int count = static_cast<int>(mLegAnimation.size());
    // The pedal turns towards negative angles, so subtracting from 360 makes the frames run
    // forwards. With 8 frames, an angle of 270 gives 90 and frame 2. An angle of 0 gives 360,
    // which the remainder brings back to frame 0.
    float a = 360 - mRightPedalPivot->localEulerAngles().z;
    int frame = (static_cast<int>(a) % 360) * count / 360;
    ShowFrame(mRightLeg, mLegAnimation[static_cast<std::size_t>(frame)]);
    // The left leg runs half a cycle apart: frame 6 when the right shows 2 of 8.
    ShowFrame(mLeftLeg, mLegAnimation[static_cast<std::size_t>((frame + count / 2) % count)]);
}

void BikeScreenManager::UpdateCityBackground() {
    // At half the ride the background stands at half its length to the left, the clouds at only
    // 12.5 units.
    PlaceX(mCityBackground, -distanceCovered * BACKGROUND_LENGTH / mTotalDistance);
    PlaceX(mClouds, -distanceCovered * 25 / mTotalDistance);
    if (mMotionBlur) {
        // Starts at 0 at three quarters of the maximum speed and reaches 0.5 at full speed.
        float alpha =
            speed > 0.75f * mMaxSpeed ? (speed - 0.75f * mMaxSpeed) / (0.5f * mMaxSpeed) : 0;
        mMotionBlur->SetColor(mMotionBlur->color().WithAlpha(alpha));
    }
}

void BikeScreenManager::UpdateUI() {
    PlaceX(mBikeIcon, distanceCovered * mProgressBarLength / mTotalDistance);
}

void BikeScreenManager::UpdateObstacles() {
    int count = static_cast<int>(mObstacles.size());
    if (obstacleIndex >= count) return;
    auto index = static_cast<std::size_t>(obstacleIndex);
    // The "warning" flag holds the phase: clear while approaching, set once warned. For an
    // obstacle at 200 the sign comes up past 150, riding too fast causes a fall from 195 on, and
    // the obstacle is done with past 205.
    if (distanceCovered > nextObstacleDistance - 50 && !Flag("warning")) {
        if (mWarningSign && index < mWarningSigns.size())
            mWarningSign->SetSprite(mWarningSigns[index]);
        if (mAnimator && index < mObstacleAnimations.size())
            mAnimator->Play(mObstacleAnimations[index]);
        SetFlag("warning", true);
        bool first = obstacleIndex == 0 || obstacleIndex == 2;
        AudioManager::Instance()->PlaySound(first ? AudioManager::Sound_bikeScreen_alert1
                                                  : AudioManager::Sound_bikeScreen_alert2);
        return;
    }
    if (distanceCovered >= nextObstacleDistance - 5 && !bypass && Flag("warning") &&
        speed > 0.6f * mMaxSpeed && !braking) {
        // While set, this stops the fall and its braking routine from starting again on the next
        // frame.
        bypass = true;
        tumbling = true;
        Trigger("bypass");
        world().input().Rumble(0.9f, 0.5f);  // too fast at it: a pad feels the fall
        brakingCO = StartRoutine(BrakingCO());
    } else if (distanceCovered > nextObstacleDistance + 5) {
        // Clearing the flag lets the next obstacle give its own warning.
        SetFlag("warning", false);
        ++obstacleIndex;
        if (obstacleIndex < count) nextObstacleDistance = ObstacleDistance(obstacleIndex);
    }
}

void BikeScreenManager::UpdateCats() {
    if (!mCat) return;
    float c = RideDistanceOf(mCat->localPosition().x);
    // One cat serves the whole ride. With a total of 1000 and the cat at 100, it startles past 92;
    // past 120 it moves a quarter of the background on, to 350. Beyond 750 it neither moves nor
    // startles.
    if (distanceCovered > c + 20 && Flag("catStartled")) {
        SetFlag("catStartled", false);
        if (distanceCovered <= 0.75f * mTotalDistance) {
            engine::Vec3 at = mCat->localPosition();
            mCat->SetLocalPosition({at.x + BACKGROUND_LENGTH / 4, at.y, 0});
            // Read again after the move; with the old place, now behind the bike, the test below
            // would startle the cat at once.
            c = RideDistanceOf(mCat->localPosition().x);
        }
    }
    if (distanceCovered > c - 8 && distanceCovered <= 0.75f * mTotalDistance &&
        !Flag("catStartled")) {
        AudioManager::Instance()->PlaySound(AudioManager::Sound_bikeScreen_cat);
        SetFlag("catStartled", true);
    }
}

}  // namespace game
