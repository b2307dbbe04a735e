#include "engine/audio/resources.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "engine/app_services/application.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/clip_prefetcher.h"
#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kExtensions = {".wav", ".ogg", ".flac"};

// About three screens' worth of decoded music and effects (16-bit clips take
// half the room of float ones): the screen just left, and one or two fetched
// ahead. The whole game's sounds would not fit beside the rest of the game.
constexpr std::size_t kDefaultKeptBudget = std::size_t{32} << 20;

// Apart from the cache, so that the audio systems of worlds that end after
// it can still take themselves off.
std::map<int, Resources::UnloadListener>& UnloadListeners() {
    static std::map<int, Resources::UnloadListener> listeners;
    return listeners;
}

std::size_t Bytes(const AudioClipPtr& clip) {
    return clip ? clip->bytes() : 0;
}

struct ClipCache {
    std::optional<fs::path> root;
    // Keyed by the file each clip was decoded from.
    std::map<std::string, AudioClipPtr> clips;
    // Unloaded or fetched ahead, most recent first.
    struct Kept {
        std::string file;
        AudioClipPtr clip;
        bool fetched;  // decoded ahead for a load to come, not yet asked for
    };
    std::list<Kept> kept;
    std::size_t keptBytes = 0;
    std::size_t keptBudget = kDefaultKeptBudget;
    ClipPrefetcher fetcher;

    ClipCache() {
        // What the clips left free goes back to the system with the rest
        // of the heap after the reclaimers (Application::ReclaimUnusedResources).
        Application::AddReclaimer([] { Resources::DropUnusedClips(); });
    }

    void Keep(std::string file, AudioClipPtr clip, bool fetched = false) {
        Forget(file);
        keptBytes += Bytes(clip);
        kept.push_front(Kept{std::move(file), std::move(clip), fetched});
        TrimToBudget();
    }
    void TrimToBudget() {
        while (keptBytes > keptBudget && !kept.empty()) {
            keptBytes -= Bytes(kept.back().clip);
            kept.pop_back();
        }
    }
    AudioClipPtr TakeKept(const std::string& file) {
        auto it = std::find_if(kept.begin(), kept.end(),
                               [&](const Kept& entry) { return entry.file == file; });
        if (it == kept.end()) return nullptr;
        AudioClipPtr clip = std::move(it->clip);
        keptBytes -= Bytes(clip);
        kept.erase(it);
        return clip;
    }
    void Forget(const std::string& file) {
        TakeKept(file);
    }
    // What the fetch thread has finished joins the kept clips.
    void CollectFetched() {
        for (auto& [file, clip] : fetcher.TakeFinished())
            if (!clips.count(file)) Keep(file, std::move(clip), true);
    }
    void ClearKept() {
        kept.clear();
        keptBytes = 0;
    }
    // Unloaded clips go; what was fetched ahead stays for its load.
    void DropUnloaded() {
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->fetched) {
                ++it;
                continue;
            }
            keptBytes -= Bytes(it->clip);
            it = kept.erase(it);
        }
    }
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

std::optional<fs::path> FindClipFile(const fs::path& withoutExtension) {
    for (std::string_view extension : kExtensions) {
        fs::path candidate = withoutExtension;
        candidate += extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

AudioClipPtr LoadFile(const fs::path& file) {
    ClipCache& cache = Cache();
    std::string key = file.string();
    auto cached = cache.clips.find(key);
    if (cached != cache.clips.end()) return cached->second;
    cache.CollectFetched();
    AudioClipPtr clip = cache.TakeKept(key);
    if (!clip) clip = cache.fetcher.Take(file).value_or(nullptr);
    if (!clip) clip = DecodeClip(file);
    if (clip) cache.clips.emplace(key, clip);
    return clip;
}

bool IsClipExtension(const fs::path& file) {
    return std::find(kExtensions.begin(), kExtensions.end(), file.extension().string()) !=
           kExtensions.end();
}

// Clip names of the folder, sorted and without duplicates (x.wav beside x.ogg).
std::vector<std::string> ClipNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && IsClipExtension(entry.path()))
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

fs::path Resources::Root() {
    ClipCache& cache = Cache();
    // The game sets its own; a program that sets none reads its working folder.
    return cache.root ? *cache.root : fs::path("assets/audio");
}

void Resources::SetRoot(fs::path root) {
    Cache().root = std::move(root);
}

void Resources::ResetRoot() {
    Cache().root.reset();
}

AudioClipPtr Resources::LoadClip(std::string_view path) {
    std::optional<fs::path> file = FindClipFile(Root() / fs::path(path));
    return file ? LoadFile(*file) : nullptr;
}

std::string Resources::WhyNoClip(std::string_view path) {
    const fs::path withoutExtension = Root() / fs::path(path);
    for (std::string_view extension : kExtensions) {
        fs::path candidate = withoutExtension;
        candidate += extension;
        std::error_code ec;
        const fs::file_status status = fs::status(candidate, ec);
        if (!fs::exists(status)) continue;
        if (fs::is_regular_file(status)) return {};
        if (fs::is_directory(status)) return candidate.string() + " is a folder";
        if (fs::is_fifo(status)) return candidate.string() + " is a FIFO";
        return candidate.string() + " is not a regular file";
    }
    return "no " + withoutExtension.string() + ".wav, .ogg or .flac file";
}

std::vector<AudioClipPtr> Resources::LoadAllClips(std::string_view folder) {
    fs::path dir = Root() / fs::path(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("Audio clip folder not found: " + dir.string());
        return {};
    }
    std::vector<AudioClipPtr> clips;
    for (const std::string& name : ClipNamesIn(dir)) {
        if (AudioClipPtr clip = LoadClip((fs::path(folder) / name).string())) clips.push_back(clip);
    }
    return clips;
}

void Resources::UnloadClip(const AudioClipPtr& clip) {
    if (!clip) return;
    ClipCache& cache = Cache();
    bool unloaded = false;
    for (auto it = cache.clips.begin(); it != cache.clips.end();) {
        if (it->second != clip) {
            ++it;
            continue;
        }
        cache.Keep(it->first, it->second);
        it = cache.clips.erase(it);
        unloaded = true;
    }
    if (!unloaded) return;
    // A copy: a listener may come or go while it is told.
    const std::map<int, UnloadListener> listeners = UnloadListeners();
    for (const auto& [id, listener] : listeners)
        listener(*clip);
}

int Resources::AddUnloadListener(UnloadListener listener) {
    static int nextId = 1;
    const int id = nextId++;
    UnloadListeners()[id] = std::move(listener);
    return id;
}

void Resources::RemoveUnloadListener(int id) {
    UnloadListeners().erase(id);
}

void Resources::FetchAhead(std::string_view folder) {
    ClipCache& cache = Cache();
    fs::path dir = Root() / fs::path(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    cache.CollectFetched();
    std::vector<fs::path> files;
    for (const std::string& name : ClipNamesIn(dir)) {
        std::optional<fs::path> file = FindClipFile(dir / name);
        if (!file) continue;
        std::string key = file->string();
        bool ready = cache.clips.count(key) ||
                     std::any_of(cache.kept.begin(), cache.kept.end(),
                                 [&](const auto& entry) { return entry.file == key; });
        if (!ready) files.push_back(*file);
    }
    if (!files.empty()) cache.fetcher.Request(files);
}

void Resources::SetKeptBudget(std::size_t bytes) {
    ClipCache& cache = Cache();
    cache.keptBudget = bytes;
    cache.TrimToBudget();
}

std::size_t Resources::KeptBytes() {
    ClipCache& cache = Cache();
    cache.CollectFetched();
    return cache.keptBytes;
}

void Resources::WaitForFetches() {
    ClipPrefetcher& fetcher = Cache().fetcher;
    while (!fetcher.Idle()) {
        if (fetcher.mode() == ClipPrefetcher::Mode::Slices)
            fetcher.Advance(0.01);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Cache().CollectFetched();
}

void Resources::AdvanceFetches(double seconds) {
    Cache().fetcher.Advance(seconds);
}

void Resources::FetchInSlices(bool slices) {
    Cache().fetcher.SetMode(slices ? ClipPrefetcher::Mode::Slices : ClipPrefetcher::Mode::Thread);
}

int Resources::DropUnusedClips() {
    ClipCache& cache = Cache();
    // The next screen's clips, fetched or on their way, are wanted in a moment:
    // dropping them here (at every screen change) would only decode them again.
    cache.CollectFetched();
    cache.DropUnloaded();
    return static_cast<int>(std::erase_if(
        cache.clips, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

bool Resources::IsLoaded(std::string_view path) {
    std::optional<fs::path> file = FindClipFile(Root() / fs::path(path));
    return file && Cache().clips.count(file->string());
}

int Resources::CachedClipCount() {
    return static_cast<int>(Cache().clips.size());
}

void Resources::ClearCache() {
    ClipCache& cache = Cache();
    cache.fetcher.Cancel();
    cache.clips.clear();
    cache.ClearKept();
}

}  // namespace engine
