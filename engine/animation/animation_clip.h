#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/animation/animation_track.h"
#include "engine/animation/keyframes.h"
#include "engine/animation/type_name.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace engine {

enum class Wrap { Once, Loop };

// The picture type of a component with sprite()/SetSprite(...).
template <class T>
using SpriteOf = std::remove_cvref_t<decltype(std::declval<T&>().sprite())>;

// A call into the controller's object at a moment of a clip.
struct AnimationEvent {
    float time = 0;
    std::string receiver;  // the class it calls, for log lines
    // Returns false when the object has no receiver to call.
    std::function<bool(SceneObject&)> call;
};

// A clip: a length, once or looping, keyframe tracks and events. Built by
// content code; tracks address the controller's object ("") or a descendant
// by path ("Phone/Screen"). Every Add returns the clip, so calls chain.
class AnimationClip {
  public:
    AnimationClip(std::string name, float length, Wrap wrap = Wrap::Once);
    AnimationClip(AnimationClip&&) = default;
    AnimationClip& operator=(AnimationClip&&) = default;

    const std::string& name() const { return mName; }
    float length() const { return mLength; }
    bool loops() const { return mWrap == Wrap::Loop; }
    const std::vector<std::unique_ptr<AnimationTrack>>& tracks() const { return mTracks; }
    // In time order; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return mEvents; }

    // Local position, local Euler angles and local scale of the object at `path`.
    AnimationClip& AddPositionTrack(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& AddRotationTrack(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& AddScaleTrack(std::string path, std::vector<Keyframe<Vec3>> keys);
    // The object's own active flag (stepped).
    AnimationClip& AddActiveTrack(std::string path, std::vector<Keyframe<bool>> keys);

    // The colour of the T at `path` (any component with color()/SetColor(Color)).
    template <class T>
    requires std::derived_from<T, Component> AnimationClip& AddColorTrack(
        std::string path, std::vector<Keyframe<Color>> keys) {
        return AddTrack<T, Color>(
            std::move(path), std::move(keys), [](T& t) -> Color { return t.color(); },
            [](T& t, Color c) { t.SetColor(c); });
    }
    // Its alpha alone; the colour stays free for code to change.
    template <class T>
    requires std::derived_from<T, Component> AnimationClip& AddAlphaTrack(
        std::string path, std::vector<Keyframe<float>> keys) {
        return AddTrack<T, float>(
            std::move(path), std::move(keys), [](T& t) -> float { return t.color().a; },
            [](T& t, float alpha) {
                Color color = t.color();
                color.a = alpha;
                t.SetColor(color);
            });
    }
    // Its picture (any component with sprite()/SetSprite), stepped.
    template <class T>
    requires std::derived_from<T, Component> AnimationClip& AddSpriteTrack(
        std::string path, std::vector<Keyframe<SpriteOf<T>>> keys) {
        return AddTrack<T, SpriteOf<T>>(
            std::move(path), std::move(keys), [](T& t) { return SpriteOf<T>(t.sprite()); },
            [](T& t, SpriteOf<T> sprite) { t.SetSprite(std::move(sprite)); }, KeyBlend::Step);
    }
    // An interface rectangle's anchored position.
    template <class T>
    requires std::derived_from<T, Component> AnimationClip& AddAnchoredPositionTrack(
        std::string path, std::vector<Keyframe<Vec2>> keys) {
        return AddTrack<T, Vec2>(
            std::move(path), std::move(keys), [](T& t) -> Vec2 { return t.anchoredPosition(); },
            [](T& t, Vec2 v) { t.SetAnchoredPosition(v); });
    }
    // Any property of the object (Target = SceneObject) or of one of its components.
    template <class Target, class V>
    AnimationClip& AddTrack(std::string path, std::vector<Keyframe<V>> keys,
                            typename PropertyTrack<Target, V>::Getter get,
                            typename PropertyTrack<Target, V>::Setter set,
                            KeyBlend blend = KeyBlend::Linear) {
        return AddTrack(std::make_unique<PropertyTrack<Target, V>>(
            std::move(path), std::move(keys), std::move(get), std::move(set), blend));
    }
    AnimationClip& AddTrack(std::unique_ptr<AnimationTrack> track);

    // At `time`, calls `method` with `args` on the controller object's B, checked
    // at compile time: AddEvent<Screen1Manager>(0.5f, &Screen1Manager::OnPhoneShown).
    // A method that returns a Routine is started on B as a timed routine.
    template <class B, class Method, class... Args>
    requires std::derived_from<B, Component> && std::invocable<Method, B&, const Args&...>
        AnimationClip& AddEvent(float time, Method method, Args... args) {
        using Result = std::invoke_result_t<Method, B&, const Args&...>;
        auto call = [method, args...](SceneObject& object) -> bool {
            B* receiver = object.GetComponent<B>();
            if (!receiver) return false;
            if constexpr (std::same_as<Result, Routine>) {
                static_assert(std::derived_from<B, Behaviour>, "routines run on behaviours");
                receiver->StartRoutine(std::invoke(method, *receiver, args...));
            } else {
                std::invoke(method, *receiver, args...);
            }
            return true;
        };
        return AddEvent(time, TypeName<B>(), std::move(call));
    }
    AnimationClip& AddEvent(float time, std::string receiver,
                            std::function<bool(SceneObject&)> call);

  private:
    std::string mName;
    float mLength;
    Wrap mWrap;
    std::vector<std::unique_ptr<AnimationTrack>> mTracks;
    std::vector<AnimationEvent> mEvents;
};

}  // namespace engine
