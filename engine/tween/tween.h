#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

struct TweenRecord;

// A handle to one running tween. It never keeps the tween alive: once the
// tween finished, was killed or lost its target, active() is false and every
// call is a no-op. An empty handle (default-made) behaves the same.
class Tween {
  public:
    Tween() = default;

    // Stops the tween where it is; its completion hook does not run.
    void Kill();
    bool active() const;

    Tween& SetEase(Ease ease);
    // Runs once when the tween reaches its end value (not when killed or when
    // its target is destroyed). Tweens started inside the hook begin at the
    // moment this one ended, so a long frame carries its leftover time on.
    Tween& OnComplete(std::function<void()> hook);
    // Counts real time instead of game time (runs while the game is paused).
    Tween& SetUnscaledTime(bool unscaled = true);

  private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<TweenRecord> record) : mRecord(std::move(record)) {}
    std::weak_ptr<TweenRecord> mRecord;
};

}  // namespace engine
