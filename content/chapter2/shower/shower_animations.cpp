// The shower's animations: Vevo's hand between the faucets, how she feels at
// each temperature band, the duck bobbing and the curtain drawn at the end.
#include "content/chapter2/shower/shower_animations.h"

#include <string>

#include "content/common/eased_keys.h"
#include "engine/animation/animation_clip.h"
#include "screens/shower/screen6_manager.h"

namespace content::shower {
namespace {

using engine::AnimationClip;
using engine::IntTest;
using engine::Vec3;
using engine::When;
using engine::Wrap;
using game::Screen6Manager;
using kit::Eased;
using kit::Then;

// Each path runs through child names, so it has to match the names the shower screen gives these
// parts when it builds them. Rename a part there and its tracks here lose their target.
constexpr const char* kUpperArm = "World/Vevo/UpperArm";
constexpr const char* kForearm = "World/Vevo/UpperArm/Forearm";
constexpr const char* kVevo = "World/Vevo";

// Turns of the shoulder and of the elbow, in degrees.
struct Pose {
    // Measured against the Vevo group, while the elbow below is measured against the upper arm.
    float shoulder;
    float elbow;
};
// The forearm is a child of the upper arm, so the two turns add up: at the warm handle it points
// at -68 - 42 = -110 degrees, at the cold one at -19 - 129 = -148.
constexpr Pose kHanging{-6, 4};
constexpr Pose kAtWarm{-68, -42};  // the hand on the warm (left) handle
constexpr Pose kAtCold{-19, -129};
constexpr Pose kRelaxed{-3, 10};

Vec3 Z(float degrees) {
    return {0, 0, degrees};
}

// The hand moves from one pose to a faucet, twists the handle and the scene
// tells the screen the faucet has turned.
AnimationClip Reach(const std::string& name, Pose from, Pose to, int faucet) {
    // The arm travels for 0.4 s, then the elbow turns 14 degrees further and comes back; on the
    // warm handle that is -42, -56, -42. The clip ends exactly on the target pose, so the hold
    // state after it takes over without a jump.
    AnimationClip clip(name, 0.85f);
    clip.AddRotationTrack(kUpperArm, Eased(Z(from.shoulder), Z(to.shoulder), 0, 0.4f));
    clip.AddRotationTrack(kForearm,
                          Then(Eased(Z(from.elbow), Z(to.elbow), 0, 0.4f),
                               Then(Eased(Z(to.elbow), Z(to.elbow - 14), 0.45f, 0.62f, 4),
                                    Eased(Z(to.elbow - 14), Z(to.elbow), 0.66f, 0.85f, 4))));
    // Fires as the twist begins, once the hand has arrived, and not at the start of the clip. The
    // number gives the side: 1 for warm, -1 for cold.
    clip.AddEvent<Screen6Manager>(0.45f, &Screen6Manager::FaucetTurned, faucet);
    return clip;
}

// One key per joint keeps the arm still in the pose while the layer waits for its next condition.
AnimationClip Hold(const std::string& name, Pose at) {
    AnimationClip clip(name, 0.1f);
    clip.AddRotationTrack(kUpperArm, {{0, Z(at.shoulder)}});
    clip.AddRotationTrack(kForearm, {{0, Z(at.elbow)}});
    return clip;
}

// Starts from the pose of a given handle, hence one clip per faucet. No transition leaves either
// relax state, so the arm stays down once the shower is finished.
AnimationClip Relax(const std::string& name, Pose from) {
    AnimationClip clip(name, 0.9f);
    clip.AddRotationTrack(kUpperArm, Eased(Z(from.shoulder), Z(kRelaxed.shoulder), 0, 0.9f));
    clip.AddRotationTrack(kForearm, Eased(Z(from.elbow), Z(kRelaxed.elbow), 0, 0.9f));
    clip.AddEvent<Screen6Manager>(0.1f, &Screen6Manager::TurnHeadWhite);
    return clip;
}

void AddHandLayer(engine::AnimationGraph& graph) {
    engine::AnimationLayer& hand = graph.AddLayer("Hand");
    // ChangingLeftFaucet is a bool, not a trigger. If it flips during a reach, the reach still
    // goes on to its hold state, and that state then sees the new value and sends the hand across.
    hand.AddState("Idle", Hold("Idle", kHanging))
        .AddState("ToWarm", Reach("ToWarm", kHanging, kAtWarm, 1))
        .AddState("ToCold", Reach("ToCold", kHanging, kAtCold, -1))
        .AddState("AtWarm", Hold("AtWarm", kAtWarm))
        .AddState("AtCold", Hold("AtCold", kAtCold))
        .AddState("ColdToWarm", Reach("ColdToWarm", kAtCold, kAtWarm, 1))
        .AddState("WarmToCold", Reach("WarmToCold", kAtWarm, kAtCold, -1))
        .AddState("RelaxFromWarm", Relax("RelaxFromWarm", kAtWarm))
        .AddState("RelaxFromCold", Relax("RelaxFromCold", kAtCold))
        .AddTransition("Idle", "ToWarm",
                       {When::Trigger("StartedShower"), When::Bool("ChangingLeftFaucet", true)})
        .AddTransition("Idle", "ToCold",
                       {When::Trigger("StartedShower"), When::Bool("ChangingLeftFaucet", false)})
        .AddTransition("ToWarm", "AtWarm")
        .AddTransition("ToCold", "AtCold")
        .AddTransition("ColdToWarm", "AtWarm")
        .AddTransition("WarmToCold", "AtCold")
        .AddTransition("AtCold", "ColdToWarm", When::Bool("ChangingLeftFaucet", true))
        .AddTransition("AtWarm", "WarmToCold", When::Bool("ChangingLeftFaucet", false))
        .AddTransition("AtWarm", "RelaxFromWarm", When::Trigger("FinishedShower"))
        .AddTransition("AtCold", "RelaxFromCold", When::Trigger("FinishedShower"))
        .AddTransition("Idle", "RelaxFromCold", When::Trigger("FinishedShower"));
}

// How Vevo feels: a loop per band. Every clip sets all the overlays, so a
// change of band leaves nothing of the one before.
struct Feeling {
    const char* name;
    // The TemperatureLevel value that selects this row. Keep it unique, or two transitions would
    // match at once.
    int level;
    float length;
    float shiver;  // how far she trembles sideways
    float hop;     // how high she jumps
    bool teeth, frost, sweat, steam;
};
// Levels climb from 0, freezing, to 4, burning; -1 lies outside the bands and selects Calm.
constexpr Feeling kFeelings[] = {
    {"Fine", 2, 3.0f, 0, 0, false, false, false, false},
    {"Freezing", 0, 0.2f, 0.05f, 0, true, true, false, false},
    {"Chilly", 1, 0.3f, 0.025f, 0, true, false, false, false},
    {"Hot", 3, 1.0f, 0, 0.04f, false, false, true, false},
    {"Burning", 4, 0.5f, 0, 0.16f, false, false, true, true},
    {"Calm", -1, 4.0f, 0, 0, false, false, false, false},
};
// The clips write Vevo's position and scale outright, so these must equal what the screen gives
// her group when it is built, or she would shift as the animation starts.
constexpr engine::Vec3 kVevoAt{0, -0.9f, 0};
constexpr float kVevoScale = 0.9f;

AnimationClip FeelingClip(const Feeling& f) {
    AnimationClip clip(f.name, f.length, Wrap::Loop);
    float t = f.length;
    Vec3 at = kVevoAt;
    // One loop goes right, centre, left, centre, the second hop 0.3 as high as the first. Burning
    // rises 0.16 at 0.125 s and 0.048 at 0.375 s. First and last keys are equal, so the loop
    // closes smoothly.
    clip.AddPositionTrack(kVevo, {{0, at},
                                  {t * 0.25f, at + Vec3{f.shiver, f.hop, 0}},
                                  {t * 0.5f, at},
                                  {t * 0.75f, at + Vec3{-f.shiver, f.hop * 0.3f, 0}},
                                  {t, at}});
    // Breathing: a slow swell of the chest.
    float breath = f.shiver == 0 && f.hop == 0 ? 0.008f : 0;
    Vec3 s{kVevoScale, kVevoScale, 1};
    // Only the still feelings, Fine and Calm, breathe: halfway through the loop the scale goes
    // from 0.9 by 0.9 to 0.908 by 0.892.
    clip.AddScaleTrack(kVevo, {{0, s}, {t * 0.5f, s + Vec3{breath, -breath, 0}}, {t, s}});
    clip.AddActiveTrack("World/Vevo/Teeth", {{0, f.teeth}});
    clip.AddActiveTrack("World/Vevo/Frost", {{0, f.frost}});
    clip.AddActiveTrack("World/Vevo/Sweat", {{0, f.sweat}});
    clip.AddActiveTrack("World/Vevo/Steam", {{0, f.steam}});
    // The upper key is the height the teeth are built at. In Freezing's 0.2 s loop this makes five
    // bites a second.
    if (f.teeth)  // chattering
        clip.AddPositionTrack("World/Vevo/Teeth",
                              {{0, {0, 1.64f, 0}}, {t * 0.5f, {0, 1.58f, 0}}, {t, {0, 1.64f, 0}}});
    if (f.sweat)
        clip.AddPositionTrack("World/Vevo/Sweat",
                              {{0, {0, 2.4f, 0}}, {t * 0.5f, {0, 2.3f, 0}}, {t, {0, 2.4f, 0}}});
    // The steam climbs 0.4 units and starts again from the bottom with each loop.
    if (f.steam) clip.AddPositionTrack("World/Vevo/Steam", {{0, {0, 3.3f, 0}}, {t, {0, 3.7f, 0}}});
    return clip;
}

void AddFeelingLayer(engine::AnimationGraph& graph) {
    engine::AnimationLayer& layer = graph.AddLayer("Feeling");
    for (const Feeling& f : kFeelings)
        layer.AddState(f.name, FeelingClip(f));
    layer.SetDefaultState("Fine");
    // Any-state transitions let the level jump between two bands directly, with no transition for
    // each pair.
    for (const Feeling& f : kFeelings)
        layer.AddAnyStateTransition(f.name,
                                    When::Int("TemperatureLevel", IntTest::Equals, f.level));
}

void AddDuckLayer(engine::AnimationGraph& graph) {
    // The layer has one state and no conditions, so the duck rocks 5 degrees either way whatever
    // the temperature.
    AnimationClip bob("Bob", 2.4f, Wrap::Loop);
    bob.AddRotationTrack("World/Duck",
                         {{0, Z(0)}, {0.6f, Z(5)}, {1.2f, Z(0)}, {1.8f, Z(-5)}, {2.4f, Z(0)}});
    graph.AddLayer("Duck").AddState("Bob", std::move(bob));
}

void AddCurtainLayer(engine::AnimationGraph& graph) {
    AnimationClip close("CurtainClose", 2.2f);
    // Starts at the x where the screen builds the curtain, so closing begins without a jump.
    // Nothing leads back from Closing to Open.
    close.AddPositionTrack("World/Curtain", Eased(Vec3{-kCurtainOpenX, kCurtainY, 0},
                                                  Vec3{kCurtainShutX, kCurtainY, 0}, 0, 2.2f, 12));
    graph.AddLayer("Curtain")
        .AddState("Open")
        .AddState("Closing", std::move(close))
        .AddTransition("Open", "Closing", When::Trigger("Transition"));
}

}  // namespace

engine::AnimationGraph ShowerGraph() {
    engine::AnimationGraph graph;
    // The starting value 2 is Fine's level, in step with the feeling layer's default state.
    graph.AddInteger("TemperatureLevel", 2)
        .AddBool("ChangingLeftFaucet")
        .AddTrigger("StartedShower")
        .AddTrigger("FinishedShower")
        .AddTrigger("Transition");
    // The four layers run side by side and write different tracks, so they don't fight over a
    // part. The arm still trembles with the rest, because it is a child of the group the feeling
    // layer moves.
    AddHandLayer(graph);
    AddFeelingLayer(graph);
    AddDuckLayer(graph);
    AddCurtainLayer(graph);
    return graph;
}

}  // namespace content::shower
