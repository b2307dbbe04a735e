/*
 * Checks which hooks reach a behaviour, and in what order, while objects are activated, parented,
 * destroyed and searched, and how the frame loop copes with changes made while it runs. The tests
 * build a small tree in a new World and, where hooks matter, compare the whole journal, so an
 * extra or misplaced hook fails as surely as a missing one. Game time moves only through Step. The
 * last test replaces behaviours with frame systems that create further systems in the middle of a
 * phase.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "test_behaviours.h"

namespace engine {
namespace {

using testing::JournalBehaviour;

TEST(SceneObject, ActivationRunsCreationOnceBeforeTheCallReturns) {
    std::vector<std::string> journal;
    World world;
    world.CreateScene("Test");
    SceneObject& object = world.CreateObject("A");
    // Switched off before the component is added, so that creation has to wait for the first
    // activation.
    object.SetActive(false);
    object.AddComponent<JournalBehaviour>(journal, "a");
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    // The second round may add only disable and enable, because creation happens once in a
    // behaviour's life.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "a:disable", "a:enable"}));
}

TEST(SceneObject, CreationHookThatDeactivatesItsObjectSkipsTheEnable) {
    std::vector<std::string> journal;
    World world;
    world.CreateScene("Test");
    SceneObject& object = world.CreateObject("Screen");
    object.SetActive(false);
    auto& behaviour = object.AddComponent<JournalBehaviour>(journal, "s");
    // Turns the object off in the middle of its own activation, so the outer SetActive has to look
    // at the state again before it sends the enable.
    behaviour.onCreate = [&] { object.SetActive(false); };
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:create"}));
    EXPECT_FALSE(object.activeInHierarchy());
    // Creation has already run, so the hook does not switch the object off a second time and the
    // enable gets through.
    object.SetActive(true);
    EXPECT_EQ(journal.back(), "s:enable");
}

TEST(SceneObject, ChildFollowsParentActivation) {
    std::vector<std::string> journal;
    World world;
    world.CreateScene("Test");
    SceneObject& parent = world.CreateObject("P");
    SceneObject& child = world.CreateObject("C", &parent);
    child.AddComponent<JournalBehaviour>(journal, "c");
    parent.SetActive(false);
    // The child's own switch is untouched by the parent; only the state combined with its
    // ancestors turns off.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable", "c:disable", "c:enable"}));
}

TEST(SceneObject, DestroyedReferencesTestEmptyAtOnce) {
    std::vector<std::string> journal;
    World world;
    world.CreateScene("Test");
    SceneObject& object = world.CreateObject("A");
    SceneObject& child = world.CreateObject("B", &object);
    auto& behaviour = child.AddComponent<JournalBehaviour>(journal, "b");
    // Taken while everything is alive. Destroying the parent must also empty the references to its
    // child and to the child's component.
    Ref<SceneObject> ref(&object), childRef(&child);
    Ref<JournalBehaviour> behaviourRef(&behaviour);

    world.Destroy(&object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(behaviourRef);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b:create", "b:enable", "b:disable", "b:destroy"}));
    EXPECT_EQ(world.Find("A"), nullptr);
    world.Step(0.1f);  // the memory goes; the references still test empty
    EXPECT_FALSE(ref);
}

TEST(SceneObject, DestroyAfterDelayUsesGameTime) {
    World world;
    world.CreateScene("Test");
    Ref<SceneObject> ref(&world.CreateObject("Late"));
    // The delay counts scaled time: 0.25, then nothing while the scale is 0, then 0.25 again,
    // which reaches 0.5 exactly in the last Step.
    world.Destroy(ref.get(), 0.5f);
    world.Step(0.25f);
    EXPECT_TRUE(ref);
    world.SetTimeScale(0);
    world.Step(1.0f);
    EXPECT_TRUE(ref);
    world.SetTimeScale(1);
    world.Step(0.25f);
    EXPECT_FALSE(ref);
}

TEST(SceneObject, SelfDestructionInsideUpdateIsSafe) {
    std::vector<std::string> journal;
    World world;
    world.CreateScene("Test");
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    a.AddComponent<JournalBehaviour>(journal, "a").onUpdate = [&] {
        // The callback is stored in the behaviour that is being destroyed and goes on running
        // after this call, so the object's memory has to last beyond it.
        world.Destroy(&a);
        world.Destroy(&b);
        world.CreateObject("C").AddComponent<JournalBehaviour>(journal, "c");
    };
    b.AddComponent<JournalBehaviour>(journal, "b");
    // Drops the create and enable lines of the set-up, leaving only what the single frame writes.
    journal.clear();
    world.Step(0.1f);
    // b was destroyed before its turn, c was made during the loop and starts next frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:start", "b:start", "a:update", "a:disable", "a:destroy",
                                        "b:disable", "b:destroy", "c:create", "c:enable"}));
}

TEST(SceneObject, ParentingKeepsWorldPositionOrLocal) {
    World world;
    world.CreateScene("Test");
    SceneObject& parent = world.CreateObject("P");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalEulerAngles({0, 0, 90});
    SceneObject& child = world.CreateObject("C");
    child.SetLocalPosition({10, 2, 0});

    // With true the world position stays and the local one is worked out anew from the parent's
    // position, rotation and scale.
    child.SetParent(&parent, true);
    EXPECT_NEAR(child.position().x, 10, 1e-4);
    EXPECT_NEAR(child.position().y, 2, 1e-4);
    EXPECT_NEAR(child.localPosition().x, 1, 1e-4);  // (0,2) unrotated by 90 and halved
    EXPECT_NEAR(child.localPosition().y, 0, 1e-4);

    SceneObject& other = world.CreateObject("O");
    other.SetLocalPosition({1, 0, 0});
    // With false the local (1,0) stays: doubled to (2,0), turned by 90 degrees to (0,2), then
    // moved by the parent's (10,0) to (10,2).
    other.SetParent(&parent, false);
    EXPECT_NEAR(other.position().x, 10, 1e-4);
    EXPECT_NEAR(other.position().y, 2, 1e-4);
    EXPECT_EQ(parent.FindChild("O"), &other);
    EXPECT_EQ(parent.childCount(), 2u);
}

TEST(SceneObject, FindLooksAtActiveObjectsAndFindAllAtActiveInstances) {
    std::vector<std::string> journal;
    World world;
    world.CreateScene("Test");
    SceneObject& root = world.CreateObject("Root");
    SceneObject& hidden = world.CreateObject("Hidden", &root);
    hidden.AddComponent<JournalBehaviour>(journal, "h");
    world.CreateObject("Shown", &root).AddComponent<JournalBehaviour>(journal, "s");
    hidden.SetActive(false);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_NE(world.Find("Shown"), nullptr);
    EXPECT_EQ(world.FindAll<JournalBehaviour>().size(), 1u);
    // The true argument takes in inactive objects, so the hidden behaviour is counted here though
    // FindAll left it out.
    EXPECT_EQ(root.GetComponentsInChildren<JournalBehaviour>(true).size(), 2u);
    // A path lookup from the parent still reaches the inactive child that the world's Find skips.
    EXPECT_EQ(root.FindPath("Hidden"), &hidden);
}

// Systems made from inside another system's phase (a first tween started by a
// trigger contact, an input hook or an animation event) join from the next
// phase on without breaking the loop, whichever phase made them.
template <int N>
struct Late : FrameSystem {
    explicit Late(World&) {}
    // Counts the physics steps that reached this system since it was made.
    int stepped = 0;
    void PhysicsStep(float) override { ++stepped; }
};
enum class Phase { Physics, Input, Animate };
struct Maker : FrameSystem {
    explicit Maker(World& w) : world(w) {}
    World& world;
    Phase phase = Phase::Physics;
    // Called from three phase hooks, but acts only in the phase the test has chosen.
    void MakeIf(Phase now) {
        if (now != phase) return;
        // Enough of them that the list has to grow.
        world.system<Late<0>>();
        // Each number makes a separate type, so these calls add five systems while the loop is
        // still standing on this one.
        world.system<Late<1>>();
        world.system<Late<2>>();
        world.system<Late<3>>();
        world.system<Late<4>>();
    }
    void PhysicsStep(float) override { MakeIf(Phase::Physics); }
    void ProcessInput() override { MakeIf(Phase::Input); }
    void Animate(float, float) override { MakeIf(Phase::Animate); }
    // A lower order runs earlier, which puts this system ahead of Tail with its 20.
    int order() const override { return 10; }
};
// One after the maker in the loop, so the loop goes on past the change.
struct Tail : FrameSystem {
    explicit Tail(World&) {}
    int phases = 0;
    void PhysicsStep(float) override { ++phases; }
    void ProcessInput() override { ++phases; }
    void Animate(float, float) override { ++phases; }
    int order() const override { return 20; }
};
TEST(World, SystemsMadeDuringAPhaseJoinSafely) {
    for (Phase phase : {Phase::Physics, Phase::Input, Phase::Animate}) {
        SCOPED_TRACE(static_cast<int>(phase));
        World world;
        world.CreateScene("Test");
        world.system<Maker>().phase = phase;
        world.system<Tail>();
        // A step of exactly one fixed delta gives each frame one physics step, so Tail hears three
        // hooks a frame and six in two frames.
        world.Step(world.time().fixedDeltaTime);
        world.Step(world.time().fixedDeltaTime);
        ASSERT_NE(world.findSystem<Late<4>>(), nullptr);
        // The second frame's physics step must reach the new system whichever phase made it, and
        // two frames hold no more than two such steps.
        EXPECT_GE(world.findSystem<Late<4>>()->stepped, 1);
        EXPECT_LE(world.findSystem<Late<4>>()->stepped, 2);
        EXPECT_EQ(world.findSystem<Tail>()->phases, 6) << "every phase of both frames";
    }
}

}  // namespace
}  // namespace engine
