/*
 * Contacts with Nubo's part colliders start and stop a routine that samples the sponge's movement
 * and drops foam where it has just been, counting it per part. OnTriggerPersist feeds
 * OnTriggerBegin, so a part already under the sponge can take over once mWorked lets the current
 * one go. Counts rise whether or not a pass has started; OnUpdate compares them with the minimums
 * after StartSponge and keeps completion set until Restart.
 */
#include "screens/creature_shower/sponge_script.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

constexpr float kStep = 0.1f;        // seconds between two looks at the sponge
constexpr float kStillBelow = 0.1f;  // units moved in a step that count as still
constexpr int kMostFoamsAStep = 8;
constexpr int kFoamSortingOrder = 5;
constexpr float kFoamSpread = 0.5f;  // how far a foam drifts from where it was made
constexpr float kFoamGrowth = 1.3f;
constexpr float kFoamTweenSeconds = 1;
constexpr float kHiddenFoamAlpha = 0.01f;

}  // namespace

void SpongeScript::Restart() {
    mFinishedSponge = false;
    mStarted = false;
    foamsInColliders.fill(0);
}

void SpongeScript::OnUpdate() {
    if (!mStarted) return;
    bool enough = true;
    for (int i = 0; i < kParts; ++i)
        enough = enough && foamsInColliders[i] >= minFoamsInColliders[i];
    if (enough) mFinishedSponge = true;
}

void SpongeScript::StartFoamingSound() {
    if (sound) return;
    sound = true;
    AudioManager::Instance()->PlaySound3(AudioManager::Sound_nuboShowerScreen_foam, true, 0, 1);
}

void SpongeScript::StopFoamingSound() {
    sound = false;
    AudioManager::Instance()->StopSound3();
}

// Scene objects are compared, not colliders, so a second collider on the same body part gives the
// same index. That index also selects the counts and the foam parent, so the scene lists must
// share one order.
int SpongeScript::PartOf(const engine::Collider2D& collider) const {
    for (std::size_t i = 0; i < mNuboColliders.size(); ++i)
        if (mNuboColliders[i] && &mNuboColliders[i]->sceneObject() == &collider.sceneObject())
            return static_cast<int>(i);
    return -1;
}

void SpongeScript::OnTriggerBegin(engine::Collider2D& other) {
    int part = PartOf(other);
    if (part < 0 || !mWorked.Takes(part, !foamingCO.running())) return;
    mWorked.Take(part);
    // StartFoam reads this index when it runs, so it is set before the routine starts.
    currentColliderIndex = part;
    if (foamingCO) {
        StopRoutine(foamingCO);
        foamingCO = {};
    }
    foamingCO = StartRoutine(StartFoam());
}

void SpongeScript::OnTriggerPersist(engine::Collider2D& other) {
    OnTriggerBegin(other);
}

void SpongeScript::OnTriggerEnd(engine::Collider2D& other) {
    // PartOf gives -1 for a foreign collider, which cannot match a part being touched, so the work
    // goes on.
    if (!mWorked.Ends(PartOf(other)) || !foamingCO) return;
    StopRoutine(foamingCO);
    foamingCO = {};
    StopFoamingSound();
}

engine::Routine SpongeScript::StartFoam() {
    const int p = currentColliderIndex;
    // The limit is looked at before each round of the foam pictures only.
    while (foamsInColliders[p] < maxFoamsInColliders[p] && !mFoams.empty()) {
        // The routine sleeps inside this loop, so mFoams must not be changed while it runs. With 3
        // pictures and up to 8 foams a step, a round begun at 59 of 60 can end at 83.
        for (const engine::Sprite& foam : mFoams) {
            engine::Vec3 last = sceneObject().position();
            co_await engine::Seconds(kStep);
            engine::Vec3 now = sceneObject().position();
            float d = std::hypot(now.x - last.x, now.y - last.y);
            if (d < kStillBelow) {
                StopFoamingSound();
                continue;
            }
            StartFoamingSound();
            // A move of 0.5 gives 1 foam, 2.7 gives 5, and 4 would give 9 but is cut to 8.
            int n = std::min(2 * static_cast<int>(d) + 1, kMostFoamsAStep);
            for (int i = 0; i < n; ++i)
                MakeFoam(foam, last, p);
        }
    }
}

void SpongeScript::MakeFoam(const engine::Sprite& picture, engine::Vec3 at, int part) {
    engine::SceneObject* parent =
        part < static_cast<int>(mFoamParents.size()) ? mFoamParents[part].get() : nullptr;
    engine::SceneObject& foam = world().CreateObject("Foam", nullptr);
    auto& renderer = foam.AddComponent<engine::SpriteRenderer>(picture);
    renderer.SetSortingOrder(kFoamSortingOrder);
    foam.SetPosition(at);
    if (parent) foam.SetParent(parent, true);
    engine::Vec3 target{at.x + kFoamSpread * engine::Random::Range(-1.0f, 1.0f),
                        at.y + kFoamSpread * engine::Random::Range(-1.0f, 1.0f), at.z};
    // Foam in Nubo's eyes would hide them: it counts, but barely shows.
    if (eyeMask && eyeMask->bounds().Contains({target.x, target.y}))
        renderer.SetColor(engine::Color::White().WithAlpha(kHiddenFoamAlpha));
    engine::tween::Move(foam, target, kFoamTweenSeconds);
    engine::tween::Scale(foam, kFoamGrowth, kFoamTweenSeconds);
    foamsInColliders[part] += 1;
}

}  // namespace game
