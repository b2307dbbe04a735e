#include "content/chapter1/waking_walking/screen_room.h"

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"

namespace content {
namespace {

// The rooms are drawn beyond the design screen (their middle), so that the
// views of tall, square and very wide windows stay inside them.
constexpr engine::Vec2 kRoomPicture{2880, 1920};

constexpr engine::Color Rgb(int rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

// The room's own colours at its top and bottom edges, carried on where a
// portrait window shows more than the picture.
kit::Bands RoomBands(const std::string& room) {
    if (room == "waking_walking/bedroom") return {Rgb(0xDCD0F5), Rgb(0xFFC9AA)};
    return {Rgb(0xFFE9D8), Rgb(0xF7AC86)};  // the kitchen
}

}  // namespace

engine::SceneObject& RoomScreen(engine::Scene& scene, engine::SceneObject& all, std::string name,
                                const std::string& room, bool keepDrawn) {
    engine::SceneObject& screen = scene.CreateObject(std::move(name), &all);
    screen.SetActive(false);  // the kick-off object wakes it
    screen.AddComponent<engine::AnimationController>();
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", kRoomCanvasOrder);
    kit::Backdrop(canvas, "DTBackdrop", kRoomPicture, RoomBands(room), kRoomPicture);
    if (keepDrawn)
        kit::Image(canvas, "DTRoom", kit::Picture(room, kRoomPicture), kit::kCentre, {0, 0})
            .SetRaycastTarget(false);
    kit::Image(canvas, "BackgroundImage", kit::Picture(room, kRoomPicture), kit::kCentre, {0, 0});
    return screen;
}

}  // namespace content

#include "content/chapter1/waking_walking/vevo_figure.h"
#include "content/common/world_sprites.h"
#include "engine/render/sprite_renderer.h"

namespace content {

// A pivot 620 down a picture 620 high is its bottom edge. The open picture is wider, 600 against
// 360, and grows to the right, so swapping the two leaves the fridge standing still.
engine::Sprite FridgeClosed() {
    return vevo::PictureAt("breakfast/fridge", {360, 620}, {0, 620});
}

engine::Sprite FridgeOpen() {
    return vevo::PictureAt("breakfast/fridge_open", {600, 620}, {0, 620});
}

engine::SpriteRenderer& BuildFridge(engine::SceneObject& screen) {
    return kit::WorldSprite(screen, "Fridge", FridgeClosed(), kit::FromDesign({1320, 904}).xy(), 0);
}

}  // namespace content
