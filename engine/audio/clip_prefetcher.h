#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Decodes clip files on a thread of its own, ahead of the moment they are
// asked for, so that the game thread only picks them up. It never writes to
// the log: a file it cannot decode is left for the game thread to try, and to
// warn about. Every call but the worker's own comes from the game thread.
class ClipPrefetcher {
  public:
    ClipPrefetcher() = default;
    ~ClipPrefetcher();
    ClipPrefetcher(const ClipPrefetcher&) = delete;
    ClipPrefetcher& operator=(const ClipPrefetcher&) = delete;

    // Queues files (keyed by their path) to decode, each named by its stem.
    void Request(const std::vector<std::filesystem::path>& files);
    // The clip of a file this has decoded; waits while it is decoding that very
    // file. Empty when the file is not done and not under way (a queued one is
    // taken off the queue), or failed.
    std::optional<AudioClipPtr> Take(const std::filesystem::path& file);
    // Hands over every clip decoded so far.
    std::vector<std::pair<std::string, AudioClipPtr>> TakeFinished();
    // Forgets the queue and what is done; a decode under way is thrown away.
    void Cancel();
    bool Idle();

  private:
    void Work();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mFinished;
    std::deque<std::filesystem::path> mQueue;
    std::optional<std::string> mCurrent;
    std::map<std::string, AudioClipPtr> mDone;
    std::uint64_t mGeneration = 0;
    bool mStop = false;
    std::thread mWorker;
};

}  // namespace engine
