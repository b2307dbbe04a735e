// sfxgen: renders the game's sound recipes into clip folders at build time.
//
//   sfxgen --recipes DIR --output DIR [--recorded DIR] [--stamp FILE]
//          [--only "clip name"] [--threads N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "tools/sfxgen/generate.h"

namespace {

// Returns the exit status for a bad command line, 2, so that main can return the call directly; a
// failed run exits with 1 and a finished one with 0.
int Usage() {
    std::fprintf(stderr,
                 "usage: sfxgen --recipes DIR --output DIR [--recorded DIR] [--stamp FILE]\n"
                 "              [--only \"clip name\"] [--threads N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sfxgen::GenerateOptions options;
    std::string stamp;
    // Arguments are read as flag and value pairs, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--recipes")
            options.recipes = value;
        else if (flag == "--output")
            options.output = value;
        else if (flag == "--recorded")
            options.recorded = value;
        else if (flag == "--stamp")
            stamp = value;
        else if (flag == "--only")
            options.only = value;
        else if (flag == "--threads")
            options.threads = std::atoi(value.c_str());
        else
            return Usage();
    }
    // argc counts the program name, so complete pairs make it odd. With "--recipes r --output" it
    // is 4: the loop reads one pair, and this test catches the flag left without a value.
    if (argc % 2 == 0 || options.recipes.empty() || options.output.empty()) return Usage();

    auto began = std::chrono::steady_clock::now();
    try {
        sfxgen::GenerateReport report = sfxgen::Generate(options);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf(
            "sfxgen: %d clips generated, %d recordings copied, %d stale files removed (%.2f s)\n",
            report.generated, report.copied, report.removed, seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sfxgen: error: %s\n", error.what());
        return 1;
    }
    // Reached only when Generate did not throw, so a failed run leaves an earlier stamp as it was.
    if (!stamp.empty()) std::ofstream(stamp) << "done\n";
    return 0;
}
