/*
 * Plays one generated Ogg clip both as a decoded sample and as a stream, and requires the two
 * renders to match float for float. StreamTest adds PlayAlone to the offline fixture, so both
 * kinds of sound go through the same play, render and stop steps. One test streams from memory,
 * another from a byte range inside a file, and the last covers raw data too short to hold a frame.
 */
#include "platform/audio/tests/KitTestSupport.h"
#include "tests/support/audio/TestSounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::audio
{
namespace
{
constexpr int kClipRate = 22050;
constexpr int kClipFrames = kClipRate * 2;

// Two seconds of stereo Ogg Vorbis: a sine on the left, noise on the right.
std::vector<std::uint8_t> OggClip()
{
    const std::vector<float> sine = audio_test::Sine(330, 0.4f, kClipRate, kClipFrames);
    const std::vector<float> noise = audio_test::WhiteNoise(0.4f, kClipFrames, 3);
    std::vector<float> stereo(static_cast<std::size_t>(kClipFrames) * 2);
    // Interleaves the channels: frame i takes floats 2i (left) and 2i + 1 (right), so 44100 frames
    // fill 88200 floats.
    for (int i = 0; i < kClipFrames; ++i)
    {
        stereo[static_cast<std::size_t>(i) * 2] = sine[static_cast<std::size_t>(i)];
        stereo[static_cast<std::size_t>(i) * 2 + 1] = noise[static_cast<std::size_t>(i)];
    }
    return audio_test::Encode(audio_test::Container::kOggVorbis, stereo, 2, kClipRate);
}

class StreamTest : public OfflineKitTest
{
protected:
    // What the sound plays alone, looping at a rate that is not the clip's, over more than one loop.
    std::vector<float> PlayAlone(Sound* sound)
    {
        Channel channel;
        EXPECT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
        // 22050 * 1.37 is 30208.5 Hz, so the comparison covers resampled output too.
        channel.SetFrequency(kClipRate * 1.37f);
        const std::vector<float> out = Render(static_cast<unsigned int>(kClipFrames * 1.3));
        // Ends the looping voice, which would otherwise sound in the next render as well.
        channel.Stop();
        return out;
    }
};
} // namespace

TEST_F(StreamTest, AStreamedClipPlaysExactlyAsItsDecodedSample)
{
    const std::vector<std::uint8_t> bytes = OggClip();
    // The flags differ only in sample versus stream, so a mismatch below comes from the way the
    // clip is played.
    Sound* sample = MemorySound(bytes, kModeOpenMemory | kModeCreateSample | kModeLoopNormal | kMode2D);
    Sound* stream = MemorySound(bytes, kModeOpenMemory | kModeCreateStream | kModeLoopNormal | kMode2D);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(stream, nullptr);

    unsigned int sampleFrames = 0, streamFrames = 0, sampleBytes = 0, streamBytes = 0;
    sample->GetLength(&sampleFrames, kTimeUnitPCM);
    stream->GetLength(&streamFrames, kTimeUnitPCM);
    sample->GetLength(&sampleBytes, kTimeUnitPCMBytes);
    stream->GetLength(&streamBytes, kTimeUnitPCMBytes);
    EXPECT_EQ(sampleFrames, streamFrames);
    EXPECT_EQ(sampleBytes, streamBytes);
    int sampleFormat = 0, streamFormat = 0;
    sample->GetFormat(nullptr, &sampleFormat, nullptr, nullptr);
    stream->GetFormat(nullptr, &streamFormat, nullptr, nullptr);
    EXPECT_EQ(sampleFormat, streamFormat);

    // Twice: the second play starts the stream over from its first frame.
    const std::vector<float> expected = PlayAlone(sample);
    for (int play = 0; play < 2; ++play)
    {
        const std::vector<float> streamed = PlayAlone(stream);
        // Equal sizes must hold before the loop indexes both vectors.
        ASSERT_EQ(expected.size(), streamed.size());
        // Compares floats exactly, with no tolerance; the assertion ends the test at the first
        // difference instead of reporting thousands.
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(expected[i], streamed[i]) << "sample " << i << ", play " << play;
    }
    // A stream keeps no decoded samples to lock.
    void* first = nullptr;
    unsigned int length = 0;
    EXPECT_EQ(kErrBadCommand, stream->Lock(0, 16, &first, nullptr, &length, nullptr));
}

TEST_F(StreamTest, AClipStreamsFromItsStretchOfAFile)
{
    const std::vector<std::uint8_t> bytes = OggClip();
    // Filler on both sides of the clip: a stream that ignored the offset, or read past the length,
    // would run into bytes that are not the clip's.
    const std::string junk(777, 'x');
    // The process id keeps test processes running at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("stream-test-" + std::to_string(::getpid()) + ".bin");
    {
        // The inner scope closes the file, and so flushes it, before the stream opens it.
        std::ofstream file(path, std::ios::binary);
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    CreateSoundInfo info;
    info.fileOffset = static_cast<unsigned int>(junk.size());
    info.length = static_cast<unsigned int>(bytes.size());
    Sound* stream = nullptr;
    ASSERT_EQ(kOk, m_System->CreateSound(path.c_str(), kModeCreateStream | kModeLoopNormal | kMode2D, &info, &stream));
    Sound* sample = MemorySound(bytes, kModeOpenMemory | kModeCreateSample | kModeLoopNormal | kMode2D);
    EXPECT_EQ(PlayAlone(sample), PlayAlone(stream));
    // Release the stream before deleting the file it plays from.
    stream->Release();
    std::filesystem::remove(path);
}

TEST_F(OfflineKitTest, ARawSoundShorterThanOneFramePlaysSilenceAndEnds)
{
    // A 16-bit stereo frame takes 4 bytes, so 1 byte holds no whole frame. The byte is not zero,
    // so playing it by mistake would break the silence check.
    const std::vector<std::uint8_t> oneByte = {0x7f};
    CreateSoundInfo info;
    info.length = 1;
    info.format = kFormatPCM16;
    info.numChannels = 2;
    info.defaultFrequency = 44100;
    Sound* sound = nullptr;
    ASSERT_EQ(kOk, m_System->CreateSound(reinterpret_cast<const char*>(oneByte.data()),
                                         kModeOpenMemory | kModeOpenRaw | kMode2D, &info, &sound));
    Channel channel;
    ASSERT_EQ(kOk, m_System->PlaySound(sound, false, &channel));
    for (float sample : Render(512))
        ASSERT_EQ(0.0f, sample);
    bool paused = false;
    // The query is expected to fail because the channel no longer has a voice; the value of paused
    // is not looked at.
    EXPECT_NE(kOk, channel.GetPaused(&paused)) << "the voice ended";
}

} // namespace platform::audio
