#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace engine::desktop {

// A few threads that run rasterisations off the game thread. A job cannot be
// stopped once it runs (the SVG rasteriser has no way to be interrupted), so
// one that is given up leaves its thread to finish alone, and a fresh thread
// takes its place for the jobs behind it. Every call comes from one thread.
class RasterWorkers {
  public:
    using Clock = std::chrono::steady_clock;

    // One job: its work runs once on a worker; Done() and Started() may be
    // asked at any time.
    class Ticket {
      public:
        bool Done() const;
        // When a worker took the job up; empty while it waits in the queue.
        std::optional<Clock::time_point> Started() const;
        // Waits until the job is done or `deadline` passes; true when done.
        bool WaitUntil(Clock::time_point deadline) const;

        struct State;  // defined beside the workers

      private:
        friend class RasterWorkers;
        std::shared_ptr<State> mState;
    };

    explicit RasterWorkers(std::size_t threads);
    // Waits for idle threads; a thread still running a job is left to end
    // on its own.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // Queues `work`; what it makes must live in the closure itself, which the
    // worker keeps until the work is done.
    Ticket Submit(std::function<void()> work);
    // The thread running this ticket's job is written off: another one starts
    // for the queue. Its job's result will be dropped by the caller.
    void Abandon(const Ticket& ticket);

    std::size_t threadsRunningAbandonedJobs() const;

    struct Shared;  // what the threads share; outlives this object

  private:
    void StartThread();
    std::shared_ptr<Shared> mShared;
};

}  // namespace engine::desktop
