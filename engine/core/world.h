#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/frame_system.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"

namespace engine {

// The running game: loaded scenes, the clock, input, routines and the engine's
// frame systems. One frame, in order:
//   1. a scene load requested earlier completes;
//   2. the physics steps due (trigger contacts, then physics-step hooks);
//   3. pointer and key events;
//   4. start hooks of new behaviours, then per-frame hooks;
//   5. routines waiting for the next frame or for seconds;
//   6. tweens and animation controllers (animation events fire here);
//   7. after-update hooks, then timed destructions;
//   8. drawing (the backend's callback);
//   9. routines waiting for the end of the frame; destroyed objects are freed.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run (the last one made that still lives).
    static World* Current();

    const Time& time() const { return mTime; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float step) { mTime.fixedDeltaTime = step; }
    Input& input() { return mInput; }
    SceneLoader& sceneLoader() { return mLoader; }
    RoutineScheduler& routines() { return mRoutines; }

    // Scenes.
    Scene* activeScene() const { return mActiveScene; }
    // The name and build index of the active scene ("" and -1 when none).
    std::string activeSceneName() const;
    int activeSceneBuildIndex() const;
    // Replaces every loaded scene with a registered one, at once (start-up).
    bool LoadScene(const std::string& name);
    // Makes an empty active scene (tests and tools).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene& persistentScene() { return *mPersistent; }
    std::vector<Scene*> loadedScenes() const;

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys at once: disable and destruction hooks run, references test
    // empty, the memory is released at the end of the frame.
    void Destroy(SceneObject* object);
    // Destroys after this many seconds of game time (a timer of the object's scene).
    void Destroy(SceneObject* object, float delaySeconds);
    void Destroy(Component* component);
    // Moves a root object into the scene that survives scene loads.
    void KeepAcrossSceneLoads(SceneObject* object);

    // The first active object with this name, in hierarchy order.
    SceneObject* Find(std::string_view name) const;
    // Components of type T on active objects of the loaded scenes.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Scene* scene : loadedScenes())
            for (SceneObject* root : scene->roots()) {
                auto found = root->GetComponentsInChildren<T>(false);
                out.insert(out.end(), found.begin(), found.end());
            }
        return out;
    }
    template <class T>
    T* FindFirst() const {
        auto all = FindAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    // The frame system of type S, made on first use with S(World&).
    template <class S>
    S& system() {
        auto it = mSystemIndex.find(std::type_index(typeid(S)));
        if (it != mSystemIndex.end()) return static_cast<S&>(*it->second);
        auto made = std::make_unique<S>(*this);
        S& ref = *made;
        AddSystem(std::type_index(typeid(S)), std::move(made));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        auto it = mSystemIndex.find(std::type_index(typeid(S)));
        return it == mSystemIndex.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Runs one frame of `unscaledStep` real seconds. `draw` runs in the
    // drawing phase.
    void Step(double unscaledStep, const std::function<void()>& draw = {});

  private:
    friend class SceneObject;
    friend class Component;

    void AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system);
    std::vector<FrameSystem*> SystemsNow() const;
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void DestroyTree(SceneObject& object);
    void CompleteSceneLoad();
    void ReplaceScenes(const std::string& name);
    void RunPhysics();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void RunTimedDestructions();
    void FreeDestroyed();
    template <class Fn>
    void ForEachLiveBehaviour(Fn&& fn) {
        for (std::size_t i = 0, n = mBehaviours.size(); i < n; ++i) {
            Behaviour* behaviour = mBehaviours[i];
            if (behaviour && behaviour->isActiveAndEnabled()) fn(*behaviour);
        }
    }

    Time mTime;
    Input mInput;
    SceneLoader mLoader;
    RoutineScheduler mRoutines{mTime};
    std::unique_ptr<Scene> mPersistent;
    std::vector<std::unique_ptr<Scene>> mScenes;
    Scene* mActiveScene = nullptr;
    double mPhysicsAccumulator = 0;
    double mPhysicsClock = 0;

    std::vector<Behaviour*> mBehaviours;
    bool mBehavioursHaveGaps = false;

    std::vector<std::unique_ptr<FrameSystem>> mSystems;
    std::unordered_map<std::type_index, FrameSystem*> mSystemIndex;

    std::vector<std::unique_ptr<SceneObject>> mDestroyedObjects;
    std::vector<std::unique_ptr<Component>> mDestroyedComponents;
    std::vector<std::unique_ptr<Scene>> mUnloadedScenes;
    World* mPreviousCurrent = nullptr;
};

}  // namespace engine
