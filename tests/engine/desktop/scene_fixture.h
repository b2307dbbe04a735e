#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop_test_support.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine::testing {

// A world drawn by an offscreen desktop backend, with a camera at the origin
// and a few solid pictures: "red", "green", "blue", "white" (100 x 100).
class SceneFixture {
  public:
    explicit SceneFixture(int width = 960, int height = 540) {
        for (auto [id, fill] : {std::pair{"red", "#ff0000"},
                                {"green", "#00ff00"},
                                {"blue", "#0000ff"},
                                {"white", "#ffffff"}})
            assets.WriteSolidSvg(id, fill);
        backend = OpenOffscreen(width, height, assets.root());
        world.CreateScene("Test");
        world.CreateObject("Main Camera").AddComponent<Camera>();
    }

    // One frame as the game loop runs it; returns what it drew.
    FrameImage Frame() {
        backend->CaptureNextFrame();
        backend->PollEvents(world);
        world.Step(backend->FrameStep(), [&] { backend->Present(world); });
        backend->EndFrame(world);
        return backend->lastFrame().value_or(FrameImage{});
    }

    SpriteRenderer& AddSprite(const std::string& picture, Vec2 position, int order = 0) {
        SceneObject& object = world.CreateObject(picture);
        object.SetPosition(Vec3(position));
        auto& sprite = object.AddComponent<SpriteRenderer>(Sprite{picture});
        sprite.SetSortingOrder(order);
        return sprite;
    }

    // A root canvas scaled from 1920 x 1080 with the given width-or-height match.
    SceneObject& AddCanvas(float match = 0, int order = 0) {
        SceneObject& object = world.CreateObject("Canvas");
        object.AddComponent<Canvas>().SetSortingOrder(order);
        object.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
        return object;
    }

    // An image in the canvas, anchored and pivoted at `anchor`, of `size` canvas units.
    SceneObject& AddImage(SceneObject& canvas, const std::string& name, const std::string& picture,
                          Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 position = {}) {
        SceneObject& object = world.CreateObject(name, &canvas);
        auto& rect = object.AddComponent<UIRect>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        object.AddComponent<UIImage>(Sprite{picture});
        return object;
    }

    TempAssets assets;
    std::unique_ptr<DesktopBackend> backend;
    World world;
};

// The run of pixels near a colour along one row, as [first, last]; {-1, -1}
// when there is none.
inline std::pair<int, int> RunInRow(const FrameImage& frame, int y, int r, int g, int b) {
    int first = -1, last = -1;
    for (int x = 0; x < frame.width; ++x)
        if (Near(frame.At(x, y), r, g, b)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

inline std::pair<int, int> RunInColumn(const FrameImage& frame, int x, int r, int g, int b) {
    int first = -1, last = -1;
    for (int y = 0; y < frame.height; ++y)
        if (Near(frame.At(x, y), r, g, b)) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

}  // namespace engine::testing
