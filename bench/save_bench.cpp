// One save and one load of the player data, each with its key derivation;
// the save includes the file write, both syncs and the rename.
// The save folder is $VEVO_BENCH_DIR, or a fresh folder in the temp directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/player_data_vo.h"
#include "data/save_cipher.h"
#include "engine/app_services/application.h"
#include "engine/log/log.h"

namespace {

using game::PlayerDataVO;

// Times saving and loading the player data through the SaveFile fixture, and the encryption on its
// own. SetUp points the application's data folder at the one chosen here and stores a sample save
// before timing starts, so that Load has a file to read.
std::filesystem::path BenchFolder() {
    if (const char* dir = std::getenv("VEVO_BENCH_DIR")) return dir;
    // mkdtemp replaces the trailing X characters in place, so it needs a writable string, which
    // holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vevo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
    return pattern;
}

PlayerDataVO SampleData() {
    PlayerDataVO data;
    // The values go in by position, so reordering the fields of this struct means reordering them
    // here too.
    data.general = {false, true, 0.8f, 1234.56f, 9, 0.6f};
    return data;
}

class SaveFile : public benchmark::Fixture {
  public:
    void SetUp(const benchmark::State&) override {
        engine::Log::SetEchoToStderr(false);
        mFolder = BenchFolder();
        engine::Application::SetDataFolder(mFolder);
        SampleData().SaveToStorage();
    }
    void TearDown(const benchmark::State&) override {
        engine::Application::ResetDataFolder();
        if (!std::getenv("VEVO_BENCH_DIR")) std::filesystem::remove_all(mFolder);
    }

  private:
    std::filesystem::path mFolder;
};

BENCHMARK_DEFINE_F(SaveFile, Save)(benchmark::State& state) {
    PlayerDataVO data = SampleData();
    for (auto _ : state) {
        // Changes the data between saves, so that consecutive iterations don't store the same
        // document.
        data.general.totalGameTimePlayed += 1.0f;
        data.SaveToStorage();
    }
}

BENCHMARK_DEFINE_F(SaveFile, Load)(benchmark::State& state) {
    for (auto _ : state) {
        // A new object for each load, so no values carry over from the previous iteration.
        PlayerDataVO data;
        benchmark::DoNotOptimize(data.LoadFromStorage());
    }
}

BENCHMARK_REGISTER_F(SaveFile, Save)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(SaveFile, Load)->Unit(benchmark::kMicrosecond);

void KeyDerivationAndCipher(benchmark::State& state) {
    // Built once outside the loop, which keeps the making of the XML text out of the measured
    // time.
    const std::string document = SampleData().ToXmlText();
    const std::uint8_t salt[14] = {};
    const game::save_cipher::InitVector iv{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::save_cipher::Encrypt(document, "benchkey", salt, iv));
    }
}
BENCHMARK(KeyDerivationAndCipher)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
