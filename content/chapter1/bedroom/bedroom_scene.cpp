/*
 * Builds the bedroom screen as an inactive tree of objects and hands its parts to the manager. The
 * interface canvas lies behind the world sprites and holds the backdrop and the press marks, while
 * the big phone has a canvas of its own in front. The parts' names are the paths that the
 * animation clips look up, and their resting places come from the shared layout, so clips and
 * scene have to change together. The canvas comes before the big phone, whose cues need the
 * buttons already set.
 */
#include "content/chapter1/bedroom/bedroom_scene.h"

#include <string>

#include "content/chapter1/bedroom/bedroom_cues.h"
#include "content/chapter1/bedroom/bedroom_layout.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "screens/bedroom/screen1_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Screen1Manager;
using namespace content::bedroom;

constexpr Vec2 kCardSize{460, 600};
constexpr Vec2 kFaceSize{300, 300};
constexpr float kCaptionFont = 46;

// Sorting orders, back to front.
enum Order {
    // Below every sprite, as this canvas carries the room's backdrop. What must show in front of
    // the sprites goes on sorted layers.
    kCanvasOrder = -10,
    kHeadOrder = 2,
    // Values count up from kHeadOrder: the face is 3 and kEffectOrder comes to 11. One more entry
    // before it would make it 12, level with kTimeOrder.
    kFaceOrder,
    kBlanketOrder,
    kArmOrder,
    kFoldOrder,
    kPhoneOrder,
    kSmallLowerCardOrder,
    kSmallUpperCardOrder,
    kHandOrder,
    kEffectOrder,
    kTimeOrder = 12,
    kDigitOrder,
    kBigPhoneOrder = 30,
    kButtonFaceOrder = 40,
    kHintOrder = 45,
    kVeilOrder = 50,
};

engine::Sprite Pic(const std::string& name, Vec2 size) {
    return kit::Picture("bedroom/" + name, size);
}

// An invisible mark with a picture in front of the world sprites.
engine::SceneObject& Button(engine::SceneObject& canvas, const std::string& name,
                            const std::string& picture, Vec2 centre) {
    auto& mark = kit::Image(canvas, name, kit::Picture("common/mark_circle", {180, 180}),
                            kit::kCentre, centre);
    // Grows about the same point as the big phone, so the buttons keep their places on it.
    kit::KeepSizeOnPicture(mark.sceneObject(), kBigPhoneGrowsAbout);
    // The mark stays on the canvas at -10, while its picture is drawn at 40, above the big phone's
    // 30.
    engine::SceneObject& layer = kit::SortedLayer(mark.sceneObject(), "Front", kButtonFaceOrder);
    // The picture takes no raycast, so a press on it goes to the mark beneath.
    kit::Image(layer, "Picture", Pic(picture, {170, 170}), kit::kCentre, {0, 0})
        .SetRaycastTarget(false);
    return mark.sceneObject();
}

// Starts with no text and hangs from the card, so it moves and turns with it in a swipe.
engine::TextLabel& Caption(engine::UIImage& card) {
    return kit::Heading(card.sceneObject(), "Caption", "", kCaptionFont, kit::kBottomCentre,
                        {0, 62}, {440, 90});
}

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, Screen1Manager& manager) {
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", kCanvasOrder);
    // Larger than the design, so that wide and tall displays see the room go
    // on; it is not scaled, so the bed stays under the sprites lying on it.
    kit::Image(canvas, "BackgroundImage", Pic("background", {2880, 1920}), kit::kCentre, {0, 0});
    // An invisible press area over the small phone's sprite. The layout gives (-60, 70) here and
    // (-0.6, 0.7) in the world, 100 canvas units to a world unit, so the two must be moved
    // together.
    manager.mUISmallPhoneImage =
        &kit::Image(canvas, "UISmallPhone", kit::Picture("common/mark_rect", {280, 420}),
                    kit::kCentre, kSmallPhoneOnCanvas)
             .sceneObject();
    kit::KeepSizeOnPicture(*manager.mUISmallPhoneImage);
    manager.mUIDeclineButtonImage =
        &Button(canvas, "UIDeclineButton", "button_decline", kDeclineButton);
    manager.mUIApproveButtonImage =
        &Button(canvas, "UIApproveButton", "button_approve", kApproveButton);
    kit::FocusFirst(*manager.mUISmallPhoneImage);
    kit::FocusFirst(*manager.mUIApproveButtonImage);
    // The small phone takes a press only until the app is open: after that it
    // catches none, so the keys' ring starts on the app's buttons instead.
    auto* smallPhone = manager.mUISmallPhoneImage->GetComponent<engine::UIImage>();
    kit::Watch(screen, [&manager, smallPhone](float) {
        // Read again at each call, so the phone takes presses exactly while the manager waits for
        // the app to be opened.
        const bool takes = manager.state() == Screen1Manager::SCREEN_STATES::WaitingToUseApp;
        if (smallPhone->raycastTarget() != takes) smallPhone->SetRaycastTarget(takes);
    });

    // Centred where the phone's press area is, and kept to size like it, so the ring and finger
    // stay on the phone. The hint clips look up "Instruction", "Front", "Ring" and "Hand" by these
    // names.
    engine::SceneObject& hint =
        kit::Group(canvas, "Instruction", kit::kCentre, kSmallPhoneOnCanvas, {300, 420});
    kit::KeepSizeOnPicture(hint);
    engine::SceneObject& hintLayer = kit::SortedLayer(hint, "Front", kHintOrder);
    kit::Image(hintLayer, "Ring", Pic("hint_ring", {300, 300}), kit::kCentre, {0, 0})
        .SetRaycastTarget(false);
    kit::Image(hintLayer, "Hand", Pic("hint_hand", {150, 170}), kit::kCentre, kHintHand)
        .SetRaycastTarget(false);
    manager.mUIInstruction = &hint;
}

// The phone is created below the view, where the enter clip starts, and its cards and captions
// hang from it and travel along. It takes no raycast itself, as the buttons' marks lie on the
// canvas behind it.
void BuildBigPhone(engine::Scene& scene, engine::SceneObject& screen, Screen1Manager& manager) {
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "PhoneCanvas", kBigPhoneOrder);
    auto& phone =
        kit::Image(canvas, "BigPhone", Pic("big_phone", {580, 1020}), kit::kCentre, kBigPhoneBelow);
    phone.SetRaycastTarget(false);
    kit::KeepSizeOnPicture(phone.sceneObject(), kBigPhoneGrowsAbout);
    auto& lower = kit::Image(phone.sceneObject(), "LowerCard", Pic("candidate_0", kCardSize),
                             kit::kCentre, kCardRest);
    lower.SetRaycastTarget(false);
    auto& upper = kit::Image(phone.sceneObject(), "UpperCard", Pic("candidate_0", kCardSize),
                             kit::kCentre, kCardRest);
    upper.SetRaycastTarget(false);
    // Both cards start in the same place with the same picture; with the upper one disabled, the
    // lower one is what shows.
    upper.SetEnabled(false);
    manager.mBigPhoneLowerImage = &lower;
    manager.mBigPhoneUpperImage = &upper;
    manager.mBigPhoneLowerText = &Caption(lower);
    manager.mBigPhoneUpperText = &Caption(upper);
    // Reads the approve and decline buttons from the manager, so BuildCanvas must have run.
    bedroom::BuildBedroomCues(screen, phone.sceneObject(), manager);
}

void BuildTimeScreen(engine::SceneObject& room, Screen1Manager& manager) {
    auto& panel = kit::WorldSprite(room, "TimeScreen", Pic("time_panel", {660, 250}),
                                   kTimeScreen.xy(), kTimeOrder);
    // Three minutes to two at night.
    const struct {
        const char* picture;
        float x;
        Vec2 size;
    } glyphs[] = {{"digit_0", -2.05f, {110, 170}},
                  {"digit_1", -0.95f, {110, 170}},
                  {"digit_colon", 0, {50, 170}},
                  {"digit_5", 0.95f, {110, 170}},
                  {"digit_7", 2.05f, {110, 170}}};
    // Names the glyphs Glyph0 to Glyph4, left to right.
    int index = 0;
    for (const auto& glyph : glyphs)
        kit::WorldSprite(panel.sceneObject(), "Glyph" + std::to_string(index++),
                         Pic(glyph.picture, glyph.size), {glyph.x, 0}, kDigitOrder);
    // The glyphs are children of the panel, so this hides the whole clock at once.
    panel.sceneObject().SetActive(false);
    manager.mTimeScreen = &panel;
}

// Lays out the world sprites under one "Bedroom" group, which the clips' paths begin with.
void BuildRoom(engine::SceneObject& screen, Screen1Manager& manager) {
    engine::SceneObject& room = kit::WorldGroup(screen, "Bedroom", {0, 0});
    kit::WorldSprite(room, "VevoHead", Pic("vevo_head", kFaceSize), kHead.xy(), kHeadOrder);
    // Same place and size as the head and one order above it, so the manager can change the
    // expression without touching the head.
    manager.mVevoFace =
        &kit::WorldSprite(room, "VevoFace", Pic("face_regular", kFaceSize), kHead.xy(), kFaceOrder);
    // The fold below sits (900 - 140) / 200 = 3.8 units higher: half the difference in height at
    // 100 picture units to a world unit, which brings the two top edges level.
    kit::WorldSprite(room, "Blanket", Pic("blanket", {940, 900}), kBlanket.xy(), kBlanketOrder);
    // The sheet's fold again, over her arm, which comes out from under it.
    kit::WorldSprite(room, "BlanketFold", Pic("blanket_fold", {940, 140}),
                     kBlanket.xy() + Vec2{0, (900 - 140) / 200.0f}, kFoldOrder);

    // Body, cards and hand are children of this group, so the fall-asleep clip moves and turns
    // them all with one pair of tracks.
    engine::SceneObject& phone = kit::WorldGroup(room, "SmallPhone", kSmallPhone.xy());
    kit::WorldSprite(phone, "Body", Pic("small_phone", {180, 300}), {0, 0}, kPhoneOrder);
    auto& lower = kit::WorldSprite(phone, "LowerCard", Pic("candidate_0", kCardSize),
                                   kSmallCard.xy(), kSmallLowerCardOrder);
    // Has no picture yet, so the lower card shows through until one is set.
    auto& upper = kit::WorldSprite(phone, "UpperCard", {}, kSmallCard.xy(), kSmallUpperCardOrder);
    // At 0.3 the 460 x 600 card becomes 138 x 180 and fits on the 180 x 300 body.
    for (engine::SpriteRenderer* card : {&lower, &upper})
        card->sceneObject().SetLocalScale({kSmallCardScale, kSmallCardScale, 1});
    auto& hand =
        kit::WorldSprite(phone, "Hand", Pic("hand", {130, 120}), {0.05f, -1.4f}, kHandOrder);
    // From her shoulder at the blanket's hem to the cuff; it comes and goes
    // with the hand.
    kit::WorldSprite(hand.sceneObject(), "Arm", Pic("arm", {260, 300}), {-0.8f, -0.25f}, kArmOrder);
    manager.mSmallPhoneLowerImage = &lower;
    manager.mSmallPhoneUpperImage = &upper;

    manager.mVevoMadEffect = &kit::WorldSprite(room, "MadEffect", Pic("mad_0", {220, 220}),
                                               kMadEffect.xy(), kEffectOrder);
    auto& zzz =
        kit::WorldSprite(room, "Zzz", Pic("zzz", {220, 220}), kMadEffect.xy(), kEffectOrder);
    // Stays off until the fall-asleep clip switches it on at 3.6 s.
    zzz.sceneObject().SetActive(false);
    BuildTimeScreen(room, manager);

    auto& veil = kit::WorldSprite(
        room, "DreamVeil", kit::Picture("common/dream_veil", {2880, 1920}), {0, 0}, kVeilOrder);
    // Fully clear at first, though it covers everything in the room; the fall-asleep clip raises
    // its alpha.
    veil.SetColor({1, 1, 1, 0});
}

void SetPictures(Screen1Manager& manager) {
    // Entries go to the manager by position, so their order must be the one it indexes by, and its
    // array must not be longer than this list.
    const char* faces[] = {"face_regular", "face_blink", "face_mad", "face_sleeping"};
    for (std::size_t i = 0; i < manager.mVevoFaceSprits.size(); ++i)
        manager.mVevoFaceSprits[i] = Pic(faces[i], kFaceSize);
    // The picture's number is the candidate's index, so there must be a candidate file for every
    // slot in the manager's array.
    for (std::size_t i = 0; i < manager.mAppCandidatesSprites.size(); ++i)
        manager.mAppCandidatesSprites[i] = Pic("candidate_" + std::to_string(i), kCardSize);
    // Appends rather than overwrites, so this must run once per manager.
    for (int i = 0; i < 3; ++i)
        manager.mVevoMadEffectSprites.push_back(Pic("mad_" + std::to_string(i), {220, 220}));
}

}  // namespace

// Creates the screen under the given parent and returns it, still asleep.
engine::SceneObject& BuildBedroomScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("BedroomScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    // The manager is added first because the builders below fill in its fields as they create the
    // parts.
    auto& manager = screen.AddComponent<Screen1Manager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(BedroomGraph());
    BuildCanvas(scene, screen, manager);
    BuildRoom(screen, manager);
    BuildBigPhone(scene, screen, manager);
    SetPictures(manager);
    return screen;
}

}  // namespace content
