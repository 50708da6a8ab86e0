#pragma once

// The texture the device renders into. It owns up to three device render
// surfaces (colour, a resolve copy for multisampling, depth) and makes them
// lazily on the first activation, grab or Create. At most one render
// texture is the active target at a time.

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/RenderTextureFormat.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureFormat.h"

#include <cstdint>

namespace Orvex
{
int64_t ComputeRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                       int dimension, bool mipMap);

// SetActive flags.
enum RenderTextureActivateFlags
{
    kRTActivateKeepViewport = 1,
    kRTActivateForceResolve = 2,
};

class RenderTexture : public Texture
{
    ORVEX_OBJECT_CLASS(RenderTexture, Texture, kRenderTextureClassID)
public:
    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    int GetMemorySize() const override { return static_cast<int>(GetRuntimeMemorySize()); }
    int64_t GetRuntimeMemorySize() const;

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(PixelImage&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    void UnloadFromDevice(bool) override {}
    void UploadToDevice() override {}

    // Settings: each refuses with an error once the surfaces exist.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int depthFormat);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetSRGBReadWrite(bool sRGB);
    void SetCreatedFromScript(bool fromScript) { m_CreatedFromScript = fromScript; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetDepthFormat() const { return m_DepthFormat; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceBase* GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthSurface; }
    // Counts every activation as a render target, new storage, discard and grab into it, so that a user
    // that knows what it left in the texture can tell whether anything may have changed it since.
    uint32_t GetActivationCount() const { return m_Activations; }

    bool Create();
    void Release();
    void DestroySurfaces();
    void DiscardContents();
    void ResolveAntiAliasedSurface();
    // Copies a rectangle of the bound target into this texture.
    void GrabPixels(int x, int y, int width, int height);
    // The texel height's sign says which way up the image is stored (negative: flipped).
    void CorrectVerticalTexelSize(bool rightSideUp);

    // A null texture means the back buffer; returns false when nothing changed.
    static bool SetActive(RenderTexture* rt, int mipLevel = 0, int face = -1, int flags = 0);
    static RenderTexture* GetActive();
    static RenderTexture* PrepareForActivation(RenderTexture* rt);
    // Bytes of all created render textures.
    static int64_t GetTotalBytes();
    static void ReleaseAll();

private:
    void UpdateTexelSize();
    bool RefuseWhenCreated(const char* message) const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = kRTFormatARGB32;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_CreatedFromScript = false;
    bool m_DepthSurfaceFlag = false;
    bool m_DepthIsTexture = false;
    bool m_Listed = false;
    TextureID m_SecondaryTexID = 0;
    RenderSurfaceBase* m_ColorSurface = nullptr;
    RenderSurfaceBase* m_ResolveSurface = nullptr;
    RenderSurfaceBase* m_DepthSurface = nullptr;
    int64_t m_RegisteredMemory = 0;
    uint32_t m_Activations = 0;
};

} // namespace Orvex
