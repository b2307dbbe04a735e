/*
 * Moves a cloud by its speed in each physics step and, past a limit on the left, draws new random
 * values and puts it back on the right.
 */
#include "screens/park/cloud_script.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "engine/ui/ui_rect.h"
#include "shell/constants.h"

namespace game {
namespace {

float RandomSign() {
    return engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
}

}  // namespace

void CloudScript::OnCreate() {
    mRT = sceneObject().GetComponent<engine::UIRect>();
    StartCloudMovement();
}

void CloudScript::StartCloudMovement() {
    mMoveVector = {engine::Random::Range(-40.0f, -20.0f), 0};
    sceneObject().SetLocalEulerAngles({0, 0, engine::Random::Range(-10.0f, 10.0f)});
    float s = engine::Random::Range(0.8f, 1.4f);
    // Either way mirrored, each axis drawn on its own.
    float sx = RandomSign() * s;
    float sy = RandomSign() * s;
    sceneObject().SetLocalScale({sx, sy, 0});
    mSize = mRT ? mRT->size().x : 0;
}

void CloudScript::OnPhysicsStep() {
    if (!mRT) return;
    engine::Vec2 at = mRT->anchoredPosition();
    float step = time().fixedDeltaTime;
    at = {at.x + mMoveVector.x * step, at.y + mMoveVector.y * step};
    const float width = Constants::SCREEN_REF_WIDTH;
    // The limit uses the old scale and the way back the new one, drawn in between. With size plus
    // width at 1300, a cloud of scale 1.2 leaves at -780 and, redrawn at 0.8, returns at 520. The
    // scale may be negative from mirroring, hence fabs.
    if (at.x < -(mSize + width) * std::fabs(sceneObject().localScale().x) * 0.5f) {
        StartCloudMovement();
        at.x = (mSize + width) * std::fabs(sceneObject().localScale().x) * 0.5f;
    }
    mRT->SetAnchoredPosition(at);
}

}  // namespace game
