#pragma once

// The game's sound names, in one table: the audio service's Sound_ strings
// (audio/sound_names.h), the generator's list of clips to make and the tests
// are all made from it. Plain C++, no engine, so the generator can use it.
//
// SOUND(member, clip, folder, played): the audio service's static string, its
// value (the clip's exact name: case, spaces and brackets count), the clip
// folder of the screen that plays it, and false for names no screen plays.

#include <array>
#include <string_view>

// clang-format off
#define VEVO_SOUND_TABLE(SOUND) \
    /* Not tied to a screen; no screen plays them. */ \
    SOUND(Sound_general_popin, "popin", "General", false) \
    SOUND(Sound_general_popout, "popout", "General", false) \
    SOUND(Sound_general_button_click, "button_click", "General", false) \
    SOUND(Sound_general_camera_sound, "camera_sound", "General", false) \
    SOUND(Sound_general_hero_walk, "hero_walk", "General", false) \
    /* Main menu. */ \
    SOUND(Sound_mainMenu_amb, "0 - MainMenu - AmbLoop", "OpeningScreen", true) \
    SOUND(Sound_mainMenu_nuboHand, "0 - MainMenu - NuboHand", "OpeningScreen", true) \
    SOUND(Sound_mainMenu_clickStart, "0 - MainMenu - ClickOnStart", "OpeningScreen", true) \
    /* Bedroom dating app. */ \
    SOUND(Sound_phoneScreen_amb, "1 - Bedroom - AmbLoop", "Screen1", true) \
    SOUND(Sound_phoneScreen_clickPhone, "1 - Bedroom - ClickOnPhoneToStartAndPhoneScreenEnter", "Screen1", true) \
    SOUND(Sound_phoneScreen_phoneFall, "1 - Bedroom - PhoneFallOnFaceAndDragFromFace", "Screen1", true) \
    SOUND(Sound_phoneScreen_phoneExit, "1 - Bedroom - PhoneScreenExitToTheLeftAtTheEnd", "Screen1", true) \
    SOUND(Sound_phoneScreen_seeEx, "1 - Bedroom - SeeEx", "Screen1", true) \
    SOUND(Sound_phoneScreen_swipeLeft, "1 - Bedroom - SwipeLeft", "Screen1", true) \
    SOUND(Sound_phoneScreen_swipeRight, "1 - Bedroom - SwipeRight", "Screen1", true) \
    SOUND(Sound_phoneScreen_transitionToSpace, "1 - Bedroom - TransitionToSpace(Transition)", "Screen1", true) \
    /* Space dream flight. */ \
    SOUND(Sound_dreamScreen_dreamEnd, "Dream End(Transition)", "DreamScreen", true) \
    SOUND(Sound_dreamScreen_amb, "2 - SpaceDream - AmbLoop", "DreamScreen", true) \
    SOUND(Sound_dreamScreen_bad, "2 - SpaceDream - TouchingSomethingBad", "DreamScreen", true) \
    SOUND(Sound_dreamScreen_good, "2 - SpaceDream - TouchingSomethingGood", "DreamScreen", true) \
    SOUND(Sound_dreamScreen_burner, "2 - SpaceDream - UseBurner(StopAndStartAgainIfUsingAgain)", "DreamScreen", true) \
    /* Breakfast: the walk to the fridge, the eating, the walk away. */ \
    SOUND(Sound_breakfastScreen_vevoWalkToFridge, "4 - Breakfast - 01-03(Transition)", "Screen3", true) \
    SOUND(Sound_breakfastScreen_eating, "4 - Breakfast - 04VevoEats", "Screen4", true) \
    SOUND(Sound_breakfastScreen_vevoWalkFromFridge, "4 - Breakfast - 05VevoEntersBicycleAgainFromTheLeft", "Screen5", true) \
    SOUND(Sound_breakfastScreen_vevoTouchingFat, "VevoTouchingFatSounds", "Screen4", false) \
    /* Shower temperature. */ \
    SOUND(Sound_vevoShowerScreen_burn, "5 - Shower - BurnLoop(ShouldHaveAFadeInWhenStart)", "Screen6", true) \
    SOUND(Sound_vevoShowerScreen_shake, "5 - Shower - ShakingLoop", "Screen6", true) \
    SOUND(Sound_vevoShowerScreen_wind, "5 - Shower - StrongWindWhenFaceTurnBlueLoop(ShouldHaveFadeInWhenStart)", "Screen6", false) \
    SOUND(Sound_vevoShowerScreen_faucet, "5 - Shower - TurnBerez(CanHaveSmallRandomPitchToIt)", "Screen6", true) \
    SOUND(Sound_vevoShowerScreen_stream, "5 - Shower - WaterStreamLoop", "Screen6", true) \
    SOUND(Sound_vevoShowerScreen_freeze, "5 - Shower - WindAndTeethWhenGetToColdLoop", "Screen6", true) \
    SOUND(Sound_vevoShowerScreen_sigh, "Shower - Sigh after getting to normal water", "Screen6", true) \
    /* Bicycle ride. */ \
    SOUND(Sound_bikeScreen_amb, "6 - Bicycle ride - AmbLoop", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_alert1, "6 - Bicycle ride - Alert", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_alert2, "6 - Bicycle ride - Alert-Option2", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_pedaling, "6 - Bicycle ride - BicycleRideLoop", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_brake, "6 - Bicycle ride - BrakeOnly", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_cat, "6 - Bicycle ride - Cat", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_grandmaCrash, "6 - Bicycle ride - ClashIntoGrandmaOnly", "BikeScreen", false) \
    SOUND(Sound_bikeScreen_end, "6 - Bicycle ride - EndSeq(BrakeFlyCrash)", "BikeScreen", true) \
    SOUND(Sound_bikeScreen_snailCrash, "6 - Bicycle ride - RunOnSnail", "BikeScreen", false) \
    SOUND(Sound_bikeScreen_canCrash, "6 - Bicycle ride - RunOnSodaCan", "BikeScreen", false) \
    /* Post office shift. */ \
    SOUND(Sound_workScreen_clock, "8 - Post Office Work - ClockLoop", "Screen7", true) \
    SOUND(Sound_workScreen_boss1, "8 - Post Office Work - BossSeq(1stOnList)", "Screen7", true) \
    SOUND(Sound_workScreen_boss2, "8 - Post Office Work - BossSeq(2ndOnList)", "Screen7", true) \
    SOUND(Sound_workScreen_boss3, "8 - Post Office Work - BossSeq(3rdOnListAndTheStartAgainTheList)", "Screen7", true) \
    SOUND(Sound_workScreen_grab1, "8 - Post Office Work - GrabEnvelopeFromTable(RandomizeBetweenOptions)", "Screen7", true) \
    SOUND(Sound_workScreen_grab2, "8 - Post Office Work - GrabEnvelopeFromTable-01(RandomizeBetweenOptions)", "Screen7", true) \
    SOUND(Sound_workScreen_grab3, "8 - Post Office Work - GrabEnvelopeFromTable-02(RandomizeBetweenOptions)", "Screen7", true) \
    SOUND(Sound_workScreen_stamp1, "8 - Post Office Work - StampAndMoveEnvelope(RandomizeBetweenOptions)", "Screen7", true) \
    SOUND(Sound_workScreen_stamp2, "8 - Post Office Work - StampAndMoveEnvelope-01(RandomizeBetweenOptions)", "Screen7", true) \
    /* Therapist visit. */ \
    SOUND(Sound_therapistScreen_dialogOptionsPopup, "9 - Psychologist - 3 options pop up", "Screen8", true) \
    SOUND(Sound_therapistScreen_dialogSelect, "9 - Psychologist - when you select one of the 3 options", "Screen8", true) \
    SOUND(Sound_therapistScreen_dialogEnd, "9 - Psychologist - Chosen option dissapear", "Screen8", true) \
    SOUND(Sound_therapistScreen_tissueUp, "9 - Psychologist - Shrink offer a napkin", "Screen8", true) \
    SOUND(Sound_therapistScreen_tissueDown, "9 - Psychologist - Shrink take napkins off screen", "Screen8", true) \
    SOUND(Sound_therapistScreen_raiseGlasses, "9 - Psychologist - Shrink touch her glasses and then leave it", "Screen8", true) \
    SOUND(Sound_therapistScreen_therapistDialogAppear, "9 - Psychologist - Shrink text circle appear", "Screen8", true) \
    SOUND(Sound_therapistScreen_therapistDialogDissappear, "9 - Psychologist - Shrink text circle dissapear", "Screen8", true) \
    SOUND(Sound_therapistScreen_mmHmm1, "Psychologic - Hmm Mmm", "Screen8", true) \
    SOUND(Sound_therapistScreen_mmHmm2, "Psychologic - Hmm Mmm-01", "Screen8", true) \
    SOUND(Sound_therapistScreen_mmHmm3, "Psychologic - Hmm Mmm-02", "Screen8", true) \
    SOUND(Sound_therapistScreen_yawn, "Psychologic - Shrink Yawn", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutFat, "Psychologic - Vevo Talk about Belly", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutCrash, "Psychologic - Vevo Talk about Bicycle", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutDeath, "Psychologic - Vevo Talk about SkullFace", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutChildhood, "Psychologic - Vevo Talk about SmilingFace", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutSomething1, "Psychologic - Vevo Talk about something - Spare(could be used for other comic circles)", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutSomething2, "Psychologic - Vevo Talk about something - Spare-01(could be used for other comic circles)", "Screen8", true) \
    SOUND(Sound_therapistScreen_talkAboutSomething3, "Psychologic - Vevo Talk about something - Spare-02(could be used for other comic circles)", "Screen8", false) \
    /* Crossroad hopping. */ \
    SOUND(Sound_froggerScreen_startAnim, "Walking in rain", "FroggerScreen", false) \
    SOUND(Sound_froggerScreen_amb, "11 - Crossroad Frogger - Amb road and rain LOOP", "FroggerScreen", true) \
    SOUND(Sound_froggerScreen_crash, "11 - Crossroad Frogger - Crash Fail", "FroggerScreen", true) \
    SOUND(Sound_froggerScreen_jump1, "11 - Crossroad Frogger - Jump (random between 2 options)-01", "FroggerScreen", true) \
    SOUND(Sound_froggerScreen_jump2, "11 - Crossroad Frogger - Jump (random between 2 options)", "FroggerScreen", true) \
    SOUND(Sound_froggerScreen_splash, "11 - Crossroad Frogger - Water Splash - (can very slightly change random pitch)", "FroggerScreen", true) \
    /* Creature shower. */ \
    SOUND(Sound_nuboShowerScreen_endMontage, "Nubo and Vevo Montage", "Screen9", false) \
    SOUND(Sound_nuboShowerScreen_meetingVideo, "Vevo Meets Nubo Sequence - Music and Sound", "Screen9", false) \
    SOUND(Sound_nuboShowerScreen_foam, "13 - Showering Nubo - Clean Nubo with Skotch LOOP (cut loop when stop)", "Screen9", true) \
    SOUND(Sound_nuboShowerScreen_showerToolEnter, "13 - Showering Nubo - Objects Enter Screen", "Screen9", true) \
    SOUND(Sound_nuboShowerScreen_water, "13 - Showering Nubo - Shower Water LOOP", "Screen9", true) \
    SOUND(Sound_nuboShowerScreen_spongeRelease, "13 - Showering Nubo - Skotch released and fly back to place", "Screen9", true) \
    SOUND(Sound_nuboShowerScreen_spongeGrab, "13 - Showering Nubo - Take Skotch", "Screen9", true) \
    SOUND(Sound_nuboShowerScreen_nuboTinder, "14 - Nubo Tinder (only SFX no music for this one)", "Screen9", false) \
    /* Park and credits. */ \
    SOUND(Sound_parkScreen_endMusic, "end_music", "ParkScreen", true) \
    /* end of the table */
// clang-format on

namespace sound_catalogue {

struct CatalogueSound {
    std::string_view member;  // the audio service's static string
    std::string_view clip;    // its value: the clip's exact name
    std::string_view folder;  // the clip folder of the screen that plays it
    bool played;              // false for names no screen of the game plays
};

#define VEVO_CATALOGUE_ENTRY(member, clip, folder, played) \
    CatalogueSound{#member, clip, folder, played},
inline constexpr auto kSounds =
    std::to_array<CatalogueSound>({VEVO_SOUND_TABLE(VEVO_CATALOGUE_ENTRY)});
#undef VEVO_CATALOGUE_ENTRY

struct ScreenFolder {
    std::string_view name;
    bool music;  // the screen starts a "background_music" of its own folder
};

// Clip folders of the screens, by screen index. The waking screen plays no
// sound; the two breakfast screens go on with the music of the walk before.
inline constexpr std::array<ScreenFolder, 14> kScreens = {{
    {"OpeningScreen", true},
    {"Screen1", true},
    {"DreamScreen", true},
    {"Screen2", false},
    {"Screen3", true},
    {"Screen4", false},
    {"Screen5", false},
    {"Screen6", true},
    {"BikeScreen", true},
    {"Screen7", true},
    {"Screen8", true},
    {"FroggerScreen", true},
    {"Screen9", true},
    {"ParkScreen", true},
}};

inline constexpr std::string_view kMusicClip = "background_music";
inline constexpr std::string_view kGeneralFolder = "General";
inline constexpr std::string_view kPipesFolder = "Pipes";
// Lies at the top of the clip root, outside every folder.
inline constexpr std::string_view kPartyMusicClip = "party_music";

}  // namespace sound_catalogue
