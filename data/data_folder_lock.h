#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace game {

// An advisory lock (flock) on a folder, held while the object lives, so that
// two running games never write the same save.
class DataFolderLock {
  public:
    enum class State { Held, HeldByAnother, Failed };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return mState; }
    // Why the lock could not be taken, when Failed.
    const std::string& error() const { return mError; }
    // Whether `folder` is still the folder this lock was taken on (the same
    // path and the same folder behind it, not a new one made there since).
    bool IsFor(const std::filesystem::path& folder) const;

  private:
    std::filesystem::path mFolder;
    int mFd = -1;
    dev_t mDevice = 0;
    ino_t mInode = 0;
    State mState = State::Failed;
    std::string mError;
};

}  // namespace game
