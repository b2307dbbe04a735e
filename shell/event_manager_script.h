#pragma once

#include <any>
#include <map>
#include <string>

#include "shell/bound_event.h"
#include "shell/singleton.h"

namespace game {

// What an event carries: any value, or nothing.
using EventArgument = std::any;

// The event of one name on the bus.
using FloatEvent = BoundEvent<const EventArgument&>;

// The named event bus. Delivery is immediate: an event raised while nobody
// listens is lost.
class EventManagerScript : public Singleton<EventManagerScript> {
  public:
    static constexpr const char* kTypeName = "EventManagerScript";

    // Raised by the game manager after every load attempt, with no argument.
    static inline const std::string EVENT__DATA_IS_LOADED = "event_dataIsLoaded";
    // Nothing raises or hears it yet.
    static inline const std::string EVENT__MAIN_MENU_START_GAME = "event_mainMenuStartGame";

    using Listener = FloatEvent::Listener;

    // Bind a listener with Listen<&Class::Operation>(object); the operation
    // takes a const EventArgument&.
    template <auto Method, class C>
    static Listener Listen(C& object) {
        return Listener::Bind<Method>(object);
    }

    // These reach the bus through Instance() and do nothing once it is gone.
    static void StartListening(const std::string& eventName, const Listener& listener);
    static void StopListening(const std::string& eventName, const Listener& listener);
    static void TriggerEvent(const std::string& eventName, const EventArgument& obj = {});

    // Names are never removed, only listeners from their events.
    std::map<std::string, FloatEvent> eventDictionary;
};

}  // namespace game
