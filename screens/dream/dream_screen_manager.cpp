/*
 * Vevo's dream flight: gravity and short burns change one speed, and her height and limbs follow
 * from it. PlayingCO updates the speed and keeps objects coming, FireCO adds thrust beside it, and
 * OnLateUpdate moves her with the result. Routine handles double as flags: an empty spawnCO asks
 * for another spawn, and a running fireCO blocks a further burn. The flight ends in the kissing
 * scene through OnReachedEnd, or starts over through EndBadAnimation, which has to put back the
 * state these routines share.
 */
#include "screens/dream/dream_screen_manager.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "data/list_extensions.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "screens/dream/flying_vevo_script.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

constexpr int kReactionLayer = 2;
constexpr int kObjectSortingOrder = 5;
// Drifting objects leave the screen on the left.
constexpr float kObjectEndX = -20;
constexpr float kDriftSecondsPerFactor = 20;
// A touch counts a little inside the picture's round outline.
constexpr float kObjectColliderShare = 0.4f;

bool Runs(const engine::RoutineHandle& handle) {
    return handle && handle.running();
}

}  // namespace

const char* DreamScreenManager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::MoonWalking:
            return "MoonWalking";
        case SCREEN_STATES::KissingScene:
            return "KissingScene";
    }
    return "None";
}

DreamScreenManager::DreamScreenManager()
    : maxHeight(4.0f),
      rocketBoostLimit(3.4f),
      minHeight(-5.0f),
      maxSpeed(0.065f),
      rocketSpeedBoost(0.2f),
      rocketBoostTime(0.15f),
      moonGravity(-0.06f),
      maxHandAngle(60),
      minHandAngle(-20),
      maxLegAngle(50),
      minLegAngle(-10),
      timeBetweenObjectSpawn(2.0f),
      objectMinMovementSpeed(1.0f),
      objectMaxMovementSpeed(2.0f) {}

void DreamScreenManager::OnCreate() {
    mScreenIndex = 2;
    InitBaseScript();
    StartCommon();
}

void DreamScreenManager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    HideOnGoingAnimation();
    SetState(SCREEN_STATES::MoonWalking);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound3(AudioManager::Sound_dreamScreen_amb, true, 0, 1);
}

void DreamScreenManager::SetState(SCREEN_STATES state) {
    if (state == mState) return;
    LogStateChange(StateName(mState), StateName(state));
    switch (state) {
        case SCREEN_STATES::MoonWalking:
            SetActive(mUIFlyUpImage, true);
            playingCO = StartRoutine(PlayingCO());
            break;
        case SCREEN_STATES::KissingScene: {
            SetActive(mFlyUpIcon, false);
            SetActive(mUIFlyUpImage, false);
            // This ends gravity and spawning together: a SpawnCO still waiting finishes by itself,
            // and UpdateObjects is no longer called to start another.
            StopRoutine(playingCO);
            playingCO.reset();
            AudioManager* audio = AudioManager::Instance();
            audio->StopSound3();
            audio->StopBackgroundMusic();
            if (mAnimator) mAnimator->SetTrigger("Finished");
            audio->PlaySound(AudioManager::Sound_dreamScreen_dreamEnd);
            break;
        }
        default:
            break;
    }
    mState = state;
}

void DreamScreenManager::OnUIPress(engine::SceneObject* UIObject) {
    if (UIObject && mUIFlyUpImage == UIObject && !Runs(fireCO)) StartFire();
}

void DreamScreenManager::OnUpdate() {
    // Only in flight, where the control shows: not behind the kiss.
    if (mState != SCREEN_STATES::MoonWalking) return;
    if (world().input().GetKeyDown(engine::Key::Space) && !Runs(fireCO)) StartFire();
}

void DreamScreenManager::OnLateUpdate() {
    if (mState == SCREEN_STATES::MoonWalking) UpdateVevo();
}

void DreamScreenManager::StartFire() {
    fireCO = StartRoutine(FireCO());
}

float DreamScreenManager::VevoY() const {
    return mVevo ? mVevo->position().y : 0.0f;
}

engine::Routine DreamScreenManager::PlayingCO() {
    if (mVevo) {
        engine::Vec3 at = mVevo->position();
        // Two thirds of the way up: with the default limits, -5 + 2 * 9 / 3 = 1.
        at.y = minHeight + 2 * (maxHeight - minHeight) / 3;
        mVevo->SetPosition(at);
    }
    // The sprites are appended to the copies, so a restart must empty them first or pictures would
    // come twice.
    goodObjectsCopy.insert(goodObjectsCopy.end(), mGoodObjects.begin(), mGoodObjects.end());
    badObjectsCopy.insert(badObjectsCopy.end(), mBadObjects.begin(), mBadObjects.end());
    ListExtensions::Shuffle(goodObjectsCopy);
    ListExtensions::Shuffle(badObjectsCopy);
    while (true) {
        UpdateSpeed();
        UpdateObjects();
        co_await engine::EndOfFrame();
    }
}

void DreamScreenManager::UpdateSpeed() {
    const float dt = deltaTime();
    const float y = VevoY();
    // From 0 the speed falls until it reaches -0.065 and then holds. The same test covers a climb
    // at 0.065 or more, which gravity leaves alone until the braking below has slowed it.
    if (std::fabs(speed) < maxSpeed && y > minHeight) speed += moonGravity * dt;
    // Braking near the top: at y 3.4 the factor is -0.5 * 0.6 * 0.6 = -0.18, so one call leaves
    // 82% of the speed; at 3.7 it leaves 91%, and at 4 nothing is taken.
    if (y >= rocketBoostLimit && speed > 0)
        speed +=
            speed * (-0.5f * std::fabs(y - maxHeight) * std::fabs(rocketBoostLimit - maxHeight));
}

engine::Routine DreamScreenManager::FireCO() {
    if (mAnimator) mAnimator->SetBool("Fire", true);
    AudioManager::Instance()->PlaySound(AudioManager::Sound_dreamScreen_burner);
    const float start = gameTime();
    if (mFlyUpIcon) {
        mFlyUpIcon->SetLocalScale({2.5f, 2.5f, 2.5f});
        engine::tween::Scale(*mFlyUpIcon, 3, rocketBoostTime);
    }
    while (true) {
        if (gameTime() - start >= rocketBoostTime) {
            fireCO.reset();
            co_return;
        }
        // A burn adds about 0.2 * 0.15 = 0.03 at most, less than half of the 0.065 limit, so
        // climbing fast takes several. From 3.4 upward it adds no thrust, though the animation and
        // sound still play.
        if (speed < maxSpeed && VevoY() < rocketBoostLimit) speed += rocketSpeedBoost * deltaTime();
        co_await engine::EndOfFrame();
    }
}

void DreamScreenManager::UpdateVevo() {
    // FireCO sets this flag and does not clear it; it goes off here once she sinks.
    if (speed < 0 && mAnimator) mAnimator->SetBool("Fire", false);
    const bool reacting = mAnimator && (mAnimator->GetBool("Good") || mAnimator->GetBool("Bad"));
    if (!reacting) MoveLimbs(speed);
    if (!mVevo) return;
    engine::Vec3 at = mVevo->position();
    // The limits block movement outward but not back: on the floor with a speed above 0 she can
    // rise again. The speed itself is not changed here.
    const bool onFloor = at.y <= minHeight && speed <= 0;
    const bool atCeiling = at.y >= maxHeight && speed >= 0;
    if (!onFloor && !atCeiling) mVevo->SetPosition({at.x, at.y + speed * deltaTime(), 0});
    // strikingOut makes the floor call StrikeOut once per flight, though she may stay down for
    // many frames; EndBadAnimation arms it again.
    if (mVevo->position().y <= minHeight && !strikingOut) {
        strikingOut = true;
        if (auto* flying = mVevo->GetComponent<FlyingVevoScript>()) flying->StrikeOut();
    }
}

void DreamScreenManager::MoveLimbs(float currentSpeed) {
    // At rest the hand is at 60 and the leg at 50 degrees, at half speed both are at 20, and at
    // full speed they are at -20 and -10. maxSpeed must not be 0, and a speed above it turns the
    // limbs past the end angles.
    const float t = std::fabs(currentSpeed) / maxSpeed;
    const float hand = maxHandAngle - t * (maxHandAngle - minHandAngle);
    const float leg = maxLegAngle - t * (maxLegAngle - minLegAngle);
    if (mRightHand) mRightHand->SetLocalEulerAngles({0, 0, hand});
    if (mLeftHand) mLeftHand->SetLocalEulerAngles({0, 0, -hand});
    if (mRightLeg) mRightLeg->SetLocalEulerAngles({0, 0, leg});
    if (mLeftLeg) mLeftLeg->SetLocalEulerAngles({0, 0, -leg});
}

void DreamScreenManager::UpdateObjects() {
    if (!spawnCO) spawnCO = StartRoutine(SpawnCO());
}

engine::Routine DreamScreenManager::SpawnCO() {
    // EndBadAnimation sets this flag, which gives a restarted flight a pause before its first
    // object.
    if (started) {
        co_await engine::Seconds(1);
        started = false;
    }
    int spawner = engine::Random::Range(0, 2);
    int type = engine::Random::Range(0, 2);
    // Every second repeat is turned into the other spawner: with last 0 and count 0, draws of 0
    // and 0 give 0 and then 1. A different draw in between leaves the count as it is. The object
    // type below works alike.
    if (spawner == lastSpawnerIndex && ++spawnerStreak >= 2) {
        spawner = 1 - spawner;
        spawnerStreak = 0;
    }
    if (type == lastObjectTypeIndex && ++objectTypeStreak >= 2) {
        type = 1 - type;
        objectTypeStreak = 0;
    }
    lastSpawnerIndex = spawner;
    lastObjectTypeIndex = type;

    std::vector<engine::Sprite>* from = nullptr;
    // Type 0 is good and 1 is bad. When one list runs out the other supplies the object whatever
    // was drawn; with both empty nothing spawns, though the routine keeps being restarted.
    if (!goodObjectsCopy.empty() && !badObjectsCopy.empty()) {
        from = type == 0 ? &goodObjectsCopy : &badObjectsCopy;
    } else if (!goodObjectsCopy.empty()) {
        from = &goodObjectsCopy;
        type = 0;
    } else if (!badObjectsCopy.empty()) {
        from = &badObjectsCopy;
        type = 1;
    }
    if (from) {
        engine::Sprite sprite = from->front();
        from->erase(from->begin());
        SpawnObject(spawner, type, std::move(sprite));
    }
    co_await engine::Seconds(timeBetweenObjectSpawn);
    spawnCO.reset();
}

void DreamScreenManager::SpawnObject(int spawner, int type, engine::Sprite sprite) {
    engine::SceneObject* parent =
        spawner == 0 ? mUpperObjectSpawner.get() : mLowerObjectSpawner.get();
    if (!parent) return;
    engine::SceneObject& object = world().CreateObject(type == 0 ? "Good" : "Bad", parent);
    object.SetLocalPosition({0, 0, 0});
    const engine::Vec2 size = sprite.worldSize();
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.SetSortingOrder(kObjectSortingOrder);
    // A picture of 2 by 3 units gets a radius of 0.8, against 1 for a circle that fills its width.
    object.AddComponent<engine::CircleCollider2D>(kObjectColliderShare * std::fmin(size.x, size.y));
    // The random factor becomes a duration, 20 to 40 seconds with the default limits 1 and 2, so a
    // larger value drifts more slowly.
    const float drift = engine::Random::Range(objectMinMovementSpeed, objectMaxMovementSpeed) *
                        kDriftSecondsPerFactor;
    // A steady drift reads better than an eased one.
    engine::tween::MoveX(object, kObjectEndX, drift).SetEase(engine::Ease::Linear);
    flyingObjects.emplace_back(&object);
    world().Destroy(&object, drift + 1);
}

void DreamScreenManager::OnReachedEnd() {
    // A failure still playing out at the end of the flight is retried: the
    // date waits for a run that reaches her cleanly.
    if (mAnimator && mAnimator->GetBool("Bad")) {
        engine::Log::Info("The flight ended during a failure: the run starts again");
        return;
    }
    SetState(SCREEN_STATES::KissingScene);
}

void DreamScreenManager::EndGoodAnimation() {
    if (!mAnimator) return;
    mAnimator->SetLayerWeight(kReactionLayer, 0);
    mAnimator->SetBool("Good", false);
    mAnimator->SetBool("Bad", false);
}

void DreamScreenManager::EndBadAnimation() {
    // Only a flight restarts; under the kiss a late reaction changes nothing.
    if (mState != SCREEN_STATES::MoonWalking) return;
    engine::Log::Info("The flight starts again");
    if (mAnimator) {
        mAnimator->SetLayerWeight(kReactionLayer, 0);
        mAnimator->SetBool("Good", false);
        mAnimator->SetBool("Bad", false);
        mAnimator->SetTrigger("Restart");
    }
    StopRoutine(playingCO);
    StopRoutine(spawnCO);
    playingCO.reset();
    // This handle has to be empty, since UpdateObjects starts a SpawnCO only then.
    spawnCO.reset();
    for (const auto& object : flyingObjects)
        if (object) {
            // Tweens are ended first so that none goes on driving an object that is being
            // destroyed.
            engine::tween::KillAllOn(*object);
            world().Destroy(object.get());
        }
    flyingObjects.clear();
    goodObjectsCopy.clear();
    badObjectsCopy.clear();
    speed = 0;
    started = true;
    strikingOut = false;
    // Started directly: the state is still MoonWalking, so SetState would return at once.
    playingCO = StartRoutine(PlayingCO());
}

void DreamScreenManager::FinishScreen() {
    SendScreenFinishedEvent(true, -1, true);
}

}  // namespace game
