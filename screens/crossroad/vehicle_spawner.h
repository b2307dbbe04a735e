#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace game {

class FroggerScreenManager;

// One lane of the crossroad. Its cars are its children (each with a trigger
// collider relaying its contacts here); they drive along the lane's own x
// axis and start over at the lane's position after 46 units.
class VehicleSpawner : public engine::Behaviour {
  public:
    // How far a car drives before it starts over, in scene units.
    static constexpr float WRAP_DISTANCE = 46;
    // The lane that splashes through the puddle.
    static constexpr int PUDDLE_LAYER = 5;

    // The sorting order Vevo has while she is in this lane.
    int layer = 0;
    // Car speed in scene units per second along the lane's x axis.
    float mSpeed = 0.7f;
    engine::Ref<FroggerScreenManager> froggerScreenManager;

    // The puddle rule: a car entering the puddle splashes, in the puddle's lane only.
    void OnTriggerBegin(engine::Collider2D& other) override;
    // The collision rule: a car touching Vevo knocks her down while she is in this lane.
    void OnTriggerPersist(engine::Collider2D& other) override;

  protected:
    void OnCreate() override;

  private:
    engine::Routine SpawnVehicles();
};

}  // namespace game
