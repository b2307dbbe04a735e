#include "engine/core/component_cast.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Plain : Component {};
struct Derived : Plain {};
// The Listener part sits after the Component part: the cast must move the pointer.
struct Both : Component, Listener {
    int own = 7;
};
struct Other : Component, Listener {
    double padding[3] = {};
};

// Remembered casts give what dynamic_cast gives, for hits, misses, derived
// types and bases away from the start of the object, however often asked.
TEST(ComponentCast, AgreesWithDynamicCastEveryTime) {
    World world;
    world.CreateScene("Test");
    SceneObject& object = world.CreateObject("A");
    Component* components[] = {&object.AddComponent<Plain>(), &object.AddComponent<Derived>(),
                               &object.AddComponent<Both>(), &object.AddComponent<Other>(),
                               &object.AddComponent<Both>()};
    for (int round = 0; round < 3; ++round) {
        for (Component* c : components) {
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c));
            EXPECT_EQ(ComponentCast<const Both>(c), dynamic_cast<const Both*>(c));
        }
    }
    EXPECT_EQ(ComponentCast<Listener>(nullptr), nullptr);
    EXPECT_EQ(object.GetComponents<Listener>().size(), 3u);
    EXPECT_EQ(object.GetComponent<Plain>(), components[0]);
    EXPECT_EQ(object.GetComponent<Derived>(), components[1]);
}

}  // namespace
}  // namespace engine
