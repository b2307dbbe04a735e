#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// The save file: one line of cipher text in the application data folder.
class LocalStorage {
  public:
    // A save is a few hundred bytes; a file past this size cannot be one and is
    // refused without being read.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    static std::filesystem::path GetDocumentsFile();
    // Where a save that failed to load is kept: "cachebash1.damaged".
    static std::filesystem::path GetDamagedFile();

    // Replaces the file atomically with `playerData` and a line feed. A failure
    // writes "Save error: " + message and keeps the old file. Writes nothing
    // while another running game holds the data folder.
    static void SavePlayerData(std::string_view playerData);

    // The file's lines joined without their line breaks (a UTF-8 byte-order
    // mark dropped), or empty when there is no file. Throws std::runtime_error
    // when the file cannot be read, is empty or is too large to be a save.
    // The first call on a data folder takes the folder's lock.
    static std::string LoadPlayerData();

    // The save file failed to load: the next save moves it to GetDamagedFile()
    // (replacing an older one) before it writes, so that nothing is lost.
    static void KeepDamagedFileAtNextSave();

    static void DeletePlayerData();

  private:
    static bool isFileExists();
    // Takes the data folder's lock if not yet taken; false while another
    // running game holds it.
    static bool MayWrite();
    static bool MoveDamagedFileAside();
};

}  // namespace game
