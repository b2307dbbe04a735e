/*
 * Builds the shower screen as a tree of objects under one root and hands the parts that change
 * during play to Screen6Manager through its fields. A canvas holds the background and the two
 * faucet buttons; a world group holds the thermometer, duck, faucets, Vevo, water and curtain. The
 * canvas has to be built first, because the world step looks it up by name for the thermometer's
 * cues. The animation graph finds its targets by object name, so the names given here are part of
 * its contract.
 */
#include "content/chapter2/shower/shower_screen.h"

#include <string>

#include "content/chapter2/shower/shower_animations.h"
#include "content/chapter2/shower/shower_cues.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/shower/screen6_manager.h"

namespace content {
namespace {

using engine::Vec2;
using game::Screen6Manager;
namespace kit = content::kit;

// Sorting orders, back to front.
constexpr int kBackground = -100;
// The thermometer takes this order and the two above it: tube 10, column 11, board 12. The cues
// are drawn at 13 and 14, over the board.
constexpr int kWall = 10;
constexpr int kFaucets = 15;
// Vevo's parts spread from 19, the back of her hair, to 28, the overlays. A new part has to stay
// below the water at 30, or it would be drawn over the stream.
constexpr int kVevoOrder = 20;
constexpr int kWater = 30;
constexpr int kTray = 35;
constexpr int kShowerHead = 40;
// Above everything in the world, so the closing curtain covers it, yet below the buttons.
constexpr int kCurtain = 60;
constexpr int kButtons = 100;

engine::Sprite Shower(const std::string& name, Vec2 size) {
    return kit::Picture("shower/" + name, size);
}

// A round button: the invisible mark catches the press, the drawn face and
// the small handle on it are its children.
engine::UIImage& FaucetButton(engine::SceneObject& canvas, const std::string& name,
                              const std::string& kind, const std::string& text, Vec2 at,
                              engine::SceneObject*& smallHandle) {
    // The mark is the parent of the whole button, so face, handle and label follow when it moves
    // or grows.
    auto& mark =
        kit::Image(canvas, name, kit::Picture("common/mark_circle", {220, 220}), kit::kCentre, at);
    // The canvas itself sorts at -100, behind the world. Without an order of its own the button
    // would be hidden there too.
    kit::DrawAtOrder(mark.sceneObject(), kButtons);
    // Grown, it steps down a little, clear of the thermometer's relax marks.
    kit::KeepSizeOnPicture(mark.sceneObject(), kit::GrowthCentre(at, {at.x, at.y - 75}));
    kit::Image(mark.sceneObject(), "Face", Shower("button_" + kind, {220, 232}), kit::kCentre,
               {0, -6})
        .SetRaycastTarget(false);
    auto& handle = kit::Image(mark.sceneObject(), "Handle",
                              Shower("faucet_" + kind + "_small", {90, 90}), kit::kCentre, {0, 18});
    // The pictures on top let the press through, so that it lands on the mark beneath them.
    handle.SetRaycastTarget(false);
    // Passed back through the reference because the manager needs this inner object as well as the
    // mark that is returned.
    smallHandle = &handle.sceneObject();
    // The name sits in a tray of its own, off the floor's lines, and below
    // the focus ring drawn round the button.
    kit::Image(mark.sceneObject(), "LabelTray", Shower("label_tray", {260, 84}), kit::kCentre,
               {0, -190})
        .SetRaycastTarget(false);
    kit::Label(mark.sceneObject(), "Label", text, 40, kit::kCentre, {0, -186}, {240, 56})
        .SetColor(kit::colour::kPlumInk);
    return mark;
}

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, Screen6Manager& shower) {
    // The low order puts the canvas behind the world's sprites, since it carries the background.
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", kBackground);
    // Round the picture on portrait displays, taller than it: the wall's own colour.
    kit::Fill(canvas, "DTWall", engine::Color{0xD8 / 255.0f, 0xEE / 255.0f, 0xF6 / 255.0f, 1})
        .SetRaycastTarget(false);
    kit::Image(canvas, "BackgroundImage", Shower("background", {2880, 1920}), kit::kCentre, {0, 0});
    // Both are filled in by FaucetButton, so they may be read only after the two calls below.
    engine::SceneObject* warmSmall = nullptr;
    engine::SceneObject* coldSmall = nullptr;
    shower.mUIWarmButtonImage =
        &FaucetButton(canvas, "UIWarmButton", "warm", "Warm", {-430, -300}, warmSmall);
    shower.mUIColdButtonImage =
        &FaucetButton(canvas, "UIColdButton", "cold", "Cold", {430, -300}, coldSmall);
    // The cold button takes the focus first; it must already exist at this point.
    kit::FocusFirst(shower.mUIColdButtonImage->sceneObject());
    shower.mWarmFausetSmall = warmSmall;
    shower.mColdFaucetSmall = coldSmall;
}

void BuildThermometer(engine::SceneObject& world, Screen6Manager& shower) {
    // Has to equal the thermometer position used by the shower cues, or the band's frame and
    // arrows would stand beside the board.
    constexpr float x = -8.0f;
    kit::WorldSprite(world, "ThermometerTube", Shower("thermometer_tube", {50, 372}), {x, -1.0f},
                     kWall);
    // The column hangs from its top edge, which is the mask's height: 50 to begin with.
    auto& liquid =
        kit::WorldSprite(world, "ThermometerLiquid",
                         kit::PictureFrom("shower/thermometer_liquid", {44, 440}, {0.5f, 1}),
                         {x, Screen6Manager::TERMOMETER_MIN + 0.5f * 3.5f}, kWall + 1);
    // The sprite's pivot is its top edge, so the object's height is the reading. A degree is 3.5
    // px, or 0.035 units: at 50 degrees the edge stands 1.75 units above TERMOMETER_MIN.
    shower.mTemperatureMask = &liquid.sceneObject();
    kit::WorldSprite(world, "ThermometerBoard", Shower("thermometer_board", {260, 760}), {x, -2.2f},
                     kWall + 2);
}

void BuildVevo(engine::SceneObject& world, Screen6Manager& shower) {
    // This position and the scale below are repeated in the feeling clips, which overwrite both;
    // change them together.
    engine::SceneObject& vevo = kit::WorldGroup(world, "Vevo", {0, -0.9f});
    vevo.SetLocalScale({0.9f, 0.9f, 1});
    kit::WorldSprite(vevo, "HairBack", Shower("vevo_hair_back", {340, 340}), {0, 2.5f},
                     kVevoOrder - 1);
    shower.mVevoBody =
        &kit::WorldSprite(vevo, "Body", Shower("vevo_body", {360, 520}), {0, -1.6f}, kVevoOrder);
    kit::WorldSprite(vevo, "Towel", Shower("vevo_towel", {330, 300}), {0, -1.05f}, kVevoOrder + 1);
    shower.mVevoHead =
        &kit::WorldSprite(vevo, "Head", Shower("vevo_head", {300, 290}), {0, 2.3f}, kVevoOrder + 2);
    kit::WorldSprite(vevo, "Fringe", Shower("vevo_fringe", {280, 130}), {0, 3.18f}, kVevoOrder + 3);
    auto& teeth = kit::WorldSprite(vevo, "Teeth", Shower("vevo_teeth", {110, 56}), {0, 1.64f},
                                   kVevoOrder + 4);
    // From here on the feeling clips switch the teeth by their path, as they do the overlays
    // below.
    teeth.sceneObject().SetActive(false);
    shower.mVevoTeeth = &teeth;
    // The same size as the head's picture, so it can take that picture's place without a change of
    // scale.
    shower.mVevoEndFace = Shower("vevo_end_face", {300, 290});

    // Her right arm: the upper arm turns at the shoulder, the forearm at the elbow.
    // Both outlines go below both skins, so the two parts fuse at the elbow.
    constexpr Vec2 kUpperSize{100, 216};
    // The shoulder lies 176 px above the picture's bottom. The forearm is hung 136 px lower, which
    // leaves 40 px of upper arm below the elbow for the two parts to overlap.
    constexpr Vec2 kUpperPivot{0.5f, 176.0f / 216};
    constexpr Vec2 kForeSize{110, 238};
    // The elbow lies 38 px below the top of the forearm's picture, so its upper end reaches back
    // over the joint.
    constexpr Vec2 kForePivot{0.5f, 200.0f / 238};
    auto& upper = kit::WorldSprite(
        vevo, "UpperArm", kit::PictureFrom("shower/vevo_upper_arm", kUpperSize, kUpperPivot),
        {-1.2f, 0.0f}, kVevoOrder + 5);
    auto& fore = kit::WorldSprite(upper.sceneObject(), "Forearm",
                                  kit::PictureFrom("shower/vevo_forearm", kForeSize, kForePivot),
                                  {0, -1.36f}, kVevoOrder + 5);
    // The skins take the temperature's tint; the ink lines stay ink.
    shower.mVevoElbow =
        &kit::WorldSprite(upper.sceneObject(), "Skin",
                          kit::PictureFrom("shower/vevo_upper_arm_skin", kUpperSize, kUpperPivot),
                          {0, 0}, kVevoOrder + 6);
    // Skin and outline share size and pivot and sit at the same point, so they stay matched while
    // the joint turns.
    shower.mVevoArm =
        &kit::WorldSprite(fore.sceneObject(), "Skin",
                          kit::PictureFrom("shower/vevo_forearm_skin", kForeSize, kForePivot),
                          {0, 0}, kVevoOrder + 7);

    // The first entry is the object name the feeling clips look for, the second the picture's
    // name. The overlays start switched off, until a feeling turns them on.
    for (auto [name, picture, size, at] :
         {std::tuple{"Frost", "frost", Vec2{460, 600}, Vec2{0, 0.5f}},
          std::tuple{"Sweat", "sweat", Vec2{360, 300}, Vec2{0, 2.4f}},
          std::tuple{"Steam", "steam", Vec2{520, 420}, Vec2{0, 2.9f}}}) {
        kit::WorldSprite(vevo, name, Shower(picture, size), at, kVevoOrder + 8)
            .sceneObject()
            .SetActive(false);
    }
}

// A handle on its wall plate; the plate goes with it when the handles come off.
engine::SceneObject& Faucet(engine::SceneObject& world, const char* name,
                            const std::string& picture, Vec2 at) {
    auto& handle = kit::WorldSprite(world, name, Shower(picture, {150, 150}), at, kFaucets);
    // The plate is a child drawn one order lower, so it lies behind its handle.
    kit::WorldSprite(handle.sceneObject(), "Plate", Shower("faucet_plate", {180, 180}), {0, 0},
                     kFaucets - 1);
    return handle.sceneObject();
}

void BuildWorld(engine::SceneObject& screen, Screen6Manager& shower) {
    engine::SceneObject& world = kit::WorldGroup(screen, "World", {0, 0});
    BuildThermometer(world, shower);
    // FindChild's result is used at once, so the canvas has to be in the tree under exactly this
    // name.
    shower::BuildShowerCues(screen, world, *screen.FindChild("Canvas"), shower);
    // The picture is that of band 2, the level the animation graph starts with.
    shower.mDuckPicture =
        &kit::WorldSprite(world, "Duck", Shower("duck_2", {240, 230}), {5.6f, 0.95f}, kWall);
    // The index is the band, 0 to 4 from coldest to hottest, so the pictures must be added in this
    // order.
    for (int band = 0; band < 5; ++band)
        shower.mDuckSprites.push_back(Shower("duck_" + std::to_string(band), {240, 230}));
    shower.mWarmFauset = &Faucet(world, "WarmFaucet", "faucet_warm", {-3.5f, -0.9f});
    shower.mColdFaucet = &Faucet(world, "ColdFaucet", "faucet_cold", {-2.2f, -0.9f});
    BuildVevo(world, shower);

    // The water is placed inside a group of its own, so WATER_START_POSITION counts from the
    // stream's origin and not from the world's.
    engine::SceneObject& stream = kit::WorldGroup(world, "WaterStream", {0, -1.4f});
    auto& water = kit::WorldSprite(stream, "Water", Shower("water", {300, 1100}),
                                   {0, Screen6Manager::WATER_START_POSITION}, kWater);
    water.sceneObject().SetActive(false);  // the first turn starts it
    shower.mWater = &water;
    kit::WorldSprite(world, "ShowerHead", Shower("shower_head", {400, 330}), {0, 4.36f},
                     kShowerHead);
    kit::WorldSprite(world, "Tray", Shower("tray", {1000, 220}), {0, -5.4f}, kTray);
    // Uses the same constants as the closing clip, whose first key is this very place.
    kit::WorldSprite(world, "Curtain", Shower("curtain", {2880, 1500}),
                     {-shower::kCurtainOpenX, shower::kCurtainY}, kCurtain);
}

}  // namespace

engine::SceneObject& BuildShowerScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("Screen6", &all);
    // Put to sleep before it gets components and children, so the screen isn't active while it is
    // half built.
    screen.SetActive(false);  // the kick-off object wakes it
    auto& shower = screen.AddComponent<Screen6Manager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(shower::ShowerGraph());
    // The canvas comes before the world, which needs it; both fill fields of the manager added
    // above.
    BuildCanvas(scene, screen, shower);
    BuildWorld(screen, shower);
    return screen;
}

}  // namespace content
