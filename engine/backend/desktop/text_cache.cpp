/*
 * Turns labels into textures and keeps them for reuse. Get builds a key from everything that
 * shapes the pixels; on a miss Render picks a font, draws the text in white and uploads it. The
 * two stores are bounded in different ways: entries go one at a time by the frame of their last
 * use, open fonts all at once. Failures are remembered too, in flags for the fonts and in empty
 * entries for texts.
 */
#include "engine/backend/desktop/text_cache.h"

#include <algorithm>
#include <limits>

#include "engine/log/log.h"

namespace engine::desktop {
namespace {

constexpr std::size_t kMaxFonts = 24;
constexpr int kLargestText = 1024;

// The numbers come first and the text last, so a text with colons in it cannot be taken for
// another key: bold, left-aligned "A:1" at 24 pixels without wrapping gives 24:0:0:1:A:1.
std::string EntryKey(std::string_view text, int pixelSize, int wrapWidth, TextCache::Align align,
                     TextCache::Weight weight) {
    std::string key = std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' +
                      std::to_string(static_cast<int>(align)) + ':' +
                      std::to_string(static_cast<int>(weight)) + ':';
    key.append(text);
    return key;
}

int WrappedAlign(TextCache::Align align) {
    switch (align) {
        case TextCache::Align::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextCache::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, std::size_t maxEntries,
                     std::filesystem::path boldFontFile)
    : mRenderer(renderer),
      mFontFile(std::move(fontFile)),
      mBoldFontFile(std::move(boldFontFile)),
      mMaxEntries(std::max<std::size_t>(1, maxEntries)) {
    mTtfStarted = TTF_Init() == 0;
    if (!mTtfStarted) {
        Log::Warning(std::string("Text is off: ") + TTF_GetError());
        mFontBroken = true;
    }
}

TextCache::~TextCache() {
    // Textures and fonts go here, not with the members after this body, because a font must be
    // closed before TTF_Quit.
    mEntries.clear();
    mFonts.clear();
    if (mTtfStarted) TTF_Quit();
}

std::optional<TextCache::Text> TextCache::Get(std::string_view text, int pixelSize, int wrapWidth,
                                              Align align, Weight weight) {
    if (text.empty() || pixelSize <= 0) return std::nullopt;
    // Clamped before the key is made, so sizes 1024 and 3000 share one entry.
    pixelSize = std::min(pixelSize, kLargestText);
    std::string key = EntryKey(text, pixelSize, wrapWidth, align, weight);
    auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        std::optional<Entry> made = Render(text, pixelSize, wrapWidth, align, weight);
        if (!made) return std::nullopt;
        // Making room first keeps the count within mMaxEntries, which is at least 1. The cache
        // owns the textures it hands out, so one from an earlier Get may be destroyed here.
        if (mEntries.size() >= mMaxEntries) DropOldest();
        it = mEntries.emplace(std::move(key), std::move(*made)).first;
    }
    it->second.lastUsed = mFrame;
    if (!it->second.texture) return std::nullopt;
    return Text{it->second.texture.get(), it->second.width, it->second.height};
}

TTF_Font* TextCache::Font(int pixelSize, Weight weight) {
    if (mFontBroken) return nullptr;
    if (auto it = mFonts.find({pixelSize, weight}); it != mFonts.end()) return it->second.get();
    if (weight == Weight::Bold) {
        if (TTF_Font* bold = BoldFont(pixelSize)) return bold;
    }
    FontPtr font(TTF_OpenFont(mFontFile.string().c_str(), pixelSize));
    if (!font) {
        Log::Warning("Text is off: cannot open the font " + mFontFile.string() + " (" +
                     TTF_GetError() + ")");
        // One failed open stops every size, even those already open, since Font tests this flag
        // first.
        mFontBroken = true;
        return nullptr;
    }
    // No bold face: the regular one, emboldened by the rasteriser.
    if (weight == Weight::Bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    // The new font is still held locally, so clearing spares it. Pointers from earlier calls die,
    // so they must not be kept from one text to the next.
    if (mFonts.size() >= kMaxFonts) mFonts.clear();
    return mFonts.emplace(std::pair{pixelSize, weight}, std::move(font)).first->second.get();
}

TTF_Font* TextCache::BoldFont(int pixelSize) {
    if (mBoldBroken || mBoldFontFile.empty()) return nullptr;
    FontPtr font(TTF_OpenFont(mBoldFontFile.string().c_str(), pixelSize));
    if (!font) {
        Log::Warning("Headings in the regular face: cannot open the bold font " +
                     mBoldFontFile.string() + " (" + TTF_GetError() + ")");
        mBoldBroken = true;
        return nullptr;
    }
    if (mFonts.size() >= kMaxFonts) mFonts.clear();
    return mFonts.emplace(std::pair{pixelSize, Weight::Bold}, std::move(font)).first->second.get();
}

std::optional<TextCache::Entry> TextCache::Render(std::string_view text, int pixelSize,
                                                  int wrapWidth, Align align, Weight weight) {
    TTF_Font* font = Font(pixelSize, weight);
    if (!font) return std::nullopt;
    // Alignment is state of the shared font, so it is set again before each text.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    std::string copy(text);
    const SDL_Color white{255, 255, 255, 255};
    // Width 0 still breaks lines at '\n'.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), white,
                                                      static_cast<Uint32>(std::max(0, wrapWidth))));
    TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(mRenderer, surface.get()));
    if (!texture) {
        // Kept as an empty entry, so the warning comes once, not every frame.
        Log::Warning("Cannot render the text '" + copy + "': " + SDL_GetError());
        return Entry{nullptr, 0, 0, mFrame};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return Entry{std::move(texture), surface->w, surface->h, mFrame};
}

void TextCache::DropOldest() {
    // A scan of all entries, run only when a new text meets a full cache. The order rests on
    // BeginFrame moving mFrame on: entries last used in the same frame tie.
    auto oldest = std::min_element(
        mEntries.begin(), mEntries.end(),
        [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest != mEntries.end()) mEntries.erase(oldest);
}

}  // namespace engine::desktop
