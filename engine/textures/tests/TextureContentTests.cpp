/*
 * Fills textures, cubemaps and volumes from PNG files or raw pixels as the data builder does,
 * writes them to bytes and reads them back into fresh objects. The comparisons are made on raw
 * texels, so they depend on the stored channel order and on how faces and mip levels follow one
 * another. One test damages the stored bytes to see them refused, and the last goes through the
 * builder's file writer instead of a single object.
 */
#include "engine/base/Files.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/Texture3D.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/generators/TextureContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace Orvex;

namespace
{
template <class T>
struct Holder
{
    T* object = ProduceObject<T>(kMemTexture);
    ~Holder() { DestroySingleObject(object); }
};

// Writes an opaque square PNG of a single red value and returns its path. Green and blue stay at
// the zero the vector starts with.
std::string WritePng(const std::string& folder, const std::string& name, int size, uint8_t red)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        rgba[i] = red;
        rgba[i + 3] = 255;
    }
    std::vector<uint8_t> png;
    EXPECT_TRUE(EncodeImagePNG(PixelImage(size, size, size * 4, kTexFormatRGBA32, rgba.data()), png));
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(WriteFileBytes(png.data(), png.size(), path));
    return path;
}

TEST(TextureContentTest, Texture2DFromPngSurvivesSerialization)
{
    engine_test::ScopedTempFolder folder;
    const std::string png = WritePng(folder.Path(), "red.png", 4, 200);
    Holder<Texture2D> texture;
    std::string error;
    ASSERT_TRUE(FillTextureFromPNG(*texture.object, png, true, error)) << error;
    // Pixels read from a PNG are stored as ARGB32 even though the file was encoded from RGBA32, so
    // alpha comes first in the checks below.
    EXPECT_EQ(ComputeFullMipChainSize(4, 4, kTexFormatARGB32), texture.object->GetCompleteImageSize());
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*texture.object, bytes);
    Holder<Texture2D> read;
    ReadObjectFromVector(*read.object, bytes);
    ASSERT_EQ(4, read.object->GetDataWidth());
    EXPECT_TRUE(read.object->HasMipMap());
    EXPECT_EQ(0, std::memcmp(texture.object->GetRawImageData(), read.object->GetRawImageData(),
                             static_cast<size_t>(texture.object->GetCompleteImageSize())));
    // The last mip level (1x1) is the red of every pixel, alpha in front.
    const uint8_t* last = read.object->GetRawImageData() + ComputeMipChainSize(4, 4, kTexFormatARGB32, 2);
    // The 4x4 and 2x2 levels take (16 + 4) * 4 = 80 bytes, so the last texel starts at byte 80.
    // Averaging equal texels leaves 200 unchanged.
    EXPECT_EQ((std::vector<uint8_t>{255, 200, 0, 0}), std::vector<uint8_t>(last, last + 4));
}

TEST(TextureContentTest, DataThatDoesNotCoverTheImageIsRefused)
{
    Holder<Texture2D> texture;
    std::string error;
    ASSERT_TRUE(
        FillTextureFromPixels(*texture.object, 4, 4, kTexFormatRGBA32, std::vector<uint8_t>(64, 7), false, error));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*texture.object, bytes);
    // Claim a larger image than the data holds: m_Width follows the empty name.
    const size_t widthAt = 4;
    // An empty name is stored as its four-byte length alone, which puts the width at byte 4.
    // Reading it first proves the offset before it is overwritten.
    int32_t width = 0;
    std::memcpy(&width, &bytes[widthAt], 4);
    ASSERT_EQ(4, width);
    // A 400x4 RGBA32 image needs 6400 bytes, and the stored data still has 64.
    width = 400;
    std::memcpy(&bytes[widthAt], &width, 4);
    engine_test::ConsoleCapture console;
    Holder<Texture2D> read;
    ReadObjectFromVector(*read.object, bytes);
    EXPECT_TRUE(console.Contains("Texture data does not match its size and format"));
    EXPECT_EQ(nullptr, read.object->GetRawImageData());
}

TEST(TextureContentTest, CubemapFromSixPngs)
{
    engine_test::ScopedTempFolder folder;
    std::vector<std::string> faces;
    for (int i = 0; i < 6; ++i)
        faces.push_back(WritePng(folder.Path(), "face" + std::to_string(i) + ".png", 2, uint8_t(10 * i)));
    Holder<Cubemap> cube;
    std::string error;
    ASSERT_TRUE(FillCubemapFromPNGs(*cube.object, faces, false, error)) << error;
    // A 2x2 face is 2 * 2 * 4 = 16 bytes, and red is the second byte of a texel because alpha
    // comes first. Face 5 therefore has its red of 50 at byte 81.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(10 * i, cube.object->GetRawImageData()[i * 16 + 1]);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*cube.object, bytes);
    Holder<Cubemap> read;
    ReadObjectFromVector(*read.object, bytes);
    EXPECT_EQ(6, read.object->GetImageCount());
    EXPECT_EQ(50, read.object->GetRawImageData()[5 * 16 + 1]);
    EXPECT_EQ(6u, read.object->GetSourceTextures().size());
}

TEST(TextureContentTest, Texture3DFromPixelsSurvivesSerialization)
{
    // 64 voxels of one byte, each with its own value, so a moved row or slice would show. With mip
    // maps the data grows to 64 + 8 + 1 = 73 bytes.
    std::vector<uint8_t> pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i);
    Holder<Texture3D> volume;
    std::string error;
    ASSERT_TRUE(FillTexture3DFromPixels(*volume.object, 4, 4, 4, kTexFormatAlpha8, pixels, true, error)) << error;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*volume.object, bytes);
    Holder<Texture3D> read;
    ReadObjectFromVector(*read.object, bytes);
    // The sizes have to match before memcmp runs, or it could read past the shorter buffer.
    ASSERT_EQ(volume.object->GetDataSize(), read.object->GetDataSize());
    EXPECT_EQ(0, std::memcmp(volume.object->GetRawImageData(), read.object->GetRawImageData(),
                             static_cast<size_t>(read.object->GetDataSize())));
}

TEST(TextureContentTest, SerializedFileWriterStoresTheTexels)
{
    Holder<Texture2D> texture;
    std::string error;
    // Two RGB24 texels make six bytes. Distinct values make a chance match elsewhere in the file
    // unlikely.
    const std::vector<uint8_t> pixels = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    ASSERT_TRUE(FillTextureFromPixels(*texture.object, 2, 1, kTexFormatRGB24, pixels, false, error)) << error;
    BuildIdentities identities;
    // The file name and local ID given here must agree with those of the writer and AddObject
    // below.
    identities.Assign(texture.object->GetInstanceID(), "sharedassets0.assets", 3);
    SerializedFileWriter writer("sharedassets0.assets");
    writer.AddObject(3, *texture.object);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.Write(identities, bytes, error)) << error;
    // Searches the whole file for the texels, so the test does not depend on the size of the
    // header or on where the object is placed.
    EXPECT_NE(bytes.end(), std::search(bytes.begin(), bytes.end(), pixels.begin(), pixels.end()));
}

} // namespace
