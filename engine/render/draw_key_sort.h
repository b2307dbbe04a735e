#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Where one draw entry goes: by sorting order, then by its block (the
// hierarchy place of its object, or of its canvas), then by its index (its
// rank in hierarchy order).
struct DrawKey {
    int order;
    std::uint32_t block;
    std::uint32_t index;
};

// Sorts draw keys back to front. Keys arrive in hierarchy order and a frame
// uses few sorting orders, so they are dealt out by order in one pass, and a
// run of one order is sorted by block only when a canvas block interleaves
// with other entries there. Keeps its buffers from frame to frame.
class DrawKeySort {
  public:
    void Sort(std::vector<DrawKey>& keys);

  private:
    // More distinct sorting orders than this in one frame are sorted in one go.
    static constexpr std::size_t kMaxRuns = 16;
    struct Run {
        int order;
        std::size_t count;
        std::size_t next;  // where its next key goes
    };
    bool CountIntoRun(int order, std::uint8_t& run);
    void PlaceRuns();

    std::vector<Run> mRuns;
    std::vector<Run*> mAscending;
    std::vector<std::uint8_t> mRunOf;
    std::vector<DrawKey> mSorted;
};

}  // namespace engine
