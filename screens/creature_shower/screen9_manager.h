#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
class SpriteRenderer;
struct PointerEventData;
}  // namespace engine

namespace game {

class ShowerHeadScript;
class SpongeScript;

// Screen 12: washing Nubo. After the opening video the player rubs foam onto
// every part of dusty Nubo with the sponge, then rinses it all off with the
// shower head; each sponge pass takes one dust layer away. When the last
// layer is gone and rinsed, two closing videos play. One interface element,
// the shower tool, follows the finger and stands for whichever tool is out.
class Screen9Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, Video = 1, Sponging = 2, Washing = 3, Finished = 4 };
    static const char* StateName(SCREEN_STATES state);

    // Scene references, set by the scene.
    engine::Ref<engine::SceneObject> mBackground;
    engine::Ref<engine::SceneObject> mVideo1, mVideo2, mVideo3;
    engine::Ref<engine::SceneObject> mUIShowerTool;
    engine::Vec3 mShowerToolsStartPos;
    engine::Ref<engine::SceneObject> mSponge;
    engine::Ref<engine::SceneObject> mShowerHead;
    engine::Ref<engine::ParticleEmitter> mWater;
    std::vector<engine::Ref<engine::SpriteRenderer>> mDustLayers;
    engine::Ref<engine::SpriteRenderer> mLeftEarDust, mRightEarDust;

    // Dust layers already taken away; the index of the next one.
    int dustIndex = 0;

    SCREEN_STATES state() const { return mState; }

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    void AddEventTriggers();
    void DragShowerToolCallback(const engine::PointerEventData& event);
    void HoldShowerToolCallback(const engine::PointerEventData& event);
    // The routines call it with no event at the end of each pass.
    void ReleaseShowerToolCallback(const engine::PointerEventData* event = nullptr);
    // Called by the scene once the tool of the pass has come onto the screen.
    void ToolEnteredScreen();

  protected:
    void OnCreate() override;

  private:
    void SetState(SCREEN_STATES state);
    engine::Routine WaitForVideoEnd();
    engine::Routine Sponging();
    engine::Routine Washing();
    engine::Routine FinishLevel();
    SpongeScript* sponge() const;
    ShowerHeadScript* showerHead() const;

    SCREEN_STATES mState = SCREEN_STATES::None;
    // From a press on the tool of a pass until it is let go or the pass ends.
    bool mToolHeld = false;
};

}  // namespace game
