#pragma once

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "screens/creature_shower/worked_part.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SceneObject;
}  // namespace engine

namespace game {

// The sponge of the creature shower. Rubbed over one of Nubo's five body
// parts, it leaves foam along its path; a pass is complete once every part
// carries its minimum of foam. It acts on contact at any time; the pass only
// decides when completion is reported.
class SpongeScript : public engine::Behaviour {
  public:
    static constexpr int kParts = 5;

    // Scene content.
    std::vector<engine::Sprite> mFoams;
    std::vector<engine::Ref<engine::Collider2D>> mNuboColliders;
    std::vector<engine::Ref<engine::SceneObject>> mFoamParents;
    engine::Ref<engine::BoxCollider2D> eyeMask;

    std::array<int, kParts> foamsInColliders{};
    std::array<int, kParts> maxFoamsInColliders{60, 90, 60, 60, 60};
    std::array<int, kParts> minFoamsInColliders{15, 35, 15, 15, 15};
    int currentColliderIndex = 0;
    bool sound = false;
    engine::RoutineHandle foamingCO;

    bool FinishedSponge() const { return mFinishedSponge; }
    bool Started() const { return mStarted; }

    void StartSponge() { mStarted = true; }
    // A new pass: the counts start again; the foam already made stays.
    void Restart();
    void StartFoamingSound();
    void StopFoamingSound();

    void OnUpdate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;
    void OnTriggerPersist(engine::Collider2D& other) override;
    void OnTriggerEnd(engine::Collider2D& other) override;

  private:
    engine::Routine StartFoam();
    void MakeFoam(const engine::Sprite& picture, engine::Vec3 at, int part);
    // The index of the body part with this collider's object, or -1.
    int PartOf(const engine::Collider2D& collider) const;

    bool mFinishedSponge = false;
    bool mStarted = false;
    WorkedPart mWorked;
};

}  // namespace game
