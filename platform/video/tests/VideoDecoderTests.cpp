// Decoding a short movie the test makes with FFmpeg's encoder.

#include "platform/video/VideoDecoder.h"
#include "platform/video/tests/support/TestMovie.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform
{
namespace
{
bool Near(const VideoFrame& frame, test::Colour c)
{
    const std::uint8_t* p = &frame.rgba[(size_t(frame.height / 2) * size_t(frame.width) + size_t(frame.width / 2)) * 4];
    return std::abs(p[0] - c.r) < 24 && std::abs(p[1] - c.g) < 24 && std::abs(p[2] - c.b) < 24 && p[3] == 255;
}
} // namespace

TEST(VideoDecoder, FramesComeInOrderWithTheirTimes)
{
    Orvex::engine_test::ScopedTempFolder folder;
    const std::vector<test::Colour> colours = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {220, 220, 220}};
    const std::string path = folder / "colours.avi";
    ASSERT_TRUE(test::WriteTestMovie(path, colours, 10));

    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(path, &error)) << error;
    EXPECT_EQ(decoder.Width(), 64);
    EXPECT_EQ(decoder.Height(), 48);
    EXPECT_NEAR(decoder.Duration(), 0.4, 0.11);
    VideoFrame frame;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        ASSERT_TRUE(decoder.NextFrame(frame)) << i;
        EXPECT_TRUE(Near(frame, colours[i])) << i;
        EXPECT_NEAR(frame.time, 0.1 * double(i), 1e-6);
    }
    EXPECT_FALSE(decoder.NextFrame(frame));
    ASSERT_TRUE(decoder.Rewind());
    ASSERT_TRUE(decoder.NextFrame(frame));
    EXPECT_TRUE(Near(frame, colours[0]));
}

TEST(VideoDecoder, NonVideoFilesAreRefused)
{
    Orvex::engine_test::ScopedTempFolder folder;
    std::string error;
    VideoDecoder decoder;
    EXPECT_FALSE(decoder.Open(folder / "missing.avi", &error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(decoder.NextFrame(*std::make_unique<VideoFrame>()));
}

} // namespace platform
