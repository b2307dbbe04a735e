#include "app/autoplay/players/creature_shower_player.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace app::autoplay {
namespace {

// Where Nubo's parts lie, from its centre, and how far to scrub in each: the
// head, the face, the two sides and the bottom, as a player sees them.
struct Patch {
    engine::Vec2 at;
    engine::Vec2 half;
    int strokes;
};
constexpr Patch kPatches[] = {
    {{0, 1.35f}, {1.2f, 0.25f}, 10},     {{0, 0.25f}, {0.95f, 0.4f}, 22},
    {{-1.6f, -0.3f}, {0.15f, 0.8f}, 10}, {{1.6f, -0.3f}, {0.15f, 0.8f}, 10},
    {{0, -1.25f}, {0.95f, 0.35f}, 10},
};
// The shower head's spray lands below and left of where it is held.
constexpr engine::Vec2 kSprayFromHand{0.9f, 1.6f};
constexpr double kStrokeSeconds = 0.1;
constexpr double kHoverSeconds = 0.35;

}  // namespace

std::vector<engine::Vec2> CreatureShowerPlayer::Route(Hands& hands, bool sponge,
                                                      std::mt19937& chance) const {
    engine::SceneObject* nubo = hands.world().Find("Nubo");
    engine::Vec3 centre = nubo ? nubo->position() : engine::Vec3{};
    std::uniform_real_distribution<float> wobble(-1, 1);
    std::vector<engine::Vec2> route;
    for (const Patch& patch : kPatches) {
        int strokes = sponge ? patch.strokes : 4;
        for (int i = 0; i < strokes; ++i) {
            // Side to side for the sponge; small circles for the shower.
            float side = (i % 2 ? 1.0f : -1.0f) * (sponge ? 1.0f : 0.4f);
            engine::Vec2 p{centre.x + patch.at.x + side * patch.half.x + 0.1f * wobble(chance),
                           centre.y + patch.at.y + wobble(chance) * patch.half.y};
            if (!sponge) p = {p.x + kSprayFromHand.x, p.y + kSprayFromHand.y};
            route.push_back(p);
        }
    }
    return route;
}

void CreatureShowerPlayer::Play(Hands& hands, double sinceStart, std::mt19937& chance) {
    bool toolOut = hands.Sees("UIShowerTool");
    if (hands.pressing()) {
        // The pass is over when the tool is taken back: let go.
        if (!toolOut) {
            hands.Release();
            return;
        }
        if (hands.moving()) return;
        if (mNext >= mRoute.size()) mNext = 0;  // another round, until the pass is done
        hands.MoveTo(hands.OnDisplay(mRoute[mNext++]), mSponge ? kStrokeSeconds : kHoverSeconds);
        return;
    }
    if (!toolOut || !hands.idle() || sinceStart < mLookAgainAt) return;
    // Which tool came in: the one resting on the stool.
    engine::SceneObject* sponge = hands.world().Find("Sponge");
    mSponge = sponge && sponge->position().x < 9;
    mRoute = Route(hands, mSponge, chance);
    mNext = 0;
    std::optional<engine::Vec2> from = hands.Locate("UIShowerTool");
    if (from && hands.Drag(*from, hands.OnDisplay(mRoute[mNext++]), 0.5, false))
        mLookAgainAt = sinceStart + 0.5;
}

}  // namespace app::autoplay
