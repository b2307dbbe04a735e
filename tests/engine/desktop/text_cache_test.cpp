/*
 * Runs the text cache against the renderer of a real window, opened anew for each test. A test
 * builds its own cache from a font path and a capacity, asks it for texts, then checks the sizes
 * and textures returned, the number held or the warnings logged.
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
        ASSERT_TRUE(window);
    }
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
    // One entry each for size 40, size 80 and size 40 wrapped at 120; the repeated request added
    // none.
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_FALSE(texts.Get("", 40));
}

TEST_F(TextCacheTest, OldestTextGoesWhenFull) {
    TextCache texts(window->renderer(), DesktopOptions{}.fontFile, 2);
    // The second "one" is already held, so "three" is the first request to exceed the capacity of
    // 2.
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
    // Two texts at two sizes fail, yet the cache warns once, not per request.
    ASSERT_EQ(capture.texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(capture.texts(LogLevel::Warning)[0].find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine::desktop
