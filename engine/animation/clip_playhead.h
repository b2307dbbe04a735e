#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class AnimationClip;

// Where a state is in its clip.
struct ClipPlayhead {
    double time = 0;     // seconds into the current cycle
    bool fresh = true;   // events exactly at `time` are still due (a cycle began there)
    bool ended = false;  // a once clip reached its end and holds there
};

struct PlayheadStep {
    bool atEnd = false;   // the clip (or this cycle of a loop) ended
    double leftover = 0;  // time of the step not used up when it ended
};

// Moves a playhead on by `step` seconds and reports every event it crosses,
// in order, each exactly once per crossing: a long step that spans several
// loops reports an event once per loop. A once clip stops at its end; a loop
// stops at the end of a cycle when `leaveAtCycleEnd` says so (a transition
// waits there), and wraps otherwise. A once clip that had ended before this
// step reports atEnd with no leftover.
PlayheadStep AdvancePlayhead(const AnimationClip& clip, ClipPlayhead& head, double step,
                             const std::function<void(std::size_t eventIndex)>& onEvent,
                             const std::function<bool()>& leaveAtCycleEnd);

}  // namespace engine
