/*
 * Replays lists of SDL window and app events into a FocusTracker and records what its listeners
 * are told. One listener follows overall focus, which several causes can take away at once; the
 * other follows only going to and from the background. Comparing the whole recorded list catches
 * missing calls as well as doubled ones.
 */
#include "engine/backend/desktop/focus_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::desktop {
namespace {

// The kind of window event sits in a second field, under the shared type SDL_WINDOWEVENT.
SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// App events are told apart by their type alone, so nothing else is filled in.
SDL_Event App(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The listener hears a change once per flip of focused(), however many of the
// reasons (focus, minimised, background) overlap.
TEST(FocusTracker, ListenerHearsEachFlipOnce) {
    struct Case {
        std::string name;
        std::vector<SDL_Event> events;
        std::vector<bool> heard;
        bool focusedAtEnd;
    };
    // In the minimise case, losing focus reports false and minimising adds nothing, as focus is
    // already gone. Restoring is silent too, because the window still lacks focus; only the
    // regained focus reports true. The next case stops before that step, so it ends unfocused.
    const std::vector<Case> cases = {
        {"focus lost and back",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {false, true},
         true},
        {"minimise takes focus too",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {false, true},
         true},
        {"restored but not yet focused",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Window(SDL_WINDOWEVENT_RESTORED)},
         {false},
         false},
        {"phone background and foreground",
         {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND),
          App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND)},
         {false, true},
         true},
        {"repeated focus loss",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {false},
         false},
        {"other window events",
         {Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_EXPOSED)},
         {},
         true},
    };
    // A new tracker counts as focused, which is why unrelated window events end in true with
    // nothing heard.
    for (const Case& c : cases) {
        FocusTracker tracker;
        std::vector<bool> heard;
        tracker.SetListener([&](bool focused) { heard.push_back(focused); });
        for (const SDL_Event& event : c.events)
            tracker.Observe(event);
        EXPECT_EQ(heard, c.heard) << c.name;
        // The state is checked apart from the calls, so a tracker that reports rightly but stores
        // wrongly still fails.
        EXPECT_EQ(tracker.state().focused(), c.focusedAtEnd) << c.name;
    }
}

// The hidden listener hears the background flips alone, once each, whatever
// the window's focus does around them: a hidden page gets no frame to notice.
TEST(FocusTracker, HiddenListenerHearsEachBackgroundFlipOnce) {
    struct Case {
        std::string name;
        std::vector<SDL_Event> events;
        std::vector<bool> hidden;
    };
    // SDL announces the background twice, before and after, yet one true is expected. The first
    // case sends only the later event of each pair, so that one must be enough by itself. In the
    // second, focus returning while still in the background must not be heard as a show.
    const std::vector<Case> cases = {
        {"hidden while focused, then shown",
         {App(SDL_APP_DIDENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)},
         {true, false}},
        {"focus lost first: the hide is still heard",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), App(SDL_APP_WILLENTERBACKGROUND),
          App(SDL_APP_DIDENTERBACKGROUND), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          App(SDL_APP_DIDENTERFOREGROUND)},
         {true, false}},
        {"focus and minimise alone are not a hide",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_RESTORED)},
         {}},
    };
    // Only the hidden listener is set here, so the tracker must also work with no focus listener.
    for (const Case& c : cases) {
        FocusTracker tracker;
        std::vector<bool> hidden;
        tracker.SetHiddenListener([&](bool now) { hidden.push_back(now); });
        for (const SDL_Event& event : c.events)
            tracker.Observe(event);
        EXPECT_EQ(hidden, c.hidden) << c.name;
    }
}

}  // namespace
}  // namespace engine::desktop
