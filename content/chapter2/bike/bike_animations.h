#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_graph.h"
#include "engine/math/vec.h"

namespace content::bike {

// Where the bike stands: the ground midway between its hubs, in world units.
// Far enough left that, on a 16:9 screen or narrower, the obstacle ahead is
// in view by the time a rider who stops at its warning stands still.
inline constexpr engine::Vec2 kBikeAt{-6.4f, -3.6f};
// Vevo's hip on the saddle, in the bike's frame.
inline constexpr engine::Vec2 kHip{-0.5f, 1.95f};

// The obstacles in route order: the picture, its warning, its animation
// state and its ride distance (all before 350, where the ride takes over).
struct Obstacle {
    const char* picture;
    engine::Vec2 size;
    const char* warning;
    const char* animation;
    float rideDistance;
};
inline const std::vector<Obstacle> kObstacles = {
    {"grandma", {260, 360}, "warning_grandma", "GrandmaCrossing", 70},
    {"snail", {200, 150}, "warning_snail", "SnailCrawling", 150},
    {"soda_can", {150, 110}, "warning_can", "CanRolling", 230},
    {"road_works", {240, 220}, "warning_works", "RoadWorks", 300},
};

// The clouds of the sky, each at its place in the scrolling clouds' group.
struct Cloud {
    const char* picture;
    engine::Vec2 size, at;
};
inline const std::vector<Cloud> kClouds = {
    {"cloud_a", {420, 180}, {-10, 0.6f}},  {"cloud_b", {300, 140}, {-4, -0.3f}},
    {"cloud_a", {420, 180}, {1.2f, 0.9f}}, {"cloud_b", {300, 140}, {9, 0.2f}},
    {"cloud_a", {420, 180}, {15, 0.7f}},   {"cloud_b", {300, 140}, {21, -0.2f}},
    {"cloud_a", {420, 180}, {27, 0.5f}},   {"cloud_b", {300, 140}, {33, 0.8f}}};

// The animation graph of the bike screen's object.
engine::AnimationGraph BikeGraph();

}  // namespace content::bike
