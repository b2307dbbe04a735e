#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct Time;
class RoutineScheduler;

enum class RoutineWait { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame };

// The book-keeping of one started routine, shared by its handle and the scheduler.
struct RoutineState;

// A timed routine: a coroutine that waits with co_await Seconds(s), NextFrame(),
// EndOfFrame() or another Routine (which then runs to its end). It does nothing
// until a behaviour starts it or another routine awaits it. Take parameters by
// value: the routine outlives the call that made it.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Rethrown to the scheduler, which logs it and ends the routine.
        void unhandled_exception() { throw; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // co_await of a routine runs it to its end inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return {mHandle}; }

    Handle release() { return std::exchange(mHandle, {}); }
    bool valid() const { return static_cast<bool>(mHandle); }

  private:
    explicit Routine(Handle handle) : mHandle(handle) {}
    Handle mHandle;
};

// Holds a started routine. Empty until a routine is started into it; it keeps
// holding the routine after that routine has ended (running() tells).
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit operator bool() const { return static_cast<bool>(mState); }
    bool running() const;
    void reset() { mState.reset(); }
    bool operator==(const RoutineHandle& other) const { return mState == other.mState; }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : mState(std::move(state)) {}
    std::shared_ptr<RoutineState> mState;
};

// Awaitables.
struct SecondsWait {
    float seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle self) noexcept;
    void await_resume() const noexcept {}
};
struct FrameWait {
    RoutineWait kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (held while the time scale is 0). A wait
// whose end a long frame jumped over carries the rest of that frame on.
inline SecondsWait Seconds(float seconds) {
    return {seconds, false};
}
// Waits real seconds, running on while the game is paused.
inline SecondsWait UnscaledSeconds(float seconds) {
    return {seconds, true};
}
// Resumes in the next frame, with the other routines, before the after-update hooks.
inline FrameWait NextFrame() {
    return {RoutineWait::NextFrame};
}
// Resumes once the frame has been drawn.
inline FrameWait EndOfFrame() {
    return {RoutineWait::EndOfFrame};
}

// Runs the started routines in the phases of the frame, in start order.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : mTime(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine);
    void Stop(const RoutineHandle& handle);
    // Resumes the routines waiting for the next frame or for seconds that are due.
    void ResumeFrameWaits();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrameWaits();
    std::size_t runningCount() const;

  private:
    friend struct SecondsWait;
    friend struct FrameWait;
    friend struct Routine::promise_type::FinalAwaiter;

    bool SuspendForSeconds(RoutineState& state, std::coroutine_handle<> at, float seconds,
                           bool unscaled);
    void SuspendForFrame(RoutineState& state, std::coroutine_handle<> at, RoutineWait kind);
    bool IsDue(const RoutineState& state, bool endOfFrame, std::uint64_t pass) const;
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Compact();

    const Time& mTime;
    std::vector<std::shared_ptr<RoutineState>> mStates;
    std::uint64_t mPass = 0;
};

}  // namespace engine
