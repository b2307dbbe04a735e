// Saves the player data in a loop, or checks what a killed loop left behind.
//
//   save_crash_tool write DIR [COUNT]  saves records 1, 2, 3, ... into DIR (COUNT
//                                      of them, or until killed), continuing after
//                                      the record found there; prints each number
//                                      once its save has returned
//   save_crash_tool check DIR          loads DIR's save; prints the record's number
//                                      ("none" without a file) and fails unless it
//                                      loads without a warning and is one the
//                                      writer wrote
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/player_data_vo.h"
#include "engine/app_services/application.h"
#include "engine/log/log.h"

namespace {

using game::PlayerDataVO;

// Every field follows from the record's number, so a mixed or stale file shows.
PlayerDataVO::General RecordFor(std::int64_t number) {
    PlayerDataVO::General record;
    record.isFirstTime = number % 2 == 0;
    record.musicVolume = static_cast<float>(number % 101) / 100.0f;
    record.totalGameTimePlayed = static_cast<float>(number) * 0.25f;  // exact below 2^24
    record.lastScreenPlayed = static_cast<std::int32_t>(number % 14);
    record.soundsVolume = static_cast<float>(number * 7 % 101) / 100.0f;
    return record;
}

std::optional<std::int64_t> NumberOf(const PlayerDataVO::General& record) {
    const auto number = static_cast<std::int64_t>(record.totalGameTimePlayed * 4.0f);
    if (number < 1 || !(RecordFor(number) == record)) return std::nullopt;
    return number;
}

// Prints with one write() so that a kill never leaves half a line.
void PrintLine(const std::string& text) {
    const std::string line = text + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::exit(3);
}

struct Loaded {
    PlayerDataVO::LoadOutcome outcome;
    PlayerDataVO data;
    int warnings = 0;
};

Loaded LoadSave() {
    Loaded loaded{};
    const int sink = engine::Log::AddSink([&loaded](engine::LogLevel level, std::string_view) {
        if (level != engine::LogLevel::Info) ++loaded.warnings;
    });
    loaded.outcome = loaded.data.LoadFromStorage();
    engine::Log::RemoveSink(sink);
    return loaded;
}

int Check() {
    const Loaded loaded = LoadSave();
    if (loaded.outcome == PlayerDataVO::LoadOutcome::NoSavedData && loaded.warnings == 0) {
        PrintLine("none");
        return 0;
    }
    const std::optional<std::int64_t> number = NumberOf(loaded.data.general);
    if (loaded.outcome != PlayerDataVO::LoadOutcome::Loaded || loaded.warnings > 0 || !number) {
        std::fprintf(stderr, "the save did not load as a record the writer wrote\n");
        return 1;
    }
    PrintLine(std::to_string(*number));
    return 0;
}

int Write(std::int64_t count) {
    const Loaded loaded = LoadSave();
    std::int64_t number = NumberOf(loaded.data.general).value_or(0);
    PlayerDataVO data;
    for (std::int64_t written = 0; count < 0 || written < count; ++written) {
        data.general = RecordFor(++number);
        data.SaveToStorage();
        PrintLine(std::to_string(number));
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: save_crash_tool write DIR [COUNT] | check DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    engine::Application::SetDataFolder(argv[2]);
    if (mode == "check" && argc == 3) return Check();
    if (mode == "write" && argc <= 4) return Write(argc == 4 ? std::atoll(argv[3]) : -1);
    return Usage();
}
