/*
 * Decodes requested clips one at a time on a worker thread, started by the first request. A file
 * moves from mQueue to mCurrent to mDone, and the mutex is released while it is decoded, so the
 * game thread waits for a decode only when Take wants that very file. mWake rouses the worker for
 * new files or for shutdown, and mFinished rouses Take.
 */
#include "engine/audio/clip_prefetcher.h"

#include <algorithm>

#include "engine/audio/clip_decoder.h"

namespace engine {

ClipPrefetcher::~ClipPrefetcher() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The join still waits for a decode under way.
        std::lock_guard lock(mMutex);
        mStop = true;
        mQueue.clear();
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

void ClipPrefetcher::Request(const std::vector<std::filesystem::path>& files) {
#if defined(__EMSCRIPTEN__)
    // The browser build has one thread: nothing is fetched ahead, and the
    // game thread decodes each clip when it is asked for.
    (void)files;
    return;
#endif
    {
        std::lock_guard lock(mMutex);
        for (const std::filesystem::path& file : files) {
            std::string key = file.string();
            // A file that failed is recorded nowhere, so asking for it again decodes it again.
            bool known = mDone.count(key) || (mCurrent && *mCurrent == key) ||
                         std::find(mQueue.begin(), mQueue.end(), file) != mQueue.end();
            if (!known) mQueue.push_back(file);
        }
        if (!mWorker.joinable()) mWorker = std::thread([this] { Work(); });
    }
    mWake.notify_one();
}

std::optional<AudioClipPtr> ClipPrefetcher::Take(const std::filesystem::path& file) {
    std::string key = file.string();
    std::unique_lock lock(mMutex);
    // Quicker to decode it here than to wait for the files queued before it.
    std::erase(mQueue, file);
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
    ++mGeneration;
}

bool ClipPrefetcher::Idle() {
    std::lock_guard lock(mMutex);
    return mQueue.empty() && !mCurrent;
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
        // Cancel raises mGeneration, so a decode begun before it no longer matches and is dropped.
        // A failed one leaves no entry, and Take returns empty.
        if (clip && generation == mGeneration) mDone[*mCurrent] = std::move(clip);
        mCurrent.reset();
        mFinished.notify_all();
    }
}

}  // namespace engine
