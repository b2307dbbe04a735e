/*
 * Pushes SDL mouse and finger events into the event queue and checks which pointer hooks of a
 * button they reach. scene.Frame() takes the events from the queue and dispatches them, so nothing
 * is heard until it runs. The hooks write their kind and position into one list of strings, which
 * lets a test check order and coordinates together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_hooks.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// SDL_PushEvent copies the event into the queue, so the local may go; it returns 1 on success and
// 0 when an event filter drops it. The ASSERT leaves only this helper, and the calling test goes
// on.
void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

// SDL gives finger positions as fractions of the window from 0 to 1, so callers divide by 960 and
// 540. Down and up carry the same finger id, which ties them into one tap.
void PushFinger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 5;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
}

// A button in the top right corner of a 960 x 540 display (half scale): its
// 200 x 100 rectangle spans display x 810..910 and y 30..80.
class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.backend);
        SceneObject& canvas = scene.AddCanvas();
        // The offset of (-100, -60) is 50 and 30 pixels at half scale, which puts the button's top
        // right corner at (910, 30).
        SceneObject& button =
            scene.AddImage(canvas, "PauseButton", "white", {200, 100}, {1, 1}, {-100, -60});
        auto& hooks = button.AddComponent<PointerHooks>();
        // The handler makes its own string from name, since C++17 does not allow a plain lambda
        // capture of a structured binding.
        for (auto [kind, name] : {std::pair{PointerEventKind::Down, "down"},
                                  {PointerEventKind::Up, "up"},
                                  {PointerEventKind::Click, "click"}})
            hooks.AddEntry(kind, [this, name = std::string(name)](const PointerEventData& event) {
                heard.push_back(name + " " + std::to_string(static_cast<int>(event.position.x)) +
                                "," + std::to_string(static_cast<int>(event.position.y)));
            });
        scene.Frame();  // lays the canvas out and takes the window's start-up events
    }

    SceneFixture scene;
    std::vector<std::string> heard;
};

TEST_F(PointerTest, MouseTapOnTheButtonReachesItsHooks) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 860, 55);
    scene.Frame();
    PushMouse(SDL_MOUSEBUTTONUP, 861, 56);
    scene.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"down 860,55", "up 861,56", "click 861,56"}));
}

// Press and release are both queued before a single frame, so a tap that starts and ends within
// one frame must still give a click.
TEST_F(PointerTest, FingerTapIsTheSameAsAMouseTap) {
    PushFinger(SDL_FINGERDOWN, 860.0f / 960, 55.0f / 540);
    PushFinger(SDL_FINGERUP, 860.0f / 960, 55.0f / 540);
    scene.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"down 860,55", "up 860,55", "click 860,55"}));
}

TEST_F(PointerTest, TapBesideTheButtonReachesNothing) {
    // The points lie 5 pixels left of the button, 5 pixels below it, and at the centre of the
    // display.
    for (auto [x, y] : {std::pair{805, 55}, {860, 85}, {480, 270}}) {
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        scene.Frame();
    }
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine
