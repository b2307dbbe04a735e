/*
 * Turns the browser's visibility changes into background and foreground app events and hands them
 * straight to one stored observer.
 */
#include "engine/backend/desktop/web_page.h"

#include <emscripten/html5.h>

#include <utility>

namespace engine::desktop {
namespace {

std::function<void(const SDL_Event&)>& Observer() {
    static std::function<void(const SDL_Event&)> observer;
    return observer;
}

EM_BOOL OnVisibilityChange(int /*type*/, const EmscriptenVisibilityChangeEvent* change,
                           void* /*data*/) {
    if (!Observer()) return EM_FALSE;
    SDL_Event event{};
    event.type = change->hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    Observer()(event);
    return EM_FALSE;
}

}  // namespace

void WatchPageVisibility(std::function<void(const SDL_Event& event)> observe) {
    // Stored before the callback is registered, so the callback finds it; an empty function
    // registers null instead, which removes the callback.
    Observer() = std::move(observe);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE,
                                             Observer() ? &OnVisibilityChange : nullptr);
}

}  // namespace engine::desktop
