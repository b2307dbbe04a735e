/*
 * Points the engine's data folder at a unique temporary directory for the lifetime of one object,
 * with helpers to plant a save, read it back and list what is there.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_services/application.h"

namespace game::testing {

// A fresh data folder for one test, removed afterwards.
class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vevo-data-XXXXXX").string();
        // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, so
        // pattern holds the real path only after this call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        mPath = pattern;
        engine::Application::SetDataFolder(mPath);
    }
    ~TempDataFolder() {
        engine::Application::ResetDataFolder();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::filesystem::path SaveFile() const { return mPath / "cachebash1"; }

    void WriteSaveFile(std::string_view bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before a test reads the file.
        std::ofstream(SaveFile(), std::ios::binary).write(bytes.data(), bytes.size());
    }
    std::string ReadSaveFile() const { return ReadFile(SaveFile()); }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened yields an empty string, the same result as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder, sorted: what a save left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path mPath;
};

}  // namespace game::testing
