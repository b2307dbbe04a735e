#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "screens/creature_shower/worked_part.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

namespace game {

// The shower head of the creature shower. Held over one of Nubo's body
// parts, it rinses the foam off in small batches: the foam drops, slides to
// the sink hole and fades, and some batches leave a puddle that drains too.
// A pass is complete once no foam is left on any part.
class ShowerHeadScript : public engine::Behaviour {
  public:
    // Scene content.
    std::vector<engine::Ref<engine::Collider2D>> mNuboColliders;
    std::vector<engine::Ref<engine::SceneObject>> mFoamParents;
    engine::Ref<engine::SceneObject> mWashedFoamsParent;
    engine::Ref<engine::SceneObject> mPuddlesParent;
    engine::Vec3 mSinkHolePos;
    std::vector<engine::Sprite> mPuddles;

    int currentColliderIndex = 0;
    engine::RoutineHandle removeFoamCO;

    bool FinishedShowering() const { return mFinishedShowering; }
    bool Started() const { return mStarted; }

    void StartShower() { mStarted = true; }
    void Restart();

    void OnUpdate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;
    void OnTriggerPersist(engine::Collider2D& other) override;
    void OnTriggerEnd(engine::Collider2D& other) override;

  private:
    engine::Routine StartRemoveFoam();
    engine::Routine WashFoam(engine::Ref<engine::SceneObject> foam, bool puddle);
    engine::Routine CreatePuddle(engine::Vec3 fallPoint);
    int PartOf(const engine::Collider2D& collider) const;

    bool mFinishedShowering = false;
    bool mStarted = false;
    WorkedPart mWorked;
};

}  // namespace game
