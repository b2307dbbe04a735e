/*
 * Lays out the post office screen and bakes its movements into animation clips: Vevo takes a
 * letter from the pile, lays it on the desk, stamps it and sends it to the sack, while the boss
 * can burst in alongside. Motions are plain functions of time in design pixels, sampled into keys,
 * and the constants behind them also place the sprites, so resting poses and clip ends agree. The
 * builders hand Screen7Manager pointers to sprites and images; named triggers start the clips, and
 * clip events call back into the manager. Clips find their targets by object path below the
 * screen, so an object's name and the paths that use it must change together.
 */
#include "content/chapter2/post_office/post_office_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/chapter2/post_office/post_office_cues.h"
#include "content/common/eased_keys.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "screens/post_office/screen7_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Screen7Manager;
namespace kit = content::kit;

// Sorting orders of the world, back to front.
constexpr int kBossOrder = 5;
constexpr int kVevoOrder = 10;
constexpr int kCounterOrder = 20;
// With five items, item 0 gets order 35 and item 4 gets 31, while the tray is at 29 and its front
// at 36. The whole stack has to stay below kMailOrder, or the pile would cover the letter being
// carried.
constexpr int kPileOrder = 30;  // item 0 on top: kPileOrder + pile size
constexpr int kMailOrder = 40;
// Above the letter (40) and its postmark (41), so the mitten covers what it holds, and above the
// counter (20), although the body these arms belong to is drawn behind it.
constexpr int kArmOrder = 45;
// In front of the letter, so a stamped one slides behind the sack's picture instead of across it.
constexpr int kSackOrder = 50;

// Places in design pixels (origin in the middle, y up).
constexpr Vec2 kVevo{0, 60};
// Both shoulders are given in the screen's frame for Vevo standing at kVevo. BuildWorld subtracts
// kVevo to place the arms under her, which puts this one at (-112, 30) from her origin. Moving
// kVevo alone would leave the shoulders where they are on screen.
constexpr Vec2 kLeftShoulder{-112, 90};
constexpr Vec2 kRightShoulder{112, 90};
constexpr float kArmLength = 230;  // shoulder to the middle of the mitten
// Between stamps her right arm rests out to her side, the stamp standing on
// the desk rather than hanging in front of the counter.
constexpr float kStampRest = 34;
// Used by the world and the canvas alike: the pile's sprites, the mark over it and the arrow are
// all placed from this point, so they move together.
constexpr Vec2 kPile{-540, -90};
constexpr Vec2 kSack{470, -40};
constexpr Vec2 kClock{-620, 380};
// Low and in from the right edge, clear of the pause button in the corner.
constexpr Vec2 kBossIn{560, 20};
constexpr float kBossOutX = 1500;
// Without the lean the top letter is about 445 pixels from her left shoulder, far beyond the 230
// of kArmLength. Leaning 250 brings the distance down to about 221, so the mitten lands on the
// letter.
constexpr float kVevoLean = -250;  // how far she leans to the pile

// The key times inside the clips are written out as numbers and do not scale with these lengths.
// The pick-up's last arm move, for instance, ends at 1.3, exactly this length; shortening it would
// cut the arm off before it is back at rest.
constexpr float kPickupLength = 1.3f;
constexpr float kStampLength = 1.1f;
constexpr float kBossLength = 3.6f;
constexpr float kStep = 1.0f / 30;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = 180.0f / kPi;

// The pile, item 0 (taken next) first: small offsets so the edges show.
const Vec2 kPileOffsets[] = {{4, 44}, {-10, 30}, {12, 18}, {-6, 6}, {8, -6}};
// Runs parallel to kPileOffsets: BuildWorld counts the offsets and uses the same index here, so
// both need the same number of entries.
const float kPileTilts[] = {-3, 4, -6, 2, -2};
const char* const kParcels[] = {"letter_cream", "letter_sky", "letter_blush", "parcel_small",
                                "parcel_tall"};
constexpr Vec2 kMailSize{230, 160};

// All parcels are asked for at one size, so the pile and the hand can show any of them in the same
// place.
engine::Sprite Mail(const char* name) {
    return kit::Picture(std::string("post_office/") + name, kMailSize);
}

// The angle that points an arm from `shoulder` at `target` (0: straight down,
// positive turns the hand to the right).
float AngleTo(Vec2 shoulder, Vec2 target) {
    // The sideways distance comes first and the drop second, which puts zero straight down: a
    // target right below gives 0, one level with the shoulder on its right gives 90.
    return std::atan2(target.x - shoulder.x, shoulder.y - target.y) * kDegrees;
}
// The inverse of AngleTo: walks `length` from the shoulder along that angle. At 0 degrees the hand
// is `length` straight below the shoulder.
Vec2 HandAt(Vec2 shoulder, float degrees, float length) {
    const float a = degrees / kDegrees;
    return {shoulder.x + length * std::sin(a), shoulder.y - length * std::cos(a)};
}

// Vevo's lean towards the pile and her left arm through a pick-up.
struct Pickup {
    float rest = -12;
    // Aims from the shoulder as it stands at full lean, not at rest: from (-362, 90) to item 0 at
    // (-536, -46), about -52 degrees.
    float reach = AngleTo(kLeftShoulder + Vec2{kVevoLean, 0}, kPile + kPileOffsets[0]);
    float lay = 8;

    // Leans out until 0.35, stays there until 0.4 and is upright again at 0.8. The short hold
    // relies on EaseBetween keeping its end value past its range, as the other motions here do.
    float lean(float t) const {
        return t < 0.4f ? kit::EaseBetween(t, 0, 0.35f, 0, kVevoLean)
                        : kit::EaseBetween(t, 0.4f, 0.8f, kVevoLean, 0);
    }
    // Three stages that join at shared angles: rest to reach, reach to lay by 0.85, then a pause
    // on the desk until 1.0 before the arm returns to rest. Changing an angle in one place keeps
    // the joins intact because the stages share the fields.
    float arm(float t) const {
        if (t < 0.4f) return kit::EaseBetween(t, 0, 0.35f, rest, reach);
        if (t < 1.0f) return kit::EaseBetween(t, 0.4f, 0.85f, reach, lay);
        return kit::EaseBetween(t, 1.0f, 1.3f, lay, rest);
    }
    // The middle of the mitten, in the screen's frame.
    Vec2 hand(float t) const {
        // The shoulder travels with the lean, so it is added before the arm's angle is applied. At
        // 0.35 this gives about (-543, -52), within ten pixels of the top letter's centre.
        return HandAt(kLeftShoulder + Vec2{lean(t), 0}, arm(t), kArmLength);
    }
    // The clamp ties the letter to the hand only from the grab to the laying down. Before 0.35 it
    // waits at the pile, and after 0.85 it stays on the desk while the arm goes back without it.
    Vec2 mail(float t) const { return hand(std::clamp(t, 0.35f, 0.85f)) + Vec2{0, -10}; }
};

// Where the letter lies while it waits for the stamp.
Vec2 DeskLetter() {
    // Any time from 0.85 on gives the same spot, about (-80, -148). Taking it from the pick-up's
    // own motion makes the stamp clip start exactly where that clip leaves the letter.
    return Pickup{}.mail(1.0f);
}

engine::AnimationClip PickupClip() {
    const Pickup motion;
    engine::AnimationClip clip("PickupMail", kPickupLength);
    clip.AddPositionTrack("World/Vevo", kit::SampleMotion<Vec3>(kPickupLength, kStep, [&](float t) {
                              return kit::WorldPoint(kVevo + Vec2{motion.lean(t), 0});
                          }));
    // Only the angle is animated: the arm is a child of Vevo, so her position track already
    // carries it through the lean.
    clip.AddRotationTrack("World/Vevo/ArmLeft",
                          kit::SampleMotion<Vec3>(kPickupLength, kStep, [&](float t) {
                              return Vec3{0, 0, motion.arm(t)};
                          }));
    // The letter is a child of World, not of the arm, so its path is worked out in the screen's
    // frame with the lean included. That also keeps it level while the arm swings.
    clip.AddPositionTrack("World/MailInHand",
                          kit::SampleMotion<Vec3>(kPickupLength, kStep, [&](float t) {
                              return kit::WorldPoint(motion.mail(t));
                          }));
    clip.AddActiveTrack("World/MailInHand", {{0, false}, {0.35f, true}});
    // StampMail leaves the postmark switched on, so each pick-up clears it before the next letter
    // appears.
    clip.AddActiveTrack("World/MailInHand/Postmark", {{0, false}});
    // The same moment at which the hand arrives and the held letter appears, so the pile gives up
    // its top item just as the hand takes one.
    clip.AddEvent<Screen7Manager>(0.35f, &Screen7Manager::PushMailUp);
    // The stamp is offered once she holds the letter: a press before that
    // could not be taken, and a pile tap after it would lose it.
    clip.AddEvent<Screen7Manager>(kPickupLength, &Screen7Manager::OnWaitForStamp);
    return clip;
}

engine::AnimationClip StampClip() {
    const float rest = kStampRest;
    const Vec2 letter = DeskLetter();
    const float slam = AngleTo(kRightShoulder, letter);
    // The hand goes 28 degrees further out than the point of impact. With the letter at about
    // (-80, -148) the slam is near -39 degrees and the raise near -67.
    const float raised = slam - 28;
    auto arm = [=](float t) {
        if (t < 0.2f) return kit::EaseBetween(t, 0, 0.2f, rest, raised);
        if (t < 0.3f) {
            const float p = (t - 0.2f) / 0.1f;  // falls fast, lands hard
            // Squaring makes the fall speed up: halfway through it has covered a quarter of the
            // swing, about 7 of the 28 degrees.
            return raised + (slam - raised) * p * p;
        }
        // Until 0.42 this stays at the slam angle, so the stamp rests on the letter for a moment
        // before the arm lifts.
        return kit::EaseBetween(t, 0.42f, 0.72f, slam, rest);
    };
    // The letter lies still until 0.55, then crosses to the sack in 0.4 seconds on half a sine
    // wave: no lift at either end and 60 pixels at 0.75, midway.
    auto mail = [=](float t) {
        const float x = kit::EaseBetween(t, 0.55f, 0.95f, letter.x, kSack.x);
        const float lift =
            std::sin(std::clamp((t - 0.55f) / 0.4f, 0.0f, 1.0f) * std::numbers::pi_v<float>) * 60;
        return kit::WorldPoint({x, letter.y + lift});
    };
    engine::AnimationClip clip("StampMail", kStampLength);
    clip.AddRotationTrack("World/Vevo/ArmRight",
                          kit::SampleMotion<Vec3>(kStampLength, kStep, [&](float t) {
                              return Vec3{0, 0, arm(t)};
                          }));
    clip.AddPositionTrack("World/MailInHand", kit::SampleMotion<Vec3>(kStampLength, kStep, mail));
    // Squashes at the impact, then shrinks on the way to the sack. The last key restores full size
    // after the letter is hidden at 0.95; PickupMail has no scale track, so without it the next
    // letter would start out small.
    clip.AddScaleTrack("World/MailInHand", {{0, {1, 1, 1}},
                                            {0.3f, {1.06f, 0.9f, 1}},
                                            {0.4f, {1, 1, 1}},
                                            {0.6f, {1, 1, 1}},
                                            {0.95f, {0.55f, 0.55f, 1}},
                                            {kStampLength, {1, 1, 1}}});
    clip.AddActiveTrack("World/MailInHand/Postmark", {{0, false}, {0.3f, true}});
    clip.AddActiveTrack("World/MailInHand", {{0, true}, {0.95f, false}});
    return clip;
}

// The pile rises a little as the next item comes up, and a new one slips in below.
engine::AnimationClip PushUpClip() {
    engine::AnimationClip clip("PushMailUp", 0.5f);
    // The lift is 0 at both ends, so the pile returns to kPile and the clip can be played again
    // without a drift.
    clip.AddPositionTrack("World/MailPile", kit::SampleMotion<Vec3>(0.5f, kStep, [](float t) {
                              const float lift = t < 0.15f
                                                     ? kit::EaseBetween(t, 0, 0.15f, 0, 16)
                                                     : kit::EaseBetween(t, 0.15f, 0.5f, 16, 0);
                              return kit::WorldPoint(kPile + Vec2{0, lift});
                          }));
    // Both calls come at the top of the 16-pixel lift, so the items change while the pile is
    // moving rather than at rest.
    clip.AddEvent<Screen7Manager>(0.15f, &Screen7Manager::ReplaceMail);
    clip.AddEvent<Screen7Manager>(0.15f, &Screen7Manager::RearrangeMailPile);
    return clip;
}

// The boss bursts in from the right, shakes a fist at the clock and goes.
engine::AnimationClip BossClip() {
    auto x = [](float t) {
        if (t < 1.0f) {
            const float p = std::clamp(t / 0.55f, 0.0f, 1.0f);
            // OutBack runs a little past its target before settling, so he overshoots to the left
            // of kBossIn and swings back by 0.55. He then stands until 2.9 and is out again at
            // 3.5.
            return kBossOutX +
                   (kBossIn.x - kBossOutX) * engine::ApplyEase(engine::Ease::OutBack, p);
        }
        return kit::EaseBetween(t, 2.9f, 3.5f, kBossIn.x, kBossOutX);
    };
    auto y = [](float t) {
        // The absolute value turns the sine into bounces that never dip below his standing height,
        // one about every 0.35 seconds.
        const float hop = (t > 0.55f && t < 2.9f) ? std::abs(std::sin((t - 0.55f) * 9.0f)) * 14 : 0;
        return kBossIn.y + hop;
    };
    engine::AnimationClip clip("BossEnter", kBossLength);
    clip.AddPositionTrack("World/Boss", kit::SampleMotion<Vec3>(kBossLength, kStep, [&](float t) {
                              return kit::WorldPoint({x(t), y(t)});
                          }));
    // The raise and the lowering are two eases, one subtracted from the other: 40 - 0 while he
    // threatens and 40 - 40 = 0 once the fist is down. The shake is added on top in between.
    clip.AddRotationTrack(
        "World/Boss/Fist", kit::SampleMotion<Vec3>(kBossLength, kStep, [](float t) {
            const float shake = (t > 0.6f && t < 2.8f) ? std::sin((t - 0.6f) * 14.0f) * 16 : 0;
            return Vec3{0, 0,
                        kit::EaseBetween(t, 0.4f, 0.7f, 0, 40) -
                            kit::EaseBetween(t, 2.7f, 3.0f, 0, 40) + shake};
        }));
    // Built the same way as the fist: a turn of -7 degrees while the boss is there, then back to
    // 0. The waiting loops on the Vevo layer also have a track for this head.
    clip.AddRotationTrack(
        "World/Vevo/Head", kit::SampleMotion<Vec3>(kBossLength, kStep, [](float t) {
            return Vec3{
                0, 0,
                kit::EaseBetween(t, 0.4f, 0.8f, 0, -7) - kit::EaseBetween(t, 2.9f, 3.3f, 0, -7)};
        }));
    // Off stage before the clip ends: its very last moment is not drawn.
    clip.AddActiveTrack("World/Boss", {{0, true}, {kBossLength - 0.05f, false}});
    clip.AddEvent<Screen7Manager>(0.55f, &Screen7Manager::PlayBossSound);
    // Called as the clip ends, when the boss has already gone, not when he comes in.
    clip.AddEvent<Screen7Manager>(kBossLength, &Screen7Manager::StartBossEnterCoroutine);
    return clip;
}

// Between letters Vevo breathes, sways a little and blinks.
engine::AnimationClip WaitingClip(const char* name) {
    const float length = 3.2f;
    engine::AnimationClip clip(name, length, engine::Wrap::Loop);
    clip.AddScaleTrack("World/Vevo/Body", kit::SampleMotion<Vec3>(length, kStep, [=](float t) {
                           // Exactly one wave per loop, so the end meets the start without a jump.
                           // The body grows by at most 1.2 percent, at the middle of the loop.
                           const float breath = 0.5f - 0.5f * std::cos(t / length * 2 * kPi);
                           return Vec3{1, 1 + 0.012f * breath, 1};
                       }));
    clip.AddRotationTrack("World/Vevo/Head", kit::SampleMotion<Vec3>(length, kStep, [=](float t) {
                              return Vec3{0, 0, 2.5f * std::sin(t / length * 2 * kPi)};
                          }));
    clip.AddActiveTrack("World/Vevo/Head/Blink", {{0, false}, {2.1f, true}, {2.25f, false}});
    return clip;
}

// Three layers, so the pile can rise and the boss can storm in while Vevo is in the middle of a
// letter. On her own layer the order is fixed: PickupMail is accepted from Idle and StampMail from
// Holding, so a letter has to be picked up before it can be stamped.
engine::AnimationGraph ScreenGraph() {
    engine::AnimationGraph graph;
    graph.AddLayer("Vevo")
        .AddState("Idle", WaitingClip("Idle"))
        .AddState("PickupMail", PickupClip())
        .AddState("Holding", WaitingClip("Holding"))
        .AddState("StampMail", StampClip())
        .AddTransition("Idle", "PickupMail", engine::When::Trigger("PickupMail"))
        .AddTransition("PickupMail", "Holding", engine::When::AtEnd())
        .AddTransition("Holding", "StampMail", engine::When::Trigger("StampMail"))
        .AddTransition("StampMail", "Idle", engine::When::AtEnd());
    graph.AddLayer("Pile")
        .AddState("Still")
        .AddState("PushMailUp", PushUpClip())
        .AddTransition("Still", "PushMailUp", engine::When::Trigger("PushMailUp"))
        .AddTransition("PushMailUp", "Still", engine::When::AtEnd());
    graph.AddLayer("Boss")
        .AddState("Away")
        .AddState("BossEnter", BossClip())
        .AddTransition("Away", "BossEnter", engine::When::Trigger("BossEnter"))
        .AddTransition("BossEnter", "Away", engine::When::AtEnd());
    return graph;
}

// A gentle loop that keeps an offered element alive.
engine::AnimationGraph BobGraph(Vec2 rest, float lift, float seconds) {
    // The empty track path means the object that carries the controller. The track writes the
    // whole anchored position, not an offset, so `rest` must be the point where the element was
    // placed.
    engine::AnimationClip bob("Bob", seconds, engine::Wrap::Loop);
    bob.AddAnchoredPositionTrack<engine::UIRect>(
        "", kit::SampleMotion<Vec2>(seconds, kStep, [=](float t) {
            // Moves between `rest` and `rest` plus `lift`, never below it: with a lift of 30 over
            // 0.8 seconds the top is reached at 0.4.
            return rest + Vec2{0, lift * 0.5f *
                                      (1 - std::cos(t / seconds * 2 * std::numbers::pi_v<float>))};
        }));
    engine::AnimationGraph graph;
    graph.AddLayer("Base").AddState("Bob", std::move(bob));
    return graph;
}
engine::AnimationGraph PulseGraph(float seconds) {
    engine::AnimationClip pulse("Pulse", seconds, engine::Wrap::Loop);
    pulse.AddScaleTrack("", kit::SampleMotion<Vec3>(seconds, kStep, [=](float t) {
                            // Swings between 1 and 1.06, and is back at 1 where the loop joins.
                            const float s =
                                1 + 0.06f * 0.5f *
                                        (1 - std::cos(t / seconds * 2 * std::numbers::pi_v<float>));
                            return Vec3{s, s, 1};
                        }));
    engine::AnimationGraph graph;
    graph.AddLayer("Base").AddState("Pulse", std::move(pulse));
    return graph;
}

void BuildWorld(engine::SceneObject& screen, Screen7Manager& manager) {
    engine::SceneObject& world = kit::WorldGroupAtPixels(screen, "World", {0, 0});

    // The clock on the wall.
    engine::SceneObject& clock = kit::WorldGroupAtPixels(world, "Clock", kClock);
    kit::WorldSpriteAtPixels(clock, "Face", kit::Picture("common/wall_clock", {260, 260}), {0, 0},
                             2);
    auto& hours = kit::WorldSpriteAtPixels(
        clock, "HourHand", kit::PictureFrom("common/clock_hand_hour", {40, 110}, {0.5f, 0.18f}),
        {0, 0}, 3);
    auto& minutes = kit::WorldSpriteAtPixels(
        clock, "MinuteHand", kit::PictureFrom("common/clock_hand_minute", {32, 150}, {0.5f, 0.13f}),
        {0, 0}, 4);
    // Nine o'clock: the shift starts.
    hours.sceneObject().SetLocalEulerAngles({0, 0, 90});
    kit::WorldSpriteAtPixels(clock, "Pin", kit::Picture("common/clock_pin", {36, 36}), {0, 0}, 5);
    manager.mMinutes = &minutes.sceneObject();
    manager.mHours = &hours.sceneObject();

    // The boss waits off stage.
    engine::SceneObject& boss = kit::WorldGroupAtPixels(world, "Boss", {kBossOutX, kBossIn.y});
    kit::WorldSpriteAtPixels(boss, "Body", kit::Picture("post_office/boss", {460, 640}), {0, 0},
                             kBossOrder);
    kit::WorldSpriteAtPixels(boss, "Fist",
                             kit::PictureFrom("post_office/boss_fist", {150, 230}, {0.75f, 0.1f}),
                             {-150, 70}, kBossOrder + 1);
    // The boss clip switches him on at its first key and off again near its end.
    boss.SetActive(false);

    // Vevo behind the counter, her arms in front of it.
    engine::SceneObject& vevo = kit::WorldGroupAtPixels(world, "Vevo", kVevo);
    kit::WorldSpriteAtPixels(vevo, "Body", kit::Picture("post_office/vevo_body", {420, 420}),
                             {0, -120}, kVevoOrder);
    auto& head = kit::WorldSpriteAtPixels(
        vevo, "Head", kit::PictureFrom("post_office/vevo_head", {340, 340}, {0.5f, 0.1f}), {0, 85},
        kVevoOrder + 1);
    kit::WorldSpriteAtPixels(head.sceneObject(), "Blink",
                             kit::Picture("post_office/vevo_blink", {140, 70}), {0, 120},
                             kVevoOrder + 2)
        .sceneObject()
        .SetActive(false);
    // The picture is hung by a point 0.867 of its 300-pixel height, about 260 pixels above its
    // lower edge, so rotation turns it about the shoulder. The stamp arm's point lies about 340
    // pixels up for the same reason.
    auto& left = kit::WorldSpriteAtPixels(
        vevo, "ArmLeft", kit::PictureFrom("post_office/vevo_arm", {110, 300}, {0.5f, 0.867f}),
        kLeftShoulder - kVevo, kArmOrder);
    // The waiting loops have no arm tracks, so the first pose has to be set here. It equals the
    // pick-up's starting angle, just as the right arm starts at the stamp clip's rest, and neither
    // arm jumps when its first clip begins.
    left.sceneObject().SetLocalEulerAngles({0, 0, Pickup{}.rest});
    auto& right = kit::WorldSpriteAtPixels(
        vevo, "ArmRight",
        kit::PictureFrom("post_office/vevo_arm_stamp", {130, 380}, {0.5f, 0.895f}),
        kRightShoulder - kVevo, kArmOrder);
    right.sceneObject().SetLocalEulerAngles({0, 0, kStampRest});

    // Its front runs down to the floor of the tallest window shown.
    kit::WorldSpriteAtPixels(world, "Counter", kit::Picture("post_office/counter", {2880, 900}),
                             {0, -510}, kCounterOrder);

    // The pile in its tray; item 0 is drawn on top.
    engine::SceneObject& pile = kit::WorldGroupAtPixels(world, "MailPile", kPile);
    kit::KeepSizeOnPicture(pile);
    kit::WorldSpriteAtPixels(pile, "Tray", kit::Picture("post_office/tray", {320, 150}), {0, -20},
                             kPileOrder - 1);
    const int count = static_cast<int>(std::size(kPileOffsets));
    // Stepping by two through the five parcels gives 0, 2, 4, 1, 3, so neighbours differ and none
    // appears twice. The manager's list keeps the index order, with the topmost item first.
    for (int i = 0; i < count; ++i) {
        auto& item = kit::WorldSpriteAtPixels(pile, "Mail" + std::to_string(i),
                                              Mail(kParcels[(i * 2) % std::size(kParcels)]),
                                              kPileOffsets[i], kPileOrder + count - i);
        item.sceneObject().SetLocalEulerAngles({0, 0, kPileTilts[i]});
        manager.mMailPile.emplace_back(&item);
    }
    kit::WorldSpriteAtPixels(pile, "TrayFront", kit::Picture("post_office/tray_front", {320, 150}),
                             {0, -20}, kPileOrder + count + 1);
    for (const char* parcel : kParcels)
        manager.mParcelSprites.push_back(Mail(parcel));

    // Starts with the same picture as item 0 of the pile, and hidden: the pick-up clip shows it
    // when the hand arrives.
    auto& inHand = kit::WorldSpriteAtPixels(world, "MailInHand", Mail("letter_cream"), DeskLetter(),
                                            kMailOrder);
    kit::WorldSpriteAtPixels(inHand.sceneObject(), "Postmark",
                             kit::Picture("post_office/postmark", {110, 110}), {40, 10},
                             kMailOrder + 1)
        .sceneObject()
        .SetActive(false);
    inHand.sceneObject().SetActive(false);
    manager.mMailInHand = &inHand;

    kit::WorldSpriteAtPixels(world, "Sack", kit::Picture("post_office/sack", {300, 300}),
                             kSack + Vec2{0, -20}, kSackOrder);
}

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, Screen7Manager& manager) {
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 100);
    // The room behind the world, drawn at its own size so that it lines up
    // with the world on every display.
    auto& background =
        kit::Image(canvas, "BackgroundImage", kit::Picture("post_office/background", {2880, 1920}),
                   kit::kCentre, {0, 0});
    // The background gets a canvas of its own so that it can sort apart from its parent. At the
    // parent's order of 100 it would cover the world, whose sprites use orders 2 to 50; at -100 it
    // lies behind them.
    auto& behind = background.sceneObject().AddComponent<engine::Canvas>();
    behind.SetOverrideSorting(true);
    behind.SetSortingOrder(-100);

    auto& letters = kit::Image(canvas, "UILetters", kit::Picture("common/mark_rect", {360, 320}),
                               kit::kCentre, kPile + Vec2{0, 10});
    manager.mUILettersImage = &letters.sceneObject();
    // The mark sits 10 pixels above the pile's centre, so kPile is passed explicitly as the point
    // to grow about.
    kit::KeepSizeOnPicture(letters.sceneObject(), kPile);

    const Vec2 button{720, -330};
    // Grown, the stamp comes in from the window's right edge.
    const Vec2 stampGrowsAbout = kit::GrowthCentre(button, {630, -330});
    auto& bigStamp =
        kit::Image(canvas, "BigStamp", kit::Picture("post_office/stamp_button", {260, 260}),
                   kit::kCentre, button);
    // The picture takes no taps itself, so it cannot catch one meant for the round mark at the
    // same spot.
    bigStamp.SetRaycastTarget(false);
    bigStamp.sceneObject().AddComponent<engine::AnimationController>().SetGraph(PulseGraph(0.9f));
    manager.mUIBigStamp = &bigStamp.sceneObject();
    kit::KeepSizeOnPicture(bigStamp.sceneObject(), stampGrowsAbout);
    auto& stampMark =
        kit::Image(canvas, "UIStampButton", kit::Picture("common/mark_circle", {280, 280}),
                   kit::kCentre, button);
    manager.mUIStampButtonImage = &stampMark.sceneObject();
    // Picture, mark and arrow share one growth centre, so they stay lined up when they are
    // enlarged.
    kit::KeepSizeOnPicture(stampMark.sceneObject(), stampGrowsAbout);

    const Vec2 arrow = kPile + Vec2{0, 200};
    auto& pointer = kit::Image(canvas, "InstructionArrow",
                               kit::Picture("post_office/arrow", {150, 170}), kit::kCentre, arrow);
    pointer.SetRaycastTarget(false);
    pointer.sceneObject().AddComponent<engine::AnimationController>().SetGraph(
        BobGraph(arrow, 30, 0.8f));
    manager.mUIInstructionArrow = &pointer.sceneObject();
    // Grown, it points at the pile's right half, off the wall clock.
    kit::KeepSizeOnPicture(pointer.sceneObject(), kit::GrowthCentre(arrow, kPile + Vec2{120, 280}));

    // The same arrow over the stamp, for when the stamp is what comes next.
    const Vec2 overStamp = button + Vec2{0, 230};
    // BuildPostOfficeCues hides this arrow at once, and from then on shows it only during the
    // first few letters while one is waiting for the stamp.
    auto& stampArrow =
        kit::Image(canvas, "DTStampArrow", kit::Picture("post_office/arrow", {150, 170}),
                   kit::kCentre, overStamp);
    stampArrow.SetRaycastTarget(false);
    stampArrow.sceneObject().AddComponent<engine::AnimationController>().SetGraph(
        BobGraph(overStamp, 30, 0.8f));
    kit::KeepSizeOnPicture(stampArrow.sceneObject(), stampGrowsAbout);
    // Dividing by 100 turns design pixels into world units for the hand, which lives in the world:
    // (720, -330) becomes (7.2, -3.3).
    post_office::BuildPostOfficeCues(screen, canvas, manager, pointer, stampArrow.sceneObject(),
                                     *screen.FindChild("World"), button / 100.0f);
}

}  // namespace

engine::SceneObject& BuildPostOfficeScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("PostOfficeScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& manager = screen.AddComponent<Screen7Manager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(ScreenGraph());
    // The world has to come first: BuildCanvas looks up the child named "World" and dereferences
    // the result.
    BuildWorld(screen, manager);
    BuildCanvas(scene, screen, manager);
    return screen;
}

}  // namespace content
