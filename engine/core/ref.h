#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every reference to it; cleared when the
// object is destroyed, long before its memory is released.
struct LifeToken {
    bool alive = true;
};

// A reference to a scene object or component that tests empty once its target
// is destroyed and never dangles. T must expose lifeToken().
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mTarget(target), mToken(target ? target->lifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return mToken && mToken->alive ? mTarget : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* mTarget = nullptr;
    std::shared_ptr<const LifeToken> mToken;
};

}  // namespace engine
