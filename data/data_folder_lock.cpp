/*
 * Takes an exclusive flock on the folder itself and holds it through an open descriptor until
 * destruction. The constructor does not throw for a failed system call but records the outcome in
 * its state or error text.
 */
#include "data/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : mFolder(folder) {
    mFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (mFd < 0 || ::fstat(mFd, &info) != 0) {
        mError = std::strerror(errno);
        return;
    }
    mDevice = info.st_dev;
    mInode = info.st_ino;
    int result = 0;
    do {
        // LOCK_NB makes a lock held elsewhere return at once instead of waiting.
        result = ::flock(mFd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        mState = State::Held;
    } else if (errno == EWOULDBLOCK) {
        mState = State::HeldByAnother;
    } else {
        mError = std::strerror(errno);
    }
}

DataFolderLock::~DataFolderLock() {
    if (mFd >= 0) ::close(mFd);  // closing the last descriptor releases the lock
}

bool DataFolderLock::IsFor(const std::filesystem::path& folder) const {
    if (folder != mFolder) return false;
    struct stat info {};
    // A folder that cannot be examined matches only if opening it failed at construction too.
    if (::stat(folder.c_str(), &info) != 0) return mFd < 0;
    // Device and inode reveal a folder that was replaced under the same path.
    return mFd >= 0 && info.st_dev == mDevice && info.st_ino == mInode;
}

}  // namespace game
