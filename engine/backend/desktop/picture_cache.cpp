/*
 * Turns picture ids into textures at the size they are drawn, rasterising on worker threads and
 * holding the results within a memory budget. A request goes through Lookup for its source,
 * RasterSizeFor for the size and FindRaster for a raster already made; failing that, StartRaster
 * hands a job to the workers and leaves a Pending entry. Finished jobs come back through TakeIn,
 * AddRaster and Store, which make the texture on the calling thread, as the workers only fill a
 * surface. BeginFrame has to open each frame, because mFrame drives both the waits and the order
 * in which rasters are let go. Code that removes rasters keeps mOwnBytes and mChanges in step.
 */
#include "engine/backend/desktop/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/backend/desktop/mapped_blocks.h"
#include "engine/backend/desktop/raster_size.h"
#include "engine/backend/desktop/solid_textures.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

// Caps the side of a raster whatever the renderer allows, and stands in for its limit when that
// cannot be queried.
constexpr int kLargestRaster = 4096;
constexpr int kMostAtlasPages = 16;
constexpr std::size_t kMostRasterThreads = 16;
// How often BeginFrame looks for superseded rasters.
constexpr std::uint64_t kSupersededCheckFrames = 10;

// Whether a 32-bit surface has no see-through pixel (a background). A picture
// rasterised at a size that is not a whole multiple of its own covers its last
// column and row only in part: those need only some alpha, as drawn opaque
// they show the picture's own edge colour.
bool FullyOpaque(SDL_Surface& surface) {
    // Without an alpha mask nothing can be see-through. With one, only 32-bit pixels can be read
    // by the loop below, so other depths count as not opaque.
    if (surface.format->BytesPerPixel != 4 || surface.format->Amask == 0)
        return surface.format->Amask == 0;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    const Uint32 mask = surface.format->Amask;
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        // A surface one pixel high or wide has no partly covered edge in that direction: its only
        // row or column is held to the strict test.
        bool edgeRow = y == surface.h - 1 && surface.h > 1;
        for (int x = 0; x < surface.w; ++x) {
            bool edge = edgeRow || (x == surface.w - 1 && surface.w > 1);
            Uint32 alpha = row[x] & mask;
            // With an 8-bit alpha, 200 passes on the last row or column but fails inside; 0 fails
            // everywhere.
            if (edge ? alpha == 0 : alpha != mask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return opaque;
}

// A limit of 0 in the renderer info sets no bound, so it is skipped rather than taken as the
// minimum.
int MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return kLargestRaster;
    int side = kLargestRaster;
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    return side;
}

}  // namespace

// Half the bytes, rounded down to whole pages, go to the atlas, between 1 and 16 pages; the rest
// is for own textures. A budget worth 7 pages gives 3 pages and 4 pages' worth of own textures.
// Less than one page's worth still gives 1 page, and the own share is then 0 rather than wrapping
// below zero.
PictureCache::Budget PictureCache::Budget::FromBytes(std::size_t bytes) {
    std::size_t pages =
        std::clamp<std::size_t>(bytes / 2 / TextureAtlas::kPageBytes, 1, kMostAtlasPages);
    std::size_t pageBytes = pages * TextureAtlas::kPageBytes;
    return {static_cast<int>(pages), bytes > pageBytes ? bytes - pageBytes : 0};
}

// Members are initialised in the order the header declares them, not the order listed here. The
// worker threads are not started yet: the first StartRaster does that.
PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path root, Budget budget,
                           Timing timing)
    : mRenderer(renderer),
      mRoot(std::move(root)),
      mBudget(budget),
      mMaxTextureSide(MaxTextureSide(renderer)),
      mAtlas(renderer, std::max(1, budget.atlasPages)),
      mPlaceholder(MakePlaceholderTexture(renderer)),
      mTiming(timing) {}

// Entries hold the source found under the old root, or the fact that none was found, so they must
// all go for Lookup to search again.
void PictureCache::SetRoot(std::filesystem::path root) {
    Clear();
    mRoot = std::move(root);
}

// Textures handed out earlier by Get are gone after this. The frame and change counters run on, so
// a caller comparing changes() still sees a difference.
void PictureCache::Clear() {
    ++mChanges;
    mPending.clear();  // their workers finish, and nobody takes the rasters in
    mPictures.clear();
    for (int page = 0; page < mAtlas.pageCount(); ++page)
        mAtlas.ClearPage(page);
    mOwnBytes = 0;
}

// Works in two passes because an atlas page goes only as a whole: first the latest draw on each
// page is found, then rasters are judged by it. With `frame` 100, a raster last drawn at 90 stays
// if another on its page was drawn at 120, while one with its own texture goes.
void PictureCache::DropNotDrawnSince(std::uint64_t frame) {
    ++mChanges;
    std::vector<std::uint64_t> pageUsed(static_cast<std::size_t>(mAtlas.pageCount()), 0);
    for (const auto& [id, picture] : mPictures)
        for (const Raster& raster : picture.rasters)
            if (raster.page >= 0)
                pageUsed[raster.page] = std::max(pageUsed[raster.page], raster.lastUsed);
    auto stale = [&](const Raster& raster) {
        return raster.page >= 0 ? pageUsed[raster.page] < frame : raster.lastUsed < frame;
    };
    for (auto& [id, picture] : mPictures)
        std::erase_if(picture.rasters, [&](const Raster& raster) {
            if (!stale(raster)) return false;
            // Atlas rasters have `bytes` 0, so the same subtraction is right for both kinds.
            mOwnBytes -= raster.bytes;
            return true;
        });
    // Done after the rasters are erased, so none is left pointing into a released page. A page
    // without rasters counts as last used at 0 and is released for any `frame` above 0.
    for (int page = 0; page < mAtlas.pageCount(); ++page)
        if (pageUsed[page] < frame) mAtlas.ReleasePage(page);
}

// Only rasters are dropped; the entries and their sources stay, so a picture that returns needs no
// new file search and a Picture reference held by the caller remains valid. Jobs under way are
// left alone, whichever picture they are for.
void PictureCache::KeepOnlyPicturesOf(const std::vector<Request>& requests) {
    ++mChanges;
    std::vector<bool> pageKept(static_cast<std::size_t>(mAtlas.pageCount()), false);
    for (auto& entry : mPictures) {
        // (No structured binding: the browser build's compiler cannot capture one.)
        const std::string& id = entry.first;
        Picture& picture = entry.second;
        bool wanted = std::any_of(requests.begin(), requests.end(),
                                  [&](const Request& request) { return request.id == id; });
        if (!wanted) {
            for (const Raster& raster : picture.rasters)
                mOwnBytes -= raster.bytes;
            picture.rasters.clear();
        }
        // One remaining raster is enough to hold its whole page.
        for (const Raster& raster : picture.rasters)
            if (raster.page >= 0) pageKept[raster.page] = true;
    }
    for (int page = 0; page < mAtlas.pageCount(); ++page)
        if (!pageKept[page]) mAtlas.ReleasePage(page);
}

// A live page counts in full, however little of it is filled.
std::size_t PictureCache::bytes() const {
    return mOwnBytes + static_cast<std::size_t>(mAtlas.livePages()) * TextureAtlas::kPageBytes;
}

std::size_t PictureCache::rasterCount() const {
    std::size_t count = 0;
    for (const auto& [id, picture] : mPictures)
        count += picture.rasters.size();
    return count;
}

PictureCache::Texture PictureCache::Placeholder() const {
    SDL_Rect whole{0, 0, 0, 0};
    SDL_QueryTexture(mPlaceholder.get(), nullptr, nullptr, &whole.w, &whole.h);
    return {mPlaceholder.get(), whole, true};
}

// Members are destroyed in reverse order of declaration: the workers go before the pending
// entries, and those before the pictures and the atlas.
PictureCache::~PictureCache() = default;

// Each raster handed out for drawing passes through here, as the stamp on `lastUsed` is what keeps
// it from being let go as stale. `part` and `whole` are filled only for a partial raster;
// otherwise they stay empty, which means all of the picture.
PictureCache::Texture PictureCache::Drawn(Raster& raster) {
    raster.lastUsed = mFrame;
    Texture texture{raster.texture, raster.source, false, raster.opaque};
    if (raster.part.w > 0) {
        texture.part = raster.part;
        texture.whole = {raster.width, raster.height};
    }
    return texture;
}

// Tries in turn: the exact raster, one on its way or newly started if it is ready within this
// frame's wait, the nearest other size, and last an empty texture. The cache keeps ownership of
// the texture, which lasts only until its raster is let go.
PictureCache::Texture PictureCache::Get(std::string_view id, Vec2 drawnPixels, bool largest,
                                        const PictureWindow& window) {
    Picture& picture = Lookup(id);
    if (!picture.source) return Placeholder();
    SDL_Point size = RasterSizeFor(id, picture, drawnPixels, largest);
    if (Raster* raster = FindRaster(picture, size, window)) {
        Texture texture = Drawn(*raster);
        // A whole raster holds any window, so only a partial one can be outgrown by a moving
        // picture.
        if (raster->part.w > 0) ReadyNextPart(id, picture, size, window);
        return texture;
    }
    // `pending` points into mPending and is turned back into an index below, so nothing may add or
    // remove entries in between.
    Pending* pending = FindPending(id, size, window);
    if (!pending) pending = &StartRaster(id, picture, size, PartToMake(picture, size, window));
    if (WaitThisFrame(*pending)) {
        Raster* raster = TakeIn(static_cast<std::size_t>(pending - mPending.data()));
        // The job failed or the picture was marked unreadable meanwhile; either way it has no
        // source now and later calls return the placeholder too.
        if (!raster) return Placeholder();
        return Drawn(*raster);
    }
    if (Raster* stand_in = NearestRaster(picture, size)) return Drawn(*stand_in);
    return {};
}

// Starts everything before waiting for anything, so the jobs overlap. The Picture references stay
// valid while Lookup adds entries, since an unordered_map does not move its elements.
void PictureCache::Prefetch(const std::vector<Request>& requests) {
    for (const Request& request : requests) {
        Picture& picture = Lookup(request.id);
        std::optional<SDL_Point> size = SizeToMake(request, picture);
        if (!size) continue;
        if (mDropOthersArmed) {
            // The next screen's first new pictures: the last screen's go first.
            mDropOthersArmed = false;
            // All the requests are passed, so pictures earlier in the list that were already made
            // are kept as well. The size chosen above still holds, because this picture is among
            // them.
            KeepOnlyPicturesOf(requests);
        }
        StartRaster(request.id, picture, *size, PartToMake(picture, *size, request.window));
    }
    // The workers run side by side meanwhile, so waiting on each in turn
    // costs about the slowest one.
    for (std::size_t i = 0; i < mPending.size();) {
        // Entries from earlier frames are looked at too, but only taken in if already done; they
        // never use up the wait.
        if (WaitThisFrame(mPending[i]))
            TakeIn(i);  // removes it
        else
            ++i;
    }
}

// Frame 0 marks a raster made ahead. mFrame starts at 1 and grows, so WaitThisFrame never blocks
// on such an entry, even when Get asks for the same picture, and TakeIn gives its raster the
// longer keeping time.
void PictureCache::ReadyAhead(const std::vector<Request>& requests) {
    // Not while the last screen's pictures wait to be let go.
    if (mDropOthersArmed) return;
    for (const Request& request : requests) {
        Picture& picture = Lookup(request.id);
        std::optional<SDL_Point> size = SizeToMake(request, picture);
        if (!size) continue;
        StartRaster(request.id, picture, *size, PartToMake(picture, *size, request.window)).frame =
            0;
    }
}

// A PNG's size is 0 x 0, so a returned size of zero still means there is something to make; only
// nullopt means there is not.
std::optional<SDL_Point> PictureCache::SizeToMake(const Request& request, Picture& picture) {
    if (!picture.source) return std::nullopt;
    SDL_Point size = RasterSizeFor(request.id, picture, request.drawnPixels, request.largest);
    if (FindRaster(picture, size, request.window) || FindPending(request.id, size, request.window))
        return std::nullopt;
    return size;
}

void PictureCache::ReadyNextPart(std::string_view id, Picture& picture, SDL_Point size,
                                 const PictureWindow& window) {
    // Looks ahead by half the margin a part is made with, so the next one starts while the current
    // one still covers the window. For a raster 2000 wide, a window from 0.4 to 0.6 with margin
    // 0.1 gets the part 576 to 1408. Once the window is at 0.46 to 0.66, half the margin reaches
    // 0.71, or 1420, and the next part is started.
    PictureWindow near = window;
    near.left -= window.marginX / 2;
    near.right += window.marginX / 2;
    near.top -= window.marginY / 2;
    near.bottom += window.marginY / 2;
    if (FindRaster(picture, size, near) || FindPending(id, size, near)) return;
    // Made from the window itself, not `near`, so it has the full margin on both sides. An empty
    // part would mean the whole raster, which is not started from here.
    SDL_Rect part = PartToMake(picture, size, window);
    // (The raster found may be moved by StartRaster's growth: not used after.)
    if (part.w > 0) StartRaster(id, picture, size, part).frame = 0;
}

void PictureCache::BeginFrame() {
    // Counted up before finished rasters are taken in, so they are stamped with the new frame. The
    // wait's end is only cleared here: its clock starts at the first wait.
    ++mFrame;
    mFrameWaitEnds.reset();
    CollectFinished();
    if (mFrame % kSupersededCheckFrames == 0) DropSupersededRasters();
}

void PictureCache::DropSupersededRasters() {
    for (auto& entry : mPictures) {
        std::vector<Raster>& rasters = entry.second.rasters;
        if (rasters.size() < 2) continue;
        // The most recently used raster is never dropped here, so a picture keeps at least one
        // however long it goes undrawn. One last used at frame 100 goes at the first check from
        // frame 130 on, if another was used later and it was not made ahead.
        std::uint64_t newest = 0;
        for (const Raster& raster : rasters)
            newest = std::max(newest, raster.lastUsed);
        // Atlas slots stay: their page goes only as a whole.
        std::erase_if(rasters, [&](const Raster& raster) {
            if (raster.lastUsed >= newest || !raster.Superseded(mFrame, kSupersededFrames))
                return false;
            ++mChanges;
            mOwnBytes -= raster.bytes;
            return true;
        });
    }
}

void PictureCache::CollectFinished() {
    const auto now = RasterWorkers::Clock::now();
    for (std::size_t i = 0; i < mPending.size();) {
        if (mPending[i].ticket.Done()) {
            TakeIn(i);
            continue;
        }
        // Empty until a worker takes up the job, so time spent queueing does not count towards
        // giving up.
        std::optional<RasterWorkers::Clock::time_point> started = mPending[i].ticket.Started();
        if (started && now - *started > mTiming.giveUp) {
            // The id is copied because GiveUp erases the entry that holds it while still comparing
            // against it.
            GiveUp(std::string(mPending[i].id));  // removes every raster of it under way
            continue;
        }
        ++i;
    }
}

// Waits on the front entry in slices of 10 ms, and CollectFinished then takes in whichever are
// done. It may return with rasters still under way once `within` has passed.
void PictureCache::FinishRasterising(std::chrono::milliseconds within) {
    const auto until = RasterWorkers::Clock::now() + within;
    // Checked every few milliseconds, so one over time is given up as usual.
    while (!mPending.empty() && RasterWorkers::Clock::now() < until) {
        mPending.front().ticket.WaitUntil(RasterWorkers::Clock::now() +
                                          std::chrono::milliseconds(10));
        CollectFinished();
    }
}

// The returned reference holds only until mPending next changes. Callers working ahead use it at
// once to set the frame to 0.
PictureCache::Pending& PictureCache::StartRaster(std::string_view id, const Picture& picture,
                                                 SDL_Point size, SDL_Rect part) {
    if (!mWorkers) {
        // hardware_concurrency may return 0 when it cannot tell; the clamp makes that one thread.
        const std::size_t threads =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostRasterThreads);
        mWorkers = std::make_unique<RasterWorkers>(threads);
    }
    // Shared by the job and the Pending entry, so a job whose entry was dropped by Clear or GiveUp
    // still has somewhere to write. The cache reads it only once the ticket is done.
    auto result = std::make_shared<Loaded>();
    // The job keeps what it reads: the cache may forget the picture first.
    auto work = [source = picture.source, size, part, disk = mDisk, result] {
        // Its pixels are given back to the system as soon as they are freed.
        MappedBlocksScope mapped;
        *result = Load(*source, size, part, disk);
    };
    mPending.push_back(
        {std::string(id), size, part, mWorkers->Submit(std::move(work)), result, mFrame});
    return mPending.back();
}

namespace {

// The raster pixels a window shows, rounded outward.
SDL_Rect Shown(SDL_Point size, const PictureWindow& window) {
    int left = static_cast<int>(std::floor(window.left * static_cast<float>(size.x)));
    int top = static_cast<int>(std::floor(window.top * static_cast<float>(size.y)));
    int right = static_cast<int>(std::ceil(window.right * static_cast<float>(size.x)));
    int bottom = static_cast<int>(std::ceil(window.bottom * static_cast<float>(size.y)));
    // A window grown by its margins can reach outside the picture. Clamping `right` from `left`
    // and `bottom` from `top` keeps the width and height from going negative.
    left = std::clamp(left, 0, size.x);
    top = std::clamp(top, 0, size.y);
    right = std::clamp(right, left, size.x);
    bottom = std::clamp(bottom, top, size.y);
    return {left, top, right - left, bottom - top};
}

// Whether a raster holding `part` (empty: all) shows all of `window`.
bool Holds(SDL_Rect part, SDL_Point size, const PictureWindow& window) {
    if (part.w <= 0) return true;      // all of it holds any window
    if (window.whole()) return false;  // and a part never all
    // Both rectangles are in pixels of the whole raster, so they compare directly.
    SDL_Rect shown = Shown(size, window);
    return shown.x >= part.x && shown.y >= part.y && shown.x + shown.w <= part.x + part.w &&
           shown.y + shown.h <= part.y + part.h;
}

// A part is made only when it saves a good share of the whole: smaller
// ones are not worth a raster each as the picture moves.
constexpr long kMostPartShare = 3;  // at most two thirds
// Parts start and end on this grid, so a small move finds the same part.
constexpr int kPartGrid = 64;

}  // namespace

PictureCache::Pending* PictureCache::FindPending(std::string_view id, SDL_Point size,
                                                 const PictureWindow& window) {
    // Matching on what the part holds, not on equal parts, lets a window that moved slightly reuse
    // the job already started.
    for (Pending& pending : mPending)
        if (pending.id == id && pending.size.x == size.x && pending.size.y == size.y &&
            Holds(pending.part, size, window))
            return &pending;
    return nullptr;
}

// For a raster of 3000 x 1000 and a full-height window from 0.4 to 0.6 with marginX 0.1, the grown
// window spans about 900 to 2100. The grid widens that to 896 to 2112, so the part is 1216 x 1000,
// about 41% of the whole and worth making.
SDL_Rect PictureCache::PartToMake(const Picture& picture, SDL_Point size,
                                  const PictureWindow& window) const {
    // A PNG, with its size of 0 x 0, ends here and is made whole.
    if (window.whole() || size.x <= 0 || size.y <= 0) return {};
    PictureWindow grown = window;
    grown.left -= window.marginX;
    grown.right += window.marginX;
    grown.top -= window.marginY;
    grown.bottom += window.marginY;
    SDL_Rect shown = Shown(size, grown);
    int left = shown.x / kPartGrid * kPartGrid, top = shown.y / kPartGrid * kPartGrid;
    // Rounding up to the grid could pass the raster's edge, as 1000 would become 1024, so it is
    // cut there.
    int right = std::min(size.x, (shown.x + shown.w + kPartGrid - 1) / kPartGrid * kPartGrid);
    int bottom = std::min(size.y, (shown.y + shown.h + kPartGrid - 1) / kPartGrid * kPartGrid);
    if (right <= left || bottom <= top) return {};
    long area = long{right - left} * (bottom - top), whole = long{size.x} * size.y;
    if (area * kMostPartShare > whole * (kMostPartShare - 1)) return {};
    if (!picture.source->CanCut(size.x, size.y)) return {};
    return {left, top, right - left, bottom - top};
}

bool PictureCache::WaitThisFrame(const Pending& pending) {
    if (pending.ticket.Done()) return true;
    if (pending.frame != mFrame) return false;  // asked for earlier: it comes when it comes
    const auto now = RasterWorkers::Clock::now();
    // One deadline serves the whole frame and runs on between waits. With 40 ms, a first wait of
    // 25 ms and 10 ms of other work leave 5 ms for the next raster; after that only finished ones
    // are accepted.
    if (!mFrameWaitEnds) mFrameWaitEnds = now + mTiming.frameWait;
    if (now >= *mFrameWaitEnds) return false;
    return pending.ticket.WaitUntil(*mFrameWaitEnds);
}

// The ticket must be done, as the worker's result is moved from here. The entry leaves mPending
// first, so pointers and indexes into it are stale afterwards. Failed jobs count in
// mRasterisations too.
PictureCache::Raster* PictureCache::TakeIn(std::size_t pendingIndex) {
    Pending pending = std::move(mPending[pendingIndex]);
    mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(pendingIndex));
    ++mRasterisations;
    Picture& picture = Lookup(pending.id);
    // An earlier raster may have found the file unreadable.
    if (!picture.source) return nullptr;
    return AddRaster(pending.id, picture, pending.size, pending.part, std::move(*pending.result),
                     pending.frame == 0);
}

// Resetting the source makes the decision last: Get returns the placeholder for this id until
// Clear forgets the entry. A job still running holds its own reference to the source, so it can
// finish reading.
void PictureCache::GiveUp(std::string_view id) {
    ++mChanges;
    Picture& picture = Lookup(id);
    Log::Warning("Picture '" + std::string(id) + "' is given up after " +
                 std::to_string(mTiming.giveUp.count()) + " ms of rasterising (" +
                 (picture.source ? picture.source->path().string() : std::string()) +
                 "): drawn as damaged");
    // The tickets are needed to abandon the jobs, so this comes before the entries are erased.
    for (const Pending& pending : mPending)
        if (pending.id == id) mWorkers->Abandon(pending.ticket);
    std::erase_if(mPending, [&](const Pending& pending) { return pending.id == id; });
    for (const Raster& old : picture.rasters)
        mOwnBytes -= old.bytes;
    picture.rasters.clear();
    picture.source.reset();
}

// Distance is the sum of the differences in width and height. For 300 x 200, a raster of 280 x 190
// is 30 away and one of 400 x 260 is 160 away, so the first is chosen. A tie goes to the earlier
// one, and a part competes by the size of its whole raster.
PictureCache::Raster* PictureCache::NearestRaster(Picture& picture, SDL_Point size) {
    Raster* nearest = nullptr;
    long best = 0;
    for (Raster& raster : picture.rasters) {
        long distance =
            std::labs(long{raster.width} - size.x) + std::labs(long{raster.height} - size.y);
        if (!nearest || distance < best) {
            nearest = &raster;
            best = distance;
        }
    }
    return nearest;
}

// Pictures that were not found are entered as well, without a source, so the search and the
// warning happen once per id until Clear.
PictureCache::Picture& PictureCache::Lookup(std::string_view id) {
    if (auto it = mPictures.find(id); it != mPictures.end()) return it->second;
    Picture picture;
    std::string whyUnusable;
    if (auto found = PictureSource::Find(mRoot, id, whyUnusable))
        picture.source = std::make_shared<const PictureSource>(std::move(*found));
    else if (!whyUnusable.empty())
        Log::Warning("Picture '" + std::string(id) + "' cannot be read (" + whyUnusable + ")");
    else
        Log::Warning("Picture '" + std::string(id) + "' not found (no .svg or .png under " +
                     mRoot.string() + ")");
    return mPictures.emplace(std::string(id), std::move(picture)).first->second;
}

SDL_Point PictureCache::RasterSizeFor(std::string_view id, const Picture& picture, Vec2 drawnPixels,
                                      bool largest) const {
    // Reads the source unchecked: callers test for one first.
    if (picture.source->kind() == PictureSource::Kind::Png) return {0, 0};
    std::vector<RasterExtent>& made = mMadeScratch;
    made.clear();
    for (const Raster& raster : picture.rasters)
        made.push_back({raster.width, raster.height});
    // One on its way counts as made: a zoom whose first raster is still being
    // made waits for it rather than start another a frame smaller.
    for (const Pending& pending : mPending)
        if (pending.id == id) made.push_back({pending.size.x, pending.size.y});
    // Negative sizes count by their magnitude.
    RasterExtent chosen = ChooseRaster(std::fabs(drawnPixels.x), std::fabs(drawnPixels.y), made,
                                       mMaxTextureSide, largest);
    return {chosen.width, chosen.height};
}

PictureCache::Raster* PictureCache::FindRaster(Picture& picture, SDL_Point size,
                                               const PictureWindow& window) {
    // With the default window, which is whole, a partial raster does not match.
    for (Raster& raster : picture.rasters)
        if (raster.width == size.x && raster.height == size.y && Holds(raster.part, size, window))
            return &raster;
    return nullptr;
}

// Runs on a worker, so it is static and works only from what it is given. The opacity scan is done
// here to keep it off the drawing thread.
PictureCache::Loaded PictureCache::Load(const PictureSource& source, SDL_Point size, SDL_Rect part,
                                        const RasterDiskCache& disk) {
    Loaded loaded;
    loaded.surface = part.w > 0 ? source.LoadPart(size.x, size.y, part, &disk)
                                : source.Load(size.x, size.y, &disk);
    if (!loaded.surface) {
        // SDL keeps its error text per thread, so it has to be copied before the result leaves the
        // worker.
        loaded.error = SDL_GetError();
        return loaded;
    }
    loaded.opaque = FullyOpaque(*loaded.surface);
    return loaded;
}

// On failure the picture loses its source and all its rasters, so it draws as the placeholder from
// then on. The pointer returned on success holds until the picture's raster list next changes.
PictureCache::Raster* PictureCache::AddRaster(std::string_view id, Picture& picture, SDL_Point size,
                                              SDL_Rect part, Loaded loaded, bool ahead) {
    ++mChanges;
    Raster raster;
    raster.width = size.x;
    raster.height = size.y;
    raster.part = part;
    // Store may drop other rasters, even of this picture, to make room, so it runs before the new
    // one joins the list.
    if (!loaded.surface || !Store(loaded, raster)) {
        Log::Warning("Picture '" + std::string(id) + "' cannot be read (" +
                     picture.source->path().string() + ": " +
                     (loaded.surface ? std::string(SDL_GetError()) : loaded.error) + ")");
        for (const Raster& old : picture.rasters)
            mOwnBytes -= old.bytes;
        picture.rasters.clear();
        picture.source.reset();
        return nullptr;
    }
    if (part.w > 0) {
        // A new part of a moving picture takes over from the ones it moved
        // past, unless this frame still draws them.
        std::erase_if(picture.rasters, [&](const Raster& old) {
            if (old.part.w <= 0 || old.width != size.x || old.height != size.y ||
                old.lastUsed >= mFrame)
                return false;
            mOwnBytes -= old.bytes;
            return true;
        });
    }
    // Added only now, since MakeRoomFor inside Store already allowed for these bytes on top of
    // mOwnBytes.
    mOwnBytes += raster.bytes;
    // Counts as drawn on arrival; otherwise it would look like the oldest and be the first to go.
    raster.lastUsed = mFrame;
    if (ahead) raster.keptUntil = mFrame + kAheadKeptFrames;
    picture.rasters.push_back(std::move(raster));
    return &picture.rasters.back();
}

bool PictureCache::Store(const Loaded& loaded, Raster& raster) {
    SDL_Surface* surface = loaded.surface.get();
    // If the atlas has no slot even after a page was cleared, the raster falls through to a
    // texture of its own. `opaque` is set only on that path.
    if (TextureAtlas::Fits(surface->w, surface->h)) {
        auto slot = mAtlas.Insert(surface);
        if (!slot) {
            DropStalestPage();
            slot = mAtlas.Insert(surface);
        }
        if (slot) {
            raster.page = slot->page;
            raster.texture = mAtlas.texture(slot->page);
            raster.source = slot->source;
            return true;
        }
    }
    raster.bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
    // Old textures are freed before the new one is created, so the two do not add up at the peak.
    MakeRoomFor(raster.bytes);
    raster.owned.reset(SDL_CreateTextureFromSurface(mRenderer, surface));
    if (!raster.owned) return false;
    raster.opaque = loaded.opaque;
    SDL_SetTextureBlendMode(raster.owned.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.owned.get(), SDL_ScaleModeLinear);
    raster.texture = raster.owned.get();
    // Taken from the surface, since the raster's own size is 0 x 0 for a PNG and the whole
    // picture's for a part.
    raster.source = {0, 0, surface->w, surface->h};
    return true;
}

void PictureCache::DropStalestPage() {
    if (mAtlas.pageCount() == 0) return;
    ++mChanges;
    // A page is as fresh as its most recently drawn raster.
    std::vector<std::uint64_t> lastUsed(static_cast<std::size_t>(mAtlas.pageCount()), 0);
    for (const auto& [id, picture] : mPictures)
        for (const Raster& raster : picture.rasters)
            if (raster.page >= 0)
                lastUsed[raster.page] = std::max(lastUsed[raster.page], raster.lastUsed);
    // With pages last drawn at 50, 12 and 48, page 1 goes. A page holding no rasters stays at 0
    // and goes first.
    int stalest =
        static_cast<int>(std::min_element(lastUsed.begin(), lastUsed.end()) - lastUsed.begin());
    // Rasters on the page are removed before it is cleared, or they would show whatever is
    // inserted there next. mOwnBytes is untouched, as they carry no bytes of their own.
    for (auto& [id, picture] : mPictures)
        std::erase_if(picture.rasters, [&](const Raster& r) { return r.page == stalest; });
    mAtlas.ClearPage(stalest);
}

void PictureCache::MakeRoomFor(std::size_t bytes) {
    // Each round drops the one least recently drawn. With a budget of 64 MiB, a raster of 20 MiB
    // needs the others down to 44 MiB.
    while (mOwnBytes + bytes > mBudget.ownTextureBytes) {
        std::vector<Raster>* oldestList = nullptr;
        std::size_t oldestIndex = 0;
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        for (auto& [id, picture] : mPictures)
            for (std::size_t i = 0; i < picture.rasters.size(); ++i)
                if (picture.rasters[i].page < 0 && picture.rasters[i].lastUsed < oldest) {
                    oldest = picture.rasters[i].lastUsed;
                    oldestList = &picture.rasters;
                    oldestIndex = i;
                }
        // Nothing is left to drop, so a raster larger than the whole budget is let in anyway.
        if (!oldestList) return;
        ++mChanges;
        mOwnBytes -= (*oldestList)[oldestIndex].bytes;
        oldestList->erase(oldestList->begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace engine::desktop
