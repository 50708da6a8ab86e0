/*
 * Exercises textures in two stages: size, format, pixel and serialization rules that need no
 * graphics device, then uploads through a running device with the texels read back and compared.
 * Objects come from ObjectHolder, so they are destroyed at the end of their scope, before a
 * fixture's TearDown stops the device. Message counts depend on a console capture that is created
 * before the call it watches. The upload tests also share the global graphics caps, and
 * InitTexture reads them, so a test changes the caps first and creates its texture afterwards.
 */
#include "GlTextureDevice.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/Texture3D.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <cstring>
#include <thread>

using namespace Orvex;

namespace
{
// Owns one engine object for a scope. A failed ASSERT returns from the test early, and the
// destructor still releases the object then.
template <class T>
struct ObjectHolder
{
    T* object = ProduceObject<T>(kMemTexture);
    ~ObjectHolder() { DestroySingleObject(object); }
    T* operator->() { return object; }
};

TEST(Texture2DTest, InitTextureChecksRangeAndFormat)
{
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    ObjectHolder<Texture2D> texture;
    // 10001 is one past the largest accepted side, which the last call of this test reaches with
    // 10000. The negative width ends in the same message, hence the count of two.
    EXPECT_FALSE(texture->InitTexture(10001, 1, kTexFormatRGBA32));
    EXPECT_FALSE(texture->InitTexture(-1, 4, kTexFormatRGBA32));
    EXPECT_EQ(2u, console.EntriesContaining("Texture has out of range width / height"));
    // The size is valid here, so only the format check can refuse the call.
    EXPECT_FALSE(texture->InitTexture(4, 4, 37));
    EXPECT_EQ(1u, console.EntriesContaining("TextureFormat is invalid!"));
    EXPECT_EQ(0, texture->GetDataWidth());
    // Alpha8 takes one byte per texel, which keeps this boundary case at 100 million bytes rather
    // than the 400 million of RGBA32.
    EXPECT_TRUE(texture->InitTexture(10000, 10000, kTexFormatAlpha8));
}

TEST(Texture2DTest, NewTextureIsFilledWithCD)
{
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGB24));
    // 4 * 4 texels * 3 bytes = 48, so rows are stored without padding.
    EXPECT_EQ(48, texture->GetCompleteImageSize());
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(0xCD, texture->GetRawImageData()[i]);
}

TEST(Texture2DTest, PixelSetGetRoundTripAndWrap)
{
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32));
    // A new texture repeats, so x = -1 wraps to column 7 of 8.
    texture->SetPixel(0, -1, 0, {1, 0, 0, 1});
    std::vector<ColorRGBAf> row(8);
    ASSERT_TRUE(texture->GetPixels(0, 0, 8, 1, 0, row.data()));
    EXPECT_EQ(1.0f, row[7].r);
    // The wrap mode is looked up on each call, so the same x = -1 now stops at column 0.
    texture->GetSettings().wrapMode = kTexWrapClamp;
    texture->SetPixel(0, -1, 0, {0, 1, 0, 1});
    ASSERT_TRUE(texture->GetPixels(0, 0, 8, 1, 0, row.data()));
    EXPECT_EQ(1.0f, row[0].g);

    ObjectHolder<Texture2D> rgb;
    ASSERT_TRUE(rgb->InitTexture(2, 2, kTexFormatRGB24));
    // Channels are clamped and then rounded: 1.2 becomes 255, -0.1 becomes 0, and 0.5 * 255 =
    // 127.5 becomes 128.
    rgb->SetPixel(0, 1, 1, {1.2f, -0.1f, 0.5f, 1});
    const uint8_t* p = rgb->GetRawImageData() + (1 * 2 + 1) * 3;
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 128}), std::vector<uint8_t>(p, p + 3));
    // The coordinate 0.5 * 2 lands exactly on texel 1 in both directions. The other three texels
    // still hold the 0xCD fill, so any weight on them would pull red below 1.
    const ColorRGBAf sample = rgb->GetPixelBilinear(0, 0.5f, 0.5f);
    EXPECT_EQ(1.0f, sample.r);
    EXPECT_NEAR(128 / 255.0f, sample.b, 1e-6);
}

TEST(Texture2DTest, PixelAccessRefusals)
{
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32));
    std::vector<ColorRGBAf> colors(64);
    // Unlike SetPixel, GetPixels does not wrap: -2 + 12 = 10 passes the width of 8. The message
    // prints the operands, not the sum.
    EXPECT_FALSE(texture->GetPixels(-2, 0, 12, 1, 0, colors.data()));
    EXPECT_EQ(1u, console.EntriesContaining("Texture rectangle is out of bounds (-2 + 12 > 8)"));
    // Image 1 does not exist in a texture with a single image, so the valid range is printed as 0
    // - 0.
    texture->SetPixel(1, 0, 0, {});
    EXPECT_EQ(1u, console.EntriesContaining("SetPixel called on an undefined image (valid values are 0 - 0"));
    EXPECT_FALSE(texture->GetPixels(0, 0, 1, 1, 0, colors.data(), 1));
    EXPECT_EQ(1u, console.EntriesContaining("GetPixels called on an undefined image"));
    // No device is started in this test, so the RGBA32 format has to be refused before any render
    // target is read.
    texture->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_EQ(1u, console.EntriesContaining("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
}

TEST(Texture2DTest, FourBitAnd565PixelsWidenToFull)
{
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(1, 1, kTexFormatARGB4444));
    // One ARGB4444 texel is two bytes; setting both puts each four-bit channel at its maximum of
    // 15.
    texture->GetRawImageData()[0] = texture->GetRawImageData()[1] = 0xFF;
    std::vector<ColorRGBAf> c(1);
    texture->GetSettings().wrapMode = kTexWrapClamp;
    EXPECT_EQ(1.0f, texture->GetPixelBilinear(0, 0, 0).r); // ARGB4444 is not bilinear-readable: white
    ObjectHolder<Texture2D> rgb565;
    ASSERT_TRUE(rgb565->InitTexture(1, 1, kTexFormatRGB565));
    rgb565->GetRawImageData()[0] = rgb565->GetRawImageData()[1] = 0xFF;
    // The largest five-bit value 31 and six-bit value 63 must both read as exactly 1, where a
    // plain shift to eight bits would stop at 248 and 252. RGB565 stores no alpha, so alpha reads
    // as 1.
    ASSERT_TRUE(rgb565->GetPixels(0, 0, 1, 1, 0, c.data()));
    EXPECT_EQ(1.0f, c[0].r);
    EXPECT_EQ(1.0f, c[0].g);
    EXPECT_EQ(1.0f, c[0].a);
}

TEST(Texture2DTest, SerializedDataMustCoverTheImage)
{
    // Three mip levels of 4x4 RGBA32.
    EXPECT_EQ(84, ComputeMipChainSize(4, 4, kTexFormatRGBA32, 3));

    // A stored texture whose data count or image count was damaged keeps no
    // data and no size, so nothing of it reaches the device.
    ObjectHolder<Texture2D> source;
    ASSERT_TRUE(source->InitTexture(4, 4, kTexFormatRGBA32));
    std::vector<uint8_t> stored;
    WriteObjectToVector(*source.object, stored);
    const uint32_t dataSize = static_cast<uint32_t>(source->GetCompleteImageSize());
    ASSERT_GE(stored.size(), dataSize + 8u);
    // The texel count and the texels end the stored object, so offsets are taken from the end and
    // do not depend on the length of the name. With 64 bytes of texels the count sits 68 bytes
    // before the end.
    const size_t countAt = stored.size() - dataSize - 4;
    uint32_t written = 0;
    std::memcpy(&written, stored.data() + countAt, 4);
    // Confirms the offset before anything is overwritten. If the stored layout changes, the test
    // stops here instead of damaging some other field.
    ASSERT_EQ(dataSize, written);
    const size_t imageCountAt = countAt - 32; // image count, dimension, 16 bytes of settings, two ints
    std::memcpy(&written, stored.data() + imageCountAt, 4);
    ASSERT_EQ(1u, written);

    // One four-byte overwrite at a given offset; the name labels the failures of its case.
    struct Damage
    {
        const char* name;
        size_t at;
        uint32_t value;
    };
    const Damage damages[] = {{"no data", countAt, 0u}, {"no image", imageCountAt, 0u}};
    for (const Damage& damage : damages)
    {
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        // Each case damages a fresh copy, so only one field is wrong at a time.
        std::vector<uint8_t> bytes = stored;
        std::memcpy(bytes.data() + damage.at, &damage.value, 4);
        ObjectHolder<Texture2D> texture;
        ReadObjectFromVector(*texture.object, bytes, 0);
        EXPECT_EQ(nullptr, texture->GetRawImageData()) << damage.name;
        EXPECT_EQ(0, texture->GetDataWidth()) << damage.name;
        EXPECT_EQ(1u, console.EntriesContaining("Texture data does not match its size and format")) << damage.name;
        // Awake still runs on an object whose data was refused, and must find nothing to upload.
        texture->AwakeAfterLoad(kAwakeFromFile);
        EXPECT_FALSE(texture->IsUploaded()) << damage.name;
    }

    // An empty texture (no width, no data) keeps no image count or image
    // size from its header: they would place reads far past its memory.
    std::vector<uint8_t> empty(stored.begin(), stored.begin() + long(countAt) + 4);
    // As a signed 32-bit number 0x5D000000 is 1560281088, which is positive, so a check for
    // negative sizes alone would let it through.
    const uint32_t zero = 0, huge = 0x5D000000u, two = 2;
    // The copied bytes end right after the count. A count of zero keeps the stream complete, so
    // the damaged header is what gets tested.
    std::memcpy(empty.data() + countAt, &zero, 4);
    std::memcpy(empty.data() + imageCountAt, &two, 4);
    std::memcpy(empty.data() + imageCountAt - 12, &huge, 4); // the complete image size
    std::memcpy(empty.data() + imageCountAt - 20, &zero, 4); // the width
    ObjectHolder<Texture2D> texture;
    ReadObjectFromVector(*texture.object, empty, 0);
    EXPECT_EQ(0, texture->GetImageCount());
    EXPECT_EQ(0, texture->GetCompleteImageSize());
    OwnedImage image(2, 2, kTexFormatRGBA32);
    // Image 1 would be in range if the stored count of 2 had been kept, and its texels would be
    // looked for one huge image size past the start.
    EXPECT_FALSE(texture->ExtractImage(image, 1));

    // A garbage width and height are refused before any size is computed from
    // them (their block count would pass 64 bits).
    ObjectHolder<Texture2D> blocks;
    ASSERT_TRUE(blocks->InitTexture(8, 8, kTexFormatPVRTC_RGBA4));
    std::vector<uint8_t> large;
    WriteObjectToVector(*blocks.object, large);
    // The 4 steps back over the texel count. The 52 is the 32 bytes back to the image count plus
    // the 20 from there to the width; the height follows the width.
    const size_t widthAt = large.size() - static_cast<size_t>(blocks->GetCompleteImageSize()) - 4 - 52;
    // Squared, this is about 2.7e18 texels; at four bits each that makes about 1.1e19 bits, above
    // the signed 64-bit limit of about 9.2e18.
    const int32_t side = 1649370477;
    std::memcpy(large.data() + widthAt, &side, 4);
    std::memcpy(large.data() + widthAt + 4, &side, 4);
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    ObjectHolder<Texture2D> refused;
    ReadObjectFromVector(*refused.object, large, 0);
    EXPECT_EQ(0, refused->GetDataWidth());
    EXPECT_EQ(nullptr, refused->GetRawImageData());
}

TEST(CubemapTest, InitTextureRules)
{
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    ObjectHolder<Cubemap> cube;
    EXPECT_FALSE(cube->InitTexture(64, 32, kTexFormatRGBA32));
    EXPECT_EQ(1u, console.EntriesContaining("Cubemap faces must be square"));
    // 48 x 48 passes the square check, so the power of two rule is the one that refuses it.
    EXPECT_FALSE(cube->InitTexture(48, 48, kTexFormatRGBA32));
    EXPECT_EQ(1u, console.EntriesContaining("Texture has non-power of two size"));
    // The image count of 1 passed here is overruled: a cubemap ends up with six.
    ASSERT_TRUE(cube->InitTexture(16, 16, kTexFormatRGBA32, kTextureCreateMipMaps, 1));
    EXPECT_EQ(6, cube->GetImageCount());
    // The size is that of one face with its mip chain, not of all six: (256 + 64 + 16 + 4 + 1)
    // texels * 4 bytes = 1364.
    EXPECT_EQ(1364, cube->GetCompleteImageSize());
}

TEST(Texture3DTest, InitTextureRules)
{
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    ObjectHolder<Texture3D> volume;
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, kTexFormatARGB32, false));
    EXPECT_EQ(16384, volume->GetDataSize());
    // 2048 is itself a power of two, so only the range check can refuse this depth.
    EXPECT_FALSE(volume->InitTexture(16, 16, 2048, kTexFormatARGB32, false));
    EXPECT_EQ(1u, console.EntriesContaining("Texture3D has out of range width / height / depth"));
    EXPECT_FALSE(volume->InitTexture(16, 12, 16, kTexFormatARGB32, false));
    EXPECT_EQ(1u, console.EntriesContaining("Texture3D has non-power of two size"));
    EXPECT_FALSE(volume->InitTexture(16, 16, 16, kTexFormatDXT1, false));
    EXPECT_EQ(1u, console.EntriesContaining("Invalid texture format for Texture3D"));
    ASSERT_TRUE(volume->InitTexture(4, 4, 16, kTexFormatAlpha8, true));
    // The chain halves each side down to 1 and ends when the longest side gets there: 256 + 32 + 4
    // + 2 + 1 = 295 bytes for 4x4x16, 2x2x8, 1x1x4, 1x1x2 and 1x1x1.
    EXPECT_EQ(295, volume->GetDataSize());
    // Ten colours do not fill even one 4x4 slice. The call must write nothing, so the first byte
    // keeps its fill value.
    std::vector<ColorRGBAf> few(10);
    volume->SetPixels(10, few.data(), 0);
    EXPECT_EQ(1u, console.EntriesContaining("Array size must be at least width*height"));
    EXPECT_EQ(0xCD, volume->GetRawImageData()[0]);
}

// ---- On Mesa ----

class TextureUploadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // GTEST_FAIL returns from SetUp at once. Googletest then skips the test body but still
        // calls TearDown.
        if (!m_Device.Start(&error))
            GTEST_FAIL() << "no OpenGL ES 3 context: " << error;
        m_SavedNpot = GetGraphicsCaps().npotTextureLevel;
    }
    void TearDown() override
    {
        // The caps are global, so a level changed by one test would otherwise carry over into the
        // next.
        GetGraphicsCaps().npotTextureLevel = m_SavedNpot;
        m_Device.Stop();
    }

    // Lists each upload that goes through it, with the texture ID and the calling thread. It sees
    // none while the textures module has the device's own upload installed.
    GlTextureDevice m_Device;
    int m_SavedNpot = 0;
};

TEST_F(TextureUploadTest, NonPowerOfTwoGetsAPaddedSecondUpload)
{
    // Has to be set before InitTexture, which picks the device size from it. With mip maps wanted,
    // 100x60 is raised to the next powers of two, 128x64.
    GetGraphicsCaps().npotTextureLevel = 1;
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGBA32, kTextureCreateMipMaps));
    EXPECT_EQ(128, texture->GetGLWidth());
    EXPECT_EQ(64, texture->GetGLHeight());
    // Red grows with x and green with y, each reaching 255 at the last column or row, so a texel
    // read back tells which source texel it came from.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            texture->SetPixel(0, x, y, {x / 99.0f, y / 59.0f, 0, 1});
    // One Apply makes both copies: the scaled one goes to the main texture first, then the padded
    // one to the second texture.
    texture->Apply(true, false);
    ASSERT_EQ(2u, m_Device.uploads.size());
    EXPECT_EQ(texture->GetMainTextureID(), m_Device.uploads[0].texture);
    EXPECT_EQ(texture->GetSecondTextureID(), m_Device.uploads[1].texture);
    EXPECT_EQ(texture->GetSecondTextureID(), texture->GetTextureID());
    // The padded copy holds the exact pixels in its corner and repeats the edge beyond.
    const std::vector<uint8_t> padded = m_Device.Read2D(texture->GetSecondTextureID(), 128, 64);
    // Column 99 is the last real column. Column 127 lies in the padding and repeats it, as row 63
    // below repeats row 59.
    EXPECT_EQ(255, padded[(0 * 128 + 99) * 4]);
    EXPECT_EQ(255, padded[(0 * 128 + 127) * 4]);
    EXPECT_EQ(255, padded[(63 * 128 + 0) * 4 + 1]);
    // The scaled copy stretches the image over the whole device size (the
    // last column lands just short of the source's last pixel).
    const std::vector<uint8_t> scaled = m_Device.Read2D(texture->GetMainTextureID(), 128, 64);
    EXPECT_EQ(254, scaled[(0 * 128 + 127) * 4]);
    EXPECT_EQ(0, scaled[(0 * 128 + 0) * 4]);
    EXPECT_TRUE(texture->GetRawImageData() != nullptr); // readable textures keep their data
}

TEST_F(TextureUploadTest, TheModulesStartUploadsThroughTheGraphicsDevice)
{
    StartTexturesModule();
    {
        // The inner scope destroys the texture while the module is still running; the shutdown
        // comes after it.
        ObjectHolder<Texture2D> texture;
        ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(0, x, y, {1, 0, 0, 1});
        texture->Apply(false, false);
        EXPECT_TRUE(m_Device.uploads.empty()) << "the device's own upload replaces the test's";
        // The texture ID belongs to the engine. Raw OpenGL calls need the name that the graphics
        // device keeps for it.
        const auto name = static_cast<GLuint>(GetGfxDevice()->GetNativeTexturePointer(texture->GetTextureID()));
        ASSERT_NE(name, 0u);
        const std::vector<uint8_t> pixels = m_Device.DrawAndRead(name, 4, 4);
        ASSERT_EQ(pixels.size(), 64u);
        EXPECT_EQ(pixels[0], 255);
        EXPECT_EQ(pixels[1], 0);
        EXPECT_EQ(pixels[3], 255);
    }
    ShutdownTexturesModule();
}

TEST_F(TextureUploadTest, WithoutMipMapsRestrictedSupportKeepsTheSizeAndClamps)
{
    // The same level as in the padded case, but without mip maps: the size stays 100x60 and
    // InitTexture switches the wrap mode to clamp. OpenGL ES 2 has the same limits for such sizes,
    // with neither mip maps nor repeat.
    GetGraphicsCaps().npotTextureLevel = 1;
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGBA32));
    EXPECT_EQ(100, texture->GetGLWidth());
    EXPECT_EQ(kTexWrapClamp, texture->GetSettings().wrapMode);
    // The second argument gives up the CPU copy once the upload is done, so the data pointer and
    // size are cleared afterwards.
    texture->Apply(false, true);
    EXPECT_EQ(1u, m_Device.uploads.size());
    EXPECT_EQ(nullptr, texture->GetRawImageData());
    EXPECT_EQ(0, texture->GetCompleteImageSize());
}

TEST_F(TextureUploadTest, LoadingThreadQueueIsUploadedOnTheMainThread)
{
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
    std::memset(texture->GetRawImageData(), 0x40, 64);
    // ThreadAwake may only queue the texture, since the OpenGL context is current on the main
    // thread. Joining first means the empty upload list is checked after the loader has finished.
    std::thread loader([&] { texture->ThreadAwake(); });
    loader.join();
    EXPECT_TRUE(m_Device.uploads.empty());
    Texture2D::UploadQueuedTextures();
    ASSERT_EQ(1u, m_Device.uploads.size());
    EXPECT_EQ(std::this_thread::get_id(), m_Device.uploads[0].thread);
    EXPECT_EQ(0x40, m_Device.Read2D(texture->GetMainTextureID(), 4, 4)[0]);
}

TEST_F(TextureUploadTest, CubemapFacesUploadAndReadBack)
{
    ObjectHolder<Cubemap> cube;
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6));
    // Without mip maps a face is 4 * 4 * 4 = 64 bytes and the faces follow one another. The values
    // 10 to 60 differ, so swapped faces would show.
    for (int face = 0; face < 6; ++face)
        std::memset(cube->GetRawImageData() + face * 64, 10 * (face + 1), 64);
    // Set to repeat on purpose: uploading a cubemap has to force it back to clamp.
    cube->GetSettings().wrapMode = kTexWrapRepeat;
    cube->UploadTexture(false);
    EXPECT_EQ(kTexWrapClamp, cube->GetSettings().wrapMode);
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(10 * (face + 1), m_Device.ReadCubeFace(cube->GetMainTextureID(), face, 4)[0]) << face;
}

TEST_F(TextureUploadTest, VolumeSlicesUploadAndReadBack)
{
    ObjectHolder<Texture3D> volume;
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatRGBA32, false));
    // The four 64-byte slices get 7, 57, 107 and 157, which are distinct and fit in a byte.
    for (int slice = 0; slice < 4; ++slice)
        std::memset(volume->GetRawImageData() + slice * 64, 50 * slice + 7, 64);
    GetGraphicsCaps().has3DTexture = true;
    ASSERT_TRUE(volume->UploadTexture(false));
    for (int slice = 0; slice < 4; ++slice)
        EXPECT_EQ(50 * slice + 7, m_Device.ReadSlice(volume->GetTextureID(), slice, 4, 4)[0]) << slice;
}

TEST_F(TextureUploadTest, ReadPixelsCopiesTheRenderTarget)
{
    ObjectHolder<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGB24));
    // Drawn inside the frame: a device may clear the display when a frame begins.
    GetGfxDevice()->BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 64, 64);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Copies a 2x2 block to texel (1, 1) of the 4x4 texture, which leaves its first row and first
    // column alone.
    texture->ReadPixels(0, 0, 0, 2, 2, 1, 1, false, false);
    GetGfxDevice()->EndFrame();
    // Texel (1, 1) starts at byte (1 * 4 + 1) * 3 = 15. Byte 0 lies outside the copied block and
    // must keep the 0xCD fill.
    const uint8_t* p = texture->GetRawImageData() + (1 * 4 + 1) * 3;
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0}), std::vector<uint8_t>(p, p + 3));
    EXPECT_EQ(0xCD, texture->GetRawImageData()[0]);
}

} // namespace
