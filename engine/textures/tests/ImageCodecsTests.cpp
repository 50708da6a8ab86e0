/*
 * Tests loading and saving of PNG and JPEG images through Texture2D and the codec functions. Input
 * files are made in memory with libpng and libjpeg, then loaded and compared with the expected
 * texture format and bytes. Image files start with the top row while texture data starts with the
 * bottom one, so several checks depend on the flip. PNG results must match exactly; JPEG results
 * are allowed a small error.
 */
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

using namespace Orvex;

namespace
{
// Owns the texture for one scope, so it is destroyed even when an ASSERT leaves the test early. A
// copy would hold the same pointer and destroy it twice.
struct TextureHolder
{
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    ~TextureHolder() { DestroySingleObject(texture); }
};

void AppendPng(png_structp png, png_bytep data, png_size_t size)
{
    // libpng calls this many times with pieces of the file. The pointer is the vector handed to
    // png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Passed explicitly because libpng's default flush would treat the vector as a FILE.
void NoFlush(png_structp)
{
}

// A PNG made with libpng: rows top first as given.
std::vector<uint8_t> MakePng(int width, int height, int bitDepth, int colorType, const std::vector<uint8_t>& rows,
                             const std::vector<png_color>& palette = {}, const std::vector<uint8_t>& alpha = {})
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &AppendPng, &NoFlush);
    png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette must be set before the transparency that refers to it, and both before
    // png_write_info. Each alpha byte belongs to the palette entry with the same index.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!alpha.empty())
        png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    png_write_info(png, info);
    // Derives the row size from the data, which must therefore hold exactly height equal rows. The
    // 2x1 image with 16-bit RGBA gives 16 / 1 = 16 bytes.
    const size_t rowBytes = rows.size() / height;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<uint8_t*>(rows.data() + y * rowBytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> MakeGreyJpeg(int width, int height, const std::vector<uint8_t>& rows)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself. jpeg_destroy_compress does not
    // release it, so it is freed by hand after the copy.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so that is set first, and the quality afterwards so
    // that it is not overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < height; ++y)
    {
        JSAMPROW row = const_cast<uint8_t*>(rows.data() + y * width);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

TEST(ImageCodecsTest, PalettePngWithTransparencyLoadsAsARGB32)
{
    // One pixel with index 0, whose colour is 10, 20, 30 and whose alpha is 77. ARGB32 stores
    // alpha first, hence 77, 10, 20, 30.
    const std::vector<uint8_t> png = MakePng(1, 1, 8, PNG_COLOR_TYPE_PALETTE, {0}, {{10, 20, 30}}, {77});
    TextureHolder holder;
    ASSERT_TRUE(holder.texture->LoadImage(png.data(), png.size()));
    EXPECT_EQ(kTexFormatARGB32, holder.texture->GetTextureFormat());
    const uint8_t* p = holder.texture->GetRawImageData();
    EXPECT_EQ((std::vector<uint8_t>{77, 10, 20, 30}), std::vector<uint8_t>(p, p + 4));
}

TEST(ImageCodecsTest, PngLoadsWithoutAWordOfTheJpegDecoder)
{
    // Created before the load, so that it catches whatever the load prints.
    engine_test::ConsoleCapture console;
    const std::vector<uint8_t> png = MakePng(1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3});
    TextureHolder holder;
    ASSERT_TRUE(holder.texture->LoadImage(png.data(), png.size()));
    EXPECT_EQ("", console.Text());
}

TEST(ImageCodecsTest, SixteenBitRgbaPngLoadsWithEightBitChannels)
{
    // 2x1, 16-bit big-endian samples; the first row of the file is the top row.
    const std::vector<uint8_t> rows = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF,
                                       0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x80, 0x00};
    const std::vector<uint8_t> png = MakePng(2, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, rows);
    TextureHolder holder;
    ASSERT_TRUE(holder.texture->LoadImage(png.data(), png.size()));
    EXPECT_EQ(kTexFormatARGB32, holder.texture->GetTextureFormat());
    const uint8_t* p = holder.texture->GetRawImageData();
    // Each channel keeps its high byte, so 0x1234 becomes 0x12, and alpha moves from last to
    // first.
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0x12, 0x56, 0x9A, 0x80, 0x01, 0x02, 0x03}), std::vector<uint8_t>(p, p + 8));
}

TEST(ImageCodecsTest, GreyJpegLoadsAsRGB24WithTheFirstRowOnTop)
{
    // 8x8 grey: the top half 240, the bottom half 16 (flat blocks survive quality 100).
    std::vector<uint8_t> rows(64);
    for (int y = 0; y < 8; ++y)
        std::memset(&rows[y * 8], y < 4 ? 240 : 16, 8);
    const std::vector<uint8_t> jpeg = MakeGreyJpeg(8, 8, rows);
    TextureHolder holder;
    ASSERT_TRUE(holder.texture->LoadImage(jpeg.data(), jpeg.size()));
    EXPECT_EQ(kTexFormatRGB24, holder.texture->GetTextureFormat());
    const uint8_t* data = holder.texture->GetRawImageData();
    // Row 7 is the top of the image: 7 rows of 8 pixels at 3 bytes is offset 168. Without the
    // flip, the 16 of the lower half would be found there.
    const uint8_t* top = data + 7 * 8 * 3;
    EXPECT_NEAR(240, top[0], 2);
    EXPECT_EQ(top[0], top[1]);
    EXPECT_EQ(top[0], top[2]);
    EXPECT_NEAR(16, data[0], 2);
}

TEST(ImageCodecsTest, UnknownBytesInstallTheErrorImageAndFail)
{
    engine_test::ConsoleCapture console;
    const uint8_t garbage[] = "neither a JPEG nor a PNG";
    TextureHolder holder;
    EXPECT_FALSE(holder.texture->LoadImage(garbage, sizeof(garbage)));
    EXPECT_EQ(8, holder.texture->GetDataWidth());
    EXPECT_EQ(kTexFormatRGB24, holder.texture->GetTextureFormat());
    // A failed load still leaves a usable texture: 8 * 8 * 3 = 192 bytes of the error image.
    EXPECT_EQ(0, std::memcmp(kErrorImagePixels, holder.texture->GetRawImageData(), 192));
    // Row 0 (bottom): red at columns 3 and 4.
    const uint8_t* p = holder.texture->GetRawImageData();
    // Bytes 6 to 11 are columns 2 and 3, the step from white to red.
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 255, 0, 0}), std::vector<uint8_t>(p + 2 * 3, p + 4 * 3));
}

TEST(ImageCodecsTest, TruncatedPngFails)
{
    std::vector<uint8_t> png = MakePng(4, 4, 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(48, 9));
    // The first half keeps the 8-byte PNG signature, so the data still looks like a PNG but ends
    // too soon. Calling the PNG decoder directly leaves LoadImage and its error image out of the
    // test.
    png.resize(png.size() / 2);
    TextureHolder holder;
    EXPECT_FALSE(DecodePNGIntoTexture(*holder.texture, png.data(), png.size()));
}

TEST(ImageCodecsTest, EncodeToPngAndDecodeBackEqual)
{
    TextureHolder source;
    ASSERT_TRUE(source.texture->InitTexture(3, 2, kTexFormatARGB32));
    // Gives 1, 11, 21 and so on up to 231. All 24 bytes differ, so a swapped channel, or a flip
    // done only when saving or only when loading, would show. Low alpha values such as 1 also
    // check that the colours are not scaled by alpha.
    for (int i = 0; i < 24; ++i)
        source.texture->GetRawImageData()[i] = uint8_t(i * 10 + 1);
    std::vector<uint8_t> png;
    ASSERT_TRUE(source.texture->EncodeToPNG(png));
    TextureHolder decoded;
    ASSERT_TRUE(decoded.texture->LoadImage(png.data(), png.size()));
    ASSERT_EQ(3, decoded.texture->GetDataWidth());
    EXPECT_EQ(0, std::memcmp(source.texture->GetRawImageData(), decoded.texture->GetRawImageData(), 24));
}

TEST(ImageCodecsTest, BGR24AndRGB24EncodeToTheSamePng)
{
    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    const uint8_t bgr[6] = {3, 2, 1, 6, 5, 4};
    std::vector<uint8_t> a;
    std::vector<uint8_t> b;
    ASSERT_TRUE(EncodeImagePNG(PixelImage(2, 1, 6, kTexFormatRGB24, const_cast<uint8_t*>(rgb)), a));
    ASSERT_TRUE(EncodeImagePNG(PixelImage(2, 1, 6, kTexFormatBGR24, const_cast<uint8_t*>(bgr)), b));
    // Both inputs describe the same two pixels, so once the channels are in file order the
    // compressed bytes must be identical too.
    EXPECT_EQ(a, b);
}

TEST(ImageCodecsTest, JpegRoundTripKeepsColours)
{
    TextureHolder source;
    ASSERT_TRUE(source.texture->InitTexture(8, 8, kTexFormatRGB24));
    // A single flat colour loses nothing if the encoder stores colour at reduced resolution. The
    // tolerance of 3 then covers only rounding in the conversion and compression.
    for (int i = 0; i < 64; ++i)
    {
        source.texture->GetRawImageData()[i * 3] = 200;
        source.texture->GetRawImageData()[i * 3 + 1] = 40;
        source.texture->GetRawImageData()[i * 3 + 2] = 90;
    }
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(source.texture->EncodeImage(jpeg, 1, 100));
    TextureHolder decoded;
    ASSERT_TRUE(decoded.texture->LoadImage(jpeg.data(), jpeg.size()));
    const uint8_t* p = decoded.texture->GetRawImageData();
    EXPECT_NEAR(200, p[0], 3);
    EXPECT_NEAR(40, p[1], 3);
    EXPECT_NEAR(90, p[2], 3);
}

} // namespace
