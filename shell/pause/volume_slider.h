#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "shell/bound_event.h"

namespace engine {
class UIRect;
struct PointerEventData;
}  // namespace engine

namespace game {

// A horizontal slider: lives on the track element, whose child knob marks a
// value from 0 (left end of the knob's run) to 1 (right end). A press on the
// track or the knob jumps the knob under the pointer, a drag carries it along;
// the scene binds the track's pointer Down, Drag and Up entries to the
// operations below.
class VolumeSlider : public engine::Behaviour {
  public:
    // The knob, a child of the track anchored at the track's left middle; set
    // by the scene.
    engine::Ref<engine::UIRect> knob;
    // Where the knob's run begins and ends, as fractions of the track's width
    // (the track picture's groove: 28 to 612 of 640 pixels).
    float runStart = 28.0f / 640.0f;
    float runEnd = 612.0f / 640.0f;

    // Each value the player moves the knob to.
    BoundEvent<float> on_value_changed;
    // The value when the player lets go.
    BoundEvent<float> on_released;

    float value() const { return mValue; }
    // Moves the knob without raising anything (clamped to 0..1).
    void SetValue(float value);
    // The value under a display position (clamped to 0..1).
    float ValueAt(engine::Vec2 displayPosition) const;

    // The keys' and the pad's Left and Right: a tenth down or up, raising
    // both events as a press and its release would.
    static constexpr float kStep = 0.1f;
    void Step(int direction);

    // Pointer bindings of the track.
    void OnPointerDown(const engine::PointerEventData& event);
    void OnPointerDrag(const engine::PointerEventData& event);
    void OnPointerUp(const engine::PointerEventData& event);

  protected:
    void OnCreate() override { PlaceKnob(); }

  private:
    void MoveTo(engine::Vec2 displayPosition);
    void PlaceKnob();

    float mValue = 1;
};

}  // namespace game
