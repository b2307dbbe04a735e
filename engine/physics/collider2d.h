#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/aabb.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/listener_cache.h"

namespace engine {

// A 2D trigger area on a scene object. It follows the object's world position,
// rotation and scale; while it is active and enabled, every physics step
// reports its contacts with other colliders to the behaviours of its object
// (see TriggerContactSystem). Disabling it, deactivating or destroying its
// object ends its contacts at once.
class Collider2D : public Component {
  public:
    Vec2 offset() const { return mOffset; }
    // In the object's local units (scaled and turned with it).
    void SetOffset(Vec2 offset) { mOffset = offset; }

    // Where the collider is this moment, in world units.
    virtual ColliderShape worldShape() const = 0;
    Aabb bounds() const { return worldShape().bounds(); }
    bool OverlapPoint(Vec2 worldPoint) const { return worldShape().Contains(worldPoint); }
    bool Overlaps(const Collider2D& other) const;

    // Another object whose behaviours hear this collider's contacts too, as a
    // lane hears the cars that are its children. Empty by default.
    void SetContactRelay(SceneObject* relay) { mRelay = relay; }
    SceneObject* contactRelay() const { return mRelay.get(); }

  protected:
    Vec2 worldCenter() const;
    // The object's world scale, made positive.
    Vec2 worldScale() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class TriggerContactSystem;

    Vec2 mOffset;
    Ref<SceneObject> mRelay;
    // Set by the contact system while registered: the order of registration
    // (orders the notices) and the slot in its list.
    std::uint64_t mContactSerial = 0;
    std::size_t mContactSlot = 0;
    bool mWarnedOfBadPlace = false;
    ListenerCache mOwnerListeners;
    ListenerCache mRelayListeners;
};

}  // namespace engine
