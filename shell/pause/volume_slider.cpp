/*
 * Turns pointer positions and key steps into a value from 0 to 1 and places the knob to match.
 * Presses and drags go through MoveTo, which raises the change event only when the value differs.
 * SetValue itself raises nothing, so callers that move the knob raise the event afterwards.
 */
#include "shell/pause/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_view.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_rect.h"

namespace game {
namespace {

float Clamp01(float value) {
    // std::clamp would let NaN through.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void VolumeSlider::SetValue(float value) {
    mValue = Clamp01(value);
    PlaceKnob();
}

float VolumeSlider::ValueAt(engine::Vec2 displayPosition) const {
    const engine::DisplayQuad track =
        engine::PlaceOnDisplay(sceneObject(), engine::DrawView::For(world())).quad;
    // Negated comparisons also catch NaN; the current value then stands and nothing divides by
    // zero.
    if (!(track.size.x > 0) || !(runEnd > runStart)) return mValue;
    const float left = track.centre.x - track.size.x / 2;
    const float alongTrack = (displayPosition.x - left) / track.size.x;
    // With the default run, a quarter along the track gives (0.25 - 0.04375) / 0.9125, about
    // 0.226.
    return Clamp01((alongTrack - runStart) / (runEnd - runStart));
}

void VolumeSlider::OnPointerDown(const engine::PointerEventData& event) {
    MoveTo(event.position);
}

void VolumeSlider::OnPointerDrag(const engine::PointerEventData& event) {
    MoveTo(event.position);
}

void VolumeSlider::OnPointerUp(const engine::PointerEventData& /*event*/) {
    on_released.Invoke(mValue);
}

void VolumeSlider::Step(int direction) {
    const float value = Clamp01(mValue + (direction > 0 ? kStep : -kStep));
    // At either end the clamped value is unchanged, so only the release is raised.
    if (value != mValue) {
        SetValue(value);
        on_value_changed.Invoke(mValue);
    }
    // Each step is a whole move: heard at once, kept as a release would be.
    on_released.Invoke(mValue);
}

void VolumeSlider::MoveTo(engine::Vec2 displayPosition) {
    const float value = ValueAt(displayPosition);
    if (value == mValue) return;
    SetValue(value);
    on_value_changed.Invoke(mValue);
}

void VolumeSlider::PlaceKnob() {
    if (!knob) return;
    // The element's own layout width, not the display width that ValueAt measures.
    const float trackWidth = engine::RectSizeOf(sceneObject()).x;
    const float along = runStart + (runEnd - runStart) * mValue;
    knob->SetAnchoredPosition({trackWidth * along, knob->anchoredPosition().y});
}

}  // namespace game
