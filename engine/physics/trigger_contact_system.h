#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/physics/overlap_finder.h"

namespace engine {

class Collider2D;
class ListenerCache;
class SceneObject;
class World;

// The 2D trigger contacts. Each physics step compares this step's overlapping
// pairs with the last step's and tells the behaviours of both objects (and of
// each collider's relay):
//   - ends first (pairs that no longer overlap), then begins (new pairs), then
//     persists (pairs that overlapped in the step before too; a pair's first
//     step brings its begin only);
//   - within a kind, pairs in the order their colliders were enabled, and in a
//     pair the earlier collider's object first.
// A collider that leaves (disabled, object deactivated or destroyed) ends its
// contacts at once, inside the call that made it leave: the other object hears
// the end then, its own object too while it stays active. A pair whose begin
// has not gone out yet ends silently. Notices go only to behaviours that are
// active and enabled; whatever a handler does to colliders or objects takes
// effect on the notices still to come.
class TriggerContactSystem : public FrameSystem {
  public:
    static constexpr int kOrder = 0;

    explicit TriggerContactSystem(World& world);
    TriggerContactSystem(const TriggerContactSystem&) = delete;
    TriggerContactSystem& operator=(const TriggerContactSystem&) = delete;

    // Called by colliders as they become active and enabled, and as they stop.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    void PhysicsStep(float step) override;
    int order() const override { return kOrder; }

    std::size_t colliderCount() const { return mColliders.size(); }
    std::size_t contactCount() const;
    bool InContact(const Collider2D& a, const Collider2D& b) const;

  private:
    enum class Notice { Begin, Persist, End };

    struct Contact {
        OverlapPair pair;
        bool persisting = false;  // overlapped in the step before too
        bool begun = false;       // its begin notice went out
        bool live = true;         // false once ended by a collider leaving
    };

    void DiffWith(const std::vector<OverlapPair>& found);
    void WarnAboutRejected();
    void DeliverToBoth(Notice notice, const Contact& contact, const bool* live);
    void Deliver(Notice notice, Collider2D& from, Collider2D& other, const bool* live);
    void NotifyBehaviours(SceneObject& target, ListenerCache& listeners, Collider2D& other,
                          Notice notice, const bool* live);
    void Compact();

    std::vector<ColliderEntry> mColliders;
    std::vector<Contact> mContacts;  // ordered by the pairs' serials
    std::vector<Contact> mNext;      // buffers of a step, kept to save allocations
    std::vector<Contact> mEnded;
    OverlapFinder mFinder;
    std::uint64_t mNextSerial = 1;
    std::uint64_t mMembership = 1;  // changes with every Add and Remove
    // Above zero while notices go out: mContacts then only gets marks, never
    // shrinks, so the loops over it stay valid.
    int mDelivering = 0;
};

}  // namespace engine
