/*
 * Declares a texture whose saved fields choose a graph output, its alpha source and its format,
 * and whose unsaved fields track what is on the device. Size and mip queries answer from
 * m_Uploaded, so they describe the last baked or generated image, not the placeholder. The 64-bit
 * UIDs let packing change the current identifier while the package's stays available to start
 * from. Content changes go through the Upload methods and UnloadFromDevice, which keep m_Content,
 * kUploaded and the device texture in step.
 */
#pragma once

// The texture that receives one output of a procedural material's graph.
// It shows a 1x1 placeholder until something better exists, its baked copy
// when the asset carries one, or the image generation produced.

#include "engine/core/object/PPtr.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/shaders/procedural/ProceduralMaterialManager.h"
#include "engine/shaders/procedural/objects/SubstanceArchive.h"
#include "engine/textures/Texture.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class ProceduralMaterial;

// Layout of an image. Serves both as the saved description of the baked copy, where width 0 means
// there is none, and as the record compared with the next generated image.
struct ProceduralTextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 60;

    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// AwakeAfterLoad compares these by order: values below 2 may be replaced by the baked copy, so a
// new value must be placed on the right side of 2.
enum ProceduralTextureContent
{
    kProceduralContentNone = 0,
    kProceduralContentPlaceholder = 1,
    kProceduralContentBaked = 3,
    kProceduralContentGenerated = 4,
};

class ProceduralTexture : public Texture
{
    ORVEX_OBJECT_CLASS(ProceduralTexture, Texture, kProceduralTextureClassID)
public:
    enum StateFlags : uint32_t
    {
        kUploaded = 0x2,
        // Set on a clone until its first generated image is bound into the material in place of
        // the source texture.
        kRebindInMaterial = 0x4,
    };

    ProceduralTexture(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static ProceduralTexture* Create(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override { UpdateTextureFormat(); }
    bool QueryClassTrait() const override { return false; }
    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(PixelImage&, int) const override { return false; }
    int GetDataWidth() const override { return m_Uploaded.width; }
    int GetDataHeight() const override { return m_Uploaded.height; }
    bool HasMipMap() const override { return m_Uploaded.mipLevels != 1; }
    int CountMipmaps() const override { return m_Uploaded.mipLevels; }
    void UnloadFromDevice(bool keepData) override;
    void UploadToDevice() override { ReloadToDevice(); }
    void ReloadToDevice();

    void UpdateTextureFormat();
    void UploadPlaceholder();
    void UploadBakedData();
    void UploadGeneratedImage(GeneratedImage& image);
    ProceduralTexture* CloneForMaterial(ProceduralMaterial* material) const;
    void RebindInMaterial();
    // Resolves the saved reference on each call and leaves m_Material untouched; a zero ID or an
    // object of another class gives null.
    ProceduralMaterial* GetSubstanceMaterial();
    void SetCachedMaterial(ProceduralMaterial* material) { m_Material = material; }
    ProceduralMaterial* GetCachedMaterial() const { return m_Material; }
    void ResetUploadedParameters() { m_Uploaded = ProceduralTextureParameters(); }

    // Identifiers: the low half is the current (linked) one, the high half the package's.
    uint32_t GetPackageIdentifier() const { return uint32_t(m_SubstanceTextureUID >> 32); }
    uint32_t GetCurrentIdentifier() const { return uint32_t(m_SubstanceTextureUID); }
    // Replaces the low half only: 0x0000002A00000007 with id 9 becomes 0x0000002A00000009, and the
    // package half 0x2A survives.
    void SetCurrentIdentifier(uint32_t id) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | id; }
    uint32_t GetPackageAlphaIdentifier() const { return uint32_t(m_AlphaSourceUID >> 32); }
    uint32_t GetCurrentAlphaIdentifier() const { return uint32_t(m_AlphaSourceUID); }
    void SetCurrentAlphaIdentifier(uint32_t id) { m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | id; }
    void SetPackageAlphaIdentifier(uint32_t id)
    {
        m_AlphaSourceUID = (uint64_t(id) << 32) | (m_AlphaSourceUID & 0xFFFFFFFFull);
    }

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    uint64_t m_SubstanceTextureUID = 0;
    // The identifier from just before the shuffle renamed this output; packing selects the output
    // by it.
    uint32_t m_SelectIdentifier = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    // Outside usage modes 3 and 4, picks the channel alpha is read from: 0 when true, 3 when
    // false.
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    int32_t m_Format = 0;
    int32_t m_TextureFormat = 0;
    uint32_t m_StateFlags = 0;
    int32_t m_Content = kProceduralContentNone;
    ProceduralTextureParameters m_Uploaded;
    std::vector<uint8_t> m_BakedData;
    ProceduralTextureParameters m_BakedParameters;
    TextureID m_SourceTextureID = 0;

private:
    void Upload(const uint8_t* data, int size, const ProceduralTextureParameters& parameters, uint32_t flags,
                int skipMips, int sRGB);

    // Cached without ownership and possibly null.
    ProceduralMaterial* m_Material = nullptr;
};

} // namespace Orvex
