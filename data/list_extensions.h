#pragma once

#include <cstddef>
#include <utility>

#include "engine/random/random.h"

namespace game {

class ListExtensions {
  public:
    // Shuffles in place with a generator of its own, seeded from the clock's
    // millisecond tick (not the shared one, whose sequence the screens rely
    // on). Two shuffles started within the same tick give the same order.
    template <typename List>
    static void Shuffle(List& list) {
        engine::RandomGenerator generator = engine::Random::ClockSeeded();
        Shuffle(list, generator);
    }

    // Every order equally likely: position i takes an item from i onwards.
    template <typename List>
    static void Shuffle(List& list, engine::RandomGenerator& generator) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i)
            Swap(list, i, generator.Range(i, count));
    }

    // Throws std::out_of_range for a position outside the list.
    template <typename List>
    static void Swap(List& list, std::size_t i, std::size_t j) {
        using std::swap;
        swap(list.at(i), list.at(j));
    }
};

}  // namespace game
