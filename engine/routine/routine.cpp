/*
 * Runs coroutines cooperatively: Start() takes over a routine's frame and runs it at once up to
 * its first wait. A wait records in the shared RoutineState what it waits for and which innermost
 * frame to continue, then control falls back to Resume(). The two pass methods each raise mPass,
 * resume the due routines in start order and drop the finished ones afterwards. They compare
 * against the shared Time, so the clock and frame count must be advanced before them. Seconds are
 * counted from a per-routine cursor instead of the current time, which keeps chained waits from
 * drifting.
 */
#include "engine/routine/routine.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;             // the started routine's frame, owned here
    std::coroutine_handle<> current;  // the innermost frame, resumed next
    RoutineWait wait = RoutineWait::None;
    // On the game or the unscaled clock, as wait tells.
    double wakeAt = 0;
    double cursor = 0;  // where this routine's game-time waits count from
    double unscaledCursor = 0;
    std::int64_t waitFrame = 0;
    // The value of mPass when the wait began; a pass with a higher number may end it.
    std::uint64_t waitPass = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

namespace {
// Waits are compared with a little slack so that 60 frames of 1/60 s make 1 s.
constexpr double kTimeSlack = 1e-9;

// The wait as it was written: 1.2f is 1.2000000477, which would end a frame
// after 72 frames of 1/60 s; its shortest decimal form is 1.2.
double AsWritten(float seconds) {
    char text[32];
#if defined(__EMSCRIPTEN__)
    // No floating-point to_chars in the browser's standard library: the fewest
    // digits that read back as the same float (its C library has only the "C" locale).
    for (int digits = 1; digits <= 9; ++digits) {
        // For 1.2f one digit prints 1, which reads back as another float; two digits print 1.2,
        // which matches and ends the loop.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(seconds));
        if (std::strtof(text, nullptr) == seconds) return std::strtod(text, nullptr);
    }
    return seconds;
#else
    // Without a precision to_chars gives the shortest digits that read back as the same float. It
    // writes no terminating zero, so the parse below is bounded by end.
    auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    double value = seconds;
    if (error == std::errc()) std::from_chars(text, end, value);
    return value;
#endif
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

// A nested routine hands control straight back to the one awaiting it, within the same Resume()
// call. A started routine has no continuation: it is marked finished and the no-op handle returns
// control to Resume(), which destroys the frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) {
        promise.state->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

// The child shares its parent's state, so a wait at any depth suspends the whole chain and current
// leads back to the innermost frame.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    state->current = child;
    return child;
}

bool RoutineHandle::running() const {
    return mState && !mState->finished;
}

bool SecondsWait::await_suspend(Routine::Handle self) noexcept {
    RoutineState& state = *self.promise().state;
    return state.scheduler->SuspendForSeconds(state, self, seconds, unscaled);
}

void FrameWait::await_suspend(Routine::Handle self) noexcept {
    RoutineState& state = *self.promise().state;
    state.scheduler->SuspendForFrame(state, self, kind);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : mStates)
        if (state->root) {
            state->root.destroy();
            state->root = {};
            // Handles share the state and may outlive the scheduler; this makes their running()
            // give false.
            state->finished = true;
        }
}

RoutineHandle RoutineScheduler::Start(Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->root = routine.release();
    if (!state->root) {
        state->finished = true;
        return RoutineHandle(state);
    }
    // A raw pointer is enough here: the frame is destroyed by Finish() or the scheduler's
    // destructor while the state still exists.
    state->root.promise().state = state.get();
    state->current = state->root;
    state->cursor = mTime.time;
    state->unscaledCursor = mTime.unscaledTime;
    // Listed before it first runs, so routines it starts itself come after it in start order.
    mStates.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    RoutineState* state = handle.mState.get();
    if (!state || state->finished || state->scheduler != this) return;
    if (state->running) {
        // Stopping itself: the frame cannot be destroyed under its own feet;
        // it ends at its next wait.
        state->stopRequested = true;
        return;
    }
    // The entry stays in mStates until the next Compact(), so a routine can stop another in the
    // middle of a pass without shifting the indices.
    Finish(*state);
}

bool RoutineScheduler::SuspendForSeconds(RoutineState& state, std::coroutine_handle<> at,
                                         float seconds, bool unscaled) {
    // Written as a negation so that NaN, like zero and negative values, waits for the next frame.
    if (!(seconds > 0)) {
        SuspendForFrame(state, at, RoutineWait::NextFrame);
        return true;
    }
    double& cursor = unscaled ? state.unscaledCursor : state.cursor;
    double now = unscaled ? mTime.unscaledTime : mTime.time;
    double wake = cursor + AsWritten(seconds);
    if (wake <= now + kTimeSlack) {
        // If a wait ended at 0.5 but the frame came at 2.0, a following wait of 0.5 is due at 1.0:
        // the cursor moves there and the coroutine runs on without suspending.
        cursor = wake;  // already due: carry on with the frame's leftover time
        return false;
    }
    state.wait = unscaled ? RoutineWait::UnscaledSeconds : RoutineWait::Seconds;
    state.wakeAt = wake;
    state.current = at;
    state.waitPass = mPass;
    return true;
}

void RoutineScheduler::SuspendForFrame(RoutineState& state, std::coroutine_handle<> at,
                                       RoutineWait kind) {
    state.wait = kind;
    state.current = at;
    state.waitFrame = mTime.frameCount;
    state.waitPass = mPass;
}

bool RoutineScheduler::IsDue(const RoutineState& state, bool endOfFrame, std::uint64_t pass) const {
    // A wait begun during this pass has waitPass equal to pass, so a routine looping on
    // EndOfFrame() resumes once per pass instead of again at once.
    if (state.finished || state.running || state.waitPass >= pass) return false;
    switch (state.wait) {
        case RoutineWait::EndOfFrame:
            return endOfFrame;
        case RoutineWait::NextFrame:
            return !endOfFrame && state.waitFrame < mTime.frameCount;
        case RoutineWait::Seconds:
            return !endOfFrame && state.wakeAt <= mTime.time + kTimeSlack;
        case RoutineWait::UnscaledSeconds:
            return !endOfFrame && state.wakeAt <= mTime.unscaledTime + kTimeSlack;
        case RoutineWait::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    std::uint64_t pass = ++mPass;
    // The count is fixed up front because resumed routines may start others, which have already
    // run to their first wait. The shared pointer is copied since such a start can reallocate
    // mStates.
    for (std::size_t i = 0, n = mStates.size(); i < n; ++i) {
        std::shared_ptr<RoutineState> state = mStates[i];
        if (!IsDue(*state, false, pass)) continue;
        if (state->wait == RoutineWait::Seconds) {
            // The planned end, not the current time: with frames every 0.3 s, a wait of 0.5
            // resumes at 0.6, yet the next one ends at 1.0 and not 1.1.
            state->cursor = state->wakeAt;
        } else if (state->wait == RoutineWait::UnscaledSeconds) {
            state->unscaledCursor = state->wakeAt;
            // The planned end is known on the unscaled clock alone, so game-time waits count from
            // now.
            state->cursor = mTime.time;
        } else {
            state->cursor = mTime.time;
            state->unscaledCursor = mTime.unscaledTime;
        }
        Resume(state);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    std::uint64_t pass = ++mPass;
    for (std::size_t i = 0, n = mStates.size(); i < n; ++i) {
        std::shared_ptr<RoutineState> state = mStates[i];
        if (!IsDue(*state, true, pass)) continue;
        state->cursor = mTime.time;
        state->unscaledCursor = mTime.unscaledTime;
        Resume(state);
    }
    Compact();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->wait = RoutineWait::None;
    state->running = true;
    try {
        // An exception in a nested routine also comes out here, not in the routine awaiting it, so
        // it ends the whole chain.
        state->current.resume();
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine failed: ") + error.what());
        state->finished = true;
    } catch (...) {
        Log::Error("A routine failed with an unknown error");
        state->finished = true;
    }
    state->running = false;
    // Waits until running is cleared and the coroutine is suspended or ended, since a frame must
    // not be destroyed while it executes.
    if (state->finished || state->stopRequested) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    state.wait = RoutineWait::None;
    if (state.root) {
        // Destroying the outer frame destroys the routines it awaits with it.
        Routine::Handle root = std::exchange(state.root, {});
        root.destroy();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(mStates, [](const auto& state) { return state->finished; });
}

std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    for (const auto& state : mStates)
        n += state->finished ? 0 : 1;
    return n;
}

}  // namespace engine
