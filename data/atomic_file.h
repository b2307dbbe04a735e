#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace game {

// The temporary file a write goes through: the target's name + ".tmp", in the
// same folder so that the rename cannot cross file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& target);

// Replaces `target` with `content` so that, whatever happens and whenever a
// crash or a full disk strikes, the path holds either the old content or the
// new one: write a temporary file, flush it to the disk, rename it over the
// target, then flush the folder. Throws std::system_error; a failed write
// removes its temporary file and leaves the target as it was.
// `beforeRename` runs once the temporary file is on disk (tests stop there).
void WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         const std::function<void()>& beforeRename = {});

}  // namespace game
