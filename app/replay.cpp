#include "app/replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/backend/headless/input_script.h"

namespace app {
namespace {

using Verb = ReplayCommand::Verb;

bool ToNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out);
}

bool ToPoint(const std::string& x, const std::string& y, engine::Vec2& out) {
    double px = 0, py = 0;
    if (!ToNumber(x, px) || !ToNumber(y, py)) return false;
    out = {static_cast<float>(px), static_cast<float>(py)};
    return true;
}

// Parses the words after "at T"; returns an error text or "".
std::string ParseVerb(const std::vector<std::string>& w, ReplayCommand& c) {
    if (w.empty()) return "a command is missing after the time";
    const std::string& verb = w[0];
    std::size_t n = w.size() - 1;
    if (verb == "tap") {
        if (n == 2 && ToPoint(w[1], w[2], c.from)) {
            c.verb = Verb::TapPoint;
            return "";
        }
        if (n != 1) return "tap needs a name or X Y";
        c.verb = Verb::TapName;
        c.text = w[1];
        return "";
    }
    if (verb == "press" || verb == "release" || verb == "move") {
        c.verb = verb == "press" ? Verb::Press : verb == "release" ? Verb::Release : Verb::Move;
        return n == 2 && ToPoint(w[1], w[2], c.from) ? "" : verb + " needs X Y";
    }
    if (verb == "drag") {
        c.verb = Verb::Drag;
        bool ok = n == 5 && ToPoint(w[1], w[2], c.from) && ToPoint(w[3], w[4], c.to) &&
                  ToNumber(w[5], c.over) && c.over >= 0;
        return ok ? "" : "drag needs X1 Y1 X2 Y2 OVER";
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        c.verb = verb == "key" ? Verb::Key : verb == "keydown" ? Verb::KeyDown : Verb::KeyUp;
        if (n != 1) return verb + " needs a key name";
        auto key = engine::Input::KeyFromName(w[1]);
        if (!key) return "unknown key '" + w[1] + "' (Escape, Space, Left, Right, Up, Down)";
        c.text = w[1];
        c.key = *key;
        return "";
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
    return "unknown command '" + verb + "'";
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

}  // namespace

ReplayParse ParseReplay(const std::string& text) {
    ReplayParse result;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.empty()) continue;  // blank or comment
        ReplayCommand command;
        std::string why;
        if (words.size() < 2 || words[0] != "at" || !ToNumber(words[1], command.time) ||
            command.time < 0) {
            why = "expected 'at SECONDS COMMAND'";
        } else {
            why = ParseVerb({words.begin() + 2, words.end()}, command);
        }
        if (!why.empty()) {
            result.error = "line " + std::to_string(number) + ": " + why;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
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
            case Verb::Screenshot: {
                std::string file = c.text;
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
    : mOut(path), mToDesign(std::move(toDesign)) {
    if (mOut) mOut << "# vevo replay: at SECONDS COMMAND\n";
}

void ReplayRecorder::Capture(double time, const engine::Input& input) {
    if (!mOut) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "at %.6f ", time);
    for (const engine::PointerInput& p : input.pointerEvents()) {
        using Kind = engine::PointerInput::Kind;
        Verb verb = p.kind == Kind::Down ? Verb::Press
                    : p.kind == Kind::Up ? Verb::Release
                                         : Verb::Move;
        engine::Vec2 point = mToDesign ? mToDesign(p.position) : p.position;
        char coords[64];
        std::snprintf(coords, sizeof coords, "%.9g %.9g", point.x, point.y);
        mOut << stamp << VerbWord(verb) << ' ' << coords << '\n';
    }
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        auto key = static_cast<engine::Key>(k);
        if (input.GetKeyDown(key))
            mOut << stamp << "keydown " << engine::Input::KeyName(key) << '\n';
        if (input.GetKeyUp(key)) mOut << stamp << "keyup " << engine::Input::KeyName(key) << '\n';
    }
    mOut.flush();
}

}  // namespace app
