/*
 * Runs the frame loop and owns scenes, objects, components and frame systems. Step advances the
 * clock, then takes the phases in a fixed order over the frame systems and the registered
 * behaviours. Destruction has two halves: Destroy runs the hooks, marks the life token dead and
 * parks the owning pointer in a list, and FreeDestroyed releases the memory once the frame is
 * over, so raw pointers still on the stack stay valid until then. Replaced scenes are parked in
 * the same way.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {
namespace {

// A function-local static is built on the first call, so static initialization order does not
// matter. The reference lets the constructor and destructor assign through it.
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}

// Physics steps a single frame may run; a longer stall drops the rest rather
// than freezing the game in catch-up.
constexpr int kMaxPhysicsStepsPerFrame = 8;
// Absorbs rounding in summed times; without it a step or destruction that falls due exactly now
// could slip to the next frame.
constexpr double kTimeSlack = 1e-9;

}  // namespace

World::World() : mPersistent(std::make_unique<Scene>(*this, "KeptAcrossSceneLoads", -1)) {
    mPersistent->mAwake = true;
    mPreviousCurrent = CurrentWorld();
    CurrentWorld() = this;
}

World::~World() {
    // Every object is destroyed with its hooks, scenes first, then the kept ones.
    for (auto& scene : mScenes)
        for (SceneObject* root : scene->roots())
            Destroy(root);
    for (SceneObject* root : mPersistent->roots())
        Destroy(root);
    // Objects are freed before the systems, so destructors that run here can still reach a system.
    FreeDestroyed();
    mScenes.clear();
    mUnloadedScenes.clear();
    mSystems.clear();
    if (CurrentWorld() == this) CurrentWorld() = mPreviousCurrent;
}

World* World::Current() {
    return CurrentWorld();
}

void World::SetTimeScale(float scale) {
    // Negative scales become 0, which stops game time while unscaled time goes on.
    mTime.timeScale = scale < 0 ? 0 : scale;
}

std::string World::activeSceneName() const {
    return mActiveScene ? mActiveScene->name() : "";
}

int World::activeSceneBuildIndex() const {
    return mActiveScene ? mActiveScene->buildIndex() : -1;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : mScenes)
        out.push_back(scene.get());
    // The kept scene comes last, so Find prefers a match in the ordinary scenes.
    out.push_back(mPersistent.get());
    return out;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    mScenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& scene = *mScenes.back();
    scene.mAwake = true;
    if (!mActiveScene) mActiveScene = &scene;
    return scene;
}

bool World::LoadScene(const std::string& name) {
    // Checked before anything is torn down: an unknown name leaves the loaded scenes as they are.
    if (!mLoader.Find(name)) {
        Log::Error("Scene '" + name + "' is not in the scene list");
        return false;
    }
    ReplaceScenes(name);
    return true;
}

// The name must be registered, as the entry is used without a check.
void World::ReplaceScenes(const std::string& name) {
    const SceneLoader::Entry* entry = mLoader.Find(name);
    for (auto& scene : mScenes)
        for (SceneObject* root : scene->roots())
            Destroy(root);
    // Destroyed objects still point to their scene, so the old scenes must outlive them until
    // FreeDestroyed.
    for (auto& scene : mScenes)
        mUnloadedScenes.push_back(std::move(scene));
    mScenes.clear();
    mActiveScene = nullptr;

    mScenes.push_back(std::make_unique<Scene>(*this, name, entry->buildIndex));
    Scene& scene = *mScenes.back();
    // Set before the builder runs, so that parentless objects made through CreateObject land in
    // the new scene.
    mActiveScene = &scene;
    entry->builder(scene);
    scene.Awaken();
}

void World::CompleteSceneLoad() {
    mLoader.mCurrentFrame = mTime.frameCount;
    // A load requested in frame 10 completes in frame 11 at the earliest, so the requesting frame
    // finishes with its own scenes.
    if (!mLoader.mPending || mLoader.mPending->requestedInFrame >= mTime.frameCount) return;
    SceneLoader::Pending pending = std::move(*mLoader.mPending);
    // Cleared before the replacement, so a load requested by a hook or builder is not wiped out
    // afterwards.
    mLoader.mPending.reset();
    ReplaceScenes(pending.name);
    SceneLoader::MarkDone(*pending.operation);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->scene()->CreateObject(std::move(name), parent);
    Scene& scene = mActiveScene ? *mActiveScene : *mPersistent;
    return scene.CreateObject(std::move(name));
}

void World::Destroy(SceneObject* object) {
    if (!object || object->destroyed()) return;
    // Disable hooks run while the whole subtree still counts as alive; only then does DestroyTree
    // mark it dead.
    if (object->mActiveInHierarchy) object->GoInactive();
    if (object->destroyed()) return;  // a disable hook destroyed it already
    DestroyTree(*object);
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object->mParent) {
        auto& siblings = parent->mChildren;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& child) { return child.get() == object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = object->mScene->TakeRoot(*object);
    }
    if (owned) mDestroyedObjects.push_back(std::move(owned));
}

// Goes from the object to its components, then its children. The object is marked dead first, so a
// hook that calls Destroy on it again returns at once.
void World::DestroyTree(SceneObject& object) {
    object.mLife->alive = false;
    // Indexing and rereading the size copes with an OnDestroy hook that adds a component and makes
    // the vector reallocate.
    for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
        Component* component = object.mComponents[i].get();
        if (component->destroyed()) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            behaviour->StopAllRoutines();
            UnregisterBehaviour(behaviour);
        }
        component->OnDestroy();
        component->mLife->alive = false;
    }
    for (SceneObject* child : object.children())
        DestroyTree(*child);
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroyed()) return;
    // Written as a negation so that NaN, like zero and negative delays, destroys at once.
    if (!(delaySeconds > 0)) {
        Destroy(object);
        return;
    }
    // The due time is in game time: a delay of 1.5 set at time 10 falls due at 11.5, which takes 3
    // real seconds at time scale 0.5.
    object->mScene->mTimedDestructions.push_back(
        {Ref<SceneObject>(object), mTime.time + delaySeconds});
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed()) return;
    if (component->mLive) component->GoDormant();
    if (component->destroyed()) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        behaviour->StopAllRoutines();
        UnregisterBehaviour(behaviour);
    }
    component->OnDestroy();
    component->mLife->alive = false;
    auto& list = component->mOwner->mComponents;
    // Searched only after the hooks have run, since they may have changed the list.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& owned) { return owned.get() == component; });
    if (it != list.end()) {
        mDestroyedComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::KeepAcrossSceneLoads(SceneObject* object) {
    if (!object || object->destroyed() || object->mScene == mPersistent.get()) return;
    // Only a root can change scenes, so a child is first detached, keeping its world position.
    if (object->mParent) object->SetParent(nullptr, true);
    std::unique_ptr<SceneObject> root = object->mScene->TakeRoot(*object);
    if (!root) return;
    // The whole subtree must name the new scene, because Destroy later asks the object's scene to
    // give up the root.
    object->SetSceneRecursive(mPersistent.get());
    mPersistent->AddRoot(std::move(root));
}

SceneObject* World::Find(std::string_view name) const {
    // Depth first through the loaded scenes, active objects only.
    std::vector<SceneObject*> stack;
    for (Scene* scene : loadedScenes()) {
        auto roots = scene->roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            stack.push_back(*it);
        while (!stack.empty()) {
            SceneObject* at = stack.back();
            stack.pop_back();
            if (!at->activeInHierarchy()) continue;
            if (at->name() == name) return at;
            // Pushed in reverse so the first child is popped first: children B and C go on as C, B
            // and are visited as B, C.
            for (std::size_t i = at->childCount(); i-- > 0;)
                stack.push_back(at->child(i));
        }
    }
    return nullptr;
}

void World::AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system) {
    mSystemIndex[type] = system.get();
    mSystems.push_back(std::move(system));
    // Sorting moves the owning pointers, not the systems, so the raw pointers in the index stay
    // valid. Systems of equal order keep their order of creation.
    std::stable_sort(mSystems.begin(), mSystems.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

std::vector<FrameSystem*> World::SystemsNow() const {
    // A copy: a system made during a phase (a first tween from an animation
    // event) joins from the next phase on, without breaking this loop.
    std::vector<FrameSystem*> systems;
    systems.reserve(mSystems.size());
    for (const auto& system : mSystems)
        systems.push_back(system.get());
    return systems;
}

void World::RegisterBehaviour(Behaviour* behaviour) {
    mBehaviours.push_back(behaviour);
}

void World::UnregisterBehaviour(Behaviour* behaviour) {
    auto it = std::find(mBehaviours.begin(), mBehaviours.end(), behaviour);
    if (it != mBehaviours.end()) {
        *it = nullptr;  // compacted at the end of the frame; loops skip gaps
        mBehavioursHaveGaps = true;
    }
}

void World::Step(double unscaledStep, const std::function<void()>& draw) {
    // Negative and NaN steps count as 0; the frame still runs.
    if (!(unscaledStep >= 0)) unscaledStep = 0;
    double scaledStep = unscaledStep * mTime.timeScale;
    mTime.frameCount += 1;
    mTime.unscaledDeltaTime = static_cast<float>(unscaledStep);
    mTime.deltaTime = static_cast<float>(scaledStep);
    mTime.unscaledTime += unscaledStep;
    mTime.time += scaledStep;

    CompleteSceneLoad();
    RunPhysics();
    for (FrameSystem* system : SystemsNow())
        system->ProcessInput();
    RunStartsAndUpdates();
    mRoutines.ResumeFrameWaits();
    for (FrameSystem* system : SystemsNow())
        system->Animate(mTime.deltaTime, mTime.unscaledDeltaTime);
    RunLateUpdates();
    RunTimedDestructions();
    if (draw) draw();
    mRoutines.ResumeEndOfFrameWaits();
    FreeDestroyed();
}

void World::RunPhysics() {
    mPhysicsAccumulator += mTime.time - mPhysicsClock;
    mPhysicsClock = mTime.time;
    float step = mTime.fixedDeltaTime;
    if (!(step > 0)) return;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. A frame of 0.5
    // runs eight steps, covering 0.16, and drops the other 0.34.
    while (mPhysicsAccumulator + kTimeSlack >= step) {
        mPhysicsAccumulator -= step;
        if (++steps > kMaxPhysicsStepsPerFrame) {
            mPhysicsAccumulator = 0;
            break;
        }
        for (FrameSystem* system : SystemsNow())
            system->PhysicsStep(step);
        ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnPhysicsStep(); });
    }
}

void World::RunStartsAndUpdates() {
    ForEachLiveBehaviour([](Behaviour& behaviour) {
        if (!behaviour.mStarted) {
            behaviour.mStarted = true;
            behaviour.OnStart();
        }
    });
    ForEachLiveBehaviour([](Behaviour& behaviour) {
        // A behaviour made during the start pass lies beyond that loop's fixed count. It is
        // skipped here and gets OnStart in the next frame, before its first update.
        if (behaviour.mStarted) behaviour.OnUpdate();
    });
}

void World::RunLateUpdates() {
    ForEachLiveBehaviour([](Behaviour& behaviour) {
        if (behaviour.mStarted) behaviour.OnLateUpdate();
    });
}

void World::RunTimedDestructions() {
    for (Scene* scene : loadedScenes()) {
        auto due = [&](const Scene::TimedDestruction& entry) {
            return !entry.target || entry.dueTime <= mTime.time + kTimeSlack;
        };
        std::vector<Ref<SceneObject>> now;
        // Due targets are collected and their entries erased before any Destroy, because hooks may
        // add timers to this same list. Entries whose target is already gone are dropped too.
        for (auto& entry : scene->mTimedDestructions)
            if (due(entry) && entry.target) now.push_back(entry.target);
        std::erase_if(scene->mTimedDestructions, due);
        for (auto& target : now)
            Destroy(target.get());
    }
}

void World::FreeDestroyed() {
    // Freeing may run destructors that destroy more; loop until quiet.
    while (!mDestroyedObjects.empty() || !mDestroyedComponents.empty()) {
        // Moved into locals, so destructors that park more objects append to the members and not
        // to the vectors being cleared.
        auto objects = std::move(mDestroyedObjects);
        auto components = std::move(mDestroyedComponents);
        mDestroyedObjects.clear();
        mDestroyedComponents.clear();
        objects.clear();
        components.clear();
    }
    mUnloadedScenes.clear();
    if (mBehavioursHaveGaps) {
        // Gaps are closed only here, after the behaviour loops, because closing them shifts the
        // indexes those loops use.
        std::erase(mBehaviours, nullptr);
        mBehavioursHaveGaps = false;
    }
}

}  // namespace engine
