/*
 * Lets a test observe a behaviour from outside: each hook appends a line to a journal the test
 * owns, and creation and update then run code the test supplies.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine::testing {

// Writes each hook it receives into a shared journal, as "name:hook".
class JournalBehaviour : public Behaviour {
  public:
    // The journal is held by reference, so it has to outlive the behaviour; tests declare it
    // before the World.
    JournalBehaviour(std::vector<std::string>& journal, std::string name)
        : mJournal(journal), mName(std::move(name)) {}

    std::function<void()> onCreate, onUpdate;

  protected:
    void OnCreate() override {
        Write("create");
        if (onCreate) onCreate();
    }
    void OnEnable() override { Write("enable"); }
    void OnDisable() override { Write("disable"); }
    void OnStart() override { Write("start"); }
    void OnUpdate() override {
        // Written before the callback, so hooks the callback sets off appear after this line.
        Write("update");
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override { Write("late"); }
    void OnDestroy() override { Write("destroy"); }

  private:
    void Write(const char* hook) { mJournal.push_back(mName + ":" + hook); }
    std::vector<std::string>& mJournal;
    std::string mName;
};

// A behaviour that only hosts routines.
class Host : public Behaviour {};

}  // namespace engine::testing
