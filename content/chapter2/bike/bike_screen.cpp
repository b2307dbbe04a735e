#include "content/chapter2/bike/bike_screen.h"

#include <string>

#include "content/chapter2/bike/bike_animations.h"
#include "content/chapter2/bike/bike_cues.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/bike/bike_screen_manager.h"

namespace content {
namespace {

using engine::Vec2;
using game::BikeScreenManager;
namespace kit = content::kit;

// Sorting orders, back to front.
constexpr int kSky = -100;
constexpr int kCloudOrder = -50;
constexpr int kStreet = 0;
constexpr int kCatOrder = 15;
constexpr int kObstacleOrder = 20;
constexpr int kBikeOrder = 30;  // 29 to 37: the bike and its rider
constexpr int kHedge = 45;
constexpr int kInterface = 80;
constexpr int kFlash = 90;
constexpr int kControl = 100;

// The street scrolls at a fifth of its own units: 715 of them are 143 world
// units, so the whole ride is a walk of about 90 stretches' worth of town.
constexpr float kRouteScale = 0.2f;
constexpr float kStretch = 16.0f / kRouteScale;  // one street picture, in route units
// The route is measured from the front of the bike.
constexpr Vec2 kRouteAt{bike::kBikeAt.x + 1.9f, bike::kBikeAt.y};

engine::Sprite Bike(const std::string& name, Vec2 size) {
    return kit::Picture("bike/" + name, size);
}
// A picture standing on the middle of its bottom edge.
engine::Sprite Standing(const std::string& name, Vec2 size) {
    return kit::PictureFrom("bike/" + name, size, {0.5f, 0});
}
// An object of the route drawn at its own size: the route's scale undone.
engine::SceneObject& OnRoute(engine::SceneObject& city, const std::string& name, Vec2 at) {
    engine::SceneObject& object = kit::WorldGroup(city, name, at);
    object.SetLocalScale({1 / kRouteScale, 1 / kRouteScale, 1});
    return object;
}

// The pedal stands in the sky at the top right, where nothing of the road
// passes behind it at any window shape.
constexpr Vec2 kPedalAt{-210, -330};

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, BikeScreenManager& ride) {
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", kSky);
    // Round the picture on portrait displays, taller than it: the sky's own colour.
    kit::Fill(canvas, "DTSky", engine::Color{0xAA / 255.0f, 0xD9 / 255.0f, 0xF0 / 255.0f, 1})
        .SetRaycastTarget(false);
    kit::Image(canvas, "BackgroundImage", Bike("sky", {2880, 1920}), kit::kCentre, {0, 0});
    // The street's verge reaches 200 below the sky picture: the frame goes
    // round both, from the sky's top to the verge's bottom.
    kit::PictureFrame(kit::Group(canvas, "DTStreetFrame", kit::kCentre, {0, -100}, {2880, 2120}));
    auto& icon = kit::Image(canvas, "DTSpeedUpIcon", Bike("pedal_button", {260, 272}),
                            kit::kTopRight, kPedalAt);
    icon.SetRaycastTarget(false);
    kit::DrawAtOrder(icon.sceneObject(), kControl);
    // A card behind the pedal and its gauge: whatever sky passes behind, they
    // read. It goes with the pedal when the ride takes over.
    auto& panel = kit::Image(icon.sceneObject(), "ControlPanel", Bike("control_panel", {480, 380}),
                             kit::kCentre, Vec2{-290, -335} - kPedalAt);
    panel.SetRaycastTarget(false);
    kit::DrawAtOrder(panel.sceneObject(), kControl - 1);
    // Left of the card of the pedal and its gauge; it goes once the bike has moved.
    auto& hint = kit::Label(icon.sceneObject(), "Hint", "Hold to pedal", 40, kit::kCentre,
                            {-520, 0}, {360, 56});
    kit::HintFor(hint.sceneObject(), "Hold to pedal", "Hold Space", "Hold A");
    auto& mark = kit::Image(canvas, "UISpeedUp", kit::Picture("common/mark_circle", {260, 260}),
                            kit::kTopRight, kPedalAt);
    kit::DrawAtOrder(mark.sceneObject(), kControl);
    // The drawn button goes down while it is held.
    engine::UIImage* face = &icon;
    auto& look = mark.sceneObject().AddComponent<engine::PointerHooks>();
    look.AddEntry(engine::PointerEventKind::Down, [face](const engine::PointerEventData&) {
        face->SetSprite(Bike("pedal_button_pressed", {260, 272}));
    });
    look.AddEntry(engine::PointerEventKind::Up, [face](const engine::PointerEventData&) {
        face->SetSprite(Bike("pedal_button", {260, 272}));
    });
    ride.mUISpeedUpImage = &mark.sceneObject();
    ride.mSpeedUpIcon = &icon.sceneObject();
    engine::SceneObject& cues = kit::SortedLayer(canvas, "DTCues", kControl);
    bike::BuildBikeCues(
        screen, cues, ride, hint.sceneObject(),
        kit::PictureFrom("bike/leg_down", {170, 240}, {30.0f / 170, 1 - 30.0f / 240}));
}

void BuildClouds(engine::SceneObject& world, BikeScreenManager& ride) {
    engine::SceneObject& sky = kit::WorldGroup(world, "Sky", {0, 3.2f});
    engine::SceneObject& clouds = kit::WorldGroup(sky, "Clouds", {0, 0});
    int n = 0;
    for (const bike::Cloud& puff : bike::kClouds)
        kit::WorldSprite(clouds, "Cloud" + std::to_string(n++), Bike(puff.picture, puff.size),
                         puff.at, kCloudOrder);
    ride.mClouds = &clouds;
}

void BuildStreet(engine::SceneObject& world, BikeScreenManager& ride) {
    engine::SceneObject& route = kit::WorldGroup(world, "Route", kRouteAt);
    route.SetLocalScale({kRouteScale, kRouteScale, 1});
    engine::SceneObject& city = kit::WorldGroup(route, "City", {0, 0});
    ride.mCityBackground = &city;

    // Stretches of street end to end from behind the start to past the finish;
    // the post office stands where the ride ends (route x 640 to 720).
    const char* stretches[] = {"street_c", "street_a",           "street_b", "street_c",
                               "street_a", "street_b",           "street_a", "street_c",
                               "street_b", "street_post_office", "street_a", "street_c"};
    for (int k = -1; k <= 10; ++k) {
        // The road surface is 1 unit above the picture's middle: the verge
        // below it reaches the bottom of square displays.
        engine::SceneObject& piece =
            OnRoute(city, "Street" + std::to_string(k),
                    {kStretch * (static_cast<float>(k) + 0.5f), -1.0f / kRouteScale});
        // A few pixels wider than the pitch, so neighbours overlap and no
        // hairline of sky shows between them at scaled sizes.
        piece.AddComponent<engine::SpriteRenderer>(Bike(stretches[k + 1], {1604, 1400}))
            .SetSortingOrder(kStreet);
    }

    for (std::size_t i = 0; i < bike::kObstacles.size(); ++i) {
        const bike::Obstacle& o = bike::kObstacles[i];
        float x = o.rideDistance * BikeScreenManager::BACKGROUND_LENGTH / ride.mTotalDistance;
        // A little up the road, so the bike rides in front of them.
        engine::SceneObject& obstacle =
            OnRoute(city, "Obstacle" + std::to_string(i), {x, 0.3f / kRouteScale});
        kit::WorldSprite(obstacle, "Figure", Standing(o.picture, o.size), {0, 0}, kObstacleOrder);
        ride.mObstacles.emplace_back(&obstacle);
        ride.mWarningSigns.push_back(Bike(o.warning, {220, 200}));
        ride.mObstacleAnimations.emplace_back(o.animation);
    }

    // The cat dozes on the far pavement; the screen moves it along.
    engine::SceneObject& cat =
        OnRoute(city, "Cat", {BikeScreenManager::BACKGROUND_LENGTH / 4, 0.9f / kRouteScale});
    kit::WorldSprite(cat, "Figure", Standing("cat", {180, 160}), {0, 0}, kCatOrder);
    ride.mCat = &cat;

    // The hedge that stops the ride, just past where the bike comes to rest.
    engine::SceneObject& hedge = OnRoute(city, "Hedge", {674, 0});
    kit::WorldSprite(hedge, "Picture", Standing("hedge", {600, 260}), {0, 0}, kHedge);
}

void BuildBike(engine::SceneObject& world, BikeScreenManager& ride) {
    engine::SceneObject& bike = kit::WorldGroup(world, "Bike", bike::kBikeAt);
    auto wheel = [&](const char* name, float x) -> engine::SceneObject& {
        return kit::WorldSprite(bike, name, Bike("wheel", {180, 180}), {x, 0.85f}, kBikeOrder + 1)
            .sceneObject();
    };
    ride.mBackWheel = &wheel("BackWheel", -1.05f);
    ride.mFrontWheel = &wheel("FrontWheel", 1.05f);
    engine::Sprite crank = kit::PictureFrom("bike/crank", {110, 44}, {20.0f / 110, 0.5f});
    engine::SceneObject& left = kit::WorldGroup(bike, "LeftPedal", {0, 0.9f});
    left.SetLocalEulerAngles({0, 0, 180});  // half a turn from the right one
    kit::WorldSprite(left, "Crank", crank, {0, 0}, kBikeOrder + 3);
    kit::WorldSprite(bike, "Frame", Bike("bike_frame", {390, 260}), {0, 1.3f}, kBikeOrder + 4);
    engine::SceneObject& right = kit::WorldGroup(bike, "RightPedal", {0, 0.9f});
    kit::WorldSprite(right, "Crank", crank, {0, 0}, kBikeOrder + 5);
    ride.mLeftPedalPivot = &left;
    ride.mRightPedalPivot = &right;

    engine::SceneObject& rider = kit::WorldGroup(bike, "Rider", bike::kHip);
    kit::WorldSprite(rider, "Body", kit::PictureFrom("bike/rider", {200, 260}, {0.2f, 25.0f / 260}),
                     {0, 0}, kBikeOrder + 6);
    for (int frame = 0; frame < 8; ++frame)
        ride.mLegAnimation.push_back(kit::PictureFrom("bike/leg_" + std::to_string(frame),
                                                      {170, 210}, {30.0f / 170, 1 - 30.0f / 210}));
    auto& leftLeg =
        kit::WorldSprite(rider, "LeftLeg", ride.mLegAnimation[4], {0, 0}, kBikeOrder + 2);
    leftLeg.SetColor({0.86f, 0.86f, 0.9f, 1});  // the far leg, a little in shadow
    auto& rightLeg =
        kit::WorldSprite(rider, "RightLeg", ride.mLegAnimation[0], {0, 0}, kBikeOrder + 7);
    ride.mLeftLeg = &leftLeg;
    ride.mRightLeg = &rightLeg;
    // Off the saddle her legs stop pedalling and stay tucked to her, in front of the bike.
    kit::WorldSprite(
        rider, "TumbleLegs",
        kit::PictureFrom("bike/legs_tumble", {170, 210}, {30.0f / 170, 1 - 30.0f / 210}), {0, 0},
        kBikeOrder + 7)
        .sceneObject()
        .SetActive(false);

    auto& blur = kit::WorldSprite(bike, "SpeedLines", Bike("speed_lines", {700, 260}),
                                  {-2.6f, 2.1f}, kBikeOrder - 1);
    blur.SetColor(engine::Color::White().WithAlpha(0));
    ride.mMotionBlur = &blur;
}

constexpr Vec2 kProgressBarAt{-2.3f, 4.5f};
constexpr Vec2 kProgressBarGrown{-7.2f, 6.0f};

void BuildInterface(engine::SceneObject& world, BikeScreenManager& ride) {
    engine::SceneObject& bar = kit::WorldGroup(world, "ProgressBar", kProgressBarAt);
    // Grown on a square or upright window, it moves up and left, out from
    // under the pedal card and clear of the hint beside it.
    kit::KeepSizeOnPicture(bar, kit::GrowthCentre(kProgressBarAt, kProgressBarGrown));
    kit::WorldSprite(bar, "Track", Bike("progress_bar", {460, 80}), {1.8f, 0}, kInterface);
    ride.mBikeIcon =
        &kit::WorldSprite(bar, "BikeIcon", Bike("bike_icon", {80, 64}), {0, 0.12f}, kInterface + 1)
             .sceneObject();
    auto& sign =
        kit::WorldSprite(world, "WarningSign", Bike(bike::kObstacles[0].warning, {220, 200}),
                         {-0.6f, 2.75f}, kInterface);
    sign.sceneObject().SetLocalScale({0, 0, 1});
    ride.mWarningSign = &sign;
    auto& flash = kit::WorldSprite(world, "Flash", Bike("flash", {2800, 1600}), {0, 0}, kFlash);
    flash.SetColor(engine::Color::White().WithAlpha(0));
}

}  // namespace

engine::SceneObject& BuildBikeScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("BikeScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& ride = screen.AddComponent<BikeScreenManager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(bike::BikeGraph());
    BuildCanvas(scene, screen, ride);
    engine::SceneObject& world = kit::WorldGroup(screen, "World", {0, 0});
    BuildClouds(world, ride);
    BuildStreet(world, ride);
    BuildBike(world, ride);
    BuildInterface(world, ride);
    return screen;
}

}  // namespace content
