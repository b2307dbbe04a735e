// The vevo executable: reads the command line and plays the game.
#include <iostream>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/app_services/application.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    // Comes before help and version, so a broken line fails with status 2 even when it also holds
    // --help.
    if (!parsed.error.empty()) {
        std::cerr << "vevo: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    // Help wins over version when both are given, and neither starts the game.
    if (parsed.options.showHelp) {
        std::cout << app::Usage();
        return 0;
    }
    if (parsed.options.showVersion) {
        std::cout << "vevo " << engine::Application::Version() << "\n";
        return 0;
    }
    return app::RunGame(parsed.options);
}
