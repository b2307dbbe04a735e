#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider_shape.h"

namespace engine {

class Collider2D;
class SceneObject;

// A collider as the contact system lists it: its serial orders the notices.
struct ColliderEntry {
    Collider2D* collider = nullptr;
    std::uint64_t serial = 0;
};

// Two overlapping colliders; `first` < `second` are their serials.
struct OverlapPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;

    auto key() const { return std::pair(first, second); }
};

// Finds every overlapping pair of colliders on different objects by sorting
// their bounds along x and sweeping: a few microseconds for a few hundred.
// Colliders move little between steps, so the last step's order is kept and
// touched up by insertion; the buffers are kept too, so a step allocates nothing.
class OverlapFinder {
  public:
    // The pairs, ordered by serials; valid until the next call. `membership`
    // changes whenever colliders were added or removed since the last call.
    const std::vector<OverlapPair>& Find(const std::vector<ColliderEntry>& colliders,
                                         std::uint64_t membership);
    // Colliders of the last call left out because their place is not a finite
    // number (a broken transform); they overlap nothing.
    const std::vector<Collider2D*>& rejected() const { return mRejected; }

  private:
    struct Proxy {
        ColliderShape shape;
        Aabb box;
        const SceneObject* owner;
        ColliderEntry entry;
    };

    void Prepare(const std::vector<ColliderEntry>& colliders, std::uint64_t membership);
    void SortAlongX(bool fresh);
    void Sweep();

    std::vector<ColliderEntry> mOrder;  // the colliders, in the last step's x order
    std::uint64_t mMembership = 0;
    std::vector<Proxy> mProxies;
    std::vector<OverlapPair> mPairs;
    std::vector<Collider2D*> mRejected;
};

}  // namespace engine
