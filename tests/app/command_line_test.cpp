/*
 * Checks how command-line arguments become Options or a single error text. Both tests go through
 * Parse, which supplies the program name, so the cases list only the flags. One test reads a full
 * set of valid flags and the defaults, the other runs a table of wrong command lines and compares
 * the whole message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

// Takes the list by value, so putting the program name in front leaves the caller's list as it
// was.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vevo");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryFlag) {
    // Some flags are valid only in company: --audio-out needs --headless, and --screenshot and
    // --at need each other. Taking one of them out of this list turns it into an error case.
    ParseResult r = Parse({"--headless",
                           "--replay",
                           "a.txt",
                           "--record",
                           "b.txt",
                           "--seed",
                           "7",
                           "--data-dir",
                           "/tmp/d",
                           "--window",
                           "800x600",
                           "--fullscreen",
                           "--screenshot",
                           "s.png",
                           "--at",
                           "2.5",
                           "--audio-out",
                           "o.wav",
                           "--max-seconds",
                           "30",
                           "--debug",
                           "--screen",
                           "13"});
    // Stops the test here on an error, before the optional values below are dereferenced.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.replayFile, "a.txt");
    EXPECT_EQ(o.recordFile, "b.txt");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(*o.screenshotAt, 2.5);
    EXPECT_EQ(o.audioOutFile, "o.wav");
    EXPECT_DOUBLE_EQ(*o.maxSeconds, 30);
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.startScreen, 13);
    // With no arguments debug is off, rumble is on and the input is "pointer". The pad case that
    // follows changes the last two, and needs --autoplay because --input is refused without it.
    EXPECT_FALSE(Parse({}).options.debug);
    EXPECT_FALSE(Parse({}).options.startScreen);
    EXPECT_TRUE(Parse({}).options.rumble);
    EXPECT_EQ(Parse({}).options.input, "pointer");
    ParseResult pad = Parse({"--autoplay", "--input", "pad", "--no-rumble"});
    ASSERT_EQ(pad.error, "");
    EXPECT_EQ(pad.options.input, "pad");
    EXPECT_FALSE(pad.options.rumble);
}

TEST(CommandLine, WrongFlagsAreExplained) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // A missing value and a bad one share a message, as with --seed alone and --seed -3. Numbers
    // are read strictly: "nan", "0x10" and "1,5" are refused. 14 is the first number past the last
    // screen.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--autoplay", "--input", "mouse"}, "--input needs keys, pad or pointer"},
        {{"--autoplay", "--input"}, "--input needs keys, pad or pointer"},
        {{"--input", "keys"}, "--input goes with --autoplay"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--window", "big"}, "--window needs a size like 1280x720"},
        {{"--window", "10x10"}, "--window needs a size like 1280x720"},
        {{"--max-seconds", "soon"}, "--max-seconds needs a number of seconds"},
        {{"--max-seconds", "nan"}, "--max-seconds needs a number of seconds"},
        {{"--max-seconds", "0x10"}, "--max-seconds needs a number of seconds"},
        {{"--at", "1,5"}, "--at needs a number of seconds"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        {{"--at", "3"}, "--at goes with --screenshot FILE"},
        {{"--audio-out", "a.wav"}, "--audio-out needs --headless"},
        {{"--replay"}, "--replay needs a file or folder"},
        {{"--screen", "14"}, "--screen needs a screen number from 0 to 13"},
        {{"--screen", "two"}, "--screen needs a screen number from 0 to 13"},
        {{"--screen"}, "--screen needs a screen number from 0 to 13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace app
