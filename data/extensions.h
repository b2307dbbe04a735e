#pragma once

#include <utility>

namespace game {

class Extensions {
  public:
    // Calls `action` on each element, in order.
    template <typename Sequence, typename Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence)
            action(element);
    }
};

}  // namespace game
