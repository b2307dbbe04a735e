/*
 * Builds a standing figure from separate sprites under one root object and writes the keyframe
 * tracks that move them. Build hangs each part on the root at a fixed joint, under the part names
 * from the header. AddWalk and AddYawnTilt never touch those objects: they append tracks whose
 * paths join the caller's path to the same names, so the path has to lead to the root that Build
 * made.
 */
#include "content/chapter1/waking_walking/vevo_figure.h"

#include <cmath>
#include <vector>

#include "content/common/eased_keys.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"

namespace content::vevo {
namespace {

using engine::Keyframe;
using engine::Vec2;
using engine::Vec3;

// Where the parts hang from, in pixels above her feet (y up).
constexpr Vec2 kHipLeft{-30, 128};
constexpr Vec2 kHipRight{30, 128};
constexpr Vec2 kHem{0, 120};
constexpr Vec2 kShoulderLeft{-92, 282};
constexpr Vec2 kShoulderRight{92, 282};
constexpr Vec2 kNeck{0, 300};

constexpr float kLegSwing = 14;  // degrees
constexpr float kArmSwing = 10;
constexpr float kBob = 8;  // pixels

using kit::Turn;

}  // namespace

// Turns a pixel point counted from the top left into a fraction of the picture with y upwards, so
// both sizes must be non-zero. The arm's {34, 16} in {68, 176} becomes {0.5, 0.91}.
engine::Sprite PictureAt(std::string id, Vec2 size, Vec2 pivotPixels) {
    return engine::Sprite{
        std::move(id), size, {pivotPixels.x / size.x, 1 - pivotPixels.y / size.y}};
}

Figure Build(engine::SceneObject& parent, std::string name, Vec2 feet, int order) {
    engine::SceneObject& root = parent.scene()->CreateObject(std::move(name), &parent);
    root.SetLocalPosition(kit::FromDesign(feet));
    const engine::Sprite leg = PictureAt("common/vevo_leg", {80, 140}, {40, 8});
    const engine::Sprite arm = PictureAt("common/vevo_arm", {68, 176}, {34, 16});
    const engine::Sprite head = PictureAt("common/vevo_head", {280, 260}, {140, 255});
    // She stands on a soft shadow of her own, like every character on a floor.
    kit::WorldSpriteAtPixels(root, "FloorShadow", kit::Picture("common/floor_shadow", {240, 48}),
                             {0, 2}, order - 1);
    kit::WorldSpriteAtPixels(root, kLegLeft, leg, kHipLeft, order);
    // The pivot lies at half the picture's width (40 of 80), so the mirrored leg stays centred on
    // its hip.
    kit::WorldSpriteAtPixels(root, kLegRight, leg, kHipRight, order).SetFlipX(true);
    kit::WorldSpriteAtPixels(root, kBody, PictureAt("common/vevo_body", {220, 200}, {110, 196}),
                             kHem, order + 1);
    kit::WorldSpriteAtPixels(root, kArmLeft, arm, kShoulderLeft, order + 4);
    kit::WorldSpriteAtPixels(root, kArmRight, arm, kShoulderRight, order + 4).SetFlipX(true);
    engine::SceneObject& headObject =
        kit::WorldSpriteAtPixels(root, kHead, head, kNeck, order + 2).sceneObject();
    Figure figure;
    figure.root = &root;
    // Same size and pivot as the head and no offset, so the overlay lines up with the face and
    // follows the head's tilt.
    figure.yawn = &kit::WorldSprite(
        headObject, "Yawn", PictureAt("common/vevo_yawn", {280, 260}, {140, 255}), {}, order + 3);
    figure.mouthChew = &kit::WorldSprite(
        headObject, "MouthChew", PictureAt("common/vevo_mouth_chew", {280, 260}, {140, 255}), {},
        order + 3);
    figure.yawn->SetEnabled(false);
    figure.mouthChew->SetEnabled(false);
    return figure;
}

void AddWalk(engine::AnimationClip& clip, const std::string& path, Vec2 from, Vec2 to, float start,
             float duration, float step) {
    // Whole steps only, at least one, which keeps the divisions below from dividing by zero;
    // `step` itself must not be zero. A 1 s walk with 0.4 s steps gets 3 steps, keyed every 1/6 s.
    const int steps = std::max(1, static_cast<int>(std::lround(duration / step)));
    const float half = duration / static_cast<float>(2 * steps);
    std::vector<Keyframe<Vec3>> place, legLeft, legRight, armLeft, armRight;
    // Two keys a step plus a closing one, which is even: she ends at `to` with limbs at rest.
    for (int k = 0; k <= 2 * steps; ++k) {
        const float t = start + half * static_cast<float>(k);
        const float progress = engine::ApplyEase(
            engine::Ease::SmoothStep, static_cast<float>(k) / static_cast<float>(2 * steps));
        // Feet down on even keys, up and swung on odd ones, left and right in turn.
        const bool lifted = k % 2 == 1 && k != 2 * steps;
        // With 3 steps, keys 1 and 5 lift the right leg and key 3 the left.
        const float side = (k / 2) % 2 == 0 ? 1.0f : -1.0f;
        Vec2 at = from + (to - from) * progress;
        at.y -= lifted ? kBob : 0;
        place.push_back({t, kit::FromDesign(at)});
        // The lifted leg swings out; both arms sway the other way.
        legLeft.push_back({t, Turn(lifted && side < 0 ? -kLegSwing : 0)});
        legRight.push_back({t, Turn(lifted && side > 0 ? kLegSwing : 0)});
        const float sway = lifted ? -side * kArmSwing : 0;
        armLeft.push_back({t, Turn(sway)});
        armRight.push_back({t, Turn(sway)});
    }
    clip.AddPositionTrack(path, std::move(place))
        .AddRotationTrack(path + "/" + kLegLeft, std::move(legLeft))
        .AddRotationTrack(path + "/" + kLegRight, std::move(legRight))
        .AddRotationTrack(path + "/" + kArmLeft, std::move(armLeft))
        .AddRotationTrack(path + "/" + kArmRight, std::move(armRight));
}

// The keys stay in time order only if the yawn lasts longer than 0.65 s.
void AddYawnTilt(engine::AnimationClip& clip, const std::string& path, float start, float end) {
    clip.AddRotationTrack(
        path + "/" + kHead,
        {{start, Turn(0)}, {start + 0.35f, Turn(7)}, {end - 0.3f, Turn(6)}, {end, Turn(0)}});
}

}  // namespace content::vevo
