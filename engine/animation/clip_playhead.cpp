#include "engine/animation/clip_playhead.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Frame steps summed in floating point land a hair short of a round length;
// that close to the end counts as the end.
constexpr double kEndSlack = 1e-6;
// A loop this many times round in one step is a stalled frame: the rest of
// the step is dropped to its remainder rather than calling events for ever.
constexpr int kMaxCyclesPerStep = 1000;

void ReportEvents(const AnimationClip& clip, const ClipPlayhead& head, double until,
                  const std::function<void(std::size_t)>& onEvent) {
    const auto& events = clip.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        double t = events[i].time;
        bool afterStart = head.fresh ? t >= head.time : t > head.time;
        if (afterStart && t <= until) onEvent(i);
    }
}

}  // namespace

PlayheadStep AdvancePlayhead(const AnimationClip& clip, ClipPlayhead& head, double step,
                             const std::function<void(std::size_t)>& onEvent,
                             const std::function<bool()>& leaveAtCycleEnd) {
    if (head.ended) return {true, 0};
    if (!(step > 0)) step = 0;
    const double length = clip.length();
    for (int cycles = 0;; ++cycles) {
        double until = head.time + step;
        if (until + kEndSlack < length) {
            ReportEvents(clip, head, until, onEvent);
            head.time = until;
            head.fresh = false;
            return {false, 0};
        }
        ReportEvents(clip, head, length, onEvent);
        step = std::max(0.0, until - length);
        head.time = length;
        head.fresh = false;
        if (!clip.loops() || length <= 0) {
            head.ended = true;
            return {true, step};
        }
        if (leaveAtCycleEnd && leaveAtCycleEnd()) return {true, step};
        head.time = 0;
        head.fresh = true;
        if (cycles == kMaxCyclesPerStep) {
            Log::Warning("Animation clip '" + clip.name() + "' looped more than " +
                         std::to_string(kMaxCyclesPerStep) + " times in one step; skipping on");
            step = std::fmod(step, length);
        }
    }
}

}  // namespace engine
