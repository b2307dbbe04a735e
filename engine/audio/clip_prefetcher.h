#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_decoder.h"

namespace engine {

// Decodes clip files ahead of the moment they are asked for, so that the game
// thread only picks them up: on a thread of its own, or where there is no
// other thread (the browser) in small slices of the game thread's frames. It
// never writes to the log: a file it cannot decode is left for the game
// thread to try, and to warn about. Every call but the worker's own comes from
// the game thread.
class ClipPrefetcher {
  public:
    enum class Mode { Thread, Slices };
#if defined(__EMSCRIPTEN__)
    static constexpr Mode kDefaultMode = Mode::Slices;
#else
    static constexpr Mode kDefaultMode = Mode::Thread;
#endif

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

    // Only while idle; an idle worker thread stops (tests choose the slices
    // where a thread would do).
    void SetMode(Mode mode);
    Mode mode() const {
        return mMode;
    }
    // In slices: decodes for about `seconds` of the caller's time, at least
    // one slice when there is work. With a thread it does nothing.
    void Advance(double seconds);

    // Frames decoded by one slice: a few milliseconds of the browser's time.
    static constexpr std::int64_t kSliceFrames = 8192;

  private:
    void Work();
    std::optional<AudioClipPtr> TakeFromSlices(const std::string& key);

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mFinished;
    std::deque<std::filesystem::path> mQueue;
    std::optional<std::string> mCurrent;
    std::map<std::string, AudioClipPtr> mDone;
    std::uint64_t mGeneration = 0;
    bool mStop = false;
    std::thread mWorker;
    Mode mMode = kDefaultMode;
    std::unique_ptr<ClipDecodeJob> mJob;  // the file under way, in slices
};

}  // namespace engine
