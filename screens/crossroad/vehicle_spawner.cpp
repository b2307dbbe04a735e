/*
 * Drives one lane: a routine moves the child cars along the local x axis each frame, while the
 * contact handlers report splashes and hits to the screen manager. Vevo counts as in the lane when
 * her sorting order equals its layer.
 */
#include "screens/crossroad/vehicle_spawner.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "screens/crossroad/frogger_screen_manager.h"

namespace game {

void VehicleSpawner::OnCreate() {
    StartRoutine(SpawnVehicles());
}

engine::Routine VehicleSpawner::SpawnVehicles() {
    for (;;) {
        co_await engine::EndOfFrame();
        const float step = mSpeed * deltaTime();
        for (std::size_t i = 0; i < sceneObject().childCount(); ++i) {
            engine::SceneObject* car = sceneObject().child(i);
            engine::Vec3 local = car->localPosition();
            local.x += step;
            car->SetLocalPosition(local);
            // The absolute value makes lanes with a negative speed wrap as well.
            if (std::abs(local.x) > WRAP_DISTANCE) car->SetPosition(sceneObject().position());
        }
    }
}

void VehicleSpawner::OnTriggerBegin(engine::Collider2D& other) {
    if (other.sceneObject().name() == "Puddle" && layer == PUDDLE_LAYER && froggerScreenManager)
        froggerScreenManager->PuddleSplash();
}

void VehicleSpawner::OnTriggerPersist(engine::Collider2D& other) {
    if (other.sceneObject().name() != "Vevo" || !froggerScreenManager) return;
    auto* renderer = other.sceneObject().GetComponent<engine::SpriteRenderer>();
    // Checked throughout the contact, because her order can change while a car already overlaps
    // her.
    if (renderer && renderer->sortingOrder() == layer) froggerScreenManager->VevoDeath();
}

}  // namespace game
