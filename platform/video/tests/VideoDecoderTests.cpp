// Decoding a short movie the test makes with FFmpeg's encoder.

#include "platform/video/MovieSoundDecoder.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/tests/support/TestMovie.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform
{
namespace
{
// Compares only the centre pixel: in a 64 by 48 frame it starts at byte (24 * 64 + 32) * 4 = 6272.
// Each colour may be off by up to 23, but alpha must be exactly 255.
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
    // Four frames at ten a second last 0.4 s; the margin lets the reported length be one frame off
    // either way.
    EXPECT_NEAR(decoder.Duration(), 0.4, 0.11);
    VideoFrame frame;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        ASSERT_TRUE(decoder.NextFrame(frame)) << i;
        EXPECT_TRUE(Near(frame, colours[i])) << i;
        EXPECT_NEAR(frame.time, 0.1 * double(i), 1e-6);
    }
    // Reaching the end first makes the Rewind below start from a drained decoder, which is the
    // harder case.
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
    // After the failed Open there is no state, so this returns false without touching the frame.
    EXPECT_FALSE(decoder.NextFrame(*std::make_unique<VideoFrame>()));
}

TEST(MovieSoundDecoder, StereoSamplesComeOutAsFloatsBesideThePictures)
{
    Orvex::engine_test::ScopedTempFolder folder;
    test::TestSound sound;
    sound.channels = 2;
    sound.sampleRate = 8000;
    // The left channel climbs from 0 to 29700 every 100 frames, the right falls from 0 to -29400
    // every 50. Swapped channels or a shifted sample would therefore show up in the comparison.
    for (int i = 0; i < 4000; ++i)
    {
        sound.samples.push_back(static_cast<std::int16_t>((i % 100) * 300));
        sound.samples.push_back(static_cast<std::int16_t>(-(i % 50) * 600));
    }
    const std::string path = folder / "sound.avi";
    ASSERT_TRUE(test::WriteTestMovieWithSound(path, {{200, 30, 30}, {30, 200, 30}}, 10, sound));

    MovieSoundDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(path, &error)) << error;
    EXPECT_EQ(decoder.SampleRate(), 8000);
    EXPECT_EQ(decoder.Channels(), 2);
    // Read in uneven pieces: nothing is lost or repeated at the seams.
    std::vector<float> all;
    // The first three pieces take 2278 of the 4000 frames, so the last asks for 5000 and gets the
    // remaining 1722. That covers both leftovers kept between calls and a short read at the end.
    for (std::size_t piece : {1u, 777u, 1500u, 5000u})
    {
        std::vector<float> out(piece * 2);
        const std::size_t read = decoder.Read(out.data(), piece);
        // Only the frames reported as read are kept, two floats each; the rest of the buffer is
        // unused filler.
        all.insert(all.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(read * 2));
    }
    ASSERT_EQ(all.size(), sound.samples.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_FLOAT_EQ(all[i], static_cast<float>(sound.samples[i]) / 32768.0f) << i;
    float spare[2];
    // Once the sound has ended, another read gives nothing rather than starting over.
    EXPECT_EQ(decoder.Read(spare, 1), 0u);

    // A movie without a sound track: the pictures still play, silent.
    ASSERT_TRUE(test::WriteTestMovie(folder / "silent.avi", {{1, 2, 3}}, 10));
    // The decoder still holds the finished file here. Open closes that before trying the new one,
    // so after the refusal Read finds no state and gives 0.
    EXPECT_FALSE(decoder.Open(folder / "silent.avi", &error));
    EXPECT_EQ(error, "no sound stream");
    EXPECT_EQ(decoder.Read(spare, 1), 0u);
}

} // namespace platform
