// The vevo executable: reads the command line and plays the game.
#include <iostream>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/app_services/application.h"

namespace {

// A page has no terminal: what the command line printed shows on the page.
void ShowOnPage([[maybe_unused]] const std::string& text) {
#if defined(__EMSCRIPTEN__)
    EM_ASM(
        {
            if (Module['onGameEnded']) Module['onGameEnded'](UTF8ToString($0));
        },
        text.c_str());
#endif
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "vevo: " << parsed.error << "\n\n" << app::Usage();
        ShowOnPage("vevo: " + parsed.error + "\n\n" + app::Usage());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::cout << app::Usage();
        ShowOnPage(app::Usage());
        return 0;
    }
    if (parsed.options.showVersion) {
        std::cout << "vevo " << engine::Application::Version() << "\n";
        ShowOnPage("vevo " + std::string(engine::Application::Version()));
        return 0;
    }
    return app::RunGame(parsed.options);
}
