/*
 * Decodes JPEG and PNG bytes into a texture and encodes images into either format, all in memory.
 * Both libraries report fatal errors by longjmp, so the codec functions keep the library objects
 * in a heap state, arm setjmp, do the work and then free everything on one path shared by success
 * and failure. The state's ok flag starts false and is set only by work that ran without a jump,
 * so a jump back reads as failure. Encoders append to the caller's vector through write callbacks.
 */
#include "engine/textures/ImageCodecs.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/textures/JpegMemorySource.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace Orvex
{
namespace
{
// ---- JPEG ----

struct JpegErrorManager
{
    // Must stay the first member, because JpegErrorExit casts the library's pointer to it back to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegOutputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    printf_console("%s\n", text);
}

// libjpeg requires that this callback does not return. The jump lands in the function that armed
// setjmp, which then cleans up.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Everything the decoder touches after setjmp lives here, outside the
// frame's automatic variables, so the jump back leaves it well defined.
struct JpegDecodeState
{
    bool ok = false;
    jpeg_decompress_struct cinfo;
    JpegErrorManager error;
};

// Must run with setjmp armed. Returning false early needs no finish call, since the caller
// destroys the decompressor in either case.
bool DecodeJPEGRows(JpegDecodeState& state, Texture2D& texture)
{
    jpeg_decompress_struct& cinfo = state.cinfo;
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    // The output colour space has to be chosen after the header is read and before decompression
    // starts. Greyscale files keep one component; files that yield four are refused below.
    if (cinfo.num_components == 3)
        cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3)
        return false;
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    // Computed in 64 bits so that the product cannot wrap before it is tested.
    const int64_t rowBytes = int64_t(width) * components;
    if (rowBytes > 0x7FFFFFFF)
        return false;
    // Taken from the image pool, so destroying the decompressor also frees this line.
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(rowBytes), 1);
    // A texture that already has the right size, format and data is overwritten in place;
    // otherwise it is set up again and keeps its choice of having mipmaps.
    if (texture.GetDataWidth() != width || texture.GetDataHeight() != height ||
        texture.GetTextureFormat() != kTexFormatRGB24 || !texture.GetRawImageData())
    {
        if (!texture.InitTexture(width, height, kTexFormatRGB24, texture.HasMipMap() ? kTextureCreateMipMaps : 0, 1))
            return false;
    }
    PixelImage target;
    if (!texture.GetImageReference(target, 0, 0))
        return false;
    // output_scanline moves up as row moves down: with height 4, file rows 0 to 3 land in texture
    // rows 3 to 0.
    for (int row = height - 1; cinfo.output_scanline < cinfo.output_height; --row)
    {
        jpeg_read_scanlines(&cinfo, line, 1);
        const uint8_t* s = line[0];
        uint8_t* d = target.GetRowPtr(row);
        for (int x = 0; x < width; ++x, d += 3)
        {
            if (components == 3)
            {
                // The scanline is BGR and the texel RGB, so the outer bytes trade places.
                d[0] = s[x * 3 + 2];
                d[1] = s[x * 3 + 1];
                d[2] = s[x * 3 + 0];
            }
            else
            {
                d[0] = d[1] = d[2] = s[x];
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

// manager must stay first, as the callbacks cast cinfo->dest back to this struct. Encoded bytes
// collect in buffer and move to output when it is full or the stream ends.
struct JpegDestination
{
    jpeg_destination_mgr manager;
    std::vector<uint8_t>* output;
    JOCTET buffer[65535];
};

void InitDestination(j_compress_ptr cinfo)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(cinfo->dest);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = sizeof(d->buffer);
}

void AppendBytes(std::vector<uint8_t>& output, const uint8_t* bytes, size_t count)
{
    GrowOutputBuffer(output, output.size() + count);
    output.insert(output.end(), bytes, bytes + count);
}

// libjpeg expects the whole buffer to be taken here, so its full size is written without
// consulting free_in_buffer. TRUE reports that the bytes were consumed.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(cinfo->dest);
    AppendBytes(*d->output, d->buffer, sizeof(d->buffer));
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = sizeof(d->buffer);
    return TRUE;
}

// Appends what is left in the buffer: of a 70000-byte stream, 65535 bytes went through
// EmptyOutputBuffer and 4465 are written here.
void TermDestination(j_compress_ptr cinfo)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(cinfo->dest);
    AppendBytes(*d->output, d->buffer, sizeof(d->buffer) - d->manager.free_in_buffer);
}

struct JpegEncodeState
{
    bool ok = false;
    jpeg_compress_struct cinfo;
    JpegErrorManager error;
    JpegDestination destination;
};

// ---- PNG ----

struct PngReader
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

// libpng wants exactly count bytes. position never passes size, so the subtraction cannot wrap,
// and a short read ends in png_error, which jumps back to DecodePNGIntoTexture.
void PngRead(png_structp png, png_bytep out, png_size_t count)
{
    PngReader* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    const size_t n = std::min(count, reader->size - reader->position);
    std::memcpy(out, reader->data + reader->position, n);
    reader->position += n;
    if (n < count)
        png_error(png, "Read past the end of the PNG data");
}

void PngIgnoreWarning(png_structp, png_const_charp)
{
}

void PngWrite(png_structp png, png_bytep data, png_size_t count)
{
    AppendBytes(*static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png)), data, count);
}

// A vector needs no flushing, but the callback must be supplied: libpng's default would treat the
// io pointer as a FILE.
void PngFlush(png_structp)
{
}

struct PngDecodeState
{
    bool ok = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Lives in the state so that a jump out of DecodePNGRows does not skip its destructor.
    std::vector<png_bytep> rows;
};

// Requests conversions that bring the file's pixel layout to four bytes in A, R, G, B order. They
// must come after the header is read and before png_read_update_info, which fixes the output
// layout.
bool DecodePNGRows(PngDecodeState& state, Texture2D& texture)
{
    png_structp png = state.png;
    png_infop info = state.info;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Moves alpha in front of the colour; images without alpha get a 0xFF byte in that place from
    // the filler below.
    png_set_swap_alpha(png);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;
    if (!hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    // Only files that state a gamma are corrected, for a display exponent of 2.0. A file gamma of
    // 0.5 makes the product 1 and leaves the samples unchanged.
    double gamma = 0.0;
    if (png_get_gAMA(png, info, &gamma))
        png_set_gamma(png, 2.0, gamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows are decoded straight into texture memory, so any other row size would not match the
    // texels.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        return false;

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    if (texture.GetDataWidth() != w || texture.GetDataHeight() != h || texture.GetTextureFormat() != kTexFormatARGB32 ||
        !texture.GetRawImageData())
    {
        // The side limit is tested before InitTexture, so an oversized header does not lead to an
        // allocation.
        if (width > 10000 || height > 10000 ||
            !texture.InitTexture(w, h, kTexFormatARGB32, texture.HasMipMap() ? kTextureCreateMipMaps : 0, 1))
            return false;
    }
    PixelImage target;
    if (!texture.GetImageReference(target, 0, 0))
        return false;
    // The row table is reversed, which flips the image without a copy: with h = 4, file row 0
    // points at texture row 3.
    state.rows.resize(height);
    for (int i = 0; i < h; ++i)
        state.rows[static_cast<size_t>(i)] = target.GetRowPtr(h - 1 - i);
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    return true;
}

struct PngEncodeState
{
    bool ok = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

} // namespace

// With a capacity of 4096, needing 5000 reserves 8192 and needing 9000 reserves 9000. Doubling
// keeps many small appends from copying the buffer each time.
void GrowOutputBuffer(std::vector<uint8_t>& output, size_t needed)
{
    if (output.capacity() >= needed)
        return;
    const size_t doubled = output.capacity() * 2;
    output.reserve(needed < doubled ? doubled : needed);
}

bool DecodeJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return false;
    // The braces zero cinfo, so the destroy call below has defined input even if creation fails.
    // The pointer is not changed after setjmp and so keeps its value across a jump.
    JpegDecodeState* state = new JpegDecodeState{};
    state->cinfo.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = &JpegErrorExit;
    state->error.manager.output_message = &JpegOutputMessage;
    if (setjmp(state->error.jump) == 0)
    {
        jpeg_create_decompress(&state->cinfo);
        JpegMemorySource(&state->cinfo, data, size);
        state->ok = DecodeJPEGRows(*state, texture);
    }
    jpeg_destroy_decompress(&state->cinfo);
    const bool ok = state->ok;
    delete state;
    return ok;
}

bool DecodePNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size)
{
    // The signature test reads eight bytes, so the size is checked first. The reader still starts
    // at 0, because libpng reads the signature again itself.
    if (!data || size <= 7 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    PngReader reader{data, size, 0};
    PngDecodeState* state = new PngDecodeState{};
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &PngIgnoreWarning);
    if (state->png)
        state->info = png_create_info_struct(state->png);
    if (state->png && state->info)
    {
        if (setjmp(png_jmpbuf(state->png)) == 0)
        {
            png_set_read_fn(state->png, &reader, &PngRead);
            state->ok = DecodePNGRows(*state, texture);
        }
    }
    png_destroy_read_struct(&state->png, state->info ? &state->info : nullptr, nullptr);
    const bool ok = state->ok;
    delete state;
    return ok;
}

// Appends to output without clearing it; after a failure part of a stream may already be there.
// The listed formats without alpha become RGB, the others RGBA.
bool EncodeImagePNG(const PixelImage& image, std::vector<uint8_t>& output)
{
    if (!image.GetData())
        return false;
    const int source = image.GetFormat();
    const int format = (source == kTexFormatRGB24 || source == kTexFormatRGB565 || source == kTexFormatBGR24)
                           ? kTexFormatRGB24
                           : kTexFormatRGBA32;
    OwnedImage converted(image.GetWidth(), image.GetHeight(), format);
    converted.BlitImage(image, kBlitCopy);
    PngEncodeState* state = new PngEncodeState{};
    state->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state->png)
        state->info = png_create_info_struct(state->png);
    if (state->png && state->info)
    {
        if (setjmp(png_jmpbuf(state->png)) == 0)
        {
            GrowOutputBuffer(output, output.size() + 4096);
            png_set_write_fn(state->png, &output, &PngWrite, &PngFlush);
            // Level 1 is zlib's fastest setting and gives larger output.
            png_set_compression_level(state->png, 1);
            png_set_IHDR(state->png, state->info, static_cast<png_uint_32>(converted.GetWidth()),
                         static_cast<png_uint_32>(converted.GetHeight()), 8,
                         format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(state->png, state->info);
            for (int row = converted.GetHeight() - 1; row >= 0; --row)
                png_write_row(state->png, converted.GetRowPtr(row));
            png_write_end(state->png, state->info);
            state->ok = !output.empty();
        }
    }
    png_destroy_write_struct(&state->png, state->info ? &state->info : nullptr);
    const bool ok = state->ok;
    delete state;
    return ok;
}

bool EncodeImagePNGToFile(const PixelImage& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!EncodeImagePNG(image, bytes))
        return false;
    return WriteFileBytes(bytes.data(), bytes.size(), path);
}

// Appends to output like the PNG encoder. The image is converted to BGR24 first, so alpha is lost.
bool EncodeImageJPEG(const PixelImage& image, std::vector<uint8_t>& output, int quality)
{
    if (!image.GetData())
        return false;
    OwnedImage converted(image.GetWidth(), image.GetHeight(), kTexFormatBGR24);
    converted.BlitImage(image, kBlitCopy);
    JpegEncodeState* state = new JpegEncodeState{};
    state->cinfo.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = &JpegErrorExit;
    state->error.manager.output_message = &JpegOutputMessage;
    if (setjmp(state->error.jump) == 0)
    {
        jpeg_create_compress(&state->cinfo);
        state->destination.output = &output;
        state->destination.manager.init_destination = &InitDestination;
        state->destination.manager.empty_output_buffer = &EmptyOutputBuffer;
        state->destination.manager.term_destination = &TermDestination;
        state->cinfo.dest = &state->destination.manager;
        state->cinfo.image_width = static_cast<JDIMENSION>(converted.GetWidth());
        state->cinfo.image_height = static_cast<JDIMENSION>(converted.GetHeight());
        state->cinfo.input_components = 3;
        // jpeg_set_defaults derives the file's colour space from this value, so it must be set
        // beforehand. The later switch to BGR describes the byte order of the rows passed in.
        state->cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&state->cinfo);
        state->cinfo.in_color_space = JCS_EXT_BGR;
        // FALSE lets quantisation values exceed the baseline limit of 255 at very low quality.
        jpeg_set_quality(&state->cinfo, quality, FALSE);
        jpeg_start_compress(&state->cinfo, TRUE);
        for (int row = converted.GetHeight() - 1; row >= 0; --row)
        {
            JSAMPROW line = converted.GetRowPtr(row);
            jpeg_write_scanlines(&state->cinfo, &line, 1);
        }
        jpeg_finish_compress(&state->cinfo);
        state->ok = true;
    }
    jpeg_destroy_compress(&state->cinfo);
    const bool ok = state->ok;
    delete state;
    return ok;
}

} // namespace Orvex
