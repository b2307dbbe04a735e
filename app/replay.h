#pragma once

#include <fstream>
#include <functional>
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
        Screenshot,
        Quit
    };
    double time = 0;
    Verb verb = Verb::Quit;
    std::string text;  // element name, key name or file
    engine::Vec2 from, to;
    double over = 0;
    engine::Key key = engine::Key::Escape;
};

struct ReplayParse {
    std::vector<ReplayCommand> commands;
    std::string error;  // "line N: ..." when a line is broken
};

ReplayParse ParseReplay(const std::string& text);

// Puts the commands into a script. Screenshots and quitting go to the callbacks.
void ScheduleReplay(const std::vector<ReplayCommand>& commands, engine::InputScript& script,
                    const std::function<void(const std::string&)>& screenshot,
                    const std::function<void()>& quit);

// Writes the input of each frame as replay lines.
class ReplayRecorder {
  public:
    // `toDesign` maps display pixels to the design space.
    ReplayRecorder(const std::string& path, std::function<engine::Vec2(engine::Vec2)> toDesign);
    bool ok() const { return static_cast<bool>(mOut); }
    // Records what `input` holds for the frame that ended at `time`.
    void Capture(double time, const engine::Input& input);

  private:
    std::ofstream mOut;
    std::function<engine::Vec2(engine::Vec2)> mToDesign;
};

}  // namespace app
