#include "content/common/fills.h"

#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/cover_fit.h"
#include "shell/display/grow_on_tall_displays.h"

namespace content::kit {

engine::UIImage& Background(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                            engine::Vec2 safeArea) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    object.AddComponent<engine::UIRect>();
    engine::Vec2 pictureSize = sprite.sizePixels;
    auto& image = object.AddComponent<engine::UIImage>(std::move(sprite));
    image.SetRaycastTarget(false);
    object.AddComponent<game::CoverFit>().Set(pictureSize, safeArea);
    return image;
}

engine::SceneObject& FramedBackground(engine::SceneObject& parent, std::string name,
                                      engine::Sprite sprite, engine::Vec2 frameSize,
                                      engine::Vec2 safeArea) {
    engine::SceneObject& frame = parent.scene()->CreateObject(std::move(name), &parent);
    frame.AddComponent<engine::UIRect>();
    frame.AddComponent<game::CoverFit>().Set(frameSize, safeArea);
    Image(frame, "Picture", std::move(sprite), kCentre, {0, 0}).SetRaycastTarget(false);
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
        rect->SetAnchors({-kFar, above ? bands.split : -kFar},
                         {1 + kFar, above ? 1 + kFar : bands.split});
    }
}

void GrowOnTallDisplays(engine::SceneObject& element, float maxScale) {
    auto* grow = element.GetComponent<game::GrowOnTallDisplays>();
    (grow ? *grow : element.AddComponent<game::GrowOnTallDisplays>()).SetMaxScale(maxScale);
}

engine::UIImage& Fill(engine::SceneObject& parent, std::string name, engine::Color colour) {
    auto& fill = FillGroup(parent, std::move(name)).AddComponent<engine::UIImage>();
    fill.SetColor(colour);
    return fill;
}

}  // namespace content::kit
