#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
struct PointerEventData;
}  // namespace engine

namespace game {

// Screen 8: the bicycle ride. Holding the speed-up control (or Space) pedals,
// letting go brakes. Before each obstacle a warning comes up; reaching it too
// fast crashes the bike and the ride starts again. Near the end of the route
// the ride takes over, speeds up, crashes at the finish and the screen ends.
class BikeScreenManager : public ScreenBaseScript {
  public:
    static constexpr float BACKGROUND_LENGTH = 715;

    enum class SCREEN_STATES { None = 0, Cycling = 1, Crashing = 2 };

    // Scene references, set by the scene.
    engine::Ref<engine::SceneObject> mUISpeedUpImage;  // hold to pedal
    engine::Ref<engine::SceneObject> mSpeedUpIcon;
    engine::Ref<engine::SpriteRenderer> mRightLeg;
    engine::Ref<engine::SpriteRenderer> mLeftLeg;
    engine::Ref<engine::SceneObject> mCat;
    engine::Ref<engine::SceneObject> mBikeIcon;
    engine::Ref<engine::SceneObject> mCityBackground;
    engine::Ref<engine::SceneObject> mClouds;
    engine::Ref<engine::SceneObject> mRightPedalPivot;
    engine::Ref<engine::SceneObject> mLeftPedalPivot;
    engine::Ref<engine::SceneObject> mFrontWheel;
    engine::Ref<engine::SceneObject> mBackWheel;
    std::vector<engine::Ref<engine::SceneObject>> mObstacles;  // in route order
    engine::Ref<engine::SpriteRenderer> mMotionBlur;
    engine::Ref<engine::SpriteRenderer> mWarningSign;
    std::vector<engine::Sprite> mLegAnimation;  // one pedal revolution
    std::vector<engine::Sprite> mWarningSigns;  // per obstacle
    std::vector<std::string> mObstacleAnimations;

    // Tuning values; the scene may set others.
    float mProgressBarLength = 3.6f;
    float mTotalDistance = 500;
    float mMaxSpeed = 10;
    float mAccelerationRate = 1;

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    void AddEventTriggers();
    void SpeedUpCallback(const engine::PointerEventData& event);
    void StopCallBack(const engine::PointerEventData& event);
    // Called from the scene when the current obstacle has been passed.
    void ObstaclePassed();
    // Called from the scene once the crash into an obstacle has played.
    void ObstacleByPassed();

    void SetState(SCREEN_STATES newState);
    static const char* StateName(SCREEN_STATES state);

    SCREEN_STATES state() const { return mState; }
    float distance() const { return distanceCovered; }
    float currentSpeed() const { return speed; }
    bool isBraking() const { return braking; }
    bool isCrashing() const { return crashing; }
    bool isTumbling() const { return tumbling; }
    int nextObstacle() const { return obstacleIndex; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    engine::Routine BrakingCO();
    engine::Routine CyclingCO();
    engine::Routine CrashingCO();

    void UpdateSpeed();
    void UpdateBike();
    void UpdateCityBackground();
    void UpdateUI();
    void UpdateObstacles();
    void UpdateCats();

    // A local x along the route as ride distance.
    float RideDistanceOf(float localX) const;
    float ObstacleDistance(int index) const;
    bool Flag(const char* name) const;
    void SetFlag(const char* name, bool value);
    void Trigger(const char* name);

    SCREEN_STATES mState = SCREEN_STATES::None;
    float distanceCovered = 0;
    float speed = 0;
    bool braking = false;
    bool cyclingFast = false;
    engine::RoutineHandle brakingCO;
    engine::RoutineHandle cyclingCO;
    int obstacleIndex = 0;
    float nextObstacleDistance = 0;
    bool bypass = false;
    // From a crash into an obstacle until the ride restarts.
    bool tumbling = false;
    bool crashing = false;
};

}  // namespace game
