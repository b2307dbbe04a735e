/*
 * Checks the utilities that act on live scene objects: setting a label by object name, switching a
 * whole subtree on or off, and fetching a component or adding it. Each test builds its own world,
 * and results are read from the objects, the captured log or a list filled by a recording
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/component_extensions.h"
#include "data/general_utils_script.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/text_label.h"

namespace game {
namespace {

// Appends its object's name whenever it is enabled. The list is held by reference, so several
// recorders write to one list and their relative order can be seen.
class EnableRecorder : public engine::Behaviour {
  public:
    explicit EnableRecorder(std::vector<std::string>& order) : mOrder(order) {}

  protected:
    void OnEnable() override { mOrder.push_back(sceneObject().name()); }

  private:
    std::vector<std::string>& mOrder;
};

// An empty type that no object carries at first, so its presence shows that it was added.
class Marker : public engine::Component {};

TEST(GeneralUtilsScene, ReplaceLocalizedTextSetsTheLabelOfTheActiveObject) {
    engine::World world;
    world.CreateScene("Test");
    // Two objects share the name, and the inactive one comes first. A lookup that ignored the
    // active state could pick it and change the wrong label.
    engine::SceneObject& hidden = world.CreateObject("Title");
    auto& hiddenLabel = hidden.AddComponent<engine::TextLabel>("hidden");
    hidden.SetActive(false);
    auto& label = world.CreateObject("Title").AddComponent<engine::TextLabel>("old");
    world.CreateObject("Plain");
    engine::LogCapture capture;
    GeneralUtilsScript::ReplaceLocalizedText("Title", "Bonjour");
    EXPECT_EQ(label.text(), "Bonjour");
    EXPECT_EQ(hiddenLabel.text(), "hidden");  // inactive objects are not found
    EXPECT_TRUE(capture.texts().empty());

    // A missing label and a missing object end the same way: one warning with the text and the
    // name, and no exception.
    GeneralUtilsScript::ReplaceLocalizedText("Plain", "x");  // no text label
    GeneralUtilsScript::ReplaceLocalizedText("Nowhere", "y");
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Did not manage to set x to Plain",
                                        "Did not manage to set y to Nowhere"}));
}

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

    // Drops whatever was recorded while the components were added and the tree switched off, so
    // only the reactivation counts.
    order.clear();
    GeneralUtilsScript::ActivateChildren(root, true);
    // Each parent comes before its children, and a1 before a's sibling b. Every name appears once,
    // so no object is enabled twice on the way.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_TRUE(a1.activeInHierarchy());
}

TEST(ComponentExtensions, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::World world;
    world.CreateScene("Test");
    engine::SceneObject& object = world.CreateObject("holder");
    std::vector<std::string> order;
    auto& recorder = object.AddComponent<EnableRecorder>(order);
    // The argument is any component of the object, not the object itself. Later calls, through the
    // recorder or the marker, must return the same instance, which leaves two components in total.
    Marker& added = ComponentExtensions::GetOrAddComponent<Marker>(recorder);
    EXPECT_EQ(&ComponentExtensions::GetOrAddComponent<Marker>(recorder), &added);
    EXPECT_EQ(&ComponentExtensions::GetOrAddComponent<Marker>(added), &added);
    EXPECT_EQ(object.components().size(), 2u);
}

}  // namespace
}  // namespace game
