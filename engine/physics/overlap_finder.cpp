/*
 * Turns a list of colliders into the overlapping pairs among them. Find runs its stages over
 * shared buffers: Prepare fills mProxies with shapes and bounds sorted by left edge, Sweep tests
 * neighbours and fills mPairs, and a last sort puts the pairs in serial order. mOrder carries the
 * x order from one call to the next, so Prepare can start from a nearly sorted list.
 */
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

const std::vector<OverlapPair>& OverlapFinder::Find(const std::vector<ColliderEntry>& colliders,
                                                    std::uint64_t membership) {
    Prepare(colliders, membership);
    Sweep();
    std::sort(mPairs.begin(), mPairs.end(),
              [](const OverlapPair& x, const OverlapPair& y) { return x.key() < y.key(); });
    return mPairs;
}

void OverlapFinder::Prepare(const std::vector<ColliderEntry>& colliders, std::uint64_t membership) {
    // Reusing mOrder is right only while it names the same colliders; otherwise the caller's list
    // is copied and sorted in full.
    bool fresh = membership != mMembership || mOrder.size() != colliders.size();
    if (fresh) {
        mOrder = colliders;
        mMembership = membership;
    }
    mProxies.clear();
    mPairs.clear();
    mRejected.clear();
    for (const ColliderEntry& entry : mOrder) {
        ColliderShape shape = entry.collider->worldShape();
        Aabb box = shape.bounds();
        if (!IsFinite(box)) {  // would break the sort's ordering
            mRejected.push_back(entry.collider);
            continue;
        }
        mProxies.push_back({shape, box, &entry.collider->sceneObject(), entry});
    }
    SortAlongX(fresh);
    // With a collider rejected, mProxies is shorter than mOrder, and copying it back would lose
    // some entries and double others.
    if (mRejected.empty()) {  // rejected ones stay where they were
        for (std::size_t i = 0; i < mProxies.size(); ++i)
            mOrder[i] = mProxies[i].entry;
    }
}

void OverlapFinder::SortAlongX(bool fresh) {
    auto before = [](const Proxy& x, const Proxy& y) { return x.box.min.x < y.box.min.x; };
    if (fresh) {
        std::sort(mProxies.begin(), mProxies.end(), before);
        return;
    }
    // Nearly sorted already: insertion costs one pass plus the few swaps.
    for (std::size_t i = 1; i < mProxies.size(); ++i) {
        if (!before(mProxies[i], mProxies[i - 1])) continue;
        Proxy moving = mProxies[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, mProxies[j - 1]); --j)
            mProxies[j] = mProxies[j - 1];
        mProxies[j] = moving;
    }
}

void OverlapFinder::Sweep() {
    for (std::size_t i = 0; i < mProxies.size(); ++i) {
        const Proxy& p = mProxies[i];
        // Left edges ascend, so the first one beyond p's right edge ends the search: with x ranges
        // 0-2, 1-3 and 5-6, the first is tested against the second and stops at 5.
        for (std::size_t j = i + 1; j < mProxies.size() && mProxies[j].box.min.x <= p.box.max.x;
             ++j) {
            const Proxy& q = mProxies[j];
            if (p.owner == q.owner || !p.box.Overlaps(q.box)) continue;
            if (!ShapesOverlap(p.shape, q.shape)) continue;
            // The x order changes as colliders move; ordering by serial gives a pair the same key
            // in each step.
            const ColliderEntry& lo = p.entry.serial < q.entry.serial ? p.entry : q.entry;
            const ColliderEntry& hi = p.entry.serial < q.entry.serial ? q.entry : p.entry;
            mPairs.push_back({lo.serial, hi.serial, lo.collider, hi.collider});
        }
    }
}

}  // namespace engine
