#pragma once

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "shell/analytics_utils.h"
#include "shell/event_manager_script.h"
#include "shell/screens_manager.h"

namespace game::testing {

// Forgets every service on construction and destruction, so that each test's
// World starts as a fresh run. Declare it before the World it serves.
class ServiceReset {
  public:
    ServiceReset() { ResetAll(); }
    ~ServiceReset() { ResetAll(); }
    ServiceReset(const ServiceReset&) = delete;
    ServiceReset& operator=(const ServiceReset&) = delete;

    static void ResetAll() {
        ScreensManager::ResetForTests();
        EventManagerScript::ResetForTests();
        MyGameManager::ResetForTests();
        AudioManager::ResetForTests();
        AnalyticsUtils::ResetForTests();
    }
};

}  // namespace game::testing
