/*
 * Drives a virtual game pad through SDL and a real offscreen DesktopBackend, then checks what
 * arrives in the world's Input. Pad changes become visible only after a Poll, so each step changes
 * the pad, polls and then looks.
 */
#include "engine/backend/desktop/game_pads.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/desktop/desktop_backend.h"
#include "engine/core/world.h"
#include "virtual_pad.h"

namespace engine {
namespace {

using testing::VirtualPad;

class GamePadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The offscreen window never has the focus that SDL's pad events wait for.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        backend = DesktopBackend::Create();
        ASSERT_TRUE(backend) << "no offscreen window";
        world.CreateScene("Test");
    }
    // One frame's events, after SDL has read the pad.
    void Poll() {
        // Updating first puts the pad's changes into SDL's event queue, so the PollEvents that
        // follows finds them in the same frame.
        SDL_JoystickUpdate();
        backend->PollEvents(world);
    }

    // Declared before the backend, so the world is destroyed after it.
    World world;
    std::unique_ptr<DesktopBackend> backend;
};

TEST_F(GamePadsTest, APlugInButtonsStickAndRemovalReachTheInput) {
    Poll();
    // Pads really attached to the machine are counted first, so the later checks compare against
    // this number instead of 0.
    const int before = world.input().padsConnected();
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    Poll();
    EXPECT_EQ(world.input().padsConnected(), before + 1);
    EXPECT_EQ(backend->padsConnected(), before + 1);

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Poll();
    Input& input = world.input();
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::South));
    EXPECT_TRUE(input.PeekKeyDown(Key::Space)) << "South is the game's Space";
    EXPECT_EQ(input.lastDevice(), InputDevice::Pad);
    // One button is released and another pressed before a single poll; both changes must show in
    // that frame.
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Poll();
    EXPECT_TRUE(input.PeekKeyUp(Key::Space));
    EXPECT_TRUE(input.PeekKeyDown(Key::Left));

    // 32767 is the end of SDL's axis range and reads as 1. SDL's vertical axis grows downwards,
    // hence the Down key.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Poll();
    EXPECT_FLOAT_EQ(input.leftStick().y, 1);
    EXPECT_TRUE(input.PeekKey(Key::Down)) << "the stick leans on the arrows";

    // The left button and the stick are still held when the pad goes, so both keys must be let go
    // by the removal itself.
    pad.Unplug();
    Poll();
    EXPECT_TRUE(input.padRemovedThisFrame());
    EXPECT_EQ(input.padsConnected(), before);
    EXPECT_FALSE(input.PeekKey(Key::Left)) << "nothing stays held by a pad that is gone";
    EXPECT_FALSE(input.PeekKey(Key::Down));
    Poll();
    EXPECT_FALSE(input.padRemovedThisFrame()) << "told once";
}

TEST_F(GamePadsTest, RumbleWithoutMotorsOrTurnedOffIsQuiet) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    Poll();
    world.input().Rumble(0.8f, 0.3f);
    // EndFrame collects the rumble request, so asking for it again afterwards finds none.
    backend->EndFrame(world);
    EXPECT_FALSE(world.input().TakeRumble()) << "the backend took it";
    // A separate GamePads, not the backend's. No check follows; the call only has to return.
    desktop::GamePads off;
    off.SetRumbleEnabled(false);
    off.Rumble({1, 1});  // nothing to shake, nothing said
}

}  // namespace
}  // namespace engine
