#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Behaviour;
class Component;
class SceneObject;

// The behaviours of one object at one moment, copied out so that handlers may
// add or remove components while the notices go out.
class ListenerList {
  public:
    void Add(Behaviour* behaviour);
    std::size_t size() const { return mSize; }
    Behaviour* operator[](std::size_t i) const {
        return i < kInline ? mInline[i] : mMore[i - kInline];
    }

  private:
    static constexpr std::size_t kInline = 8;
    std::array<Behaviour*, kInline> mInline{};
    std::vector<Behaviour*> mMore;
    std::size_t mSize = 0;
};

// Remembers which components of an object are behaviours, so a notice does not
// search them again while the object's component list is unchanged. Holding
// each component's life token keeps the check exact: a live token means the
// component at that address is still the one that was seen.
class ListenerCache {
  public:
    void Collect(const SceneObject& object, ListenerList& out);

  private:
    bool Matches(const SceneObject& object) const;
    void Rebuild(const SceneObject& object);

    std::vector<const Component*> mComponents;
    std::vector<std::shared_ptr<const LifeToken>> mTokens;
    std::vector<Behaviour*> mBehaviours;
};

}  // namespace engine
