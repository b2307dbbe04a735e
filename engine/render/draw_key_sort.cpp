/*
 * Sorts draw keys by dealing them into one run per sorting order. Sort counts the runs with
 * CountIntoRun, PlaceRuns turns the counts into start positions, and each key is then copied to
 * its run's next free slot. With too many distinct orders it falls back to a plain sort with the
 * same ordering.
 */
#include "engine/render/draw_key_sort.h"

#include <algorithm>

namespace engine {
namespace {

bool ByBlock(const DrawKey& a, const DrawKey& b) {
    return a.block != b.block ? a.block < b.block : a.index < b.index;
}

bool BackToFront(const DrawKey& a, const DrawKey& b) {
    return a.order != b.order ? a.order < b.order : ByBlock(a, b);
}

}  // namespace

void DrawKeySort::Sort(std::vector<DrawKey>& keys) {
    mRuns.clear();
    mRunOf.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Only counts and run numbers have been written so far, so keys is still whole for the
        // plain sort.
        if (!CountIntoRun(keys[i].order, mRunOf[i])) {
            std::sort(keys.begin(), keys.end(), BackToFront);
            return;
        }
    }
    PlaceRuns();
    mSorted.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        mSorted[mRuns[mRunOf[i]].next++] = keys[i];
    for (const Run* run : mAscending) {
        // After dealing, next stands one past the run's last key.
        auto end = mSorted.begin() + static_cast<std::ptrdiff_t>(run->next);
        auto begin = end - static_cast<std::ptrdiff_t>(run->count);
        if (!std::is_sorted(begin, end, ByBlock)) std::sort(begin, end, ByBlock);
    }
    keys.swap(mSorted);
}

bool DrawKeySort::CountIntoRun(int order, std::uint8_t& run) {
    for (std::size_t r = 0; r < mRuns.size(); ++r) {
        if (mRuns[r].order == order) {
            ++mRuns[r].count;
            run = static_cast<std::uint8_t>(r);
            return true;
        }
    }
    if (mRuns.size() == kMaxRuns) return false;
    run = static_cast<std::uint8_t>(mRuns.size());
    mRuns.push_back({order, 1, 0});
    return true;
}

// Gives each run its start, the runs in ascending sorting order.
void DrawKeySort::PlaceRuns() {
    mAscending.clear();
    for (Run& run : mRuns)
        mAscending.push_back(&run);
    std::sort(mAscending.begin(), mAscending.end(),
              [](const Run* a, const Run* b) { return a->order < b->order; });
    std::size_t start = 0;
    for (Run* run : mAscending) {
        // Orders 0, 5, 0, -1 give counts 2, 1 and 1; in ascending order, -1 starts at 0, 0 at 1
        // and 5 at 3.
        run->next = start;
        start += run->count;
    }
}

}  // namespace engine
