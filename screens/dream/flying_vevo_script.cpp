/*
 * Handles what Vevo touches in flight. A good object swells and fades away while the "Good"
 * reaction is switched on; a bad one pops and leads to StrikeOut, which the screen manager also
 * calls when she reaches the floor. The flags set here are not cleared here.
 */
#include "screens/dream/flying_vevo_script.h"

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

constexpr int kReactionLayer = 2;

}  // namespace

void FlyingVevoScript::OnTriggerBegin(engine::Collider2D& other) {
    engine::SceneObject& object = other.sceneObject();
    if (object.name() == "Good") {
        AudioManager::Instance()->PlaySound2(AudioManager::Sound_dreamScreen_good, false, 0, 1, 1);
        if (screenAnimator) {
            screenAnimator->SetLayerWeight(kReactionLayer, 1);
            screenAnimator->SetBool("Good", true);
        }
        // The drift has to stop first, so that the object swells where it was touched.
        engine::tween::KillAllOn(object);
        engine::tween::Scale(object, 2, 0.5f);
        if (auto* renderer = object.GetComponent<engine::SpriteRenderer>())
            engine::tween::Fade(*renderer, 0, 0.5f);
        // The second leaves time for the half-second tweens to finish.
        world().Destroy(&object, 1);
    } else if (object.name() == "Bad") {
        StartRoutine(BadObjectDestroy(&object));
        StrikeOut();
    }
}

void FlyingVevoScript::StrikeOut() {
    AudioManager::Instance()->PlaySound2(AudioManager::Sound_dreamScreen_bad, false, 0, 1, 1);
    if (screenAnimator) {
        screenAnimator->SetLayerWeight(kReactionLayer, 1);
        screenAnimator->SetBool("Bad", true);
    }
}

// Takes a Ref because the object may be destroyed during the wait, for example by a restart of the
// run; hence the second test.
engine::Routine FlyingVevoScript::BadObjectDestroy(engine::Ref<engine::SceneObject> object) {
    if (!object) co_return;
    engine::tween::KillAllOn(*object);
    engine::tween::Scale(*object, 1.5f, 0.1f);
    co_await engine::Seconds(0.1f);
    if (!object) co_return;
    object->SetActive(false);
    world().Destroy(object.get(), 0.5f);
}

}  // namespace game
