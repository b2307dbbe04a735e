#include <cmath>

#include "engine/tween/tweens.h"

namespace engine::tween {
namespace {

// The difference to an angle the short way round, in -180..180.
float ShortestTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

}  // namespace

Tween Move(SceneObject& object, Vec3 to, float duration) {
    Vec3 from = object.position();
    SceneObject* at = &object;
    return detail::Start(object, duration, [at, from, to](float eased) {
        at->SetPosition(detail::Mix(from, to, eased));
    });
}

Tween MoveX(SceneObject& object, float x, float duration) {
    float from = object.position().x;
    SceneObject* at = &object;
    return detail::Start(object, duration, [at, from, x](float eased) {
        Vec3 position = at->position();
        position.x = detail::Mix(from, x, eased);
        at->SetPosition(position);
    });
}

Tween Rotate(SceneObject& object, Vec3 to, float duration, RotateMode mode) {
    Vec3 from = object.eulerAngles();
    Vec3 end = to;
    if (mode == RotateMode::Shortest)
        end = from + Vec3{ShortestTurn(from.x, to.x), ShortestTurn(from.y, to.y),
                          ShortestTurn(from.z, to.z)};
    SceneObject* at = &object;
    return detail::Start(object, duration, [at, from, end, to](float eased) {
        // The last write is the angle asked for, whichever way it was reached.
        at->SetEulerAngles(eased == 1.0f ? to : detail::Mix(from, end, eased));
    });
}

Tween RotateBy(SceneObject& object, Vec3 by, float duration) {
    SceneObject* at = &object;
    // Adds only its own change since the last update, so that other tweens
    // turning the same object add up instead of overwriting each other.
    return detail::Start(object, duration, [at, by, done = 0.0f](float eased) mutable {
        at->SetLocalEulerAngles(at->localEulerAngles() + by * (eased - done));
        done = eased;
    });
}

Tween Scale(SceneObject& object, Vec3 to, float duration) {
    Vec3 from = object.localScale();
    SceneObject* at = &object;
    return detail::Start(object, duration, [at, from, to](float eased) {
        at->SetLocalScale(detail::Mix(from, to, eased));
    });
}

Tween Scale(SceneObject& object, float to, float duration) {
    return Scale(object, Vec3{to, to, to}, duration);
}

int KillAllOn(const SceneObject& object) {
    auto* system = object.world().findSystem<TweenSystem>();
    return system ? system->KillOwner(object) : 0;
}

}  // namespace engine::tween
