/*
 * Uploads small textures through the graphics device and compares drawn pixels, console lines,
 * memory counts and recorded GL calls with expected values. Most tests run against both the 2.0
 * and 3.0 devices and branch on ApiVersion() where the two differ. A typical test changes the live
 * capability record, uploads, draws the texture over the back buffer and reads one texel back. GL
 * call recorders are created just before the calls to be counted, so earlier setup stays out of
 * the totals.
 */
#include "RenderTargetFixture.h"

#include "engine/gfx/GraphicsCaps.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES2/gl2.h>

namespace Orvex
{
namespace
{

// Restores the capability record after a test changed it.
class CapsOverride
{
public:
    // Copies the whole record, so a test may change several fields and one destructor puts them
    // all back, also when a fatal assertion returns early.
    CapsOverride() : m_Saved(GetGraphicsCaps()) {}
    ~CapsOverride() { GetGraphicsCaps() = m_Saved; }
    // Gives access to the live record and not to m_Saved, so a write through the arrow changes
    // what GetGraphicsCaps() returns from then on.
    GraphicsCaps* operator->() { return &GetGraphicsCaps(); }

private:
    GraphicsCaps m_Saved;
};

class TextureUploadTest : public RenderTargetTest
{
protected:
    // Draws the texture over the back buffer and returns texel (x, y) of a
    // size x size texture.
    std::vector<int> DrawAndReadTexel(TextureID texture, int size, int x, int y)
    {
        m_Device->SetTextureParams(texture, kTexDim2D, 0, 1, 1, false);
        UseTextureStage(texture, kReplaceWithTexture, kReplaceWithTexture);
        // The clear is opaque black, so a texel uploaded with alpha 0 can be told apart from a
        // quad that drew nothing.
        m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
        DrawImmediateQuad();
        // Each texel covers a square of cell pixels, and the read hits its middle, away from the
        // borders with neighbours. With size 2 and x = 1, the column read is kWidth / 2 + kWidth /
        // 4. Both axes use kWidth, so the target has to be square, and size should divide it.
        const int cell = kWidth / size;
        return ReadPixel(x * cell + cell / 2, y * cell + cell / 2);
    }

    // Reference value from the CPU decoder for texel (x, y), widened to int so that it compares
    // directly with what ReadPixel returns. The source must point at the start of the compressed
    // level.
    static std::vector<int> Decoded(const uint8_t* source, int x, int y)
    {
        uint8_t pixel[4];
        TestTextureFormats::DecodedPixel(source, x, y, pixel);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

// The 3.0 device sends every level, so only the 2.0 one drops the large ones.
class TextureUploadGLES20Test : public TextureUploadTest
{
};

TEST(TextureFormatTableTest, CompressedSizesAndFamilies)
{
    // PVRTC has a smallest stored size of 32 bytes, so 4 x 4 costs as much as 8 x 8 at four bits a
    // texel. DXT rounds up to 4 x 4 blocks, so a 3 x 3 DXT1 image still takes one block of 8
    // bytes.
    EXPECT_EQ(32, GetCompressedImageSizeGLES20(kTexFormatPVRTC_RGB2, 4, 4));
    EXPECT_EQ(32, GetCompressedImageSizeGLES20(kTexFormatPVRTC_RGBA4, 4, 4));
    EXPECT_EQ(64, GetCompressedImageSizeGLES20(kTexFormatPVRTC_RGBA4, 16, 8));
    EXPECT_EQ(8, GetCompressedImageSizeGLES20(kTexFormatDXT1, 3, 3));
    EXPECT_EQ(64, GetCompressedImageSizeGLES20(kTexFormatDXT5, 8, 8));
    EXPECT_STREQ("UNKNOWN", GetCompressedFormatFamilyName(50));
    EXPECT_STREQ("ETC2", GetCompressedFormatFamilyName(46));
    // Format 5 has no direct 3.0 equivalent and is rewritten as format 4, the same pair that the
    // ARGB test finds in the console line.
    EXPECT_EQ(kTexKindConverted, GetTextureFormatGLES30(5).kind);
    EXPECT_EQ(4, GetTextureFormatGLES30(5).target);
    EXPECT_EQ(GetTextureFormatGLES30(48).internalFormat, GetTextureFormatGLES30(54).internalFormat);
}

TEST_P(TextureUploadTest, UnsupportedPvrtcIsDecodedInSoftwareLikeTheCpuDecode)
{
    CapsOverride caps;
    // Switching the support flag off forces the software path even on a driver that could take the
    // format.
    caps->supportsTextureFormat[kTexFormatPVRTC_RGBA4] = false;
    // An 8 x 8 level at four bits a texel is 32 bytes. Only the first four are then set, which
    // gives the decoder something other than zeros to work on.
    std::vector<uint8_t> level(static_cast<size_t>(GetCompressedImageSizeGLES20(kTexFormatPVRTC_RGBA4, 8, 8)), 0);
    level[0] = 10;
    level[1] = 20;
    level[2] = 30;
    level[3] = 255;
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, kTexDim2D, level.data(), 8, 8, kTexFormatPVRTC_RGBA4, 1, 0, 0);
    const std::string warning = ApiVersion() == 3
                                    ? "WARNING: PVRTC compressed texture format not supported, decompressing!\n"
                                    : "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    EXPECT_EQ(1, m_Console.Count(warning));
    // Three corners and one inner texel are compared, so swapped axes or a wrong block order would
    // show.
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 0}, {3, 5}, {7, 7}})
        EXPECT_EQ(Decoded(level.data(), x, y), DrawAndReadTexel(texture, 8, x, y)) << x << ", " << y;
    m_Device->DeleteTexture(texture);
}

TEST_P(TextureUploadTest, UnsupportedDxt5IsDecodedPerLevel)
{
    CapsOverride caps;
    caps->supportsTextureFormat[kTexFormatDXT5] = false;
    // Two levels lie back to back: 8 x 8 is four blocks of 16 bytes, and 4 x 4 is one more block.
    std::vector<uint8_t> data(64 + 16, 0);
    const uint8_t first[] = {10, 20, 30, 40};
    std::copy(first, first + 4, data.begin());
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 8, 8, kTexFormatDXT5, 2, 0, 0);
    std::vector<int> expected = Decoded(data.data(), 5, 2);
    // The swap line is printed per level, hence two, while the decompression warning further down
    // appears once per upload. The memory count also differs: 2.0 reports the 80 compressed bytes,
    // 3.0 the 256 + 64 = 320 decoded ones.
    if (ApiVersion() == 2)
    {
        // The 2.0 device reverses the bytes of every decoded DXT3/DXT5 pixel.
        EXPECT_EQ(2, m_Console.Count("swapping DXT channels\n"));
        EXPECT_EQ(64 + 16, m_Device->GetTextureMemoryBytes(texture));
        // The CPU reference is in RGBA order, so it is turned round to ABGR to match the swapped
        // bytes.
        std::reverse(expected.begin(), expected.end());
    }
    else
    {
        EXPECT_EQ(0, m_Console.Count("swapping DXT channels\n"));
        EXPECT_EQ(8 * 8 * 4 + 4 * 4 * 4, m_Device->GetTextureMemoryBytes(texture));
    }
    EXPECT_EQ(1, m_Console.Count(ApiVersion() == 3
                                     ? "WARNING: DXT compressed texture format not supported, decompressing!\n"
                                     : "WARNING: DXT texture format is not supported, decompressing texture\n"));
    // Blending is off, so alpha reaches the back buffer as uploaded.
    EXPECT_EQ(expected, DrawAndReadTexel(texture, 8, 5, 2));
    m_Device->DeleteTexture(texture);
    EXPECT_EQ(0, m_Device->GetTextureMemoryBytes(texture));
}

TEST_P(TextureUploadTest, ArgbIsConvertedThroughTheBlitter)
{
    // Alpha comes first in this format, so these bytes must read back as 10, 20, 30, 255.
    const std::vector<uint8_t> argb = {255, 10, 20, 30};
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, kTexDim2D, argb.data(), 1, 1, kTexFormatARGB32, 1, 0, 0);
    EXPECT_EQ(ApiVersion() == 3 ? 1 : 0,
              m_Console.Count("WARNING: no native support for texture format 5, converting to 4!\n"));
    EXPECT_EQ((std::vector<int>{10, 20, 30, 255}), DrawAndReadTexel(texture, 1, 0, 0));

    // Uploading again, whole or in part, converts again without repeating the line; another
    // converted format gets its own line once.
    const std::vector<uint8_t> changed = {255, 40, 50, 60};
    m_Device->UploadTexture2D(texture, kTexDim2D, argb.data(), 1, 1, kTexFormatARGB32, 1, 0, 0);
    // The rectangle covers the whole 1 x 1 texture, so the next read must show only the new
    // colour.
    m_Device->UploadTextureSubData2D(texture, changed.data(), 0, 0, 0, 1, 1, kTexFormatARGB32, 0);
    EXPECT_EQ(ApiVersion() == 3 ? 1 : 0,
              m_Console.Count("WARNING: no native support for texture format 5, converting to 4!\n"));
    EXPECT_EQ((std::vector<int>{40, 50, 60, 255}), DrawAndReadTexel(texture, 1, 0, 0));
    const std::vector<uint8_t> bgr = {30, 20, 10};
    const TextureID other = m_Device->CreateTextureID();
    for (int upload = 0; upload < 2; ++upload)
        m_Device->UploadTexture2D(other, kTexDim2D, bgr.data(), 1, 1, kTexFormatBGR24, 1, 0, 0);
    EXPECT_EQ(ApiVersion() == 3 ? 1 : 0,
              m_Console.Count("WARNING: no native support for texture format 8, converting to 3!\n"));
    m_Device->DeleteTexture(other);
    m_Device->DeleteTexture(texture);
}

TEST_P(TextureUploadGLES20Test, LevelsLargerThanTheDeviceStartAtTheFirstThatFits)
{
    CapsOverride caps;
    // With a limit of 4, the 16 and 8 levels are skipped; the 4 x 4 level becomes GL level 0 and
    // the 2 x 2 level becomes GL level 1.
    caps->maxTextureSize = 4;
    std::vector<uint8_t> data(static_cast<size_t>((16 * 16 + 8 * 8 + 4 * 4 + 2 * 2) * 4), 200);
    const TextureID texture = m_Device->CreateTextureID();
    GlCallRecorder recorder;
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 16, 16, kTexFormatRGBA32, 4, 0, 0);
    EXPECT_EQ(2u, recorder.CountOf("TexImage2D"));
    EXPECT_TRUE(recorder.Contains("TexImage2D(3553, 0, 6408, 4, 4, 0, 6408, 5121, ptr)"));
    EXPECT_TRUE(recorder.Contains("TexImage2D(3553, 1, 6408, 2, 2, 0, 6408, 5121, ptr)"));
    // The count covers all four levels given, 1360 bytes, although just the last two, 80 bytes,
    // reach GL.
    EXPECT_EQ(static_cast<int64_t>(data.size()), m_Device->GetTextureMemoryBytes(texture));
    m_Device->DeleteTexture(texture);
}

TEST_P(TextureUploadTest, SubDataReplacesARectangle)
{
    const TextureID texture = MakeTexture(2, 2, std::vector<uint8_t>(16, 0));
    const std::vector<uint8_t> red = {255, 0, 0, 255};
    m_Device->UploadTextureSubData2D(texture, red.data(), 0, 1, 1, 1, 1, kTexFormatRGBA32, 0);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawAndReadTexel(texture, 2, 1, 1));
    // The left neighbour must still hold its zeros, alpha included, which shows that the write
    // stayed inside its rectangle.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), DrawAndReadTexel(texture, 2, 0, 1));
    m_Device->DeleteTexture(texture);

    GlCallRecorder recorder;
    m_Device->UploadTextureSubData2D(m_Device->CreateTextureID(), red.data(), 0, 0, 0, 1, 1, kTexFormatRGBA32, 0);
    if (ApiVersion() == 2)
    {
        EXPECT_EQ(0u, recorder.CountOf("TexSubImage2D")) << "a texture without storage is left alone";
    }
}

TEST_P(TextureUploadTest, CubeFacesAreUploadedInOrder)
{
    // Each face is a single RGBA texel, so face n starts at byte n * 4 and its red value is n *
    // 40.
    std::vector<uint8_t> faces(6 * 4);
    for (int face = 0; face < 6; ++face)
        faces[face * 4] = static_cast<uint8_t>(face * 40);
    const TextureID texture = m_Device->CreateTextureID();
    GlCallRecorder recorder;
    m_Device->UploadTextureCube(texture, faces.data(), 4, 1, kTexFormatRGBA32, 1, 0);
    // The 3.0 device passes a sized internal format and the 2.0 device the unsized one. The
    // pointer argument only fills its place in the text, since pointers are recorded as a mark and
    // not as an address.
    for (int face = 0; face < 6; ++face)
        EXPECT_TRUE(recorder.Contains(GlCallRecorder::Format("TexImage2D", GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0,
                                                             ApiVersion() == 3 ? GL_RGBA8 : GL_RGBA, 1, 1, 0, GL_RGBA,
                                                             GL_UNSIGNED_BYTE, faces.data())));
    EXPECT_EQ(24, m_Device->GetTextureMemoryBytes(texture));
    m_Device->DeleteTexture(texture);
}

TEST_P(TextureUploadTest, ThreeDimensionalUploadsOnlyWhereSupported)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    std::vector<uint8_t> voxels(2 * 2 * 2 * 4, 7);
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture3D(texture, voxels.data(), 2, 2, 2, kTexFormatRGBA32, 1);
    if (ApiVersion() == 2)
    {
        EXPECT_EQ(1u, log.EntriesContaining("3D textures are not supported by OpenGLES!"));
        return;
    }
    // 2 * 2 * 2 voxels of four bytes make 32.
    EXPECT_EQ(32, m_Device->GetTextureMemoryBytes(texture));
    m_Device->UploadTexture3D(texture, voxels.data(), 2, 2, 2, kTexFormatDXT1, 1);
    EXPECT_EQ(1u, log.EntriesContaining("Compressed 3D textures are not supported!"));
    // The refused compressed upload also drops the 32 bytes counted for the earlier one.
    EXPECT_EQ(0, m_Device->GetTextureMemoryBytes(texture));
    m_Device->DeleteTexture(texture);
}

TEST_P(TextureUploadTest, UploadIntoAnExistingTextureFinishesOncePerFrameWhereTheDriverNeedsIt)
{
    CapsOverride caps;
    caps->finishWorkaroundAdrenoES2 = true;
    const std::vector<uint8_t> texel = {1, 2, 3, 4};
    const TextureID texture = m_Device->CreateTextureID();
    GlCallRecorder recorder;
    m_Device->UploadTexture2D(texture, kTexDim2D, texel.data(), 1, 1, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(0u, recorder.CountOf("Finish")) << "a new texture needs no synchronisation";
    // Two uploads into existing storage in one frame share a single Finish. EndFrame opens a new
    // frame, so the upload after it brings the total to two.
    m_Device->UploadTexture2D(texture, kTexDim2D, texel.data(), 1, 1, kTexFormatRGBA32, 1, 0, 0);
    m_Device->UploadTexture2D(texture, kTexDim2D, texel.data(), 1, 1, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(1u, recorder.CountOf("Finish"));
    m_Device->EndFrame();
    m_Device->UploadTexture2D(texture, kTexDim2D, texel.data(), 1, 1, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(2u, recorder.CountOf("Finish"));
    m_Device->DeleteTexture(texture);
}

ORVEX_GFX_DEVICE_TEST_SUITE(TextureUploadTest);
// The level-dropping test is instantiated for the 2.0 device alone.
ORVEX_GFX_DEVICE_TEST_SUITE_ON(TextureUploadGLES20Test, 2);

} // namespace
} // namespace Orvex
