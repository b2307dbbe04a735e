/*
 * Checks when GuardDriverShaderCache switches the graphics driver's shader cache off through the
 * environment, and when it leaves things alone. The environment is shared by the whole process, so
 * each test first saves the variables and puts them back at its end. Log messages are captured to
 * count the warnings.
 */
#include "engine/backend/desktop/driver_cache_guard.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/log/log.h"

namespace engine::desktop {
namespace {

// Keeps the driver's variables as they were around one test.
class DriverVariables {
  public:
    // Copies each value into a string, since the pointer from getenv may not survive a later
    // setenv. A variable that is not set leaves its slot empty, which differs from one set to an
    // empty text.
    DriverVariables() {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (const char* value = getenv(kNames[i])) mSaved[i] = value;
    }
    // Slots without a value are unset again, so a variable the test or the guard added does not
    // leak into the next test.
    ~DriverVariables() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (mSaved[i])
                setenv(kNames[i], mSaved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    static constexpr const char* kNames[] = {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE",
                                             "MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR",
                                             "XDG_CACHE_HOME"};
    // Runs parallel to kNames: slot i holds the value of name i.
    std::optional<std::string> mSaved[std::size(kNames)];
};

// As the room asked for, no file system can offer this much, so the guard sees too little on every
// machine.
constexpr std::uintmax_t kMoreThanAnyDisk = std::numeric_limits<std::uintmax_t>::max();

TEST(DriverCacheGuard, TooLittleRoomTurnsTheShaderCacheOffWithOneWarning) {
    DriverVariables keep;
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_GLSL_CACHE_DISABLE");
    // The more specific cache folders are cleared so that XDG_CACHE_HOME decides which folder is
    // looked at.
    unsetenv("MESA_SHADER_CACHE_DIR");
    unsetenv("MESA_GLSL_CACHE_DIR");
    setenv("XDG_CACHE_HOME", "/tmp/vevo-guard-test/not/made/yet", 1);
    LogCapture capture;
    EXPECT_TRUE(GuardDriverShaderCache(kMoreThanAnyDisk));
    EXPECT_STREQ(getenv("MESA_SHADER_CACHE_DISABLE"), "true");
    // An assertion that stops the test, because the next check reads element 0.
    ASSERT_EQ(capture.texts(LogLevel::Warning).size(), 1u);
    // The folder is not made yet: its nearest parent's file system counts.
    EXPECT_EQ(capture.texts(LogLevel::Warning)[0].rfind(
                  "The cache folder /tmp/vevo-guard-test/not/made/yet has only ", 0),
              0u)
        << capture.texts(LogLevel::Warning)[0];
}

TEST(DriverCacheGuard, RoomEnoughOrTheUsersOwnChoiceChangesNothing) {
    DriverVariables keep;
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_GLSL_CACHE_DISABLE");
    LogCapture capture;
    // Asking for a single byte stands for a disk with room enough.
    EXPECT_FALSE(GuardDriverShaderCache(1));
    EXPECT_EQ(getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
    // With the variable already set, even to "false", the impossible demand must neither overwrite
    // it nor log a warning.
    setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
    EXPECT_FALSE(GuardDriverShaderCache(kMoreThanAnyDisk));
    EXPECT_STREQ(getenv("MESA_SHADER_CACHE_DISABLE"), "false");
    EXPECT_TRUE(capture.texts(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace engine::desktop
