#include "data/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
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

// Eight letters and digits from the kernel's random source (the clock when it
// fails: the exclusive open still keeps two writers apart).
std::string RandomSuffix() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[8] = {};
#if defined(__EMSCRIPTEN__)
    // The browser's C library has getentropy (the page's crypto) but no getrandom.
    if (::getentropy(bytes, sizeof bytes) != 0) {
#else
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
#endif
        // 64 bits wide everywhere, 32-bit targets included.
        auto mix = static_cast<std::uint64_t>(::getpid()) * 2654435761ULL ^
                   static_cast<std::uint64_t>(std::clock()) ^
                   static_cast<std::uint64_t>(std::time(nullptr));
        for (unsigned char& byte : bytes) {
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string suffix;
    for (unsigned char byte : bytes)
        suffix += kAlphabet[byte % kAlphabet.size()];
    return suffix;
}

// A new file that nothing else had a name for: O_EXCL fails on any existing
// entry, a link included, and O_NOFOLLOW keeps a link from ever being followed.
int CreateTempFile(const std::filesystem::path& target, const AtomicWriteSteps& steps,
                   std::filesystem::path& temp) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temp = target;
        temp += std::string(kTempInfix) + (steps.tempSuffix ? steps.tempSuffix() : RandomSuffix());
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) FailWithErrno("Cannot create ", temp);
    }
    errno = EEXIST;
    FailWithErrno("Cannot create a temporary file beside ", target);
}

void WriteDurably(FileDescriptor& file, const std::filesystem::path& path,
                  std::string_view content) {
    WriteAll(file.get(), content, path);
    if (::fsync(file.get()) != 0) FailWithErrno("Cannot flush ", path);
    if (!file.Close()) FailWithErrno("Cannot close ", path);
}

}  // namespace

bool IsTempFileOf(std::string_view name, std::string_view targetName) {
    return name.size() > targetName.size() + kTempInfix.size() && name.starts_with(targetName) &&
           name.substr(targetName.size()).starts_with(kTempInfix);
}

// Makes the rename itself survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) FailWithErrno("Cannot open the folder ", folder);
    if (::fsync(dir.get()) != 0) FailWithErrno("Cannot flush the folder ", folder);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         const AtomicWriteSteps& steps) {
    std::filesystem::path temp;
    FileDescriptor file(CreateTempFile(target, steps, temp));
    try {
        WriteDurably(file, temp, content);
        if (steps.beforeRename) steps.beforeRename();
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            FailWithErrno("Cannot replace ", target);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    try {
        if (steps.syncFolder) {
            steps.syncFolder(folder);
        } else {
            SyncFolder(folder);
        }
    } catch (const std::system_error& error) {
        throw NotDurableError(error.what());
    }
}

}  // namespace game
