#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A fixed-size queue between exactly one pushing thread and one popping
// thread. Neither side locks, waits or allocates, so the audio thread may use
// it. Capacity is a power of two; one slot stays empty to tell full from empty.
template <typename T, std::size_t Capacity>
class SpscRing {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

  public:
    // False when the ring is full; the item is then not taken.
    bool TryPush(const T& item) {
        std::size_t head = mHead.load(std::memory_order_relaxed);
        std::size_t next = (head + 1) & (Capacity - 1);
        if (next == mTail.load(std::memory_order_acquire)) return false;
        mItems[head] = item;
        mHead.store(next, std::memory_order_release);
        return true;
    }

    // False when the ring is empty.
    bool TryPop(T& item) {
        std::size_t tail = mTail.load(std::memory_order_relaxed);
        if (tail == mHead.load(std::memory_order_acquire)) return false;
        item = mItems[tail];
        mTail.store((tail + 1) & (Capacity - 1), std::memory_order_release);
        return true;
    }

    bool Empty() const {
        return mTail.load(std::memory_order_acquire) == mHead.load(std::memory_order_acquire);
    }

  private:
    std::array<T, Capacity> mItems{};
    // Apart, so the two threads do not share a cache line.
    alignas(64) std::atomic<std::size_t> mHead{0};
    alignas(64) std::atomic<std::size_t> mTail{0};
};

}  // namespace engine
