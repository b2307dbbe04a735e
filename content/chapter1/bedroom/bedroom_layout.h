#pragma once

#include "engine/math/vec.h"

// Where the bedroom's pieces rest: world units for the sprites, canvas units
// from the centre for the interface. The animations start and end here.
namespace content::bedroom {

inline constexpr engine::Vec3 kHead{-3.4f, 2.1f, 0};
inline constexpr engine::Vec3 kBlanket{-3.4f, -3.7f, 0};
inline constexpr engine::Vec3 kSmallPhone{-0.6f, 0.7f, 0};
inline constexpr engine::Vec3 kSmallCard{0, 0.1f, 0};
inline constexpr float kSmallCardScale = 0.3f;
// The small phone on her face, then pulled down onto the blanket.
inline constexpr engine::Vec3 kPhoneOnFace{-3.3f, 1.9f, 0};
inline constexpr engine::Vec3 kPhoneOnBlanket{-1.9f, -1.1f, 0};
inline constexpr engine::Vec3 kMadEffect{-1.75f, 3.45f, 0};
inline constexpr engine::Vec3 kTimeScreen{4.8f, 2.2f, 0};

inline constexpr engine::Vec2 kBigPhoneRest{480, 0};
// Parked below the view of every window up to a tall phone's (9:20, whose
// canvas reaches 2130 below the middle), its 1020 height included.
inline constexpr engine::Vec2 kBigPhoneBelow{480, -2700};
inline constexpr engine::Vec2 kBigPhoneGone{-1900, 0};
inline constexpr engine::Vec2 kCardRest{0, 95};
inline constexpr engine::Vec2 kDeclineButton{350, -378};
inline constexpr engine::Vec2 kApproveButton{610, -378};
inline constexpr engine::Vec2 kSmallPhoneOnCanvas{-60, 70};
inline constexpr engine::Vec2 kHintHand{115, -150};
// The big phone and its buttons grow about this point on square and upright
// windows: the grown phone comes left, clear of the window's right edge.
inline constexpr engine::Vec2 kBigPhoneGrowsAbout{560, 0};

}  // namespace content::bedroom
