#pragma once

#include <string>

#include "shell/singleton.h"

namespace game {

// Hooks for an analytics back-end; there is none yet, so they do nothing.
class AnalyticsUtils : public Singleton<AnalyticsUtils> {
  public:
    static constexpr const char* kTypeName = "AnalyticsUtils";

    void Initialize() {}
    // Every screen sends its screen object's name when it starts.
    void SendScreenEvent(const std::string& /*name*/) {}
};

}  // namespace game
