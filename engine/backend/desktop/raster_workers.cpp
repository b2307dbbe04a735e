/*
 * Runs jobs on a pool of SDL threads that grows by at most one with each Submit. A job's State is
 * shared by its ticket, the queue and the worker running it, so it lasts as long as one of them
 * needs it. Abandon drops a queued job, or writes off the thread running it so another can take
 * its place. Shared's mutex guards the queue and the workers, each State's mutex its result; where
 * both are held, Shared's is taken first.
 */
#include "engine/backend/desktop/raster_workers.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace engine::desktop {

struct RasterWorkers::Ticket::State {
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    bool done = false;
    std::optional<Clock::time_point> started;
    // Set before the job is queued and afterwards used only by the thread that runs it, which is
    // why RunJob can call it without the lock.
    std::function<void()> work;
};

namespace {

using JobState = std::shared_ptr<RasterWorkers::Ticket::State>;

struct Worker {
    SDL_Thread* thread = nullptr;
    // Guarded by Shared's mutex; Abandon and the destructor use it to tell a busy worker from an
    // idle one.
    JobState current;  // the job it runs, if any
};

}  // namespace

struct RasterWorkers::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<JobState> queue;
    std::vector<std::shared_ptr<Worker>> workers;  // the ones serving the queue
    std::size_t wanted = 1;
    std::size_t abandoned = 0;  // written-off threads still running their job
    bool stopping = false;
};

namespace {

// Allocated by StartThread and owned by WorkerLoop once the thread exists. Its pointers keep the
// shared state alive for a detached thread that outlives the RasterWorkers.
struct ThreadStart {
    std::shared_ptr<RasterWorkers::Shared> shared;
    std::shared_ptr<Worker> self;
};

// The caller must hold the shared mutex.
bool Serving(const RasterWorkers::Shared& shared, const Worker* worker) {
    return std::any_of(shared.workers.begin(), shared.workers.end(),
                       [&](const auto& w) { return w.get() == worker; });
}

void RunJob(const JobState& job) {
    {
        std::lock_guard lock(job->mutex);
        job->started = RasterWorkers::Clock::now();
    }
    // Run without the job's lock, so Done, Started and WaitUntil can look at the ticket while the
    // work goes on.
    job->work();
    std::lock_guard lock(job->mutex);
    job->work = nullptr;  // frees what the job held as soon as it is done
    job->done = true;
    job->finished.notify_all();
}

int WorkerLoop(void* data) {
    // Declared before the lock, so it is destroyed after it: the mutex is released before the last
    // owner can free it.
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(data));
    RasterWorkers::Shared& shared = *start->shared;
    Worker& self = *start->self;
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.wake.wait(lock, [&] { return shared.stopping || !shared.queue.empty(); });
        if (shared.stopping) return 0;
        // Taking the job from the queue and naming it as current happen under one lock, so Abandon
        // finds an unfinished job in one place or the other.
        self.current = std::move(shared.queue.front());
        shared.queue.pop_front();
        JobState job = self.current;
        lock.unlock();
        RunJob(job);
        lock.lock();
        self.current.reset();
        // Tested before Serving because the destructor empties the worker list: a detached worker
        // would otherwise take itself for a written-off one and lower a count it never raised.
        if (shared.stopping) return 0;
        if (!Serving(shared, &self)) {  // written off meanwhile
            --shared.abandoned;
            return 0;
        }
    }
}

}  // namespace

bool RasterWorkers::Ticket::Done() const {
    std::lock_guard lock(mState->mutex);
    return mState->done;
}

std::optional<RasterWorkers::Clock::time_point> RasterWorkers::Ticket::Started() const {
    std::lock_guard lock(mState->mutex);
    return mState->started;
}

// Returns whether the job is done by the deadline, at once if it already is. A job dropped from
// the queue never becomes done, so waiting for it lasts until the deadline.
bool RasterWorkers::Ticket::WaitUntil(Clock::time_point deadline) const {
    std::unique_lock lock(mState->mutex);
    return mState->finished.wait_until(lock, deadline, [&] { return mState->done; });
}

RasterWorkers::RasterWorkers(std::size_t threads) : mShared(std::make_shared<Shared>()) {
    mShared->wanted = std::max<std::size_t>(1, threads);
}

RasterWorkers::~RasterWorkers() {
    std::vector<SDL_Thread*> idle;
    {
        std::lock_guard lock(mShared->mutex);
        mShared->stopping = true;
        mShared->queue.clear();
        for (const auto& worker : mShared->workers) {
            // A busy thread is detached so that destruction does not wait for its job; queued jobs
            // are dropped unrun.
            if (worker->current)
                SDL_DetachThread(worker->thread);  // ends after its job
            else
                idle.push_back(worker->thread);
        }
        mShared->workers.clear();
    }
    mShared->wake.notify_all();
    // Joined after the lock is released, since an idle thread needs the mutex to wake and see
    // `stopping`.
    for (SDL_Thread* thread : idle)
        SDL_WaitThread(thread, nullptr);
}

// The caller must hold the shared mutex. The new thread then blocks on it until its handle is
// stored and it is listed; unlisted, it would count as written off after its first job.
void RasterWorkers::StartThread() {
    auto worker = std::make_shared<Worker>();
    auto* start = new ThreadStart{mShared, worker};
    // SDL's threads, not the standard library's: SDL frees what a thread kept
    // (its error text) only for its own.
    worker->thread = SDL_CreateThread(&WorkerLoop, "rasterise", start);
    if (!worker->thread) {
        delete start;
        return;
    }
    mShared->workers.push_back(std::move(worker));
}

RasterWorkers::Ticket RasterWorkers::Submit(std::function<void()> work) {
    Ticket ticket;
    ticket.mState = std::make_shared<Ticket::State>();
    ticket.mState->work = std::move(work);
    {
        std::lock_guard lock(mShared->mutex);
        // With four threads wanted, the first four submissions each start one, even if an earlier
        // one is idle. If a start fails but other workers exist, they serve the job.
        if (mShared->workers.size() < mShared->wanted) StartThread();
        if (mShared->workers.empty()) {
            // No thread could be made: the work runs here rather than never.
            RunJob(ticket.mState);
            return ticket;
        }
        mShared->queue.push_back(ticket.mState);
    }
    mShared->wake.notify_one();
    return ticket;
}

void RasterWorkers::Abandon(const Ticket& ticket) {
    std::lock_guard lock(mShared->mutex);
    auto& workers = mShared->workers;
    auto it = std::find_if(workers.begin(), workers.end(),
                           [&](const auto& w) { return w->current == ticket.mState; });
    if (it == workers.end()) {
        // Still queued: it never runs.
        std::erase(mShared->queue, ticket.mState);
        return;
    }
    // A running job cannot be stopped, so its thread is let go; on finishing it finds itself
    // unlisted, lowers `abandoned` and ends.
    SDL_DetachThread((*it)->thread);
    workers.erase(it);
    ++mShared->abandoned;
    // A replacement is needed now only if jobs are waiting; otherwise the next Submit sees too few
    // workers and starts one.
    if (!mShared->queue.empty()) StartThread();
}

std::size_t RasterWorkers::threadsRunningAbandonedJobs() const {
    std::lock_guard lock(mShared->mutex);
    return mShared->abandoned;
}

}  // namespace engine::desktop
