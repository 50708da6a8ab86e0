/*
 * Manages the life of render targets: settings change while no surfaces exist, Create checks them
 * against the device's limits and makes the surfaces, and SetActive binds them. Activation goes
 * through PrepareForActivation, which calls Create on demand, and switching away from a
 * multisampled target resolves it first. Release unbinds the texture if it is active and then
 * destroys its surfaces, but the settings stay, so a later activation can make them again. The
 * active pointer, the list of awakened textures and the byte total are shared by all instances.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/render/RenderManager.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/textures/TextureFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
// Indexed by colour format, so a new format needs its entry here; one left out would count as zero
// bytes.
constexpr int kBytesPerPixel[kRTFormatLast + 1] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
constexpr int kDepthBytes[3] = {0, 2, 4};

// Not an owning pointer. Release clears it, and the destructor calls Release, so it does not
// outlive its texture.
RenderTexture* g_ActiveRenderTexture = nullptr;
// Sum of m_RegisteredMemory over the textures whose surfaces exist.
int64_t g_RenderTextureBytes = 0;

// Textures enter in AwakeAfterLoad and leave in the destructor, so releasing one keeps it listed.
// The function-local static is built on first use, whatever the order of static initialisation.
std::vector<RenderTexture*>& RenderTextureList()
{
    static std::vector<RenderTexture*> list;
    return list;
}

void Unlist(RenderTexture* rt)
{
    auto& list = RenderTextureList();
    list.erase(std::remove(list.begin(), list.end(), rt), list.end());
}

bool SupportsRenderTextures()
{
    return IsGfxDevice() && GetGraphicsCaps().hasRenderToTexture;
}

bool IsLinear()
{
    return GetActiveColorSpace() == kColorSpaceLinear;
}

int DefaultHDRFormat()
{
    return IsGfxDevice() ? GetGfxDevice()->GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
}
} // namespace

// Estimates the bytes for one sample per pixel; GetRuntimeMemorySize multiplies by the sample
// count. For example 256 x 256 with 4 colour bytes and depth format 2 gives 262144 + 262144 =
// 524288. Formats outside the tables count as zero bytes.
int64_t ComputeRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                       int dimension, bool mipMap)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    int64_t bpp = colorFormat >= 0 && colorFormat <= kRTFormatLast ? kBytesPerPixel[colorFormat] : 0;
    // These formats keep their data in the depth surface, which the depth term below counts, so
    // colour must add nothing.
    if ((colorFormat == kRTFormatDepth && caps.hasDepthRenderTexture) ||
        (colorFormat == kRTFormatShadowmap && caps.hasShadowSamplers))
        bpp = 0;
    // Widening the first factor keeps the whole product in 64 bits; 65536 x 65536 would already
    // overflow an int.
    int64_t color = int64_t(width) * height * bpp;
    if (dimension == kTexDimCube)
        color *= 6;
    else if (dimension == kTexDim3D)
        color *= volumeDepth;
    // A full mip chain adds about a third: 262144 bytes become 262144 + 87381 = 349525. This
    // follows the face and slice factors so that those get mips too.
    if (caps.hasRenderTextureMipmaps && mipMap)
        color += color / 3;
    const int64_t depthBytes = depthFormat >= 0 && depthFormat <= 2 ? kDepthBytes[depthFormat] : 0;
    return color + int64_t(width) * height * depthBytes;
}

// Names and order define the stored layout, and Align pads after the run of bools. Dimension and
// volume depth are not transferred, so a loaded texture keeps its current values, by default 2D
// and 1.
template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

ORVEX_IMPLEMENT_CLASS(RenderTexture)

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.wrapMode = kTexWrapClamp;
    if (IsGfxDevice())
        m_SecondaryTexID = GetGfxDevice()->CreateTextureID();
}

// Release must come first, as it may still have to unbind this texture from the device.
RenderTexture::~RenderTexture()
{
    Release();
    Unlist(this);
    if (m_SecondaryTexID != 0 && IsGfxDevice())
        GetGfxDevice()->FreeTextureID(m_SecondaryTexID);
}

// Brings loaded or edited settings into a consistent state; it creates no surfaces.
void RenderTexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    const bool depthOnly = RenderTextureFormatIsDepthOnly(m_ColorFormat);
    if (depthOnly)
        m_MipMap = false;
    // Cube faces are square. This runs before the wrap mode test and the texel size, which both
    // read the height.
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    // Repeat needs power-of-two sides, so a 300 x 256 texture falls back to clamp.
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.wrapMode == kTexWrapRepeat)
        m_TextureSettings.wrapMode = kTexWrapClamp;
    if (depthOnly)
        m_TextureSettings.wrapMode = kTexWrapClamp;
    if (RenderTextureFormatIsDepthOrHalf(m_ColorFormat) && !GetGraphicsCaps().hasHalfFloatLinear)
        m_TextureSettings.filterMode = kTexFilterNearest;
    // Awakening can happen more than once; removing the old entry first keeps one entry per
    // texture.
    Unlist(this);
    RenderTextureList().push_back(this);
    UpdateTexelSize();
}

int64_t RenderTexture::GetRuntimeMemorySize() const
{
    return ComputeRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension,
                                          m_MipMap) *
           m_AntiAliasing;
}

// Returns true when the caller must give up, after logging the message. The setters use it because
// the surfaces were made from the current settings and would no longer match them.
bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorString(message);
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int depthFormat)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // The default format is resolved to a concrete one here, so m_ColorFormat can index the format
    // tables.
    if (format == kRTFormatDefault)
        format = IsGfxDevice() ? GetGfxDevice()->GetDefaultRTFormat() : kRTFormatARGB32;
    m_ColorFormat = format;
    if (RenderTextureFormatIsDepthOnly(format))
        m_TextureSettings.aniso = 0;
}

// An unchanged value returns before the created test, so repeating the current dimension on a live
// texture logs no error. The anti-aliasing and mipmap setters do the same, unlike the width and
// height setters.
void RenderTexture::SetDimension(int dimension)
{
    if (dimension == m_Dimension)
        return;
    if (RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorString("Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        return;
    }
    if (samples == m_AntiAliasing)
        return;
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    // Masking by the capability first means that asking for mipmaps on a device without them
    // equals asking for none.
    mipMap = mipMap && GetGraphicsCaps().hasRenderTextureMipmaps;
    if (mipMap == m_MipMap)
        return;
    if (RefuseWhenCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipMap;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    // The result depends on the colour format and colour space at the time of the call, so set the
    // colour format before this.
    m_SRGB = sRGB && IsLinear() && m_ColorFormat != DefaultHDRFormat();
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
}

// Taking the absolute value first makes repeated calls harmless: a height of 256 gives 1/256 or
// -1/256 however often it is called. UpdateTexelSize makes the sign positive again, so call this
// after Create or a resize.
void RenderTexture::CorrectVerticalTexelSize(bool rightSideUp)
{
    const float height = std::abs(GetTexelSizeY());
    SetTexelSize(GetTexelSizeX(), rightSideUp ? height : -height);
}

// Needs the stored colour space to be set already, since it is passed on in linear mode. The
// secondary ID gets the same settings only when it holds a depth texture.
void RenderTexture::ApplySettings()
{
    if (RenderTextureFormatIsDepthOnly(m_ColorFormat) || m_DepthIsTexture)
        m_TextureSettings.aniso = 0;
    const int colorSpace = IsLinear() ? GetStoredColorSpace() : 0;
    m_TextureSettings.Apply(GetTextureID(), m_Dimension, HasMipMap(), colorSpace);
    if (m_DepthIsTexture)
        m_TextureSettings.Apply(m_SecondaryTexID, m_Dimension, HasMipMap(), colorSpace);
    NotifyMipBiasChanged();
}

// Validates, picks the sample count and flags, then makes the surfaces. It returns true only when
// both the colour and depth surfaces exist; a failure after the old surfaces are destroyed leaves
// the texture without any.
bool RenderTexture::Create()
{
    if (!SupportsRenderTextures())
        return false;
    // Old surfaces go before any check, and the count rises with them, so users of
    // GetActivationCount see that the former contents are lost even if creation fails.
    DestroySurfaces();
    ++m_Activations;
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = *GetGfxDevice();
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorString("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    if (m_Dimension == kTexDimCube && (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || m_Width != m_Height))
    {
        ErrorString("RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    // A power-of-two size that is too large is halved on both sides until the device takes it, so
    // 8192 x 1024 becomes 4096 x 512. The members themselves change, so the texture keeps the
    // smaller size afterwards. Other sizes are refused.
    if (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
        {
            ErrorString("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        // The loop below never goes under 4, so a device limit smaller than that has to be refused
        // here.
        if (caps.maxRenderTextureSize < 4)
        {
            ErrorString("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        while (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
        {
            m_Width = std::max(m_Width / 2, 4);
            m_Height = std::max(m_Height / 2, 4);
        }
    }
    if (m_ColorFormat < 0 || m_ColorFormat > kRTFormatLast || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorString("RenderTexture.Create failed: format unsupported.");
        return false;
    }
    const bool isPOT = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (caps.npotRenderTextureLevel == 0 && !isPOT)
    {
        ErrorString("RenderTexture.Create failed: non-power-of-two sizes not supported.");
        return false;
    }
    if (m_Dimension == kTexDimCube && (!caps.hasRenderToCubemap || RenderTextureFormatIsDepthOnly(m_ColorFormat)))
    {
        ErrorString("RenderTexture.Create failed: cubemap not supported.");
        return false;
    }
    // Neither OpenGL ES device renders into volume textures.
    if (m_Dimension == kTexDim3D)
    {
        ErrorString("RenderTexture.Create failed: volume texture not supported.");
        return false;
    }
    int samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultiSample || m_Dimension != kTexDim2D)
        samples = 1;
    // Mipmaps need power-of-two sides and a single sample; otherwise the surface is made without
    // them and creation goes on.
    const bool useMips = m_MipMap && caps.hasRenderTextureMipmaps && isPOT && samples < 2;
    // Without multisampled render-to-texture, drawing goes to a multisampled surface and shaders
    // sample a second, single-sample copy.
    const bool separateResolve = samples > 1 && !caps.hasMSRenderToTexture;

    EnsureTextureID();
    // The texture's own ID goes to the one surface that shaders will sample: depth for depth and
    // shadow map formats the device supports, the resolve copy when there is one, and colour
    // otherwise. The others keep ID 0.
    TextureID colorID = 0;
    TextureID resolveID = 0;
    TextureID depthID = 0;
    m_DepthIsTexture = false;
    if ((m_ColorFormat == kRTFormatDepth && caps.hasDepthRenderTexture) ||
        (m_ColorFormat == kRTFormatShadowmap && caps.hasShadowSamplers))
    {
        depthID = GetTextureID();
    }
    else
    {
        (separateResolve ? resolveID : colorID) = GetTextureID();
        // Sampled depth attachments leave the device's framebuffer incomplete
        // (nothing draws); depth stays a renderbuffer until the device handles them.
        constexpr bool kDeviceSamplesDepthAttachments = false;
        if (kDeviceSamplesDepthAttachments && m_Dimension == kTexDim2D && m_DepthFormat != 0 && caps.hasDepthTexture &&
            samples == 1)
        {
            depthID = m_SecondaryTexID;
            m_DepthIsTexture = true;
        }
    }
    uint32_t colorFlags = 0;
    if (useMips)
        colorFlags |= 2;
    if (m_GenerateMips)
        colorFlags |= 128;
    if (m_SRGB)
        colorFlags |= 4;
    // With one sample there is no separate resolve, so a zero colour ID means that the depth
    // surface took the texture ID.
    if (colorID == 0 && samples < 2)
        colorFlags |= 64;
    m_ColorSurface =
        device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_Dimension, m_ColorFormat, colorFlags);
    if (separateResolve)
        m_ResolveSurface =
            device.CreateRenderColorSurface(resolveID, m_Width, m_Height, 1, m_Dimension, m_ColorFormat, colorFlags);
    uint32_t depthFlags = m_ColorFormat == kRTFormatShadowmap ? 8u : 0u;
    if (m_DepthSurfaceFlag)
        depthFlags |= 32;
    m_DepthSurface = device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, m_DepthFormat, depthFlags);

    // Both are required, even for a depth-only colour format or a depth format of 0.
    if (m_ColorSurface != nullptr && m_DepthSurface != nullptr)
    {
        // Computed after any size reduction above and remembered, so that DestroySurfaces
        // subtracts exactly what was added even if the size members change in between.
        m_RegisteredMemory = GetRuntimeMemorySize();
        g_RenderTextureBytes += m_RegisteredMemory;
        if (m_CreatedFromScript)
            device.SetSurfaceMipBias(0.0f);
        // Must precede ApplySettings, which reads the stored colour space in linear mode.
        SetStoredColorSpaceNoApply(1);
        ApplySettings();
        UpdateTexelSize();
        return true;
    }
    ErrorString("RenderTexture.Create failed");
    // Frees whichever surface did succeed. Nothing was registered yet, so the byte total stays as
    // it was.
    DestroySurfaces();
    return false;
}

void RenderTexture::DestroySurfaces()
{
    if (!IsCreated() && m_ResolveSurface == nullptr)
        return;
    g_RenderTextureBytes -= m_RegisteredMemory;
    m_RegisteredMemory = 0;
    // With the device gone there is nothing left to destroy the surfaces with, so the pointers are
    // just cleared.
    if (!IsGfxDevice())
    {
        m_ColorSurface = m_ResolveSurface = m_DepthSurface = nullptr;
        return;
    }
    GfxDevice& device = *GetGfxDevice();
    device.DestroyRenderSurface(m_ColorSurface);
    device.DestroyRenderSurface(m_ResolveSurface);
    device.DestroyRenderSurface(m_DepthSurface);
    m_ColorSurface = m_ResolveSurface = m_DepthSurface = nullptr;
}

// Can be called repeatedly, as DestroySurfaces returns at once when there are no surfaces. The
// object stays usable and is created again when next activated.
void RenderTexture::Release()
{
    if (g_ActiveRenderTexture == this)
    {
        ErrorString("Releasing render texture that is set to be RenderTexture.active!");
        g_ActiveRenderTexture = nullptr;
        // The device must not keep drawing into surfaces that are about to go.
        if (IsGfxDevice())
        {
            GfxDevice& device = *GetGfxDevice();
            RenderSurfaceBase* color = device.GetBackBufferColorSurface();
            device.SetRenderTargets(1, &color, device.GetBackBufferDepthSurface());
        }
    }
    DestroySurfaces();
}

void RenderTexture::DiscardContents()
{
    if (!IsCreated() || !IsGfxDevice())
        return;
    ++m_Activations;
    GfxDevice& device = *GetGfxDevice();
    for (RenderSurfaceBase* surface : {m_ColorSurface, m_ResolveSurface, m_DepthSurface})
    {
        if (surface != nullptr)
            device.DiscardContents(surface);
    }
}

// Does nothing unless Create made a separate resolve copy.
void RenderTexture::ResolveAntiAliasedSurface()
{
    if (m_ResolveSurface != nullptr)
        GetGfxDevice()->ResolveColorSurface(m_ColorSurface, m_ResolveSurface);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated())
        Create();
    ++m_Activations;
    // The resolve copy is what shaders sample when it exists, so the pixels go straight there.
    // Both pointers are null when creation failed, which ends the grab below.
    RenderSurfaceBase* destination =
        m_AntiAliasing > 1 && m_ResolveSurface != nullptr ? m_ResolveSurface : m_ColorSurface;
    if (destination == nullptr)
        return;
    // Cuts off the part beyond the left edge: x = -10 with width 100 becomes x = 0 with width 90.
    // The bottom edge is treated the same way.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice()->GrabIntoRenderTexture(destination, x, y, width, height);
}

// Returns the texture if it has a surface to bind, creating surfaces when it has none, and null if
// that fails. SetActive takes null as the back buffer, so a texture that cannot be created sends
// drawing there.
RenderTexture* RenderTexture::PrepareForActivation(RenderTexture* rt)
{
    if (!SupportsRenderTextures() || rt == nullptr)
        return nullptr;
    if (rt->m_ColorSurface != nullptr)
        return rt;
    if (rt->m_DepthSurface == nullptr)
    {
        rt->Create();
        if (rt->m_ColorSurface != nullptr)
            return rt;
    }
    return rt->m_DepthSurface != nullptr ? rt : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* rt, int mipLevel, int face, int flags)
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = *GetGfxDevice();
    RenderTexture* target = PrepareForActivation(rt);
    if (target != nullptr)
        ++target->m_Activations;
    RenderSurfaceBase* color = target ? target->m_ColorSurface : device.GetBackBufferColorSurface();
    RenderSurfaceBase* depth = target ? target->m_DepthSurface : device.GetBackBufferDepthSurface();
    int level = target && target->HasMipMap() ? mipLevel : 0;

    // The back buffer counts as 1 x 1 here, which leaves it only mip level 0 in the clamp below.
    const bool isTexture = color != nullptr && !color->backBuffer;
    const int width = isTexture ? color->width : 1;
    const int height = isTexture ? color->height : 1;
    level = std::clamp(level, 0, ComputeMipLevelCount(width, height, 1) - 1);

    RenderSurfaceBase* previousColor = device.GetActiveRenderColorSurface(0);
    RenderSurfaceBase* previousDepth = device.GetActiveRenderDepthSurface();
    // The outgoing target is resolved before the device switches away, while g_ActiveRenderTexture
    // still names it. The force flag resolves even when the colour surface stays the same.
    if ((color != previousColor || (flags & kRTActivateForceResolve) != 0) && g_ActiveRenderTexture != nullptr &&
        g_ActiveRenderTexture->m_AntiAliasing >= 2)
        g_ActiveRenderTexture->ResolveAntiAliasedSurface();
    // Force resolve becomes 8, and bits 2 and 3 of the flags move down to bits 0 and 1: flags 6
    // give 8 + 1 = 9.
    const uint32_t deviceFlags = ((flags & kRTActivateForceResolve) != 0 ? 8u : 0u) + static_cast<uint32_t>((flags / 4) % 4);
    device.SetRenderTargetsWithFlags(1, &color, depth, level, face, deviceFlags);
    // Binding the same texture surfaces again leaves the active pointer and viewport alone. The
    // back buffer never takes this exit, so its viewport is refreshed from the current window
    // rectangle.
    if (color == previousColor && depth == previousDepth && isTexture)
        return false;
    g_ActiveRenderTexture = target;
    if ((flags & kRTActivateKeepViewport) == 0)
    {
        if (isTexture)
        {
            // The viewport covers the chosen mip level: a 256 pixel side at level 2 gives 64.
            device.SetViewport(0, 0, width >> level, height >> level);
        }
        else
        {
            const Rectf& window = GetRenderManager().GetWindowRect();
            device.SetViewport(int(window.x), int(window.y), int(window.width), int(window.height));
        }
    }
    return true;
}

RenderTexture* RenderTexture::GetActive()
{
    return g_ActiveRenderTexture;
}

int64_t RenderTexture::GetTotalBytes()
{
    return g_RenderTextureBytes;
}

void RenderTexture::ReleaseAll()
{
    // Binding the back buffer first clears the active pointer when there is a device, so Release
    // does not report an active texture. The loop walks a copy, which changes to the shared list
    // cannot invalidate.
    SetActive(nullptr);
    const std::vector<RenderTexture*> list = RenderTextureList();
    for (RenderTexture* rt : list)
        rt->Release();
}

} // namespace Orvex
