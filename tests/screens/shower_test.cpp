/*
 * Plays the shower screen from the first press to its finish event in a headless world, with the
 * test standing in for the animated hand. The first press sets animator parameters; the tests then
 * call FaucetTurned where the hand would arrive, and that starts the temperature change. Where the
 * change comes to rest decides the band, and with it the sound, the duck picture and whether the
 * shower is over: resting in the middle band ends it. Routines advance as the runner plays frames.
 * The colour and band tests call static functions and need no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "screens/shower/screen6_manager.h"
#include "single_screen_fixture.h"

namespace game::testing {
namespace {

using engine::Color;
using States = Screen6Manager::SCREEN_STATES;

// The shower with every part the screen reaches, and an animator with its
// parameters but no animations: the test plays the hand's part itself.
class ShowerTest : public ScreenTest {
  protected:
    ShowerTest() {
        AddClips("Screen6", {AudioManager::Sound_vevoShowerScreen_burn,
                             AudioManager::Sound_vevoShowerScreen_shake,
                             AudioManager::Sound_vevoShowerScreen_faucet,
                             AudioManager::Sound_vevoShowerScreen_stream,
                             AudioManager::Sound_vevoShowerScreen_freeze,
                             AudioManager::Sound_vevoShowerScreen_sigh, "background_music"});
        engine::SceneObject& object = scene->CreateObject("Screen7");
        // The object stays inactive while it is put together, so the creation hook runs when
        // StartScreen activates it, with the references below already filled in.
        object.SetActive(false);
        screenObject = &object;
        auto& screen = object.AddComponent<Screen6Manager>();
        engine::AnimationGraph graph;
        // Level 2 is the band of 50 degrees, the height at which the mask is placed below, so
        // animator and thermometer begin in agreement. The graph has a single state and no
        // transitions, so nothing in it uses up a trigger before a test reads it.
        graph.AddInteger("TemperatureLevel", 2)
            .AddBool("ChangingLeftFaucet")
            .AddTrigger("StartedShower")
            .AddTrigger("FinishedShower")
            .AddTrigger("Transition");
        graph.AddLayer("Base").AddState("Idle");
        animator = &object.AddComponent<engine::AnimationController>();
        animator->SetGraph(graph);

        engine::SceneObject& canvas = scene->CreateObject("Canvas", &object);
        cold = &Button(canvas, "UIColdButton");
        warm = &Button(canvas, "UIWarmButton");
        screen.mUIColdButtonImage = cold;
        screen.mUIWarmButtonImage = warm;
        screen.mVevoBody = &Part(object, "Body");
        screen.mVevoHead = &Part(object, "Head");
        screen.mVevoElbow = &Part(object, "Elbow");
        screen.mVevoArm = &Part(object, "Arm");
        screen.mVevoTeeth = &Part(object, "Teeth");
        screen.mDuckPicture = &Part(object, "Duck");
        // One picture for each band from 0 to 4; the tests index this list with the band they
        // expect.
        for (int band = 0; band < 5; ++band)
            screen.mDuckSprites.push_back({"duck" + std::to_string(band), {100, 100}});
        screen.mVevoEndFace = {"end_face", {100, 100}};
        engine::SceneObject& water = scene->CreateObject("Water", &object);
        // Hidden at first, so that a test can see the turn of a faucet, and not the press, switch
        // the water on.
        water.SetActive(false);
        screen.mWater = &water.AddComponent<engine::SpriteRenderer>();
        mask = &scene->CreateObject("Mask", &object);
        // The thermometer spans 3.5 units for 0 to 100 degrees, so half of that above the minimum
        // is 50.
        mask->SetPosition({-7, Screen6Manager::TERMOMETER_MIN + 0.5f * 3.5f, 0});  // at 50
        screen.mTemperatureMask = mask;
        screen.mColdFaucet = &scene->CreateObject("ColdFaucet", &object);
        screen.mColdFaucetSmall = &scene->CreateObject("ColdFaucetSmall", &object);
        screen.mWarmFauset = &scene->CreateObject("WarmFaucet", &object);
        screen.mWarmFausetSmall = &scene->CreateObject("WarmFaucetSmall", &object);
    }

    engine::UIImage& Button(engine::SceneObject& canvas, const std::string& name) {
        return scene->CreateObject(name, &canvas).AddComponent<engine::UIImage>();
    }
    engine::SpriteRenderer& Part(engine::SceneObject& parent, const std::string& name) {
        return scene->CreateObject(name, &parent).AddComponent<engine::SpriteRenderer>();
    }

    Screen6Manager& Start() {
        // Fills in the shower pointer, which Press, RunTo and Skin go through; a test has to call
        // Start before any of them.
        shower = &StartScreen<Screen6Manager>(*screenObject, 7);
        return *shower;
    }
    void Press(engine::UIImage* button) { shower->OnUIPress(&button->sceneObject()); }
    // Runs a temperature change to its end, as the faucets would start it.
    void RunTo(float target) {
        // Starts the routine directly, without a press, a hand or a random draw, so the target is
        // exactly the one given. The screen's state is left as it was unless the change comes to
        // rest in the middle band.
        shower->StartRoutine(shower->SetTemperature(true, target));
        // The thermometer moves 50 degrees a second (20 degrees in 0.4 s), so even a run over all
        // 100 degrees is done after 2 s.
        runner.RunGameSeconds(2.2);
    }
    Color Skin() const { return shower->mVevoBody->color(); }

    engine::SceneObject* screenObject = nullptr;
    engine::AnimationController* animator = nullptr;
    engine::UIImage* cold = nullptr;
    engine::UIImage* warm = nullptr;
    engine::SceneObject* mask = nullptr;
    Screen6Manager* shower = nullptr;
};

// The direction of the first turn and the seed for its random size. Two seeds for each direction
// show that the outcome does not hang on the number drawn.
struct FirstTurn {
    bool coldFirst;
    std::uint32_t seed;
};
class ShowerFirstTurn : public ShowerTest, public ::testing::WithParamInterface<FirstTurn> {};

// The first draw is at least 90 degrees and the screen starts at 50, so either direction
// overshoots: 50 - 90 = -40 is held at 0, and 50 + 90 = 140 is held at 100.
TEST_P(ShowerFirstTurn, TheFirstPressSendsTheHandAndTheFirstTurnAlwaysHitsALimit) {
    const bool coldFirst = GetParam().coldFirst;
    // FaucetTurned takes -1 for the cold faucet and 1 for the warm one.
    const int faucet = coldFirst ? -1 : 1;
    Start();
    // Seeded after Start, so that draws made while the screen starts cannot shift the one for this
    // turn.
    engine::Random::Seed(GetParam().seed);
    Press(coldFirst ? cold : warm);
    EXPECT_EQ(shower->state(), States::StartShower);
    EXPECT_EQ(animator->GetBool("ChangingLeftFaucet"), !coldFirst);
    EXPECT_TRUE(animator->IsTriggerSet("StartedShower"));
    EXPECT_FALSE(capture.Contains("Setting temp to: 0"));
    EXPECT_FALSE(capture.Contains("Setting temp to: 100")) << "the press itself turns nothing";
    EXPECT_FALSE(shower->mWater->sceneObject().activeSelf());

    shower->FaucetTurned(faucet);  // the hand reaches the faucet
    EXPECT_TRUE(capture.Contains(coldFirst ? "Setting temp to: 0" : "Setting temp to: 100"));
    EXPECT_TRUE(shower->mWater->sceneObject().activeSelf());
    EXPECT_EQ(ClipOn(audio().soundsAudioSource2), AudioManager::Sound_vevoShowerScreen_stream);
    EXPECT_TRUE(audio().soundsAudioSource2->loop());
    // From 50 to either limit takes about 1 s; the rest is slack for the routine to finish.
    runner.RunGameSeconds(2.5);
    const int band = coldFirst ? 0 : 4;
    // The temperature rests at the last step short of the target. A frame of 1/60 s moves it about
    // 0.83 degrees, so the tolerance is a little under two frames.
    EXPECT_NEAR(shower->currentTemperature(), coldFirst ? 0 : 100, 1.5f);
    EXPECT_EQ(shower->temperatureIndex(), band);
    EXPECT_EQ(animator->GetInteger("TemperatureLevel"), band);
    EXPECT_EQ(ClipOn(audio().soundsAudioSource3), coldFirst
                                                      ? AudioManager::Sound_vevoShowerScreen_freeze
                                                      : AudioManager::Sound_vevoShowerScreen_burn);
    // Exact equality holds although the temperature stops just short of the limit, because the
    // tint is constant up to 20 degrees and from 80 upwards.
    EXPECT_EQ(shower->mVevoBody->color(), coldFirst ? Screen6Manager::COLOR_TEMPERATURE_COLD
                                                    : Screen6Manager::COLOR_TEMPERATURE_WARM);
    EXPECT_EQ(shower->mDuckPicture->sprite(), shower->mDuckSprites[band]);
    EXPECT_FALSE(shower->changing());
    // Neither end band finishes the shower, so the state is still the one the press set.
    EXPECT_EQ(shower->state(), States::StartShower);
}

INSTANTIATE_TEST_SUITE_P(ColdOrWarm, ShowerFirstTurn,
                         ::testing::Values(FirstTurn{true, 1}, FirstTurn{true, 2024},
                                           FirstTurn{false, 7}, FirstTurn{false, 99}));

TEST_F(ShowerTest, TheHandleTurnsHalfARoundAndTheWaterFallsAndJumpsBack) {
    Start();
    Press(cold);
    shower->FaucetTurned(-1);
    runner.RunGameSeconds(0.6);
    // Both drawings of the cold handle turn together, half a round within 0.6 s, while the warm
    // handle stays where it was.
    EXPECT_NEAR(shower->mColdFaucet->localEulerAngles().z, -180, 0.01);
    EXPECT_NEAR(shower->mColdFaucetSmall->localEulerAngles().z, -180, 0.01);
    EXPECT_NEAR(shower->mWarmFauset->localEulerAngles().z, 0, 0.01);

    engine::SceneObject& water = shower->mWater->sceneObject();
    float lowest = 10, highest = -10;
    for (int frame = 0; frame < 60; ++frame) {
        runner.RunFrame();
        lowest = std::min(lowest, water.localPosition().y);
        highest = std::max(highest, water.localPosition().y);
    }
    // The water falls 4 units a second and jumps back after a step has passed the end, so it may
    // be seen below the end by one frame's fall, 4/60 of a unit, but not more.
    EXPECT_GE(lowest, Screen6Manager::WATER_END_POSITION - 4.0f / 60 - 1e-4f);
    EXPECT_LE(highest, Screen6Manager::WATER_START_POSITION);
    EXPECT_GT(highest - lowest, 0.7f) << "it has looped";
}

TEST_F(ShowerTest, AChangeAcrossTheMiddleRunsInTwoLegsThroughWhite) {
    Start();
    RunTo(30);
    // Coming down from 50, the change stops just above 30, in band 1. This also makes sure the
    // shower has not ended before the real change starts.
    ASSERT_EQ(shower->temperatureIndex(), 1);
    shower->StartRoutine(shower->SetTemperature(true, 70));
    bool whiteAtTheMiddle = false;
    double start = now(), lastChange = now();
    float last = shower->currentTemperature();
    while (now() - start < 2) {
        runner.RunFrame();
        // Colour and temperature are checked in the same frame, so white counts only while the
        // mask is near 50.
        if (Skin() == Color::White() && std::fabs(shower->currentTemperature() - 50) < 1.5f)
            whiteAtTheMiddle = true;
        // Keeps the time of the last movement, which measures the two legs alone, without whatever
        // the routine does after the temperature has settled.
        if (shower->currentTemperature() != last) lastChange = now();
        last = shower->currentTemperature();
    }
    EXPECT_TRUE(whiteAtTheMiddle);
    // Each leg takes 20 degrees' worth of the thermometer: 0.4 s.
    EXPECT_NEAR(lastChange - start, 0.8, 0.05);
    EXPECT_EQ(shower->temperatureIndex(), 3) << "it passed the middle band without stopping";
    // No button was pressed, so the state is still None; EndShower here would mean that crossing
    // the middle band had been taken for resting in it.
    EXPECT_EQ(shower->state(), States::None);
    EXPECT_TRUE(audio().soundsAudioSource3->isPlaying());
    EXPECT_EQ(ClipOn(audio().soundsAudioSource3), AudioManager::Sound_vevoShowerScreen_shake);
}

// A start outside the middle band, a target exactly on a band's edge, and the band in which the
// change must end.
struct EndBand {
    float from;
    float target;
    int band;
};
class ShowerEndBand : public ShowerTest, public ::testing::WithParamInterface<EndBand> {};

// Which side the change comes from decides the band at an edge. Rising to 60 stops at 59 and a
// fraction, band 2, and ends the shower; falling to 60 stops a fraction above it, band 3, and does
// not. At 40 it is the reverse: falling stops in band 2, rising in band 1.
TEST_P(ShowerEndBand, TheEndBandIsThatOfTheLastStepShortOfTheTarget) {
    const EndBand c = GetParam();
    Start();
    RunTo(c.from);
    // Resting in band 2 here would already end the shower, and the state check below would prove
    // nothing.
    ASSERT_NE(shower->temperatureIndex(), 2);
    RunTo(c.target);
    EXPECT_EQ(shower->temperatureIndex(), c.band);
    // Compares two booleans, so it fails both when the shower ends in another band and when it
    // does not end in band 2.
    EXPECT_EQ(shower->state() == States::EndShower, c.band == 2);
    EXPECT_NE(shower->currentTemperature(), c.target);
}

INSTANTIATE_TEST_SUITE_P(FromBelowAndAbove, ShowerEndBand,
                         ::testing::Values(EndBand{21.3f, 60, 2}, EndBand{87.3f, 60, 3},
                                           EndBand{87.3f, 40, 2}, EndBand{11.3f, 40, 1}));

TEST_F(ShowerTest, PressesDuringAChangeAreIgnoredAndTheOtherButtonOnlyMovesTheHand) {
    Start();
    Press(cold);
    shower->FaucetTurned(-1);
    runner.RunFrames(3);
    ASSERT_TRUE(shower->changing());
    // Empties the log so that the check below shows that neither press started or logged anything.
    capture.Clear();
    Press(cold);
    Press(warm);
    EXPECT_FALSE(animator->GetBool("ChangingLeftFaucet"));
    EXPECT_TRUE(capture.texts().empty());

    runner.RunGameSeconds(2.5);
    ASSERT_FALSE(shower->changing());
    Press(warm);  // the hand is at the cold faucet: it only moves over
    EXPECT_TRUE(animator->GetBool("ChangingLeftFaucet"));
    EXPECT_FALSE(shower->changing());
    Press(warm);  // while it reaches, another press adds nothing
    Press(cold);
    EXPECT_TRUE(animator->GetBool("ChangingLeftFaucet"));
    EXPECT_FALSE(shower->changing());
    shower->FaucetTurned(1);  // the hand reaches the warm faucet
    EXPECT_TRUE(shower->changing());
    EXPECT_NEAR(shower->mWarmFauset->localEulerAngles().z, 0, 0.01) << "the tween has just begun";
    runner.RunGameSeconds(2.5);
    ASSERT_FALSE(shower->changing());
    // Unlike the press that sent the hand over, this one needs no FaucetTurned call from the test.
    Press(warm);  // with the hand at the warm faucet a press turns it at once
    EXPECT_TRUE(shower->changing());
}

// Presses in every gap of a turn: one change at a time, each started by one
// press, and none once she relaxes.
TEST_F(ShowerTest, OnePressOneTurnAndNoneAfterTheEnd) {
    Start();
    Press(warm);
    Press(cold);  // the hand is still on its way to the warm faucet
    Press(cold);
    EXPECT_TRUE(animator->GetBool("ChangingLeftFaucet"));
    shower->FaucetTurned(1);
    shower->FaucetTurned(-1);  // an animation event while the change runs
    EXPECT_EQ(capture.Count("Setting temp to: 100"), 1);
    int settings = 0;
    // Counts lines with this prefix whatever the temperature, so a second change to any other
    // target would show up too.
    for (const std::string& line : capture.texts())
        settings += line.rfind("Setting temp to: ", 0) == 0;
    EXPECT_EQ(settings, 1);

    runner.RunGameSeconds(2.5);
    ASSERT_FALSE(shower->changing());
    // With no turn pending, it is the ended state alone that must refuse the presses below.
    EXPECT_FALSE(shower->turnUnderWay());
    // Forces the end directly, since the temperature is still near 100 and has not come to rest in
    // the middle band.
    shower->SetState(States::EndShower);
    Press(cold);
    Press(warm);
    shower->FaucetTurned(-1);  // a hand that was reaching lands after the end
    EXPECT_FALSE(shower->changing());
    // Still at the warm faucet: had the cold press been accepted, it would have cleared this.
    EXPECT_EQ(animator->GetBool("ChangingLeftFaucet"), true);
    // The log has not been cleared, so the one line found is still that of the first turn.
    settings = 0;
    for (const std::string& line : capture.texts())
        settings += line.rfind("Setting temp to: ", 0) == 0;
    EXPECT_EQ(settings, 1);
    EXPECT_NEAR(shower->currentTemperature(), 100, 1.5f);
}

TEST_F(ShowerTest, AChangeWithTheMaskAlreadyThereEndsAtOnceAtTheTarget) {
    Start();
    RunTo(50);  // the mask starts at the height of 50
    // Exactly 50, unlike a change that moves: with no distance to cover there is no last step
    // short of the target.
    EXPECT_EQ(shower->currentTemperature(), 50);
    EXPECT_EQ(Skin(), Color::White());
    EXPECT_EQ(shower->state(), States::EndShower) << "the band check still runs";
}

TEST_F(ShowerTest, TheShowerEndsTwelveAndAHalfSecondsAfterItComesToRest) {
    Start();
    Press(warm);
    shower->FaucetTurned(1);
    runner.RunGameSeconds(2.5);  // at 100, with the water running
    // Goes round the buttons because a press would draw a random amount. Falling to 45 crosses 55
    // degrees in about 1.1 s and stops in band 2.
    shower->StartRoutine(shower->SetTemperature(true, 45));
    // The 3 s limit turns a shower that does not end into a failed assertion instead of an endless
    // loop.
    double start = now();
    while (shower->state() != States::EndShower && now() - start < 3)
        runner.RunFrame();
    ASSERT_EQ(shower->state(), States::EndShower);
    double ended = now();
    EXPECT_TRUE(capture.Contains("From StartShower to EndShower"));
    EXPECT_FALSE(cold->sceneObject().activeSelf());
    EXPECT_FALSE(warm->sceneObject().activeSelf());

    // The waits add up from the end of the shower: 1.05 s here, then 3.65, 7.65 and 13.15 s, each
    // a little past the step it checks.
    runner.RunGameSeconds(1.05);
    EXPECT_EQ(animator->GetInteger("TemperatureLevel"), -1);
    runner.RunGameSeconds(2.6);
    EXPECT_NEAR(shower->mColdFaucet->position().x, 15, 0.01);
    EXPECT_NEAR(shower->mWarmFauset->position().x, 15, 0.01);
    EXPECT_EQ(shower->mVevoHead->sprite(), shower->mVevoEndFace);
    EXPECT_TRUE(Playing(audio().soundsAudioSource2)) << "the stream runs until the sigh is over";
    runner.RunGameSeconds(4.0);
    EXPECT_FALSE(Playing(audio().soundsAudioSource2));
    EXPECT_TRUE(animator->IsTriggerSet("Transition"));
    EXPECT_TRUE(recorder.finishes.empty());
    runner.RunGameSeconds(5.5);
    ASSERT_EQ(recorder.finishes.size(), 1u);
    // The recorder notes the time inside the finish event, so the slack in the last wait does not
    // enter the 12.5 s.
    EXPECT_NEAR(recorder.at - ended, 12.5, 0.05);
    EXPECT_TRUE(recorder.finishes[0].save);
    EXPECT_EQ(recorder.finishes[0].next, -1);
    EXPECT_FALSE(recorder.finishes[0].keepMusic);
}

TEST(ShowerColour, TheHotTintKeepsHerSkinCoralNotPureRed) {
    // Multiplied into her Peach skin (0xFFD6BC) it gives Coral (0xFF6B57).
    const Color warm = Screen6Manager::COLOR_TEMPERATURE_WARM;
    // Half a unit of an 8-bit channel, so each product rounds to the wanted byte. Green, for
    // example, must be about 0.5, as 214 * 0.5 = 107 = 0x6B.
    EXPECT_NEAR(warm.r * 0xFF, 0xFF, 0.5f);
    EXPECT_NEAR(warm.g * 0xD6, 0x6B, 0.5f);
    EXPECT_NEAR(warm.b * 0xBC, 0x57, 0.5f);
}

TEST(ShowerColour, SkinColourForATemperature) {
    const Color cold = Screen6Manager::COLOR_TEMPERATURE_COLD;
    const Color warm = Screen6Manager::COLOR_TEMPERATURE_WARM;
    struct Case {
        float t;
        Color colour;
    };
    // The tint is constant up to 20 and from 80, and runs straight to white at 50 from both sides.
    // 35 and 65 lie halfway along, so each channel is halfway to 1: one of 0.4 would become 0.7.
    const Case cases[] = {
        {0, cold},
        {20, cold},
        {35,
         {cold.r + 0.5f * (1 - cold.r), cold.g + 0.5f * (1 - cold.g), cold.b + 0.5f * (1 - cold.b),
          1}},
        {50, Color::White()},
        {65, {1, warm.g + 0.5f * (1 - warm.g), warm.b + 0.5f * (1 - warm.b), 1}},
        {80, warm},
        {100, warm},
    };
    for (const Case& c : cases) {
        Color got = Screen6Manager::CalculateTargetColor(c.t);
        EXPECT_NEAR(got.r, c.colour.r, 1e-5) << c.t;
        EXPECT_NEAR(got.g, c.colour.g, 1e-5) << c.t;
        EXPECT_NEAR(got.b, c.colour.b, 1e-5) << c.t;
        EXPECT_EQ(got.a, 1) << c.t;
    }
}

// A band starts at its lower edge: 59.99 is in band 2 and 60 in band 3. 100 / 20 would give a
// sixth band, so 100 counts to band 4, the last one that has a duck picture.
TEST(ShowerBands, BandsOfTwentyDegreesWithAHundredInTheTop) {
    EXPECT_EQ(Screen6Manager::BandOf(0), 0);
    EXPECT_EQ(Screen6Manager::BandOf(19.99f), 0);
    EXPECT_EQ(Screen6Manager::BandOf(40), 2);
    EXPECT_EQ(Screen6Manager::BandOf(59.99f), 2);
    EXPECT_EQ(Screen6Manager::BandOf(60), 3);
    EXPECT_EQ(Screen6Manager::BandOf(100), 4);
}

TEST_F(ShowerTest, EachTurnDrawsFromANarrowerRange) {
    Start();
    // Both limits drop by 10 with each draw until the lower one reaches 10; then the upper one
    // alone comes down, to 20. The repeated last row shows that the range has settled.
    const float ranges[][2] = {{90, 120}, {80, 110}, {70, 100}, {60, 90}, {50, 80}, {40, 70},
                               {30, 60},  {20, 50},  {10, 40},  {10, 30}, {10, 20}, {10, 20}};
    engine::Random::Seed(3);
    for (const auto& range : ranges) {
        // Each call moves the screen on to its next range, so it is called exactly once per row.
        // The amount is a size without a sign; the faucet gives the direction.
        float r = shower->GetTemperatureChangeAmount();
        EXPECT_GE(r, range[0]);
        EXPECT_LE(r, range[1]);
    }
}

}  // namespace
}  // namespace game::testing
