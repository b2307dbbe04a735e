#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Vevo standing, from the front, as world sprites (the walks and the
// breakfast): legs, body, arms and head are pictures of their own so that the
// clips can swing them; the yawn and the chewing mouth lie over the face.
namespace content::vevo {

// A picture with its pivot given as a point of the picture (pixels from its top left).
engine::Sprite PictureAt(std::string id, engine::Vec2 size, engine::Vec2 pivotPixels);

// The parts, by their names under the figure's object.
inline constexpr const char* kLegLeft = "LegLeft";
inline constexpr const char* kLegRight = "LegRight";
inline constexpr const char* kBody = "Body";
inline constexpr const char* kArmLeft = "ArmLeft";
inline constexpr const char* kArmRight = "ArmRight";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kYawn = "Head/Yawn";
inline constexpr const char* kMouthChew = "Head/MouthChew";

struct Figure {
    engine::SceneObject* root = nullptr;
    engine::SpriteRenderer* yawn = nullptr;
    engine::SpriteRenderer* mouthChew = nullptr;
};

// Vevo with her feet at `feet` (design pixels). Her parts sort from
// `sortingOrder` to `sortingOrder` + 4 (arms in front of the head, so a hand can reach the mouth);
// the yawn and the chewing mouth start disabled.
Figure Build(engine::SceneObject& parent, std::string name, engine::Vec2 feet, int sortingOrder);

// A shuffling walk of `path` (the figure's object under the clip's root)
// from `from` to `to` (design pixels) between `start` and `start` +
// `duration`, one step every `step` seconds: legs and arms swing, the body bobs.
void AddWalk(engine::AnimationClip& clip, const std::string& path, engine::Vec2 from,
             engine::Vec2 to, float start, float duration, float step);

// The head thrown back for a yawn between `start` and `end`.
void AddYawnTilt(engine::AnimationClip& clip, const std::string& path, float start, float end);

}  // namespace content::vevo
