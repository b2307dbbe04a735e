/*
 * Builds the small world that the interface tests share and puts elements into it. The constructor
 * sets the display size, then creates a scene, a camera and a scaled root canvas; Rect creates a
 * bare rectangle, and Image and Fill build on it by adding a picture. Elements created later under
 * the same parent are drawn over earlier ones, so tests choose the stacking by the order of their
 * calls.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine::testing {

// A scene with a camera and one root canvas scaled from 1920 x 1080, and
// helpers to put rectangles on it.
struct UiScene {
    explicit UiScene(Vec2 display = {1920, 1080}, float match = 0) {
        world.input().SetDisplaySize(display);
        scene = &world.CreateScene("Test");
        camera = &world.CreateObject("Main Camera").AddComponent<Camera>();
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
    }

    // A null parent means the root canvas. Position and size are in canvas units, with y upwards.
    // A bare rectangle draws nothing and catches no presses.
    SceneObject& Rect(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
        SceneObject& object = world.CreateObject(name, parent ? parent : canvas);
        auto& rect = object.AddComponent<UIRect>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }
    // An image (catching presses) with a picture named after it.
    SceneObject& Image(const std::string& name, Vec2 position, Vec2 size,
                       SceneObject* parent = nullptr) {
        SceneObject& object = Rect(name, parent, position, size);
        object.AddComponent<UIImage>(Sprite{name});
        return object;
    }
    // An image filling its parent.
    SceneObject& Fill(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = Rect(name, parent, {}, {});
        object.GetComponent<UIRect>()->StretchToParent();
        object.AddComponent<UIImage>(Sprite{name});
        return object;
    }

    // Owns the objects that the pointers below refer to, so they are valid no longer than this
    // scene is.
    World world;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
};

// Keeps the order of the list, which the tests compare; null entries are not allowed.
inline std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects)
        names.push_back(object->name());
    return names;
}

}  // namespace engine::testing
