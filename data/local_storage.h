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

    // Replaces the file atomically with `playerData` and a line feed. A failure
    // writes "Save error: " + message and keeps the old file.
    static void SavePlayerData(std::string_view playerData);

    // The file's lines joined without their line breaks (a UTF-8 byte-order
    // mark dropped), or empty when there is no file. Throws std::runtime_error
    // when the file cannot be read or is too large to be a save.
    static std::string LoadPlayerData();

    static void DeletePlayerData();

  private:
    static bool isFileExists();
};

}  // namespace game
