#include "engine/backend/desktop/mapped_blocks.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#define VEVO_MAPPED_BLOCKS 1
#endif

namespace engine::desktop {
namespace {

thread_local bool tMapLarge = false;

#if defined(VEVO_MAPPED_BLOCKS)

// Before each block: its size and whether it is mapped; 16 bytes keep the
// block aligned as malloc's are.
struct alignas(16) Header {
    std::size_t size;
    std::size_t mapped;
};

void* Allocate(std::size_t size) {
    if (size > SIZE_MAX - sizeof(Header)) return nullptr;
    Header* header = nullptr;
    if (tMapLarge && size >= MappedBlocksScope::kMappedFrom) {
        void* pages = mmap(nullptr, size + sizeof(Header), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) return nullptr;
        header = static_cast<Header*>(pages);
        header->mapped = 1;
    } else {
        header = static_cast<Header*>(std::malloc(size + sizeof(Header)));
        if (!header) return nullptr;
        header->mapped = 0;
    }
    header->size = size;
    return header + 1;
}

Header* HeaderOf(void* block) {
    return static_cast<Header*>(block) - 1;
}

void SDLCALL Free(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    if (header->mapped)
        munmap(header, header->size + sizeof(Header));
    else
        std::free(header);
}

void* SDLCALL Malloc(std::size_t size) {
    return Allocate(size);
}

void* SDLCALL Calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* block = Allocate(count * size);
    // Fresh mappings are zeroed already.
    if (block && !HeaderOf(block)->mapped) std::memset(block, 0, count * size);
    return block;
}

void* SDLCALL Realloc(void* block, std::size_t size) {
    if (!block) return Allocate(size);
    Header* header = HeaderOf(block);
    const bool wantMapped = tMapLarge && size >= MappedBlocksScope::kMappedFrom;
    if (!header->mapped && !wantMapped) {
        if (size > SIZE_MAX - sizeof(Header)) return nullptr;
        auto* moved = static_cast<Header*>(std::realloc(header, size + sizeof(Header)));
        if (!moved) return nullptr;
        moved->size = size;
        return moved + 1;
    }
    void* copy = Allocate(size);
    if (!copy) return nullptr;
    std::memcpy(copy, block, header->size < size ? header->size : size);
    Free(block);
    return copy;
}

// Set before main; skipped when something allocated through SDL already,
// since its blocks would have no header.
const bool kInstalled = [] {
    if (SDL_GetNumAllocations() != 0) return false;
    return SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;
}();

#else
const bool kInstalled = false;
#endif

}  // namespace

MappedBlocksScope::MappedBlocksScope() : mWas(tMapLarge) {
    tMapLarge = true;
}

MappedBlocksScope::~MappedBlocksScope() {
    tMapLarge = mWas;
}

bool MappedBlocksScope::Installed() {
    return kInstalled;
}

}  // namespace engine::desktop
