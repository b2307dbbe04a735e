// The ride's animations: the obstacles coming into the road, the bike and its
// rider (pedalling, leaning, braking, crashing), the warning sign and the cat.
#include "content/chapter2/bike/bike_animations.h"

#include <string_view>

#include "content/common/eased_keys.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_controller.h"
#include "engine/render/sprite_renderer.h"
#include "screens/bike/bike_screen_manager.h"

namespace content::bike {
namespace {

using engine::AnimationClip;
using engine::Vec3;
using engine::When;
using engine::Wrap;
using game::BikeScreenManager;
using kit::Eased;
using kit::Then;

// These paths start below the screen object that carries the controller and must match the names
// given to the objects in bike_screen.cpp. Renaming one there means renaming it here.
constexpr const char* kBike = "World/Bike";
constexpr const char* kRider = "World/Bike/Rider";
constexpr const char* kFlash = "World/Flash";
constexpr const char* kSign = "World/WarningSign";
// The tracks move the cat's figure, not its parent "Cat", so they add to wherever the screen has
// put the parent.
constexpr const char* kCat = "World/Route/City/Cat/Figure";

constexpr const char* kLeftLeg = "World/Bike/Rider/LeftLeg";
constexpr const char* kRightLeg = "World/Bike/Rider/RightLeg";
constexpr const char* kTumbleLegs = "World/Bike/Rider/TumbleLegs";

// Seconds from a warning until its snail, can or works has left the lane. A
// rider at top speed reaches the obstacle 4.5 s after its warning; one who
// crashes into it tumbles for 1.55 s, and the way clears within that tumble.
constexpr float kClearsAfter = 5.2f;

// On the pedals, or tucked as one piece once she leaves the saddle at `from`.
void LegsOnPedals(AnimationClip& clip) {
    clip.AddActiveTrack(kLeftLeg, {{0, true}});
    clip.AddActiveTrack(kRightLeg, {{0, true}});
    clip.AddActiveTrack(kTumbleLegs, {{0, false}});
}
void LegsTucked(AnimationClip& clip, float from) {
    clip.AddActiveTrack(kLeftLeg, {{0, true}, {from, false}});
    clip.AddActiveTrack(kRightLeg, {{0, true}, {from, false}});
    clip.AddActiveTrack(kTumbleLegs, {{0, false}, {from, true}});
}

// Forward is +x, so negative angles tip the bike and rider towards the front wheel.
Vec3 Z(float degrees) {
    return {0, 0, degrees};
}
// Position keys hold whole local positions, so an offset has to be added to the resting place:
// At(kHip, 0.7f, 0.8f) gives (0.2, 2.75).
Vec3 At(engine::Vec2 v, float dx = 0, float dy = 0) {
    return {v.x + dx, v.y + dy, 0};
}
// The index is the obstacle's place in kObstacles, which also numbers the objects built for the
// street. The parent undoes the route's scale, so keys on the figure are in world units.
std::string Figure(int obstacle) {
    return "World/Route/City/Obstacle" + std::to_string(obstacle) + "/Figure";
}

// Every figure where it waits for the rider.
void PutFiguresAtRest(AnimationClip& clip) {
    // Covers the three properties the obstacle clips change, so no end pose survives a restart,
    // such as grandma's 0.8 scale on the far side.
    for (int i = 0; i < static_cast<int>(kObstacles.size()); ++i) {
        clip.AddPositionTrack(Figure(i), {{0, {0, 0, 0}}});
        clip.AddRotationTrack(Figure(i), {{0, Z(0)}});
        clip.AddScaleTrack(Figure(i), {{0, {1, 1, 1}}});
    }
}

void AddObstacleLayer(engine::AnimationGraph& graph) {
    AnimationClip rest("AtRest", 0.1f);
    PutFiguresAtRest(rest);

    // Grandma shuffles on the spot, then crosses to the far pavement; once
    // she is out of the lane the way is clear.
    AnimationClip grandma("GrandmaCrossing", 7.0f);
    grandma.AddPositionTrack(Figure(0),
                             Then(std::vector<engine::Keyframe<Vec3>>{{0, {0, 0, 0}},
                                                                      {0.5f, {0, 0.04f, 0}},
                                                                      {1.0f, {0, 0, 0}},
                                                                      {1.5f, {0, 0.04f, 0}},
                                                                      {2.0f, {0, 0, 0}}},
                                  Eased(Vec3{0, 0, 0}, Vec3{0.4f, 1.1f, 0}, 2.2f, 5.4f, 10)));
    grandma.AddScaleTrack(Figure(0), Eased(Vec3{1, 1, 1}, Vec3{0.8f, 0.8f, 1}, 2.2f, 5.4f));
    grandma.AddEvent<BikeScreenManager>(5.4f, &BikeScreenManager::ObstaclePassed);

    // The others clear by themselves for a rider who waits: each leaves the
    // lane for the far pavement, and the way is clear a little after a rider
    // at top speed would have reached it, so riding straight on still crashes.
    AnimationClip snail("SnailCrawling", kClearsAfter + 1.0f);
    std::vector<engine::Keyframe<Vec3>> squish;
    for (float t = 0; t <= kClearsAfter + 1.0f; t += 0.6f) {
        bool out = static_cast<int>(t / 0.6f + 0.5f) % 2 == 1;
        squish.push_back({t, out ? Vec3{1.1f, 0.94f, 1} : Vec3{1, 1, 1}});
    }
    snail.AddScaleTrack(Figure(1), squish);
    snail.AddPositionTrack(Figure(1),
                           Eased(Vec3{0, 0, 0}, Vec3{0.5f, 1.1f, 0}, 0.6f, kClearsAfter - 0.2f));
    snail.AddEvent<BikeScreenManager>(kClearsAfter, &BikeScreenManager::ObstaclePassed);

    // The can rolls out from the far side into the lane, rocks there, and
    // rolls on over to the far gutter.
    AnimationClip can("CanRolling", kClearsAfter + 0.5f);
    can.AddPositionTrack(Figure(2),
                         Then(Eased(Vec3{1.6f, 0.9f, 0}, Vec3{0, 0, 0}, 0, 1.6f, 10),
                              Eased(Vec3{0, 0, 0}, Vec3{-1.3f, 1.0f, 0}, 3.0f, 4.8f, 10)));
    can.AddRotationTrack(Figure(2),
                         Then(Then(Eased(Z(0), Z(-360), 0, 1.6f, 10),
                                   std::vector<engine::Keyframe<Vec3>>{
                                       {1.8f, Z(-372)}, {2.0f, Z(-352)}, {2.4f, Z(-360)}}),
                              Eased(Z(-360), Z(-640), 3.0f, 4.8f, 10)));
    can.AddScaleTrack(Figure(2), Eased(Vec3{1, 1, 1}, Vec3{0.8f, 0.8f, 1}, 3.0f, 4.8f));
    can.AddEvent<BikeScreenManager>(kClearsAfter, &BikeScreenManager::ObstaclePassed);

    // The works barrier wobbles, then is carried aside to the far pavement.
    AnimationClip works("RoadWorks", kClearsAfter + 0.5f);
    works.AddRotationTrack(Figure(3), {{0, Z(0)},
                                       {0.25f, Z(3)},
                                       {0.75f, Z(-3)},
                                       {1.25f, Z(3)},
                                       {1.75f, Z(-3)},
                                       {2.25f, Z(3)},
                                       {2.6f, Z(0)},
                                       {3.0f, Z(-8)},
                                       {4.6f, Z(-8)},
                                       {4.9f, Z(0)}});
    works.AddPositionTrack(Figure(3), Then(std::vector<engine::Keyframe<Vec3>>{{0, {0, 0, 0}}},
                                           Eased(Vec3{0, 0, 0}, Vec3{0.6f, 1.15f, 0}, 2.8f, 4.8f)));
    works.AddScaleTrack(Figure(3), Eased(Vec3{1, 1, 1}, Vec3{0.8f, 0.8f, 1}, 2.8f, 4.8f));
    works.AddEvent<BikeScreenManager>(kClearsAfter, &BikeScreenManager::ObstaclePassed);

    graph.AddLayer("Obstacles")
        .AddState("AtRest", std::move(rest))
        .AddState(kObstacles[0].animation, std::move(grandma))
        .AddState(kObstacles[1].animation, std::move(snail))
        .AddState(kObstacles[2].animation, std::move(can))
        .AddState(kObstacles[3].animation, std::move(works));
}

AnimationClip Pedalling(const char* name, float length, float lean) {
    AnimationClip clip(name, length, Wrap::Loop);
    clip.AddPositionTrack(kBike, {{0, At(kBikeAt)}});
    clip.AddRotationTrack(kBike, {{0, Z(0)}});
    clip.AddPositionTrack(
        kRider, {{0, At(kHip)}, {length * 0.5f, At(kHip, 0, 0.025f)}, {length, At(kHip)}});
    clip.AddRotationTrack(kRider, {{0, Z(lean)}});
    LegsOnPedals(clip);
    return clip;
}

void AddBikeLayer(engine::AnimationGraph& graph) {
    AnimationClip brake("Brake", 0.6f);
    brake.AddRotationTrack(kBike, {{0, Z(0)}, {0.15f, Z(3)}, {0.6f, Z(0)}});
    brake.AddRotationTrack(kRider, {{0, Z(-6)}, {0.15f, Z(8)}, {0.6f, Z(0)}});
    brake.AddPositionTrack(kRider, {{0, At(kHip)}});
    LegsOnPedals(brake);

    // Into the obstacle: the bike tips, Vevo tumbles over the handlebar and
    // the street fades out; the ride starts again behind the fade.
    AnimationClip bump("Bypass", 1.6f);
    bump.AddRotationTrack(kBike, {{0, Z(0)}, {0.2f, Z(-14)}, {0.5f, Z(-9)}, {1.6f, Z(-9)}});
    bump.AddPositionTrack(
        kBike,
        {{0, At(kBikeAt)}, {0.2f, At(kBikeAt, 0.1f, 0.25f)}, {0.5f, At(kBikeAt, 0.15f, 0.1f)}});
    bump.AddPositionTrack(kRider, {{0, At(kHip)},
                                   {0.3f, At(kHip, 0.7f, 0.8f)},
                                   {0.6f, At(kHip, 1.4f, 0.5f)},
                                   {0.8f, At(kHip, 1.6f, 0.1f)}});
    bump.AddRotationTrack(kRider, {{0, Z(0)}, {0.6f, Z(-60)}, {0.8f, Z(-75)}});
    LegsTucked(bump, 0.15f);
    bump.AddAlphaTrack<engine::SpriteRenderer>(kFlash, {{0, 0}, {0.9f, 0}, {1.5f, 1}});
    bump.AddEvent<BikeScreenManager>(1.55f, &BikeScreenManager::ObstacleByPassed);

    AnimationClip reset("Reset", 1.0f);
    reset.AddRotationTrack(kBike, {{0, Z(0)}});
    reset.AddPositionTrack(kBike, {{0, At(kBikeAt)}});
    reset.AddRotationTrack(kRider, {{0, Z(0)}});
    reset.AddPositionTrack(kRider, {{0, At(kHip)}});
    LegsOnPedals(reset);
    // Clear before the clip ends: the state after it leaves the flash alone.
    reset.AddAlphaTrack<engine::SpriteRenderer>(kFlash, {{0, 1}, {0.2f, 1}, {0.85f, 0}});
    // Everyone in the street goes back to where they were.
    reset.AddEvent<engine::AnimationController>(0, &engine::AnimationController::Play,
                                                std::string_view("AtRest"), 0);
    // The new ride starts with no warning up, so the first one comes again
    // with its animation, whichever obstacle the crash was at.
    reset.AddEvent<engine::AnimationController>(0, &engine::AnimationController::SetBool,
                                                std::string_view("warning"), false);

    // The end of the ride: the front wheel stops against the hedge and Vevo
    // flies over the handlebar into it.
    AnimationClip crash("Crash", 1.6f);
    crash.AddRotationTrack(kBike, {{0, Z(0)}, {0.2f, Z(-16)}, {0.5f, Z(-6)}, {0.8f, Z(0)}});
    crash.AddPositionTrack(kRider, {{0, At(kHip)},
                                    {0.35f, At(kHip, 1.0f, 1.3f)},
                                    {0.7f, At(kHip, 2.4f, 1.1f)},
                                    {1.0f, At(kHip, 3.0f, 0.6f)}});
    crash.AddRotationTrack(kRider, {{0, Z(0)}, {0.7f, Z(-100)}, {1.0f, Z(-150)}, {1.6f, Z(-160)}});
    LegsTucked(crash, 0.15f);

    graph.AddLayer("Bike")
        .AddState("Riding", Pedalling("Riding", 0.6f, 0))
        .AddState("Fast", Pedalling("Fast", 0.35f, -7))
        .AddState("Brake", std::move(brake))
        .AddState("Bypass", std::move(bump))
        .AddState("Reset", std::move(reset))
        .AddState("Crash", std::move(crash))
        .AddTransition("Riding", "Fast", When::Bool("fast", true))
        .AddTransition("Fast", "Riding", When::Bool("fast", false))
        .AddTransition("Brake", "Riding")
        .AddTransition("Reset", "Riding")
        .AddAnyStateTransition("Brake", When::Trigger("brake"))
        .AddAnyStateTransition("Bypass", When::Trigger("bypass"))
        .AddAnyStateTransition("Reset", When::Trigger("reset"))
        .AddAnyStateTransition("Crash", When::Trigger("crash"));
}

// The sign runs Off, Pop, Shown, Hide, Off as "warning" is set and cleared. Set again during Hide,
// it goes straight back to Pop.
void AddWarningLayer(engine::AnimationGraph& graph) {
    AnimationClip off("Off", 0.1f);
    off.AddScaleTrack(kSign, {{0, {0, 0, 1}}});
    AnimationClip pop("Pop", 0.35f);
    // Overshoots to 1.15, then settles at the scale where the Shown loop begins.
    pop.AddScaleTrack(kSign, {{0, {0, 0, 1}}, {0.22f, {1.15f, 1.15f, 1}}, {0.35f, {1, 1, 1}}});
    AnimationClip shown("Shown", 0.8f, Wrap::Loop);
    shown.AddScaleTrack(kSign, {{0, {1, 1, 1}}, {0.4f, {1.07f, 1.07f, 1}}, {0.8f, {1, 1, 1}}});
    AnimationClip hide("Hide", 0.25f);
    hide.AddScaleTrack(kSign, {{0, {1, 1, 1}}, {0.25f, {0, 0, 1}}});
    graph.AddLayer("Warning")
        .AddState("Off", std::move(off))
        .AddState("Pop", std::move(pop))
        .AddState("Shown", std::move(shown))
        .AddState("Hide", std::move(hide))
        .AddTransition("Off", "Pop", When::Bool("warning", true))
        .AddTransition("Pop", "Hide", When::Bool("warning", false))
        .AddTransition("Pop", "Shown")
        .AddTransition("Shown", "Hide", When::Bool("warning", false))
        .AddTransition("Hide", "Pop", When::Bool("warning", true))
        .AddTransition("Hide", "Off");
}

void AddCatLayer(engine::AnimationGraph& graph) {
    engine::Sprite sitting{"bike/cat", {180, 160}, {0.5f, 0}};
    // Same size and bottom-middle pivot as the sitting picture, so the swap keeps the cat on its
    // spot.
    engine::Sprite startled{"bike/cat_startled", {180, 160}, {0.5f, 0}};
    AnimationClip sits("CatSits", 2.0f, Wrap::Loop);
    // This clip sets picture, position, scale and alpha, all that the jump changes, so clearing
    // "catStartled" brings the cat back whole.
    sits.AddSpriteTrack<engine::SpriteRenderer>(kCat, {{0, sitting}});
    sits.AddPositionTrack(kCat, {{0, {0, 0, 0}}});
    sits.AddScaleTrack(kCat, {{0, {1, 1, 1}}, {1.0f, {1.02f, 0.98f, 1}}, {2.0f, {1, 1, 1}}});
    sits.AddAlphaTrack<engine::SpriteRenderer>(kCat, {{0, 1}});
    // It jumps, then runs off up the street and out of sight.
    AnimationClip jump("CatStartled", 1.4f);
    jump.AddSpriteTrack<engine::SpriteRenderer>(kCat, {{0, startled}});
    // The hop lands at (0.1, 0.05) at 0.4 s and the run leaves from that same point at 0.45 s.
    jump.AddPositionTrack(kCat,
                          Then(
                              std::vector<engine::Keyframe<Vec3>>{
                                  {0, {0, 0, 0}}, {0.18f, {0, 0.6f, 0}}, {0.4f, {0.1f, 0.05f, 0}}},
                              Eased(Vec3{0.1f, 0.05f, 0}, Vec3{2.6f, 1.4f, 0}, 0.45f, 1.4f)));
    jump.AddScaleTrack(kCat, {{0, {1, 1, 1}}, {0.45f, {1, 1, 1}}, {1.4f, {0.55f, 0.55f, 1}}});
    // Gone by 1.3 s, just before the run ends, and it stays invisible until "catStartled" clears.
    jump.AddAlphaTrack<engine::SpriteRenderer>(kCat, {{0, 1}, {0.7f, 1}, {1.3f, 0}});
    graph.AddLayer("Cat")
        .AddState("CatSits", std::move(sits))
        .AddState("CatStartled", std::move(jump))
        .AddTransition("CatSits", "CatStartled", When::Bool("catStartled", true))
        .AddTransition("CatStartled", "CatSits", When::Bool("catStartled", false));
}

// The clouds drift to and fro on their own, so the sky lives while she stands.
void AddSkyLayer(engine::AnimationGraph& graph) {
    constexpr float kLength = 24;
    AnimationClip drift("Drift", kLength, Wrap::Loop);
    for (std::size_t k = 0; k < kClouds.size(); ++k) {
        float reach = (k % 2 == 0 ? 0.6f : -0.45f) * (1 + 0.1f * static_cast<float>(k % 3));
        Vec3 at{kClouds[k].at.x, kClouds[k].at.y, 0};
        drift.AddPositionTrack(
            "World/Sky/Clouds/Cloud" + std::to_string(k),
            kit::Keys<Vec3>(at).To(kLength / 2, at + Vec3{reach, 0, 0}).To(kLength, at).Done());
    }
    graph.AddLayer("Sky").AddState("Drift", std::move(drift));
}

}  // namespace

engine::AnimationGraph BikeGraph() {
    engine::AnimationGraph graph;
    graph.AddBool("fast").AddBool("warning").AddBool("catStartled");
    graph.AddTrigger("brake").AddTrigger("bypass").AddTrigger("reset").AddTrigger("crash");
    AddObstacleLayer(graph);  // first: the screen plays the obstacles' states on layer 0
    AddBikeLayer(graph);
    AddWarningLayer(graph);
    AddCatLayer(graph);
    AddSkyLayer(graph);
    return graph;
}

}  // namespace content::bike
