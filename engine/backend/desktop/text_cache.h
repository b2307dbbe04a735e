#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backend/desktop/sdl_handles.h"

namespace engine::desktop {

// Text labels rendered through SDL_ttf, one texture per text, pixel size, line
// width and alignment. The text is rendered white: the label's colour and alpha
// are applied as a tint when drawn, which gives the same pixels as rendering
// in colour and keeps a colour fade from filling the cache. Bold text is set in
// the bold font file; without one it is drawn in the regular face, emboldened.
class TextCache {
  public:
    enum class Align { Left, Center, Right };
    enum class Weight { Regular, Bold };

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile, std::size_t maxEntries,
              std::filesystem::path boldFontFile = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Lines break at '\n' and, when wrapWidth > 0, at that many pixels. Empty
    // for an empty text or without a usable font (one warning).
    std::optional<Text> Get(std::string_view text, int pixelSize, int wrapWidth = 0,
                            Align align = Align::Left, Weight weight = Weight::Regular);

    void BeginFrame() { ++mFrame; }
    std::size_t size() const { return mEntries.size(); }

  private:
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, Weight weight);
    TTF_Font* BoldFont(int pixelSize);
    std::optional<Entry> Render(std::string_view text, int pixelSize, int wrapWidth, Align align,
                                Weight weight);
    void DropOldest();

    SDL_Renderer* mRenderer;
    std::filesystem::path mFontFile;
    std::filesystem::path mBoldFontFile;
    std::size_t mMaxEntries;
    bool mTtfStarted = false;
    bool mFontBroken = false;
    bool mBoldBroken = false;
    // Keyed by pixel size and weight.
    std::map<std::pair<int, Weight>, FontPtr> mFonts;
    std::unordered_map<std::string, Entry> mEntries;
    std::uint64_t mFrame = 1;
};

}  // namespace engine::desktop
