#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/desktop/picture_source.h"
#include "engine/backend/desktop/raster_disk_cache.h"
#include "engine/backend/desktop/raster_size.h"
#include "engine/backend/desktop/raster_workers.h"
#include "engine/backend/desktop/sdl_handles.h"
#include "engine/backend/desktop/texture_atlas.h"
#include "engine/math/vec.h"

namespace engine::desktop {

// How long the picture cache waits for rasters.
struct PictureTiming {
    // How long one frame may wait, in all, for the rasters it asks for first.
    std::chrono::milliseconds frameWait{40};
    // How long one raster may take once a worker has begun it.
    std::chrono::milliseconds giveUp{5000};
};

// The share of a picture that shows on the display, as fractions of its
// width and height from its top left corner, and how much more around it
// is worth making at once (so a picture moving a little needs no new raster).
struct PictureWindow {
    float left = 0, top = 0, right = 1, bottom = 1;
    float marginX = 0, marginY = 0;
    bool whole() const { return left <= 0 && top <= 0 && right >= 1 && bottom >= 1; }
};

// Textures of pictures, by picture id ("main_menu/nubo": a path under the
// assets root without extension) and raster size. SVGs are rasterised at the
// size they are drawn (see ChooseRaster: exact at first, in steps while the
// size keeps changing), so a resized window or a scaled sprite stays sharp;
// PNGs are decoded once. Small rasters share atlas
// pages so the renderer can batch them; large ones get a texture each. When
// the budget is spent, the least recently drawn page or texture goes. A
// picture that is missing or unreadable logs one warning and draws as the
// placeholder checker. Of an SVG much larger than the part of it that shows
// (a background made for wider or taller windows, a zoom), only that part
// and a margin are rasterised.
class PictureCache {
  public:
    struct Budget {
        int atlasPages = 4;
        std::size_t ownTextureBytes = std::size_t{64} << 20;
        // About half in atlas pages, the rest for large pictures.
        static Budget FromBytes(std::size_t bytes);
    };

    using Timing = PictureTiming;

    PictureCache(SDL_Renderer* renderer, std::filesystem::path root, Budget budget,
                 Timing timing = {});
    ~PictureCache();
    void SetTiming(Timing timing) { mTiming = timing; }

    // Rasters are kept in, and read back from, this folder (empty: nowhere).
    void SetDiskCache(std::filesystem::path folder) { mDisk = RasterDiskCache(std::move(folder)); }
    const RasterDiskCache& diskCache() const { return mDisk; }

    // Forgets every picture: later draws look in the new folder.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return mRoot; }

    struct Texture {
        // Null while the picture's first raster is being made: draw nothing.
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};  // the picture's pixels in the texture
        bool placeholder = false;
        // Every pixel fully covered, on a texture of its own: drawn at full
        // alpha it needs no blending and hides what lies under it.
        bool opaque = false;
        // When it holds only part of the picture's raster: that part, in the
        // pixels of the whole raster, which is `whole` large.
        SDL_Rect part{};
        SDL_Point whole{};
    };
    // The texture for `id` drawn at `drawnPixels` (width, height; negative
    // values count as their size). `largest`: the largest size it will be
    // drawn at for a while (a zoom's), rasterised at that exactly. `window`:
    // the share of it that shows.
    Texture Get(std::string_view id, Vec2 drawnPixels, bool largest = false,
                const PictureWindow& window = {});

    // Starts rasterising, on several threads at once, whatever of these the
    // frame will draw that is not cached yet (a new screen's first frame),
    // and waits within the frame's budget, so the Get calls that follow
    // mostly find it ready.
    struct Request {
        Request(std::string_view id, Vec2 drawnPixels, bool largest = false,
                PictureWindow window = {})
            : id(id), drawnPixels(drawnPixels), largest(largest), window(window) {}
        std::string_view id;
        Vec2 drawnPixels;
        bool largest = false;
        PictureWindow window;
    };
    void Prefetch(const std::vector<Request>& requests);
    // Starts rasterising pictures that show in a while (a cutscene's next
    // shot), with no frame waiting for them.
    void ReadyAhead(const std::vector<Request>& requests);

    // Marks the start of a frame, for the least-recently-drawn order and the
    // frame's wait; takes in the rasters finished since, gives up on the
    // ones over time and now and then lets go of superseded rasters (see
    // DropSupersededRasters).
    void BeginFrame();
    // A picture drawn at a new size (a zoom's next step) or from a new part
    // lets go of its rasters of its own that a newer one of it has replaced:
    // those not drawn for kSupersededFrames while another of it was drawn
    // since. A zoom would otherwise hold every step it went through. (Not at
    // once: the sizes made steer the choice of the next, see ChooseRaster.)
    // A raster made ahead (ReadyAhead, a moving picture's next part) is kept
    // for kAheadKeptFrames, until its shot begins.
    static constexpr std::uint64_t kSupersededFrames = 30;
    static constexpr std::uint64_t kAheadKeptFrames = 180;
    void DropSupersededRasters();
    // Waits for the rasters under way, at most `within`, giving up on any
    // over time as a frame would (tests, screenshots of a settled frame).
    void FinishRasterising(std::chrono::milliseconds within = std::chrono::minutes(10));
    std::size_t rastersUnderWay() const { return mPending.size(); }
    std::uint64_t frame() const { return mFrame; }
    void Clear();
    // Lets go of every raster not drawn since `frame`: its own texture, or
    // its atlas page when nothing on the page was drawn since.
    void DropNotDrawnSince(std::uint64_t frame);
    // At a screen change: the first frame after it that needs pictures not
    // made yet (the next screen's first, after any fade) lets go of every
    // picture it does not draw before it makes them, so the screen left and
    // the next one never hold memory side by side.
    void DropOthersAtNextNewPictures() { mDropOthersArmed = true; }

    // Texture memory in use: atlas pages and large pictures.
    std::size_t bytes() const;
    std::size_t rasterCount() const;
    // How many times a file was decoded or rasterised (tests, benchmark).
    long rasterisations() const { return mRasterisations; }
    // Grows whenever a raster is made or let go: until it does, the same
    // draws give the same pixels.
    std::uint64_t changes() const { return mChanges; }

  private:
    struct Raster {
        int width = 0, height = 0;  // the size asked for; 0 x 0 for a PNG
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        int page = -1;     // its atlas page, or -1 with a texture of its own
        TexturePtr owned;  // when page is -1
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false;  // only for a texture of its own
        SDL_Rect part{};      // of the whole raster; empty: all of it
        // Made ahead: not let go as superseded before this frame.
        std::uint64_t keptUntil = 0;
        bool Superseded(std::uint64_t frame, std::uint64_t idleFrames) const {
            return page < 0 && keptUntil <= frame && lastUsed + idleFrames <= frame;
        }
    };
    struct Picture {
        // Empty when missing or unreadable; shared with rasterising threads.
        std::shared_ptr<const PictureSource> source;
        std::vector<Raster> rasters;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    // The picture's pixels at a size; any thread may call it.
    struct Loaded {
        SurfacePtr surface;
        std::string error;  // why there is none
        bool opaque = false;
    };
    // A raster being made on a worker.
    struct Pending {
        std::string id;
        SDL_Point size;
        SDL_Rect part;  // empty: all of it
        RasterWorkers::Ticket ticket;
        std::shared_ptr<Loaded> result;  // filled by the worker
        std::uint64_t frame;             // the frame that asked for it
    };
    Pending& StartRaster(std::string_view id, const Picture& picture, SDL_Point size,
                         SDL_Rect part);
    Pending* FindPending(std::string_view id, SDL_Point size, const PictureWindow& window);
    // The raster size a request still needs made: none when the picture has
    // no source or one of that size is made or on its way.
    std::optional<SDL_Point> SizeToMake(const Request& request, Picture& picture);
    // The part of the raster to make for a window (empty: all of it).
    SDL_Rect PartToMake(const Picture& picture, SDL_Point size, const PictureWindow& window) const;
    // Takes in the finished rasters and gives up on the ones over time.
    void CollectFinished();
    // Waits for a raster asked for in this frame, within the frame's budget.
    bool WaitThisFrame(const Pending& pending);
    // Makes the finished raster a texture; null when it failed.
    Raster* TakeIn(std::size_t pendingIndex);
    void GiveUp(std::string_view id);
    // The raster of the picture closest in size, to stand in for one being made.
    Raster* NearestRaster(Picture& picture, SDL_Point size);
    Texture Drawn(Raster& raster);
    // Drops the rasters of every picture none of `requests` names.
    void KeepOnlyPicturesOf(const std::vector<Request>& requests);

    Picture& Lookup(std::string_view id);
    // The raster size for a picture drawn this large (0 x 0 for a PNG).
    SDL_Point RasterSizeFor(std::string_view id, const Picture& picture, Vec2 drawnPixels,
                            bool largest) const;
    Raster* FindRaster(Picture& picture, SDL_Point size, const PictureWindow& window = {});
    // A part drawn with the window near its edge: the next part is started
    // in time, centred on the window.
    void ReadyNextPart(std::string_view id, Picture& picture, SDL_Point size,
                       const PictureWindow& window);
    static Loaded Load(const PictureSource& source, SDL_Point size, SDL_Rect part,
                       const RasterDiskCache& disk);
    // Keeps what was loaded as the picture's raster of this size; when there
    // is nothing, warns and marks the picture unreadable.
    Raster* AddRaster(std::string_view id, Picture& picture, SDL_Point size, SDL_Rect part,
                      Loaded loaded, bool ahead = false);
    // Puts the surface in the atlas (freeing its stalest page if need be) or
    // in a texture of its own; false when the renderer refuses it.
    bool Store(const Loaded& loaded, Raster& raster);
    void DropStalestPage();
    // Drops the least recently drawn large rasters until `bytes` more fit.
    void MakeRoomFor(std::size_t bytes);
    Texture Placeholder() const;

    SDL_Renderer* mRenderer;
    std::filesystem::path mRoot;
    Budget mBudget;
    int mMaxTextureSide = 4096;
    RasterDiskCache mDisk;
    // Reused by RasterSizeFor, so choosing a size does not allocate.
    mutable std::vector<RasterExtent> mMadeScratch;
    TextureAtlas mAtlas;
    TexturePtr mPlaceholder;
    std::unordered_map<std::string, Picture, StringHash, std::equal_to<>> mPictures;
    std::size_t mOwnBytes = 0;
    std::uint64_t mFrame = 1;
    long mRasterisations = 0;
    std::uint64_t mChanges = 0;
    Timing mTiming;
    std::optional<RasterWorkers::Clock::time_point> mFrameWaitEnds;
    std::vector<Pending> mPending;
    std::unique_ptr<RasterWorkers> mWorkers;
    bool mDropOthersArmed = false;
};

}  // namespace engine::desktop
