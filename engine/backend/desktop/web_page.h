#pragma once

#include <SDL.h>

#include <functional>

namespace engine::desktop {

// The browser build's page. A hidden page runs no frames at all, so the next
// poll of events would come too late to hold the game and its sound: the
// page's visibility is passed on at once, as the app events a phone sends
// when it goes to the background and comes back. An empty function stops it.
void WatchPageVisibility(std::function<void(const SDL_Event& event)> observe);

}  // namespace engine::desktop
