#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class UIImage;
}  // namespace engine

namespace game {

// Screen 7: the shower. Each tap on the cold or the warm button turns a faucet
// and moves the water temperature by a random amount that shrinks with every
// turn; Vevo's skin, the thermometer, the duck and a band sound follow it.
// When a change comes to rest between 40 and 60 she relaxes and the screen ends.
class Screen6Manager : public ScreenBaseScript {
  public:
    static constexpr float WATER_START_POSITION = 0.42f;
    static constexpr float WATER_END_POSITION = -0.4f;
    static constexpr float WATER_SPEED = 4;
    static constexpr float TERMOMETER_MAX = 0.7f;
    static constexpr float TERMOMETER_MIN = -2.8f;

    static constexpr engine::Color COLOR_TEMPERATURE_COLD{0.827f, 0.969f, 0.992f, 1};
    // A tint multiplies her pictures: this one takes her Peach skin to Coral
    // (0xFF6B57) and keeps every line and shade, where pure red would leave a
    // flat red silhouette.
    static constexpr engine::Color COLOR_TEMPERATURE_WARM{1, 0x6B / float(0xD6), 0x57 / float(0xBC),
                                                          1};

    enum class SCREEN_STATES { None = 0, StartShower = 1, EndShower = 2 };

    // Scene references, set by the scene.
    engine::Ref<engine::SpriteRenderer> mWater;
    engine::Ref<engine::SceneObject> mTemperatureMask;
    engine::Ref<engine::UIImage> mUIColdButtonImage;
    engine::Ref<engine::UIImage> mUIWarmButtonImage;
    engine::Ref<engine::SpriteRenderer> mDuckPicture;
    std::vector<engine::Sprite> mDuckSprites;  // one per temperature band
    engine::Sprite mVevoEndFace;
    engine::Ref<engine::SpriteRenderer> mVevoBody;
    engine::Ref<engine::SpriteRenderer> mVevoHead;
    engine::Ref<engine::SpriteRenderer> mVevoElbow;
    engine::Ref<engine::SpriteRenderer> mVevoArm;
    engine::Ref<engine::SpriteRenderer> mVevoTeeth;  // held, never tinted
    engine::Ref<engine::SceneObject> mColdFaucet;
    engine::Ref<engine::SceneObject> mColdFaucetSmall;
    engine::Ref<engine::SceneObject> mWarmFauset;
    engine::Ref<engine::SceneObject> mWarmFausetSmall;

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    // -1 turns the cold faucet, 1 the warm one. Called by the presses and by
    // the scene's animations when Vevo's hand turns a faucet.
    void FaucetTurned(int faucet);
    // Called from the scene.
    void TurnHeadWhite();

    void SetState(SCREEN_STATES newScreenState);
    float GetTemperatureChangeAmount();
    static engine::Color CalculateTargetColor(float targetTemperature);
    // The band of a temperature: 0 to 4, twenty degrees each (100 is band 4).
    static int BandOf(float temperature);
    static const char* StateName(SCREEN_STATES state);

    SCREEN_STATES state() const { return mState; }
    float currentTemperature() const { return mCurrentTemparature; }
    int temperatureIndex() const { return mTemperatureIndex; }
    bool changing() const { return static_cast<bool>(mChangeTemperatureCO); }
    bool turnUnderWay() const { return mTurnUnderWay; }

    // Timed routines.
    engine::Routine WaterFlow();
    engine::Routine RelaxInShower();
    engine::Routine SetTemperature(bool immediate, float targetTemperature);
    engine::Routine ChangeTemperature(float startTemperature, float targetTemperature);

  protected:
    void OnCreate() override;

  private:
    // Band change: the loop of the new band on sound 3, the duck's parameter.
    void UpdateBand(float temperature);
    void PutSkinColour(engine::Color colour);
    // The duck of the current band.
    void ShowDuck();

    SCREEN_STATES mState = SCREEN_STATES::None;
    float mCurrentTemparature = 50;
    float maxTemperatureChange = 120;
    float minTemperatureChange = 90;
    int mTemperatureIndex = 2;
    bool waterStarted = false;
    // From a press that starts a turn until the change it starts has ended.
    bool mTurnUnderWay = false;
    engine::RoutineHandle mChangeTemperatureCO;
    engine::RoutineHandle mWaterFlowCO;
};

}  // namespace game
