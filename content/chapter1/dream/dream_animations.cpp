// The dream's animation controller. Layer 0 is the flight and the kissing
// scene, layer 1 the burner, layer 2 the reactions (its weight is set by the
// screen), layer 3 the fade in from the bedroom's veil.
#include "content/chapter1/dream/dream_layout.h"
#include "content/chapter1/dream/dream_legs.h"
#include "content/chapter1/dream/dream_scene.h"
#include "content/common/eased_keys.h"
#include "engine/animation/animation_graph.h"
#include "engine/render/sprite_renderer.h"
#include "screens/dream/dream_screen_manager.h"

namespace content {
namespace {

using engine::Ease;
using engine::Vec3;
using game::DreamScreenManager;
using kit::Keys;
using namespace content::dream;

// These paths find objects by name, so they have to match the names given where the dream's space
// is built; a rename there needs the same rename here.
constexpr const char* kBody = "Space/FlyingVevo/Body";
constexpr const char* kRightHand = "Space/FlyingVevo/Body/RightHand";
constexpr const char* kLeftHand = "Space/FlyingVevo/Body/LeftHand";
constexpr const char* kRightLeg = "Space/FlyingVevo/Body/RightLeg";
constexpr const char* kLeftLeg = "Space/FlyingVevo/Body/LeftLeg";

// Also the last key of the side hearts' drift and the time of the closing event, so a longer kiss
// slows that drift and ends the screen later.
constexpr float kKissLength = 4.8f;

using kit::Turn;

// The same swing on both sides of her body: the left limbs mirror the right.
void AddLimbSwing(engine::AnimationClip& clip, const char* right, const char* left,
                  const std::vector<engine::Keyframe<float>>& angles) {
    // Both lists keep the same key times and only the sign of the angle differs: a key of 40 turns
    // the right limb by 40 and the left by -40.
    std::vector<engine::Keyframe<Vec3>> r, l;
    for (const auto& key : angles) {
        r.push_back({key.time, Turn(key.value)});
        l.push_back({key.time, Turn(-key.value)});
    }
    clip.AddRotationTrack(right, std::move(r));
    clip.AddRotationTrack(left, std::move(l));
}

// One leg of the flight: her date's planet comes on by a third of its way,
// and the last leg's end is the end of the flight.
engine::AnimationClip FlightLeg(int leg) {
    // The clip shares its name with its state in the graph, and the leg must lie from 0 to kLegs -
    // 1, since it indexes kLegStates.
    engine::AnimationClip clip(kLegStates[leg], kLegSeconds);
    auto along = [](float share) {
        return kDatePlanetStart + (kDatePlanetEnd - kDatePlanetStart) * share;
    };
    // The planet grows from 0.7 of its size to full size over the whole flight, not over each leg.
    auto scale = [](float share) {
        float s = 0.7f + 0.3f * share;
        return Vec3{s, s, 1};
    };
    // The cast comes before the division, as whole numbers would give 0 for every leg's start. One
    // leg's end share is the next one's start share, so the planet passes between clips without a
    // jump. With three legs, leg 1 runs from 1/3 to 2/3 and its scale from 0.8 to 0.9.
    const float from = static_cast<float>(leg) / kLegs, to = static_cast<float>(leg + 1) / kLegs;
    clip.AddPositionTrack("Space/DatePlanet", {{0, along(from)}, {kLegSeconds, along(to)}});
    clip.AddScaleTrack("Space/DatePlanet", {{0, scale(from)}, {kLegSeconds, scale(to)}});
    // Only the last leg reports the end; the earlier ones pass to the next leg through the graph's
    // AtEnd transitions.
    if (leg == kLegs - 1)
        clip.AddEvent<DreamScreenManager>(kLegSeconds, &DreamScreenManager::OnReachedEnd);
    return clip;
}

// She meets her date: the dream softens, they drift together, hearts rise.
engine::AnimationClip Kiss() {
    engine::AnimationClip clip("KissingScene", kKissLength);
    clip.AddActiveTrack("KissScene", {{0, true}});
    clip.AddAlphaTrack<engine::SpriteRenderer>("KissScene/Backdrop",
                                               Keys(0.0f).To(0.8f, 1.0f).Done());
    clip.AddAlphaTrack<engine::SpriteRenderer>("KissScene/VevoKiss",
                                               Keys(0.0f).To(0.8f, 1.0f).Done());
    clip.AddAlphaTrack<engine::SpriteRenderer>("KissScene/DateKiss",
                                               Keys(0.0f).To(0.8f, 1.0f).Done());
    // Both figures wait until 0.4 s, halfway through their fade in, and arrive together at 2.0 s,
    // the moment the big heart starts to grow. Moving that arrival means moving the heart's keys
    // too.
    clip.AddPositionTrack(
        "KissScene/VevoKiss",
        Keys(kVevoKissStart).Hold(0.4f).To(2.0f, kVevoKissEnd, Ease::InOutCubic).Done());
    clip.AddPositionTrack(
        "KissScene/DateKiss",
        Keys(kDateKissStart).Hold(0.4f).To(2.0f, kDateKissEnd, Ease::InOutCubic).Done());
    // The heart overshoots to 1.15, settles at 2.8 s, then beats once more before resting at full
    // size from 4.0 s.
    clip.AddScaleTrack("KissScene/Heart", Keys(Vec3{0, 0, 1})
                                              .Hold(2.0f)
                                              .To(2.5f, {1.15f, 1.15f, 1}, Ease::OutBack)
                                              .To(2.8f, {1, 1, 1})
                                              .To(3.4f, {1.12f, 1.12f, 1})
                                              .To(4.0f, {1, 1, 1})
                                              .Done());
    clip.AddScaleTrack("KissScene/HeartLeft",
                       Keys(Vec3{0, 0, 1}).Hold(2.4f).To(2.9f, {1, 1, 1}, Ease::OutBack).Done());
    clip.AddScaleTrack("KissScene/HeartRight",
                       Keys(Vec3{0, 0, 1}).Hold(2.7f).To(3.2f, {1, 1, 1}, Ease::OutBack).Done());
    // The drift starts at 2.4 s, when this heart's scale leaves zero, so it rises from the moment
    // it appears. The right heart does the same at 2.7 s.
    clip.AddPositionTrack(
        "KissScene/HeartLeft",
        Keys(Vec3{-2.6f, 3.2f, 0}, 2.4f).To(kKissLength, {-3.0f, 4.4f, 0}).Done());
    clip.AddPositionTrack("KissScene/HeartRight",
                          Keys(Vec3{2.7f, 3.5f, 0}, 2.7f).To(kKissLength, {3.1f, 4.7f, 0}).Done());
    clip.AddEvent<DreamScreenManager>(kKissLength, &DreamScreenManager::FinishScreen);
    return clip;
}

// This clip only switches the flame off and Burning only switches it on, so the flame's state
// depends on the layer moving between the two.
engine::AnimationClip BurnerOff() {
    engine::AnimationClip clip("BurnerOff", 0.1f);
    clip.AddActiveTrack("Space/FlyingVevo/Body/Flame", {{0.1f, false}});
    return clip;
}

// The flame flickers while the burner pushes.
engine::AnimationClip Burning() {
    engine::AnimationClip clip("Burning", 0.24f, engine::Wrap::Loop);
    clip.AddActiveTrack("Space/FlyingVevo/Body/Flame", {{0, true}});
    // The first and last keys are equal, so the loop wraps every 0.24 s without a visible jump.
    clip.AddScaleTrack("Space/FlyingVevo/Body/Flame",
                       {{0, {1, 0.85f, 1}}, {0.12f, {1.08f, 1.2f, 1}}, {0.24f, {1, 0.85f, 1}}});
    return clip;
}

engine::AnimationClip GoodReaction() {
    constexpr float kLength = 1.0f;
    engine::AnimationClip clip("GoodReaction", kLength);
    clip.AddActiveTrack("Space/FlyingVevo/Body/face_happy", {{0, true}, {kLength, false}});
    clip.AddActiveTrack("Space/FlyingVevo/Body/Sparkles", {{0, true}, {kLength, false}});
    // The sparkles spread for the full second but start fading at 0.6 s, so they are already
    // transparent when the active track hides them.
    clip.AddScaleTrack(
        "Space/FlyingVevo/Body/Sparkles",
        Keys(Vec3{0.5f, 0.5f, 1}).To(kLength, {1.3f, 1.3f, 1}, Ease::OutCubic).Done());
    clip.AddAlphaTrack<engine::SpriteRenderer>("Space/FlyingVevo/Body/Sparkles",
                                               {{0, 1}, {0.6f, 1}, {kLength, 0}});
    // A cheer: arms up, legs kick.
    AddLimbSwing(clip, kRightHand, kLeftHand,
                 {{0, 40}, {0.25f, 95}, {0.5f, 70}, {0.75f, 95}, {kLength, 60}});
    // The cheer ends with arms at 60 and legs at 50, the same pose in which the bad reaction
    // starts and ends.
    AddLimbSwing(clip, kRightLeg, kLeftLeg, {{0, 30}, {0.3f, 10}, {0.6f, 40}, {kLength, 50}});
    clip.AddEvent<DreamScreenManager>(kLength, &DreamScreenManager::EndGoodAnimation);
    return clip;
}

engine::AnimationClip BadReaction() {
    constexpr float kLength = 1.6f;
    engine::AnimationClip clip("BadReaction", kLength);
    clip.AddActiveTrack("Space/FlyingVevo/Body/face_dizzy", {{0, true}, {kLength, false}});
    clip.AddActiveTrack("Space/FlyingVevo/Body/DizzyStars", {{0, true}, {kLength, false}});
    clip.AddRotationTrack("Space/FlyingVevo/Body/DizzyStars",
                          {{0, Turn(0)}, {0.8f, Turn(-20)}, {kLength, Turn(20)}});
    // She tumbles head over heels once and flails.
    clip.AddRotationTrack(kBody,
                          Keys(Turn(0)).To(1.2f, Turn(360), Ease::OutCubic).Hold(kLength).Done());
    AddLimbSwing(
        clip, kRightHand, kLeftHand,
        {{0, 60}, {0.2f, -10}, {0.4f, 80}, {0.6f, -10}, {0.8f, 80}, {1.2f, 20}, {kLength, 60}});
    AddLimbSwing(clip, kRightLeg, kLeftLeg,
                 {{0, 50}, {0.3f, -10}, {0.6f, 45}, {0.9f, -5}, {kLength, 50}});
    // The event sits on the last key, after the tumble has finished and as the dizzy face and
    // stars are hidden.
    clip.AddEvent<DreamScreenManager>(kLength, &DreamScreenManager::EndBadAnimation);
    return clip;
}

// The veil stays opaque for 0.2 s, fades until 1.4 s and is then switched off. On a layer of its
// own, it runs while the first leg is already flying.
engine::AnimationClip Intro() {
    engine::AnimationClip clip("FromTheBedroom", 1.4f);
    clip.AddAlphaTrack<engine::SpriteRenderer>("IntroVeil",
                                               Keys(1.0f).Hold(0.2f).To(1.4f, 0.0f).Done());
    clip.AddActiveTrack("IntroVeil", {{0, true}, {1.4f, false}});
    return clip;
}

}  // namespace

// The order of the AddLayer calls fixes the layer numbers. The cues read the current leg from
// layer 0 by its state name, so a new layer belongs after the existing ones.
engine::AnimationGraph DreamGraph() {
    engine::AnimationGraph graph;
    engine::AnimationLayer& flight = graph.AddLayer("Flight");
    // The leg states go in before the transitions, because each leg's transition names the leg
    // after it.
    for (int leg = 0; leg < kLegs; ++leg)
        flight.AddState(kLegStates[leg], FlightLeg(leg));
    flight.AddState("KissingScene", Kiss());
    for (int leg = 0; leg < kLegs; ++leg) {
        // A failure starts the leg again: the legs already flown are kept.
        flight.AddTransition(kLegStates[leg], kLegStates[leg], engine::When::Trigger("Restart"));
        // The last leg has no next one, so it leaves only by a trigger: "Restart" to fly it again
        // or "Finished" for the kiss.
        if (leg + 1 < kLegs)
            flight.AddTransition(kLegStates[leg], kLegStates[leg + 1], engine::When::AtEnd());
        // The kiss can be entered from any leg, and it has no transition out: its closing event
        // ends the screen.
        flight.AddTransition(kLegStates[leg], "KissingScene", engine::When::Trigger("Finished"));
    }
    graph.AddLayer("Burner")
        .AddState("Off", BurnerOff())
        .AddState("Burning", Burning())
        .AddTransition("Off", "Burning", engine::When::Bool("Fire", true))
        .AddTransition("Burning", "Off", engine::When::Bool("Fire", false));
    // The layer starts at weight 0. "Bad" wins over "Good": with both set, only the bad reaction's
    // condition holds. Each reaction lasts until its own bool is cleared, not until its clip ends.
    graph.AddLayer("Reaction", 0)
        .AddState("None")
        .AddState("GoodReaction", GoodReaction())
        .AddState("BadReaction", BadReaction())
        .AddAnyStateTransition("BadReaction", engine::When::Bool("Bad", true))
        .AddAnyStateTransition("GoodReaction",
                               {engine::When::Bool("Good", true), engine::When::Bool("Bad", false)})
        .AddTransition("GoodReaction", "None", engine::When::Bool("Good", false))
        .AddTransition("BadReaction", "None", engine::When::Bool("Bad", false));
    graph.AddLayer("Intro").AddState("FromTheBedroom", Intro());
    // The bools hold their value until changed, which lets the burner and reactions last; the
    // triggers are for single jumps of the flight layer. The cues read "Good" and "Bad" by these
    // names.
    graph.AddBool("Fire")
        .AddBool("Good")
        .AddBool("Bad")
        .AddTrigger("Finished")
        .AddTrigger("Restart");
    return graph;
}

}  // namespace content
