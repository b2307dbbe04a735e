#include "content/chapter2/park/park_screen.h"

#include <string>
#include <vector>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "screens/park/cloud_script.h"
#include "screens/park/park_screen_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::ParkScreenManager;

// The closing animation, in seconds from the start of the screen. The card
// comes early with the title on it; the other pages roll with the credits.
constexpr float kCardIn = 2.5f;
// The closing animation, in seconds from the start of the screen.
constexpr float kCreditsStart = 10;
constexpr float kCreditsEnd = 48;  // the link shows; the end song fades out
constexpr float kLength = 58;      // back to the menu

// The picture is drawn beyond the design screen (its middle) on every side.
constexpr Vec2 kPicture{1920, 1080};
constexpr Vec2 kDrawn{2400, 1440};
// The colours round the picture on far-off window shapes: sky above the
// horizon, lawn below.
constexpr engine::Color kSky{0xAA / 255.0f, 0xD9 / 255.0f, 0xF0 / 255.0f, 1};
constexpr engine::Color kLawn{0x8F / 255.0f, 0xC6 / 255.0f, 0xA0 / 255.0f, 1};
constexpr float kHorizon = 0.38f;
constexpr Vec2 kVevoAt{-120, 410};  // from the bottom centre, on the bench
constexpr Vec2 kNuboAt{150, 452};
// Nubo's scale track replaces the object's own scale, so its keys are multiples of this value.
constexpr float kNuboScale = 0.75f;
// Her arm hangs down beside her (degrees about the shoulder).
constexpr float kArmRest = 172;

// One page of the credits: a heading and a few lines under it.
struct CreditsPage {
    const char* heading;
    const char* body;
};
// Pages show in this order and share the credits time equally, so another entry shortens them all:
// five pages get 7.4 seconds each, six would get about 6.2.
constexpr CreditsPage kPages[] = {
    {"vevo", "A day in the life of Vevo and Nubo\nA game by the vevo studio"},
    {"Made by the vevo studio",
     "Story, code, pictures and sounds\nwritten and drawn for this game"},
    {"Built with",
     "SDL2, SDL2_image and SDL2_ttf (zlib licence)\nFreeType (FreeType licence)"
     "\nDejaVu fonts (Bitstream Vera licence)"},
    {"Also built with",
     "OpenSSL (Apache License 2.0)\npugixml (MIT licence)"
     "\nlibsndfile (GNU LGPL 2.1)"},
    {"Thank you for playing", "See you tomorrow, Vevo\nSee you tomorrow, Nubo"},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));

struct Cloud {
    const char* picture;
    Vec2 size;
    Vec2 at;  // from the top centre
};
constexpr Cloud kClouds[] = {
    {"park/cloud_big", {360, 170}, {-620, -150}},   {"park/cloud_small", {240, 120}, {-80, -90}},
    {"park/cloud_big", {360, 170}, {420, -240}},    {"park/cloud_small", {240, 120}, {860, -120}},
    {"park/cloud_small", {240, 120}, {-980, -300}},
};

// Path from the screen object, which holds the animation controller. The friends sit under the
// background picture, not directly on the canvas.
const std::string kFriends = "Canvas/BackgroundImage/DTFriends";

// Pages count from 0 in code but from 1 in object names: page 0 is "Canvas/DTCredits/Page1".
// BuildCredits must name its groups the same way.
std::string PagePath(int page) {
    return "Canvas/DTCredits/Page" + std::to_string(page + 1);
}

// Each page fades in, stays and fades out: the title from the card's coming
// to the credits' start, each other page in its share of the credits.
void AddCreditsPages(engine::AnimationClip& clip) {
    const float share = (kCreditsEnd - kCreditsStart - 1) / (kPageCount - 1);
    for (int page = 0; page < kPageCount; ++page) {
        float in =
            page == 0 ? kCardIn + 0.3f : kCreditsStart + 1 + share * static_cast<float>(page - 1);
        float out = page == 0 ? kCreditsStart + 0.6f : in + share - 0.4f;
        bool last = page == kPageCount - 1;  // the thanks stay with the link
        std::vector<engine::Keyframe<float>> alpha = {
            {0, 0}, {in, 0}, {in + 0.6f, 1}, {out - 0.6f, 1}, {out, last ? 1.0f : 0.0f}};
        clip.AddActiveTrack(PagePath(page), {{0, false}, {in, true}, {out + 0.05f, last}});
        clip.AddAlphaTrack<engine::TextLabel>(PagePath(page) + "/Heading", alpha);
        clip.AddAlphaTrack<engine::TextLabel>(PagePath(page) + "/Body", alpha);
    }
}

// Nubo hops on the bench now and then; Vevo waves at the start and at the end.
void AddFriendsMoves(engine::AnimationClip& clip) {
    std::vector<engine::Keyframe<Vec2>> hops = {{0, kNuboAt}};
    std::vector<engine::Keyframe<Vec3>> squash = {{0, {kNuboScale, kNuboScale, 1}}};
    // A hop with its squash lasts 0.6 seconds, so the start times must rise by more than that to
    // keep the keys in order; 49 and 50 make a quick pair.
    for (float t : {2.0f, 6.5f, 20.0f, 34.0f, 49.0f, 50.0f}) {
        // Repeating the rest place here holds Nubo still until the hop; without it the rise would
        // begin at the previous landing.
        hops.push_back({t, kNuboAt});
        hops.push_back({t + 0.2f, {kNuboAt.x, kNuboAt.y + 60}});
        hops.push_back({t + 0.45f, kNuboAt});
        // Wide and low at take-off and landing, narrow and tall at the top. At take-off the scale
        // is 0.75 * 1.06 = 0.795 across and 0.75 * 0.92 = 0.69 up.
        squash.push_back({t, {kNuboScale * 1.06f, kNuboScale * 0.92f, 1}});
        squash.push_back({t + 0.2f, {kNuboScale * 0.95f, kNuboScale * 1.06f, 1}});
        squash.push_back({t + 0.45f, {kNuboScale * 1.05f, kNuboScale * 0.94f, 1}});
        squash.push_back({t + 0.6f, {kNuboScale, kNuboScale, 1}});
    }
    clip.AddAnchoredPositionTrack<engine::UIRect>(kFriends + "/Nubo", hops);
    clip.AddScaleTrack(kFriends + "/Nubo", squash);

    // The arm rests down beside her and comes up to wave.
    constexpr float kRest = kArmRest, kUpLeft = 15, kUpRight = -15;
    std::vector<engine::Keyframe<Vec3>> arm = {{0, {0, 0, kRest}}};
    for (float t : {3.0f, kCreditsEnd}) {
        // Keeps the arm down until the wave begins, instead of letting it creep up from the
        // previous key.
        arm.push_back({t, {0, 0, kRest}});
        arm.push_back({t + 0.5f, {0, 0, kUpLeft}});
        // Three swings of half a second each. For the wave at 3 the arm is up at 3.5, and the
        // swings end at 5.
        for (int i = 0; i < 3; ++i) {
            float w = t + 0.5f + 0.5f * static_cast<float>(i);
            arm.push_back({w + 0.25f, {0, 0, kUpRight}});
            arm.push_back({w + 0.5f, {0, 0, kUpLeft}});
        }
        // Same angle as the last swing's end, so the arm is held up for half a second before it
        // drops.
        arm.push_back({t + 2.5f, {0, 0, kUpLeft}});
        arm.push_back({t + 3.1f, {0, 0, kRest}});
    }
    clip.AddRotationTrack(kFriends + "/Vevo/ArmPivot", arm);
    // A slow, happy sway.
    std::vector<engine::Keyframe<Vec3>> sway;
    // Keys alternate between 2 and -2 degrees every 3 seconds, so a full sway takes 6. The arm
    // pivot is Vevo's child, so the wave rides on the sway.
    for (float t = 0; t <= kLength; t += 3)
        sway.push_back({t, {0, 0, static_cast<int>(t / 3) % 2 ? -2.0f : 2.0f}});
    clip.AddRotationTrack(kFriends + "/Vevo", sway);
}

engine::AnimationGraph ParkGraph() {
    engine::AnimationClip ending("ParkEnding", kLength);
    ending.AddActiveTrack("Canvas/DTCredits", {{0, false}, {kCardIn, true}});
    ending.AddAlphaTrack<engine::UIImage>("Canvas/DTCredits/Card",
                                          {{0, 0}, {kCardIn, 0}, {kCardIn + 0.6f, 1}});
    AddCreditsPages(ending);
    AddFriendsMoves(ending);
    ending.AddEvent<ParkScreenManager>(kCreditsStart, &ParkScreenManager::OnCreditsStart);
    ending.AddEvent<ParkScreenManager>(kCreditsEnd, &ParkScreenManager::OnAnimationFinished);
    ending.AddEvent<ParkScreenManager>(kLength, &ParkScreenManager::OnFinishGame);
    engine::AnimationGraph graph;
    graph.AddLayer("Base").AddState("ParkEnding", std::move(ending));
    return graph;
}

void BuildSky(engine::SceneObject& canvas) {
    engine::SceneObject& sky = kit::FillGroup(canvas, "DTSky");
    int n = 0;
    for (const Cloud& cloud : kClouds) {
        auto& image =
            kit::Image(sky, "Cloud" + std::to_string(++n), kit::Picture(cloud.picture, cloud.size),
                       kit::kTopCentre, cloud.at);
        // Lets taps pass through the cloud.
        image.SetRaycastTarget(false);
        image.sceneObject().AddComponent<game::CloudScript>();
    }
}

void BuildFriends(engine::SceneObject& canvas) {
    engine::SceneObject& friends = kit::FillGroup(canvas, "DTFriends");
    auto& vevo = kit::Image(friends, "Vevo", kit::Picture("park/vevo_sitting", {300, 440}),
                            kit::kBottomCentre, kVevoAt);
    vevo.SetRaycastTarget(false);
    // Her right arm turns about the shoulder.
    engine::SceneObject& pivot =
        kit::Group(vevo.sceneObject(), "ArmPivot", kit::kCentre, {-84, -52}, {0, 0});
    pivot.SetLocalEulerAngles({0, 0, kArmRest});
    kit::Image(pivot, "Arm", kit::Picture("park/vevo_arm", {90, 170}), kit::kCentre, {0, 65})
        .SetRaycastTarget(false);

    auto& nubo = kit::Image(friends, "Nubo", kit::Picture("main_menu/nubo", {420, 480}),
                            kit::kBottomCentre, kNuboAt);
    nubo.SetRaycastTarget(false);
    nubo.sceneObject().SetLocalScale({kNuboScale, kNuboScale, 1});
    // Nubo's right hand at its rest place beside the body.
    kit::Image(nubo.sceneObject(), "Hand", kit::Picture("main_menu/nubo_hand", {120, 120}),
               kit::kCentre, {162, -78})
        .SetRaycastTarget(false);
}

void BuildCredits(engine::SceneObject& canvas) {
    engine::SceneObject& credits =
        kit::Group(canvas, "DTCredits", kit::kTopCentre, {0, -250}, {1100, 420});
    kit::FillImage(credits, "Card", kit::Picture("park/credits_card", {1100, 420}))
        .SetRaycastTarget(false);
    for (int page = 0; page < kPageCount; ++page) {
        engine::SceneObject& group = kit::FillGroup(credits, "Page" + std::to_string(page + 1));
        // The bold face runs wider: the card's width, less its rounded rim.
        kit::Heading(group, "Heading", kPages[page].heading, 72, kit::kTopCentre, {0, -90},
                     {1060, 100});
        kit::Label(group, "Body", kPages[page].body, 40, kit::kCentre, {0, -50}, {1000, 180});
    }
}

void BuildLink(engine::SceneObject& canvas, ParkScreenManager& park) {
    // In the bottom right corner, clear of the friends' feet at every shape.
    auto& link = kit::Image(canvas, "LinkButton", kit::Picture("park/link_button", {560, 150}),
                            kit::kBottomRight, {-340, 110});
    kit::Label(link.sceneObject(), "Label", "Follow Vevo", 52, kit::kCentre, {40, 9}, {380, 90});
    park.mUIFacebookLinkImage = &link.sceneObject();
}

}  // namespace

engine::SceneObject& BuildParkScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("ParkScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& park = screen.AddComponent<ParkScreenManager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(ParkGraph());

    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 0);
    kit::Backdrop(canvas, "DTBackdrop", kPicture, kit::Bands{kSky, kLawn, kHorizon});
    // The sky and the friends on the bench are laid on the picture, so that
    // they stay on it at every window shape.
    engine::SceneObject& background = kit::FramedBackground(
        canvas, "BackgroundImage", kit::Picture("park/background", kDrawn), kPicture);
    BuildSky(background);
    BuildFriends(background);
    BuildCredits(canvas);
    BuildLink(canvas, park);
    return screen;
}

// Call this once both objects exist. If the given screen has no park manager, nothing happens and
// nothing is reported.
void GiveParkThePauseMenu(engine::SceneObject& parkScreen, engine::SceneObject& pauseOverlay) {
    if (auto* park = parkScreen.GetComponent<ParkScreenManager>()) park->pauseMenu = &pauseOverlay;
}

}  // namespace content
