#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Screen 3: Vevo wakes up after the dream. Her eye opens 1.5 s in and the
// screen ends 2 s later. No sound, no music.
class Screen2Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, WakingUp = 1 };

    // Set by the scene: Vevo's open eye.
    engine::Ref<engine::SpriteRenderer> mEyeOpen;

    SCREEN_STATES state() const { return mState; }

    void OnStartScreen() override;

  protected:
    void OnCreate() override;

  private:
    void SetState(SCREEN_STATES state);
    engine::Routine WakeUp();

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game
