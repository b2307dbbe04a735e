#pragma once

#include <string>

namespace game {

// The names screens play sounds by. Each value is the exact name of a clip
// (case, spaces and brackets count) in the clip folder of the screen that
// plays it. AudioManager inherits them, so callers write
// AudioManager::Sound_bikeScreen_brake.
struct SoundNames {
    // Not tied to a screen; no screen plays them.
    inline static const std::string Sound_general_popin = "popin";
    inline static const std::string Sound_general_popout = "popout";
    inline static const std::string Sound_general_button_click = "button_click";
    inline static const std::string Sound_general_camera_sound = "camera_sound";
    inline static const std::string Sound_general_hero_walk = "hero_walk";

    // Main menu.
    inline static const std::string Sound_mainMenu_amb = "0 - MainMenu - AmbLoop";
    inline static const std::string Sound_mainMenu_nuboHand = "0 - MainMenu - NuboHand";
    inline static const std::string Sound_mainMenu_clickStart = "0 - MainMenu - ClickOnStart";

    // Bedroom dating app.
    inline static const std::string Sound_phoneScreen_amb = "1 - Bedroom - AmbLoop";
    inline static const std::string Sound_phoneScreen_clickPhone =
        "1 - Bedroom - ClickOnPhoneToStartAndPhoneScreenEnter";
    inline static const std::string Sound_phoneScreen_phoneFall =
        "1 - Bedroom - PhoneFallOnFaceAndDragFromFace";
    inline static const std::string Sound_phoneScreen_phoneExit =
        "1 - Bedroom - PhoneScreenExitToTheLeftAtTheEnd";
    inline static const std::string Sound_phoneScreen_seeEx = "1 - Bedroom - SeeEx";
    inline static const std::string Sound_phoneScreen_swipeLeft = "1 - Bedroom - SwipeLeft";
    inline static const std::string Sound_phoneScreen_swipeRight = "1 - Bedroom - SwipeRight";
    inline static const std::string Sound_phoneScreen_transitionToSpace =
        "1 - Bedroom - TransitionToSpace(Transition)";

    // Space dream flight.
    inline static const std::string Sound_dreamScreen_dreamEnd = "Dream End(Transition)";
    inline static const std::string Sound_dreamScreen_amb = "2 - SpaceDream - AmbLoop";
    inline static const std::string Sound_dreamScreen_bad = "2 - SpaceDream - TouchingSomethingBad";
    inline static const std::string Sound_dreamScreen_good =
        "2 - SpaceDream - TouchingSomethingGood";
    inline static const std::string Sound_dreamScreen_burner =
        "2 - SpaceDream - UseBurner(StopAndStartAgainIfUsingAgain)";

    // Breakfast: the walk to the fridge, the eating, the walk away.
    inline static const std::string Sound_breakfastScreen_vevoWalkToFridge =
        "4 - Breakfast - 01-03(Transition)";
    inline static const std::string Sound_breakfastScreen_eating = "4 - Breakfast - 04VevoEats";
    inline static const std::string Sound_breakfastScreen_vevoWalkFromFridge =
        "4 - Breakfast - 05VevoEntersBicycleAgainFromTheLeft";
    inline static const std::string Sound_breakfastScreen_vevoTouchingFat = "VevoTouchingFatSounds";

    // Shower temperature.
    inline static const std::string Sound_vevoShowerScreen_burn =
        "5 - Shower - BurnLoop(ShouldHaveAFadeInWhenStart)";
    inline static const std::string Sound_vevoShowerScreen_shake = "5 - Shower - ShakingLoop";
    inline static const std::string Sound_vevoShowerScreen_wind =
        "5 - Shower - StrongWindWhenFaceTurnBlueLoop(ShouldHaveFadeInWhenStart)";
    inline static const std::string Sound_vevoShowerScreen_faucet =
        "5 - Shower - TurnBerez(CanHaveSmallRandomPitchToIt)";
    inline static const std::string Sound_vevoShowerScreen_stream = "5 - Shower - WaterStreamLoop";
    inline static const std::string Sound_vevoShowerScreen_freeze =
        "5 - Shower - WindAndTeethWhenGetToColdLoop";
    inline static const std::string Sound_vevoShowerScreen_sigh =
        "Shower - Sigh after getting to normal water";

    // Bicycle ride.
    inline static const std::string Sound_bikeScreen_amb = "6 - Bicycle ride - AmbLoop";
    inline static const std::string Sound_bikeScreen_alert1 = "6 - Bicycle ride - Alert";
    inline static const std::string Sound_bikeScreen_alert2 = "6 - Bicycle ride - Alert-Option2";
    inline static const std::string Sound_bikeScreen_pedaling =
        "6 - Bicycle ride - BicycleRideLoop";
    inline static const std::string Sound_bikeScreen_brake = "6 - Bicycle ride - BrakeOnly";
    inline static const std::string Sound_bikeScreen_cat = "6 - Bicycle ride - Cat";
    inline static const std::string Sound_bikeScreen_grandmaCrash =
        "6 - Bicycle ride - ClashIntoGrandmaOnly";
    inline static const std::string Sound_bikeScreen_end =
        "6 - Bicycle ride - EndSeq(BrakeFlyCrash)";
    inline static const std::string Sound_bikeScreen_snailCrash = "6 - Bicycle ride - RunOnSnail";
    inline static const std::string Sound_bikeScreen_canCrash = "6 - Bicycle ride - RunOnSodaCan";

    // Post office shift.
    inline static const std::string Sound_workScreen_clock = "8 - Post Office Work - ClockLoop";
    inline static const std::string Sound_workScreen_boss1 =
        "8 - Post Office Work - BossSeq(1stOnList)";
    inline static const std::string Sound_workScreen_boss2 =
        "8 - Post Office Work - BossSeq(2ndOnList)";
    inline static const std::string Sound_workScreen_boss3 =
        "8 - Post Office Work - BossSeq(3rdOnListAndTheStartAgainTheList)";
    inline static const std::string Sound_workScreen_grab1 =
        "8 - Post Office Work - GrabEnvelopeFromTable(RandomizeBetweenOptions)";
    inline static const std::string Sound_workScreen_grab2 =
        "8 - Post Office Work - GrabEnvelopeFromTable-01(RandomizeBetweenOptions)";
    inline static const std::string Sound_workScreen_grab3 =
        "8 - Post Office Work - GrabEnvelopeFromTable-02(RandomizeBetweenOptions)";
    inline static const std::string Sound_workScreen_stamp1 =
        "8 - Post Office Work - StampAndMoveEnvelope(RandomizeBetweenOptions)";
    inline static const std::string Sound_workScreen_stamp2 =
        "8 - Post Office Work - StampAndMoveEnvelope-01(RandomizeBetweenOptions)";

    // Therapist visit.
    inline static const std::string Sound_therapistScreen_dialogOptionsPopup =
        "9 - Psychologist - 3 options pop up";
    inline static const std::string Sound_therapistScreen_dialogSelect =
        "9 - Psychologist - when you select one of the 3 options";
    inline static const std::string Sound_therapistScreen_dialogEnd =
        "9 - Psychologist - Chosen option dissapear";
    inline static const std::string Sound_therapistScreen_tissueUp =
        "9 - Psychologist - Shrink offer a napkin";
    inline static const std::string Sound_therapistScreen_tissueDown =
        "9 - Psychologist - Shrink take napkins off screen";
    inline static const std::string Sound_therapistScreen_raiseGlasses =
        "9 - Psychologist - Shrink touch her glasses and then leave it";
    inline static const std::string Sound_therapistScreen_therapistDialogAppear =
        "9 - Psychologist - Shrink text circle appear";
    inline static const std::string Sound_therapistScreen_therapistDialogDissappear =
        "9 - Psychologist - Shrink text circle dissapear";
    inline static const std::string Sound_therapistScreen_mmHmm1 = "Psychologic - Hmm Mmm";
    inline static const std::string Sound_therapistScreen_mmHmm2 = "Psychologic - Hmm Mmm-01";
    inline static const std::string Sound_therapistScreen_mmHmm3 = "Psychologic - Hmm Mmm-02";
    inline static const std::string Sound_therapistScreen_yawn = "Psychologic - Shrink Yawn";
    inline static const std::string Sound_therapistScreen_talkAboutFat =
        "Psychologic - Vevo Talk about Belly";
    inline static const std::string Sound_therapistScreen_talkAboutCrash =
        "Psychologic - Vevo Talk about Bicycle";
    inline static const std::string Sound_therapistScreen_talkAboutDeath =
        "Psychologic - Vevo Talk about SkullFace";
    inline static const std::string Sound_therapistScreen_talkAboutChildhood =
        "Psychologic - Vevo Talk about SmilingFace";
    inline static const std::string Sound_therapistScreen_talkAboutSomething1 =
        "Psychologic - Vevo Talk about something - Spare(could be used for other comic circles)";
    inline static const std::string Sound_therapistScreen_talkAboutSomething2 =
        "Psychologic - Vevo Talk about something - Spare-01(could be used for other comic circles)";
    inline static const std::string Sound_therapistScreen_talkAboutSomething3 =
        "Psychologic - Vevo Talk about something - Spare-02(could be used for other comic circles)";

    // Crossroad hopping.
    inline static const std::string Sound_froggerScreen_startAnim = "Walking in rain";
    inline static const std::string Sound_froggerScreen_amb =
        "11 - Crossroad Frogger - Amb road and rain LOOP";
    inline static const std::string Sound_froggerScreen_crash =
        "11 - Crossroad Frogger - Crash Fail";
    inline static const std::string Sound_froggerScreen_jump1 =
        "11 - Crossroad Frogger - Jump (random between 2 options)-01";
    inline static const std::string Sound_froggerScreen_jump2 =
        "11 - Crossroad Frogger - Jump (random between 2 options)";
    inline static const std::string Sound_froggerScreen_splash =
        "11 - Crossroad Frogger - Water Splash - (can very slightly change random pitch)";

    // Creature shower.
    inline static const std::string Sound_nuboShowerScreen_endMontage = "Nubo and Vevo Montage";
    inline static const std::string Sound_nuboShowerScreen_meetingVideo =
        "Vevo Meets Nubo Sequence - Music and Sound";
    inline static const std::string Sound_nuboShowerScreen_foam =
        "13 - Showering Nubo - Clean Nubo with Skotch LOOP (cut loop when stop)";
    inline static const std::string Sound_nuboShowerScreen_showerToolEnter =
        "13 - Showering Nubo - Objects Enter Screen";
    inline static const std::string Sound_nuboShowerScreen_water =
        "13 - Showering Nubo - Shower Water LOOP";
    inline static const std::string Sound_nuboShowerScreen_spongeRelease =
        "13 - Showering Nubo - Skotch released and fly back to place";
    inline static const std::string Sound_nuboShowerScreen_spongeGrab =
        "13 - Showering Nubo - Take Skotch";
    inline static const std::string Sound_nuboShowerScreen_nuboTinder =
        "14 - Nubo Tinder (only SFX no music for this one)";

    // Park and credits.
    inline static const std::string Sound_parkScreen_endMusic = "end_music";
};

}  // namespace game
