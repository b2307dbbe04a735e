#include "shell/pause/pause_menu.h"

#include <cstdint>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/frame_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/interface_system.h"
#include "shell/screens_manager.h"

namespace game {
namespace {

// Hands a pause from an overlay that went away to one that starts in the same
// frame, the way a scene load swaps the old scene's overlay for the new one's.
// The offer lapses with its frame, so no later overlay ever inherits it.
class PauseHandOver : public engine::FrameSystem {
  public:
    explicit PauseHandOver(engine::World&) {}
    void Offer(std::int64_t frame) { mFrame = frame; }
    bool Take(std::int64_t frame) {
        const bool due = mFrame == frame;
        mFrame = -1;
        return due;
    }

  private:
    std::int64_t mFrame = -1;
};

}  // namespace

void PauseMenu::OnCreate() {
    mAnimator = sceneObject().GetComponent<engine::AnimationController>();
    if (!mAnimator) {
        engine::Log::Warning("PauseMenu on '" + sceneObject().name() +
                             "': no AnimationController, the overlay will not show");
        return;
    }
    mAnimator->SetUnscaledTime(true);
}

void PauseMenu::OnStart() {
    if (world().system<PauseHandOver>().Take(world().time().frameCount))
        StartRoutine(TakeOverPause());
}

// At the end of the frame, once the flow has started the new scene's first
// screen, so that the sounds it starts pause with the rest.
engine::Routine PauseMenu::TakeOverPause() {
    co_await engine::EndOfFrame();
    OnPressPause();
}

void PauseMenu::OnUpdate() {
    if (mLeaving) return;
    const engine::Input& input = world().input();
    // A pad pulled out leaves the player without hands: as a focus loss.
    if (input.padRemovedThisFrame()) OnFocusLost();
    // Back (the pad's East) closes the overlay and never opens it.
    if (paused && input.GetKeyDown(engine::Key::Back)) {
        Resume();
        return;
    }
    if (!input.GetKeyDown(engine::Key::Escape)) return;
    if (paused)
        Resume();
    else
        OnPressPause();
}

void PauseMenu::OnDisable() {
    ReleaseInput();
    if (!holdsTheGame()) return;
    Resume();
    world().system<PauseHandOver>().Offer(world().time().frameCount);
}

void PauseMenu::OnPressPause() {
    if (paused) return;
    paused = true;
    // Before the sound pauses, so that a sound started by a press let go
    // here pauses with the rest.
    CaptureInput();
    on_pausing.Invoke();
    SetOverlayTrigger("Pause");
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeOutAllSounds();
    world().SetTimeScale(0);
}

void PauseMenu::Resume() {
    // On the way to the menu the old screen's sounds stay held.
    if (mLeaving) return;
    paused = false;
    ReleaseInput();
    SetOverlayTrigger("Unpause");
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeInAllSounds();
    world().SetTimeScale(1);
    on_resumed.Invoke();
}

void PauseMenu::MainMenu() {
    if (mLeaving) return;
    mLeaving = true;
    if (!mHoldsInput) CaptureInput();
    on_leaving.Invoke();
    // The flow's scene change waits a second of game time; the input stays
    // with the overlay until the scene goes.
    world().SetTimeScale(1);
    if (ScreensManager* flow = ScreensManager::Instance()) flow->OnScreenFinished(false, 0, false);
}

void PauseMenu::CaptureInput() {
    world().input().CaptureKeys({engine::Key::Escape, engine::Key::Back});
    if (auto* interface = world().findSystem<engine::InterfaceSystem>())
        interface->Capture(sceneObject());
    mHoldsInput = true;
}

void PauseMenu::ReleaseInput() {
    if (!mHoldsInput) return;
    mHoldsInput = false;
    world().input().ReleaseKeys();
    if (auto* interface = world().findSystem<engine::InterfaceSystem>())
        interface->ReleaseCapture();
}

void PauseMenu::OnFocusLost() {
    if (!paused) OnPressPause();
}

void PauseMenu::SetOverlayTrigger(const char* trigger) {
    if (mAnimator) mAnimator->SetTrigger(trigger);
}

bool PauseMenu::holdsTheGame() const {
    return paused && world().time().timeScale == 0;
}

}  // namespace game
