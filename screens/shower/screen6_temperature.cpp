// The temperature of the shower: its bands, the skin colour and the moves of
// the thermometer.
#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "screens/shower/screen6_manager.h"

namespace game {
namespace {

// p is not clamped: 0 gives from, 1 gives to, and a value outside would overshoot.
float Mix(float from, float to, float p) {
    return from + p * (to - from);
}

engine::Color Mix(engine::Color from, engine::Color to, float p) {
    return {Mix(from.r, to.r, p), Mix(from.g, to.g, p), Mix(from.b, to.b, p), Mix(from.a, to.a, p)};
}

// A band colour washed towards white by f (0: the band colour, 1: white).
engine::Color TowardsWhite(engine::Color band, float f) {
    return {band.r + f * (1 - band.r), band.g + f * (1 - band.g), band.b + f * (1 - band.b), 1};
}

}  // namespace

// Truncation puts each lower bound into its own band: 39.9 gives 1, 40 gives 2, 60 gives 3. 100 /
// 20 is 5 and is held at 4.
int Screen6Manager::BandOf(float temperature) {
    return std::min(static_cast<int>(temperature / 20), 4);
}

// The tint is white at 50 and reaches the full band colour at 20 and at 80. For example 65 gives f
// = 1 - 15 / 30 = 0.5, a half-washed warm, and 35 gives 15 / 30 = 0.5, a half-washed cold.
// Neighbouring branches agree at 20, 50 and 80, so the colour does not jump.
engine::Color Screen6Manager::CalculateTargetColor(float t) {
    if (t >= 80) return COLOR_TEMPERATURE_WARM;
    if (t <= 20) return COLOR_TEMPERATURE_COLD;
    if (t >= 50) return TowardsWhite(COLOR_TEMPERATURE_WARM, 1 - (t - 50) / 30);
    return TowardsWhite(COLOR_TEMPERATURE_COLD, (t - 20) / 30);
}

engine::Routine Screen6Manager::SetTemperature(bool immediate, float targetTemperature) {
    // This wait also lets FaucetTurned store the routine's handle before the reset at the end can
    // clear it.
    if (!immediate) co_await engine::Seconds(0.1f);
    targetTemperature = std::clamp(targetTemperature, 0.0f, 100.0f);
    float start = mCurrentTemparature;
    // ChangeTemperature mixes straight from one colour to the other, so 0 to 100 in a single move
    // would blend cold into warm without passing through white. The stop at 50 brings white in
    // between.
    bool crossesMiddle =
        (start < 50 && targetTemperature > 50) || (start > 50 && targetTemperature < 50);
    if (crossesMiddle) {
        co_await ChangeTemperature(start, 50);
        co_await ChangeTemperature(50, targetTemperature);
    } else {
        co_await ChangeTemperature(start, targetTemperature);
    }
    // Asked after the last move, so merely passing through band 2 on the way from 0 to 100 does
    // not end the shower.
    if (mTemperatureIndex == 2) SetState(SCREEN_STATES::EndShower);
    mChangeTemperatureCO.reset();
    mTurnUnderWay = false;
}

void Screen6Manager::UpdateBand(float temperature) {
    int band = BandOf(temperature);
    // Called on every pass of a change; without this return the band's loop would restart each
    // time.
    if (band == mTemperatureIndex) return;
    AudioManager* audio = AudioManager::Instance();
    // Band 2 starts no sound of its own, so the old loop has to be stopped here.
    audio->StopSound3();
    mTemperatureIndex = band;
    if (mAnimator) mAnimator->SetInteger("TemperatureLevel", band);
    if (band <= 1)
        audio->PlaySound3(AudioManager::Sound_vevoShowerScreen_freeze, true, 0, 1);
    else if (band == 3)
        audio->PlaySound3(AudioManager::Sound_vevoShowerScreen_shake, true, 0, 1);
    else if (band == 4)
        audio->PlaySound3(AudioManager::Sound_vevoShowerScreen_burn, true, 0, 1);
}

void Screen6Manager::ShowDuck() {
    if (!mDuckPicture || mTemperatureIndex < 0 ||
        mTemperatureIndex >= static_cast<int>(mDuckSprites.size()))
        return;
    const engine::Sprite& duck = mDuckSprites[static_cast<std::size_t>(mTemperatureIndex)];
    if (!(mDuckPicture->sprite() == duck)) mDuckPicture->SetSprite(duck);  // no copy per frame
}

void Screen6Manager::PutSkinColour(engine::Color colour) {
    for (const auto* part : {&mVevoHead, &mVevoElbow, &mVevoArm, &mVevoBody})
        if (*part) (*part)->SetColor(colour);
}

engine::Routine Screen6Manager::ChangeTemperature(float startTemperature, float targetTemperature) {
    // Between 20 and 80 the mix starts from the colour the body wears now, so the tint goes on
    // from what is on screen.
    engine::Color currentColor = mVevoBody ? mVevoBody->color() : engine::Color::White();
    if (startTemperature >= 80)
        currentColor = COLOR_TEMPERATURE_WARM;
    else if (startTemperature <= 20)
        currentColor = COLOR_TEMPERATURE_COLD;
    engine::Color targetColor = CalculateTargetColor(targetTemperature);
    // Temperature to mask height: 0 gives -2.8, 50 gives -1.05, 100 gives 0.7.
    float termometerValue = targetTemperature * 3.5f / 100 - 2.8f;
    float startPosition = mTemperatureMask ? mTemperatureMask->position().y : termometerValue;
    // The full 3.5 units take 2 s, so 0 to 50 takes 1 s. Without a mask start and target are equal
    // and the time is 0, which must not reach the division by effectTime below.
    float effectTime = std::fabs(termometerValue - startPosition) * 2 / 3.5f;
    float startTime = gameTime();

    if (effectTime <= 0) {
        // The mask is already at the target height: the change is over at once,
        // at the target, and the band still follows it.
        mCurrentTemparature = targetTemperature;
        UpdateBand(mCurrentTemparature);
        PutSkinColour(targetColor);
        ShowDuck();
        co_return;
    }

    while (gameTime() - startTime <= effectTime) {
        float p = (gameTime() - startTime) / effectTime;
        engine::Color c = Mix(currentColor, targetColor, p);
        mCurrentTemparature = Mix(startTemperature, targetTemperature, p);
        if (mTemperatureMask) {
            engine::Vec3 at = mTemperatureMask->position();
            mTemperatureMask->SetPosition({at.x, Mix(startPosition, termometerValue, p), 0});
        }
        UpdateBand(mCurrentTemparature);
        co_await engine::EndOfFrame();
        PutSkinColour(c);
        ShowDuck();
    }
    // The loop can end without a pass at p = 1, so the exact colour is put on here. The second
    // half of a split move reads it back from the body as its starting colour.
    PutSkinColour(targetColor);
}

}  // namespace game
