#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine {

// How Rotate reaches its angle: the shortest way round (at most 180 degrees a
// side), or the full difference, so that -720 from 0 makes two whole turns.
enum class RotateMode { Shortest, FullAngle };

// Anything a tween can belong to: it tells when it dies and in which world it lives.
template <class T>
concept TweenOwner = requires(const T& t) {
    { t.lifeToken() } -> std::convertible_to<std::shared_ptr<const LifeToken>>;
    { t.world() } -> std::convertible_to<World&>;
};
template <class T>
concept ColorTweenable = TweenOwner<T> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept AnchorTweenable = TweenOwner<T> && requires(T& t, Vec2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vec2>;
    t.SetAnchoredPosition(v);
};
template <class T>
concept VolumeTweenable = TweenOwner<T> && requires(T& t, float v) {
    { t.volume() } -> std::convertible_to<float>;
    t.SetVolume(v);
};

// Tweens start from the target's current value, run on game time (held while
// the time scale is 0) with the OutQuad ease unless told otherwise, and end
// quietly when their target is destroyed. A duration of 0 or less ends at the
// next tween update.
namespace tween {

namespace detail {

template <class V>
V Mix(V from, V to, float eased) {
    return eased == 1.0f ? to : from + (to - from) * eased;
}

template <TweenOwner T>
TweenSpec SpecFor(const T& target, float duration) {
    TweenSpec spec;
    spec.life = target.lifeToken();
    spec.target = &target;
    if constexpr (std::derived_from<T, Component>) {
        spec.owner = &target.sceneObject();
    } else if constexpr (std::same_as<T, SceneObject>) {
        spec.owner = &target;
    }
    spec.duration = duration;
    return spec;
}

template <TweenOwner T>
Tween Start(const T& target, float duration, std::function<void(float)> apply) {
    TweenSpec spec = SpecFor(target, duration);
    spec.apply = std::move(apply);
    return target.world().template system<TweenSystem>().Start(std::move(spec));
}

}  // namespace detail

// To a world position.
Tween Move(SceneObject& object, Vec3 to, float duration);
// The world x alone; y and z stay free for others to change.
Tween MoveX(SceneObject& object, float x, float duration);
// To world Euler angles in degrees.
Tween Rotate(SceneObject& object, Vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
// By a relative angle. Several at once on one object add up.
Tween RotateBy(SceneObject& object, Vec3 by, float duration);
// To a local scale.
Tween Scale(SceneObject& object, Vec3 to, float duration);
Tween Scale(SceneObject& object, float to, float duration);

// The alpha of anything with color()/SetColor(Color); the colour itself is
// left to others.
template <ColorTweenable T>
Tween Fade(T& target, float alpha, float duration) {
    float from = target.color().a;
    T* at = &target;
    return detail::Start(target, duration, [at, from, alpha](float eased) {
        Color color = at->color();
        color.a = detail::Mix(from, alpha, eased);
        at->SetColor(color);
    });
}

// An interface rectangle's anchored position; snapping rounds to whole units.
template <AnchorTweenable T>
Tween AnchorPos(T& target, Vec2 to, float duration, bool snapping = false) {
    Vec2 from = target.anchoredPosition();
    T* at = &target;
    return detail::Start(target, duration, [at, from, to, snapping](float eased) {
        Vec2 value = detail::Mix(from, to, eased);
        if (snapping) value = {std::round(value.x), std::round(value.y)};
        at->SetAnchoredPosition(value);
    });
}

// An audio channel's volume.
template <VolumeTweenable T>
Tween Volume(T& target, float to, float duration) {
    float from = target.volume();
    T* at = &target;
    return detail::Start(target, duration, [at, from, to](float eased) {
        at->SetVolume(detail::Mix(from, to, eased));
    });
}

// Any float, read once at the start and written each update. The tween
// belongs to `owner`: it ends with it and KillAll(owner) stops it.
template <TweenOwner T>
Tween To(const T& owner, const std::function<float()>& get, std::function<void(float)> set,
         float to, float duration) {
    float from = get();
    return detail::Start(owner, duration, [set = std::move(set), from, to](float eased) {
        set(detail::Mix(from, to, eased));
    });
}

// Kills every tween whose target is `target`; returns how many.
template <TweenOwner T>
int KillAll(const T& target) {
    auto* system = target.world().template findSystem<TweenSystem>();
    return system ? system->KillTarget(&target) : 0;
}

// Kills the tweens of an object and those of its components.
int KillAllOn(const SceneObject& object);

}  // namespace tween
}  // namespace engine
