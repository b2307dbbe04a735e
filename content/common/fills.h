#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class UIImage;
}  // namespace engine

// Full-screen layers of the scenes: backgrounds and one-colour fills.
namespace content::kit {

// The part of a 1920 x 1080 background that every window shape shows: from
// 4:3 to 21:9 a background covers the window and only its margins are cut.
inline constexpr engine::Vec2 kSafeArea{1440, 810};

// A picture covering its parent (normally the canvas) at its own shape, centred,
// its overflow cut; it never cuts into `safeArea` (in the picture's units).
// It catches no presses. What must line up with the picture (a character on
// its floor) goes under it, placed in the picture's units: it is scaled along.
engine::UIImage& Background(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                            engine::Vec2 safeArea = kSafeArea);

// A background drawn beyond its frame (the part that plays the design screen,
// centred in the picture): the frame is fitted as Background fits a picture,
// and the picture's margins fill what the frame leaves on shapes far from its
// own (a square window, a very wide one). Returns the frame: what goes under
// it, in the frame's units, stays on the picture.
engine::SceneObject& FramedBackground(engine::SceneObject& parent, std::string name,
                                      engine::Sprite sprite, engine::Vec2 frameSize,
                                      engine::Vec2 safeArea = kSafeArea);

// What lies round a background where the window's shape is far from its own
// (a tall portrait window, a very wide one): its edge colours carried on, one
// above the line `split` (a fraction of its height from its bottom edge),
// another below, so a floor goes on under a wall. Build it just before the
// Background with the same picture size and safe area.
struct Bands {
    engine::Color above;
    engine::Color below;
    float split = 0.5f;
};
void Backdrop(engine::SceneObject& parent, std::string name, engine::Vec2 pictureSize, Bands bands,
              engine::Vec2 safeArea = kSafeArea);

// A Cream frame drawn round a scene's picture, just outside its edges: it
// shows only where the window reaches past the picture (above and below it
// on an upright window, beside it on a very wide one), so the scene sits in
// a frame instead of running out into flat colour. Background and
// FramedBackground frame their pictures, and so does Image for a picture the
// size of the design screen or larger placed in the middle of a window.
void PictureFrame(engine::SceneObject& picture);

// Grows the element with the spare height of a display narrower than 16:9,
// up to maxScale (chosen so it still fits the width).
void GrowOnTallDisplays(engine::SceneObject& element, float maxScale);
// Where an element placed on the window stands once fully grown (anchored
// position), instead of its grown design place: see game::GrowOnTallDisplays.
void PlaceWhenGrown(engine::SceneObject& element, engine::Vec2 grownPlace);

// A rectangle of one colour filling its parent (drawn without a picture). It
// catches presses, so what lies under it cannot be tapped.
engine::UIImage& Fill(engine::SceneObject& parent, std::string name, engine::Color colour);

}  // namespace content::kit
