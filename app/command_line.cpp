/*
 * Turns the argument list into filled-in options or a single error message. One pass from left to
 * right converts each value and stores it in the options; checks after the loop then compare the
 * options with each other, so their order on the line does not matter there. The small parsers
 * only answer true or false, and the caller words the message. Files and folders are kept as plain
 * names: nothing is opened here.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "data/value_text.h"

namespace app {
namespace {

// Decimal numbers only, whatever the locale.
bool ParseSeconds(std::string_view text, double& out) {
    const std::optional<double> value = game::value_text::ParseNumber(text);
    // NaN needs the finite test, since it is not less than zero and would pass the last one. Zero
    // is accepted.
    if (!value || !std::isfinite(*value) || *value < 0) return false;
    out = *value;
    return true;
}

// The whole text must be digits: a sign, a space or an empty text fails, as does a number too big
// for unsigned. For "12x" the conversion stops at the x and the pointer test refuses it, but out
// already holds 12, so callers must not use it after a false.
bool ParseUnsigned(std::string_view text, unsigned& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first small x, so "1280x720x2" leaves "720x2" for the height, which is refused.
// The caller's sizes change only on success.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    unsigned w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    // Both ends of each range are allowed, and the upper limit keeps the casts to int below from
    // overflowing.
    if (w < 160 || h < 90 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The game's screens are numbered 0 (the menu) to 13.
constexpr unsigned kLastScreen = 13;

}  // namespace

// The screen range and default window size are written out by hand here, so they must be changed
// along with kLastScreen and the defaults in Options.
std::string Usage() {
    return "Usage: vevo [options]\n"
           "  --headless              run without a window or sound device\n"
           "  --replay FILE           play the input of a replay file\n"
           "  --record FILE           write this run's input as a replay file\n"
           "  --seed N                seed the game's random draws (for exact replays)\n"
           "  --data-dir DIR          keep the save file in DIR\n"
           "  --window WxH            window size (default: as last time, else 1280x720)\n"
           "  --fullscreen            start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --screenshot FILE       write a PNG of the frame given by --at\n"
           "  --at SECONDS            time of the screenshot, in seconds since the start\n"
           "  --audio-out FILE        headless: write what was played as a WAV file\n"
           "  --max-seconds S         quit after S seconds (real time; headless: frames x step)\n"
           "  --autoplay              play the whole story by itself, then quit\n"
           "  --loops N               with --autoplay: play the story N times\n"
           "  --input keys|pad        with --autoplay: play by the keys alone or the pad alone\n"
           "  --no-rumble             game controllers never shake\n"
           "  --debug                 show the menu's debug screen, which starts any screen\n"
           "  --screen N              start screen N (0-13) at once, as the debug screen would\n"
           "  --version               print the version\n"
           "  --help                  print this help\n";
}

// A repeated option overwrites the earlier one: "--seed 1 --seed 2" leaves 2. On an error the
// result still carries the options read so far, so callers must look at the error first.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i onto the value, so the loop's own step then passes it. The next argument is
        // taken whatever it looks like, even one starting with dashes.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--loops") {
            if (!value(v) || !ParseUnsigned(v, o.loops) || o.loops == 0)
                return fail("--loops needs a whole number from 1");
        } else if (arg == "--input") {
            if (!value(v) || (v != "keys" && v != "pad" && v != "pointer"))
                return fail("--input needs keys, pad or pointer");
            o.input = std::string(v);
        } else if (arg == "--no-rumble") {
            o.rumble = false;
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--screen") {
            unsigned screen = 0;
            if (!value(v) || !ParseUnsigned(v, screen) || screen > kLastScreen)
                return fail("--screen needs a screen number from 0 to 13");
            o.startScreen = static_cast<int>(screen);
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--replay" || arg == "--record" || arg == "--data-dir" ||
                   arg == "--screenshot" || arg == "--audio-out") {
            // An empty name is refused because an empty string in these fields means the option
            // was not given.
            if (!value(v) || v.empty()) return fail(std::string(arg) + " needs a file or folder");
            // The last arm catches whatever is left, so a name added to the condition above needs
            // its own arm here.
            std::string& target = arg == "--replay"       ? o.replayFile
                                  : arg == "--record"     ? o.recordFile
                                  : arg == "--data-dir"   ? o.dataDir
                                  : arg == "--screenshot" ? o.screenshotFile
                                                          : o.audioOutFile;
            target = std::string(v);
        } else if (arg == "--seed") {
            unsigned seed = 0;
            if (!value(v) || !ParseUnsigned(v, seed)) return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (arg == "--window") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs a size like 1280x720");
            o.windowSizeGiven = true;
        } else if (arg == "--at" || arg == "--max-seconds") {
            double seconds = 0;
            if (!value(v) || !ParseSeconds(v, seconds))
                return fail(std::string(arg) + " needs a number of seconds");
            (arg == "--at" ? o.screenshotAt : o.maxSeconds) = seconds;
        } else {
            return fail("unknown option: " + std::string(arg));
        }
    }
    // This tests whether a time was given, not its value: "--at 0" counts.
    if (!o.screenshotFile.empty() && !o.screenshotAt)
        return fail("--screenshot needs --at SECONDS");
    if (o.screenshotAt && o.screenshotFile.empty()) return fail("--at goes with --screenshot FILE");
    if (!o.audioOutFile.empty() && !o.headless) return fail("--audio-out needs --headless");
    // Given is judged by difference from the default, so "--loops 1" passes without --autoplay, as
    // does "--input pointer" below.
    if (o.loops != 1 && !o.autoplay) return fail("--loops goes with --autoplay");
    if (o.input != "pointer" && !o.autoplay) return fail("--input goes with --autoplay");
    return result;
}

}  // namespace app
