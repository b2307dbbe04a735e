#pragma once

#include <string>

namespace game {

// Build-time configuration of the game.
class AppConfigurationScript {
  public:
    // Written into the save document; nothing compares it yet.
    static constexpr int DBVersion = 1;
    static inline const std::string DefaultLanguage = "English";
    // Despite the name, the save-file pass phrase (8 ASCII characters), a build
    // setting; never read as a size. Never log it.
    static const std::string SCREEN_SIZE_MAX;
    static inline const std::string LocalStorageFileName = "cachebash1";
    // The game's social-media page, a build setting; only http and https open.
    static const std::string SOCIAL_PAGE_URL;
    static constexpr float UI_MARKS_ALPHA = 0.3f;
    static constexpr bool SHOW_UI_MARKS = false;
};

}  // namespace game
