/*
 * Assembles the main menu as a single screen: the scaffold comes first, then an inactive screen
 * object with its script and animation, then a canvas with the parts on it. The helpers share the
 * MainMenuCanvasScript: they store pointers to the pieces it works with in its members, and the
 * buttons call back into it. The script must therefore exist before any helper runs, and its
 * members are filled before the screen is listed for the kick-off object to wake.
 */
#include "content/main_menu/main_scene.h"

#include <string>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/scene_scaffold.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/app_services/application.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "screens/main_menu/main_menu_canvas_script.h"

namespace content {
namespace {

using engine::Vec2;
using game::MainMenuCanvasScript;
namespace kit = content::kit;

constexpr Vec2 kMenuSize{1400, 520};
constexpr Vec2 kWideButton{520, 150};
constexpr Vec2 kPairButton{350, 101};
// Where the hand rests beside Nubo, in the menu group's top-left frame; the
// push positions of the screen are in the same frame.
constexpr Vec2 kHandRest{392, -338};
// On 4:3 and portrait displays the menu grows with the spare height, at most
// so far that its 1400-unit group keeps a margin in the 1920-unit width.
constexpr float kTallScale = 1.33f;
constexpr Vec2 kBackgroundSize{1920, 1080};
// The room is drawn beyond the design screen (its middle) on every side.
constexpr Vec2 kDrawnBackground{2400, 1440};
// The background's wall carried on above and round it, its floor (the lowest
// 120 of 1080) below, for window shapes far from 16:9.
constexpr kit::Bands kRoom{{0xFF / 255.0f, 0xE6 / 255.0f, 0xD3 / 255.0f, 1},
                           {0xF5 / 255.0f, 0xA9 / 255.0f, 0x85 / 255.0f, 1},
                           120.0f / 1080.0f};

// Places the button from its parent's top left corner, so a negative y goes down; the caller adds
// the click. The label is the button's child and moves with it: on a 150-unit face its box is 105
// high and sits 9 above the middle.
engine::UIImage& Button(engine::SceneObject& parent, const std::string& name,
                        const std::string& picture, const std::string& text, Vec2 centre, Vec2 size,
                        float fontSize) {
    auto& button = kit::Image(parent, name, kit::Picture(picture, size), kit::kTopLeft, centre);
    // The face sits above the button's lower edge (about a tenth of its height).
    kit::Label(button.sceneObject(), name + "Label", text, fontSize, kit::kCentre,
               {0, size.y * 0.06f}, {size.x, size.y * 0.7f});
    return button;
}

engine::AnimationGraph MenuGraph() {
    // Nubo bounces when a button is chosen.
    engine::AnimationClip hop("NuboHop", 0.45f);
    // The path is made of object names below the screen object that carries the controller, so
    // renaming "Canvas", "DTMenu" or "Nubo" where they are built would break the track. At 0.15 s
    // the 420 x 480 picture is squashed to about 445 x 446.
    hop.AddScaleTrack("Canvas/DTMenu/Nubo",
                      {{0, {1, 1, 1}}, {0.15f, {1.06f, 0.93f, 1}}, {0.45f, {1, 1, 1}}});
    engine::AnimationGraph graph;
    // No transition leads out of "Play"; the hop ends at scale 1, so Nubo is left at his normal
    // size.
    graph.AddLayer("Base")
        .AddState("Idle")
        .AddState("Play", std::move(hop))
        .AddTransition("Idle", "Play", engine::When::Trigger("play"));
    return graph;
}

void BuildMenuGroup(engine::SceneObject& canvas, MainMenuCanvasScript& menu) {
    engine::SceneObject& group =
        kit::Group(canvas, "DTMenu", kit::kBottomCentre, {0, 300}, kMenuSize);
    // Fully grown, the group is 1400 * 1.33 = 1862 units wide, which leaves 29 on each side of
    // 1920.
    kit::GrowOnTallDisplays(group, kTallScale);
    kit::Image(group, "Nubo", kit::Picture("main_menu/nubo", {420, 480}), kit::kTopLeft,
               {230, -260})
        .SetRaycastTarget(false);

    engine::SceneObject& newPlayer = kit::FillGroup(group, "NewPlayerLayout");
    auto& play = Button(newPlayer, "PlayButton", "main_menu/button_play", "Play", {740, -148},
                        kWideButton, 60);
    // The lambda keeps a reference to the script, not to a local: the script sits on the screen
    // object above this canvas and has to live as long as the button.
    kit::OnClick(play.sceneObject(), [&menu] { menu.OnUINuboPressPlay(); });
    kit::FocusFirst(play.sceneObject());

    // Shares the group's rectangle with the new player's layout, and both are left active here.
    // Each marks its own first focus. The pair spans x 480 to 830 and 845 to 1195, starting at the
    // same left edge as the wide Play button (740 - 260 = 480).
    engine::SceneObject& returning = kit::FillGroup(group, "ReturningPlayerLayout");
    auto& resume = Button(returning, "ContinueButton", "main_menu/button_continue", "Continue",
                          {655, -148}, kPairButton, 40);
    auto& fresh = Button(returning, "NewGameButton", "main_menu/button_new_game", "New game",
                         {1020, -148}, kPairButton, 40);
    kit::OnClick(resume.sceneObject(), [&menu] { menu.OnUINuboPressContinue(); });
    kit::OnClick(fresh.sceneObject(), [&menu] { menu.OnUINuboPressNewGame(); });
    kit::FocusFirst(resume.sceneObject());

    auto& hand = kit::Image(group, "NuboHand", kit::Picture("main_menu/nubo_hand", {120, 120}),
                            kit::kTopLeft, kHandRest);
    // Images catch presses by default; the hand moves towards the buttons and would take the taps
    // meant for them.
    hand.SetRaycastTarget(false);

    menu.mNuboHand = hand.sceneObject().GetComponent<engine::UIRect>();
    menu.mPlayButton = &play;
    menu.mContinueButton = &resume;
    menu.mNewGameButton = &fresh;
    menu.mNewPlayerLayout = &newPlayer;
    menu.mReturningPlayerLayout = &returning;
    // The pressed pictures use the same size constants as the resting ones, so both faces of a
    // button match in size.
    menu.mSelectedPlayButtonSprite = kit::Picture("main_menu/button_play_pressed", kWideButton);
    menu.mSelectedContinueButtonSprite =
        kit::Picture("main_menu/button_continue_pressed", kPairButton);
    menu.mSelectedNewGameButtonSprite =
        kit::Picture("main_menu/button_new_game_pressed", kPairButton);
}

void BuildDebugScreen(engine::SceneObject& canvas, MainMenuCanvasScript& menu) {
    auto& gear =
        kit::Image(canvas, "DTDebugButton", kit::Picture("main_menu/button_debug", {120, 120}),
                   kit::kBottomRight, {-100, 100});
    kit::OnClick(gear.sceneObject(), [&menu] { menu.DisplayDebugScreen(); });

    auto& panel =
        kit::Image(canvas, "DTDebugScreen", kit::Picture("common/placeholder_card", {1400, 700}),
                   kit::kCentre, {0, 0});
    // The panel is centred and does not fill the canvas, so its children do not count as placed on
    // the window: they get no growth of their own and scale with the panel.
    kit::GrowOnTallDisplays(panel.sceneObject(), kTallScale);
    kit::Heading(panel.sceneObject(), "DebugTitle", "Start a screen", 48, kit::kTopCentre, {0, -70},
                 {1200, 80});
    // Two rows of seven, 180 apart across and 190 down. The row comes from an integer division
    // made before the cast: index 9 is column 2, row 1, so its centre is (-180, -100).
    for (int index = 0; index < 14; ++index) {
        Vec2 centre{-540.0f + 180.0f * static_cast<float>(index % 7),
                    90.0f - 190.0f * static_cast<float>(index / 7)};
        auto& button =
            kit::Image(panel.sceneObject(), "Debug" + std::to_string(index),
                       kit::Picture("common/round_button", {160, 120}), kit::kCentre, centre);
        kit::Label(button.sceneObject(), "Label", std::to_string(index), 44, kit::kCentre, {0, 8},
                   {160, 80});
        // The index is captured by value, since the loop variable is gone by the time of a click.
        kit::OnClick(button.sceneObject(), [&menu, index] { menu.SetScreenDebug(index); });
    }
    auto& close =
        kit::Image(panel.sceneObject(), "DebugClose",
                   kit::Picture("common/round_button", {360, 120}), kit::kBottomCentre, {0, 100});
    kit::Label(close.sceneObject(), "Label", "Close", 44, kit::kCentre, {0, 8}, {360, 80});
    kit::OnClick(close.sceneObject(), [&menu] { menu.HideDebugScreen(); });
    panel.sceneObject().SetActive(false);
    menu.mDebugScreen = &panel.sceneObject();
}

void BuildEarphoneMessage(engine::SceneObject& canvas, MainMenuCanvasScript& menu) {
    engine::SceneObject& message = kit::FillGroup(canvas, "DTEarphoneMessage");
    kit::Fill(message, "Dim", kit::colour::kDim);
    auto& card = kit::Image(message, "Card", kit::Picture("main_menu/message_card", {1000, 420}),
                            kit::kCentre, {0, 0});
    // A centred image gets no growth from the kit by itself, so the card asks for it; its picture
    // and text follow as children.
    kit::GrowOnTallDisplays(card.sceneObject(), kTallScale);
    kit::Image(card.sceneObject(), "Earphones", kit::Picture("main_menu/earphones", {260, 260}),
               kit::kCentre, {-300, 0})
        .SetRaycastTarget(false);
    kit::Label(card.sceneObject(), "Text", "Put on your earphones\nfor the best experience", 44,
               kit::kCentre, {150, 0}, {600, 300});
    // The menu gets the whole group, so the dimmer and the card are shown or hidden together.
    menu.mEarphoneMessageScreen = &message;
}

engine::SceneObject& BuildMainMenu(engine::Scene& scene, engine::SceneObject& all,
                                   const SceneOptions& options) {
    engine::SceneObject& screen = scene.CreateObject("MainMenu", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& menu = screen.AddComponent<MainMenuCanvasScript>();
    screen.AddComponent<engine::AnimationController>().SetGraph(MenuGraph());

    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 0);
    kit::Backdrop(canvas, "DTBackdrop", kBackgroundSize, kRoom);
    // The drawn picture reaches past the design screen by 240 units left and right and 180 above
    // and below.
    kit::FramedBackground(canvas, "DTBackground",
                          kit::Picture("main_menu/background", kDrawnBackground), kBackgroundSize);
    auto& logo = kit::Image(canvas, "DTLogo", kit::Picture("main_menu/logo", {780, 285}),
                            kit::kTopCentre, {0, -210});
    kit::OnClick(logo.sceneObject(), [&menu] { menu.OnLogoClick(); });
    // A tap on it does nothing, so the keys never stop on it.
    kit::FocusSkip(logo.sceneObject());
    kit::GrowOnTallDisplays(logo.sceneObject(), kTallScale);
    BuildMenuGroup(canvas, menu);
    // Where the application cannot quit, the button is not created at all.
    if (engine::Application::CanQuit()) {
        auto& quit =
            kit::Image(canvas, "DTQuitButton", kit::Picture("main_menu/button_quit", {120, 120}),
                       kit::kTopRight, {-100, -100});
        kit::OnClick(quit.sceneObject(), [&menu] { menu.QuitGame(); });
        kit::GrowOnTallDisplays(quit.sceneObject(), kTallScale);
    }
    if (options.debugControls) BuildDebugScreen(canvas, menu);
    BuildEarphoneMessage(canvas, menu);
    auto& black = kit::Fill(canvas, "DTBlackOverlay", engine::Color::Black());
    menu.mBlackOverlay = &black;
    return screen;
}

}  // namespace

void BuildMainScene(engine::Scene& scene, const SceneOptions& options) {
    SceneScaffold scaffold = BuildScaffold(scene);
    // The screen hangs from the scaffold's content root, so the scaffold has to be built first.
    SetKickoffScreens(scaffold, {&BuildMainMenu(scene, *scaffold.all, options)});
}

}  // namespace content
