#include "engine/audio/resources.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "engine/app_services/application.h"
#include "engine/audio/clip_decoder.h"
#include "engine/log/log.h"

#ifndef VEVO_AUDIO_ROOT
#define VEVO_AUDIO_ROOT "assets/audio"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kExtensions = {".wav", ".ogg", ".flac"};

struct ClipCache {
    std::optional<fs::path> root;
    // Keyed by the file each clip was decoded from.
    std::map<std::string, AudioClipPtr> clips;

    ClipCache() {
        Application::AddReclaimer([] { Resources::DropUnusedClips(); });
    }
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path DefaultRoot() {
    fs::path nextToExe = ExecutableFolder() / "assets" / "audio";
    std::error_code ec;
    if (!nextToExe.empty() && fs::is_directory(nextToExe, ec)) return nextToExe;
    return fs::path(VEVO_AUDIO_ROOT);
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
    auto& clips = Cache().clips;
    auto cached = clips.find(file.string());
    if (cached != clips.end()) return cached->second;
    AudioClipPtr clip = DecodeClip(file);
    if (clip) clips.emplace(file.string(), clip);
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
    return cache.root ? *cache.root : DefaultRoot();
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
    std::erase_if(Cache().clips, [&](const auto& entry) { return entry.second == clip; });
}

int Resources::DropUnusedClips() {
    return static_cast<int>(std::erase_if(
        Cache().clips, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

int Resources::CachedClipCount() {
    return static_cast<int>(Cache().clips.size());
}

void Resources::ClearCache() {
    Cache().clips.clear();
}

}  // namespace engine
