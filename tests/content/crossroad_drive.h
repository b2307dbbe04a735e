#pragma once

#include <cmath>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "screens/crossroad/vehicle_spawner.h"

namespace content::testing {

// Plays the crossroad as a player who watches the cars: from the kerb she
// waits until each lane will be clear of her column while she passes through
// it, then hops forward four times, 0.3 s apart (the up arrow, or taps on the
// forward button). Works from the kerb in the middle column.
class CrossroadDrive {
  public:
    // Seconds between her hops: a hop takes 0.2 s, the next waits for it.
    static constexpr double kHopEvery = 0.3;

    explicit CrossroadDrive(engine::HeadlessRunner& runner) : mRunner(runner) {}

    // Where the nearest car of a lane will be `after` seconds from now,
    // measured from Vevo's column (x = 0), in scene units.
    double NearestCarGap(int layer, double after) const {
        engine::SceneObject* lane = mRunner.world().Find("Lane" + std::to_string(layer));
        if (!lane) return 1e9;
        const float speed = lane->GetComponent<game::VehicleSpawner>()->mSpeed;
        double nearest = 1e9;
        for (engine::SceneObject* car : lane->children())
            nearest = std::min(nearest, std::abs(car->position().x + speed * after));
        return nearest;
    }

    // True when every lane is clear of her column for the time she is in it,
    // if she starts hopping now. Lane n (layer 7 - 2n) is hers from hop n to
    // hop n + 1.
    bool ClearToCross() const {
        // Half a car and half of Vevo, and a safety margin.
        constexpr double kClear = 1.3 + 0.45 + 0.6;
        for (int lane = 1; lane <= 3; ++lane) {
            const int layer = 7 - 2 * lane;
            for (double t = (lane - 1) * kHopEvery; t <= (lane + 1) * kHopEvery + 0.1; t += 0.05)
                if (NearestCarGap(layer, t) < kClear) return false;
        }
        return true;
    }

    // True when a car of the first lane reaches her column just as she lands there.
    bool CarArrivingInFirstLane() const { return NearestCarGap(5, 0.35) < 0.5; }

    // Four hops forward; with `buttons`, taps on the forward button instead of keys.
    void HopAcross(bool buttons) {
        for (int hop = 0; hop < 4; ++hop)
            HopForward(mRunner.now() + hop * kHopEvery + 0.01, buttons);
    }
    void HopForward(double at, bool button) {
        if (button)
            mRunner.script().TapElement(at, "UIForwardButton");
        else
            mRunner.script().KeyTap(at, engine::Key::Up);
    }

    // Runs frame by frame until `ready` holds (at most `seconds` of game time).
    template <class Ready>
    bool WaitFor(Ready ready, double seconds = 30) {
        for (double waited = 0; waited < seconds; waited += mRunner.backend().frameStep()) {
            if (ready()) return true;
            mRunner.RunFrame();
        }
        return false;
    }

  private:
    engine::HeadlessRunner& mRunner;
};

}  // namespace content::testing
