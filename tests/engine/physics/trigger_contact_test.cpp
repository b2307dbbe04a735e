/*
 * Steps small worlds of overlapping colliders and compares what their objects heard, as text lines
 * such as "A begin B", with an exact expected sequence. A test places objects, advances time, then
 * calls Take, which hands over the lines gathered since the previous Take, so an unread line would
 * show up in the next comparison. The order of lines counts too: one side of a pair hears first,
 * then the other, and one pair follows another. Several tests hook a journal's after callback to
 * change the world while notices are still going out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "contact_journal.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using physics_testing::ContactJournal;
using physics_testing::ContactWorld;
using physics_testing::Journal;

// Follows one pair through its whole life: begin once, persist at the steps after it, end once,
// then silence.
TEST(TriggerContact, BeginsPersistsEachStepAndEndsOnSeparation) {
    ContactWorld w;
    SceneObject& a = w.Box("A", {0, 0});
    w.Circle("B", {0.8f, 0}, 0.5f);

    w.world.Step(0.01);  // no physics step due yet
    EXPECT_TRUE(w.Take().empty());
    // The two frames of 0.01 s add up to the first physics step of 0.02 s, and the overlap is
    // found only there.
    w.world.Step(0.01);
    EXPECT_EQ(w.Take(), (Journal{"A begin B", "B begin A"}));
    w.PhysicsStep();
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A persist B", "B persist A", "A persist B", "B persist A"}));

    // B's circle reaches left to x = 0.8 - 0.5 = 0.3, so moving A to -3 pulls the two clear of
    // each other.
    a.SetPosition({-3, 0, 0});
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A end B", "B end A"}));
    w.PhysicsStep();
    EXPECT_TRUE(w.Take().empty());
    // An ended pair must also leave the contact table, or the table would grow with each
    // separation.
    EXPECT_EQ(w.contacts().contactCount(), 0u);
}

TEST(TriggerContact, LongFrameDeliversOneRoundPerPhysicsStep) {
    ContactWorld w;
    w.Box("A", {0, 0});
    w.Box("B", {0.5f, 0});
    // Begin comes from the first of the three steps and persist from the other two, so notices
    // follow physics steps and not frames.
    w.world.Step(0.06);  // three physics steps
    EXPECT_EQ(w.Take(), (Journal{"A begin B", "B begin A", "A persist B", "B persist A",
                                 "A persist B", "B persist A"}));
}

TEST(TriggerContact, NothingHappensWhileTimeScaleIsZero) {
    ContactWorld w;
    w.world.SetTimeScale(0);
    w.Box("A", {0, 0});
    w.Box("B", {0.5f, 0});
    // These frames pass half a second of real time. None of it is made up later: the step after
    // the pause gives a plain begin with no persist behind it.
    for (int i = 0; i < 10; ++i)
        w.world.Step(0.05);
    EXPECT_TRUE(w.Take().empty());
    w.world.SetTimeScale(1);
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A begin B", "B begin A"}));
}

// Every way a collider can leave a contact: how it leaves, and what each side
// hears at once. Nothing more comes at the following steps.
struct LeavingCase {
    const char* name;
    std::function<void(World&, SceneObject& leaving)> leave;
    // Compared before another step runs, so an end that waited for the next physics step would
    // fail.
    Journal heardAtOnce;
};

TEST(TriggerContact, LeavingEndsTheContactAtOnce) {
    const LeavingCase cases[] = {
        {"collider disabled",
         [](World&, SceneObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
         {"A end B", "B end A"}},
        {"collider destroyed",
         [](World& world, SceneObject& b) { world.Destroy(b.GetComponent<Collider2D>()); },
         {"A end B", "B end A"}},
        // The leaving object's own behaviours are going away with it.
        {"object deactivated", [](World&, SceneObject& b) { b.SetActive(false); }, {"A end B"}},
        {"parent deactivated",
         [](World&, SceneObject& b) { b.parent()->SetActive(false); },
         {"A end B"}},
        {"object destroyed", [](World& world, SceneObject& b) { world.Destroy(&b); }, {"A end B"}},
        {"parent destroyed",
         [](World& world, SceneObject& b) { world.Destroy(b.parent()); },
         {"A end B"}},
    };
    // Each case gets a world of its own, since leaving changes or destroys the objects.
    for (const LeavingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContactWorld w;
        w.Box("A", {0, 0});
        SceneObject& parent = w.world.CreateObject("Parent");
        // B sits under a parent so that the same scene also serves the cases that switch off or
        // destroy the parent.
        SceneObject& b = w.Box("B", {0.5f, 0}, {1, 1}, &parent);
        w.PhysicsStep();
        w.PhysicsStep();
        // Drops the begin and persist lines, leaving only what the departure itself causes.
        w.Take();

        // Some cases destroy b here, so the reference is not used again below.
        c.leave(w.world, b);
        EXPECT_EQ(w.Take(), c.heardAtOnce);
        w.PhysicsStep();
        w.PhysicsStep();
        EXPECT_TRUE(w.Take().empty());
        EXPECT_EQ(w.contacts().contactCount(), 0u);
    }
}

TEST(TriggerContact, ReenabledColliderBeginsAgain) {
    ContactWorld w;
    w.Box("A", {0, 0});
    SceneObject& b = w.Box("B", {0.5f, 0});
    w.PhysicsStep();
    b.SetActive(false);
    b.SetActive(true);
    // Drops the begin and the end from switching off. Switching on again does not resume the old
    // contact, so the next step reports begin and not persist.
    w.Take();
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A begin B", "B begin A"}));
}

TEST(TriggerContact, ColliderLeavingBeforeItsBeginWentOutEndsSilently) {
    ContactWorld w;
    SceneObject& a = w.Box("A", {0, 0});
    SceneObject& b = w.Box("B", {0.5f, 0});
    SceneObject& c = w.Box("C", {-0.6f, 0});
    // A hears its begin with B first and switches C off before C's pair with A begins.
    a.GetComponent<ContactJournal>()->after = [&](const std::string& kind, Collider2D& other) {
        // The hook runs for whatever A hears, so it picks out the begin with B by comparing object
        // addresses.
        if (kind == "begin" && &other.sceneObject() == &b)
            c.GetComponent<Collider2D>()->SetEnabled(false);
    };
    w.PhysicsStep();
    // C overlaps A but has no line at all: an end goes out only for a pair whose begin was
    // delivered.
    EXPECT_EQ(w.Take(), (Journal{"A begin B", "B begin A"}));
}

TEST(TriggerContact, HandlerThatDisablesTheOtherEndsThatPairOnly) {
    // A car knocks Vevo down while their contact persists; her collider goes
    // off, which ends her contacts with every car at once.
    ContactWorld w;
    // Car, Vevo and Car2 stand at 0, 0.5 and 0.9 and all touch one another. Puddle and Drop form a
    // separate pair that must carry on undisturbed.
    SceneObject& car = w.Box("Car", {0, 0});
    SceneObject& vevo = w.Box("Vevo", {0.5f, 0});
    w.Box("Puddle", {3, 0});
    w.Box("Drop", {3.2f, 0});
    w.Box("Car2", {0.9f, 0});
    w.PhysicsStep();
    w.Take();
    car.GetComponent<ContactJournal>()->after = [&](const std::string& kind, Collider2D& other) {
        if (kind == "persist" && &other.sceneObject() == &vevo)
            vevo.GetComponent<Collider2D>()->SetEnabled(false);
    };
    w.PhysicsStep();
    // The ends are delivered inside the SetEnabled call, so they follow straight after "Car
    // persist Vevo". Vevo's own persist with Car is then dropped because that pair is over, while
    // delivery goes on with the remaining pairs.
    EXPECT_EQ(w.Take(),
              (Journal{"Car persist Vevo", "Car end Vevo", "Vevo end Car", "Vevo end Car2",
                       "Car2 end Vevo", "Car persist Car2", "Car2 persist Car",
                       "Puddle persist Drop", "Drop persist Puddle"}));
}

TEST(TriggerContact, DestroyedBehaviourHearsNothingMore) {
    ContactWorld w;
    SceneObject& a = w.Box("A", {0, 0});
    SceneObject& b = w.Box("B", {0.5f, 0});
    w.Box("C", {-0.6f, 0});
    // A destroys B from its begin notice: B's begin and every later notice to B
    // are dropped, the others still get theirs.
    a.GetComponent<ContactJournal>()->after = [&](const std::string& kind, Collider2D& other) {
        if (kind == "begin" && &other.sceneObject() == &b) w.world.Destroy(&b);
    };
    w.PhysicsStep();
    // "A end B" is sent from within Destroy. B and C are 1.1 apart and share no contact, so C
    // hears only of A.
    EXPECT_EQ(w.Take(), (Journal{"A begin B", "A end B", "A begin C", "C begin A"}));
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A persist C", "C persist A"}));
}

TEST(TriggerContact, OnlyActiveEnabledBehavioursHear) {
    ContactWorld w;
    SceneObject& a = w.Box("A", {0, 0});
    w.Box("B", {0.5f, 0});
    // Only the listener is off. A's collider still takes part, which is why B hears of A.
    a.GetComponent<ContactJournal>()->SetEnabled(false);
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"B begin A"}));
}

TEST(TriggerContact, BehavioursAddedOrRemovedLaterHearFromThenOn) {
    ContactWorld w;
    SceneObject& a = w.Box("A", {0, 0});
    w.Box("B", {0.5f, 0});
    w.PhysicsStep();
    w.Take();
    // Both journals on A write the same text, hence the doubled line. The newcomer hears persist
    // at once and gets no late begin for a contact already under way.
    a.AddComponent<ContactJournal>(w.journal);
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A persist B", "A persist B", "B persist A"}));
    // Whichever of the two journals this finds, one remains and the expected lines are the same.
    w.world.Destroy(a.GetComponent<ContactJournal>());
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"A persist B", "B persist A"}));
}

TEST(TriggerContact, CollidersOfOneObjectDoNotTouchEachOther) {
    ContactWorld w;
    SceneObject& a = w.Box("A", {0, 0});
    // The circle is centred on A's own box, so the two shapes overlap fully and only their shared
    // owner keeps them from pairing.
    a.AddComponent<CircleCollider2D>(1.0f);
    w.PhysicsStep();
    EXPECT_TRUE(w.Take().empty());
}

TEST(TriggerContact, RelayObjectHearsItsChildrensContacts) {
    ContactWorld w;
    SceneObject& lane = w.world.CreateObject("Lane");
    lane.AddComponent<ContactJournal>(w.journal);
    SceneObject& car = w.Box("Car", {0, 0}, {1, 1}, &lane);
    // Lane has a journal but no collider, so the relay is its one source of notices. It hears
    // right after Car, while Vevo is still told of Car and not of Lane.
    car.GetComponent<Collider2D>()->SetContactRelay(&lane);
    SceneObject& vevo = w.Box("Vevo", {0.5f, 0});
    w.PhysicsStep();
    w.PhysicsStep();
    vevo.SetPosition({5, 0, 0});
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"Car begin Vevo", "Lane begin Vevo", "Vevo begin Car",
                                 "Car persist Vevo", "Lane persist Vevo", "Vevo persist Car",
                                 "Car end Vevo", "Lane end Vevo", "Vevo end Car"}));
}

TEST(TriggerContact, MovingObjectCarriesItsColliders) {
    ContactWorld w;
    SceneObject& parent = w.world.CreateObject("Parent");
    w.Circle("Ball", {0, 0}, 0.5f, &parent);
    w.Box("Wall", {4, 0});
    w.PhysicsStep();
    EXPECT_TRUE(w.Take().empty());
    // Only the parent moves. The ball follows to x = 3.2 and its radius of 0.5 brings its edge to
    // 3.7, into the wall centred at 4.
    parent.SetPosition({3.2f, 0, 0});
    w.PhysicsStep();
    EXPECT_EQ(w.Take(), (Journal{"Ball begin Wall", "Wall begin Ball"}));
}

TEST(TriggerContact, ColliderAtNoFinitePlaceWarnsOnceAndTouchesNothing) {
    LogCapture capture;
    ContactWorld w;
    // The NaN scale leaves the collider without usable bounds. Both boxes are at the origin, so
    // with a normal scale they would touch.
    w.Box("Broken", {0, 0}).SetLocalScale({std::nanf(""), 1, 1});
    w.Box("B", {0, 0});
    w.PhysicsStep();
    w.PhysicsStep();
    EXPECT_TRUE(w.Take().empty());
    // Two steps ran, yet the warning appears once and not once a step.
    EXPECT_EQ(capture.Count("Collider on 'Broken' is at no finite position; it touches nothing"),
              1);
}

}  // namespace
}  // namespace engine
