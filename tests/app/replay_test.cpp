/*
 * Checks replay scripts from text to playback and back again. The parser tests compare commands
 * and exact error texts, and the recorder is also tried on files it cannot write. The round-trip
 * tests run a script in a headless world, record its input frame by frame, then run the recording
 * in a fresh world. The two runs must leave the same trace, down to the frame numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace app {
namespace {

using Verb = ReplayCommand::Verb;

// The comment line and the empty line give no command, so the first command is the tap on Play.
// Pad and stick commands are tried in the tests further down.
TEST(Replay, ParsesEveryCommandAndSkipsComments) {
    ReplayParse r = ParseReplay(
        "# a comment\n"
        "\n"
        "at 1 tap Play   # trailing comment\n"
        "at 1.5 tap 960 540\n"
        "at 2 press 10 20\n"
        "at 2.1 release 10 20\n"
        "at 2.2 move 11 21\n"
        "at 3 drag 0 0 100 50 0.5\n"
        "at 4 key Escape\n"
        "at 4.1 keydown Space\n"
        "at 4.2 keyup Space\n"
        "at 5 screenshot shot.png\n"
        "at 6 quit\n");
    ASSERT_EQ(r.error, "");
    std::vector<Verb> verbs;
    for (const auto& c : r.commands)
        verbs.push_back(c.verb);
    // One word after tap makes it TapName, two numbers make it TapPoint. This order also fixes the
    // indexes used below: 5 is the drag, whose last number is its duration, and 6 is the key.
    EXPECT_EQ(verbs, (std::vector<Verb>{Verb::TapName, Verb::TapPoint, Verb::Press, Verb::Release,
                                        Verb::Move, Verb::Drag, Verb::Key, Verb::KeyDown,
                                        Verb::KeyUp, Verb::Screenshot, Verb::Quit}));
    EXPECT_EQ(r.commands[0].text, "Play");
    EXPECT_EQ(r.commands[1].from, (engine::Vec2{960, 540}));
    EXPECT_DOUBLE_EQ(r.commands[5].over, 0.5);
    EXPECT_EQ(r.commands[6].key, engine::Key::Escape);
}

TEST(Replay, BrokenLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap Play", "line 1: expected 'at SECONDS COMMAND'"},
        {"at -1 quit", "line 1: time '-1' is not between 0 and 86400 seconds"},
        {"at 86400.5 quit", "line 1: time '86400.5' is not between 0 and 86400 seconds"},
        {"at inf quit", "line 1: time 'inf' is not between 0 and 86400 seconds"},
        {"at nan quit", "line 1: time 'nan' is not between 0 and 86400 seconds"},
        {"at 1e300 quit", "line 1: time '1e300' is not between 0 and 86400 seconds"},
        {"at 0x10 quit", "line 1: expected 'at SECONDS COMMAND'"},
        {"at 1,5 quit", "line 1: expected 'at SECONDS COMMAND'"},
        {"at 1 drag 0 0 100 100 1e7", "line 1: drag time '1e7' is not between 0 and 86400 seconds"},
        {"at 1 drag 0 0 100 100 -0.5",
         "line 1: drag time '-0.5' is not between 0 and 86400 seconds"},
        {"at 1 drag 0 0 1e300 100 1",
         "line 1: point '1e300' '100' is farther than 1000000 from the origin"},
        {"at 1 tap 5 -inf", "line 1: point '5' '-inf' is farther than 1000000 from the origin"},
        {"at 1 press 0x10 5", "line 1: press needs X Y"},
        {"\nat 1 jump", "line 2: unknown command 'jump'"},
        {"at 1 key Enter",
         "line 1: unknown key 'Enter' (Escape, Space, Return, Tab, Shift, Back, Left, Right, Up, "
         "Down)"},
        {"at 1 pad A",
         "line 1: unknown pad button 'A' (South, East, West, North, Start, Select, LeftShoulder, "
         "RightShoulder, Up, Down, Left, Right)"},
        {"at 1 pad", "line 1: pad needs a button name"},
        {"at 1 stick 0.5", "line 1: stick needs X Y"},
        {"at 1 stick 2 0", "line 1: stick needs X Y, each between -1 and 1"},
        {"at 1 stick nan 0", "line 1: stick needs X Y, each between -1 and 1"},
        {"at 1 padremoved now", "line 1: padremoved takes nothing more"},
        {"at 1 drag 1 2 3", "line 1: drag needs X1 Y1 X2 Y2 OVER"},
        {"at 1 press 5", "line 1: press needs X Y"},
        {"at 1 tap a b c", "line 1: tap needs a name or X Y"},
        {"at 1 quit now", "line 1: quit takes nothing more"},
        {"at 1", "line 1: a command is missing after the time"},
    };
    for (const Case& c : cases) {
        ReplayParse r = ParseReplay(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        // An error leaves no commands, not even those read before it, so a broken script is never
        // half played.
        EXPECT_TRUE(r.commands.empty());
    }
}

// A line far too long is refused before it is read whole, and what is echoed of
// a line is short and printable.
TEST(Replay, LongLinesAreRefusedAndEchoedTextIsShortAndEscaped) {
    // Longer than the 60 characters that are echoed; the dots that mark the cut stand outside the
    // quotes.
    const std::string longWord(100, 'z');
    // "at 1 tap " is 9 bytes, so 4088 more make 4097, one over the limit. The string with the zero
    // byte is given its length, 5, because it would otherwise end at that byte. Unprintable bytes
    // are echoed in hex, and quotes and backslashes get a backslash.
    const std::pair<std::string, std::string> cases[] = {
        {"at 1 quit\n" + std::string(5000, ' ') + "\n", "line 2: longer than 4096 bytes"},
        {"at 1 tap " + std::string(4088, 'x'), "line 1: longer than 4096 bytes"},
        {"at 1 jump" + std::string("\0\x01\xff'\\", 5),
         "line 1: unknown command "
         "'jump\\x00\\x01\\xff\\'\\\\'"},
        {"at 1 " + longWord, "line 1: unknown command '" + longWord.substr(0, 60) + "'..."},
        {"at 1 key Ent\x7f",
         "line 1: unknown key 'Ent\\x7f' (Escape, Space, Return, Tab, Shift, Back, Left, Right, "
         "Up, Down)"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(ParseReplay(text).error, error) << text.substr(0, 40);
    // At the limit a line is read.
    const std::string atLimit = "at 1 tap " + std::string(4096 - 9, 'x');
    // Guards the sum above: 9 bytes of command and 4087 of name. The line is then read with and
    // without a newline, which shows that the newline does not count towards the limit.
    ASSERT_EQ(atLimit.size(), 4096u);
    EXPECT_EQ(ParseReplay(atLimit + "\n").error, "");
    EXPECT_EQ(ParseReplay(atLimit).error, "");
}

TEST(Replay, AFailedReadIsAnError) {
    std::istringstream in("at 1 quit\n");
    // The text itself is valid, so the error can come only from the state of the stream.
    in.setstate(std::ios::badbit);
    EXPECT_EQ(ParseReplay(in).error, "cannot read it");
}

// A recording that cannot be written says so; nothing is lost quietly.
TEST(Replay, AWriteErrorEndsTheRecordingAndIsReported) {
    engine::LogCapture capture;
    // On Linux this device can be opened, but writing to it fails as if the disk were full. The
    // failure has to show right after Capture, so the recorder may not leave it in a buffer until
    // Close.
    ReplayRecorder recorder("/dev/full", {});
    engine::Input input;
    input.BeginFrame();
    // Gives Capture an event to write.
    input.PointerDown({1, 2});
    recorder.Capture(0.5, input);
    EXPECT_FALSE(recorder.ok());
    EXPECT_EQ(recorder.error(), "No space left on device");
    EXPECT_TRUE(capture.Contains(
        "Recording stopped: cannot write the replay file /dev/full: No space left on device"));
    recorder.Capture(0.6, input);  // nothing more is tried
    // Still one error after the second Capture: the failure is reported once, not every frame.
    EXPECT_EQ(capture.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(recorder.Close());

    // Here the opening fails, so the recorder is not ok from the start, before any Capture.
    ReplayRecorder nowhere("/nonexistent-folder/replay.txt", {});
    EXPECT_FALSE(nowhere.ok());
    EXPECT_EQ(nowhere.error(), "No such file or directory");
}

// Writes down the input the game sees, each entry with its frame number: "frame:kind@x,y" for a
// pointer event, "frame:downN" or "frame:upN" for a key. Only changes of a key are noted, not the
// frames it is held. The space after each entry matters to searches: ":down1 " does not match
// ":down10 ".
class Tracer : public engine::Behaviour {
  public:
    std::ostringstream trace;
    void OnUpdate() override {
        const auto& input = world().input();
        for (const auto& p : input.pointerEvents())
            trace << world().time().frameCount << ':' << static_cast<int>(p.kind) << '@'
                  << p.position.x << ',' << p.position.y << ' ';
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
            auto key = static_cast<engine::Key>(k);
            if (input.GetKeyDown(key)) trace << world().time().frameCount << ":down" << k << ' ';
            if (input.GetKeyUp(key)) trace << world().time().frameCount << ":up" << k << ' ';
        }
    }
};

// Plays a script in a world of its own, so that frame numbers start afresh and two runs can be
// compared. The recorder is destroyed on return, and callers read the file only after that.
std::string RunAndRecord(const std::string& replay, const std::string& recordTo) {
    engine::World world;
    world.CreateScene("Test");
    auto& tracer = world.CreateObject("T").AddComponent<Tracer>();
    engine::HeadlessRunner runner(world);
    ReplayParse parsed = ParseReplay(replay);
    EXPECT_EQ(parsed.error, "");
    ScheduleReplay(parsed.commands, runner.script(), {}, {});
    ReplayRecorder recorder(recordTo, {});
    // Captures at the end of each frame what the frame received. The hook holds the recorder by
    // reference, so no frame may run after this function returns.
    runner.backend().SetEndFrameHook(
        [&](engine::World& w) { recorder.Capture(w.time().unscaledTime, w.input()); });
    // The scripts here end before 3 seconds; a command placed later would not be played.
    runner.RunSeconds(3.0);
    return tracer.trace.str();
}

// A pad's South is the Space key to the game, but the recording keeps the
// button, so that playing it back presses Space once, not twice.
TEST(Replay, PadAndNewKeysRecordAsTheDeviceGaveThem) {
    // Each test has a folder name of its own, so that the two do not overwrite each other's files.
    auto dir = std::filesystem::temp_directory_path() / "vevo-replay-pad-test";
    std::filesystem::create_directories(dir);
    // The pad holds South from 0.5 to 0.7 and the keyboard holds Space from 0.6 to 0.8, so the
    // game should see one press from 0.5 to 0.8.
    std::string first = RunAndRecord(
        "at 0.5 paddown South\nat 0.6 keydown Space\nat 0.7 padup South\nat 0.8 keyup Space\n"
        "at 1 key Return\n"
        "at 1.2 key Tab\nat 1.5 stick 0.75 -0.25\nat 1.7 stick 0 0\nat 2 paddown East\n"
        "at 2.2 padremoved\n",
        (dir / "first.txt").string());
    std::ifstream recorded(dir / "first.txt");
    std::string recording((std::istreambuf_iterator<char>(recorded)), {});
    // The script's "key Return" is looked for as a keydown, since the recorder sees input and not
    // commands. " padup East" has no line in the script: the button is still held when the pad is
    // removed, and its release must be recorded too.
    for (const char* line : {" paddown South\n", " padup South\n", " keydown Return\n",
                             " keydown Tab\n", " stick 0.75 -0.25\n", " stick 0 0\n",
                             " paddown East\n", " padremoved\n", " padup East\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line;
    // Held by the pad and the keyboard together, Space went down and up once.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = first.find(what); at != std::string::npos; at = first.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(":down1 "), 1u);
    EXPECT_EQ(count(":up1 "), 1u);
    // 0.8 seconds at 60 frames a second is frame 48, when the keyboard lets go. The pad's release
    // at 0.7 must not end the press.
    EXPECT_NE(first.find("48:up1 "), std::string::npos) << first;
    std::string second = RunAndRecord(recording, (dir / "second.txt").string());
    EXPECT_FALSE(first.empty());
    // The traces hold frame numbers, so a recorded time that lands in a neighbouring frame fails
    // here.
    EXPECT_EQ(first, second);
    // Reached even after a failed comparison, because the checks above are EXPECT and not ASSERT.
    std::filesystem::remove_all(dir);
}

TEST(Replay, ARecordedRunPlaysBackTheSame) {
    auto dir = std::filesystem::temp_directory_path() / "vevo-replay-test";
    std::filesystem::create_directories(dir);
    // The drag runs from 1 to 1.5 seconds, so this covers pointer movement spread over many frames
    // as well as single presses.
    std::string first =
        RunAndRecord("at 0.5 tap 100 200\nat 1 drag 10 10 300 300 0.5\nat 2 key Space\n",
                     (dir / "first.txt").string());
    std::ifstream recorded(dir / "first.txt");
    std::string recording((std::istreambuf_iterator<char>(recorded)), {});
    std::string second = RunAndRecord(recording, (dir / "second.txt").string());
    // Two empty traces would also be equal, so the first must hold something for the comparison to
    // mean anything.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
