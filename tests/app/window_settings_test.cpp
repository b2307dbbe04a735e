/*
 * Checks how a window's size, position and fullscreen flag go to text and back, first as strings,
 * then through a file, and where that file is looked for. Text that is refused yields a default
 * WindowPlacement as a whole. Parsing reports trouble in a string, while loading and saving write
 * a warning that LogCapture collects.
 */
#include "app/settings/window_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/temp_data_folder.h"
#include "engine/log/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using engine::LogCapture;
using engine::LogLevel;
using engine::WindowPlacement;
using game::testing::TempDataFolder;

bool Same(const WindowPlacement& a, const WindowPlacement& b) {
    return a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y &&
           a.fullscreen == b.fullscreen;
}

// Binary mode keeps line ends and control bytes as given. The stream is a temporary, so it is
// closed by the time this returns and the file can be read at once.
void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

TEST(WindowSettings, WhatIsWrittenReadsBackTheSame) {
    // A negative x must survive the trip. The second placement leaves x and y at their defaults,
    // so the formatted text must carry that position in a form the parser takes back without a
    // problem.
    WindowPlacement placed{.width = 1600, .height = 900, .x = -1200, .y = 40, .fullscreen = true};
    WindowPlacement centred;
    centred.width = 800;
    centred.height = 450;
    for (const WindowPlacement& placement : {placed, centred}) {
        SettingsRead read = ParseWindowSettings(FormatWindowSettings(placement));
        EXPECT_EQ(read.problem, "");
        EXPECT_TRUE(Same(read.placement, placement)) << FormatWindowSettings(placement);
    }
}

// Written by hand or by another system: comments, blanks, spaces, CRLF and
// keys of a later version are all fine.
TEST(WindowSettings, ReadsWhatAPersonOrAnotherVersionWrote) {
    SettingsRead read = ParseWindowSettings(
        "# mine\r\n\r\n  width = 1024\r\nheight=576\r\nx=10\ny=20\nvolume=3\nfullscreen=false");
    EXPECT_EQ(read.problem, "");
    EXPECT_TRUE(Same(read.placement, {.width = 1024, .height = 576, .x = 10, .y = 20}));
}

// Anything not understood gives the defaults as a whole: half a file could
// open a window no one asked for.
TEST(WindowSettings, ADamagedTextGivesTheDefaultsAndSaysWhere) {
    // Some are plain numbers refused for their value: 100 is not accepted as a width, and
    // 99999999999 does not fit in 32 bits. An x without a y is refused too, and the width=1280
    // before it is dropped with it.
    const char* damaged[] = {
        "width=wide\n",
        "width=100\n",
        "width=1280x\n",
        "height=99999999999\n",
        "fullscreen=yes\n",
        "just some words\n",
        "width=1280\nx=5\n",
        "=3\n",
        "width=1280\n\x01\xff\xfe\n",
        "width=\n",
        "x=1e9\ny=0\n",
        "height=-720\n",
    };
    for (const char* text : damaged) {
        SettingsRead read = ParseWindowSettings(text);
        EXPECT_NE(read.problem, "") << text;
        EXPECT_TRUE(Same(read.placement, WindowPlacement{})) << text;
    }
    EXPECT_EQ(ParseWindowSettings("# ok\nwidth=800\nwidth=oops\n").problem,
              "line 3 is not a setting");
}

TEST(WindowSettings, SavedAndLoadedThroughTheFile) {
    TempDataFolder folder;
    fs::path file = folder.path() / "config" / "vevo" / "settings.ini";
    LogCapture log;
    WindowPlacement placement{.width = 1366, .height = 768, .x = 5, .y = 6, .fullscreen = true};
    ASSERT_TRUE(SaveWindowSettings(file, placement));
    EXPECT_TRUE(Same(LoadWindowSettings(file), placement));
    // Saved again over the old one, through a temporary that does not stay.
    placement.fullscreen = false;
    ASSERT_TRUE(SaveWindowSettings(file, placement));
    EXPECT_TRUE(Same(LoadWindowSettings(file), placement));
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(WindowSettings, NoFileIsTheDefaultsWithoutAWord) {
    TempDataFolder folder;
    LogCapture log;
    EXPECT_TRUE(Same(LoadWindowSettings(folder.path() / "none" / "settings.ini"), {}));
    EXPECT_TRUE(log.lines().empty());
}

// Damaged, not a file, or too large to be one: the defaults and one warning
// naming the file; the file itself is left for the player to look at.
TEST(WindowSettings, ADamagedOrUnreadableFileGivesTheDefaultsAndAWarning) {
    TempDataFolder folder;
    fs::path damaged = folder.path() / "damaged.ini";
    // The sv suffix keeps the full length: as a plain C string the text would end at the zero
    // byte, after 19 of its 21 bytes.
    Write(damaged, "width=1280\nheight=\x7f\x00\x01"sv);
    fs::path folderInstead = folder.path() / "folder.ini";
    fs::create_directories(folderInstead);
    fs::path huge = folder.path() / "huge.ini";
    // 102400 bytes that read as one comment line, so the size alone is left to cause the warning.
    Write(huge, std::string(100 * 1024, '#'));
    for (const fs::path& file : {damaged, folderInstead, huge}) {
        LogCapture log;
        EXPECT_TRUE(Same(LoadWindowSettings(file), {})) << file;
        std::vector<std::string> warnings = log.texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << file;
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("using the defaults"), std::string::npos) << warnings[0];
        EXPECT_TRUE(fs::exists(file));
    }
}

TEST(WindowSettings, ASaveThatCannotBeWrittenWarnsAndLeavesNothing) {
    TempDataFolder folder;
    // A regular file in the folder's place makes creating the folder fail whatever the user's
    // permissions.
    Write(folder.path() / "vevo", "a file where the folder should be");
    LogCapture log;
    EXPECT_FALSE(SaveWindowSettings(folder.path() / "vevo" / "settings.ini", {}));
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    // An empty path is refused as well. The capture spans both saves, so the count goes from 1 to
    // 2.
    EXPECT_FALSE(SaveWindowSettings({}, {}));
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2u);
}

// Sets an environment variable for one scope, and puts back what was there.
class ScopedVariable {
  public:
    // The old value is copied before the change, since setenv may invalidate what getenv returned.
    // A null value unsets the variable, whereas an empty string sets it to empty.
    ScopedVariable(const char* name, const char* value) : mName(name) {
        if (const char* old = getenv(name)) mOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { mOld ? setenv(mName, mOld->c_str(), 1) : unsetenv(mName); }

  private:
    const char* mName;
    // Holds nothing when the variable was not set, so that the destructor unsets it rather than
    // leaving an empty value.
    std::optional<std::string> mOld;
};

TEST(WindowSettings, TheFileFollowsTheConfigurationHome) {
    ScopedVariable home("HOME", "/home/player");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(WindowSettingsFile(), fs::path("/tmp/cfg/vevo/settings.ini"));
    }
    // Unset, empty or relative: the default under the home folder.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        ScopedVariable config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(WindowSettingsFile(), fs::path("/home/player/.config/vevo/settings.ini"));
    }
}

}  // namespace
}  // namespace app
