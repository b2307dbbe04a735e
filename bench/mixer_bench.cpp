// Mixing 16 looping voices at mixed pitches for 10 s of 48 kHz stereo.
// "core_%" is the share of one core that mixing in real time would take.
//
// And the clip loading of the screen changes of a whole story, on the game
// thread, with the build's generated clips: each change unloads the last
// screen's folder and loads the next one's. "max_ms" is the longest change,
// the frame it would stretch. Cold: nothing kept, nothing fetched ahead (as
// every change did before). Ahead: as the game does it, the next folder
// decoded on the loader's thread while the screen plays.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/resources.h"

namespace {

constexpr double kSeconds = 10.0;
constexpr int kBlockFrames = 512;  // about what an audio device asks for

engine::AudioClipPtr Tone(int channels, int rate, double hz, double seconds) {
    auto frames = static_cast<int>(seconds * rate);
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
            samples.push_back(
                0.1f * static_cast<float>(std::sin(2.0 * 3.14159265 * hz * (i + ch) / rate)));
    return engine::AudioClip::Create("tone", channels, rate, std::move(samples));
}

void StartVoices(engine::Mixer& mixer, int channels) {
    const int rates[] = {48000, 44100, 22050, 32000};
    for (int i = 0; i < 16; ++i) {
        engine::VoiceSettings settings;
        settings.loop = true;
        settings.volume = 0.5f;
        settings.pitch = 0.6f + 0.075f * static_cast<float>(i);  // 0.6 to 1.725
        mixer.Play(Tone(channels, rates[i % 4], 200.0 + 37.0 * i, 1.3 + 0.1 * i), settings);
    }
}

void MixTenSeconds(benchmark::State& state) {
    engine::Mixer mixer;
    StartVoices(mixer, static_cast<int>(state.range(0)));
    std::vector<float> block(kBlockFrames * engine::Mixer::kChannels);
    const auto blocks = static_cast<int>(kSeconds * engine::Mixer::kSampleRate / kBlockFrames);
    double busy = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
            mixer.Mix(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core_%"] = 100.0 * busy / (kSeconds * static_cast<double>(state.iterations()));
}

BENCHMARK(MixTenSeconds)->ArgName("clip_channels")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

const char* const kScreenFolders[] = {"OpeningScreen", "Screen1",   "DreamScreen", "Screen2",
                                      "Screen3",       "Screen4",   "Screen5",     "Screen6",
                                      "BikeScreen",    "Screen7",   "Screen8",     "FroggerScreen",
                                      "Screen9",       "ParkScreen"};

// 0: each screen decodes its folder when it starts; 1: the next folder is
// fetched ahead on the loader's thread; 2: fetched ahead in slices of the game
// thread's frames, as in the browser (slice_ms: the longest a frame gave it).
// VEVO_BENCH_AUDIO names another clip root (the page's Ogg folders, say).
void ScreenChangeLoading(benchmark::State& state) {
    const bool ahead = state.range(0) != 0;
    const bool slices = state.range(0) == 2;
    // VEVO_BENCH_AUDIO measures another set of clips (the page's Ogg ones).
    if (const char* root = std::getenv("VEVO_BENCH_AUDIO"))
        engine::Resources::SetRoot(root);
    else
        engine::Resources::SetRoot(VEVO_GENERATED_AUDIO);
    engine::Resources::FetchInSlices(slices);
    double longest = 0.0, total = 0.0, first = 0.0, longestSlice = 0.0;
    int changes = 0;
    for (auto _ : state) {
        engine::Resources::ClearCache();
        engine::Resources::SetKeptBudget(ahead ? std::size_t{96} << 20 : 0);
        std::vector<engine::AudioClipPtr> shown;
        for (std::size_t screen = 0; screen < std::size(kScreenFolders); ++screen) {
            const char* folder = kScreenFolders[screen];
            auto start = std::chrono::steady_clock::now();
            for (const engine::AudioClipPtr& clip : shown)
                engine::Resources::UnloadClip(clip);
            shown = engine::Resources::LoadAllClips(folder);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            // The first folder loads at start-up, before the first frame is shown.
            if (screen > 0) {
                longest = std::max(longest, ms);
                total += ms;
                ++changes;
            } else {
                first = std::max(first, ms);
            }
            benchmark::DoNotOptimize(shown.data());
            if (!ahead) continue;
            const std::size_t next = screen + 1;
            if (next < std::size(kScreenFolders))
                engine::Resources::FetchAhead(kScreenFolders[next]);
            if (!slices) {
                engine::Resources::WaitForFetches();  // the screen plays for a while
                continue;
            }
            // The screen plays for a while: a slice of each frame until all is fetched.
            for (int frame = 0; frame < 60 * 60; ++frame) {
                auto sliceStart = std::chrono::steady_clock::now();
                engine::Resources::AdvanceFetches(0.003);
                longestSlice =
                    std::max(longestSlice, std::chrono::duration<double, std::milli>(
                                               std::chrono::steady_clock::now() - sliceStart)
                                               .count());
            }
        }
    }
    engine::Resources::ClearCache();
    engine::Resources::FetchInSlices(false);
    if (slices) state.counters["slice_ms"] = longestSlice;
    state.counters["start_ms"] = first;
    state.counters["max_ms"] = longest;
    state.counters["mean_ms"] = total / std::max(changes, 1);
}

BENCHMARK(ScreenChangeLoading)
    ->ArgName("fetched_ahead")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
