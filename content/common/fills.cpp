#include "content/common/fills.h"

#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/cover_fit.h"
#include "shell/display/grow_on_tall_displays.h"
#include "shell/display/side_inside_window.h"

namespace content::kit {

namespace {

// In the picture's units: the frame's width, its lines and its shadow.
constexpr float kFrame = 48;
constexpr float kFrameLine = 6;
constexpr float kFrameShadow = 14;
// The sides in front of the world's pictures, so what reaches past the
// picture's edge goes under them; below the buttons and the pause overlay.
constexpr int kSideOrder = 90;
constexpr engine::Color kFrameCream{0xFF / 255.0f, 0xF4 / 255.0f, 0xE6 / 255.0f, 1};
// Inked like the cards, so it reads on the palest bands.
constexpr engine::Color kFrameEdge{0x4A / 255.0f, 0x31 / 255.0f, 0x52 / 255.0f, 1};
constexpr engine::Color kFrameShade{0x4A / 255.0f, 0x31 / 255.0f, 0x52 / 255.0f, 0.12f};

void Strip(engine::SceneObject& side, const char* name, engine::Color colour, float from,
           float width, bool across) {
    auto& strip = Fill(side, name, colour);
    strip.SetRaycastTarget(false);
    auto* rect = strip.sceneObject().GetComponent<engine::UIRect>();
    // `from` and `width` run outwards from the picture's edge, as fractions
    // of the side's thickness.
    if (across)
        rect->SetAnchors({0, from}, {1, from + width});
    else
        rect->SetAnchors({from, 0}, {from + width, 1});
}

}  // namespace

void PictureFrame(engine::SceneObject& picture) {
    engine::SceneObject& frame = FillGroup(picture, "Frame");
    struct Side {
        const char* name;
        engine::Vec2 anchorMin, anchorMax, pivot, size;
        bool across;    // runs along the picture's width
        bool outwards;  // its anchors' fractions grow away from the picture
    };
    // Each side reaches past the corners, so they close round them.
    const float long_ = 2 * (kFrame + kFrameShadow);
    const Side sides[] = {
        {"Top", {0, 1}, {1, 1}, {0.5f, 0}, {long_, kFrame}, true, true},
        {"Bottom", {0, 0}, {1, 0}, {0.5f, 1}, {long_, kFrame + kFrameShadow}, true, false},
        {"Left", {0, 0}, {0, 1}, {1, 0.5f}, {kFrame, long_}, false, false},
        {"Right", {1, 0}, {1, 1}, {0, 0.5f}, {kFrame, long_}, false, true},
    };
    for (const Side& s : sides) {
        engine::SceneObject& side = frame.scene()->CreateObject(s.name, &frame);
        auto& rect = side.AddComponent<engine::UIRect>();
        rect.SetAnchors(s.anchorMin, s.anchorMax);
        rect.SetPivot(s.pivot);
        rect.SetSizeDelta(s.size);
        rect.SetAnchoredPosition({0, 0});
        if (!s.across) {
            side.AddComponent<game::SideInsideWindow>().Set(!s.outwards, kFrame);
            DrawAtOrder(side, kSideOrder);
        }
        const float thickness = s.across ? s.size.y : s.size.x;
        const float frameShare = kFrame / thickness, line = kFrameLine / thickness;
        // Fractions counted from the picture's edge outwards.
        auto at = [&](float outward, float width) {
            return s.outwards ? outward : 1 - outward - width;
        };
        if (thickness > kFrame)
            Strip(side, "Shadow", kFrameShade, at(frameShare, 1 - frameShare), 1 - frameShare,
                  s.across);
        Strip(side, "Cream", kFrameCream, at(0, frameShare), frameShare, s.across);
        Strip(side, "Inner", kFrameEdge, at(0, line), line, s.across);
        Strip(side, "Outer", kFrameEdge, at(frameShare - line, line), line, s.across);
    }
}

engine::UIImage& Background(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                            engine::Vec2 safeArea) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    object.AddComponent<engine::UIRect>();
    engine::Vec2 pictureSize = sprite.sizePixels;
    auto& image = object.AddComponent<engine::UIImage>(std::move(sprite));
    image.SetRaycastTarget(false);
    object.AddComponent<game::CoverFit>().Set(pictureSize, safeArea);
    PictureFrame(object);
    return image;
}

engine::SceneObject& FramedBackground(engine::SceneObject& parent, std::string name,
                                      engine::Sprite sprite, engine::Vec2 frameSize,
                                      engine::Vec2 safeArea) {
    engine::SceneObject& frame = parent.scene()->CreateObject(std::move(name), &parent);
    frame.AddComponent<engine::UIRect>();
    frame.AddComponent<game::CoverFit>().Set(frameSize, safeArea);
    auto& picture = Image(frame, "Picture", std::move(sprite), kCentre, {0, 0});
    picture.SetRaycastTarget(false);
    PictureFrame(picture.sceneObject());
    return frame;
}

void Backdrop(engine::SceneObject& parent, std::string name, engine::Vec2 pictureSize, Bands bands,
              engine::Vec2 safeArea) {
    // A frame placed exactly as the background will be; the fills reach far
    // past it on every side, so they cover whatever the picture leaves.
    engine::SceneObject& frame = parent.scene()->CreateObject(std::move(name), &parent);
    frame.AddComponent<engine::UIRect>();
    frame.AddComponent<game::CoverFit>().Set(pictureSize, safeArea);
    constexpr float kFar = 20;
    for (bool above : {true, false}) {
        auto& fill = Fill(frame, above ? "Above" : "Below", above ? bands.above : bands.below);
        fill.SetRaycastTarget(false);
        auto* rect = fill.sceneObject().GetComponent<engine::UIRect>();
        // Replaces the full stretch that Fill set up. Anchors are fractions of the frame, so with
        // split 0.5 the upper band spans x -20 to 21 and y 0.5 to 21, the lower one y -20 to 0.5;
        // they meet at the split without overlapping.
        rect->SetAnchors({-kFar, above ? bands.split : -kFar},
                         {1 + kFar, above ? 1 + kFar : bands.split});
    }
}

void GrowOnTallDisplays(engine::SceneObject& element, float maxScale) {
    auto* grow = element.GetComponent<game::GrowOnTallDisplays>();
    (grow ? *grow : element.AddComponent<game::GrowOnTallDisplays>()).SetMaxScale(maxScale);
}

void PlaceWhenGrown(engine::SceneObject& element, engine::Vec2 grownPlace) {
    if (auto* grow = element.GetComponent<game::GrowOnTallDisplays>())
        grow->SetGrownPlace(grownPlace);
}

engine::UIImage& Fill(engine::SceneObject& parent, std::string name, engine::Color colour) {
    auto& fill = FillGroup(parent, std::move(name)).AddComponent<engine::UIImage>();
    fill.SetColor(colour);
    return fill;
}

}  // namespace content::kit
