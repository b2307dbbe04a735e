/*
 * Builds the therapist's room and the animations that run in it. A canvas holds the background and
 * three marks that take the presses; a world group holds the clock, Vevo, the therapist and the
 * bubbles. One graph on the screen moves both people, and each bubble carries a controller of its
 * own. Screen8Manager receives the movable parts and the topic lists through its fields, and
 * Vevo's talking clips call it back when they end. Clips find their parts by path, so object names
 * in the builders and in the clips must agree.
 */
#include "content/chapter2/therapist/therapist_scene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/chapter2/therapist/therapist_cues.h"
#include "content/common/eased_keys.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "screens/therapist/screen8_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Screen8Manager;
using Emotion = Screen8Manager::VevoEmotion;
using Talk = Screen8Manager::VevoTalkingSound;
namespace kit = content::kit;

constexpr float kPi = std::numbers::pi_v<float>;
// The spacing of the keys when a motion is sampled from a function: 30 a second.
constexpr float kStep = 1.0f / 30;

// The clock hangs at 2 to 5, the people use 10 to 17, and a bubble takes 60 with its content at
// 61, so bubbles float in front of everybody.
constexpr int kFurnitureOrder = 5;
constexpr int kPeopleOrder = 10;
constexpr int kBubbleOrder = 60;

// Positions here are in pixels from the centre. The world builders convert them, and the canvas
// marks use them as they are, which is how a mark comes to lie over its bubble.
constexpr Vec2 kVevo{-430, -80};
constexpr Vec2 kTherapist{520, -60};
constexpr Vec2 kClock{660, 410};
constexpr Vec2 kBubblePlaces[] = {{-760, 300}, {-440, 390}, {-120, 300}};
constexpr Vec2 kTherapistBubble{240, 300};
constexpr Vec2 kBubbleSize{250, 240};
// Where the thought bubbles float once grown on an upright window: grown in
// their row they would cover each other, so two stay low and one goes up into
// the room's height, all clear of her head.
constexpr Vec2 kBubblePlacesGrown[] = {{-700, 300}, {-440, 710}, {-180, 300}};
// The therapist's arm: resting on her notes, and turned out towards Vevo.
constexpr float kArmRest = 24;
// A turn added to the resting one, not an angle of its own: held out, the arm stands at 24 - 104 =
// -80 degrees.
constexpr float kArmOffer = -104;
// Shared by the builder and the glasses clip, so that the clip starts and ends where the glasses
// rest.
constexpr float kGlassesY = 150;

// Vevo's talk lasts as long as her longest talking sound.
constexpr float kTalkLength = 2.6f;

// The topics in the order they come up, each with how Vevo feels about it and
// what she says.
struct Topic {
    // The file name within the therapist pictures.
    const char* picture;
    Emotion emotion;
    Talk talk;
};
// The first three rows are also the pictures the bubbles are built with, so the table needs at
// least as many rows as there are bubble places. Rows may share a sound.
constexpr Topic kTopics[] = {
    {"topic_belly", Emotion::Sad, Talk::Fat},
    {"topic_bicycle", Emotion::Angry, Talk::Crash},
    {"topic_skull", Emotion::Sad, Talk::Death},
    {"topic_boss", Emotion::Angry, Talk::Boss},
    {"topic_childhood", Emotion::Sad, Talk::Childhood},
    {"topic_broken_heart", Emotion::Sad, Talk::BrokenHeart},
    {"topic_phone", Emotion::Angry, Talk::BrokenHeart},
    {"topic_letters", Emotion::Angry, Talk::Boss},
};

engine::Sprite Art(const std::string& name, Vec2 size) {
    return kit::Picture("therapist/" + name, size);
}
// The heads turn about the base of the neck.
engine::Sprite VevoHead(const std::string& name) {
    // The pivot 0.08 of 300 puts the turning point 24 px above the picture's bottom. The three
    // faces share it, so a change of face doesn't shift the head.
    return kit::PictureFrom("therapist/" + name, {300, 300}, {0.5f, 0.08f});
}
engine::Sprite TherapistHead(const std::string& name) {
    // Turned about the base of the neck, 24 px above the picture's bottom.
    return kit::PictureFrom("therapist/" + name, {280, 330}, {0.5f, 24.0f / 330});
}

// A sine that starts at 0 and repeats after the given period: with a period of 0.5 s it reaches 1
// at 0.125 s and -1 at 0.375 s. Loops close smoothly when their length is a whole number of
// periods.
float Wave(float t, float period) {
    return std::sin(t / period * 2 * kPi);
}

// Faces and mouths are pictures side by side that animations switch on and
// off, so that no picture is handed over frame by frame.
const char* const kVevoFaces[] = {"Calm", "Sad", "Angry"};
// The order matches the list of mouth pictures in BuildVevo, just as the faces above match theirs.
const char* const kMouths[] = {"Calm", "Open", "Sad"};
void ShowOnly(engine::AnimationClip& clip, const std::string& group, const char* const (&names)[3],
              const std::string& shown) {
    // Writes a track for all three names, not just the one shown, so the picture from the clip
    // before is switched off. A name that isn't in the group would leave the head or mouth blank.
    for (const char* name : names)
        clip.AddActiveTrack(group + "/" + name, {{0, shown == name}});
}

// Talking: the mouth opens and shuts, the head moves with the words.
engine::AnimationClip TalkClip(const char* name, bool angry) {
    engine::AnimationClip clip(name, kTalkLength);
    ShowOnly(clip, "World/Vevo/Head", kVevoFaces, angry ? "Angry" : "Sad");
    // Talk can begin in the middle of the idle clip's blink; without this key the closed eyes
    // could stay on through the whole speech.
    clip.AddActiveTrack("World/Vevo/Head/Blink", {{0, false}});
    std::vector<engine::Keyframe<bool>> open;
    std::vector<engine::Keyframe<bool>> shut;
    // Seconds between flips of the mouth; anger makes it faster.
    const float beat = angry ? 0.12f : 0.18f;
    // Even beats open the mouth and odd ones shut it. The two tracks are exact opposites, so one
    // of the two pictures shows at a time. The sad clip gets 14 beats, the last at 13 * 0.18 =
    // 2.34 s.
    for (int i = 0; static_cast<float>(i) * beat < kTalkLength - 0.2f; ++i) {
        open.push_back({static_cast<float>(i) * beat, i % 2 == 0});
        shut.push_back({static_cast<float>(i) * beat, i % 2 != 0});
    }
    // Whatever the last beat was, the mouth is shut from 2.4 s to the end.
    open.push_back({kTalkLength - 0.2f, false});
    shut.push_back({kTalkLength - 0.2f, true});
    clip.AddActiveTrack("World/Vevo/Head/Mouth/Open", std::move(open));
    // The sad mouth serves as the shut one in both moods.
    clip.AddActiveTrack("World/Vevo/Head/Mouth/Sad", std::move(shut));
    // The calm mouth is on while she sits, so it has to be put away here or it would show under
    // the other two.
    clip.AddActiveTrack("World/Vevo/Head/Mouth/Calm", {{0, false}});
    clip.AddRotationTrack(
        "World/Vevo/Head", kit::SampleMotion<Vec3>(kTalkLength, kStep, [=](float t) {
            // Brings the head back to 0 over the last 0.4 s, the angle the sitting clip holds, so
            // the return to it doesn't jerk.
            const float fade = kit::EaseBetween(t, kTalkLength - 0.4f, kTalkLength, 1, 0);
            // Anger shakes the head 6 degrees either way twice a second; sadness lets it hang
            // between -8 and -4 degrees.
            const float swing = angry ? Wave(t, 0.5f) * 6 : -6 + Wave(t, 1.3f) * 2;
            return Vec3{0, 0, swing * fade};
        }));
    clip.AddRotationTrack(
        "World/Vevo/ArmLeft", kit::SampleMotion<Vec3>(kTalkLength, kStep, [=](float t) {
            // Fades the gesture but not the resting angle of -8, so the arm finishes exactly where
            // the sitting clip has it.
            const float fade = kit::EaseBetween(t, kTalkLength - 0.5f, kTalkLength, 1, 0);
            // Angry, the arm is up at -8 - 110 = -118 degrees after 0.3 s and shakes 18 degrees
            // about that; sad, it lifts just 20 degrees and keeps still.
            const float up = kit::EaseBetween(t, 0, 0.3f, 0, angry ? -110 : -20);
            const float shake = angry ? Wave(t, 0.35f) * 18 : 0;
            return Vec3{0, 0, -8 + (up + shake) * fade};
        }));
    clip.AddRotationTrack(
        "World/Vevo/ArmRight", kit::SampleMotion<Vec3>(kTalkLength, kStep, [=](float t) {
            const float fade = kit::EaseBetween(t, kTalkLength - 0.5f, kTalkLength, 1, 0);
            // Starts a tenth of a second after the left arm, and shakes with a different period,
            // so the two arms don't move as one. Angry, it goes up to 8 + 95 = 103 degrees.
            const float up = kit::EaseBetween(t, 0.1f, 0.4f, 0, angry ? 95 : 30);
            const float shake = angry ? Wave(t + 0.1f, 0.3f) * 16 : 0;
            return Vec3{0, 0, 8 + (up + shake) * fade};
        }));
    // Set at the clip's last moment, so the manager hears of it when the talk has run its full
    // length.
    clip.AddEvent<Screen8Manager>(kTalkLength, &Screen8Manager::OnFinishedTalking);
    return clip;
}

engine::AnimationClip VevoIdleClip() {
    engine::AnimationClip clip("Sitting", 3.0f, engine::Wrap::Loop);
    // Face and mouth are set back here, since the talking clips leave theirs switched on.
    ShowOnly(clip, "World/Vevo/Head", kVevoFaces, "Calm");
    ShowOnly(clip, "World/Vevo/Head/Mouth", kMouths, "Calm");
    // A blink of 0.15 s in each three-second loop.
    clip.AddActiveTrack("World/Vevo/Head/Blink", {{0, false}, {1.9f, true}, {2.05f, false}});
    clip.AddScaleTrack(
        "World/Vevo/Body", kit::SampleMotion<Vec3>(3.0f, kStep, [](float t) {
            // A breath: the height goes from 1 to 1.012 at 1.5 s and back to 1 at 3 s. The body's
            // pivot is at its bottom, so it swells upwards and stays on the couch.
            return Vec3{1, 1 + 0.012f * (0.5f - 0.5f * std::cos(t / 3 * 2 * kPi)), 1};
        }));
    // The single keys here and for the arms hold the resting pose that the talking clips fade back
    // to.
    clip.AddRotationTrack("World/Vevo/Head", {{0, {0, 0, 0}}});
    clip.AddRotationTrack("World/Vevo/ArmLeft", {{0, {0, 0, -8}}});
    clip.AddRotationTrack("World/Vevo/ArmRight", {{0, {0, 0, 8}}});
    return clip;
}

// The therapist takes notes while she listens: her arm scribbles.
engine::AnimationClip TherapistIdleClip() {
    engine::AnimationClip clip("Notes", 2.0f, engine::Wrap::Loop);
    // Sets the ordinary face again in case a yawn was shown before; the pen and tissues below are
    // reset in the same way.
    clip.AddActiveTrack("World/Therapist/Head/Face", {{0, true}});
    clip.AddActiveTrack("World/Therapist/Head/Yawn", {{0, false}});
    clip.AddRotationTrack("World/Therapist/Arm", kit::SampleMotion<Vec3>(2.0f, kStep, [](float t) {
                              // A quick scribble over a slow drift, within 7 degrees of rest. The
                              // periods 0.5 and 2 s both fit the 2 s loop, so its end meets its
                              // start.
                              return Vec3{0, 0, kArmRest + 4 * Wave(t, 0.5f) + 3 * Wave(t, 2.0f)};
                          }));
    clip.AddActiveTrack("World/Therapist/Arm/Pen", {{0, true}});
    clip.AddActiveTrack("World/Therapist/Arm/Tissues", {{0, false}});
    return clip;
}

engine::AnimationClip TissueClip() {
    const float length = 3.2f;
    engine::AnimationClip clip("OfferTissue", length);
    // Her hand is without the pen for the whole clip and gets it back at the end.
    clip.AddActiveTrack("World/Therapist/Arm/Pen", {{0, false}, {length, true}});
    // The box appears just after the arm sets off and goes just before it is back at rest.
    clip.AddActiveTrack("World/Therapist/Arm/Tissues", {{0, false}, {0.3f, true}, {2.9f, false}});
    clip.AddRotationTrack("World/Therapist/Arm",
                          kit::SampleMotion<Vec3>(length, kStep, [=](float t) {
                              // The second ease takes away what the first one added, which works
                              // because an ease keeps its end value once its time is over. At 1.5
                              // s the sum is 24 - 104 - 0 = -80 degrees; at 3 s it is 24 again.
                              return Vec3{0, 0,
                                          kArmRest + kit::EaseBetween(t, 0.2f, 1.0f, 0, kArmOffer) -
                                              kit::EaseBetween(t, 2.3f, 3.0f, 0, kArmOffer)};
                          }));
    clip.AddRotationTrack(
        "World/Therapist/Head", kit::SampleMotion<Vec3>(length, kStep, [=](float t) {
            // The head leans 8 degrees with the offer and straightens as the arm returns.
            return Vec3{0, 0,
                        kit::EaseBetween(t, 0, 0.8f, 0, 8) - kit::EaseBetween(t, 2.3f, 3.0f, 0, 8)};
        }));
    return clip;
}

// She pushes her glasses up her nose, looks hard at Vevo, and lets them drop.
engine::AnimationClip GlassesClip() {
    const float length = 1.8f;
    engine::AnimationClip clip("RaiseGlasses", length);
    auto lift = [](float t) {
        // Up 22 px between 0.2 and 0.5 s, held until 1.2 s, down again by 1.5 s.
        return kit::EaseBetween(t, 0.2f, 0.5f, 0, 22) - kit::EaseBetween(t, 1.2f, 1.5f, 0, 22);
    };
    clip.AddPositionTrack("World/Therapist/Head/Glasses",
                          kit::SampleMotion<Vec3>(length, kStep, [=](float t) {
                              // A position track works in world units, so the pixel position is
                              // converted, as the builder does when it places the glasses. The
                              // point is relative to her head, and the glasses therefore follow
                              // its turn as well.
                              return kit::WorldPoint({0, kGlassesY + lift(t)});
                          }));
    // The turn starts 0.1 s after the glasses and ends 0.1 s after them, so the head trails the
    // hand-sized movement a little.
    clip.AddRotationTrack(
        "World/Therapist/Head", kit::SampleMotion<Vec3>(length, kStep, [](float t) {
            return Vec3{
                0, 0,
                kit::EaseBetween(t, 0.3f, 0.6f, 0, 6) - kit::EaseBetween(t, 1.2f, 1.6f, 0, 6)};
        }));
    return clip;
}

engine::AnimationClip YawnClip() {
    const float length = 2.4f;
    engine::AnimationClip clip("Yawn", length);
    // This track and the next flip at the same times with opposite values, so there is one head
    // picture to be seen at each moment.
    clip.AddActiveTrack("World/Therapist/Head/Face", {{0, true}, {0.9f, false}, {2.1f, true}});
    clip.AddActiveTrack("World/Therapist/Head/Yawn", {{0, false}, {0.9f, true}, {2.1f, false}});
    // The head begins to tip back 0.2 s before the yawning picture comes on, and is still on its
    // way up when the ordinary face returns at 2.1 s.
    clip.AddRotationTrack(
        "World/Therapist/Head", kit::SampleMotion<Vec3>(length, kStep, [](float t) {
            return Vec3{
                0, 0,
                kit::EaseBetween(t, 0.7f, 1.2f, 0, -12) - kit::EaseBetween(t, 1.9f, 2.3f, 0, -12)};
        }));
    return clip;
}

// The visit is over: Vevo stops mid-sentence (so her talk never brings the
// bubbles back) and the therapist nods and puts her pen away. The trigger
// lives on Vevo's layer, which is why this clip moves the therapist too.
engine::AnimationClip VisitOverClip() {
    const float length = 1.6f;
    engine::AnimationClip clip("VisitOver", length);
    ShowOnly(clip, "World/Vevo/Head", kVevoFaces, "Calm");
    ShowOnly(clip, "World/Vevo/Head/Mouth", kMouths, "Calm");
    // As in the talking clips, this ends a blink that the trigger may have cut into.
    clip.AddActiveTrack("World/Vevo/Head/Blink", {{0, false}});
    // The arms go straight to rest, because the trigger can arrive while they are raised in an
    // angry talk.
    clip.AddRotationTrack("World/Vevo/ArmLeft", {{0, {0, 0, -8}}});
    clip.AddRotationTrack("World/Vevo/ArmRight", {{0, {0, 0, 8}}});
    // Two full swings of 0.8 s each, up to 6 degrees, first reached at 0.2 s. The ease fades them
    // out from 1 s, so both heads come to rest at 0.
    auto nod = [=](float t) {
        return Vec3{
            0, 0, 6 * std::sin(t / length * 2 * kPi * 2) * kit::EaseBetween(t, 1.0f, length, 1, 0)};
    };
    clip.AddRotationTrack("World/Vevo/Head", kit::SampleMotion<Vec3>(length, kStep, nod));
    clip.AddRotationTrack("World/Therapist/Head", kit::SampleMotion<Vec3>(length, kStep, nod));
    clip.AddActiveTrack("World/Therapist/Arm/Pen", {{0, true}, {0.4f, false}});
    return clip;
}

engine::AnimationGraph ScreenGraph() {
    engine::AnimationGraph graph;
    // Talk starts from Sitting alone, so a second talk trigger can't cut into a running one.
    // VisitOver can be entered from any state and has no way out, which keeps Vevo quiet for the
    // rest of the visit.
    graph.AddLayer("Vevo")
        .AddState("Sitting", VevoIdleClip())
        .AddState("SadTalking", TalkClip("SadTalking", false))
        .AddState("AngryTalking", TalkClip("AngryTalking", true))
        .AddState("VisitOver", VisitOverClip())
        .AddTransition("Sitting", "SadTalking", engine::When::Trigger("StartSadTalking"))
        .AddTransition("Sitting", "AngryTalking", engine::When::Trigger("StartAngryTalking"))
        .AddTransition("SadTalking", "Sitting", engine::When::AtEnd())
        .AddTransition("AngryTalking", "Sitting", engine::When::AtEnd())
        .AddAnyStateTransition("VisitOver", engine::When::Trigger("TimeUp"));
    // A layer of its own lets the therapist gesture while Vevo talks. Gestures start from Notes
    // and return to it at their end, so one can't break into another.
    graph.AddLayer("Therapist")
        .AddState("Notes", TherapistIdleClip())
        .AddState("OfferTissue", TissueClip())
        .AddState("RaiseGlasses", GlassesClip())
        .AddState("Yawn", YawnClip())
        .AddTransition("Notes", "OfferTissue", engine::When::Trigger("OfferTissue"))
        .AddTransition("Notes", "RaiseGlasses", engine::When::Trigger("RaiseGlasses"))
        .AddTransition("Notes", "Yawn", engine::When::Trigger("Yawn"))
        .AddTransition("OfferTissue", "Notes", engine::When::AtEnd())
        .AddTransition("RaiseGlasses", "Notes", engine::When::AtEnd())
        .AddTransition("Yawn", "Notes", engine::When::AtEnd());
    return graph;
}

// One bubble's controller: it pops up, bobs, swells when chosen and shrinks
// away. A drop asked of a bubble already down is taken and does nothing.
engine::AnimationGraph BubbleGraph() {
    // Scales width and height alike and leaves depth at 1.
    auto scale = [](float s) { return Vec3{s, s, 1}; };
    engine::AnimationClip rise("Rise", 0.35f);
    // Overshoots to 1.12 at 0.22 s, then settles at 1, the scale at which Float begins.
    rise.AddScaleTrack("", {{0, scale(0)}, {0.22f, scale(1.12f)}, {0.35f, scale(1)}});
    engine::AnimationClip idle("Float", 2.4f, engine::Wrap::Loop);
    idle.AddScaleTrack("", kit::SampleMotion<Vec3>(2.4f, kStep, [=](float t) {
                           // Swells to 1.025 in the middle of the loop and is back at 1 at its
                           // end.
                           return scale(1 + 0.025f * (0.5f - 0.5f * std::cos(t / 2.4f * 2 * kPi)));
                       }));
    // The sway takes the same 2.4 s as the swelling, so both close together.
    idle.AddRotationTrack("", kit::SampleMotion<Vec3>(2.4f, kStep, [](float t) {
                              return Vec3{0, 0, 3 * Wave(t, 2.4f)};
                          }));
    engine::AnimationClip clicked("Clicked", 0.3f);
    clicked.AddScaleTrack("", {{0, scale(1)}, {0.15f, scale(1.2f)}, {0.3f, scale(1.1f)}});
    // Straightens the bubble, which may have been caught up to 3 degrees askew in its sway.
    clicked.AddRotationTrack("", {{0, {0, 0, 0}}});
    engine::AnimationClip drop("Drop", 0.3f);
    // One clip serves for a bubble dropped from Float, at 1 to 1.025, and from Clicked, at 1.1;
    // its first scale of 1.05 lies between them.
    drop.AddScaleTrack("", {{0, scale(1.05f)}, {0.3f, scale(0)}});
    engine::AnimationClip hidden("Down", 0.1f);
    hidden.AddScaleTrack("", {{0, scale(0)}});
    engine::AnimationGraph graph;
    // Rise comes first, so a bubble pops up when it is first activated and later whenever
    // BubbleRise is set. Clicked has no timed way out: the chosen bubble stays swollen until it is
    // told to drop. Down likewise waits, at scale 0, for the next rise; the object itself stays
    // active.
    graph.AddLayer("Base")
        .AddState("Rise", std::move(rise))
        .AddState("Float", std::move(idle))
        .AddState("Clicked", std::move(clicked))
        .AddState("Drop", std::move(drop))
        .AddState("Down", std::move(hidden))
        .AddTransition("Rise", "Float", engine::When::AtEnd())
        .AddAnyStateTransition("Rise", engine::When::Trigger("BubbleRise"))
        .AddAnyStateTransition("Clicked", engine::When::Trigger("ClickedBubble"))
        .AddTransition("Rise", "Drop", engine::When::Trigger("BubbleDrop"))
        .AddTransition("Float", "Drop", engine::When::Trigger("BubbleDrop"))
        .AddTransition("Clicked", "Drop", engine::When::Trigger("BubbleDrop"))
        .AddTransition("Drop", "Down", engine::When::Trigger("BubbleDrop"))
        .AddTransition("Drop", "Down", engine::When::AtEnd())
        .AddTransition("Down", "Down", engine::When::Trigger("BubbleDrop"));
    return graph;
}

engine::SceneObject& Bubble(engine::SceneObject& world, const std::string& name, Vec2 place,
                            engine::Sprite bubble, engine::Sprite content, Vec2 contentAt) {
    auto& renderer = kit::WorldSpriteAtPixels(world, name, std::move(bubble), place, kBubbleOrder);
    // The content is a child, so it grows, sways and shrinks with its bubble. It is drawn one
    // order higher, or the bubble would cover it.
    kit::WorldSpriteAtPixels(renderer.sceneObject(), "Topic", std::move(content), contentAt,
                             kBubbleOrder + 1);
    // A controller per bubble lets one be clicked while the others drop.
    renderer.sceneObject().AddComponent<engine::AnimationController>().SetGraph(BubbleGraph());
    renderer.sceneObject().SetActive(false);  // shown by activation the first time
    return renderer.sceneObject();
}

void BuildVevo(engine::SceneObject& world) {
    // The couch belongs to the world and not to Vevo's group, so it isn't touched by anything that
    // moves the group.
    kit::WorldSpriteAtPixels(world, "Couch", Art("couch", {1000, 460}), {-430, -290},
                             kFurnitureOrder);
    engine::SceneObject& vevo = kit::WorldGroupAtPixels(world, "Vevo", kVevo);
    // Placed by its bottom edge at -330, which the breathing scale relies on.
    kit::WorldSpriteAtPixels(vevo, "Body",
                             kit::PictureFrom("therapist/vevo_seated", {400, 380}, {0.5f, 0.0f}),
                             {0, -330}, kPeopleOrder);
    // The group's origin is the base of the neck: faces are placed on it by their pivots, and
    // turning the group turns blink and mouth along with the face.
    engine::SceneObject& head = kit::WorldGroupAtPixels(vevo, "Head", {0, 20});
    // Listed in the order of kVevoFaces, as the index ties a picture to the name the clips use.
    const char* faces[] = {"vevo_head", "vevo_head_sad", "vevo_head_angry"};
    for (int i = 0; i < 3; ++i)
        kit::WorldSpriteAtPixels(head, kVevoFaces[i], VevoHead(faces[i]), {0, 0}, kPeopleOrder + 2)
            .sceneObject()
            .SetActive(i == 0);
    // Lies one order above the faces, so the same blink works over whichever is shown.
    kit::WorldSpriteAtPixels(head, "Blink", Art("vevo_blink", {124, 62}), {0, 114},
                             kPeopleOrder + 3)
        .sceneObject()
        .SetActive(false);
    engine::SceneObject& mouth = kit::WorldGroupAtPixels(head, "Mouth", {0, 60});
    // Listed in the order of kMouths, for the same reason as the faces.
    const char* mouths[] = {"mouth_calm", "mouth_open", "mouth_sad"};
    for (int i = 0; i < 3; ++i)
        kit::WorldSpriteAtPixels(mouth, kMouths[i], Art(mouths[i], {90, 60}), {0, 0},
                                 kPeopleOrder + 3)
            .sceneObject()
            .SetActive(i == 0);
    // The pivot 0.88 of 250 sets the shoulder 30 px below the top of the picture. Both arms use
    // the same picture; their resting turns of -8 and 8 degrees come from the clips.
    kit::WorldSpriteAtPixels(vevo, "ArmLeft",
                             kit::PictureFrom("therapist/vevo_arm", {100, 250}, {0.5f, 0.88f}),
                             {-105, -20}, kPeopleOrder + 4);
    kit::WorldSpriteAtPixels(vevo, "ArmRight",
                             kit::PictureFrom("therapist/vevo_arm", {100, 250}, {0.5f, 0.88f}),
                             {105, -20}, kPeopleOrder + 4);
}

void BuildTherapist(engine::SceneObject& world) {
    kit::WorldSpriteAtPixels(world, "Armchair", Art("armchair", {600, 520}), {540, -280},
                             kFurnitureOrder);
    // The parts below are placed relative to this group, so kTherapist moves her as a whole; the
    // armchair has to be moved separately.
    engine::SceneObject& therapist = kit::WorldGroupAtPixels(world, "Therapist", kTherapist);
    kit::WorldSpriteAtPixels(therapist, "Body",
                             kit::PictureFrom("therapist/therapist_body", {420, 420}, {0.5f, 0.0f}),
                             {0, -330}, kPeopleOrder);
    engine::SceneObject& head = kit::WorldGroupAtPixels(therapist, "Head", {0, 30});
    kit::WorldSpriteAtPixels(head, "Face", TherapistHead("therapist_head"), {0, 0},
                             kPeopleOrder + 2);
    // Same size, pivot, place and order as the ordinary face, so the clips can swap the two
    // without a visible shift.
    kit::WorldSpriteAtPixels(head, "Yawn", TherapistHead("therapist_head_yawn"), {0, 0},
                             kPeopleOrder + 2)
        .sceneObject()
        .SetActive(false);
    // A separate picture above both faces, so that the glasses can be lifted and stay on during a
    // yawn.
    kit::WorldSpriteAtPixels(head, "Glasses", Art("glasses", {200, 70}), {0, kGlassesY},
                             kPeopleOrder + 3);
    // Her right arm: it writes with the pen, or holds out the tissues.
    auto& arm = kit::WorldSpriteAtPixels(
        therapist, "Arm", kit::PictureFrom("therapist/therapist_arm", {120, 200}, {0.5f, 0.85f}),
        {-110, -10}, kPeopleOrder + 6);
    // The angle about which the note-taking clip scribbles, so the arm is already in place before
    // the clip runs.
    arm.sceneObject().SetLocalEulerAngles({0, 0, kArmRest});
    // Drawn just behind the arm, while the tissues are drawn just in front of it.
    kit::WorldSpriteAtPixels(arm.sceneObject(), "Pen", Art("pen", {40, 120}), {20, -120},
                             kPeopleOrder + 5);
    // The box is held upright when the arm is held out.
    engine::SceneObject& tissues =
        kit::WorldSpriteAtPixels(arm.sceneObject(), "Tissues", Art("tissues", {150, 130}),
                                 {0, -160}, kPeopleOrder + 7)
            .sceneObject();
    // Cancels the turn of the outstretched arm: the arm stands at -80 degrees and the box at 80
    // within it, which adds up to 0.
    tissues.SetLocalEulerAngles({0, 0, -(kArmRest + kArmOffer)});
    tissues.SetActive(false);
}

void BuildWorld(engine::SceneObject& screen, Screen8Manager& manager) {
    engine::SceneObject& world = kit::WorldGroupAtPixels(screen, "World", {0, 0});

    engine::SceneObject& clock = kit::WorldGroupAtPixels(world, "Clock", kClock);
    kit::WorldSpriteAtPixels(clock, "Face", kit::Picture("common/wall_clock", {220, 220}), {0, 0},
                             2);
    // Both hands turn about a point roughly 17 px above their bottom end, 0.18 of 94 for this one
    // and 0.13 of 128 for the other, which leaves a short tail past the pin.
    auto& hours = kit::WorldSpriteAtPixels(
        clock, "HourHand", kit::PictureFrom("common/clock_hand_hour", {34, 94}, {0.5f, 0.18f}),
        {0, 0}, 3);
    auto& minutes = kit::WorldSpriteAtPixels(
        clock, "MinuteHand", kit::PictureFrom("common/clock_hand_minute", {28, 128}, {0.5f, 0.13f}),
        {0, 0}, 4);
    hours.sceneObject().SetLocalEulerAngles({0, 0, -90});  // three o'clock
    kit::WorldSpriteAtPixels(clock, "Pin", kit::Picture("common/clock_pin", {30, 30}), {0, 0}, 5);
    // The manager gets the hands' objects, so it can turn them without looking them up by name.
    manager.mMinutes = &minutes.sceneObject();
    manager.mHours = &hours.sceneObject();

    BuildVevo(world);
    BuildTherapist(world);

    // The index picks both the place and the topic, and the bubbles reach the manager in this
    // order, the same as that of the canvas marks.
    for (std::size_t i = 0; i < std::size(kBubblePlaces); ++i) {
        engine::SceneObject& bubble =
            Bubble(world, "Bubble" + std::to_string(i), kBubblePlaces[i],
                   Art("bubble", kBubbleSize), Art(kTopics[i].picture, {150, 150}), {0, 10});
        // The bubble lives in the world, so its grown place is converted from pixels; the mark on
        // the canvas gets the same place unconverted.
        kit::KeepSizeOnPicture(
            bubble,
            kit::WorldPoint(kit::GrowthCentre(kBubblePlaces[i], kBubblePlacesGrown[i])).xy());
        manager.mBubbles.emplace_back(&bubble);
    }
    // Fills three lists in step: an index into one has to mean the same topic in the others, so
    // add to all three or to none.
    for (const Topic& topic : kTopics) {
        manager.mBubbleSprites.push_back(Art(topic.picture, {150, 150}));
        manager.mEmotions.push_back(topic.emotion);
        manager.mVevoTalkingSounds.push_back(topic.talk);
    }
    // Uses the same graph as Vevo's bubbles, so it answers to the same rise and drop triggers, but
    // it has no mark on the canvas to press.
    manager.mTherapistBubble =
        &Bubble(world, "TherapistBubble", kTherapistBubble, Art("speech_bubble", {330, 260}),
                Art("murmur", {170, 120}), {-6, 24});
    // Made at the size of the topic pictures, 150 by 150.
    manager.timeUpBubbleSprite = Art("time_up", {150, 150});
}

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, Screen8Manager& manager) {
    // Order 100 keeps the marks and the closing card in front of the world, whose highest order is
    // 61.
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 100);
    // The room behind the world, at its own size so that it lines up with the
    // world on every display.
    auto& background =
        kit::Image(canvas, "BackgroundImage", kit::Picture("therapist/background", {2880, 1920}),
                   kit::kCentre, {0, 0});
    // The background needs a canvas of its own to leave the parent's order: at 100 it would cover
    // the whole world, at -100 it lies behind it.
    auto& behind = background.sceneObject().AddComponent<engine::Canvas>();
    behind.SetOverrideSorting(true);
    behind.SetSortingOrder(-100);

    const char* names[] = {"UIBubbleOne", "UIBubbleTwo", "UIBubbleThree"};
    // Pointers to the manager's fields, in the order of the names above, so that the loop can fill
    // them by index.
    engine::Ref<engine::SceneObject>* fields[] = {&manager.mUIBubbleOne, &manager.mUIBubbleTwo,
                                                  &manager.mUIBubbleThree};
    for (std::size_t i = 0; i < 3; ++i) {
        // The mark has the centre of the bubble with the same index and nearly its size, 250 by
        // 250 against 250 by 240.
        auto& mark = kit::Image(canvas, names[i], kit::Picture("common/mark_circle", {250, 250}),
                                kit::kCentre, kBubblePlaces[i]);
        // Must use the same two places as the world bubble, or the mark and the picture would part
        // on upright windows.
        kit::KeepSizeOnPicture(mark.sceneObject(),
                               kit::GrowthCentre(kBubblePlaces[i], kBubblePlacesGrown[i]));
        *fields[i] = &mark.sceneObject();
    }
    therapist::BuildTherapistCues(screen, canvas, manager);
}

}  // namespace

engine::SceneObject& BuildTherapistScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("TherapistScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    // Added before the canvas and the world, because both builders write their parts into its
    // fields.
    auto& manager = screen.AddComponent<Screen8Manager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(ScreenGraph());
    BuildCanvas(scene, screen, manager);
    BuildWorld(screen, manager);
    return screen;
}

}  // namespace content
