#include "app/autoplay/players/creature_shower_player.h"

#include <algorithm>
#include <iterator>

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
constexpr int kShowerStops = 4;
constexpr double kStrokeSeconds = 0.1;
constexpr double kHoverSeconds = 0.35;
// Room kept between the tool's working spot and the edges of the part it
// works, so that it never rests on the line to the next part.
constexpr float kEdgeRoom = 0.1f;

engine::SceneObject* Bathroom(engine::World& world) {
    engine::SceneObject* screen = world.Find("NuboShowerScreen");
    return screen ? screen->FindChild("Bathroom") : nullptr;
}

engine::SceneObject* Nubo(engine::World& world) {
    engine::SceneObject* bathroom = Bathroom(world);
    return bathroom ? bathroom->FindChild("Nubo") : nullptr;
}

// The part of a tool that works (the sponge's face, where the shower's spray
// lands): where it is seen from the hand that holds the tool, and its size.
// How far the tool's working point must have moved on it to plan again.
constexpr float kReplanDistance = 0.5f;

struct WorkingSpot {
    engine::Vec2 fromHand;
    engine::Vec2 half;
};

WorkingSpot SpotOf(engine::World& world, bool sponge) {
    engine::SceneObject* bathroom = Bathroom(world);
    engine::SceneObject* tool =
        bathroom ? bathroom->FindChild(sponge ? "Sponge" : "ShowerHead") : nullptr;
    auto* collider = tool ? tool->GetComponent<engine::Collider2D>() : nullptr;
    if (!collider) return {};
    engine::Aabb spot = collider->bounds();
    return {spot.center() - tool->position().xy(), spot.extents()};
}

// Where the spot may rest on `area` with room to spare: its centre and how
// far from it (nothing on an axis too short for the spot).
struct Room {
    engine::Vec2 centre, reach;
};

Room RoomIn(const engine::Aabb& area, engine::Vec2 spotHalf) {
    engine::Vec2 reach = area.extents() - spotHalf - engine::Vec2{kEdgeRoom, kEdgeRoom};
    return {area.center(), {std::max(reach.x, 0.0f), std::max(reach.y, 0.0f)}};
}

}  // namespace

std::vector<engine::Vec2> CreatureShowerPlayer::Route(Hands& hands, bool sponge,
                                                      std::mt19937& chance) const {
    std::vector<engine::Vec2> route;
    engine::SceneObject* nubo = Nubo(hands.world());
    if (!nubo) return route;
    std::vector<engine::Aabb> areas;
    for (const Patch& patch : kPatches) {
        engine::SceneObject* part = nubo->FindChild(patch.part);
        auto* collider = part ? part->GetComponent<engine::Collider2D>() : nullptr;
        areas.push_back(collider ? collider->bounds() : engine::Aabb{});
    }
    const WorkingSpot spot = SpotOf(hands.world(), sponge);
    // A resting spot that reaches into another part than its own.
    auto onALine = [&](engine::Vec2 at, std::size_t own) {
        engine::Aabb box = engine::Aabb::FromCenter(at, spot.half);
        for (std::size_t k = 0; k < areas.size(); ++k)
            if (k != own && areas[k].size().x > 0 && box.Overlaps(areas[k])) return true;
        return false;
    };
    std::uniform_real_distribution<float> wobble(-1, 1);
    for (std::size_t k = 0; k < std::size(kPatches); ++k) {
        if (!(areas[k].size().x > 0)) continue;
        const Room room = RoomIn(areas[k], spot.half);
        int strokes = sponge ? kPatches[k].strokes : kShowerStops;
        for (int i = 0; i < strokes; ++i) {
            // Side to side with the sponge; slow little circles with the shower.
            float side = (i % 2 ? 1.0f : -1.0f) * (sponge ? 1.0f : 0.4f);
            engine::Vec2 at{room.centre.x + side * room.reach.x,
                            room.centre.y + wobble(chance) * room.reach.y};
            if (onALine(at, k)) at = room.centre;
            if (onALine(at, k)) continue;
            route.push_back(at - spot.fromHand);
        }
    }
    return route;
}

void CreatureShowerPlayer::Plan(Hands& hands, std::mt19937& chance) {
    mPlannedFrom = SpotOf(hands.world(), mSponge).fromHand;
    mRoute = Route(hands, mSponge, chance);
    mNext = 0;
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
        // (Bounds lag the tool a frame while it moves: only a real change counts.)
        if ((SpotOf(hands.world(), mSponge).fromHand - mPlannedFrom).Length() > kReplanDistance) {
            Plan(hands, chance);
            if (mRoute.empty()) return;
        }
        if (mNext >= mRoute.size()) mNext = 0;  // another round, until the pass is done
        hands.MoveTo(hands.OnDisplay(mRoute[mNext++]), mSponge ? kStrokeSeconds : kHoverSeconds);
        return;
    }
    if (!toolOut || !hands.idle() || sinceStart < mLookAgainAt) return;
    // Which tool came in: the one resting on the stool.
    engine::SceneObject* bathroom = Bathroom(hands.world());
    engine::SceneObject* sponge = bathroom ? bathroom->FindChild("Sponge") : nullptr;
    mSponge = sponge && sponge->position().x < 9;
    Plan(hands, chance);
    std::optional<engine::Vec2> from = hands.Locate("UIShowerTool");
    if (from && !mRoute.empty() && hands.Drag(*from, hands.OnDisplay(mRoute[mNext++]), 0.5, false))
        mLookAgainAt = sinceStart + 0.5;
}

}  // namespace app::autoplay
