/*
 * Checks the CPU decoders for ETC and PVRTC blocks against two kinds of reference. For ETC, the
 * same blocks go through DecompressETCToRGBA32 or DecompressTextureImage and through Mesa, by way
 * of GlTextureDevice, and the RGBA bytes must match exactly. PVRTC blocks are built by hand so
 * that the right pixels are known in advance. The remaining tests pre-fill the output with 0xEE to
 * see which bytes a decoder touches.
 */
#include "GlTextureDevice.h"
#include "engine/textures/EtcDecoder.h"
#include "engine/textures/TextureDecompression.h"
#include "engine/textures/TextureFormat.h"

#include <random>

using namespace Orvex;

namespace
{
class MesaDecoderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure here makes gtest skip the test body but still run TearDown, so Stop has
        // to cope with a Start that got only part of the way.
        if (!m_Device.Start(&error))
            GTEST_FAIL() << "no OpenGL ES 3 context: " << error;
    }
    void TearDown() override { m_Device.Stop(); }

    // What Mesa samples from the blocks, RGBA row by row (texture row 0 first).
    std::vector<uint8_t> MesaDecode(GLenum format, const std::vector<uint8_t>& blocks, int width, int height)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Only level 0 is uploaded. Limiting the range to it, with filters that use no mipmaps,
        // keeps the texture complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, static_cast<GLsizei>(blocks.size()),
                               blocks.data());
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        std::vector<uint8_t> pixels = m_Device.DrawAndRead(texture, width, height);
        glDeleteTextures(1, &texture);
        return pixels;
    }

    static std::vector<uint8_t> RandomBlocks(size_t bytes, unsigned seed)
    {
        // The standard fixes the output of mt19937, so a seed gives the same blocks on every
        // platform.
        std::mt19937 random(seed);
        std::vector<uint8_t> blocks(bytes);
        for (uint8_t& b : blocks)
            b = static_cast<uint8_t>(random());
        return blocks;
    }

    GlTextureDevice m_Device;
};

constexpr int kSize = 32; // 64 blocks of each kind

TEST_F(MesaDecoderTest, ETC1AgreesWithMesa)
{
    std::vector<uint8_t> blocks = RandomBlocks(ComputeImageSize(kSize, kSize, kTexFormatETC_RGB4), 1);
    // Valid ETC1: differential blocks whose second colour stays in range.
    for (size_t i = 0; i < blocks.size(); i += 8)
    {
        uint8_t* b = &blocks[i];
        for (int c = 0; c < 3; ++c)
        {
            // The top five bits are the base colour and the low three a signed step from -4 to 3.
            // For 0xFA that is 31 + 2 = 33, out of range, so the step is cleared and the byte
            // becomes 0xF8. ETC2 reads such an overflow as T, H or planar mode, which ETC1 lacks,
            // and Mesa decodes these blocks as ETC2. Bit 1 of b[3] marks a differential block;
            // others are left as they are.
            const int v = (b[c] >> 3) + ((b[c] & 4) ? (b[c] & 7) - 8 : (b[c] & 7));
            if ((b[3] & 2) && (v < 0 || v > 31))
                b[c] &= ~7;
        }
    }
    std::vector<uint8_t> ours(kSize * kSize * 4);
    DecompressETCToRGBA32(ours.data(), blocks.data(), kSize, kSize, kSize, kSize);
    EXPECT_EQ(MesaDecode(GL_COMPRESSED_RGB8_ETC2, blocks, kSize, kSize), ours);
}

struct Etc2Case
{
    int format;
    GLenum glFormat;
};

class MesaEtc2Test : public MesaDecoderTest, public testing::WithParamInterface<Etc2Case>
{
};

// Random blocks reach every mode: individual, differential, T, H and planar,
// with and without punch-through, and every EAC table and multiplier.
TEST_P(MesaEtc2Test, AgreesWithMesaBitForBit)
{
    const Etc2Case c = GetParam();
    for (unsigned seed = 1; seed <= 4; ++seed)
    {
        // The size depends on the format: 64 blocks take 512 bytes at 8 bytes each, but 1024 for
        // ETC2_RGBA8 with its extra alpha half.
        const std::vector<uint8_t> blocks = RandomBlocks(ComputeImageSize(kSize, kSize, c.format), seed);
        std::vector<uint8_t> ours(kSize * kSize * 4);
        ASSERT_TRUE(DecompressTextureImage(c.format, kSize, kSize, blocks.data(), kSize, kSize, ours.data()));
        ASSERT_EQ(MesaDecode(c.glFormat, blocks, kSize, kSize), ours) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, MesaEtc2Test,
                         testing::Values(Etc2Case{kTexFormatETC2_RGB, GL_COMPRESSED_RGB8_ETC2},
                                         Etc2Case{kTexFormatETC2_RGBA1, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2},
                                         Etc2Case{kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC}));

TEST(EtcDecoderTest, PartialBlocksWriteOnlyInsideTheDestination)
{
    // 6x6 needs 2x2 blocks, which cover 8x8 pixels, so the decoder must clip. The 16 bytes after
    // the 144 of the image are a guard against writes past the end.
    std::vector<uint8_t> blocks(ComputeImageSize(6, 6, kTexFormatETC_RGB4), 0x5A);
    std::vector<uint8_t> destination(6 * 6 * 4 + 16, 0xEE);
    DecompressETCToRGBA32(destination.data(), blocks.data(), 6, 6, 6, 6);
    for (size_t i = 6 * 6 * 4; i < destination.size(); ++i)
        ASSERT_EQ(0xEE, destination[i]);
    // ETC1 has no alpha, so each pixel must come out opaque. A pixel that was skipped would still
    // hold 0xEE.
    for (int i = 0; i < 36; ++i)
        ASSERT_EQ(255, destination[static_cast<size_t>(i) * 4 + 3]);
}

// PVRTC words: modulation first, then colour B in the top half, colour A
// (with the mode bit) in the bottom half.
void PutBlock(std::vector<uint8_t>& data, int index, uint32_t modulation, uint32_t color)
{
    // Both words are stored low byte first, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i)
    {
        data[static_cast<size_t>(index) * 8 + i] = uint8_t(modulation >> (8 * i));
        data[static_cast<size_t>(index) * 8 + 4 + i] = uint8_t(color >> (8 * i));
    }
}

TEST(PvrtcDecoderTest, ConstantColourDecodesToThatColour)
{
    // Opaque pure red in both colours of all four blocks of a 4x4 level (2x2 blocks minimum).
    const uint32_t red = 0xFC00u | 0x8000u;
    // Gives 0xFC00FC00: opaque flag, red 31, green and blue 0 in both halves. Bit 0 stays clear to
    // select the ordinary mode. With equal colours the modulation cannot matter, so 0x5A5A5A5A is
    // an arbitrary pattern.
    const uint32_t colour = (red << 16) | (red & 0xFFFE);
    std::vector<uint8_t> data(ComputeImageSize(4, 4, kTexFormatPVRTC_RGBA4));
    ASSERT_EQ(32u, data.size());
    for (int i = 0; i < 4; ++i)
        PutBlock(data, i, 0x5A5A5A5Au, colour);
    std::vector<uint8_t> out(4 * 4 * 4, 0);
    ASSERT_TRUE(DecompressTextureImage(kTexFormatPVRTC_RGBA4, 4, 4, data.data(), 4, 4, out.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(&out[i * 4], &out[i * 4 + 4]));
}

TEST(PvrtcDecoderTest, PunchThroughZeroesAlphaWhereModulationIsTwo)
{
    const uint32_t white = 0xFFFFu;
    const uint32_t colour = (white << 16) | (white & 0xFFFE) | 1; // punch-through mode
    // Pixel i of each block gets modulation value i % 4.
    uint32_t modulation = 0;
    // Two bits per pixel, lowest pixel first, so every row of four gets 0, 1, 2, 3 and the word is
    // 0xE4E4E4E4. Alpha must then be 0 in columns 2 and 6 of the 8x8 image, while red stays 255.
    for (int i = 0; i < 16; ++i)
        modulation |= uint32_t(i % 4) << (2 * i);
    std::vector<uint8_t> data(32);
    for (int i = 0; i < 4; ++i)
        PutBlock(data, i, modulation, colour);
    std::vector<uint8_t> out(8 * 8 * 4);
    ASSERT_TRUE(DecompressTextureImage(kTexFormatPVRTC_RGBA4, 8, 8, data.data(), 8, 8, out.data()));
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const int value = ((y & 3) * 4 + (x & 3)) % 4;
            EXPECT_EQ(value == 2 ? 0 : 255, out[(y * 8 + x) * 4 + 3]) << x << "," << y;
            EXPECT_EQ(255, out[(y * 8 + x) * 4]);
        }
    }
}

TEST(PvrtcDecoderTest, TwoBitsPerPixelConstantColour)
{
    const uint32_t green = 0x8000u | (0x1Fu << 5);
    const uint32_t colour = (green << 16) | (green & 0xFFFE);
    // A 2-bit block covers 8x4 pixels, so 16x8 takes four blocks, or 32 bytes.
    std::vector<uint8_t> data(ComputeImageSize(16, 8, kTexFormatPVRTC_RGB2));
    for (size_t i = 0; i < data.size() / 8; ++i)
        PutBlock(data, static_cast<int>(i), 0xFFFF0000u, colour);
    std::vector<uint8_t> out(16 * 8 * 4);
    ASSERT_TRUE(DecompressTextureImage(kTexFormatPVRTC_RGB2, 16, 8, data.data(), 16, 8, out.data()));
    for (int i = 0; i < 16 * 8; ++i)
        ASSERT_EQ((std::vector<uint8_t>{0, 255, 0, 255}), std::vector<uint8_t>(&out[i * 4], &out[i * 4 + 4]));
}

TEST(TextureDecompressionTest, UnsupportedFormatsWriteNothing)
{
    // 64 bytes are enough for 4x4 pixels in the largest format of the list, RGBA32.
    std::vector<uint8_t> blocks(64, 0x33);
    for (int format : {kTexFormatETC_RGB4, kTexFormatDXT1, kTexFormatEAC_R, kTexFormatRGBA32})
    {
        std::vector<uint8_t> out(16 * 4, 0xEE);
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 4, 4, blocks.data(), 4, 4, out.data()));
        EXPECT_EQ(std::vector<uint8_t>(16 * 4, 0xEE), out);
    }
}

} // namespace
