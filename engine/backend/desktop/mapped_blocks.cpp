#include "engine/backend/desktop/mapped_blocks.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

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

// Unmapping tens of megabytes costs the thread a few milliseconds, and the
// game thread frees a raster's pixels once they are a texture: a thread of
// its own does it. Never destroyed, so blocks freed while the process ends
// still go somewhere.
class Unmapper {
  public:
    static Unmapper& Get() {
        static Unmapper* unmapper = new Unmapper;
        return *unmapper;
    }
    void Unmap(Header* header) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mQueue.push_back(header);
        }
        mWake.notify_one();
    }
    // Waits until every block handed over is unmapped (tests).
    void Drain() {
        std::unique_lock<std::mutex> lock(mMutex);
        mDrained.wait(lock, [this] { return mQueue.empty() && !mBusy; });
    }

  private:
    Unmapper() {
        std::thread([this] { Run(); }).detach();
    }
    void Run() {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return !mQueue.empty(); });
            std::vector<Header*> batch;
            batch.swap(mQueue);
            mBusy = true;
            lock.unlock();
            for (Header* header : batch)
                munmap(header, header->size + sizeof(Header));
            lock.lock();
            mBusy = false;
            mDrained.notify_all();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake, mDrained;
    std::vector<Header*> mQueue;
    bool mBusy = false;
};

void SDLCALL Free(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    if (header->mapped)
        Unmapper::Get().Unmap(header);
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

void MappedBlocksScope::WaitForUnmapped() {
#if defined(VEVO_MAPPED_BLOCKS)
    if (kInstalled) Unmapper::Get().Drain();
#endif
}

}  // namespace engine::desktop
