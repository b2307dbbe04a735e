#pragma once

#include "engine/math/vec.h"

// Where the dream's pieces are, in world units.
namespace content::dream {

inline constexpr engine::Vec3 kVevoStart{-5.0f, 1.0f, 0};
// The two lanes, far enough apart that her helmet and body fit between them
// with room to bob: hovering there touches nothing, dipping into one gathers.
inline constexpr engine::Vec3 kUpperSpawner{12.5f, 3.1f, 0};
inline constexpr engine::Vec3 kLowerSpawner{12.5f, -1.9f, 0};
// Her date waits on a small planet that comes into view as the flight goes on.
inline constexpr engine::Vec3 kDatePlanetStart{14.5f, 0.3f, 0};
inline constexpr engine::Vec3 kDatePlanetEnd{7.2f, 0.3f, 0};
// Long enough to meet most of the objects of one run (they take 10 to 20 s
// from the spawners to her).
inline constexpr float kFlightSeconds = 32;
// The flight goes in legs: a failure starts the leg she had reached again,
// not the whole flight.
inline constexpr int kLegs = 3;
inline constexpr float kLegSeconds = kFlightSeconds / kLegs;

// One tap every this many seconds holds her level: the beat a calm player
// finds, and the one the opening hint taps.
inline constexpr float kCalmBeat = 0.75f;

// Shoulders and hips on her body, and how she is put together.
inline constexpr engine::Vec3 kRightShoulder{0.52f, -0.3f, 0};
inline constexpr engine::Vec3 kLeftShoulder{-0.52f, -0.3f, 0};
inline constexpr engine::Vec3 kRightHip{0.22f, -1.0f, 0};
inline constexpr engine::Vec3 kLeftHip{-0.22f, -1.0f, 0};

// Her picture hangs a little above her object, whose height is the flight's:
// at the floor (y -5) she is still seen sinking into it, at the ceiling (y 4)
// only the top of her helmet goes past the screen's edge.
inline constexpr engine::Vec3 kBodyLift{0, 0.4f, 0};
inline constexpr engine::Vec3 kTorso{0, 0.2f, 0};
inline constexpr engine::Vec3 kFlame{0, -1.15f, 0};
inline constexpr engine::Vec3 kHeadTop{0, 1.5f, 0};

// The kiss figures are drawn larger, their bodies running off the bottom.
inline constexpr float kKissScale = 1.35f;
inline constexpr engine::Vec3 kVevoKissStart{-6.5f, -1.7f, 0};
inline constexpr engine::Vec3 kVevoKissEnd{-1.45f, -1.7f, 0};
inline constexpr engine::Vec3 kDateKissStart{6.5f, -1.7f, 0};
inline constexpr engine::Vec3 kDateKissEnd{1.45f, -1.7f, 0};

}  // namespace content::dream
