// Internal calls of OrvexEngine.Texture, Texture2D and Texture3D: textures
// made by scripts, texel access behind the readability gate, image decoding
// and PNG encoding.

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/Texture3D.h"
#include "engine/textures/TextureScriptAccess.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
// Shared by the 2D and 3D create calls; both pass it as the argument of a "%s" format, so the text
// itself is not read as a format string.
constexpr const char* kCreateFailed = "Failed to create texture because of invalid parameters.";

// Texture2D calls that touch texels raise while scripts may not read the texture.
Texture2D& Readable(ScriptingObjectPtr self)
{
    // A script object without a native texture raises here, before the readability question is
    // asked.
    Texture2D& texture = ScriptingObjectToObjectOrRaise<Texture2D>(self);
    // The return below counts on the raise leaving the function: callers use the reference
    // straight away and make no check of their own.
    if (!texture.IsReadable())
        RaiseOrvexException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture.GetName());
    return texture;
}

// Copies member by member. GetPixels instead writes ColorRGBAf straight into an array sized by
// ScriptingColor, so both types must keep four floats in the same order.
ColorRGBAf ToNative(const ScriptingColor& c)
{
    return {c.r, c.g, c.b, c.a};
}

// A range test on format ids: whatever id lies between the DXT1 and DXT5 constants counts as DXT,
// so a new format numbered in that range would be taken for one too.
bool IsDXTFormat(int format)
{
    return format >= kTexFormatDXT1 && format <= kTexFormatDXT5;
}
} // namespace

// Hands out a reference to one process-wide flag, so other code can switch screen reads off by
// assigning to it. It starts as true, and ReadPixels looks at it on each call.
bool& ScreenReadAllowed()
{
    static bool allowed = true;
    return allowed;
}

// --- Texture

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Texture_Internal_GetWidth(ScriptingObjectPtr texture)
{
    // Size queries touch no texels, so they skip the readability gate and also answer for
    // unreadable textures.
    return ScriptingObjectToObjectOrRaise<Texture>(texture).GetDataWidth();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Texture_Internal_GetHeight(ScriptingObjectPtr texture)
{
    return ScriptingObjectToObjectOrRaise<Texture>(texture).GetDataHeight();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture_set_filterMode(ScriptingObjectPtr self, std::int32_t mode)
{
    ScriptingObjectToObjectOrRaise<Texture>(self).SetFilterMode(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture_set_anisoLevel(ScriptingObjectPtr self, std::int32_t level)
{
    ScriptingObjectToObjectOrRaise<Texture>(self).SetAnisoLevel(level);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture_set_wrapMode(ScriptingObjectPtr self, std::int32_t mode)
{
    ScriptingObjectToObjectOrRaise<Texture>(self).SetWrapMode(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture_Internal_GetTexelSize(ScriptingObjectPtr texture, ScriptingVector2* out)
{
    const Texture& native = ScriptingObjectToObjectOrRaise<Texture>(texture);
    *out = {native.GetTexelSizeX(), native.GetTexelSizeY()};
}

// --- Texture2D

ORVEX_INTERNAL_CALL void OrvexEngine_Texture2D_Internal_Create(ScriptingObjectPtr mono, std::int32_t width,
                                                               std::int32_t height, std::int32_t format,
                                                               MonoBoolean mipmap, MonoBoolean linear,
                                                               std::intptr_t nativeTexture)
{
    // The native texture is completed before it is tied to the script object, so a failed creation
    // leaves that object unconnected.
    Texture2D* texture = ProduceObject<Texture2D>();
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipmap ? kTextureCreateMipMaps : 0, 1, nativeTexture))
    {
        // Destroy comes before the raise because the raise does not come back here; in the other
        // order the half-made texture would leak.
        DestroySingleObject(texture);
        RaiseOrvexException("%s", kCreateFailed);
    }
    // The flag is inverted on the way in: linear stores 0, otherwise 1 is stored. It is set ahead
    // of AwakeAfterLoad, so the colour space is already known when the texture awakes.
    texture->SetStoredColorSpace(linear ? 0 : 1);
    ConnectScriptingWrapper(mono, texture);
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Texture2D_get_whiteTexture()
{
    // Wraps the engine's shared white texture instead of creating one, so changes made through
    // this wrapper reach its other users.
    return ScriptingWrapperFor(GetWhiteTexture());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture2D_INTERNAL_CALL_SetPixel(ScriptingObjectPtr self, std::int32_t x,
                                                                      std::int32_t y, const ScriptingColor* color)
{
    Readable(self).SetPixel(0, x, y, ToNative(*color));
}

ORVEX_INTERNAL_CALL ScriptingColor OrvexEngine_Texture2D_GetPixelBilinear(ScriptingObjectPtr self, float u, float v)
{
    const ColorRGBAf c = Readable(self).GetPixelBilinear(0, u, v);
    return {c.r, c.g, c.b, c.a};
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Texture2D_GetPixels(ScriptingObjectPtr self, std::int32_t x,
                                                                      std::int32_t y, std::int32_t blockWidth,
                                                                      std::int32_t blockHeight, std::int32_t mip)
{
    Texture2D& texture = Readable(self);
    // Two 32-bit factors cannot overflow a 64-bit product. In 32 bits, 65536 x 65536 would wrap to
    // 0 and pass as an empty block.
    const std::int64_t count = std::int64_t(blockWidth) * blockHeight;
    // A negative product means that exactly one side is negative. Two negative sides give a
    // positive count, such as -2 x -3 = 6, and pass on to the check further down.
    if (count < 0 || count > INT32_MAX)
        RaiseSystemException("OverflowException", "Arithmetic operation resulted in an overflow.");
    ScriptingArrayPtr colors =
        CreateEngineValueArray("Color", nullptr, static_cast<std::size_t>(count), sizeof(ScriptingColor));
    // Reached with both sides negative: the error is logged, no texels are read, and the array
    // already allocated is still returned. A count of 0 takes neither branch and yields an empty
    // array.
    if (blockWidth < 0 && blockHeight < 0)
        ErrorString("Width and height must be positive");
    else if (count > 0)
        texture.GetPixels(x, y, blockWidth, blockHeight, mip, ScriptingArrayElements<ColorRGBAf>(colors).data());
    return colors;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture2D_Apply(ScriptingObjectPtr self, MonoBoolean updateMipmaps,
                                                     MonoBoolean makeNoLongerReadable)
{
    // Passing the gate is required here as well, so Apply on a texture that is already unreadable
    // raises.
    Readable(self).Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Texture2D_LoadImage(ScriptingObjectPtr self, ScriptingArrayPtr data)
{
    // No readability gate here: an unreadable texture can still be given new contents.
    Texture2D& texture = ScriptingObjectToObjectOrRaise<Texture2D>(self);
    const std::span<const std::uint8_t> bytes = ScriptingArrayElements<const std::uint8_t>(data);
    // Read before LoadImage, which may change the format. Compression is requested only for a
    // texture that was DXT to begin with.
    const bool compress = IsDXTFormat(texture.GetTextureFormat());
    // Bytes that are no image leave the error image and still answer true;
    // only a texture left compressed (and not uploaded) answers false.
    if (texture.LoadImage(bytes.data(), bytes.size(), compress, false))
        return 1;
    // Both conditions are needed for a false answer. A texture that began uncompressed has
    // compress == false and answers 1 whatever its format is now.
    return compress && IsDXTFormat(texture.GetTextureFormat()) ? 0 : 1;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture2D_INTERNAL_CALL_ReadPixels(ScriptingObjectPtr self,
                                                                        const ScriptingRect* source, std::int32_t destX,
                                                                        std::int32_t destY,
                                                                        MonoBoolean recalculateMipMaps)
{
    Texture2D& texture = Readable(self);
    // Checked after the readability gate, so an unreadable texture reports that problem first.
    if (!ScreenReadAllowed())
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture "
                               "without proper crossdomain.xml authorization");
    // The device is asked only once it is known to exist; without one, flip stays false.
    const bool flip = IsGfxDevice() && GetGfxDevice()->GetInvertProjectionMatrix();
    // The casts cut the rectangle's floats toward zero, so 10.9 becomes 10 and -0.5 becomes 0.
    texture.ReadPixels(0, static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->width),
                       static_cast<int>(source->height), destX, destY, flip, recalculateMipMaps != 0);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Texture2D_EncodeToPNG(ScriptingObjectPtr self)
{
    // Called just for its raise; the returned reference is dropped and the object is converted
    // again below, this time to a pointer that may be null.
    Readable(self);
    Texture2D* texture = ScriptingObjectToObject<Texture2D>(self);
    std::vector<std::uint8_t> png;
    // A failed encoding gives the script a null array, not an exception.
    if (texture == nullptr || !texture->EncodeToPNG(png))
        return nullptr;
    ScriptingArrayPtr bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), png.size());
    // An empty vector has no first element to copy, and an empty managed array has none to take
    // the address of.
    if (!png.empty())
        std::memcpy(mono_array_addr_with_size(bytes, 1, 0), png.data(), png.size());
    return bytes;
}

// --- Texture3D

ORVEX_INTERNAL_CALL void OrvexEngine_Texture3D_Internal_Create(ScriptingObjectPtr mono, std::int32_t width,
                                                               std::int32_t height, std::int32_t depth,
                                                               std::int32_t format, MonoBoolean mipmap)
{
    // Follows the same order as the 2D creation: initialise, destroy and raise on failure, then
    // connect the wrapper, then awake.
    Texture3D* texture = ProduceObject<Texture3D>();
    texture->Reset();
    if (!texture->InitTexture(width, height, depth, format, mipmap != 0))
    {
        DestroySingleObject(texture);
        RaiseOrvexException("%s", kCreateFailed);
    }
    ConnectScriptingWrapper(mono, texture);
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Texture3D_get_depth(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Texture3D>(self).GetDepth();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture3D_SetPixels(ScriptingObjectPtr self, ScriptingArrayPtr colors,
                                                         std::int32_t mip)
{
    // 3D textures have no readability gate in these bindings.
    Texture3D& texture = ScriptingObjectToObjectOrRaise<Texture3D>(self);
    // Views the managed array in place as ColorRGBAf. The element count is passed along with the
    // pointer, because the pointer alone says nothing about how many colours may be read.
    const auto values = ScriptingArrayElements<const ColorRGBAf>(colors);
    texture.SetPixels(static_cast<int>(values.size()), values.data(), mip);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Texture3D_Apply(ScriptingObjectPtr self, MonoBoolean updateMipmaps)
{
    ScriptingObjectToObjectOrRaise<Texture3D>(self).Apply(updateMipmaps != 0);
}

} // namespace Orvex
