#pragma once

#include "shell/singleton.h"

namespace game {

// Stand-in for the audio service until the real one lands: the operations the
// screen flow and the pause overlay call, doing nothing.
class AudioManager : public Singleton<AudioManager> {
  public:
    static constexpr const char* kTypeName = "AudioManager";

    void Initialize();
    void StopBackgroundMusic();
    void PrepareAudioForScreen(int screenIndex, bool keepBackgroundMusic);
    void FadeOutAllSounds();
    void FadeInAllSounds();
};

}  // namespace game
