/*
 * Tests webcam textures from the sizing of their buffers to live capture, including the messages
 * given when no camera can be used. Play starts a capture, a capture thread delivers frames, and
 * UpdateAllTextures takes them over on the test's thread. The static calls on BaseVideoTexture
 * reach all listed textures, so the fixture destroys the ones it made. The graphics capability
 * level and the camera provider are shared by the whole process and are reset after each test.
 */
#include "engine/audio/AudioModule.h"
#include "engine/audio/WebCamTexture.h"
#include "engine/core/object/Object.h"
#include "engine/gfx/GraphicsCaps.h"
#include "platform/camera/CameraCapture.h"
#include "platform/camera/CameraProvider.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex
{
namespace
{
// Textures made by NewTexture are destroyed in TearDown; a test that destroys one itself must
// create it directly.
class VideoTextureTest : public testing::Test
{
protected:
    void SetUp() override { m_SavedNpot = GetGraphicsCaps().npotTextureLevel; }
    void TearDown() override
    {
        for (WebCamTexture* texture : m_Textures)
            DestroySingleObject(texture);
        GetGraphicsCaps().npotTextureLevel = m_SavedNpot;
        // A provider set by a test is a local of that test, so the pointer must not stay behind.
        platform::camera::SetCameraProvider(nullptr);
    }
    WebCamTexture& NewTexture()
    {
        auto* texture = ProduceObject<WebCamTexture>();
        m_Textures.push_back(texture);
        return *texture;
    }
    // Waits for the capture thread's next frame (bounded).
    static bool WaitForFrame(WebCamTexture& texture)
    {
        // 400 tries of 5 ms give a frame about two seconds to arrive.
        for (int i = 0; i < 400; ++i)
        {
            // There is no capture until Play has started one, hence the null check.
            if (texture.GetCapture() != nullptr && texture.GetCapture()->IsUpdated())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    int m_SavedNpot = 0;
    std::vector<WebCamTexture*> m_Textures;
};

TEST_F(VideoTextureTest, VideoMemorySizesFollowNonPowerOfTwoSupport)
{
    // Without non-power-of-two support, 640 x 480 goes into a 1024 x 512 texture. One spare column
    // and row make the padded size 641 x 481, and the UV scale is 640 / 1024 = 0.625 by 480 / 512
    // = 0.9375. Sizes that are powers of two already, such as 256 x 128, get no padding.
    const struct
    {
        int width, height, npot;
        int glWidth, glHeight, paddedWidth, paddedHeight;
        float u, v;
    } cases[] = {
        {640, 480, 0, 1024, 512, 641, 481, 0.625f, 0.9375f},
        {1280, 720, 1, 1280, 720, 1280, 720, 1.0f, 1.0f},
        {1280, 720, 2, 1280, 720, 1280, 720, 1.0f, 1.0f},
        {256, 128, 0, 256, 128, 256, 128, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        GetGraphicsCaps().npotTextureLevel = c.npot;
        WebCamTexture& texture = NewTexture();
        texture.InitVideoMemory(c.width, c.height);
        EXPECT_EQ(c.glWidth, texture.GetTextureGLWidth()) << c.width;
        EXPECT_EQ(c.glHeight, texture.GetTextureGLHeight()) << c.width;
        EXPECT_EQ(c.paddedWidth, texture.GetPaddedWidth()) << c.width;
        EXPECT_EQ(c.paddedHeight, texture.GetPaddedHeight()) << c.width;
        EXPECT_FLOAT_EQ(c.u, texture.GetUVScaleX()) << c.width;
        EXPECT_FLOAT_EQ(c.v, texture.GetUVScaleY()) << c.width;
        // Memory is counted from the GL size at four bytes per pixel, not from the padded size.
        EXPECT_EQ(c.glWidth * c.glHeight * 4, texture.GetMemorySize());
        ASSERT_NE(nullptr, texture.GetImageBuffer());
        // Reads the last padded pixel, so the buffer must cover the padding and be filled from the
        // start.
        EXPECT_EQ(255u, texture.GetImageBuffer()[c.paddedWidth * c.paddedHeight - 1]);
    }
}

TEST_F(VideoTextureTest, UploadRepeatsTheFrameEdgeIntoThePadding)
{
    GetGraphicsCaps().npotTextureLevel = 0;
    WebCamTexture& texture = NewTexture();
    texture.InitVideoMemory(3, 3); // GL 4 x 4, padded 4 x 4
    std::uint32_t* image = texture.GetImageBuffer();
    // Rows are 4 pixels apart, the padded width, though only 3 are filled. Each value names its
    // place: 21 is row 2, column 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image[y * 4 + x] = static_cast<std::uint32_t>(10 * y + x);
    texture.UploadFrame();
    EXPECT_TRUE(texture.DidUpdateThisFrame());
    EXPECT_EQ(2u, image[0 * 4 + 3]); // last column repeated
    EXPECT_EQ(22u, image[2 * 4 + 3]);
    EXPECT_EQ(21u, image[3 * 4 + 1]); // last row repeated
    EXPECT_EQ(22u, image[3 * 4 + 3]); // and the corner
}

TEST_F(VideoTextureTest, CameraTextureUpdatesEveryFrame)
{
    // With this level the frame gets no padding, so 192 x 144 pixels lie in one run and can be
    // copied in a single step below.
    GetGraphicsCaps().npotTextureLevel = 1;
    WebCamTexture& texture = NewTexture();
    texture.SetRequestedWidth(192);
    texture.SetRequestedHeight(144);
    texture.SetRequestedFPS(120.0f);
    texture.Play();
    ASSERT_TRUE(texture.IsCaptureStarted());
    ASSERT_TRUE(texture.IsPlaying());

    std::vector<std::uint32_t> previous;
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_TRUE(WaitForFrame(texture)) << frame;
        BaseVideoTexture::UpdateAllTextures();
        EXPECT_TRUE(texture.DidUpdateThisFrame()) << frame;
        EXPECT_EQ(192, texture.GetDataWidth());
        EXPECT_EQ(144, texture.GetDataHeight());
        std::vector<std::uint32_t> pixels;
        {
            // The capture thread writes to the same buffer; without the lock the copy could mix
            // two frames.
            std::lock_guard<std::mutex> lock(texture.GetCapture()->FrameLock());
            pixels.assign(texture.GetImageBuffer(), texture.GetImageBuffer() + 192 * 144);
        }
        // The first pass compares with an empty vector; from the second on, the picture itself
        // must have changed.
        EXPECT_NE(previous, pixels) << "frame " << frame << " shows the same picture";
        previous = std::move(pixels);
    }

    BaseVideoTexture::PauseAllTextures();
    EXPECT_FALSE(texture.IsPlaying());
    // A paused texture takes no frame, and this update also clears the flag left by the last one.
    BaseVideoTexture::UpdateAllTextures();
    EXPECT_FALSE(texture.DidUpdateThisFrame());

    BaseVideoTexture::StopAllTextures();
    EXPECT_FALSE(texture.IsCaptureStarted());
    // Stopping also gives up the image buffer, so a pointer taken before is no longer usable.
    EXPECT_EQ(nullptr, texture.GetImageBuffer());
}

TEST_F(VideoTextureTest, MissingDeviceLeavesCaptureStoppedButPlaying)
{
    // Has to exist before Play, as it collects the messages logged from here on.
    engine_test::ConsoleCapture console;
    WebCamTexture& named = NewTexture();
    named.SetDevice("Nowhere");
    named.Play();
    EXPECT_TRUE(console.Contains("Cannot find webcam device Nowhere."));
    EXPECT_FALSE(named.IsCaptureStarted());
    // The playing state records the request, not its success, so UpdateAllTextures must cope with
    // a playing texture that has no capture.
    EXPECT_TRUE(named.IsPlaying());
    BaseVideoTexture::UpdateAllTextures();
    EXPECT_FALSE(named.DidUpdateThisFrame());

    // Passed by pointer, so it has to live as long as it is the current provider.
    const platform::camera::NullCameraProvider none;
    platform::camera::SetCameraProvider(&none);
    WebCamTexture& first = NewTexture();
    first.Play();
    EXPECT_TRUE(console.Contains("No available webcams are found."));
    EXPECT_FALSE(first.IsCaptureStarted());
}

TEST_F(VideoTextureTest, ReadableStateCannotChangeWhilePlayingOrWithoutTextureCache)
{
    engine_test::ConsoleCapture console;
    WebCamTexture& texture = NewTexture();
    EXPECT_TRUE(texture.CanSetReadable(true));
    // Only the change to false needs the texture cache. Once the texture plays, even true is
    // refused.
    EXPECT_FALSE(texture.CanSetReadable(false));
    EXPECT_TRUE(console.Contains("Can't change readable state because CVOpenGLESTextureCache is not supported."));
    texture.Play();
    EXPECT_FALSE(texture.CanSetReadable(true));
    EXPECT_TRUE(console.Contains("Can't change readable state while already playing."));
    texture.Stop();
    EXPECT_FALSE(texture.IsPlaying());
}

TEST_F(VideoTextureTest, TexturesAreListedWhileTheyLive)
{
    // Counts are compared with this starting value, so other textures that are still alive do not
    // matter.
    const std::size_t before = BaseVideoTexture::GetAllTextures().size();
    // Not made through NewTexture, because the test destroys it itself and TearDown would do so
    // again.
    auto* texture = ProduceObject<WebCamTexture>();
    EXPECT_EQ(before + 1, BaseVideoTexture::GetAllTextures().size());
    EXPECT_EQ(texture, BaseVideoTexture::GetAllTextures().back());
    DestroySingleObject(texture);
    EXPECT_EQ(before, BaseVideoTexture::GetAllTextures().size());
}

} // namespace
} // namespace Orvex
