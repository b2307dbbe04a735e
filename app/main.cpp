// The vevo executable: picks a backend, loads the first scene and runs the game loop.
#include <string>

#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

int main() {
    engine::World world;
    content::RegisterScenes(world.sceneLoader());
    engine::Log::Info("vevo " + std::string(engine::Application::Version()));
    world.LoadScene("Main");
    // Until the menu is drawn, a short headless run of the first scene.
    engine::HeadlessRunner runner(world);
    runner.RunSeconds(1.0);
    return 0;
}
