#pragma once

// The abstract base of every texture asset: sampler settings, the device
// texture ID, colour-space and usage tags, texel size, and the material
// slots that show the texture. Also the three controls that act on all
// textures at once: anisotropy limits, the master texture limit and the
// reload after the device lost its contents.

#include "engine/core/object/NamedObject.h"
#include "engine/textures/TextureSettings.h"

#include <vector>

namespace Orvex
{
class PixelImage;
class Texture;

// A material slot showing a texture. The texture keeps a pointer to it and
// tells it when its UV scale or mip bias change.
struct TextureUser
{
    Texture* texture = nullptr;
    int index = -1; // position in the texture's users
    void (*uvScaleChanged)(TextureUser& user, float u, float v) = nullptr;
    void (*mipBiasChanged)(TextureUser& user, float bias) = nullptr;
};

// Usage mode 6: uploads pad a non-power-of-two image instead of scaling it.
constexpr int kTexUsagePadded = 6;

class Texture : public NamedObject
{
    ORVEX_OBJECT_CLASS(Texture, NamedObject, kTextureClassID)
public:
    Texture(MemoryLabel label, ObjectCreationMode mode);
    ~Texture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool ReleaseResources() override;
    void Reset() override;
    bool QueryClassTrait() const override { return true; }

    virtual int GetDimension() const = 0;
    virtual bool ExtractImage(PixelImage& destination, int imageIndex) const = 0;
    virtual TextureID GetTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool IsNonPowerOfTwoUsable() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipmaps() const = 0;
    virtual void ApplySettings();
    virtual void UnloadFromDevice(bool keepData) = 0;
    virtual void UploadToDevice() = 0;

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetAnisoLevel(int level);
    void SetMipMapBias(float bias);
    void SetUsageMode(int mode);
    void SetStoredColorSpace(int colorSpace);
    void SetStoredColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    int GetUsageMode() const { return m_UsageMode; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // The sRGB flag of uploads and sampler state: the colour space while rendering linear.
    int GetSRGBFlag() const;
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    void SetUVScale(float u, float v);

    void AddUser(TextureUser& user);
    void RemoveUser(TextureUser& user);
    void ForgetUsers();
    int GetUserCount() const { return static_cast<int>(m_Users.size()); }
    void NotifyUVScaleChanged();
    void NotifyMipBiasChanged();

    static void SetAnisotropicFiltering(int mode, bool force);
    static int GetAnisotropicFiltering();
    static void SetMasterTextureLimit(int limit, bool reloadNow);
    static int GetMasterTextureLimit();
    static void ReloadAll(bool unload, bool upload);

protected:
    // The ID is taken when a device exists; textures made without one get it later.
    void EnsureTextureID();
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int32_t m_UsageMode = 0;
    int32_t m_ColorSpace = 0;

private:
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    std::vector<TextureUser*> m_Users;
};

// Class ID of procedural textures, which the global reloads leave alone.
constexpr int kProceduralTextureClassID = 186;

} // namespace Orvex
