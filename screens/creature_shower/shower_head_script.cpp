/*
 * Rinses the foam off Nubo while the shower head touches his parts. A trigger contact picks a part
 * and starts StartRemoveFoam, which moves its foam in batches to another parent and gives each
 * piece its own WashFoam routine; some pieces also leave a puddle. OnUpdate raises the finished
 * flag once the foam parents are empty. A part has the same index in mNuboColliders and
 * mFoamParents, so the two lists must be kept in step.
 */
#include "screens/creature_shower/shower_head_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

constexpr float kStep = 0.1f;  // seconds between two batches
constexpr int kFewestABatch = 3, kMostABatch = 6;
constexpr int kPuddleFromBatch = 5;  // batches of 5 or 6 leave a puddle
// Rinsed foam falls to somewhere between these heights.
constexpr float kFallTop = -4, kFallBottom = -6;
constexpr float kPuddleStartScale = 0.1f, kPuddleScale = 2;
constexpr float kPuddleGrowSeconds = 3, kPuddleRestSeconds = 2;

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace

// With mStarted off, OnUpdate stops checking and foam that lands later leaves no puddle.
void ShowerHeadScript::Restart() {
    mFinishedShowering = false;
    mStarted = false;
}

void ShowerHeadScript::OnUpdate() {
    if (!mStarted) return;
    // Foam still draining under the washed-foam parent does not count.
    bool anyLeft = std::any_of(mFoamParents.begin(), mFoamParents.end(), [](const auto& parent) {
        return parent && parent->childCount() > 0;
    });
    if (!anyLeft) mFinishedShowering = true;
}

int ShowerHeadScript::PartOf(const engine::Collider2D& collider) const {
    // Compares scene objects, so another collider on a part's object counts as that part too.
    for (std::size_t i = 0; i < mNuboColliders.size(); ++i)
        if (mNuboColliders[i] && &mNuboColliders[i]->sceneObject() == &collider.sceneObject())
            return static_cast<int>(i);
    return -1;
}

void ShowerHeadScript::OnTriggerBegin(engine::Collider2D& other) {
    int part = PartOf(other);
    if (part < 0 || !mWorked.Takes(part, !removeFoamCO.running())) return;
    mWorked.Take(part);
    currentColliderIndex = part;
    // The old removal is stopped first, so that only one part loses foam at a time.
    if (removeFoamCO) {
        StopRoutine(removeFoamCO);
        removeFoamCO = {};
    }
    removeFoamCO = StartRoutine(StartRemoveFoam());
}

void ShowerHeadScript::OnTriggerPersist(engine::Collider2D& other) {
    OnTriggerBegin(other);
}

void ShowerHeadScript::OnTriggerEnd(engine::Collider2D& other) {
    if (!mWorked.Ends(PartOf(other)) || !removeFoamCO) return;
    // Stops only the taking of new foam; pieces already falling have their own routines and go on.
    StopRoutine(removeFoamCO);
    removeFoamCO = {};
}

engine::Routine ShowerHeadScript::StartRemoveFoam() {
    const int p = currentColliderIndex;
    engine::Ref<engine::SceneObject> parent = p < static_cast<int>(mFoamParents.size())
                                                  ? mFoamParents[p]
                                                  : engine::Ref<engine::SceneObject>();
    while (parent && parent->childCount() > 0) {
        co_await engine::Seconds(kStep);
        // A whole-number Range leaves out its upper end, so a batch is 3 to 6 pieces.
        int n = engine::Random::Range(kFewestABatch, kMostABatch + 1);
        for (int i = 0; i < n && parent && parent->childCount() > 0; ++i) {
            engine::SceneObject* foam = parent->children().front();
            // Moving the piece out shortens the list, so front() gives another one next time. Ten
            // pieces with batches of 6 and 3 leave one for the third batch.
            foam->SetParent(mWashedFoamsParent.get(), true);
            StartRoutine(
                WashFoam(engine::Ref<engine::SceneObject>(foam), i == 0 && n >= kPuddleFromBatch));
        }
    }
}

engine::Routine ShowerHeadScript::WashFoam(engine::Ref<engine::SceneObject> foam, bool puddle) {
    if (!foam) co_return;
    engine::Vec3 at = foam->position();
    // Foam at height 2 lands between -4 and -6; foam already at -5 lands between -5 and -6, so it
    // does not rise.
    engine::Vec3 fall{at.x, engine::Random::Range(std::min(at.y, kFallTop), kFallBottom), 0};
    float fallSeconds = Distance(at, fall) * 0.5f;
    engine::tween::Move(*foam, fall, fallSeconds);
    co_await engine::Seconds(fallSeconds);
    if (puddle && mStarted) StartRoutine(CreatePuddle(fall));
    if (!foam) co_return;
    float t = 0.5f * Distance(fall, mSinkHolePos);
    engine::tween::Move(*foam, mSinkHolePos, t);
    if (auto* renderer = foam->GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(*renderer, 0, t + 0.5f);
    // The fade outlasts the slide by half a second, and the wait covers both before the piece is
    // destroyed.
    co_await engine::Seconds(t + 0.5f);
    if (!foam) co_return;
    engine::tween::KillAllOn(*foam);
    world().Destroy(foam.get());
}

engine::Routine ShowerHeadScript::CreatePuddle(engine::Vec3 fallPoint) {
    if (mPuddles.empty()) co_return;
    engine::SceneObject& puddle = world().CreateObject("Puddle", nullptr);
    auto& renderer = puddle.AddComponent<engine::SpriteRenderer>(
        mPuddles[engine::Random::Range(0, static_cast<int>(mPuddles.size()))]);
    renderer.SetSortingOrder(0);
    puddle.SetPosition(fallPoint);
    if (mPuddlesParent) puddle.SetParent(mPuddlesParent.get(), true);
    puddle.SetLocalScale({kPuddleStartScale, kPuddleStartScale, 0});
    // Growing takes 3 seconds but the rest only 2, so the puddle is still growing when it sets off
    // for the sink hole.
    engine::tween::Scale(puddle, kPuddleScale, kPuddleGrowSeconds);
    engine::Ref<engine::SceneObject> held(&puddle);
    co_await engine::Seconds(kPuddleRestSeconds);
    if (!held) co_return;
    float t = Distance(fallPoint, mSinkHolePos);
    engine::tween::Move(*held, mSinkHolePos, t);
    if (auto* r = held->GetComponent<engine::SpriteRenderer>()) engine::tween::Fade(*r, 0, t + 1);
    co_await engine::Seconds(t + 0.5f);
    if (!held) co_return;
    engine::tween::KillAllOn(*held);
    world().Destroy(held.get());
}

}  // namespace game
