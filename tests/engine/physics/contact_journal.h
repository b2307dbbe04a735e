#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/trigger_contact_system.h"

namespace engine::physics_testing {

// Writes every trigger notice it hears as "self begin other" into a journal.
class ContactJournal : public Behaviour {
  public:
    explicit ContactJournal(std::vector<std::string>& journal) : mJournal(journal) {}

    // Runs after a notice is written, with its kind ("begin", "persist", "end").
    std::function<void(const std::string& kind, Collider2D& other)> after;

    void OnTriggerBegin(Collider2D& other) override { Write("begin", other); }
    void OnTriggerPersist(Collider2D& other) override { Write("persist", other); }
    void OnTriggerEnd(Collider2D& other) override { Write("end", other); }

  private:
    void Write(const std::string& kind, Collider2D& other) {
        mJournal.push_back(sceneObject().name() + " " + kind + " " + other.sceneObject().name());
        if (after) after(kind, other);
    }
    std::vector<std::string>& mJournal;
};

// A world with one scene and helpers to place colliders that keep a journal.
class ContactWorld {
  public:
    ContactWorld() { world.CreateScene("Test"); }

    SceneObject& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1},
                     SceneObject* parent = nullptr) {
        SceneObject& object = Place(name, at, parent);
        object.AddComponent<BoxCollider2D>(size);
        return object;
    }
    SceneObject& Circle(const std::string& name, Vec2 at, float radius,
                        SceneObject* parent = nullptr) {
        SceneObject& object = Place(name, at, parent);
        object.AddComponent<CircleCollider2D>(radius);
        return object;
    }
    // One frame that holds exactly one physics step.
    void PhysicsStep() { world.Step(world.time().fixedDeltaTime); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    TriggerContactSystem& contacts() { return world.system<TriggerContactSystem>(); }

    // Before the world: its teardown still ends contacts and writes here.
    std::vector<std::string> journal;
    World world;

  private:
    SceneObject& Place(const std::string& name, Vec2 at, SceneObject* parent) {
        SceneObject& object = world.CreateObject(name, parent);
        object.SetLocalPosition(Vec3(at));
        object.AddComponent<ContactJournal>(journal);
        return object;
    }
};

using Journal = std::vector<std::string>;

}  // namespace engine::physics_testing
