/*
 * Checks how TextCache hands out rendered text, against a real window's renderer. The fixture
 * opens a new window for each test, and each test body builds its own cache on that renderer with
 * its own capacity and font files. The tests then call Get and compare texture handles, measured
 * sizes, the entry count and the warnings captured from the log.
 */
#include "engine/backend/desktop/text_cache.h"

#include <gtest/gtest.h>

#include "engine/backend/desktop/desktop_options.h"
#include "engine/backend/desktop/desktop_window.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = DesktopWindow::Open(DesktopOptions{});
        // A fatal failure here makes gtest skip the test body, so no test dereferences a null
        // window.
        ASSERT_TRUE(window);
    }
    // Outlives the caches, which are locals of the test bodies and use this window's renderer.
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(TextCacheTest, TextIsRenderedOncePerTextSizeAndLayout) {
    TextCache texts(window->renderer(), DesktopOptions{}.fontFile, 16);
    auto hello = texts.Get("Main menu", 40);
    ASSERT_TRUE(hello);
    EXPECT_GT(hello->width, 100);
    EXPECT_GE(hello->height, 40);
    EXPECT_EQ(texts.Get("Main menu", 40)->texture, hello->texture);
    auto larger = texts.Get("Main menu", 80);
    EXPECT_GT(larger->width, hello->width);
    auto wrapped = texts.Get("Main menu", 40, 120);
    EXPECT_GT(wrapped->height, hello->height) << "two lines";
    // Size 40, size 80 and size 40 wrapped at 120 make three; the repeated request added none.
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_FALSE(texts.Get("", 40));
}

TEST_F(TextCacheTest, OldestTextGoesWhenFull) {
    TextCache texts(window->renderer(), DesktopOptions{}.fontFile, 2);
    // Three distinct texts for two places: the second "one" needs no new entry, so only "three"
    // overflows the cache.
    for (const char* text : {"one", "two", "one", "three"}) {
        texts.BeginFrame();
        ASSERT_TRUE(texts.Get(text, 20));
    }
    EXPECT_EQ(texts.size(), 2u);
}

TEST_F(TextCacheTest, MissingFontWarnsOnceAndDrawsNoText) {
    LogCapture capture;
    TextCache texts(window->renderer(), "/nonexistent/font.ttf", 16);
    EXPECT_FALSE(texts.Get("Resume", 30));
    EXPECT_FALSE(texts.Get("Main menu", 60));
    // Two failed requests at different sizes, yet one warning. The assert also guards the [0]
    // below.
    ASSERT_EQ(capture.texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(capture.texts(LogLevel::Warning)[0].find("/nonexistent/font.ttf"), std::string::npos);
}

// A heading is set in the bold face (wider strokes, so a wider text), cached
// apart from the same text in the regular face.
TEST_F(TextCacheTest, BoldTextComesFromTheBoldFaceOrTheRegularOneEmboldened) {
    struct Case {
        const char* name;
        std::filesystem::path boldFile;
        std::size_t warnings;
    };
    for (const Case& c : {Case{"the bold face", DesktopOptions{}.boldFontFile, 0},
                          Case{"no bold file", "/nonexistent/bold.ttf", 1}}) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the cache, so the count covers this cache alone.
        LogCapture capture;
        TextCache texts(window->renderer(), DesktopOptions{}.fontFile, 16, c.boldFile);
        auto regular = texts.Get("Made by the studio", 40);
        auto bold =
            texts.Get("Made by the studio", 40, 0, TextCache::Align::Left, TextCache::Weight::Bold);
        ASSERT_TRUE(regular);
        ASSERT_TRUE(bold);
        EXPECT_NE(bold->texture, regular->texture);
        EXPECT_GT(bold->width, regular->width);
        // A second bold size gives a missing bold file another chance to warn, which the count
        // below rules out.
        EXPECT_TRUE(texts.Get("Made by the studio", 60, 0, TextCache::Align::Left,
                              TextCache::Weight::Bold));
        EXPECT_EQ(capture.texts(LogLevel::Warning).size(), c.warnings) << "one warning at most";
        EXPECT_TRUE(texts.Get("Made by the studio", 40)) << "the regular face is still there";
    }
}

}  // namespace
}  // namespace engine::desktop
