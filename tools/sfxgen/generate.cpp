/*
 * Plans and runs a whole build of the clip folder. Recipes and recordings are each mapped by
 * folder and clip name, checked against the catalogue, and merged into jobs in which a recording
 * replaces a recipe with the same key. Worker threads then render or copy the jobs, and a full run
 * ends by deleting audio it did not write. Maps and jobs point into the recipe vector that
 * Generate owns, so it must stay unchanged until the jobs are done. Checks come before any writing
 * and deletion comes last, so a failure leaves older clips undeleted.
 */
#include "tools/sfxgen/generate.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "audio/sound_catalogue.h"
#include "tools/sfxgen/recipe.h"
#include "tools/sfxgen/recipe_parser.h"
#include "tools/sfxgen/render.h"
#include "tools/sfxgen/wav_file.h"

namespace sfxgen {
namespace {

namespace fs = std::filesystem;

// A clip's place: its folder ("." for the root) and name.
using ClipKey = std::pair<std::string, std::string>;

struct Job {
    ClipKey key;
    const Recipe* recipe = nullptr;  // null: copy `recording`
    fs::path recording;
};

bool IsAudioFile(const fs::path& file) {
    std::string ext = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg" || ext == ".flac";
}

std::string LowerExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::vector<Recipe> LoadAllRecipes(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".sfx")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes the recipe order, and with it which of two
    // clashing recipes is reported as the second.
    std::sort(files.begin(), files.end());
    std::vector<Recipe> recipes;
    for (const fs::path& file : files) {
        std::vector<Recipe> more = LoadRecipeFile(file);
        recipes.insert(recipes.end(), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
    }
    return recipes;
}

std::map<ClipKey, fs::path> FindRecordings(const fs::path& root) {
    std::map<ClipKey, fs::path> recordings;
    std::error_code ec;
    // The error code overload turns a missing folder into false instead of an exception, so a run
    // without recordings gets an empty map.
    if (root.empty() || !fs::is_directory(root, ec)) return recordings;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsAudioFile(entry.path())) continue;
        // The path becomes the key: Rain/drop.ogg under the root gives folder "Rain" and name
        // "drop". A file directly in the root gets ".", the same spelling the required root clip
        // uses.
        fs::path folder = fs::relative(entry.path().parent_path(), root);
        recordings[{folder.empty() ? "." : folder.string(), entry.path().stem().string()}] =
            entry.path();
    }
    return recordings;
}

std::map<ClipKey, const Recipe*> PlaceRecipes(const std::vector<Recipe>& recipes) {
    std::map<ClipKey, const Recipe*> places;
    for (const Recipe& recipe : recipes) {
        for (const std::string& folder : recipe.folders) {
            // A recipe takes one entry per folder it lists. On a clash emplace leaves the first
            // entry in place, so the message can name both recipes.
            auto [it, fresh] = places.emplace(ClipKey{folder, recipe.name}, &recipe);
            if (!fresh)
                throw RecipeError(recipe.file + ":" + std::to_string(recipe.line) + ": \"" +
                                  folder + "/" + recipe.name + "\" is also made at " +
                                  it->second->file + ":" + std::to_string(it->second->line));
        }
    }
    return places;
}

// Every clip the game asks for, with the folder it must lie in.
std::vector<ClipKey> RequiredClips() {
    using namespace sound_catalogue;
    std::vector<ClipKey> required;
    for (const CatalogueSound& sound : kSounds)
        required.push_back({std::string(sound.folder), std::string(sound.clip)});
    for (const ScreenFolder& screen : kScreens)
        if (screen.music) required.push_back({std::string(screen.name), std::string(kMusicClip)});
    required.push_back({".", std::string(kPartyMusicClip)});
    return required;
}

void CheckCatalogue(const std::set<ClipKey>& made) {
    // Missing clips are gathered before throwing, so one run lists them all.
    std::string missing;
    for (const ClipKey& key : RequiredClips())
        if (!made.count(key)) missing += "\n  " + key.first + "/" + key.second;
    if (!missing.empty()) throw RecipeError("no recipe or recording makes these clips:" + missing);
    // Any clip in this folder will do, since no particular name is asked for here.
    if (std::none_of(made.begin(), made.end(),
                     [](const ClipKey& key) { return key.first == sound_catalogue::kPipesFolder; }))
        throw RecipeError("the Pipes folder holds no clip");
}

fs::path OutputFile(const fs::path& root, const ClipKey& key, const std::string& extension) {
    // Joining "." would give root/./drop.wav. RemoveStale compares paths element by element, so
    // that would not match the root/drop.wav it finds on disk, and the new file would be deleted.
    fs::path folder = key.first == "." ? root : root / key.first;
    return folder / (key.second + extension);
}

fs::path JobOutput(const fs::path& root, const Job& job) {
    // A recording keeps its own format with the extension in lower case, so DROP.OGG is written as
    // drop's key name plus ".ogg".
    return OutputFile(root, job.key, job.recipe ? ".wav" : LowerExtension(job.recording));
}

void RunJob(const Job& job, const fs::path& root) {
    fs::path target = JobOutput(root, job);
    // An existing folder is no error, so many jobs can share one.
    fs::create_directories(target.parent_path());
    if (!job.recipe) {
        // Without this option copy_file fails on a target left by an earlier run.
        fs::copy_file(job.recording, target, fs::copy_options::overwrite_existing);
        return;
    }
    Rendered sound = RenderRecipe(*job.recipe);
    std::string error;
    if (!WriteWav(target, sound, error))
        throw RecipeError("cannot write " + target.string() + ": " + error);
}

// Runs the jobs on several threads; rethrows the first failure.
void RunJobs(const std::vector<Job>& jobs, const fs::path& root, int threads) {
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        // The atomic counter hands each index to exactly one worker, so long and short jobs
        // balance out without a fixed split.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                RunJob(jobs[i], root);
            } catch (...) {
                // An exception that left the thread function would end the program. It is stored
                // instead, and the workers go on with the remaining jobs.
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    int count = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (int i = 0; i < count; ++i)
        workers.emplace_back(work);
    // Joining first makes it sound to read the failure without the lock, and keeps the captured
    // locals alive while workers use them.
    for (std::thread& worker : workers)
        worker.join();
    if (failure) std::rethrow_exception(failure);
}

// Every screen's folder exists, also one with nothing to play (the audio
// service loads each screen's folder).
void MakeScreenFolders(const fs::path& root) {
    for (const sound_catalogue::ScreenFolder& screen : sound_catalogue::kScreens)
        fs::create_directories(root / screen.name);
}

// Removes audio files of the made folders and the screen folders that this
// run did not write.
int RemoveStale(const fs::path& root, const std::vector<Job>& jobs) {
    std::set<fs::path> written, folders;
    for (const Job& job : jobs) {
        // Built by the same function that RunJob writes with, so the paths compare equal.
        written.insert(JobOutput(root, job));
        folders.insert(JobOutput(root, job).parent_path());
    }
    for (const sound_catalogue::ScreenFolder& screen : sound_catalogue::kScreens)
        folders.insert(root / screen.name);
    int removed = 0;
    for (const fs::path& folder : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Only audio directly in these folders is considered. If a recorded drop.ogg now
            // replaces a rendered drop.wav, the old drop.wav goes here.
            if (entry.is_regular_file() && IsAudioFile(entry.path()) &&
                !written.count(entry.path())) {
                fs::remove(entry.path());
                ++removed;
            }
        }
    }
    return removed;
}

// For --only: a clip name, or the recipe file's name without ".sfx".
bool Matches(const Job& job, const std::string& only) {
    if (job.key.second == only) return true;
    // Recordings have no recipe file, so they match by clip name alone.
    return job.recipe && fs::path(job.recipe->file).stem() == only;
}

std::vector<Job> PlanJobs(const std::map<ClipKey, const Recipe*>& places,
                          const std::map<ClipKey, fs::path>& recordings) {
    std::vector<Job> jobs;
    // A key found in both maps is skipped here and copied below, so no two jobs share a key.
    for (const auto& [key, recipe] : places)
        if (!recordings.count(key)) jobs.push_back(Job{key, recipe, {}});
    for (const auto& [key, file] : recordings)
        jobs.push_back(Job{key, nullptr, file});
    return jobs;
}

}  // namespace

GenerateReport Generate(const GenerateOptions& options) {
    std::vector<Recipe> recipes = LoadAllRecipes(options.recipes);
    std::map<ClipKey, const Recipe*> places = PlaceRecipes(recipes);
    std::map<ClipKey, fs::path> recordings = FindRecordings(options.recorded);
    std::set<ClipKey> made;
    for (const auto& [key, recipe] : places)
        made.insert(key);
    for (const auto& [key, file] : recordings)
        made.insert(key);
    // A partial run skips this, as it may be used while other clips are still to be made.
    if (options.only.empty()) CheckCatalogue(made);

    std::vector<Job> jobs = PlanJobs(places, recordings);
    if (!options.only.empty())
        std::erase_if(jobs, [&](const Job& job) { return !Matches(job, options.only); });
    RunJobs(jobs, options.output, options.threads);

    GenerateReport report;
    for (const Job& job : jobs)
        ++(job.recipe ? report.generated : report.copied);
    // After a partial run the unselected clips would all look stale. In a full run the screen
    // folders must be made first, because RemoveStale iterates over them and a missing one would
    // throw.
    if (options.only.empty()) {
        MakeScreenFolders(options.output);
        report.removed = RemoveStale(options.output, jobs);
    }
    return report;
}

}  // namespace sfxgen
