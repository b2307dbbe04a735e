/*
 * Turns replay text into timed commands, feeds them to an input script, and writes live input back
 * out in the same line format. ParseReplay cuts the stream into lines, ParseLine splits off the
 * time, and ParseVerb fills in the rest; error texts travel back up, and an empty one means
 * success. ScheduleReplay then hands each command to the script under its own time. ReplayRecorder
 * works the other way, and its open file handle doubles as the sign that recording is still going.
 */
#include "app/replay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

#include "data/value_text.h"
#include "engine/backend/headless/input_script.h"
#include "engine/log/log.h"
#include "engine/log/log_text.h"

namespace app {
namespace {

using Verb = ReplayCommand::Verb;
using engine::QuotedForLog;
namespace value_text = game::value_text;

// Decimal numbers only, whatever the locale.
bool ToNumber(const std::string& word, double& out) {
    const std::optional<double> value = value_text::ParseNumber(word);
    if (!value) return false;
    out = *value;
    return true;
}

// A time or a duration: a number of seconds within a day. "" when it is one.
std::string CheckSeconds(const char* what, const std::string& word, double value) {
    // Both ends count: 0 and 86400 pass, 86400.5 does not.
    if (std::isfinite(value) && value >= 0 && value <= kMaxReplaySeconds) return "";
    return std::string(what) + " " + QuotedForLog(word) + " is not between 0 and " +
           value_text::FormatNumber(kMaxReplaySeconds, 9) + " seconds";
}

bool InReach(double v) {
    return std::isfinite(v) && std::abs(v) <= kMaxReplayCoordinate;
}

// "" for a point within reach; "not a number" when a word is not one.
std::string ToPoint(const std::string& x, const std::string& y, engine::Vec2& out, bool& isNumber) {
    // Callers must look at isNumber before the text: a word that is not a number and a point out
    // of reach both give a non-empty result, but only the first calls for the verb's own usage
    // line.
    double px = 0, py = 0;
    isNumber = ToNumber(x, px) && ToNumber(y, py);
    if (!isNumber) return "not a number";
    if (!InReach(px) || !InReach(py)) {
        return "point " + QuotedForLog(x) + " " + QuotedForLog(y) + " is farther than " +
               value_text::FormatNumber(kMaxReplayCoordinate, 9) + " from the origin";
    }
    // Narrowed only after the reach check: at a million a float still tells sixteenths of a unit
    // apart, while a double beyond the float range would be undefined to convert.
    out = {static_cast<float>(px), static_cast<float>(py)};
    return "";
}

// Parses the words after "at T"; returns an error text or "".
std::string ParseVerb(const std::vector<std::string>& w, ReplayCommand& c) {
    if (w.empty()) return "a command is missing after the time";
    const std::string& verb = w[0];
    std::size_t n = w.size() - 1;
    bool isNumber = false;
    if (verb == "tap") {
        // Two words are a point only if both are numbers: "tap 300 40" is TapPoint, while "tap
        // Play now" drops through to the usage error. A single word is a name even when it reads
        // as a number.
        if (n == 2) {
            std::string why = ToPoint(w[1], w[2], c.from, isNumber);
            if (isNumber) {
                c.verb = Verb::TapPoint;
                return why;
            }
        }
        if (n != 1) return "tap needs a name or X Y";
        c.verb = Verb::TapName;
        c.text = w[1];
        return "";
    }
    if (verb == "press" || verb == "release" || verb == "move") {
        c.verb = verb == "press" ? Verb::Press : verb == "release" ? Verb::Release : Verb::Move;
        if (n != 2) return verb + " needs X Y";
        std::string why = ToPoint(w[1], w[2], c.from, isNumber);
        return isNumber ? why : verb + " needs X Y";
    }
    if (verb == "drag") {
        c.verb = Verb::Drag;
        const std::string usage = "drag needs X1 Y1 X2 Y2 OVER";
        // "drag 100 200 300 200 0.5" goes from (100, 200) to (300, 200) in half a second; the
        // duration has the same limits as the start time.
        if (n != 5) return usage;
        std::string why = ToPoint(w[1], w[2], c.from, isNumber);
        if (!isNumber) return usage;
        if (!why.empty()) return why;
        why = ToPoint(w[3], w[4], c.to, isNumber);
        if (!isNumber) return usage;
        if (!why.empty()) return why;
        if (!ToNumber(w[5], c.over)) return usage;
        return CheckSeconds("drag time", w[5], c.over);
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        c.verb = verb == "key" ? Verb::Key : verb == "keydown" ? Verb::KeyDown : Verb::KeyUp;
        if (n != 1) return verb + " needs a key name";
        auto key = engine::Input::KeyFromName(w[1]);
        if (!key)
            return "unknown key " + QuotedForLog(w[1]) +
                   " (Escape, Space, Return, Tab, Shift, Back, Left, Right, Up, Down)";
        c.text = w[1];
        c.key = *key;
        return "";
    }
    if (verb == "pad" || verb == "paddown" || verb == "padup") {
        c.verb = verb == "pad" ? Verb::Pad : verb == "paddown" ? Verb::PadDown : Verb::PadUp;
        if (n != 1) return verb + " needs a button name";
        auto button = engine::Input::PadButtonFromName(w[1]);
        if (!button)
            return "unknown pad button " + QuotedForLog(w[1]) +
                   " (South, East, West, North, Start, Select, LeftShoulder, RightShoulder, Up, "
                   "Down, Left, Right)";
        c.text = w[1];
        c.pad = *button;
        return "";
    }
    if (verb == "stick") {
        c.verb = Verb::Stick;
        if (n != 2) return "stick needs X Y";
        double x = 0, y = 0;
        // Written as !(abs <= 1) because comparisons with NaN are false: this form refuses NaN,
        // where abs > 1 would let it through.
        if (!ToNumber(w[1], x) || !ToNumber(w[2], y) || !(std::abs(x) <= 1) || !(std::abs(y) <= 1))
            return "stick needs X Y, each between -1 and 1";
        c.from = {static_cast<float>(x), static_cast<float>(y)};
        return "";
    }
    if (verb == "padadded" || verb == "padremoved") {
        c.verb = verb == "padadded" ? Verb::PadAdded : Verb::PadRemoved;
        return n == 0 ? "" : verb + " takes nothing more";
    }
    if (verb == "screenshot") {
        c.verb = Verb::Screenshot;
        if (n != 1) return "screenshot needs a file";
        c.text = w[1];
        return "";
    }
    if (verb == "quit") {
        c.verb = Verb::Quit;
        return n == 0 ? "" : "quit takes nothing more";
    }
    return "unknown command " + QuotedForLog(verb);
}

// One line's command, or its error.
std::string ParseLine(std::string_view line, std::optional<ReplayCommand>& command) {
    // The cut comes before the words are split, so a # ends the line even inside a name: "at 1 tap
    // a#b" taps "a".
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string> words;
    // The carriage return is a blank, so files with CRLF line ends read the same. There is no
    // quoting, so a name or file with a blank in it becomes two words and is refused.
    constexpr std::string_view kBlanks = " \t\r\v\f";
    for (std::size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(kBlanks, end);
    }
    if (words.empty()) return "";  // blank or comment
    ReplayCommand c;
    // A missing verb is left to ParseVerb: "at 5" passes here with two words, and ParseVerb then
    // gets an empty list and says what is missing.
    if (words.size() < 2 || words[0] != "at" || !ToNumber(words[1], c.time)) {
        return "expected 'at SECONDS COMMAND'";
    }
    std::string why = CheckSeconds("time", words[1], c.time);
    if (why.empty()) why = ParseVerb({words.begin() + 2, words.end()}, c);
    // Set only on success, so a half-filled command never gets out. A blank line leaves both
    // command and error empty, which is how ParseReplay knows to skip it.
    if (why.empty()) command = std::move(c);
    return why;
}

const char* VerbWord(Verb verb) {
    switch (verb) {
        case Verb::Press:
            return "press";
        case Verb::Release:
            return "release";
        default:
            return "move";
    }
}

// Writes the verbs that ParseVerb reads back. d.code is a key or a pad button depending on d.kind,
// so the casts sit in lambdas that run only in the cases they fit.
std::string DeviceLine(const engine::DeviceInput& d) {
    using Kind = engine::DeviceInput::Kind;
    auto key = [&] {
        return std::string(engine::Input::KeyName(static_cast<engine::Key>(d.code)));
    };
    auto pad = [&] {
        return std::string(engine::Input::PadButtonName(static_cast<engine::PadButton>(d.code)));
    };
    switch (d.kind) {
        case Kind::KeyDown:
            return "keydown " + key();
        case Kind::KeyUp:
            return "keyup " + key();
        case Kind::PadDown:
            return "paddown " + pad();
        case Kind::PadUp:
            return "padup " + pad();
        case Kind::Stick:
            return "stick " + value_text::FormatNumber(d.stick.x, 9) + ' ' +
                   value_text::FormatNumber(d.stick.y, 9);
        case Kind::PadAdded:
            return "padadded";
        case Kind::PadRemoved:
            return "padremoved";
    }
    return "";
}

}  // namespace

// Lines go through one fixed buffer, so a huge line never has to fit in memory. When a line fails,
// the commands gathered before it are dropped too.
ReplayParse ParseReplay(std::istream& in) {
    ReplayParse result;
    auto fail = [&result](int number, const std::string& why) {
        result.error = "line " + std::to_string(number) + ": " + why;
        result.commands.clear();
        return result;
    };
    // One line more than the limit fits, so that a longer one shows.
    std::vector<char> buffer(kMaxReplayLineBytes + 2);
    for (int number = 1;; ++number) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.bad()) {
            result.error = "cannot read it";
            result.commands.clear();
            return result;
        }
        const auto got = static_cast<std::size_t>(in.gcount());
        // After a final newline the next getline finds nothing and sets both fail and eof; that is
        // the normal end, not an empty last line.
        if (in.fail() && in.eof() && got == 0) break;  // the end
        // gcount includes the newline, which getline takes but does not store, hence the minus
        // one; an unterminated last line or a full buffer has none to take off. A line of 4096
        // bytes gives got 4097 and length 4096 and passes; one of 4097 is refused.
        const std::size_t length = in.eof() || in.fail() ? got : got - 1;
        if (in.fail() || length > kMaxReplayLineBytes) {
            return fail(number, "longer than " + std::to_string(kMaxReplayLineBytes) + " bytes");
        }
        std::optional<ReplayCommand> command;
        const std::string why = ParseLine(std::string_view(buffer.data(), length), command);
        if (!why.empty()) return fail(number, why);
        if (command) result.commands.push_back(std::move(*command));
        if (in.eof()) break;
    }
    return result;
}

ReplayParse ParseReplay(const std::string& text) {
    std::istringstream in(text);
    return ParseReplay(in);
}

void ScheduleReplay(const std::vector<ReplayCommand>& commands, engine::InputScript& script,
                    const std::function<void(const std::string&)>& screenshot,
                    const std::function<void()>& quit) {
    for (const ReplayCommand& c : commands) {
        switch (c.verb) {
            case Verb::TapName:
                script.TapElement(c.time, c.text);
                break;
            case Verb::TapPoint:
                script.Tap(c.time, c.from);
                break;
            case Verb::Press:
                script.Press(c.time, c.from);
                break;
            case Verb::Release:
                script.Release(c.time, c.from);
                break;
            case Verb::Move:
                script.Move(c.time, c.from);
                break;
            case Verb::Drag:
                script.Drag(c.time, c.from, c.to, c.over);
                break;
            case Verb::Key:
                script.KeyTap(c.time, c.key);
                break;
            case Verb::KeyDown:
                script.KeyDown(c.time, c.key);
                break;
            case Verb::KeyUp:
                script.KeyUp(c.time, c.key);
                break;
            case Verb::Pad:
                script.PadTap(c.time, c.pad);
                break;
            case Verb::PadDown:
                script.PadDown(c.time, c.pad);
                break;
            case Verb::PadUp:
                script.PadUp(c.time, c.pad);
                break;
            case Verb::Stick:
                script.Stick(c.time, c.from);
                break;
            case Verb::PadAdded:
                script.PadAdded(c.time);
                break;
            case Verb::PadRemoved:
                script.PadRemoved(c.time);
                break;
            case Verb::Screenshot: {
                std::string file = c.text;
                // The closure runs later, so it holds its own copies of the callback and the file
                // name. An empty callback makes the command do nothing, where calling it would
                // throw.
                script.At(c.time, [screenshot, file] {
                    if (screenshot) screenshot(file);
                });
                break;
            }
            case Verb::Quit:
                script.At(c.time, [quit] {
                    if (quit) quit();
                });
                break;
        }
    }
}

ReplayRecorder::ReplayRecorder(const std::string& path,
                               std::function<engine::Vec2(engine::Vec2)> toDesign)
    : mPath(path), mToDesign(std::move(toDesign)) {
    // "w" empties an existing file. If opening fails, mFile stays null and mError is set, so
    // Capture does nothing and Close returns false.
    mFile = std::fopen(path.c_str(), "w");
    if (!mFile) {
        mError = std::strerror(errno);
        return;
    }
    static constexpr std::string_view kHeader = "# vevo replay: at SECONDS COMMAND\n";
    if (std::fwrite(kHeader.data(), 1, kHeader.size(), mFile) != kHeader.size()) Fail();
}

// The result of closing is dropped here; a caller who must know that the last bytes were written
// calls Close first.
ReplayRecorder::~ReplayRecorder() {
    if (mFile) std::fclose(mFile);
}

// Needs an open mFile. errno is read first because logging and closing may change it, and the
// handle is nulled so that later frames return early and nothing closes it twice.
void ReplayRecorder::Fail() {
    mError = std::strerror(errno);
    engine::Log::Error("Recording stopped: cannot write the replay file " + mPath + ": " + mError);
    std::fclose(mFile);
    mFile = nullptr;
}

// Pointer events are written before device events under one shared time stamp, so the order
// between the two kinds within a frame is not kept. A frame without input writes zero bytes, which
// counts as success.
void ReplayRecorder::Capture(double time, const engine::Input& input) {
    if (!mFile) return;
    const std::string stamp = "at " + value_text::FormatFixed(time, 6) + " ";
    std::string lines;
    for (const engine::PointerInput& p : input.pointerEvents()) {
        using Kind = engine::PointerInput::Kind;
        Verb verb = p.kind == Kind::Down ? Verb::Press
                    : p.kind == Kind::Up ? Verb::Release
                                         : Verb::Move;
        engine::Vec2 point = mToDesign ? mToDesign(p.position) : p.position;
        lines += stamp + VerbWord(verb) + ' ' + value_text::FormatNumber(point.x, 9) + ' ' +
                 value_text::FormatNumber(point.y, 9) + '\n';
    }
    // What the keyboard and the pad did themselves, not the keys a pad
    // button stands for, so that playing it back presses each once.
    for (const engine::DeviceInput& d : input.deviceEvents())
        lines += stamp + DeviceLine(d) + '\n';
    // Flushed every frame, so that a run that is killed keeps its input.
    if (std::fwrite(lines.data(), 1, lines.size(), mFile) != lines.size() ||
        std::fflush(mFile) != 0) {
        Fail();
    }
}

// fclose writes out what is still buffered, so it can fail and its result counts; the handle is
// gone either way. After Fail the earlier error stands, and a second call gives the same answer.
bool ReplayRecorder::Close() {
    if (mFile) {
        const bool closed = std::fclose(mFile) == 0;
        if (!closed && mError.empty()) mError = std::strerror(errno);
        mFile = nullptr;
    }
    return mError.empty();
}

}  // namespace app
