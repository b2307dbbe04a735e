/*
 * Pins down the geometry of box and circle colliders: which pairs overlap, what bounds they report
 * and which points they contain as position, offset, scale and rotation vary. The pair table asks
 * the shapes directly and then runs a physics step in a ContactWorld, so the direct answer and the
 * contact system must agree. The bounds and point tests use a bare World and take no step, so the
 * colliders must answer from the current transforms.
 */
#include <gtest/gtest.h>

#include <vector>

#include "contact_journal.h"

namespace engine {
namespace {

using physics_testing::ContactWorld;

// A collider to place: a box of `size`, or a circle of radius size.x.
struct Placed {
    bool circle;
    Vec2 at;
    Vec2 size;
    Vec2 offset{};
    Vec3 scale = Vec3::One();
};

Collider2D& Make(ContactWorld& w, const Placed& p, const char* name) {
    SceneObject& object = w.world.CreateObject(name);
    object.SetPosition(Vec3(p.at));
    object.SetLocalScale(p.scale);
    // The two branches have unrelated pointer types, so one is cast to the base and the other
    // converts to match.
    Collider2D* collider =
        p.circle
            ? static_cast<Collider2D*>(&object.AddComponent<CircleCollider2D>(p.size.x, p.offset))
            : &object.AddComponent<BoxCollider2D>(p.size, p.offset);
    return *collider;
}

constexpr bool kBox = false, kCircle = true;

TEST(ColliderShape, OverlapTable) {
    struct Case {
        const char* name;
        Placed a, b;
        bool overlap;
    };
    // Touching edges count as overlap. Against the box corner at (0.5, 0.5), a circle centred at
    // (0.8, 0.8) is about 0.42 away, inside its radius of 0.5; from (0.9, 0.9) it is about 0.57
    // away and misses. Scale multiplies the offset as well: in the last row the circle moves to
    // (2, 0) with radius 1 and reaches x = 3, past the box's left side at 2.1.
    const Case cases[] = {
        {"boxes overlapping", {kBox, {0, 0}, {1, 1}}, {kBox, {0.9f, 0}, {1, 1}}, true},
        {"boxes touching", {kBox, {0, 0}, {1, 1}}, {kBox, {1, 0}, {1, 1}}, true},
        {"boxes apart", {kBox, {0, 0}, {1, 1}}, {kBox, {1.1f, 0}, {1, 1}}, false},
        {"boxes apart in y only", {kBox, {0, 0}, {1, 1}}, {kBox, {0.5f, 1.2f}, {1, 1}}, false},
        {"circles overlapping",
         {kCircle, {0, 0}, {0.5f, 0}},
         {kCircle, {0.99f, 0}, {0.5f, 0}},
         true},
        {"circles apart", {kCircle, {0, 0}, {0.5f, 0}}, {kCircle, {1.01f, 0}, {0.5f, 0}}, false},
        {"circles on a diagonal",
         {kCircle, {0, 0}, {0.5f, 0}},
         {kCircle, {0.7f, 0.7f}, {0.5f, 0}},
         true},
        {"circle at a box side", {kBox, {0, 0}, {1, 1}}, {kCircle, {0.9f, 0}, {0.5f, 0}}, true},
        {"circle near a box corner",
         {kBox, {0, 0}, {1, 1}},
         {kCircle, {0.8f, 0.8f}, {0.5f, 0}},
         true},
        // The bounds overlap, the shapes do not.
        {"circle off a box corner",
         {kBox, {0, 0}, {1, 1}},
         {kCircle, {0.9f, 0.9f}, {0.5f, 0}},
         false},
        {"box offset", {kBox, {0, 0}, {1, 1}, {2, 0}}, {kBox, {2.5f, 0}, {1, 1}}, true},
        {"box offset away", {kBox, {2, 0}, {1, 1}, {-2, 0}}, {kBox, {2, 0}, {0.5f, 0.5f}}, false},
        {"box scaled", {kBox, {0, 0}, {1, 1}, {}, {3, 3, 1}}, {kBox, {1.9f, 0}, {1, 1}}, true},
        {"circle scaled by its larger axis",
         {kCircle, {0, 0}, {0.5f, 0}, {}, {1, 3, 1}},
         {kCircle, {0, 1.9f}, {0.5f, 0}},
         true},
        {"circle offset scaled",
         {kCircle, {0, 0}, {0.5f, 0}, {1, 0}, {2, 2, 1}},
         {kBox, {2.6f, 0}, {1, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case keeps earlier shapes from adding contacts.
        ContactWorld w;
        Collider2D& a = Make(w, c.a, "A");
        Collider2D& b = Make(w, c.b, "B");
        EXPECT_EQ(a.Overlaps(b), c.overlap);
        // Asked both ways round, because a box and circle pair must not depend on which one asks.
        EXPECT_EQ(b.Overlaps(a), c.overlap);
        w.PhysicsStep();
        EXPECT_EQ(w.contacts().InContact(a, b), c.overlap);
    }
}

void ExpectBounds(const Aabb& bounds, Vec2 min, Vec2 max) {
    EXPECT_NEAR(bounds.min.x, min.x, 1e-5f);
    EXPECT_NEAR(bounds.min.y, min.y, 1e-5f);
    EXPECT_NEAR(bounds.max.x, max.x, 1e-5f);
    EXPECT_NEAR(bounds.max.y, max.y, 1e-5f);
}

TEST(ColliderShape, BoundsFollowTheWorldPositionAndScale) {
    World world;
    world.CreateScene("Test");
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetPosition({1, 1, 0});
    parent.SetLocalScale({2, 2, 1});
    SceneObject& child = world.CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});  // world (3, 1)
    auto& box = child.AddComponent<BoxCollider2D>(Vec2{2, 1}, Vec2{0.5f, 0});

    Aabb bounds = box.bounds();
    // The parent's scale doubles both size and offset: the box is 4 x 2 and its centre lies 1 to
    // the right of the child, at (4, 1).
    ExpectBounds(bounds, {2, 0}, {6, 2});
    EXPECT_EQ(bounds.center(), (Vec2{4, 1}));
    EXPECT_EQ(bounds.size(), (Vec2{4, 2}));

    parent.SetLocalScale({-1, 1, 1});  // a mirrored parent keeps a positive size
    // The child now sits at (0, 1) and the offset flips to -0.5, so the centre is (-0.5, 1) with
    // half sizes 1 and 0.5.
    ExpectBounds(box.bounds(), {-1.5f, 0.5f}, {0.5f, 1.5f});

    auto& circle = child.AddComponent<CircleCollider2D>(0.5f);
    parent.SetLocalScale({2, 3, 1});
    // A circle stays round under uneven scale by taking the larger axis: 0.5 * 3 gives radius 1.5
    // about (3, 1).
    ExpectBounds(circle.bounds(), {1.5f, -0.5f}, {4.5f, 2.5f});
}

TEST(ColliderShape, TurnedBoxCountsAsTheBoxAroundIt) {
    World world;
    world.CreateScene("Test");
    SceneObject& object = world.CreateObject("Turned");
    auto& box = object.AddComponent<BoxCollider2D>(Vec2{2, 1}, Vec2{1, 0});
    object.SetLocalEulerAngles({0, 0, 90});
    // The offset turns with the object: the centre is now above it.
    ExpectBounds(box.bounds(), {-0.5f, 0}, {0.5f, 2});
    object.SetLocalEulerAngles({0, 0, 45});
    // Each half size of the box around it is the sum of the turned half sides: (1 + 0.5) * cos 45,
    // about 1.06. The offset (1, 0) turns to the centre below.
    float half = 1.5f * 0.70710678f;
    Vec2 center{0.70710678f, 0.70710678f};
    ExpectBounds(box.bounds(), {center.x - half, center.y - half},
                 {center.x + half, center.y + half});
}

TEST(ColliderShape, OverlapPointTable) {
    World world;
    world.CreateScene("Test");
    SceneObject& object = world.CreateObject("Shapes");
    object.SetPosition({10, 0, 0});
    auto& box = object.AddComponent<BoxCollider2D>(Vec2{2, 1});
    auto& circle = object.AddComponent<CircleCollider2D>(1.0f);
    struct Case {
        Vec2 point;
        bool inBox, inCircle;
    };
    // The box spans x 9 to 11 and y -0.5 to 0.5, and the circle has radius 1 about (10, 0).
    // Borders count as inside, so (11, 0) is in both, while the corner (11, 0.5) is about 1.12
    // from the centre and outside the circle.
    const Case cases[] = {
        {{10, 0}, true, true},       {{11, 0.5f}, true, false},  // a box corner
        {{11, 0}, true, true},       {{10, 0.9f}, false, true},
        {{11.01f, 0}, false, false}, {{0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(box.OverlapPoint(c.point), c.inBox);
        EXPECT_EQ(circle.OverlapPoint(c.point), c.inCircle);
    }
}

}  // namespace
}  // namespace engine
