#pragma once

#include <functional>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class Scene;
class SceneObject;
class TextLabel;
class UIImage;
}  // namespace engine

// Small builders for the scenes' interface. Positions are anchored positions
// in canvas units (y up) from the given anchor of the parent's rectangle.
// An element placed on the window (not on a picture) at one of its edges or
// corners, and any control or cue placed on the window, keeps its 16:9 size
// on square and upright windows (KeepLandscapeSize).
namespace content::kit {

// Anchors of the parent's rectangle, as fractions (0,0 bottom left).
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kBottomLeft{0, 0};
inline constexpr engine::Vec2 kBottomRight{1, 0};
inline constexpr engine::Vec2 kBottomCentre{0.5f, 0};
inline constexpr engine::Vec2 kTopCentre{0.5f, 1};

// A picture of the assets at its design size.
engine::Sprite Picture(std::string id, engine::Vec2 size);

// A root canvas scaled from 1920 x 1080, with a hit test and the canvas fitting.
engine::SceneObject& Canvas(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                            int sortingOrder);
// An empty rectangle (a group).
engine::SceneObject& Group(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);
// An empty rectangle that fills its parent.
engine::SceneObject& FillGroup(engine::SceneObject& parent, std::string name);
// An image; it catches presses unless told otherwise.
engine::UIImage& Image(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                       engine::Vec2 anchor, engine::Vec2 position);
// An image that fills its parent.
engine::UIImage& FillImage(engine::SceneObject& parent, std::string name, engine::Sprite sprite);
// A text label in a rectangle of the given size.
engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string text,
                         float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size);
// A label set in the bold face: a title over a panel, a card or a page.
engine::TextLabel& Heading(engine::SceneObject& parent, std::string name, std::string text,
                           float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size);
// Calls `onClick` when the element is tapped.
void OnClick(engine::SceneObject& element, std::function<void()> onClick);

// How an element takes the keyboard's and the pad's focus (engine::FocusHint):
// the one a player presses first, one that is dragged while held, one the
// focus never stops on.
void FocusFirst(engine::SceneObject& element);
void FocusDrag(engine::SceneObject& element);
void FocusSkip(engine::SceneObject& element);
// A label naming the control of the input in use (engine::DeviceHint).
void HintFor(engine::SceneObject& label, std::string pointer, std::string keys, std::string pad);

// The palette of the art direction.
namespace colour {
inline constexpr engine::Color kPlumInk{0x4A / 255.0f, 0x31 / 255.0f, 0x52 / 255.0f, 1};
inline constexpr engine::Color kCream{0xFF / 255.0f, 0xF6 / 255.0f, 0xE9 / 255.0f, 1};
// Warm see-through plum over the screen behind a message or the pause panel.
inline constexpr engine::Color kDim{0x4A / 255.0f, 0x31 / 255.0f, 0x52 / 255.0f, 0.82f};
}  // namespace colour

}  // namespace content::kit
