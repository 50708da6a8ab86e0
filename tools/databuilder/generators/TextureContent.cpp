/*
 * Fills textures, cube maps and volumes from PNG files, from given bytes or from a generated
 * badge. Given bytes are copied in as the full-size level, and smaller mip levels are derived from
 * it afterwards, so the copy has to come first. The badge code only computes pixels and passes
 * them to the plain pixel path. Failures return false with an error text, and the target may by
 * then already have been initialised anew, so its old content must not be counted on.
 */
#include "tools/databuilder/generators/TextureContent.h"

#include "engine/base/Files.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/ImageOperations.h"
#include "engine/textures/Texture3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace Orvex
{
namespace
{
bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::string text;
    if (!ReadFileToString(text, path))
    {
        error = "cannot read " + path;
        return false;
    }
    bytes.assign(text.begin(), text.end());
    return true;
}

// Decodes into the texture as it stands, without setting a mip option first. It serves the
// temporary cube map faces, of which only the full-size level is used.
bool DecodePNGFile(Texture2D& texture, const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes, error))
        return false;
    if (!DecodePNGIntoTexture(texture, bytes.data(), bytes.size()))
    {
        error = path + " is not a PNG image the engine can decode";
        return false;
    }
    return true;
}

} // namespace

// The 1 x 1 size is only a starting point, which decoding replaces with the image's own. The
// decoder runs only if that first step succeeds, and both failures share one error text.
bool FillTextureFromPNG(Texture2D& texture, const std::string& pngPath, bool mipMaps, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadBytes(pngPath, bytes, error))
        return false;
    // Reset the texture to the wanted mip setting first: the decoder keeps it.
    if (!texture.InitTexture(1, 1, kTexFormatARGB32, mipMaps ? kTextureCreateMipMaps : 0, 1) ||
        !DecodePNGIntoTexture(texture, bytes.data(), bytes.size()))
    {
        error = pngPath + " is not a PNG image the engine can decode";
        return false;
    }
    texture.RebuildMipMap();
    return true;
}

bool FillTextureFromPixels(Texture2D& texture, int width, int height, int format, const std::vector<uint8_t>& pixels,
                           bool mipMaps, std::string& error)
{
    // Comes before the size check, so that the image size is computed only for formats that
    // passed. The float format is excluded by name, apart from the general test.
    if (!TextureFormatIsPixelAddressable(format) || format == kTexFormatARGBFloat)
    {
        error = "pixels must be given in an 8-bit or 16-bit pixel format";
        return false;
    }
    // The match must be exact, because the copy below takes its length from the pixel data: a 4 x
    // 4 image of 4-byte pixels needs 64 bytes, no more and no fewer.
    if (pixels.size() != static_cast<size_t>(ComputeImageSize(width, height, format)))
    {
        error = "pixel data does not match " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (!texture.InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0, 1))
    {
        error = "texture size or format refused";
        return false;
    }
    std::memcpy(texture.GetRawImageData(), pixels.data(), pixels.size());
    texture.RebuildMipMap();
    return true;
}

bool FillCubemapFromPNGs(Cubemap& cubemap, const std::vector<std::string>& facePaths, bool mipMaps, std::string& error)
{
    if (facePaths.size() != 6)
    {
        error = "a cube map needs six faces";
        return false;
    }
    // The faces belong to this function. From here on failures travel in `ok` instead of
    // returning, so that the last loop destroys every face.
    std::vector<Texture2D*> faces;
    bool ok = true;
    for (const std::string& path : facePaths)
    {
        Texture2D* face = ProduceObject<Texture2D>(kMemTexture);
        faces.push_back(face);
        // After a failure the remaining faces are still created but no longer decoded, which keeps
        // the first error text.
        if (ok && !DecodePNGFile(*face, path, error))
            ok = false;
    }
    const int size = faces[0]->GetDataWidth();
    for (Texture2D* face : faces)
    {
        // Both sides are compared with the first face's width, so the first face is tested for
        // squareness too: 64 x 32 fails because its height is not 64.
        if (ok && (face->GetDataWidth() != size || face->GetDataHeight() != size))
        {
            error = "cube map faces must all have the same square size";
            ok = false;
        }
    }
    if (ok && !cubemap.InitTexture(size, size, kTexFormatARGB32, mipMaps ? kTextureCreateMipMaps : 0, 6))
    {
        error = "cube map faces must be square with a power-of-two size";
        ok = false;
    }
    if (ok)
    {
        // Four bytes per ARGB32 pixel, full-size level only: 16384 bytes for a 64 x 64 face.
        const size_t faceBytes = static_cast<size_t>(size) * size * 4;
        // The faces lie one complete image size apart, not faceBytes apart, since with mip maps
        // each face's smaller levels follow its full-size one. The rebuild below fills those.
        for (int i = 0; i < 6; ++i)
            std::memcpy(cubemap.GetRawImageData() + static_cast<size_t>(i) * cubemap.GetCompleteImageSize(),
                        faces[static_cast<size_t>(i)]->GetRawImageData(), faceBytes);
        cubemap.RebuildMipMap();
    }
    for (Texture2D* face : faces)
        DestroySingleObject(face);
    return ok;
}

bool FillTexture3DFromPixels(Texture3D& texture, int width, int height, int depth, int format,
                             const std::vector<uint8_t>& pixels, bool mipMaps, std::string& error)
{
    if (!texture.InitTexture(width, height, depth, format, mipMaps))
    {
        error = "volume size or format refused";
        return false;
    }
    // The caller gives the full-size level alone, even when mip maps are wanted: 2 x 2 x 2 pixels
    // of 4 bytes make 32 bytes.
    const size_t level0 = static_cast<size_t>(width) * height * depth * TextureFormatBytesPerPixel(format);
    if (pixels.size() != level0)
    {
        error = "pixel data does not match the volume size";
        return false;
    }
    std::memcpy(texture.GetRawImageData(), pixels.data(), level0);
    // Works in place on the texture's own data, reading the level just copied.
    if (mipMaps)
        BuildMipChain(texture.GetRawImageData(), width, height, depth, format);
    return true;
}

bool FillTextureFromGenerator(Texture2D& texture, const std::string& generator, std::string& error)
{
    std::istringstream words(generator);
    std::string shape;
    int size = 0, r = 0, g = 0, b = 0;
    // The failed-read test stands first, so the range tests only judge numbers that were really
    // read.
    if (!(words >> shape >> size >> r >> g >> b) || shape != "badge" || size < 4 || size > 1024 || r < 0 || r > 255 ||
        g < 0 || g > 255 || b < 0 || b > 255)
    {
        error = "a texture is generated as \"badge <size> <r> <g> <b>\", not \"" + generator + "\"";
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    // The middle lies between pixels for an even size: 31.5 for size 64, which keeps the disc
    // symmetric.
    const float centre = (size - 1) * 0.5f;
    // For size 64 the colour reaches to a distance of 26.88 and the white ring from there to 32.
    const float outer = size * 0.5f, ring = size * 0.42f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float d = std::hypot(x - centre, y - centre);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            // Everything outside the disc is white, the transparent corners included, so filtering
            // across the soft edge mixes in no other colour. Only the alpha tells ring from
            // ground. With size 64, a distance of 31.5 gives 0.5 and an alpha of 128, and from 32
            // on it is 0.
            const bool inside = d < ring;
            p[0] = inside ? uint8_t(r) : 255;
            p[1] = inside ? uint8_t(g) : 255;
            p[2] = inside ? uint8_t(b) : 255;
            // Soft one-pixel edge outside the ring.
            p[3] = uint8_t(std::clamp(outer - d, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return FillTextureFromPixels(texture, size, size, kTexFormatRGBA32, pixels, false, error);
}

} // namespace Orvex
