/*
 * Builds a fixed set of small textures in code and hands them out by name, by dimension or by slot
 * number. InitializeBuiltinTextures creates the set once through CreateAll, which fills the pixels
 * on the CPU and uploads them, and then calls BindBuiltinTextures to fill the slots and give the
 * device their sizes. The state lives in one global set that the getters read directly, so they
 * return null before initialisation and after cleanup. Graphics caps have to be filled in first,
 * since they decide the attenuation format and whether the volumes exist.
 */
#include "engine/textures/BuiltinTextures.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/Texture3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kBuiltinHideFlags = 13;

// The two volumes stay null where 3D textures are not supported. The slots repeat pointers from
// the other members, so they have to be refilled when those change.
struct BuiltinSet
{
    bool created = false;
    Texture2D* flatNormal = nullptr;
    Texture2D* white = nullptr;
    Texture2D* black = nullptr;
    Texture2D* randomRotation = nullptr;
    Texture2D* red = nullptr;
    Texture2D* grey = nullptr;
    Texture2D* ramp = nullptr;
    Texture2D* radialFalloff = nullptr;
    Texture2D* attenuation = nullptr;
    Texture2D* default2D = nullptr;
    Texture3D* default3D = nullptr;
    Cubemap* defaultCube = nullptr;
    Texture3D* ditherVolume = nullptr;
    Texture* slots[kBuiltinTextureSlotCount] = {};
};

BuiltinSet g_Builtins;

// Fill function: pixel bytes, x, y, width, height.
using FillFunction = void (*)(uint8_t* pixel, int x, int y, int width, int height);

template <class T>
T* CreateHidden()
{
    T* texture = ProduceObject<T>(kMemTexture);
    texture->SetHideFlags(kBuiltinHideFlags);
    return texture;
}

// Calls fill once per pixel, with rows packed without padding. The callback has to write no more
// bytes than the format has per pixel: FillBytes writes four, so it suits RGBA32 but would run
// over in Alpha8. The wrap mode is set before the upload.
Texture2D* CreateBuiltinTexture2D(int width, int height, int format, FillFunction fill, bool mipMaps,
                                  int wrapMode = kTexWrapRepeat)
{
    Texture2D* texture = CreateHidden<Texture2D>();
    texture->InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0, 1);
    const int bpp = TextureFormatBytesPerPixel(format);
    uint8_t* data = texture->GetRawImageData();
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            fill(data + (static_cast<size_t>(y) * width + x) * bpp, x, y, width, height);
    }
    texture->GetSettings().wrapMode = wrapMode;
    if (mipMaps)
        texture->ApplyWithMipmaps();
    else
        texture->UploadTexture(false);
    return texture;
}

void FillBytes(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

// Low 23 bits of a xorshift sequence seeded at start.
uint32_t NextRandom()
{
    // The seed is constant, so the first set built in a run gets the same numbers each time. The
    // state carries on afterwards, so a set rebuilt after cleanup gets different ones. It must not
    // be 0, because xorshift would then return 0 for ever. The full 32 bits are returned and the
    // caller masks them.
    static uint32_t state = 0x6C078965u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

uint8_t UnitToByte(float v)
{
    // Maps -1 to 0, 0 to 128 and 1 to 255; the added 0.5 rounds to nearest, and the clamp keeps
    // the cast in range.
    return static_cast<uint8_t>(std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Attenuation(float t)
{
    // Follows 1 / (1 + 25t), with a linear fade from t = 0.64 so that the curve reaches exactly 0
    // at 1. At 0.82 the curve gives about 0.047 and the fade halves it to 0.023. The fade factor
    // is 1 at 0.64, so there is no jump.
    if (t > 1.0f)
        return 0.0f;
    const float f = 1.0f / (1.0f + 25.0f * t);
    return t < 0.64f ? f : f * (1.0f - (t - 0.64f) / 0.36f);
}

const int kDitherRanks[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};

Texture3D* CreateVolume(int w, int h, int d, int format)
{
    Texture3D* volume = CreateHidden<Texture3D>();
    volume->InitTexture(w, h, d, format, false);
    return volume;
}

void CreateAll()
{
    BuiltinSet& b = g_Builtins;
    b.flatNormal = CreateBuiltinTexture2D(
        4, 4, kTexFormatRGBA32, [](uint8_t* p, int, int, int, int) { FillBytes(p, 0x7F, 0x7F, 0xFF, 0x7F); }, false);
    b.white = CreateBuiltinTexture2D(
        4, 4, kTexFormatRGBA32, [](uint8_t* p, int, int, int, int) { FillBytes(p, 255, 255, 255, 255); }, false);
    b.black = CreateBuiltinTexture2D(
        4, 4, kTexFormatRGBA32, [](uint8_t* p, int, int, int, int) { FillBytes(p, 0, 0, 0, 0); }, false);
    b.randomRotation = CreateBuiltinTexture2D(
        16, 16, kTexFormatRGBA32,
        [](uint8_t* p, int, int, int, int)
        {
            // Masking to 23 bits and dividing by 2^23 gives a fraction below 1 of a full turn. The
            // four channels then hold cos, -sin, sin and cos, the entries of a 2x2 rotation
            // matrix.
            const float a = 2.0f * 3.14159265f * static_cast<float>(NextRandom() & 0x7FFFFF) * (1.0f / 8388608.0f);
            FillBytes(p, UnitToByte(std::cos(a)), UnitToByte(-std::sin(a)), UnitToByte(std::sin(a)),
                      UnitToByte(std::cos(a)));
        },
        false);
    b.red = CreateBuiltinTexture2D(
        4, 4, kTexFormatRGBA32, [](uint8_t* p, int, int, int, int) { FillBytes(p, 255, 0, 0, 0); }, true);
    b.grey = CreateBuiltinTexture2D(
        4, 4, kTexFormatRGBA32, [](uint8_t* p, int, int, int, int) { FillBytes(p, 0x7F, 0x7F, 0x7F, 0x7F); }, false);
    b.ramp = CreateBuiltinTexture2D(
        256, 2, kTexFormatRGBA32,
        [](uint8_t* p, int x, int, int, int)
        {
            // The width of 256 makes x fit a byte exactly, and clamping keeps the 255 end from
            // blending with the 0 end.
            const uint8_t v = static_cast<uint8_t>(x);
            FillBytes(p, v, v, v, v);
        },
        false, kTexWrapClamp);
    b.radialFalloff = CreateBuiltinTexture2D(
        64, 64, kTexFormatAlpha8,
        [](uint8_t* p, int x, int y, int w, int h)
        {
            const float dx = static_cast<float>(x - w / 2) / static_cast<float>(w / 2);
            const float dy = static_cast<float>(y - h / 2) / static_cast<float>(h / 2);
            // Falls with the squared distance from pixel (32, 32): 255 at the centre, 191 at x =
            // 48, y = 32, and 0 from a radius of 32 pixels outwards.
            const float v = (1.0f - std::min(dx * dx + dy * dy, 1.0f)) * 255.0f + 0.5f;
            p[0] = static_cast<uint8_t>(std::max(v, 0.0f));
        },
        false, kTexWrapClamp);
    if (GetGraphicsCaps().supportsTextureFormat[kTexFormatAlphaLum16])
    {
        // AlphaLum16 is not pixel-addressable: its 16-bit values are written directly.
        Texture2D* table = CreateHidden<Texture2D>();
        table->InitTexture(1024, 1, kTexFormatAlphaLum16, 0, 1);
        uint8_t* data = table->GetRawImageData();
        for (int x = 0; x < 1024; ++x)
        {
            // Sixteen bits keep the low tail of the curve apart: at x = 512 the value is 4854,
            // where the 8-bit table below has 19. It is stored low byte first, as 0xF6, 0x12.
            const uint16_t v = static_cast<uint16_t>(Attenuation(static_cast<float>(x) / 1024.0f) * 65535.0f + 0.5f);
            data[x * 2] = static_cast<uint8_t>(v);
            data[x * 2 + 1] = static_cast<uint8_t>(v >> 8);
        }
        table->GetSettings().wrapMode = kTexWrapClamp;
        table->UploadTexture(false);
        b.attenuation = table;
    }
    else
    {
        b.attenuation = CreateBuiltinTexture2D(
            1024, 1, kTexFormatAlpha8,
            [](uint8_t* p, int x, int, int, int)
            { p[0] = static_cast<uint8_t>(Attenuation(static_cast<float>(x) / 1024.0f) * 255.0f + 0.5f); },
            false, kTexWrapClamp);
    }
    b.default2D = CreateBuiltinTexture2D(
        16, 16, kTexFormatRGBA32, [](uint8_t* p, int, int, int, int) { FillBytes(p, 0x80, 0x80, 0x80, 0x80); }, false);
    b.defaultCube = CreateHidden<Cubemap>();
    b.defaultCube->InitTexture(1, 1, kTexFormatRGBA32, 0, 6);
    // Six faces of one 4-byte pixel each; a larger size or another format needs a new byte count.
    std::memset(b.defaultCube->GetRawImageData(), 0x80, 6 * 4);
    b.defaultCube->GetSettings().wrapMode = kTexWrapClamp;
    b.defaultCube->UploadTexture(false);
    if (GetGraphicsCaps().has3DTexture)
    {
        b.default3D = CreateVolume(1, 1, 1, kTexFormatRGBA32);
        std::memset(b.default3D->GetRawImageData(), 0x80, 4);
        b.default3D->UploadTexture(false);
        b.ditherVolume = CreateVolume(4, 4, 16, kTexFormatAlpha8);
        // Nearest filtering keeps the 0 and 0xFF texels from being blended into values in between.
        b.ditherVolume->GetSettings().filterMode = kTexFilterNearest;
        b.ditherVolume->GetSettings().aniso = 0;
        uint8_t* d = b.ditherVolume->GetRawImageData();
        for (int s = 0; s < 8; ++s)
        {
            for (int j = 0; j < 16; ++j)
            {
                // Slice s sets the texels whose rank is below s, and slice 15 - s is its exact
                // complement. Slice 0 is therefore all 0 and slice 15 all 0xFF, with the slices
                // between them filling up as the index grows.
                d[s * 16 + j] = kDitherRanks[j] < s ? 0xFF : 0;
                d[(15 - s) * 16 + j] = kDitherRanks[j] >= s ? 0xFF : 0;
            }
        }
        b.ditherVolume->UploadTexture(false);
    }
}

} // namespace

void InitializeBuiltinTextures()
{
    if (g_Builtins.created)
        return;
    g_Builtins.created = true;
    CreateAll();
    // Has to follow CreateAll, because the slots copy the pointers as they are at this moment.
    BindBuiltinTextures();
}

void CleanupBuiltinTextures()
{
    // Forgets the pointers without destroying the textures here, and clears created so that the
    // next initialisation builds a new set.
    g_Builtins = BuiltinSet{};
}

void BindBuiltinTextures()
{
    BuiltinSet& b = g_Builtins;
    Texture* const slots[kBuiltinTextureSlotCount] = {b.white, b.black, b.red,          b.grey,          b.grey,
                                                      b.ramp,  b.ramp,  b.flatNormal,   b.black,         b.black,
                                                      b.black, b.black, b.ditherVolume, b.randomRotation};
    // Runs parallel to slots: entry i is the vector parameter that receives the texel size and
    // dimensions of slot i. The numbers are not consecutive, so they cannot be computed from the
    // index.
    static const int kVectorParams[kBuiltinTextureSlotCount] = {85, 86, 87, 88, 89, 90, 91,
                                                                92, 93, 94, 95, 96, 99, 100};
    GfxDevice* device = GetGfxDevice();
    for (int i = 0; i < kBuiltinTextureSlotCount; ++i)
    {
        b.slots[i] = slots[i];
        // The slot is stored even without a device; only the parameter is skipped, as it is for a
        // missing dither volume.
        if (!device || !slots[i])
            continue;
        Texture& t = *slots[i];
        device->GetBuiltinParamValues().SetVector(kVectorParams[i], t.GetTexelSizeX(), t.GetTexelSizeY(),
                                                  static_cast<float>(t.GetGLWidth()),
                                                  static_cast<float>(t.GetGLHeight()));
    }
}

Texture2D* GetWhiteTexture()
{
    return g_Builtins.white;
}
Texture2D* GetBlackTexture()
{
    return g_Builtins.black;
}
Texture2D* GetRedTexture()
{
    return g_Builtins.red;
}
Texture2D* GetGreyTexture()
{
    return g_Builtins.grey;
}
Texture2D* GetFlatNormalTexture()
{
    return g_Builtins.flatNormal;
}
Texture2D* GetRandomRotationTexture()
{
    return g_Builtins.randomRotation;
}
Texture2D* GetRampTexture()
{
    return g_Builtins.ramp;
}
Texture2D* GetAttenuationTexture()
{
    return g_Builtins.attenuation;
}
Texture2D* GetRadialFalloffTexture()
{
    return g_Builtins.radialFalloff;
}
Texture* GetDitherVolumeTexture()
{
    return g_Builtins.ditherVolume;
}

TextureID GetBlackTextureID()
{
    // Gives 0 while the set does not exist, so callers need no null check.
    return g_Builtins.black ? g_Builtins.black->GetTextureID() : 0;
}

Texture* GetDefaultTextureForDimension(int dimension)
{
    switch (dimension)
    {
    case 2:
    case 5:
        return g_Builtins.default2D;
    case 3:
        // Null where 3D textures are not supported, so callers must allow for that even after
        // initialisation.
        return g_Builtins.default3D;
    case 4:
        return g_Builtins.defaultCube;
    default:
        return nullptr;
    }
}

Texture* GetBuiltinTextureSlot(int slot)
{
    // An out-of-range slot gives null, as does a slot whose texture was not created.
    return slot >= 0 && slot < kBuiltinTextureSlotCount ? g_Builtins.slots[slot] : nullptr;
}

} // namespace Orvex
