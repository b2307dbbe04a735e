#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace engine {
class InputScript;
}

namespace app {

// One line of a replay file: "at T VERB ARGS...". Times are unscaled seconds
// since the start; points are in the 1920 x 1080 design space, origin top left.
struct ReplayCommand {
    enum class Verb {
        TapName,
        TapPoint,
        Press,
        Release,
        Move,
        Drag,
        Key,
        KeyDown,
        KeyUp,
        Pad,
        PadDown,
        PadUp,
        Stick,
        PadAdded,
        PadRemoved,
        Screenshot,
        Quit
    };
    double time = 0;
    Verb verb = Verb::Quit;
    std::string text;  // element name, key name or file
    engine::Vec2 from, to;
    double over = 0;
    engine::Key key = engine::Key::Escape;
    engine::PadButton pad = engine::PadButton::South;
};

struct ReplayParse {
    std::vector<ReplayCommand> commands;
    std::string error;  // "line N: ..." when a line is broken
};

// Lines longer than this are refused unread.
inline constexpr std::size_t kMaxReplayLineBytes = 4096;
// Times and durations lie within a day; points within this many design units.
inline constexpr double kMaxReplaySeconds = 86400;
inline constexpr double kMaxReplayCoordinate = 1e6;

// Reads the lines of a replay; the first broken line ends the reading with its
// error and no commands. Text echoed in an error is shortened and escaped. A
// stream that fails to read gives "cannot read it".
ReplayParse ParseReplay(std::istream& in);
ReplayParse ParseReplay(const std::string& text);

// Puts the commands into a script. Screenshots and quitting go to the callbacks.
void ScheduleReplay(const std::vector<ReplayCommand>& commands, engine::InputScript& script,
                    const std::function<void(const std::string&)>& screenshot,
                    const std::function<void()>& quit);

// Writes the input of each frame as replay lines, flushed frame by frame. A
// write that fails is logged once and ends the recording.
class ReplayRecorder {
  public:
    // `toDesign` maps display pixels to the design space.
    ReplayRecorder(const std::string& path, std::function<engine::Vec2(engine::Vec2)> toDesign);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Nothing has been lost so far.
    bool ok() const { return mError.empty(); }
    // Why the recording is incomplete.
    const std::string& error() const { return mError; }
    // Records what `input` holds for the frame that ended at `time`.
    void Capture(double time, const engine::Input& input);
    // Closes the file; false when any of the recording was lost.
    bool Close();

  private:
    void Fail();

    std::string mPath;
    std::FILE* mFile = nullptr;
    std::string mError;
    std::function<engine::Vec2(engine::Vec2)> mToDesign;
};

}  // namespace app
