#include "content/chapter1/breakfast/breakfast_scene.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/chapter1/waking_walking/screen_room.h"
#include "content/chapter1/waking_walking/vevo_figure.h"
#include "content/common/eased_keys.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "screens/breakfast/screen4_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Screen4Manager;
namespace kit = content::kit;

// She walks on from where the walk to the fridge left her, and opens it.
constexpr Vec2 kFrom{880, 900};
constexpr Vec2 kAtFridge{1180, 900};
constexpr float kWalkLength = 2.2f;
constexpr float kDoorOpens = 1.5f;
// Short: the foods wait, not shown, until she has looked in.
constexpr float kLookLength = 0.6f;
constexpr float kEatLength = 3.0f;
// Must fall while the food is at her mouth. That hold starts at a fixed 0.7 and ends at kBite +
// 0.1, so keep this between 0.7 and 1.1, or the keys of the arm and the food run out of order.
constexpr float kBite = 0.8f;

// The view into the fridge sits above the kitchen and Vevo; the foods above it.
constexpr int kInsideOrder = 50;
// Has to stay above kInsideOrder, or the fridge view hides the foods.
constexpr int kFoodOrder = 60;

// The mark is both the object's name and part of the path in GlowPulse. The picture is also the
// stem for the bitten version, which adds "_bitten".
struct Food {
    const char* mark;
    const char* picture;
    Vec2 centre;  // design pixels, on the fridge's shelves
};
// The order here is an index shared with the marks and the two sprite arrays in
// BuildBreakfastScreen. Centres are 440 apart across and 370 down, so the 300 wide touch marks do
// not overlap.
constexpr std::array<Food, 4> kFoods{{
    {"UIKrembo", "breakfast/krembo", {860, 430}},
    {"UINaknik", "breakfast/naknik", {1300, 430}},
    {"UIPizza", "breakfast/pizza", {860, 800}},
    {"UISushi", "breakfast/sushi", {1300, 800}},
}};
constexpr Vec2 kFoodSize{240, 240};
constexpr Vec2 kGlowSize{300, 300};
constexpr Vec2 kFoodInHand{120, 120};

// The food sits in her right mitten, just past its fingers (pixels from the
// shoulder, y up), and turns back as the arm turns so it stays upright.
constexpr Vec2 kInMitten{0, -146};
// Sorting orders within Vevo's figure (from 10): behind her arms, so the
// mitten closes over the food, in front of her head at the bite.
constexpr int kFigureOrder = 10;
constexpr int kFoodInHandOrder = kFigureOrder + 3;

// Turns design pixels, counted from the top left of a 1920 by 1080 picture with y down, into an
// offset from the centre with y up. The krembo at (860, 430) becomes (-100, 110).
Vec2 Anchored(Vec2 design) {
    return {design.x - 960, 540 - design.y};
}

using kit::Turn;

constexpr const char* kFoodPath = "Vevo/ArmRight/Food";

engine::AnimationClip WalkToTheFridge() {
    engine::AnimationClip clip("Screen4WalkingAnimation", kWalkLength);
    vevo::AddWalk(clip, "Vevo", kFrom, kAtFridge, 0, 1.5f, 0.5f);
    clip.AddSpriteTrack<engine::SpriteRenderer>("Fridge",
                                                {{0, FridgeClosed()}, {kDoorOpens, FridgeOpen()}});
    // Fires at the clip's last moment, once the fridge has been open for a while.
    clip.AddEvent<Screen4Manager>(kWalkLength, &Screen4Manager::OnWalkingAnimationFinished);
    return clip;
}

// Vevo's face leans in from the left and looks the shelves over.
engine::AnimationClip LookInside() {
    engine::AnimationClip clip(Screen4Manager::INSIDE_FRIDGE_ANIMATION, kLookLength);
    // Into the fridge: the view fades in over the kitchen as it comes close.
    clip.AddScaleTrack("Canvas/InsideFridge", {{0, {1.15f, 1.15f, 1}}, {0.35f, {1, 1, 1}}});
    clip.AddAlphaTrack<engine::UIImage>("Canvas/InsideFridge/Shelves", {{0, 0}, {0.3f, 1}});
    clip.AddAnchoredPositionTrack<engine::UIRect>("Canvas/InsideFridge/Peek",
                                                  {{0, Anchored({-260, 880})},
                                                   {0.4f, Anchored({190, 840})},
                                                   {kLookLength, Anchored({210, 850})}});
    clip.AddRotationTrack("Canvas/InsideFridge/Peek",
                          {{0, Turn(-20)}, {0.4f, Turn(-6)}, {kLookLength, Turn(-8)}});
    clip.AddEvent<Screen4Manager>(kLookLength,
                                  &Screen4Manager::OnVevoInsideFridgeAnimationFinished);
    return clip;
}

// The fridge swings shut, the food goes up to her mouth, a bite, chewing
// and a gulp.
engine::AnimationClip Eat() {
    engine::AnimationClip clip(Screen4Manager::EATING_ANIMATION, kEatLength);
    clip.AddSpriteTrack<engine::SpriteRenderer>("Fridge",
                                                {{0, FridgeOpen()}, {0.3f, FridgeClosed()}});
    // Up to her mouth, down to her chest while she chews, and down again.
    const std::pair<float, float> arm[] = {{0, 0},      {0.7f, -128}, {kBite + 0.1f, -128},
                                           {1.2f, -60}, {2.6f, -60},  {kEatLength, 0}};
    std::vector<engine::Keyframe<Vec3>> armKeys, foodKeys;
    for (auto [at, degrees] : arm) {
        armKeys.push_back({at, Turn(degrees)});
        foodKeys.push_back({at, Turn(-degrees)});
    }
    clip.AddRotationTrack(std::string("Vevo/") + vevo::kArmRight, std::move(armKeys));
    clip.AddRotationTrack(kFoodPath, std::move(foodKeys));
    std::vector<engine::Keyframe<Vec3>> chew{{0, {1, 1, 1}}};
    for (int k = 0; k <= 8; ++k)
        chew.push_back(
            {1.0f + 0.2f * static_cast<float>(k), k % 2 ? Vec3{1.1f, 0.75f, 1} : Vec3{1, 1, 1}});
    clip.AddScaleTrack(std::string("Vevo/") + vevo::kMouthChew, std::move(chew));
    clip.AddRotationTrack(
        std::string("Vevo/") + vevo::kHead,
        {{0, Turn(0)}, {0.7f, Turn(-6)}, {1.2f, Turn(2)}, {2.6f, Turn(2)}, {kEatLength, Turn(0)}});
    // Swallowed: the food and the full cheek are gone before the walk away.
    clip.AddAlphaTrack<engine::SpriteRenderer>(kFoodPath, {{0, 1}, {2.65f, 1}, {2.9f, 0}});
    clip.AddAlphaTrack<engine::SpriteRenderer>(std::string("Vevo/") + vevo::kMouthChew,
                                               {{0, 1}, {2.65f, 1}, {2.9f, 0}});
    clip.AddEvent<Screen4Manager>(kBite, &Screen4Manager::OnVevoGiveBiteToFood)
        .AddEvent<Screen4Manager>(kEatLength, &Screen4Manager::OnVevoEatAnimationFinished);
    return clip;
}

// The glows round the foods pulse while they wait to be picked.
engine::AnimationClip GlowPulse() {
    // The first and last keys are equal, so the loop has no visible jump.
    engine::AnimationClip clip("FoodsGlow", 1.2f, engine::Wrap::Loop);
    for (const Food& food : kFoods)
        clip.AddScaleTrack(std::string("Canvas/") + food.mark + "/Shown/Glow",
                           {{0, {1, 1, 1}}, {0.6f, {1.1f, 1.1f, 1}}, {1.2f, {1, 1, 1}}});
    return clip;
}

engine::AnimationGraph Graph() {
    engine::AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Screen4WalkingAnimation", WalkToTheFridge())
        .AddState(Screen4Manager::INSIDE_FRIDGE_ANIMATION, LookInside())
        .AddState(Screen4Manager::EATING_ANIMATION, Eat());
    // A layer of its own lets the glow keep pulsing whichever story clip the base layer is
    // playing.
    graph.AddLayer("Foods").AddState("FoodsGlow", GlowPulse());
    return graph;
}

// A nested canvas block at its own sorting order.
engine::SceneObject& Layer(engine::SceneObject& parent, std::string name, int order) {
    engine::SceneObject& layer = kit::FillGroup(parent, std::move(name));
    auto& canvas = layer.AddComponent<engine::Canvas>();
    // With its own order the block no longer depends on where it stands in the parent. The foods
    // are created before the fridge view and still appear in front of it.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    return layer;
}

engine::SceneObject& BuildInsideFridge(engine::SceneObject& canvas) {
    engine::SceneObject& inside = Layer(canvas, "InsideFridge", kInsideOrder);
    kit::Image(inside, "Shelves", kit::Picture("breakfast/fridge_inside", {2880, 1920}),
               kit::kCentre, {0, 0})
        .SetRaycastTarget(false);
    kit::Image(inside, "Peek", kit::Picture("common/vevo_head", {616, 572}), kit::kCentre,
               Anchored({-260, 880}))
        .SetRaycastTarget(false);
    return inside;
}

// A food on offer: an invisible mark to tap, and above the fridge's view
// its glow and its picture.
engine::SceneObject& BuildFood(engine::SceneObject& canvas, const Food& food) {
    // The mark takes the touch and is what the manager receives. It is as large as the glow, so a
    // tap beside the food still counts.
    auto& mark = kit::Image(canvas, food.mark, kit::Picture("common/mark_rect", kGlowSize),
                            kit::kCentre, Anchored(food.centre));
    engine::SceneObject& shown = Layer(mark.sceneObject(), "Shown", kFoodOrder);
    kit::FillImage(shown, "Glow", kit::Picture("breakfast/food_glow", kGlowSize))
        .SetRaycastTarget(false);
    kit::Image(shown, "Picture", kit::Picture(food.picture, kFoodSize), kit::kCentre, {0, 0})
        .SetRaycastTarget(false);
    return mark.sceneObject();
}

}  // namespace

engine::SceneObject& BuildBreakfastScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = RoomScreen(scene, all, "Screen5", "breakfast/kitchen", true);
    auto& manager = screen.AddComponent<Screen4Manager>();
    engine::SceneObject& canvas = *screen.FindChild("Canvas");

    engine::Ref<engine::SceneObject>* marks[] = {&manager.mUIKrembo, &manager.mUINaknik,
                                                 &manager.mUIPizza, &manager.mUISushi};
    for (std::size_t index = 0; index < kFoods.size(); ++index) {
        const Food& food = kFoods[index];
        *marks[index] = &BuildFood(canvas, food);
        const std::string id = food.picture;
        manager.mDadaFoodBeforeBite[index] = kit::Picture(id, kFoodInHand);
        manager.mDadaFoodAfterBite[index] = kit::Picture(id + "_bitten", kFoodInHand);
    }
    manager.mInsideFridge = &BuildInsideFridge(canvas);

    BuildFridge(screen).SetSprite(FridgeClosed());
    vevo::Figure vevo = vevo::Build(screen, "Vevo", kFrom, kFigureOrder);
    manager.mDataMouthEating = vevo.mouthChew;
    manager.mDataFood = &kit::WorldSpriteAtPixels(*vevo.root->FindChild(vevo::kArmRight), "Food",
                                                  kit::Picture("breakfast/krembo", kFoodInHand),
                                                  kInMitten, kFoodInHandOrder);

    screen.GetComponent<engine::AnimationController>()->SetGraph(Graph());
    return screen;
}

}  // namespace content
