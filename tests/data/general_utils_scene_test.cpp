#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/component_extensions.h"
#include "data/general_utils_script.h"
#include "engine/core/world.h"

namespace game {
namespace {

class EnableRecorder : public engine::Behaviour {
  public:
    explicit EnableRecorder(std::vector<std::string>& order) : mOrder(order) {}

  protected:
    void OnEnable() override { mOrder.push_back(sceneObject().name()); }

  private:
    std::vector<std::string>& mOrder;
};

class Marker : public engine::Component {};

TEST(GeneralUtilsScene, ActivateChildrenSetsTheWholeSubtreeDepthFirst) {
    engine::World world;
    world.CreateScene("Test");
    std::vector<std::string> order;
    engine::SceneObject& root = world.CreateObject("root");
    engine::SceneObject& a = world.CreateObject("a", &root);
    engine::SceneObject& a1 = world.CreateObject("a1", &a);
    engine::SceneObject& b = world.CreateObject("b", &root);
    for (engine::SceneObject* object : {&root, &a, &a1, &b}) {
        object->AddComponent<EnableRecorder>(order);
    }
    GeneralUtilsScript::ActivateChildren(root, false);
    for (engine::SceneObject* object : {&root, &a, &a1, &b})
        EXPECT_FALSE(object->activeSelf());

    order.clear();
    GeneralUtilsScript::ActivateChildren(root, true);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_TRUE(a1.activeInHierarchy());
}

TEST(ComponentExtensions, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::World world;
    world.CreateScene("Test");
    engine::SceneObject& object = world.CreateObject("holder");
    std::vector<std::string> order;
    auto& recorder = object.AddComponent<EnableRecorder>(order);
    Marker& added = ComponentExtensions::GetOrAddComponent<Marker>(recorder);
    EXPECT_EQ(&ComponentExtensions::GetOrAddComponent<Marker>(recorder), &added);
    EXPECT_EQ(&ComponentExtensions::GetOrAddComponent<Marker>(added), &added);
    EXPECT_EQ(object.components().size(), 2u);
}

}  // namespace
}  // namespace game
