/*
 * Turns two build settings into string constants and stops the build when either is absent or the
 * pass phrase has the wrong length.
 */
#include "shell/app_configuration_script.h"

#ifndef VEVO_SAVE_PASSPHRASE
#error "VEVO_SAVE_PASSPHRASE must be defined by the build"
#endif

// sizeof also counts the closing null character, so 8 characters measure 9.
static_assert(sizeof(VEVO_SAVE_PASSPHRASE) - 1 == 8, "the save pass phrase is 8 characters");

#ifndef VEVO_SOCIAL_PAGE_URL
#error "VEVO_SOCIAL_PAGE_URL must be defined by the build"
#endif

namespace game {

const std::string AppConfigurationScript::SCREEN_SIZE_MAX = VEVO_SAVE_PASSPHRASE;
const std::string AppConfigurationScript::SOCIAL_PAGE_URL = VEVO_SOCIAL_PAGE_URL;

}  // namespace game
