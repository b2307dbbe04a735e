/*
 * Keeps a queue of paths, at most one decode under way and a map of finished clips, all guarded by
 * one mutex. Request fills the queue; Work on its own thread, or Advance on the caller's, moves
 * the front path into mCurrent, decodes it and stores the clip in mDone, from where Take and
 * TakeFinished hand it out. The worker drops the lock while it decodes, so the other calls stay
 * quick. A failed decode leaves no entry, so to Take it looks the same as a file that was not
 * requested.
 */
#include "engine/audio/clip_prefetcher.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/clip_decoder.h"

namespace engine {

ClipPrefetcher::~ClipPrefetcher() {
    {
        std::lock_guard lock(mMutex);
        // Set under the lock, so the worker cannot test its wait condition, miss the flag and then
        // sleep through the notify. The join still waits for a decode under way.
        mStop = true;
        mQueue.clear();
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

void ClipPrefetcher::Request(const std::vector<std::filesystem::path>& files) {
    {
        std::lock_guard lock(mMutex);
        for (const std::filesystem::path& file : files) {
            std::string key = file.string();
            // A file being decoded is in neither the queue nor mDone, so mCurrent has to be
            // checked too.
            bool known = mDone.count(key) || (mCurrent && *mCurrent == key) ||
                         std::find(mQueue.begin(), mQueue.end(), file) != mQueue.end();
            if (!known) mQueue.push_back(file);
        }
        if (mMode == Mode::Slices) return;
        if (!mWorker.joinable()) mWorker = std::thread([this] { Work(); });
    }
    mWake.notify_one();
}

std::optional<AudioClipPtr> ClipPrefetcher::Take(const std::filesystem::path& file) {
    std::string key = file.string();
    std::unique_lock lock(mMutex);
    // Quicker to decode it here than to wait for the files queued before it.
    std::erase(mQueue, file);
    if (mMode == Mode::Slices) return TakeFromSlices(key);
    // The wait gives up the mutex, which the worker needs to store its clip. It stores, clears
    // mCurrent and notifies under one lock, so the lookup below sees the result.
    mFinished.wait(lock, [&] { return !mCurrent || *mCurrent != key; });
    auto done = mDone.find(key);
    if (done == mDone.end()) return std::nullopt;
    AudioClipPtr clip = std::move(done->second);
    mDone.erase(done);
    return clip;
}

std::vector<std::pair<std::string, AudioClipPtr>> ClipPrefetcher::TakeFinished() {
    std::lock_guard lock(mMutex);
    std::vector<std::pair<std::string, AudioClipPtr>> finished(mDone.begin(), mDone.end());
    mDone.clear();
    return finished;
}

void ClipPrefetcher::Cancel() {
    std::lock_guard lock(mMutex);
    mQueue.clear();
    mDone.clear();
    // The worker cannot be interrupted, so its result is disowned instead: a decode begun at
    // generation 4 finds 5 when it ends and drops its clip.
    ++mGeneration;
    if (mMode == Mode::Slices) {
        mJob.reset();
        mCurrent.reset();
    }
}

bool ClipPrefetcher::Idle() {
    std::lock_guard lock(mMutex);
    return mQueue.empty() && !mCurrent;
}

void ClipPrefetcher::SetMode(Mode mode) {
    std::unique_lock lock(mMutex);
    if (!mQueue.empty() || mCurrent) return;
    mMode = mode;
    if (mode != Mode::Slices || !mWorker.joinable()) return;
    // An idle worker has nothing left to do: it goes.
    mStop = true;
    // The worker must take the mutex to see mStop and leave, so joining with it held would
    // deadlock.
    lock.unlock();
    mWake.notify_all();
    mWorker.join();
    lock.lock();
    // Cleared again so that a thread started by a later Request does not quit at once.
    mStop = false;
}

// The file under way is finished at once: it is wanted now.
std::optional<AudioClipPtr> ClipPrefetcher::TakeFromSlices(const std::string& key) {
    // Runs with mMutex already held by Take.
    if (mJob && mCurrent && *mCurrent == key) {
        while (!mJob->Step(kSliceFrames)) {
        }
        std::string why;
        AudioClipPtr clip = mJob->Take(why);
        mJob.reset();
        mCurrent.reset();
        if (!clip) return std::nullopt;
        return clip;
    }
    auto done = mDone.find(key);
    if (done == mDone.end()) return std::nullopt;
    AudioClipPtr clip = std::move(done->second);
    mDone.erase(done);
    return clip;
}

void ClipPrefetcher::Advance(double seconds) {
    if (mMode != Mode::Slices) return;
    std::lock_guard lock(mMutex);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(seconds, 0.0)));
    // The time is checked after the slice, so even 0 seconds makes progress, and a call can
    // overrun by the slice it is in.
    do {
        if (!mJob) {
            if (mQueue.empty()) return;
            std::filesystem::path file = mQueue.front();
            mQueue.pop_front();
            mCurrent = file.string();
            mJob = std::make_unique<ClipDecodeJob>(file, file.stem().string());
        }
        if (mJob->Step(kSliceFrames)) {
            std::string why;  // the game thread warns when it tries the file itself
            if (AudioClipPtr clip = mJob->Take(why)) mDone[*mCurrent] = std::move(clip);
            mJob.reset();
            mCurrent.reset();
        }
    } while (Clock::now() < end);
}

void ClipPrefetcher::Work() {
    std::unique_lock lock(mMutex);
    while (true) {
        mWake.wait(lock, [&] { return mStop || !mQueue.empty(); });
        if (mStop) return;
        std::filesystem::path file = mQueue.front();
        mQueue.pop_front();
        mCurrent = file.string();
        std::uint64_t generation = mGeneration;
        lock.unlock();
        std::string why;  // the game thread warns when it tries the file itself
        AudioClipPtr clip = DecodeClipQuietly(file, file.stem().string(), why);
        lock.lock();
        // mCurrent still names this file: in thread mode Cancel leaves it alone.
        if (clip && generation == mGeneration) mDone[*mCurrent] = std::move(clip);
        mCurrent.reset();
        mFinished.notify_all();
    }
}

}  // namespace engine
