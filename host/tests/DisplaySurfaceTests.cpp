/*
 * Draws small frames through DisplaySurface on headless drawables and reads the pixels back to
 * check size, scaling, multisampling and screenshots. The usual path is to configure the surface,
 * clear its back buffer to one colour, present it, then read either the render target or the
 * drawable's own buffer. One further test hands a framebuffer built with plain OpenGL calls to the
 * graphics device. These calls act on the current context, so a drawable is made current before
 * anything is drawn.
 */
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "host/display/DisplaySurface.h"
#include "host/display/EngineHostInterface.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "host/screenshots/PngWriter.h"
#include "host/screenshots/ScreenshotCapture.h"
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

// Takes four bytes a pixel and also demands full alpha. An empty buffer gives false, so a read
// that returned nothing cannot pass as a match.
bool AllPixelsAre(const std::vector<std::uint8_t>& rgba, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        if (rgba[i] != r || rgba[i + 1] != g || rgba[i + 2] != b || rgba[i + 3] != 255)
            return false;
    }
    return !rgba.empty();
}

// The clear has to follow SetAsBackBuffer, which directs it at the surface's target. A failed
// ASSERT here leaves only this helper; the calling test is marked failed but goes on.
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
    // Empty settings ask for no size of their own, and the target takes the drawable's 40 x 30.
    surface.Configure({}, drawable->ApiVersion());
    EXPECT_EQ(surface.TargetWidth(), 40);
    EXPECT_EQ(surface.TargetHeight(), 30);
    DrawClearedFrame(surface, {0, 0, 1, 1});
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    EXPECT_EQ(pixels.size(), 40u * 30u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 0, 0, 255));
}

// A drawable whose storage the device cannot give is told apart before
// anything draws into it; one it gives is not.
TEST(DisplaySurface, ADrawableWithoutStorageIsFoundBeforeItIsDrawn)
{
    // At four bytes a pixel this would need 40 GB. MakeDrawable still returns an object, so a null
    // check does not reveal the missing storage.
    auto drawable = MakeDrawable(100000, 100000, 3);
    ASSERT_NE(drawable, nullptr);
    DisplaySurface surface(*drawable);
    EXPECT_FALSE(surface.HasStorage());

    auto small = MakeDrawable(40, 30, 3);
    ASSERT_NE(small, nullptr);
    DisplaySurface given(*small);
    EXPECT_TRUE(given.HasStorage());
}

// A window that grew while the frame was drawn: its surface tells the new
// size only once it follows its window; the driver's buffer has that size.
class GrownWindow : public platform::uikit::GlSurface
{
public:
    // Keeps a reference to the real buffer, which must outlive this window, and starts out
    // reporting the old size.
    GrownWindow(platform::uikit::GlSurface& buffer, int oldWidth, int oldHeight)
        : m_Buffer(buffer), m_Width(oldWidth), m_Height(oldHeight)
    {
    }
    int ApiVersion() const override { return m_Buffer.ApiVersion(); }
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    bool MakeCurrent() override { return m_Buffer.MakeCurrent(); }
    bool IsCurrent() const override { return m_Buffer.IsCurrent(); }
    bool Present() override { return m_Buffer.Present(); }
    // The one place where the reported size changes; until it is called, Width and Height stay
    // behind the buffer.
    void FollowWindowSize() override
    {
        m_Width = m_Buffer.Width();
        m_Height = m_Buffer.Height();
    }
    ProcAddressFunction ProcAddressLoader() const override { return m_Buffer.ProcAddressLoader(); }

private:
    platform::uikit::GlSurface& m_Buffer;
    int m_Width;
    int m_Height;
};

// The picture of a lower resolution goes to the size the window has at the
// present, not the one it had as the frame began: no part of the window's
// buffer is left undrawn.
TEST(DisplaySurface, APictureFillsAWindowThatGrewWhileItWasDrawn)
{
    auto buffer = MakeDrawable(64, 48, 3);
    ASSERT_NE(buffer, nullptr);
    // Reports 32 x 24 over a buffer that is already 64 x 48, a window doubled in both directions.
    GrownWindow window(*buffer, 32, 24);
    ASSERT_TRUE(window.MakeCurrent());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Paints the whole real buffer black first. A picture scaled to the old size would cover a
    // quarter of it, and the black left over would fail the blue check at the end.
    glViewport(0, 0, 64, 48);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DisplaySurface surface(window);
    surface.Configure({16, 12, 0, false}, window.ApiVersion());
    DrawClearedFrame(surface, {0, 0, 1, 1});
    // Nothing in the test calls FollowWindowSize, so the new width shows that the surface did so
    // during the frame.
    EXPECT_EQ(window.Width(), 64);
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    EXPECT_EQ(pixels.size(), 64u * 48u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 0, 0, 255));
}

TEST(DisplaySurface, LowerResolutionMultisampledTargetIsResolvedScaledAndCaptured)
{
    auto drawable = MakeDrawable(64, 48, 3);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    // The target is half the drawable's size each way with four samples, so one frame has to be
    // resolved and then enlarged.
    surface.Configure({32, 24, 4, true}, drawable->ApiVersion());
    EXPECT_EQ(surface.MsaaSamples(), 4);
    EXPECT_EQ(surface.TargetWidth(), 32);

    int resolved = 0;
    surface.SetFrameResolvedHook([&] { ++resolved; });
    surface.SetAllowScreenshot(true);
    const engine_test::ScopedTempFolder folder("orvex-surface");
    const std::string shot = folder / "shot.png";
    // Requested before the frame is drawn, since the capture is taken from the frame that follows.
    ASSERT_TRUE(surface.RequestScreenshot(shot));
    DrawClearedFrame(surface, {1, 0, 0, 1});
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::vector<std::uint8_t> pixels;
    // ReadPixels gives the 32 x 24 target, 3072 bytes, while ReadSystemPixels gives the 64 x 48
    // drawable, 12288 bytes.
    ASSERT_TRUE(surface.ReadPixels(pixels));
    EXPECT_EQ(pixels.size(), 32u * 24u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 255, 0, 0));
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    EXPECT_EQ(pixels.size(), 64u * 48u * 4u);
    EXPECT_TRUE(AllPixelsAre(pixels, 255, 0, 0));

    int width = 0;
    int height = 0;
    std::string error;
    // The file is written apart from the frame, so reading it without this wait could find it
    // absent or incomplete.
    WaitForScreenshotWriter();
    ASSERT_TRUE(ReadPng(shot, width, height, pixels, &error)) << error;
    // The screenshot has the target's size, not that of the enlarged picture in the drawable.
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

// A drawable of another shape than the target (a window resized wider) shows
// the picture at its own shape in the middle, black beside it.
TEST(DisplaySurface, ATargetOfAnotherShapeIsShownAtItsOwnShapeWithBlackBeside)
{
    auto drawable = MakeDrawable(64, 24, 3);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    // The height already fits, so the scale is 24 / 24 = 1 and the spare width, 64 - 32 = 32, is
    // split into 16 columns on each side.
    surface.Configure({32, 24, 0, true}, drawable->ApiVersion());
    DrawClearedFrame(surface, {1, 0, 0, 1});
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(surface.ReadSystemPixels(pixels));
    ASSERT_EQ(pixels.size(), 64u * 24u * 4u);
    // The 32x24 picture fills columns 16 to 47 of each row.
    for (int row = 0; row < 24; ++row)
    {
        // Samples both sides of each border, 15 and 16, then 47 and 48, so a picture off by one
        // column is caught.
        for (int column : {0, 15, 16, 31, 47, 48, 63})
        {
            const std::uint8_t* pixel = &pixels[(row * 64 + column) * 4];
            const bool inside = column >= 16 && column < 48;
            EXPECT_EQ(pixel[0], inside ? 255 : 0) << "row " << row << " column " << column;
            EXPECT_EQ(pixel[1], 0) << "row " << row << " column " << column;
        }
    }
}

TEST(DisplaySurface, OpenGLES2RendersAtTheDrawableSize)
{
    auto drawable = MakeDrawable(20, 10, 2);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    // On OpenGL ES 2 the asked 8 x 4 size and four samples are not applied: the target stays 20 x
    // 10 without multisampling.
    surface.Configure({8, 4, 4, false}, drawable->ApiVersion());
    EXPECT_EQ(surface.TargetWidth(), 20);
    EXPECT_EQ(surface.MsaaSamples(), 0);
    EXPECT_FALSE(surface.RequestScreenshot("never.png")); // not allowed yet
    // The pending request is state outside the surface, so a refused one must not leave it set for
    // a later frame.
    EXPECT_FALSE(IsScreenshotRequested());
}

// The display layer's own framebuffer handed to the device as its back buffer.
class BackBufferHandOver : public ::testing::TestWithParam<int>
{
};

TEST_P(BackBufferHandOver, TheDeviceDrawsIntoTheFramebufferTheDisplayRegistered)
{
    const int api = GetParam();
    auto drawable = MakeDrawable(16, 16, api);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    // The device finds its GL functions through this loader, so it is set before the device is
    // created.
    SetGLProcAddressLoader(drawable->ProcAddressLoader());
    ASSERT_TRUE(CreateGraphicsDevice(drawable->ApiVersion()));
    GLuint framebuffer = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // RGB565 and 16-bit depth are renderbuffer formats that OpenGL ES 2 guarantees, so the same
    // setup serves both API versions.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, 16, 16);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 16, 16);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    ASSERT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    // Unbound on purpose: the device has to find the framebuffer through the records registered
    // below, not through a binding left over from the setup.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    RenderSurfaceBase* colorRecord = CreateBackBufferColorSurface(api, nullptr, 0, color, 16, 16, false, 1, true);
    RenderSurfaceBase* depthRecord = CreateBackBufferDepthSurface(api, nullptr, 0, depth, 16, 16, false, 1, true);
    ASSERT_NE(colorRecord, nullptr);
    ASSERT_NE(depthRecord, nullptr);
    // Ties the two surface records to the existing framebuffer name. SetBackBufferSurfaces then
    // makes them the device's back buffer.
    RegisterBackBufferFramebuffer(api, colorRecord, depthRecord, framebuffer);
    SetBackBufferSurfaces(api, colorRecord, depthRecord);

    GfxDevice& device = *GetGfxDevice();
    EXPECT_EQ(16, device.GetBackBufferColorSurface()->width);
    // The targets are asked of the device rather than taken from the local records, which tests
    // the hand-over itself.
    RenderSurfaceBase* backColor = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &backColor, device.GetBackBufferDepthSurface());
    device.SetViewport(0, 0, 16, 16);
    device.Clear(kGfxClearAll, {0, 1, 0, 1}, 1.0f, 0);
    device.FinishRendering();
    // Binds the test's own framebuffer again, so the read proves where the device's clear landed.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::uint8_t pixel[4] = {};
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Full green survives the 565 format exactly, and a format without alpha reads back as 255.
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), (std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]}));

    // The records go while the device still exists. The GL objects were made by the test, so it
    // deletes them itself at the end.
    DestroyBackBufferColorSurface(api, colorRecord);
    DestroyBackBufferDepthSurface(api, depthRecord);
    DestroyGraphicsDevice();
    // The device's start tells scripts of the display: that notice is not for later tests.
    DispatchDeferredScriptNotifications([](const char*, const char*) {});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
}

// Runs the hand-over once for OpenGL ES 2 and once for 3; the value becomes api in the test.
INSTANTIATE_TEST_SUITE_P(ApiVersions, BackBufferHandOver, ::testing::Values(2, 3));

} // namespace

} // namespace Orvex
