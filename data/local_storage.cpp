#include "data/local_storage.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "data/atomic_file.h"
#include "data/byte_order_mark.h"
#include "engine/app_services/application.h"
#include "engine/log/log.h"
#include "shell/app_configuration_script.h"

namespace game {
namespace {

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

}  // namespace

std::filesystem::path LocalStorage::GetDocumentsFile() {
    return engine::Application::DataFolder() / AppConfigurationScript::LocalStorageFileName;
}

void LocalStorage::SavePlayerData(std::string_view playerData) {
    std::string line(playerData);
    line += '\n';
    try {
        WriteFileAtomically(GetDocumentsFile(), line);
    } catch (const std::system_error& error) {
        engine::Log::Error(std::string("Save error: ") + error.what());
    }
}

std::string LocalStorage::LoadPlayerData() {
    if (!isFileExists()) {
        engine::Log::Info("Data file does not exists");
        return {};
    }
    engine::Log::Info("Loading player data from file");
    return JoinLines(ReadWhole(GetDocumentsFile()));
}

void LocalStorage::DeletePlayerData() {
    std::error_code error;
    std::filesystem::remove(GetDocumentsFile(), error);
    if (error) engine::Log::Warning("Cannot delete the save file: " + error.message());
}

bool LocalStorage::isFileExists() {
    std::error_code error;
    return std::filesystem::exists(GetDocumentsFile(), error);
}

}  // namespace game
