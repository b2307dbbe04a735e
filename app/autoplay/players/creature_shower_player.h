#pragma once

#include <vector>

#include "app/autoplay/screen_player.h"
#include "engine/math/vec.h"

namespace app::autoplay {

// Washing Nubo: waits through the opening video, then takes the tool that
// has come in (sponge or shower head), scrubs or rinses every part of Nubo
// in turn, and lets go when the tool leaves; the closing videos are watched.
class CreatureShowerPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    // World points to sweep the tool through, for the tool now out.
    std::vector<engine::Vec2> Route(Hands& hands, bool sponge, std::mt19937& chance) const;
    void Plan(Hands& hands, std::mt19937& chance);

    std::vector<engine::Vec2> mRoute;
    // Where the tool worked from when the route was planned: in hand it may
    // work from another point of itself than at rest (the shower head's water
    // lands under the finger), and the route is planned again.
    engine::Vec2 mPlannedFrom;
    std::size_t mNext = 0;
    bool mSponge = false;
    double mLookAgainAt = 0;
};

}  // namespace app::autoplay
