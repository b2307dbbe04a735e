/*
 * Checks how named events reach their listeners: in what order, with what argument, and what
 * happens when listeners leave, join or are destroyed. Each Ear appends what it hears to one
 * journal shared by the fixture, so a test subscribes some ears, triggers the event and compares
 * the journal with an exact sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/event_manager_script.h"
#include "shell/service_reset.h"

namespace game {
namespace {

const std::string kEvent = "event_test";

// Writes what it hears into a shared journal.
class Ear : public engine::Behaviour {
  public:
    Ear(std::vector<std::string>& journal, std::string name)
        : mJournal(journal), mName(std::move(name)) {}

    // Writes "a=7" for an argument and plain "a" for none. The argument must hold an int, or
    // any_cast throws. The hook runs after the entry is written, so an ear is on record before it
    // changes any subscription.
    void Hear(const EventArgument& argument) {
        std::string text = mName;
        if (argument.has_value())
            text.append("=").append(std::to_string(std::any_cast<int>(argument)));
        mJournal.push_back(text);
        if (onHear) onHear();
    }
    void Other(const EventArgument&) { mJournal.push_back(mName + " other"); }

    // Binds anew on each call. Unsubscribing with such a copy works because listeners are matched
    // by object and operation.
    EventManagerScript::Listener listener() {
        return EventManagerScript::Listen<&Ear::Hear>(*this);
    }

    std::function<void()> onHear;

  private:
    std::vector<std::string>& mJournal;
    std::string mName;
};

class EventBusTest : public ::testing::Test {
  protected:
    EventBusTest() { world.CreateScene("Test", 0); }

    Ear& MakeEar(const std::string& name) {
        return world.CreateObject(name).AddComponent<Ear>(journal, name);
    }
    void Trigger(EventArgument argument = {}) {
        EventManagerScript::TriggerEvent(kEvent, argument);
    }

    // Declared first, so it is constructed before the world and destroyed after it.
    testing::ServiceReset reset;
    engine::LogCapture capture;
    engine::World world;
    std::vector<std::string> journal;
};

TEST_F(EventBusTest, ListenersHearInOrderWithTheArgument) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    EventManagerScript::StartListening(kEvent, a.listener());
    EventManagerScript::StartListening(kEvent, b.listener());
    Trigger(7);
    Trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"a=7", "b=7", "a", "b"}));
}

TEST_F(EventBusTest, StopListeningRemovesOnlyTheSameObjectAndOperation) {
    Ear& a = MakeEar("a");
    Ear& b = MakeEar("b");
    EventManagerScript::StartListening(kEvent, a.listener());
    // The same object is subscribed twice with different operations, so removing one must leave
    // the other in place.
    EventManagerScript::StartListening(kEvent, EventManagerScript::Listen<&Ear::Other>(a));
    EventManagerScript::StartListening(kEvent, b.listener());

    EventManagerScript::StopListening(kEvent, a.listener());  // a freshly bound copy
    Trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"a other", "b"}));
}

TEST_F(EventBusTest, AListenerThatRemovesItselfFinishesThisDeliveryOnly) {
    Ear& a = MakeEar("a");
    Ear& self = MakeEar("self");
    Ear& c = MakeEar("c");
    // Runs in the middle of the delivery. The ear after it must still hear the first trigger, and
    // the second trigger then reaches just a and c.
    self.onHear = [&] { EventManagerScript::StopListening(kEvent, self.listener()); };
    for (Ear* ear : {&a, &self, &c})
        EventManagerScript::StartListening(kEvent, ear->listener());
    Trigger();
    Trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "self", "c", "a", "c"}));
}

TEST_F(EventBusTest, ChangesDuringADeliveryWaitForTheNextOne) {
    Ear& a = MakeEar("a");
    Ear& late = MakeEar("late");
    Ear& added = MakeEar("added");
    a.onHear = [&] {
        EventManagerScript::StopListening(kEvent, late.listener());
        EventManagerScript::StartListening(kEvent, added.listener());
        a.onHear = nullptr;
    };
    EventManagerScript::StartListening(kEvent, a.listener());
    EventManagerScript::StartListening(kEvent, late.listener());
    Trigger();
    Trigger();
    // The two changes differ in timing. The removed ear is next in line yet already misses the
    // first delivery, while the added one is first heard in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "added"}));
}

TEST_F(EventBusTest, UnknownNamesAndDestroyedListenersAreQuiet) {
    Ear& gone = MakeEar("gone");
    Ear& stays = MakeEar("stays");
    EventManagerScript::StartListening(kEvent, gone.listener());
    EventManagerScript::StartListening(kEvent, stays.listener());
    world.Destroy(&gone.sceneObject());
    // Drops what was logged during set-up, so the final check covers the three calls below: a
    // destroyed listener, an event without listeners here and an unknown name.
    capture.Clear();

    Trigger();
    EventManagerScript::TriggerEvent(EventManagerScript::EVENT__MAIN_MENU_START_GAME);
    EventManagerScript::StopListening("never_heard_of", stays.listener());
    EXPECT_EQ(journal, std::vector<std::string>{"stays"});
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace game
