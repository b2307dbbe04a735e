#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace game {

namespace detail {
template <class Method>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};
}  // namespace detail

// A listener bound to one object and one of its operations. Two listeners are
// equal when they name the same object and the same operation, so the one
// that subscribed can unsubscribe with a freshly bound copy. A listener on a
// component is skipped once that component has been destroyed.
template <class... Args>
class BoundListener {
  public:
    template <auto Method, class C>
    static BoundListener Bind(C& object) {
        using Owner = typename detail::MemberOf<decltype(Method)>::type;
        Owner& owner = object;
        BoundListener listener;
        listener.mObject = &owner;
        listener.mCall = &Call<Owner, Method>;
        if constexpr (requires { owner.lifeToken(); }) listener.mLife = owner.lifeToken();
        return listener;
    }

    bool alive() const { return !mLife || mLife->alive; }
    void operator()(Args... args) const {
        if (alive()) mCall(mObject, args...);
    }
    bool operator==(const BoundListener& other) const {
        return mObject == other.mObject && mCall == other.mCall;
    }

  private:
    using Thunk = void (*)(void*, Args...);
    // One instance per operation, so its address names the operation.
    template <class Owner, auto Method>
    static void Call(void* object, Args... args) {
        (static_cast<Owner*>(object)->*Method)(args...);
    }

    void* mObject = nullptr;
    Thunk mCall = nullptr;
    std::shared_ptr<const engine::LifeToken> mLife;
};

// A multicast event: listeners are called in the order they were added. During
// a call, listeners added meanwhile wait for the next call and listeners
// removed meanwhile (the running one included) are not called again.
template <class... Args>
class BoundEvent {
  public:
    using Listener = BoundListener<Args...>;

    void AddListener(Listener listener) { mListeners.push_back(std::move(listener)); }
    // Removes the last listener equal to `listener`, if any.
    void RemoveListener(const Listener& listener) {
        auto found = std::find(mListeners.rbegin(), mListeners.rend(), listener);
        if (found != mListeners.rend()) mListeners.erase(std::next(found).base());
    }
    bool empty() const { return mListeners.empty(); }
    std::size_t listenerCount() const { return mListeners.size(); }

    void Invoke(Args... args) {
        const std::vector<Listener> snapshot = mListeners;
        for (const Listener& listener : snapshot) {
            if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
                continue;
            listener(args...);
        }
    }

  private:
    std::vector<Listener> mListeners;
};

}  // namespace game
