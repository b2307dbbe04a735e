#pragma once

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {

// The base of the game's services: one instance of T per run, found in the
// loaded scenes or made on first use and kept across scene loads. Each T has
// its own instance, lock and quitting flag.
//
// T names itself for the log with `static constexpr const char* kTypeName`.
// T's creation and enable hooks must not call T::Instance(): they run while
// the lock is held.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    // The one instance of T, or nullptr once an instance of T has been destroyed.
    static T* Instance();

    // Does nothing; Instance()->JustInitialize() makes sure the service exists.
    void JustInitialize() {}

    // Tests only: forgets the instance and clears the quitting flag, so that a
    // test with a fresh World starts as a fresh run. Never called by the game.
    static void ResetForTests();

  protected:
    // Once an instance is gone the service is never made again in this run
    // (normally that means the application is shutting down). Subclasses
    // overriding this must call it.
    void OnDestroy() override { State().applicationIsQuitting = true; }

  private:
    struct SharedState {
        engine::Ref<T> instance;
        std::mutex lock;
        bool applicationIsQuitting = false;
    };
    static SharedState& State() {
        static SharedState state;
        return state;
    }
    static std::string TypeName() { return T::kTypeName; }
    static T* Adopt(const std::vector<T*>& found);
    static T* Create(engine::World& world);
};

template <class T>
T* Singleton<T>::Instance() {
    static_assert(std::is_base_of_v<Singleton<T>, T>, "T derives from Singleton<T>");
    SharedState& state = State();
    // A plain read: shutdown happens on the main thread.
    if (state.applicationIsQuitting) {
        engine::Log::Warning("[Singleton] Instance '" + TypeName() +
                             "' already destroyed on application quit. Won't create again - "
                             "returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.instance) return state.instance.get();
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("[Singleton] No running world to hold '" + TypeName() + "'");
        return nullptr;
    }
    std::vector<T*> found = world->FindAll<T>();
    if (!found.empty()) return Adopt(found);
    return Create(*world);
}

template <class T>
T* Singleton<T>::Adopt(const std::vector<T*>& found) {
    SharedState& state = State();
    state.instance = found.front();
    if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
    } else {
        engine::Log::Info("[Singleton] Using instance already created: " +
                          found.front()->sceneObject().name());
    }
    return found.front();
}

template <class T>
T* Singleton<T>::Create(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("(singleton) " + TypeName());
    world.KeepAcrossSceneLoads(&object);
    T& created = object.AddComponent<T>();
    State().instance = &created;
    engine::Log::Info("[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
                      object.name() + "' was created and will be kept across scene loads.");
    return &created;
}

template <class T>
void Singleton<T>::ResetForTests() {
    SharedState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.instance.reset();
    state.applicationIsQuitting = false;
}

}  // namespace game
