#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/animation/type_name.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"

namespace engine {

// What one track of one controller writes to, found when its state is entered.
struct TrackBinding {
    Ref<SceneObject> object;
    Ref<Component> component;  // empty for tracks on the object itself
};

// One animated property of a clip, on the controller's object or on a
// descendant named by a path of child names ("Arm/Hand"; "" is the object).
class AnimationTrack {
  public:
    explicit AnimationTrack(std::string path) : mPath(std::move(path)) {}
    virtual ~AnimationTrack() = default;

    const std::string& path() const { return mPath; }

    // Finds the target under `root`. On failure the binding is empty and
    // `problem` says what is missing.
    virtual TrackBinding Bind(SceneObject& root, std::string& problem) const = 0;
    // Writes the value at `time`, blended over the current value by `weight`
    // in (0, 1]. Stepped values are written when the weight is at least 0.5.
    virtual void Apply(const TrackBinding& binding, float time, float weight) const = 0;

    // A track that sets the Sprite of a component: that component's type, and
    // its keys' sprites appended to `out`, so their pictures can be readied
    // before they show. Other tracks: null, and nothing appended.
    virtual const std::type_info* spriteTarget() const { return nullptr; }
    virtual void AppendKeyedSprites(std::vector<Sprite>& out) const { (void)out; }

  protected:
    SceneObject* FindTarget(SceneObject& root, std::string& problem) const {
        SceneObject* found = root.FindPath(mPath);
        if (!found) problem = "no object at path '" + mPath + "'";
        return found;
    }

  private:
    std::string mPath;
};

// A property of type V on a Target: the scene object itself or one of its
// components, read and written through the given functions.
template <class Target, class V>
class PropertyTrack : public AnimationTrack {
  public:
    using Getter = std::function<V(Target&)>;
    using Setter = std::function<void(Target&, V)>;

    PropertyTrack(std::string path, std::vector<Keyframe<V>> keys, Getter get, Setter set,
                  KeyBlend blend)
        : AnimationTrack(std::move(path)),
          mKeys(std::move(keys)),
          mGet(std::move(get)),
          mSet(std::move(set)),
          mBlend(blend) {
        SortKeys(mKeys);
    }

    TrackBinding Bind(SceneObject& root, std::string& problem) const override {
        SceneObject* object = FindTarget(root, problem);
        if (!object) return {};
        if constexpr (std::same_as<Target, SceneObject>) {
            return {Ref<SceneObject>(object), {}};
        } else {
            Target* component = object->GetComponent<Target>();
            if (!component) {
                problem = "no " + TypeName<Target>() + " on '" + object->name() + "'";
                return {};
            }
            return {Ref<SceneObject>(object), Ref<Component>(component)};
        }
    }

    void Apply(const TrackBinding& binding, float time, float weight) const override {
        Target* target = Resolve(binding);
        if (!target || mKeys.empty()) return;
        V value = SampleKeys(mKeys, time, mBlend);
        if constexpr (Blendable<V>) {
            if (mBlend == KeyBlend::Linear) {
                mSet(*target, weight >= 1 ? value : BlendValues(mGet(*target), value, weight));
                return;
            }
        }
        if (weight >= 0.5f) mSet(*target, std::move(value));
    }

    const std::type_info* spriteTarget() const override {
        if constexpr (std::same_as<V, Sprite>) {
            return &typeid(Target);
        } else {
            return nullptr;
        }
    }
    void AppendKeyedSprites(std::vector<Sprite>& out) const override {
        if constexpr (std::same_as<V, Sprite>) {
            for (const Keyframe<V>& key : mKeys)
                out.push_back(key.value);
        } else {
            (void)out;
        }
    }

  private:
    static Target* Resolve(const TrackBinding& binding) {
        if constexpr (std::same_as<Target, SceneObject>) {
            return binding.object.get();
        } else {
            return static_cast<Target*>(binding.component.get());
        }
    }

    std::vector<Keyframe<V>> mKeys;
    Getter mGet;
    Setter mSet;
    KeyBlend mBlend;
};

}  // namespace engine
