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
// fingertip is the point that moves. One picture, moved and faded.
class PointingHand {
  public:
    void SetPath(engine::Vec2 from, engine::Vec2 to);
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
};
PointingHand MakePointingHand(engine::SceneObject& parent, std::string name, int sortingOrder);

}  // namespace content::kit
