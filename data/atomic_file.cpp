#include "data/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace game {
namespace {

// Reads errno before anything else can change it.
[[noreturn]] void FailWithErrno(const char* what, const std::filesystem::path& path) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), what + path.string());
}

// An open file descriptor, closed on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor() {
        if (mFd >= 0) ::close(mFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return mFd; }
    // Closes now and reports the error that close() may bring late.
    bool Close() {
        const int fd = mFd;
        mFd = -1;
        return ::close(fd) == 0;
    }

  private:
    int mFd;
};

void WriteAll(int fd, std::string_view content, const std::filesystem::path& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            FailWithErrno("Cannot write ", path);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WriteDurably(const std::filesystem::path& path, std::string_view content) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) FailWithErrno("Cannot create ", path);
    WriteAll(file.get(), content, path);
    if (::fsync(file.get()) != 0) FailWithErrno("Cannot flush ", path);
    if (!file.Close()) FailWithErrno("Cannot close ", path);
}

// Makes the rename itself survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) FailWithErrno("Cannot open the folder ", folder);
    if (::fsync(dir.get()) != 0) FailWithErrno("Cannot flush the folder ", folder);
}

}  // namespace

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         const std::function<void()>& beforeRename) {
    const std::filesystem::path temp = TempPathFor(target);
    try {
        WriteDurably(temp, content);
        if (beforeRename) beforeRename();
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            FailWithErrno("Cannot replace ", target);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    const std::filesystem::path folder = target.parent_path();
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace game
