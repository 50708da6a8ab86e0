#include "host/DisplaySurface.h"
#include "host/PngWriter.h"
#include "host/ScreenshotCapture.h"
#include "host/tests/HeadlessDrawable.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

using host_test::MakeDrawable;

bool AllPixelsAre(const std::vector<std::uint8_t>& rgba, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        if (rgba[i] != r || rgba[i + 1] != g || rgba[i + 2] != b || rgba[i + 3] != 255)
            return false;
    }
    return !rgba.empty();
}

void DrawClearedFrame(DisplaySurface& surface, const ColorRGBAf& color)
{
    surface.SetAsBackBuffer();
    surface.SetClearColor(color);
    surface.ClearBackBuffer();
    ASSERT_TRUE(surface.Present());
}

TEST(DisplaySurface, RendersAtTheDrawableSizeByDefault)
{
    auto drawable = MakeDrawable(40, 30, 3);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    surface.Configure({}, drawable->ApiVersion());
    EXPECT_EQ(surface.TargetWidth(), 40);
    EXPECT_EQ(surface.TargetHeight(), 30);
    DrawClearedFrame(surface, {0, 0, 1, 1});
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    EXPECT_EQ(pixels.size(), 40u * 30u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 0, 0, 255));
}

TEST(DisplaySurface, LowerResolutionMultisampledTargetIsResolvedScaledAndCaptured)
{
    auto drawable = MakeDrawable(64, 48, 3);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    surface.Configure({32, 24, 4, true}, drawable->ApiVersion());
    EXPECT_EQ(surface.MsaaSamples(), 4);
    EXPECT_EQ(surface.TargetWidth(), 32);

    int resolved = 0;
    surface.SetFrameResolvedHook([&] { ++resolved; });
    surface.SetAllowScreenshot(true);
    const engine_test::ScopedTempFolder folder("orvex-surface");
    const std::string shot = folder / "shot.png";
    ASSERT_TRUE(surface.RequestScreenshot(shot));
    DrawClearedFrame(surface, {1, 0, 0, 1});
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(surface.ReadPixels(pixels));
    EXPECT_EQ(pixels.size(), 32u * 24u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 255, 0, 0));
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    EXPECT_EQ(pixels.size(), 64u * 48u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 255, 0, 0));

    int width = 0;
    int height = 0;
    std::string error;
    WaitForScreenshotWriter();
    ASSERT_TRUE(ReadPng(shot, width, height, pixels, &error)) << error;
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    EXPECT_TRUE(AllPixelsAre(pixels, 255, 0, 0));

    // Back to the drawable's own size.
    surface.Configure({}, drawable->ApiVersion());
    EXPECT_EQ(surface.MsaaSamples(), 0);
    DrawClearedFrame(surface, {0, 1, 0, 1});
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    EXPECT_TRUE(AllPixelsAre(pixels, 0, 255, 0));
}

TEST(DisplaySurface, OpenGLES2RendersAtTheDrawableSize)
{
    auto drawable = MakeDrawable(20, 10, 2);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    surface.Configure({8, 4, 4, false}, drawable->ApiVersion());
    EXPECT_EQ(surface.TargetWidth(), 20);
    EXPECT_EQ(surface.MsaaSamples(), 0);
    EXPECT_FALSE(surface.RequestScreenshot("never.png")); // not allowed yet
    EXPECT_FALSE(IsScreenshotRequested());
}

} // namespace

} // namespace Orvex
