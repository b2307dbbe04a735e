#pragma once

#include <SDL.h>

#include <functional>

namespace engine::desktop {

// Whether the player can see and play the game: the window has the input
// focus, is not minimised, and the app is not in the phone's background.
struct FocusState {
    bool inputFocus = true;
    bool minimised = false;
    bool inBackground = false;
    bool focused() const { return inputFocus && !minimised && !inBackground; }
};

// Follows the window and app events that change the FocusState and tells a
// listener each time focused() flips (once, however many events caused it).
// What losing focus means (a pause overlay, silenced sound) is the game's call.
class FocusTracker {
  public:
    using Listener = std::function<void(bool focused)>;

    void SetListener(Listener listener) { mListener = std::move(listener); }
    // Told each time the app goes to the background or comes back (a page's
    // tab hidden or shown), at once: a hidden page may get no frame until it
    // shows again.
    void SetHiddenListener(std::function<void(bool hidden)> listener) {
        mHiddenListener = std::move(listener);
    }
    const FocusState& state() const { return mState; }

    // Updates the state from one event; other events are ignored.
    void Observe(const SDL_Event& event);

  private:
    void ObserveWindow(const SDL_WindowEvent& window);
    void Apply(FocusState next);

    FocusState mState;
    Listener mListener;
    std::function<void(bool hidden)> mHiddenListener;
};

}  // namespace engine::desktop
