/*
 * Feeds hand-made SDL events to an EventTranslator and checks the two ways its answers come out:
 * pointer and key changes written into an Input, and a WindowRequest returned to the caller. The
 * small builders fill in the SDL fields the tests depend on and leave the rest zero. The
 * translator keeps finger ids between calls, so the order of events within a test matters.
 */
#include "engine/backend/desktop/event_translator.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace engine::desktop {
namespace {

// Positions are in window units, not display pixels. A device id of SDL_TOUCH_MOUSEID in which
// marks a mouse event that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Finger positions are fractions of the window, from 0 to 1, unlike the mouse's. The default touch
// device is an ordinary one; SDL_MOUSE_TOUCHID would mark a touch made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks the key-down events the system sends while a key stays held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

// The display is 2560 x 1440 pixels with 2 pixels to a window unit each way. Mouse positions are
// scaled by the second pair and finger fractions by the first.
const PointerSpace kHighDpi{{2560, 1440}, {2, 2}};

TEST(EventTranslator, MouseAndFingerBecomeTheSamePointerEventsInDisplayPixels) {
    EventTranslator translator;
    Input mouseInput, touchInput;
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), mouseInput, kHighDpi);
    translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 110, 60), mouseInput, kHighDpi);
    translator.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), touchInput, kHighDpi);
    translator.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), touchInput, kHighDpi);

    // Both inputs must read alike: a Down and an Up from pointer 0, with nothing pressed after the
    // Up. The SDL finger id 7 does not show through.
    for (const Input* input : {&mouseInput, &touchInput}) {
        ASSERT_EQ(input->pointerEvents().size(), 2u);
        EXPECT_EQ(input->pointerEvents()[0].kind, PointerInput::Kind::Down);
        EXPECT_EQ(input->pointerEvents()[1].kind, PointerInput::Kind::Up);
        EXPECT_EQ(input->pointerEvents()[0].pointerId, 0);
        EXPECT_FALSE(input->pointerPressed());
    }
    // The mouse at (100, 50) doubles to (200, 100). The finger at (0.25, 0.5) becomes 0.25 * 2560
    // = 640 and 0.5 * 1440 = 720.
    EXPECT_EQ(mouseInput.pointerEvents()[0].position, Vec2(200, 100));
    EXPECT_EQ(touchInput.pointerEvents()[0].position, Vec2(640, 720));
    EXPECT_EQ(touchInput.pointerEvents()[1].position, Vec2(1280, 360));
}

// Finger 11 takes pointer 0 and finger 22 takes 1. Lifting 11 frees 0, which finger 33 then gets,
// while 22 keeps 1 throughout.
TEST(EventTranslator, SecondFingerGetsItsOwnPointerAndFreedIdsAreReused) {
    EventTranslator translator;
    Input input;
    translator.Translate(Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f), input, kHighDpi);
    translator.Translate(Finger(SDL_FINGERDOWN, 22, 0.9f, 0.9f), input, kHighDpi);
    translator.Translate(Finger(SDL_FINGERMOTION, 22, 0.8f, 0.8f), input, kHighDpi);
    translator.Translate(Finger(SDL_FINGERUP, 11, 0.1f, 0.1f), input, kHighDpi);
    translator.Translate(Finger(SDL_FINGERDOWN, 33, 0.5f, 0.5f), input, kHighDpi);
    // A finger the window never saw go down is ignored.
    translator.Translate(Finger(SDL_FINGERUP, 44, 0.5f, 0.5f), input, kHighDpi);

    // Only kind and id are compared, in order of arrival. Finger 44 would show up here as a sixth
    // entry.
    std::vector<std::pair<PointerInput::Kind, int>> seen;
    for (const PointerInput& p : input.pointerEvents())
        seen.emplace_back(p.kind, p.pointerId);
    using K = PointerInput::Kind;
    EXPECT_EQ(seen, (std::vector<std::pair<K, int>>{
                        {K::Down, 0}, {K::Down, 1}, {K::Move, 1}, {K::Up, 0}, {K::Down, 0}}));
}

// SDL can report one touch both as a finger and as a mouse, and the other way round. Letting the
// made-up twin through would count a single press twice.
TEST(EventTranslator, SyntheticAndNonLeftButtonEventsAreDropped) {
    EventTranslator translator;
    Input input;
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                         input, kHighDpi);
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), input, kHighDpi);
    translator.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), input, kHighDpi);
    // Motion carries its device id in another member of the event union than buttons do, so it is
    // checked separately.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    translator.Translate(motion, input, kHighDpi);
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST(EventTranslator, GameKeysMapAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Escape and the back key share one game key. Each case has its own translator and input, so
    // no key held in one can affect the next.
    for (Case c :
         {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape},
          Case{SDLK_SPACE, Key::Space}, Case{SDLK_LEFT, Key::Left}, Case{SDLK_RIGHT, Key::Right},
          Case{SDLK_UP, Key::Up}, Case{SDLK_DOWN, Key::Down}}) {
        EventTranslator translator;
        Input input;
        translator.Translate(KeyEvent(SDL_KEYDOWN, c.code), input, kHighDpi);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        // Starting a new frame clears the press just seen; without this the check after the repeat
        // would still find the first one.
        input.BeginFrame();
        translator.Translate(KeyEvent(SDL_KEYDOWN, c.code, 1), input, kHighDpi);
        EXPECT_FALSE(input.GetKeyDown(c.key)) << "a repeat is not a new press";
        translator.Translate(KeyEvent(SDL_KEYUP, c.code), input, kHighDpi);
        EXPECT_TRUE(input.GetKeyUp(c.key));
        EXPECT_FALSE(input.GetKey(c.key));
    }
}

TEST(EventTranslator, WindowRequests) {
    EventTranslator translator;
    Input input;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    // Closing the window and the system ending the app both count as a quit, the same as SDL_QUIT.
    for (const SDL_Event& event : {quit, close, terminating})
        EXPECT_EQ(translator.Translate(event, input, kHighDpi), WindowRequest::Quit);
    EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F11), input, kHighDpi),
              WindowRequest::ToggleFullscreen);
    // A held F11 sends repeats, which would otherwise flip the window back and forth. The release
    // asks for nothing either.
    EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F11, 1), input, kHighDpi),
              WindowRequest::None);
    EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYUP, SDLK_F11), input, kHighDpi),
              WindowRequest::None);
}

// Alt+Enter toggles as F11 does, once per press, either Alt and either
// Enter; Enter alone is no window request and no game key.
TEST(EventTranslator, AltEnterTogglesFullscreenAndEnterAloneDoesNot) {
    struct Case {
        Uint32 type;
        SDL_Keycode code;
        Uint16 mod;
        Uint8 repeat;
        WindowRequest expected;
    };
    // The keypad row also has Num Lock on, so other modifier bits beside Alt must not stop the
    // toggle. Ctrl in place of Alt, or Alt with Space, gives none.
    const Case cases[] = {
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, WindowRequest::ToggleFullscreen},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, 0, WindowRequest::ToggleFullscreen},
        {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM, 0, WindowRequest::ToggleFullscreen},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1, WindowRequest::None},
        {SDL_KEYUP, SDLK_RETURN, KMOD_LALT, 0, WindowRequest::None},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, WindowRequest::None},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0, WindowRequest::None},
        {SDL_KEYDOWN, SDLK_SPACE, KMOD_LALT, 0, WindowRequest::None},
    };
    // One translator serves all rows, and no release comes between the first three. Each must
    // still toggle, so the answer has to rest on the event's own repeat and modifiers, not on an
    // earlier press.
    EventTranslator translator;
    for (const Case& c : cases) {
        Input input;
        input.BeginFrame();
        EXPECT_EQ(translator.Translate(KeyEvent(c.type, c.code, c.repeat, c.mod), input, kHighDpi),
                  c.expected)
            << SDL_GetKeyName(c.code) << " mod " << c.mod << " repeat " << int(c.repeat);
        // Space is a game key in its own right, so its row is left out of the check that no game
        // key went down.
        if (c.code != SDLK_RETURN && c.code != SDLK_KP_ENTER) continue;
        for (Key key : {Key::Escape, Key::Space, Key::Left, Key::Right, Key::Up, Key::Down}) {
            EXPECT_FALSE(input.GetKeyDown(key));
        }
    }
}

}  // namespace
}  // namespace engine::desktop
