/*
 * Folds window and app events into one FocusState and reports its changes. Both observers edit a
 * copy of the state and hand it to Apply, which stores it and calls the listeners on a change.
 */
#include "engine/backend/desktop/focus_tracker.h"

namespace engine::desktop {

void FocusTracker::Observe(const SDL_Event& event) {
    FocusState next = mState;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            ObserveWindow(event.window);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        // Entering the background arrives as two events; the first makes the change and the second
        // finds nothing new to report.
        case SDL_APP_DIDENTERBACKGROUND:
            next.inBackground = true;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            next.inBackground = false;
            break;
        default:
            return;
    }
    Apply(next);
}

void FocusTracker::ObserveWindow(const SDL_WindowEvent& window) {
    FocusState next = mState;
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            next.inputFocus = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            next.inputFocus = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            next.minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            next.minimised = false;
            break;
        default:
            return;
    }
    Apply(next);
}

// The old values are read before the state is replaced, and listeners run after it, so state()
// already shows the new one. Minimising and then losing the input focus calls mListener once.
void FocusTracker::Apply(FocusState next) {
    bool was = mState.focused();
    bool wasHidden = mState.inBackground;
    mState = next;
    if (mHiddenListener && wasHidden != mState.inBackground) mHiddenListener(mState.inBackground);
    if (mListener && was != mState.focused()) mListener(mState.focused());
}

}  // namespace engine::desktop
