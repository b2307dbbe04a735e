#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace game {

// The temporary files a write of `target` goes through are named `target`'s
// name + this + a random suffix, in the same folder so that the rename cannot
// cross file systems.
inline constexpr std::string_view kTempInfix = ".tmp-";

// Whether `name` (a file name, no folder) is one of the temporary files of a
// target named `targetName`.
bool IsTempFileOf(std::string_view name, std::string_view targetName);

// Seams for tests; the defaults are what the game uses.
struct AtomicWriteSteps {
    // Runs once the temporary file is on disk, before the rename (tests stop there).
    std::function<void()> beforeRename = {};
    // The random suffix of the next temporary name to try.
    std::function<std::string()> tempSuffix = {};
    // Flushes the folder after the rename.
    std::function<void(const std::filesystem::path& folder)> syncFolder = {};
};

// The new content is in place, but flushing the folder failed: a power cut
// may still bring the old file back.
class NotDurableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Replaces `target` with `content` so that, whatever happens and whenever a
// crash or a full disk strikes, the path holds either the old content or the
// new one: write a fresh temporary file (created exclusively, never through a
// link, readable by the owner only), flush it to the disk, rename it over the
// target, then flush the folder. Throws std::system_error; a failed write
// removes its temporary file and leaves the target as it was. Throws
// NotDurableError when only the folder's flush failed.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         const AtomicWriteSteps& steps = {});

// Flushes a folder's entries to the disk (the default syncFolder step).
void SyncFolder(const std::filesystem::path& folder);

}  // namespace game
