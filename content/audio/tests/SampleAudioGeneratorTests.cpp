// The clips the generator makes and the two encodings it writes them in.

#include "content/audio/generator/ClipWriter.h"
#include "content/audio/generator/SampleClips.h"

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Orvex::sampleaudio
{
namespace
{
// Uses magnitudes, so a deep negative swing counts as much as a positive one.
float Peak(const Clip& clip)
{
    float peak = 0.0f;
    for (float sample : clip.samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The largest change from one frame to the next on any channel.
float LargestStep(const Clip& clip)
{
    float largest = 0.0f;
    // Starts at the second frame, so a clip of one frame or none gives 0.
    for (std::size_t frame = 1; frame < clip.Frames(); ++frame)
        for (int c = 0; c < clip.channels; ++c)
            largest = std::max(largest, std::fabs(clip.samples[frame * clip.channels + c] -
                                                  clip.samples[(frame - 1) * clip.channels + c]));
    return largest;
}

// The recipes normalise their peaks to between 0.5 and 0.9, so the limits of 0.4 and 0.95 leave a
// little room on both sides.
TEST(SampleClips, EveryClipIsAudibleWithoutClippingAndMusicIsStereo)
{
    for (const ClipRecipe& recipe : ClipRecipes())
    {
        const Clip clip = recipe.make();
        SCOPED_TRACE(recipe.name);
        EXPECT_EQ(22050, clip.rate);
        EXPECT_EQ(recipe.container == Container::kOggVorbis ? 2 : 1, clip.channels);
        // The shortest clip is the click: 0.04 seconds at 22050 Hz is 882 frames.
        EXPECT_GT(clip.Frames(), 800u) << "at least a few hundredths of a second";
        EXPECT_GE(Peak(clip), 0.4f);
        EXPECT_LE(Peak(clip), 0.95f);
    }
}

// A loop that does not end where it starts clicks on every turn.
TEST(SampleClips, LoopsJoinTheirEndToTheirStartSmoothly)
{
    int loops = 0;
    for (const ClipRecipe& recipe : ClipRecipes())
    {
        if (!recipe.loop)
            continue;
        ++loops;
        const Clip clip = recipe.make();
        SCOPED_TRACE(recipe.name);
        const std::size_t last = clip.Frames() - 1;
        // The jump from the last frame back to the first is measured against the clip's own
        // largest step, so a harsh waveform is allowed a larger one than a smooth tone.
        for (int c = 0; c < clip.channels; ++c)
            EXPECT_LE(std::fabs(clip.samples[c] - clip.samples[last * clip.channels + c]), LargestStep(clip));
    }
    // Guards against the test passing with nothing checked, should the loop flags disappear from
    // the table.
    EXPECT_GE(loops, 4) << "both music tracks, the engine hum and the power-up loop";
}

TEST(SampleClips, UnknownNamesFindNoRecipeAndFileNamesFollowTheContainer)
{
    // Recipe names carry no extension, so a file name must not match.
    EXPECT_EQ(nullptr, FindClipRecipe("music_menu.ogg"));
    EXPECT_EQ(nullptr, FindClipRecipe(""));
    EXPECT_EQ("music_menu.ogg", ClipFileName(*FindClipRecipe("music_menu")));
    EXPECT_EQ("coin.wav", ClipFileName(*FindClipRecipe("coin")));
}

TEST(ClipWriter, WavHasTheHeaderAndRoundedClampedSamples)
{
    // Two frames of two channels make four samples, the same number that the next line puts in.
    // That is 8 data bytes, so the RIFF size is 36 + 8 = 44 and the whole file is 52 bytes.
    Clip clip = MakeClip(2, 22050, 2.0 / 22050);
    clip.samples = {1.0f, -1.0f, 0.5f, 2.0f};
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    const std::uint8_t expected[] = {
        'R',  'I',  'F', 'F', 44, 0, 0,  0,    'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ',  16,
        0,    0,    0,   1,   0,  2, 0,  0x22, 0x56, 0,    0, // PCM, stereo, 22050 Hz
        0x88, 0x58, 1,   0,   4,  0, 16, 0,                   // 88200 bytes a second, 4 a frame, 16 bits
        'd',  'a',  't', 'a', 8,  0, 0,  0,    0xff, 0x7f, 0x01, 0x80, 0x00, 0x40, 0xff, 0x7f, // 32767, -32767, 16384
                                                                                               // (16383.5 rounded),
                                                                                               // clamped
    };
    ASSERT_EQ(sizeof(expected), bytes.size());
    EXPECT_EQ(0, std::memcmp(expected, bytes.data(), bytes.size()));
}

// Lets vorbisfile read from a byte vector through callbacks shaped like fread, fseek and ftell. It
// borrows the vector, which must outlive the reader.
struct MemoryReader
{
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self)
    {
        auto& reader = *static_cast<MemoryReader*>(self);
        // Shortens a read at the end of the data. Seek keeps the position within the size, so the
        // subtraction can't wrap.
        const std::size_t n = std::min(size * count, reader.bytes->size() - reader.at);
        std::memcpy(out, reader.bytes->data() + reader.at, n);
        reader.at += n;
        // Like fread, returns whole items rather than bytes, and a zero size must not reach the
        // division.
        return size == 0 ? 0 : n / size;
    }

    static int Seek(void* self, ogg_int64_t offset, int whence)
    {
        auto& reader = *static_cast<MemoryReader*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.at)
                                                      : static_cast<ogg_int64_t>(reader.bytes->size());
        // The position just past the last byte is allowed, since vorbisfile seeks to the end to
        // learn the length. A refused seek leaves the position unchanged.
        if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(reader.bytes->size()))
            return -1;
        reader.at = static_cast<std::size_t>(base + offset);
        return 0;
    }

    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->at); }
};

// Every frame comes back, the last partial block too, and the encoder
// gives the same bytes for the same clip.
TEST(ClipWriter, OggVorbisDecodesToTheClipsFramesAndRepeatsItsBytes)
{
    // The race loop lasts 4 bars of 1.6 seconds, which is 141120 frames. That isn't a multiple of
    // the encoder's 1024-frame blocks: 137 full ones leave 832 frames, so the short last block is
    // exercised.
    const Clip clip = MakeRaceMusic();
    std::vector<std::uint8_t> bytes, again;
    std::string error;
    ASSERT_TRUE(EncodeOggVorbis(clip, bytes, error)) << error;
    ASSERT_TRUE(EncodeOggVorbis(clip, again, error)) << error;
    EXPECT_TRUE(bytes == again);

    MemoryReader reader{&bytes};
    OggVorbis_File file;
    // There is no close callback because the reader is a local that owns nothing.
    const ov_callbacks callbacks = {&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
    // Must succeed before the calls below may use the file, hence an assertion that ends the test.
    ASSERT_EQ(0, ov_open_callbacks(&reader, &file, nullptr, 0, callbacks));
    const vorbis_info* info = ov_info(&file, -1);
    EXPECT_EQ(2, info->channels);
    EXPECT_EQ(22050, info->rate);
    // Asking for stream -1 gives the total over the whole file. An exact match shows that the
    // encoder's padding is trimmed from the end.
    EXPECT_EQ(static_cast<ogg_int64_t>(clip.Frames()), ov_pcm_total(&file, -1));
    // Frees the decoder's own memory; the bytes stay with the vector.
    ov_clear(&file);
}
} // namespace
} // namespace Orvex::sampleaudio
