#include "app/autoplay/players/creature_shower_player.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

namespace app::autoplay {
namespace {

// Nubo's parts as a player sees them, in the order they are washed, and how
// many strokes the sponge gives each (the face takes the most foam).
struct Patch {
    const char* part;
    int strokes;
};
constexpr Patch kPatches[] = {
    {"Head", 10}, {"Face", 22}, {"LeftSide", 10}, {"RightSide", 10}, {"Bottom", 10}};
// The shower head's spray lands below and left of where it is held.
constexpr engine::Vec2 kSprayFromHand{0.9f, 1.6f};
constexpr int kShowerStops = 4;
constexpr double kStrokeSeconds = 0.1;
constexpr double kHoverSeconds = 0.35;

engine::SceneObject* Nubo(engine::World& world) {
    engine::SceneObject* screen = world.Find("NuboShowerScreen");
    engine::SceneObject* bathroom = screen ? screen->FindChild("Bathroom") : nullptr;
    return bathroom ? bathroom->FindChild("Nubo") : nullptr;
}

}  // namespace

std::vector<engine::Vec2> CreatureShowerPlayer::Route(Hands& hands, bool sponge,
                                                      std::mt19937& chance) const {
    std::vector<engine::Vec2> route;
    engine::SceneObject* nubo = Nubo(hands.world());
    if (!nubo) return route;
    std::uniform_real_distribution<float> wobble(-1, 1);
    for (const Patch& patch : kPatches) {
        engine::SceneObject* part = nubo->FindChild(patch.part);
        auto* collider = part ? part->GetComponent<engine::Collider2D>() : nullptr;
        if (!collider) continue;
        engine::Aabb area = collider->bounds();
        engine::Vec2 centre = area.center(), half = area.extents() * 0.8f;
        int strokes = sponge ? patch.strokes : kShowerStops;
        for (int i = 0; i < strokes; ++i) {
            // Side to side with the sponge; slow little circles with the shower.
            float side = (i % 2 ? 1.0f : -1.0f) * (sponge ? 1.0f : 0.4f);
            engine::Vec2 p{centre.x + side * half.x, centre.y + wobble(chance) * half.y};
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
        if (hands.moving() || mRoute.empty()) return;
        if (mNext >= mRoute.size()) mNext = 0;  // another round, until the pass is done
        hands.MoveTo(hands.OnDisplay(mRoute[mNext++]), mSponge ? kStrokeSeconds : kHoverSeconds);
        return;
    }
    if (!toolOut || !hands.idle() || sinceStart < mLookAgainAt) return;
    // Which tool came in: the one resting on the stool.
    engine::SceneObject* screen = hands.world().Find("NuboShowerScreen");
    engine::SceneObject* bathroom = screen ? screen->FindChild("Bathroom") : nullptr;
    engine::SceneObject* sponge = bathroom ? bathroom->FindChild("Sponge") : nullptr;
    mSponge = sponge && sponge->position().x < 9;
    mRoute = Route(hands, mSponge, chance);
    mNext = 0;
    std::optional<engine::Vec2> from = hands.Locate("UIShowerTool");
    if (from && !mRoute.empty() && hands.Drag(*from, hands.OnDisplay(mRoute[mNext++]), 0.5, false))
        mLookAgainAt = sinceStart + 0.5;
}

}  // namespace app::autoplay
