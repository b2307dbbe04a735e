// Enciphers save documents with the fuzz build's secrets, as seeds of the
// reader target:  make_reader_seeds OUT_DIR DOCUMENT...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/simple_aes.h"
#include "shell/app_configuration_script.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_reader_seeds OUT_DIR DOCUMENT...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string document{std::istreambuf_iterator<char>(in), {}};
        // A path that cannot be opened yields no characters, just as an empty file does, so both
        // are passed over and the loop goes on.
        if (document.empty()) continue;
        const std::string name = std::filesystem::path(argv[i]).filename().string();
        // Only the file name is kept from the path, so two documents with the same name in
        // different directories share one seed, and the later one replaces the earlier.
        std::ofstream(out / ("enciphered-" + name), std::ios::binary)
            << game::SimpleAES::EncryptStringAES(document,
                                                 game::AppConfigurationScript::SCREEN_SIZE_MAX);
    }
    return 0;
}
