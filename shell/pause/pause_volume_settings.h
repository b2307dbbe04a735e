#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "shell/pause/volume_slider.h"

namespace game {

// The music and effects sliders of the pause overlay, on the overlay's object.
// A change is heard at once: the music channel follows the music slider while
// the overlay is open (the pause's fade-out gives way to it), the effects
// channels follow the effects slider, and letting go of that one plays a
// click at the new level. The player data takes each value at once; it is
// saved when the overlay closes (resume or main menu).
//
// The scene binds the sliders' events and the PauseMenu's on_pausing,
// on_resumed and on_leaving to the operations below.
class PauseVolumeSettings : public engine::Behaviour {
  public:
    engine::Ref<VolumeSlider> musicSlider;
    engine::Ref<VolumeSlider> soundsSlider;

    // Slider bindings.
    void OnMusicVolumeChanged(float value);
    void OnSoundsVolumeChanged(float value);
    void OnSoundsVolumeReleased(float value);

    // PauseMenu bindings. Pausing shows the saved values; resuming saves a
    // changed value (the audio service brings the music back to its level).
    void OnGamePausing();
    void OnGameResumed();
    void OnLeaving();

  private:
    void SaveIfChanged();

    bool mChanged = false;
};

}  // namespace game
