#include "data/local_storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "data/atomic_file.h"
#include "data/byte_order_mark.h"
#include "data/data_folder_lock.h"
#include "engine/app_services/application.h"
#include "engine/log/log.h"
#include "shell/app_configuration_script.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace game {
namespace {

// In the browser the data folder is in memory: the page writes it to its
// lasting storage after each change (web/pre.js).
void KeepInBrowser() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({
        if (Module['vevoPersist']) Module['vevoPersist']();
    });
#endif
}

[[noreturn]] void FailToRead(const std::string& why) {
    throw std::runtime_error("Cannot read the save file: " + why);
}

// The size is checked first, so that an oversized file is refused unread.
std::string ReadWhole(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) FailToRead(error.message());
    if (size > LocalStorage::kMaxFileBytes) {
        FailToRead("it holds " + std::to_string(size) + " bytes, too many for a save");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) FailToRead("cannot open it");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof()) FailToRead("input error");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string JoinLines(std::string text) {
    DropByteOrderMark(text);
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

// The lock of the data folder in use, held until the process ends or the
// folder changes.
std::unique_ptr<DataFolderLock>& FolderLock() {
    static std::unique_ptr<DataFolderLock> lock;
    return lock;
}

// The save file that failed to load and must be kept before it is replaced.
std::optional<std::filesystem::path>& DamagedSave() {
    static std::optional<std::filesystem::path> path;
    return path;
}

// Temporary files of saves that a crash interrupted. Only the holder of the
// folder's lock writes there, so every one found now is left over.
void RemoveLeftOverTempFiles(const std::filesystem::path& folder) {
    const std::string saveName = AppConfigurationScript::LocalStorageFileName;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // "cachebash1.tmp" is the fixed name older builds used.
        if (IsTempFileOf(name, saveName) || name == saveName + ".tmp") {
            std::filesystem::remove(entry.path(), error);  // a link itself, never its target
        }
    }
}

}  // namespace

std::filesystem::path LocalStorage::GetDocumentsFile() {
    return engine::Application::DataFolder() / AppConfigurationScript::LocalStorageFileName;
}

std::filesystem::path LocalStorage::GetDamagedFile() {
    std::filesystem::path path = GetDocumentsFile();
    path += ".damaged";
    return path;
}

bool LocalStorage::MayWrite() {
    const std::filesystem::path folder = engine::Application::DataFolder();
    std::unique_ptr<DataFolderLock>& lock = FolderLock();
    if (lock && lock->IsFor(folder)) return lock->state() != DataFolderLock::State::HeldByAnother;
    lock = std::make_unique<DataFolderLock>(folder);
    switch (lock->state()) {
        case DataFolderLock::State::Held:
            RemoveLeftOverTempFiles(folder);
            return true;
        case DataFolderLock::State::HeldByAnother:
            engine::Log::Warning("Another running game uses the data folder " + folder.string() +
                                 "; this one plays without saving");
            return false;
        case DataFolderLock::State::Failed:
            // Saving reports its own failure if the folder cannot be written.
            engine::Log::Warning("Cannot lock the data folder " + folder.string() + ": " +
                                 lock->error());
            return true;
    }
    return true;
}

void LocalStorage::KeepDamagedFileAtNextSave() {
    DamagedSave() = GetDocumentsFile();
}

bool LocalStorage::MoveDamagedFileAside() {
    std::optional<std::filesystem::path>& damaged = DamagedSave();
    if (!damaged || *damaged != GetDocumentsFile()) return true;
    const std::filesystem::path aside = GetDamagedFile();
    if (std::rename(damaged->c_str(), aside.c_str()) != 0 && errno != ENOENT) {
        const std::error_code error(errno, std::generic_category());
        engine::Log::Error("Save error: Cannot keep the damaged save as " + aside.string() + ": " +
                           error.message());
        return false;
    }
    damaged.reset();
    return true;
}

void LocalStorage::SavePlayerData(std::string_view playerData) {
    if (!MayWrite()) {
        engine::Log::Info("Not saved: another running game holds the data folder");
        return;
    }
    if (!MoveDamagedFileAside()) return;
    std::string line(playerData);
    line += '\n';
    try {
        WriteFileAtomically(GetDocumentsFile(), line);
        KeepInBrowser();
    } catch (const NotDurableError& error) {
        KeepInBrowser();
        engine::Log::Warning(std::string("Saved, but the save may not survive a power cut: ") +
                             error.what());
    } catch (const std::system_error& error) {
        engine::Log::Error(std::string("Save error: ") + error.what());
    }
}

std::string LocalStorage::LoadPlayerData() {
    MayWrite();
    if (!isFileExists()) {
        engine::Log::Info("Data file does not exists");
        return {};
    }
    engine::Log::Info("Loading player data from file");
    std::string text = JoinLines(ReadWhole(GetDocumentsFile()));
    if (text.empty()) FailToRead("it is empty");
    return text;
}

void LocalStorage::DeletePlayerData() {
    std::error_code error;
    std::filesystem::remove(GetDocumentsFile(), error);
    if (error) engine::Log::Warning("Cannot delete the save file: " + error.message());
    KeepInBrowser();
}

bool LocalStorage::isFileExists() {
    std::error_code error;
    return std::filesystem::exists(GetDocumentsFile(), error);
}

}  // namespace game
