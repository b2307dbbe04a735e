// The bedroom's animation controller. Layer 0 moves the room and the phones,
// layer 1 the big phone's top card, layer 2 the hint.
#include <string>

#include "content/chapter1/bedroom/bedroom_layout.h"
#include "content/chapter1/bedroom/bedroom_scene.h"
#include "content/common/eased_keys.h"
#include "engine/animation/animation_graph.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "screens/bedroom/screen1_manager.h"

namespace content {
namespace {

using engine::Ease;
using engine::Vec2;
using engine::Vec3;
using game::Screen1Manager;
using kit::Keys;
using namespace content::bedroom;

// Paths start at the screen object that carries the controller. They must match the object names
// given in bedroom_scene.cpp: a part renamed there has to be renamed here as well.
constexpr const char* kBigPhone = "PhoneCanvas/BigPhone";
constexpr const char* kUpperCard = "PhoneCanvas/BigPhone/UpperCard";
constexpr const char* kUpperCaption = "PhoneCanvas/BigPhone/UpperCard/Caption";
constexpr const char* kSmallPhonePath = "Bedroom/SmallPhone";
constexpr const char* kSmallUpperCard = "Bedroom/SmallPhone/UpperCard";

// Moments of falling asleep, in seconds from the last swipe's end.
constexpr float kBigPhoneLeaves = 1.0f;  // with the exit swish, played 1 s late
// The big phone takes half a second to leave, and is gone 0.3 s before the small one slips.
constexpr float kBigPhoneGoneAt = 1.5f;
constexpr float kPhoneSlips = 1.8f;
constexpr float kPhoneLandsAt = 2.1f;  // the thud of the fall sound
// The phone lies on her face from 2.1 to 2.55 s before she pulls it down.
constexpr float kDragStarts = 2.55f;
constexpr float kDragEnds = 3.15f;
constexpr float kEyesClose = 3.4f;
// Three things share this moment: the Zzz appears, the veil starts to thicken and the manager
// hears of the transition.
constexpr float kTransition = 3.6f;
constexpr float kVeiled = 5.2f;
// Both the clip's length and the time of its last event, so it must stay the latest of these
// moments.
constexpr float kAsleep = 5.4f;

// Brings the big phone up from below the view: it overshoots its rest by 28 units at 0.7 s and
// settles by 0.9 s.
engine::AnimationClip PhoneEnter() {
    engine::AnimationClip clip("TinderScreen_phoneEnter", 0.9f);
    clip.AddAnchoredPositionTrack<engine::UIRect>(
        kBigPhone, Keys(kBigPhoneBelow)
                       .To(0.7f, kBigPhoneRest + Vec2{0, 28}, Ease::OutCubic)
                       .To(0.9f, kBigPhoneRest)
                       .Done());
    // Fires at the clip's full length, when the phone has reached its rest.
    clip.AddEvent<Screen1Manager>(0.9f, &Screen1Manager::OnTinderPhoneEnterAnimationFinished);
    return clip;
}

// A card's flight off the phone: short, as the buttons take no press until
// it has gone.
constexpr float kSwipeSeconds = 0.3f;
// The card stays opaque for the first 0.18 s and fades over the last 0.12 s, while it is moving
// fastest.
constexpr float kSwipeFadeFrom = 0.18f;

// The top card of the small phone goes the way of the big one.
engine::AnimationClip SmallSlide(const std::string& direction, float side) {
    // side is -1 for left and 1 for right; it sets the direction of both the flight and the turn.
    constexpr float kLength = kSwipeSeconds;
    engine::AnimationClip clip("TinderScreen_slide" + direction, kLength);
    // Positions are local to the small phone. To the left the card goes from (0, 0.1) to (-1,
    // 0.25).
    clip.AddPositionTrack(kSmallUpperCard,
                          Keys(kSmallCard)
                              .To(kLength, kSmallCard + Vec3{side * 1.0f, 0.15f, 0}, Ease::InQuad)
                              .Done());
    // The turn takes the opposite sign, so the card leans the way it flies: side 1 ends at -25
    // degrees, clockwise.
    clip.AddRotationTrack(kSmallUpperCard,
                          Keys(Vec3{}).To(kLength, Vec3{0, 0, -side * 25}, Ease::InQuad).Done());
    clip.AddAlphaTrack<engine::SpriteRenderer>(kSmallUpperCard,
                                               {{0, 1}, {kSwipeFadeFrom, 1}, {kLength, 0}});
    return clip;
}

// Throws the big phone's top card aside; a left swipe goes from (0, 95) to (-640, 175). This clip
// tells the manager when the swipe is over, and SmallSlide carries no event, so the pair reports
// once.
engine::AnimationClip BigSwipe(const std::string& direction, float side) {
    constexpr float kLength = kSwipeSeconds;
    engine::AnimationClip clip("TinderScreen_BigPhoneSwipe" + direction, kLength);
    clip.AddAnchoredPositionTrack<engine::UIRect>(
        kUpperCard,
        Keys(kCardRest).To(kLength, kCardRest + Vec2{side * 640, 80}, Ease::InQuad).Done());
    clip.AddRotationTrack(kUpperCard,
                          Keys(Vec3{}).To(kLength, Vec3{0, 0, -side * 24}, Ease::InQuad).Done());
    // The picture and its caption are separate components and need a track each; sharing the keys
    // keeps them fading together.
    const std::vector<engine::Keyframe<float>> fade{{0, 1}, {kSwipeFadeFrom, 1}, {kLength, 0}};
    clip.AddAlphaTrack<engine::UIImage>(kUpperCard, fade);
    clip.AddAlphaTrack<engine::TextLabel>(kUpperCaption, fade);
    clip.AddEvent<Screen1Manager>(kLength, &Screen1Manager::OnPhonePicSwipeAnimationFinished);
    return clip;
}

// One clip for the whole sequence after the last swipe: the big phone leaves, the small one drops
// on her face and is dragged to the blanket, then the Zzz and the veil come. The events let the
// manager act at the matching moments, so the picture and the manager's part keep time through the
// shared constants above.
engine::AnimationClip FallAsleep() {
    engine::AnimationClip clip("TinderScreen_fallAsleep", kAsleep);
    clip.AddAnchoredPositionTrack<engine::UIRect>(
        kBigPhone, Keys(kBigPhoneRest)
                       .Hold(kBigPhoneLeaves)
                       .To(kBigPhoneGoneAt, kBigPhoneGone, Ease::InQuad)
                       .Done());
    // Hold keeps the last value up to the given time; without it the phone would start drifting
    // towards the next key at once.
    clip.AddPositionTrack(kSmallPhonePath, Keys(kSmallPhone)
                                               .Hold(kPhoneSlips)
                                               .To(kPhoneLandsAt, kPhoneOnFace, Ease::InQuad)
                                               .Hold(kDragStarts)
                                               .To(kDragEnds, kPhoneOnBlanket)
                                               .Done());
    // Uses the same four times as the position track, so the phone turns only while it moves: to
    // 70 degrees in the fall and on to 100 in the drag.
    clip.AddRotationTrack(kSmallPhonePath, Keys(Vec3{})
                                               .Hold(kPhoneSlips)
                                               .To(kPhoneLandsAt, {0, 0, 70}, Ease::InQuad)
                                               .Hold(kDragStarts)
                                               .To(kDragEnds, {0, 0, 100})
                                               .Done());
    // Her hand lets go, comes back to pull the phone off her face, and rests.
    clip.AddActiveTrack(
        "Bedroom/SmallPhone/Hand",
        {{0, true}, {kPhoneSlips, false}, {kDragStarts - 0.1f, true}, {kDragEnds + 0.1f, false}});
    clip.AddActiveTrack("Bedroom/Zzz", {{0, false}, {kTransition, true}});
    // The keys begin at 3.6 s, as the Zzz is switched on, and reach full size at 4.2 s; OutBack
    // swells a little past it first.
    clip.AddScaleTrack("Bedroom/Zzz", Keys(Vec3{0.3f, 0.3f, 1}, kTransition)
                                          .To(kTransition + 0.6f, {1, 1, 1}, Ease::OutBack)
                                          .Done());
    // From clear at 3.6 s to opaque at 5.2 s, leaving 0.2 s of full veil before the clip ends.
    clip.AddAlphaTrack<engine::SpriteRenderer>("Bedroom/DreamVeil",
                                               Keys(0.0f, kTransition).To(kVeiled, 1.0f).Done());
    clip.AddEvent<Screen1Manager>(kPhoneSlips, &Screen1Manager::OnPhoneFall);
    clip.AddEvent<Screen1Manager>(kEyesClose, &Screen1Manager::OnSwitchVevoFaceToSleep);
    clip.AddEvent<Screen1Manager>(kTransition, &Screen1Manager::OnScreenTransition);
    clip.AddEvent<Screen1Manager>(kAsleep, &Screen1Manager::OnVevoFallASleepAnimationFinished);
    return clip;
}

// Entered on "Dream": the veil stays and breathes until the dream begins.
engine::AnimationClip Dreaming() {
    engine::AnimationClip clip("TinderScreen_dream", 2.0f, engine::Wrap::Loop);
    // Both keys are 1, the value FallAsleep ends on, so the veil does not flicker when this state
    // takes over.
    clip.AddAlphaTrack<engine::SpriteRenderer>("Bedroom/DreamVeil", {{0, 1}, {2, 1}});
    // Grows by 4 per cent in one second and shrinks back in the next; ending on the starting scale
    // lets the loop repeat without a jump.
    clip.AddScaleTrack("Bedroom/DreamVeil",
                       Keys(Vec3{1, 1, 1}).To(1, {1.04f, 1.04f, 1}).To(2, {1, 1, 1}).Done());
    return clip;
}

// Fades the ring and the hand for a quarter of a second, and switches the whole hint off only when
// they are gone.
engine::AnimationClip HintHidden() {
    engine::AnimationClip clip("HintHidden", 0.25f);
    clip.AddAlphaTrack<engine::UIImage>("Canvas/Instruction/Front/Ring", {{0, 1}, {0.25f, 0}});
    clip.AddAlphaTrack<engine::UIImage>("Canvas/Instruction/Front/Hand", {{0, 1}, {0.25f, 0}});
    clip.AddActiveTrack("Canvas/Instruction", {{0, true}, {0.25f, false}});
    return clip;
}

// The ring swells and fades while the finger taps the phone.
engine::AnimationClip HintPulse() {
    constexpr float kBeat = 1.2f;
    engine::AnimationClip clip("HintPulse", kBeat, engine::Wrap::Loop);
    // Needed because HintHidden leaves the object inactive.
    clip.AddActiveTrack("Canvas/Instruction", {{0, true}});
    clip.AddScaleTrack(
        "Canvas/Instruction/Front/Ring",
        Keys(Vec3{0.85f, 0.85f, 1}).To(kBeat, {1.2f, 1.2f, 1}, Ease::OutSine).Done());
    // The ring is solid for 0.5 s and has faded out by the end of the beat, which hides its jump
    // back to the small size.
    clip.AddAlphaTrack<engine::UIImage>("Canvas/Instruction/Front/Ring",
                                        {{0, 1}, {0.5f, 1}, {kBeat, 0}});
    // Brings the hand back to full after HintHidden has faded it to 0.
    clip.AddAlphaTrack<engine::UIImage>("Canvas/Instruction/Front/Hand", {{0, 1}});
    // The finger comes in from 40 units right and below, touches at 0.35 s, rests until 0.6 s and
    // is back at its start by 1.2 s, so the loop closes.
    clip.AddAnchoredPositionTrack<engine::UIRect>("Canvas/Instruction/Front/Hand",
                                                  Keys(kHintHand + Vec2{40, -40})
                                                      .To(0.35f, kHintHand, Ease::OutCubic)
                                                      .Hold(0.6f)
                                                      .To(kBeat, kHintHand + Vec2{40, -40})
                                                      .Done());
    return clip;
}

}  // namespace

// Puts the clips into three layers that run side by side. No transition leads to the enter, slide,
// swipe or fall-asleep states, so they have to be started from outside the graph, by the names
// given here.
engine::AnimationGraph BedroomGraph() {
    engine::AnimationGraph graph;
    graph.AddLayer("Room")
        .AddState("Idle")
        .AddState("TinderScreen_phoneEnter", PhoneEnter())
        .AddState("TinderScreen_slideLeft", SmallSlide("Left", -1))
        .AddState("TinderScreen_slideRight", SmallSlide("Right", 1))
        .AddState("TinderScreen_fallAsleep", FallAsleep())
        .AddState("TinderScreen_dream", Dreaming())
        .AddTransition("TinderScreen_fallAsleep", "TinderScreen_dream",
                       engine::When::Trigger("Dream"));
    // A layer apart from "Room", so the big card's swipe can play while the small card slides.
    graph.AddLayer("Card")
        .AddState("Idle")
        .AddState("TinderScreen_BigPhoneSwipeLeft", BigSwipe("Left", -1))
        .AddState("TinderScreen_BigPhoneSwipeRight", BigSwipe("Right", 1));
    // The "instruction" flag alone drives this layer, both ways.
    graph.AddLayer("Hint")
        .AddState("Hidden", HintHidden())
        .AddState("Pulse", HintPulse())
        .AddTransition("Hidden", "Pulse", engine::When::Bool("instruction", true))
        .AddTransition("Pulse", "Hidden", engine::When::Bool("instruction", false));
    graph.AddBool("instruction").AddTrigger("Dream");
    return graph;
}

}  // namespace content
