#pragma once

#include <optional>
#include <string>

namespace app {

// What the player asked for on the command line.
struct Options {
    bool headless = false;
    std::string replayFile;
    std::string recordFile;
    std::optional<unsigned> seed;
    std::string dataDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    // --window was given: it wins over the size remembered from the last run.
    bool windowSizeGiven = false;
    bool fullscreen = false;
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    std::string audioOutFile;
    std::optional<double> maxSeconds;
    // Plays the story by itself, `loops` times, then quits.
    bool autoplay = false;
    unsigned loops = 1;
    // How the autoplayer plays: "pointer", "keys" (no pointer, no pad) or
    // "pad" (the pad's buttons and stick alone).
    std::string input = "pointer";
    // Game controllers with motors shake on a crash.
    bool rumble = true;
    // The menu's debug screen, which starts any screen.
    bool debug = false;
    // Starts this screen at once, as the debug screen would (for testers).
    std::optional<int> startScreen;
    bool showVersion = false;
    bool showHelp = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

}  // namespace app
