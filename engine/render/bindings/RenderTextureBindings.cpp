// Internal calls of OrvexEngine.RenderTexture: render textures made by
// scripts, temporary ones from the pool and the active render target. Changes
// to a texture already created on the device are refused by the texture.

#include "engine/gfx/GfxDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/shaders/ColorSpace.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// Returns a reference, so the getters and setters built on it have no null case of their own.
// Calls where a null script object is legal, ReleaseTemporary and set_active, use
// ScriptingObjectToObject instead and handle the null pointer themselves.
RenderTexture& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<RenderTexture>(self);
}

// Bits of depth to the stored depth format: none, 16 bits, deeper.
int DepthFormatForBits(int bits)
{
    // Negative counts mean no depth, like 0; 1 to 16 give 1 and 17 or more give 2, so a script's
    // 24 is stored as 2.
    return bits <= 0 ? 0 : (bits <= 16 ? 1 : 2);
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_Internal_CreateRenderTexture(ScriptingObjectPtr rt)
{
    RenderTexture* texture = ProduceObject<RenderTexture>();
    texture->SetCreatedFromScript(true);
    // The order matters: defaults are set and the wrapper is tied to the native object before
    // AwakeAfterLoad, so the awake step sees a finished object. No size or format is taken here;
    // scripts set them through the calls below.
    texture->Reset();
    ConnectScriptingWrapper(rt, texture);
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_RenderTexture_GetTemporary(std::int32_t width, std::int32_t height,
                                                                              std::int32_t depthBuffer,
                                                                              std::int32_t format,
                                                                              std::int32_t readWrite,
                                                                              std::int32_t antiAliasing)
{
    // Without a pool the script gets null back, so its code must be ready for that.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    // Scripts give depth in bits while the pool takes the stored format, hence the conversion; the
    // other numbers go through unchanged. kTempRTForScript takes the place where the image filters
    // pass 0.
    return ScriptingWrapperFor(pool->GetTemporary(width, height, DepthFormatForBits(depthBuffer), format,
                                                  kTempRTForScript, readWrite, antiAliasing));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_ReleaseTemporary(ScriptingObjectPtr temp)
{
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(temp);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // A null texture or a missing pool turns the release into a no-op.
    if (texture != nullptr && pool != nullptr)
        pool->Release(texture);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_RenderTexture_Internal_GetWidth(ScriptingObjectPtr mono)
{
    return Self(mono).GetWidth();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_RenderTexture_Internal_GetHeight(ScriptingObjectPtr mono)
{
    return Self(mono).GetHeight();
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_Internal_SetWidth(ScriptingObjectPtr mono, std::int32_t width)
{
    Self(mono).SetWidth(width);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_Internal_SetHeight(ScriptingObjectPtr mono, std::int32_t height)
{
    Self(mono).SetHeight(height);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_Internal_SetSRGBReadWrite(ScriptingObjectPtr mono, MonoBoolean sRGB)
{
    Self(mono).SetSRGBReadWrite(sRGB != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_set_depth(ScriptingObjectPtr self, std::int32_t bits)
{
    // Converted from bits first, unlike set_format, whose number reaches the texture as given.
    Self(self).SetDepthFormat(DepthFormatForBits(bits));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_RenderTexture_get_format(ScriptingObjectPtr self)
{
    return Self(self).GetColorFormat();
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_set_format(ScriptingObjectPtr self, std::int32_t format)
{
    Self(self).SetColorFormat(format);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_INTERNAL_CALL_DiscardContents(ScriptingObjectPtr self)
{
    Self(self).DiscardContents();
}

// The device is told of each surface; the OpenGL ES devices keep no surface flags.
ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_INTERNAL_CALL_MarkRestoreExpected(ScriptingObjectPtr self)
{
    // Resolved before the device test, so a bad wrapper is reported even when there is no device
    // to tell.
    RenderTexture& texture = Self(self);
    if (!IsGfxDevice())
        return;
    GfxDevice& device = *GetGfxDevice();
    device.SetSurfaceFlags(texture.GetColorSurface());
    device.SetSurfaceFlags(texture.GetDepthSurface());
    device.SetSurfaceFlags(texture.GetResolveSurface());
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderTexture_set_active(ScriptingObjectPtr value)
{
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(value);
    RenderTexture::SetActive(texture);
    // sRGB writing is device state, not part of the target, so it is set again whenever a script
    // changes the target. In linear colour space it is on for the back buffer (null) and for
    // textures with sRGB read-write, off for other textures; outside linear space it is off for
    // every target.
    if (IsGfxDevice())
        GetGfxDevice()->SetSRGBWrite(GetActiveColorSpace() == kColorSpaceLinear &&
                                     (texture == nullptr || texture->GetSRGBReadWrite()));
}

} // namespace Orvex
