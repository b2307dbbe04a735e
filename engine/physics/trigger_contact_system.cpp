/*
 * Keeps the list of colliders taking part and the contacts between them, and turns changes into
 * notices. PhysicsStep gets the overlapping pairs from mFinder, lets DiffWith split them against
 * mContacts into ended, new and persisting, then delivers the three kinds in turn. Remove may run
 * inside a handler, so contacts are only marked dead while mDelivering is above zero, and the
 * outermost call's Compact erases them. Delivery goes from DeliverToBoth through Deliver to
 * NotifyBehaviours, which rechecks that mark before each handler.
 */
#include "engine/physics/trigger_contact_system.h"

#include <algorithm>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"

namespace engine {

TriggerContactSystem::TriggerContactSystem(World&) {}

void TriggerContactSystem::Add(Collider2D& collider) {
    // Serial 0 means not listed. A collider that comes back gets a new, higher serial, so its
    // pairs count as new ones.
    if (collider.mContactSerial != 0) return;
    collider.mContactSerial = mNextSerial++;
    collider.mContactSlot = mColliders.size();
    mColliders.push_back({&collider, collider.mContactSerial});
    ++mMembership;
}

void TriggerContactSystem::Remove(Collider2D& collider) {
    if (collider.mContactSerial == 0) return;
    std::size_t slot = collider.mContactSlot;
    // The last entry fills the gap, so removal needs no search; its slot must follow it, or its
    // own later removal would hit the wrong entry.
    mColliders[slot] = mColliders.back();
    mColliders[slot].collider->mContactSlot = slot;
    mColliders.pop_back();
    collider.mContactSerial = 0;
    ++mMembership;

    std::vector<Contact> ending;
    for (Contact& contact : mContacts) {
        if (!contact.live || (contact.pair.a != &collider && contact.pair.b != &collider)) continue;
        // All marks are set before the first handler runs, so InContact no longer reports these
        // contacts, and a nested Remove of the other collider does not end them a second time.
        contact.live = false;
        if (contact.begun) ending.push_back(contact);
    }
    ++mDelivering;
    for (const Contact& contact : ending)
        DeliverToBoth(Notice::End, contact, nullptr);
    --mDelivering;
    Compact();
}

std::size_t TriggerContactSystem::contactCount() const {
    return static_cast<std::size_t>(std::count_if(
        mContacts.begin(), mContacts.end(), [](const Contact& c) { return c.live && c.begun; }));
}

bool TriggerContactSystem::InContact(const Collider2D& a, const Collider2D& b) const {
    return std::any_of(mContacts.begin(), mContacts.end(), [&](const Contact& c) {
        return c.live && c.begun &&
               ((c.pair.a == &a && c.pair.b == &b) || (c.pair.a == &b && c.pair.b == &a));
    });
}

void TriggerContactSystem::PhysicsStep(float) {
    DiffWith(mFinder.Find(mColliders, mMembership));
    WarnAboutRejected();
    ++mDelivering;
    for (const Contact& contact : mEnded)
        DeliverToBoth(Notice::End, contact, nullptr);
    // By index: handlers may mark contacts, never add or remove them.
    for (std::size_t i = 0; i < mContacts.size(); ++i) {
        Contact& contact = mContacts[i];
        if (!contact.live || contact.begun) continue;
        // Set before the notices go out: if a handler removes one of the colliders, Remove then
        // sees a begun contact and sends its end, while the cleared live flag stops the remaining
        // begins.
        contact.begun = true;
        DeliverToBoth(Notice::Begin, contact, &contact.live);
    }
    for (std::size_t i = 0; i < mContacts.size(); ++i) {
        const Contact& contact = mContacts[i];
        if (contact.live && contact.persisting)
            DeliverToBoth(Notice::Persist, contact, &contact.live);
    }
    --mDelivering;
    mEnded.clear();
    Compact();
}

// Merges two lists ordered by serials: in both persists, only in the last
// step's ends, only in this step's begins.
void TriggerContactSystem::DiffWith(const std::vector<OverlapPair>& found) {
    // With last keys (1,2), (1,4) and found keys (1,2), (3,4): the first persists, (1,4) is
    // smaller than (3,4) and ends, and (3,4) is left over and begins.
    mNext.clear();
    mEnded.clear();
    std::size_t i = 0, j = 0;
    while (i < mContacts.size() || j < found.size()) {
        if (i < mContacts.size() && !mContacts[i].live) {
            ++i;
        } else if (j == found.size() ||
                   (i < mContacts.size() && mContacts[i].pair.key() < found[j].key())) {
            mEnded.push_back(mContacts[i++]);
        } else if (i == mContacts.size() || found[j].key() < mContacts[i].pair.key()) {
            mNext.push_back({found[j++], false, false, true});
        } else {
            mNext.push_back({found[j++], true, true, true});
            ++i;
        }
    }
    mContacts.swap(mNext);
}

void TriggerContactSystem::WarnAboutRejected() {
    for (Collider2D* collider : mFinder.rejected()) {
        // A collider can be rejected step after step, so the flag limits it to one warning.
        if (collider->mWarnedOfBadPlace) continue;
        collider->mWarnedOfBadPlace = true;
        Log::Warning("Collider on '" + collider->sceneObject().name() +
                     "' is at no finite position; it touches nothing");
    }
}

void TriggerContactSystem::DeliverToBoth(Notice notice, const Contact& contact, const bool* live) {
    Deliver(notice, *contact.pair.a, *contact.pair.b, live);
    Deliver(notice, *contact.pair.b, *contact.pair.a, live);
}

void TriggerContactSystem::Deliver(Notice notice, Collider2D& from, Collider2D& other,
                                   const bool* live) {
    // Both colliders' memory stays until the end of the frame, even when a
    // handler destroys them, so the references stay good for this loop.
    SceneObject& owner = from.sceneObject();
    NotifyBehaviours(owner, from.mOwnerListeners, other, notice, live);
    SceneObject* relay = from.contactRelay();
    // A relay that is the owner itself would otherwise hear each notice twice.
    if (relay && relay != &owner)
        NotifyBehaviours(*relay, from.mRelayListeners, other, notice, live);
}

void TriggerContactSystem::NotifyBehaviours(SceneObject& target, ListenerCache& cache,
                                            Collider2D& other, Notice notice, const bool* live) {
    ListenerList listeners;
    cache.Collect(target, listeners);
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        // End notices pass null, since they must arrive although the contact is over.
        if (live && !*live) return;
        // Destroyed behaviours are freed only at the end of the frame: the
        // pointer may be tested.
        Behaviour* behaviour = listeners[i];
        // Tested afresh for each behaviour, because an earlier handler in this loop may have
        // destroyed or disabled it or deactivated the object.
        if (behaviour->destroyed() || !behaviour->isActiveAndEnabled() ||
            !target.activeInHierarchy())
            continue;
        switch (notice) {
            case Notice::Begin:
                behaviour->OnTriggerBegin(other);
                break;
            case Notice::Persist:
                behaviour->OnTriggerPersist(other);
                break;
            case Notice::End:
                behaviour->OnTriggerEnd(other);
                break;
        }
    }
}

void TriggerContactSystem::Compact() {
    // Erasing keeps the remaining contacts in the serial order that DiffWith's merge relies on.
    if (mDelivering == 0) std::erase_if(mContacts, [](const Contact& c) { return !c.live; });
}

}  // namespace engine
