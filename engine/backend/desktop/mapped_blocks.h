#pragma once

namespace engine::desktop {

// Large blocks SDL allocates on a thread inside a MappedBlocksScope (a raster
// worker's pixels and the rasteriser's buffers) are mapped on their own and
// unmapped when freed, wherever that happens. In the heap they would end up
// at the top of the worker's own arena, which keeps tens of megabytes of
// them once freed and which malloc_trim does not give back. The game
// thread's blocks stay in the heap: mapping its per-frame buffers afresh
// every frame would cost a page fault storm.
class MappedBlocksScope {
  public:
    MappedBlocksScope();
    ~MappedBlocksScope();
    MappedBlocksScope(const MappedBlocksScope&) = delete;
    MappedBlocksScope& operator=(const MappedBlocksScope&) = delete;

    // Whether SDL allocates through the mapping functions: they must be in
    // place before SDL's first allocation, so they are set before main.
    static bool Installed();
    // Freed mapped blocks are unmapped on a thread of their own (it costs a
    // few milliseconds a raster); waits until those freed so far are (tests).
    static void WaitForUnmapped();
    // Blocks from this size up are mapped.
    static constexpr unsigned long kMappedFrom = 1ul << 20;

  private:
    bool mWas;
};

}  // namespace engine::desktop
