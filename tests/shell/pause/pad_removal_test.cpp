// A pad pulled out on the desktop, through SDL's game controllers.
#include <SDL.h>

#include <memory>

#include "engine/backend/desktop/desktop_backend.h"
#include "engine/desktop/virtual_pad.h"
#include "pause_fixture.h"

namespace game::testing {
namespace {

TEST_F(PauseTest, APadPulledOutOnTheDesktopPausesTheChapter) {
    StartChapterWithMusic();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // offscreen has no focus
    auto desktop = engine::DesktopBackend::Create();
    ASSERT_TRUE(desktop) << "no offscreen window";
    // One turn of the loop by hand: SDL notices device changes, the backend passes its events to
    // the world, and only then does the step act on them.
    auto frame = [&] {
        SDL_JoystickUpdate();
        desktop->PollEvents(world);
        world.Step(1.0 / 60);
    };
    engine::testing::VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    for (int i = 0; i < 10; ++i)
        frame();
    // Without this check a pad that never arrived would make the removal below meaningless.
    ASSERT_EQ(world.input().padsConnected(), 1);
    ASSERT_FALSE(pause().isPaused()) << "plugging a pad in does not pause";

    pad.Unplug();
    frame();
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 0);
    // Half a second of frames: the overlay must reach its shown state although the time scale is
    // 0.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(OverlayState(), "Shown");
}

}  // namespace
}  // namespace game::testing
