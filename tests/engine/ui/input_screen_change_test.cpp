// At a screen change the keys held, and this frame's presses, stay with the
// screen left: the new one, and the focus that serves it, see them as up.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"

namespace engine {
namespace {

// What every reader sees of one key in a frame: the game, then the focus.
struct Seen {
    bool held, down, up, peekHeld, peekDown, peekUp;
    bool operator==(const Seen&) const = default;
};
Seen Of(const Input& input, Key key) {
    return {input.GetKey(key),  input.GetKeyDown(key),  input.GetKeyUp(key),
            input.PeekKey(key), input.PeekKeyDown(key), input.PeekKeyUp(key)};
}
constexpr Seen kNothing{};
constexpr Seen kPressed{true, true, false, true, true, false};
constexpr Seen kLetGo{false, false, true, false, false, true};

struct Case {
    const char* what;
    std::function<void(Input&)> before;  // this frame, before the change
    std::function<void(Input&)> letGo;   // a later frame
    std::function<void(Input&)> press;   // a later frame again
};

TEST(ScreenChangeKeys, WhatCameBeforeTheChangeIsUnseenAndAFreshPressIsSeen) {
    const Case cases[] = {
        {"Space held from an earlier frame",
         [](Input& in) {
             in.PressKey(Key::Space);
             in.BeginFrame();
         },
         [](Input& in) { in.ReleaseKey(Key::Space); }, [](Input& in) { in.PressKey(Key::Space); }},
        {"Space pressed in the change's frame", [](Input& in) { in.PressKey(Key::Space); },
         [](Input& in) { in.ReleaseKey(Key::Space); }, [](Input& in) { in.PressKey(Key::Space); }},
        {"Space tapped within the change's frame",
         [](Input& in) {
             in.PressKey(Key::Space);
             in.ReleaseKey(Key::Space);
         },
         [](Input&) {}, [](Input& in) { in.PressKey(Key::Space); }},
        {"the pad's South held",
         [](Input& in) {
             in.PressPadButton(PadButton::South);
             in.BeginFrame();
         },
         [](Input& in) { in.ReleasePadButton(PadButton::South); },
         [](Input& in) { in.PressPadButton(PadButton::South); }},
    };
    for (const Case& c : cases) {
        Input input;
        input.BeginFrame();
        c.before(input);
        input.ScreenChanged();
        EXPECT_EQ(Of(input, Key::Space), kNothing) << c.what << ": the change's frame";
        input.BeginFrame();
        EXPECT_EQ(Of(input, Key::Space), kNothing) << c.what << ": held on";
        input.BeginFrame();
        c.letGo(input);
        EXPECT_EQ(Of(input, Key::Space), kNothing) << c.what << ": its let-go";
        EXPECT_FALSE(input.leftToLastScreen(Key::Space)) << c.what;
        input.BeginFrame();
        c.press(input);
        EXPECT_EQ(Of(input, Key::Space), kPressed) << c.what << ": pressed again";
    }
}

TEST(ScreenChangeKeys, KeysPressedAfterTheChangeAreTheNewScreens) {
    Input input;
    input.PressKey(Key::Left);  // the last screen's, held on
    input.BeginFrame();
    input.ScreenChanged();
    input.PressKey(Key::Space);
    EXPECT_EQ(Of(input, Key::Space), kPressed) << "a press after the change, in its frame";
    input.BeginFrame();
    input.ReleaseKey(Key::Space);
    EXPECT_EQ(Of(input, Key::Space), kLetGo);
    EXPECT_TRUE(input.leftToLastScreen(Key::Left)) << "another key stays the last screen's";

    input.BeginFrame();
    input.PressKey(Key::Return);
    input.ScreenChanged();
    input.ReleaseKey(Key::Return);
    EXPECT_EQ(Of(input, Key::Return), kNothing)
        << "let go in the frame it came: the press and its let-go were the last screen's";
}

}  // namespace
}  // namespace engine
