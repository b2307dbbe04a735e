/*
 * Static calls forward to the one bus instance, which maps each name to its event; without an
 * instance they do nothing.
 */
#include "shell/event_manager_script.h"

namespace game {

void EventManagerScript::StartListening(const std::string& eventName, const Listener& listener) {
    EventManagerScript* bus = Instance();
    if (!bus) return;
    // The first listener for a name creates its event here; stopping and triggering use find, so
    // an unknown name adds no entry.
    bus->eventDictionary[eventName].AddListener(listener);
}

void EventManagerScript::StopListening(const std::string& eventName, const Listener& listener) {
    EventManagerScript* bus = Instance();
    if (!bus) return;
    auto found = bus->eventDictionary.find(eventName);
    if (found != bus->eventDictionary.end()) found->second.RemoveListener(listener);
}

void EventManagerScript::TriggerEvent(const std::string& eventName, const EventArgument& obj) {
    EventManagerScript* bus = Instance();
    if (!bus) return;
    auto found = bus->eventDictionary.find(eventName);
    if (found != bus->eventDictionary.end()) found->second.Invoke(obj);
}

}  // namespace game
