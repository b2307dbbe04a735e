#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
}

namespace game {

// Screen 2: Vevo floats through space under moon gravity. Each burn of her
// rocket (the fly-up control or Space) pushes her up; objects drift in at two
// heights. A bad one or the floor plays the failure reaction and the run
// starts over; when the flight's animation reaches its end she meets her
// dream date and the kissing scene ends the screen.
class DreamScreenManager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, MoonWalking = 1, KissingScene = 2 };
    static const char* StateName(SCREEN_STATES state);

    DreamScreenManager();

    // Scene references, set by the scene.
    engine::Ref<engine::SceneObject> mUIFlyUpImage;
    engine::Ref<engine::SceneObject> mFlyUpIcon;
    engine::Ref<engine::SceneObject> mVevo;
    engine::Ref<engine::SceneObject> mRightHand;
    engine::Ref<engine::SceneObject> mLeftHand;
    engine::Ref<engine::SceneObject> mRightLeg;
    engine::Ref<engine::SceneObject> mLeftLeg;
    engine::Ref<engine::SceneObject> mUpperObjectSpawner;
    engine::Ref<engine::SceneObject> mLowerObjectSpawner;
    std::vector<engine::Sprite> mGoodObjects;
    std::vector<engine::Sprite> mBadObjects;

    // Tuning; the scene may set others.
    float maxHeight;
    float rocketBoostLimit;
    float minHeight;
    float maxSpeed;
    float rocketSpeedBoost;
    float rocketBoostTime;
    float moonGravity;
    float maxHandAngle, minHandAngle;
    float maxLegAngle, minLegAngle;
    float timeBetweenObjectSpawn;
    float objectMinMovementSpeed, objectMaxMovementSpeed;

    // Run-time state.
    float speed = 0;
    engine::RoutineHandle fireCO, spawnCO, playingCO;
    int lastSpawnerIndex = -1;
    int lastObjectTypeIndex = -1;
    int spawnerStreak = 0;
    int objectTypeStreak = 0;
    bool started = true;
    std::vector<engine::Sprite> goodObjectsCopy;
    std::vector<engine::Sprite> badObjectsCopy;
    std::vector<engine::Ref<engine::SceneObject>> flyingObjects;
    bool strikingOut = false;

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    // Called by the scene's animation events.
    void OnReachedEnd();
    void EndGoodAnimation();
    void EndBadAnimation();
    void FinishScreen();

    SCREEN_STATES state() const { return mState; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

  private:
    void SetState(SCREEN_STATES state);
    void StartFire();
    engine::Routine PlayingCO();
    engine::Routine FireCO();
    engine::Routine SpawnCO();
    void UpdateSpeed();
    void UpdateObjects();
    void UpdateVevo();
    void MoveLimbs(float speed);
    void SpawnObject(int spawner, int type, engine::Sprite sprite);
    float VevoY() const;

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game
