#include "engine/backend/desktop/mapped_blocks.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace engine::desktop {
namespace {

// Whether `block` starts its own mapping, right after its header: the heap
// puts blocks after its own header, never at a page's start.
bool MappedApart(const void* block) {
    const auto start = reinterpret_cast<std::uintptr_t>(block) - 16;
    return start % static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) == 0;
}

// Whether the page before `block` is still mapped.
bool StillMapped(const void* block) {
    unsigned char resident = 0;
    void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(block) - 16);
    return mincore(page, 1, &resident) == 0;
}

// A worker's large blocks are mapped apart and given back when freed, on
// whichever thread; small ones, and every block of a thread outside a scope,
// stay in the heap. Contents survive a realloc that moves a block between
// the two.
TEST(MappedBlocks, LargeBlocksOfAScopeAreMappedApart) {
    ASSERT_TRUE(MappedBlocksScope::Installed()) << "SDL allocated before main";
    const std::size_t large = 4 * MappedBlocksScope::kMappedFrom;
    void* outside = SDL_malloc(large);
    EXPECT_FALSE(MappedApart(outside));
    SDL_free(outside);

    void* mapped = nullptr;
    void* small = nullptr;
    void* zeroed = nullptr;
    std::thread worker([&] {
        MappedBlocksScope scope;
        mapped = SDL_malloc(large);
        small = SDL_malloc(1000);
        zeroed = SDL_calloc(large / 4, 4);
    });
    worker.join();
    ASSERT_TRUE(mapped && small && zeroed);
    EXPECT_TRUE(MappedApart(mapped));
    EXPECT_FALSE(MappedApart(small));
    EXPECT_TRUE(MappedApart(zeroed));
    EXPECT_EQ(static_cast<unsigned char*>(zeroed)[large - 1], 0);
    ASSERT_TRUE(StillMapped(mapped));
    SDL_free(mapped);
    MappedBlocksScope::WaitForUnmapped();
    EXPECT_FALSE(StillMapped(mapped)) << "unmapped, whichever thread freed it";
    SDL_free(zeroed);

    std::memset(small, 7, 1000);
    {
        MappedBlocksScope scope;
        small = SDL_realloc(small, large);
        ASSERT_TRUE(small);
        EXPECT_TRUE(MappedApart(small));
    }
    EXPECT_EQ(static_cast<unsigned char*>(small)[999], 7);
    small = SDL_realloc(small, 2000);
    ASSERT_TRUE(small);
    EXPECT_FALSE(MappedApart(small));
    EXPECT_EQ(static_cast<unsigned char*>(small)[999], 7);
    SDL_free(small);
}

}  // namespace
}  // namespace engine::desktop
