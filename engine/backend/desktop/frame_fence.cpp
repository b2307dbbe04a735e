#include "engine/backend/desktop/frame_fence.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine::desktop {
namespace {

// The few GL names needed, declared here so no GL header is pulled in.
constexpr unsigned kVersion = 0x1F02;
constexpr unsigned kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned kSyncFlushCommandsBit = 0x1;
constexpr unsigned kWaitFailed = 0x911D;
constexpr unsigned kTimeoutExpired = 0x911B;
constexpr std::uint64_t kWaitSliceNs = 100'000'000;

bool IsGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    std::string_view name = info.name;
    return name.substr(0, 6) == "opengl";
}

// Fences are core from GL 3.2 and GL ES 3.0, else an extension.
bool HasFences(const char* version) {
    if (SDL_GL_ExtensionSupported("GL_ARB_sync")) return true;
    if (!version) return false;
    std::string_view text = version;
    bool es = text.substr(0, 10) == "OpenGL ES ";
    if (es) text.remove_prefix(10);
    int major = 0, minor = 0;
    if (std::sscanf(std::string(text).c_str(), "%d.%d", &major, &minor) != 2) return false;
    return es ? major >= 3 : (major > 3 || (major == 3 && minor >= 2));
}

}  // namespace

struct FrameFence::Gl {
    using GetString = const unsigned char* (*)(unsigned);
    using Finish = void (*)();
    using Flush = void (*)();
    using FenceSync = void* (*)(unsigned, unsigned);
    using ClientWaitSync = unsigned (*)(void*, unsigned, std::uint64_t);
    using DeleteSync = void (*)(void*);

    GetString getString = nullptr;
    Finish finish = nullptr;
    Flush flush = nullptr;
    FenceSync fenceSync = nullptr;
    ClientWaitSync clientWaitSync = nullptr;
    DeleteSync deleteSync = nullptr;

    template <typename F>
    static F Load(const char* name) {
        return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    }
};

FrameFence::FrameFence(SDL_Window* window, SDL_Renderer* renderer) : mWindow(window) {
#if defined(__EMSCRIPTEN__)
    // The browser composites the canvas when the frame returns: waiting for
    // the drawing would only stall it.
    (void)renderer;
    return;
#endif
    // The renderer's context is the current one right after its creation.
    if (!renderer || !IsGlRenderer(renderer)) return;
    mContext = SDL_GL_GetCurrentContext();
    if (!mContext) return;
    mGl = new Gl();
    mGl->getString = Gl::Load<Gl::GetString>("glGetString");
    mGl->finish = Gl::Load<Gl::Finish>("glFinish");
    mGl->flush = Gl::Load<Gl::Flush>("glFlush");
    if (!mGl->getString || !mGl->finish || !mGl->flush) {
        delete mGl;
        mGl = nullptr;
        return;
    }
    mMode = Mode::Finish;
    if (HasFences(reinterpret_cast<const char*>(mGl->getString(kVersion)))) {
        mGl->fenceSync = Gl::Load<Gl::FenceSync>("glFenceSync");
        mGl->clientWaitSync = Gl::Load<Gl::ClientWaitSync>("glClientWaitSync");
        mGl->deleteSync = Gl::Load<Gl::DeleteSync>("glDeleteSync");
        if (mGl->fenceSync && mGl->clientWaitSync && mGl->deleteSync) mMode = Mode::Fence;
    }
}

FrameFence::~FrameFence() {
    if (mPending && mGl) {
        MakeCurrent();
        mGl->deleteSync(mPending);
    }
    delete mGl;
}

// Another renderer (a second window, in tests) may have made its own context current.
void FrameFence::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != mContext) SDL_GL_MakeCurrent(mWindow, mContext);
}

void FrameFence::WaitPending() {
    if (!mPending) return;
    unsigned result;
    do {
        result = mGl->clientWaitSync(mPending, kSyncFlushCommandsBit, kWaitSliceNs);
    } while (result == kTimeoutExpired);
    if (result == kWaitFailed) mGl->finish();
    mGl->deleteSync(mPending);
    mPending = nullptr;
}

void FrameFence::AfterPresent() {
    if (mMode != Mode::None) MakeCurrent();
    switch (mMode) {
        case Mode::None:
            return;
        case Mode::Finish:
            mGl->finish();
            return;
        case Mode::Fence:
            WaitPending();
            mPending = mGl->fenceSync(kSyncGpuCommandsComplete, 0);
            // Sends the fence on its way, so a later wait cannot wait on nothing.
            mGl->flush();
            if (!mPending) mGl->finish();
            return;
    }
}

void FrameFence::WaitForDrawn() {
    if (mMode != Mode::None) MakeCurrent();
    switch (mMode) {
        case Mode::None:
            return;
        case Mode::Finish:
            mGl->finish();
            return;
        case Mode::Fence:
            WaitPending();
            return;
    }
}

}  // namespace engine::desktop
