#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The pause overlay every chapter scene carries, on a canvas above the
// screens: a small pause button in the top right corner for touch players
// and, while paused, a dimmed screen with a panel holding "Resume", "Main
// menu" and the music and effects volume sliders. The overlay's object
// "PauseOverlay" carries the PauseMenu and its animation (states "Hidden" and
// "Shown", driven by the triggers "Pause" and "Unpause").
//
// Elements, by object name: "PauseButton", "PauseDim", "PausePanel",
// "ResumeButton", "MainMenuButton", "MusicVolumeSlider" (knob
// "MusicVolumeKnob"), "SoundsVolumeSlider" (knob "SoundsVolumeKnob").
engine::SceneObject& BuildPauseOverlay(engine::Scene& scene, engine::SceneObject* parent = nullptr);

}  // namespace content
