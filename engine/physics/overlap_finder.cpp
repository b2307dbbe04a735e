#include "engine/physics/overlap_finder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"

namespace engine {
namespace {

bool IsFinite(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.y);
}

}  // namespace

const std::vector<OverlapPair>& OverlapFinder::Find(const std::vector<ColliderEntry>& colliders) {
    Prepare(colliders);
    Sweep();
    std::sort(mPairs.begin(), mPairs.end(),
              [](const OverlapPair& x, const OverlapPair& y) { return x.key() < y.key(); });
    return mPairs;
}

void OverlapFinder::Prepare(const std::vector<ColliderEntry>& colliders) {
    mProxies.clear();
    mPairs.clear();
    mRejected.clear();
    for (const ColliderEntry& entry : colliders) {
        ColliderShape shape = entry.collider->worldShape();
        Aabb box = shape.bounds();
        if (!IsFinite(box)) {  // would break the sort's ordering
            mRejected.push_back(entry.collider);
            continue;
        }
        mProxies.push_back({shape, box, &entry.collider->sceneObject(), entry});
    }
    std::sort(mProxies.begin(), mProxies.end(),
              [](const Proxy& x, const Proxy& y) { return x.box.min.x < y.box.min.x; });
}

void OverlapFinder::Sweep() {
    for (std::size_t i = 0; i < mProxies.size(); ++i) {
        const Proxy& p = mProxies[i];
        for (std::size_t j = i + 1; j < mProxies.size() && mProxies[j].box.min.x <= p.box.max.x;
             ++j) {
            const Proxy& q = mProxies[j];
            if (p.owner == q.owner || !p.box.Overlaps(q.box)) continue;
            if (!ShapesOverlap(p.shape, q.shape)) continue;
            const ColliderEntry& lo = p.entry.serial < q.entry.serial ? p.entry : q.entry;
            const ColliderEntry& hi = p.entry.serial < q.entry.serial ? q.entry : p.entry;
            mPairs.push_back({lo.serial, hi.serial, lo.collider, hi.collider});
        }
    }
}

}  // namespace engine
