#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace content::kit {

// A hand in the world that shows a drag, over and over, until it is hidden:
// it comes in on `from`, presses, glides to `to`, rests and fades. Its
// fingertip is the point that moves. One picture, moved and faded. Or, once
// told to tap, it taps one point at a steady beat instead.
class PointingHand {
  public:
    void SetPath(engine::Vec2 from, engine::Vec2 to);
    // Taps `at` once every `beatSeconds`, the pace the player should keep.
    void SetTapping(engine::Vec2 at, float beatSeconds);
    // Whether the fingertip is down on its point now (a tap's press).
    bool pressing() const;
    // Shown from the start of the gesture; hidden at once.
    void Show(bool shown);
    bool shown() const;
    // Moves the gesture on by a frame's game step.
    void Step(float seconds);
    engine::SceneObject& object() const { return *mHand; }

    static constexpr float kCycleSeconds = 2.6f;

  private:
    friend PointingHand MakePointingHand(engine::SceneObject&, std::string, int);
    engine::SceneObject* mHand = nullptr;
    engine::SpriteRenderer* mPicture = nullptr;
    engine::Vec2 mFrom{}, mTo{};
    float mPhase = 0;
    float mBeat = 0;  // tapping when above zero
};
PointingHand MakePointingHand(engine::SceneObject& parent, std::string name, int sortingOrder);

}  // namespace content::kit
