/*
 * Moves one graph output through its device states: placeholder, baked copy, generated image.
 * AwakeAfterLoad picks the first content, and UploadGeneratedImage replaces it when generation
 * delivers. These paths end in Upload, which sets kUploaded so that UnloadFromDevice knows there
 * is something to delete. m_Content records which state is showing, and m_Uploaded the layout of
 * the last baked or generated image, so a new image of the same layout reuses the storage. A clone
 * waits for its first generated image before it takes the source texture's place in its material.
 */
#include "engine/shaders/procedural/objects/ProceduralTexture.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/procedural/objects/ProceduralMaterial.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/textures/TextureDevice.h"
#include "engine/textures/TextureFormat.h"

#include <algorithm>

namespace Orvex
{
namespace
{
const uint8_t kPlaceholderPixel[4] = {0xFF, 0x00, 0x00, 0xFF};

ProceduralMaterial* AsProceduralMaterial(Object* object)
{
    return object != nullptr && object->GetClassID() == kProceduralMaterialClassID
               ? static_cast<ProceduralMaterial*>(object)
               : nullptr;
}
} // namespace

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
}

ProceduralTexture::~ProceduralTexture()
{
    // The cached pointer may never have been set, so the reference is looked up by ID, without
    // loading a material just to destroy its texture.
    if (m_Material == nullptr)
        m_Material = AsProceduralMaterial(InstanceIDToObjectNoLoad(m_SubstanceMaterial.GetInstanceID()));
    if (m_Material != nullptr)
    {
        // The removal may wait for the generation worker, which may need the object mutex.
        if (ProceduralMaterialManager* manager = GetProceduralMaterialManager())
        {
            // The destructor relies on the caller holding the global object mutex: it is released
            // only around RemoveMaterial and held again before the device texture goes.
            Mutex& objects = GetGlobalObjectMutex();
            objects.Unlock();
            manager->RemoveMaterial(*m_Material);
            objects.Lock();
        }
    }
    UnloadFromDevice(false);
}

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Format, "Format");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_UsageMode, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    // Output formats above 3 are not ones generation can produce.
    if (m_Format >= 4)
        m_Format = 0;
}

ORVEX_IMPLEMENT_CLASS(ProceduralTexture)

ProceduralTexture* ProceduralTexture::Create(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* texture =
        static_cast<ProceduralTexture*>(ProduceObjectOfClass<ProceduralTexture>(label, kCreateObjectDefault));
    texture->AllocateAndAssignInstanceID();
    texture->Reset();
    // With no baked data yet, awakening uploads the 1x1 placeholder, so the new texture has
    // something on the device at once.
    texture->AwakeAfterLoad(mode);
    return texture;
}

ProceduralMaterial* ProceduralTexture::GetSubstanceMaterial()
{
    const int id = m_SubstanceMaterial.GetInstanceID();
    return id == 0 ? nullptr : AsProceduralMaterial(InstanceIDToObject(id));
}

// m_Format 0 gives 33, 2 gives 32, and the rest give RGBA32. Usage mode 3 is turned into 4, so
// running this twice changes nothing more.
void ProceduralTexture::UpdateTextureFormat()
{
    switch (m_Format)
    {
    case 0:
        m_TextureFormat = 33;
        break;
    case 2:
        m_TextureFormat = 32;
        break;
    default:
        m_TextureFormat = kTexFormatRGBA32;
        break;
    }
    if (m_UsageMode == 3)
        m_UsageMode = 4;
}

void ProceduralTexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The result is dropped: the call is there to bring the material in, and it is left out when
    // awakening on the loading thread.
    if (!(mode & kAwakeFromLoadingThread))
        GetSubstanceMaterial();
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        // Below 2 means nothing or the placeholder, so awakening again does not replace a
        // generated image (4) with the baked one.
        if (m_Content < 2)
            UploadBakedData();
    }
    else if (m_Content == kProceduralContentNone)
    {
        UploadPlaceholder();
    }
    UpdateTextureFormat();
}

void ProceduralTexture::Upload(const uint8_t* data, int size, const ProceduralTextureParameters& parameters,
                               uint32_t flags, int skipMips, int sRGB)
{
    EnsureTextureID();
    TextureUpload2D upload;
    upload.texture = m_TexID;
    upload.dimension = kTexDim2D;
    upload.data = data;
    upload.dataSize = size;
    upload.width = parameters.width;
    upload.height = parameters.height;
    upload.format = parameters.textureFormat;
    upload.mipCount = parameters.mipLevels;
    upload.uploadFlags = flags;
    upload.skipMipLevels = skipMips;
    upload.usageMode = m_UsageMode;
    upload.sRGB = sRGB;
    UploadTexture2DToDevice(upload);
    m_StateFlags |= kUploaded;
}

// m_Uploaded is not set here, so on a new texture its width stays 0 and the first real image fails
// the layout comparison and creates its own storage.
void ProceduralTexture::UploadPlaceholder()
{
    UnloadFromDevice(false);
    ProceduralTextureParameters parameters{1, 1, 1, kTexFormatARGB32};
    Upload(kPlaceholderPixel, 4, parameters, kUploadTextureCreateStorage, 0, 0);
    m_Content = kProceduralContentPlaceholder;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, false, 0);
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromDevice(false);
    Upload(m_BakedData.data(), int(m_BakedData.size()), m_BakedParameters, kUploadTextureCreateStorage, 0,
           GetSRGBFlag());
    m_Content = kProceduralContentBaked;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, m_BakedParameters.mipLevels != 1, GetSRGBFlag());
    m_Uploaded = m_BakedParameters;
    // m_BakedParameters stays filled after the bytes are dropped; ReloadToDevice reads a nonzero
    // width with empty data as a copy to fetch from disk again.
    m_BakedData.clear(); // the storage stays for the next kept copy
}

void ProceduralTexture::UploadGeneratedImage(GeneratedImage& image)
{
    if (image.mipCount == 0)
        image.mipCount = uint8_t(ComputeMipLevelCount(image.width, image.height, 1));
    ProceduralTextureParameters parameters{image.width, image.height, image.mipCount, m_TextureFormat};
    // Zero flags update the existing storage in place. A change of size, mip count or format needs
    // the old texture deleted and new storage created: going from 512x512 to 1024x1024 takes the
    // branch below, a second 512x512 image with equal mips and format does not.
    uint32_t flags = 0;
    if (parameters.width != m_Uploaded.width || parameters.height != m_Uploaded.height ||
        parameters.mipLevels != m_Uploaded.mipLevels || parameters.textureFormat != m_Uploaded.textureFormat)
    {
        UnloadFromDevice(false);
        flags = kUploadTextureCreateStorage;
    }
    const int size = ComputeMipChainSize(image.width, image.height, m_TextureFormat, image.mipCount);
    // At least the smallest level is kept: with a limit of 2, a 10-level image skips 2 and a
    // single-level one skips 0.
    const int skip = std::min(Texture::GetMasterTextureLimit(), image.mipCount - 1);
    Upload(image.pixels, size, parameters, flags, skip, GetSRGBFlag());
    m_Uploaded = parameters;

    ProceduralMaterial* material = m_Material;
    if (material != nullptr && (material->m_Flags & ProceduralMaterial::kKeepReadableCopy) &&
        (m_TextureFormat == kTexFormatRGBA32 || m_TextureFormat == kTexFormatARGB32) && image.pixels != nullptr)
    {
        m_BakedData.assign(image.pixels, image.pixels + size_t(image.width) * image.height * 4);
        m_BakedParameters = parameters;
    }
    if (m_StateFlags & kRebindInMaterial)
        RebindInMaterial();
    m_TextureSettings.Apply(m_TexID, kTexDim2D, image.mipCount != 1, GetSRGBFlag());
    m_Content = kProceduralContentGenerated;
}

// The parameter is ignored. The kUploaded test makes a second call harmless, and m_Content returns
// to none so that AwakeAfterLoad may fill the texture again.
void ProceduralTexture::UnloadFromDevice(bool)
{
    if (!(m_StateFlags & kUploaded))
        return;
    DeleteDeviceTexture(m_TexID);
    m_StateFlags &= ~uint32_t(kUploaded);
    m_Content = kProceduralContentNone;
}

// A nonzero baked width means a copy exists: bytes still in memory are uploaded, otherwise the
// object is read from disk again. A width of 0 leaves the texture as it is.
void ProceduralTexture::ReloadToDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (m_BakedData.empty())
        GetPersistentManager().ReloadFromDisk(*this);
    else
        UploadBakedData();
}

// Create runs AwakeAfterLoad on default fields, so the clone starts with the placeholder and its
// derived m_TextureFormat must be copied along with m_Format. Baked data is not copied. The
// source's texture ID is remembered for RebindInMaterial.
ProceduralTexture* ProceduralTexture::CloneForMaterial(ProceduralMaterial* material) const
{
    ProceduralTexture* clone = Create(kAwakeCreatedOrCloned, GetMemoryLabel());
    clone->m_SubstanceMaterial = PPtr<ProceduralMaterial>::FromInstanceID(material ? material->GetInstanceID() : 0);
    clone->m_Material = material;
    clone->m_SubstanceTextureUID = m_SubstanceTextureUID;
    clone->m_Type = m_Type;
    clone->m_AlphaSource = m_AlphaSource;
    clone->m_AlphaSourceUID = m_AlphaSourceUID;
    clone->m_AlphaSourceIsGrayscale = m_AlphaSourceIsGrayscale;
    clone->m_Mipmaps = m_Mipmaps;
    clone->m_Format = m_Format;
    clone->m_TextureFormat = m_TextureFormat;
    clone->m_SourceTextureID = GetTextureID();
    clone->SetName(GetName());
    clone->m_StateFlags |= kRebindInMaterial;
    clone->SetUsageMode(m_UsageMode);
    clone->SetStoredColorSpace(m_ColorSpace);
    return clone;
}

// Finds the material's slots that still hold the source's texture ID and binds this texture there.
// Names are gathered first so that SetTexture does not run while the sheet's entries are being
// iterated.
void ProceduralTexture::RebindInMaterial()
{
    if (m_Material != nullptr)
    {
        const Veltrace::PropertySheet& sheet = m_Material->GetProperties();
        std::vector<FastPropertyName> names;
        for (const auto& entry : sheet.Textures())
        {
            if (entry.second.value && entry.second.value->textureID == m_SourceTextureID)
            {
                FastPropertyName name;
                name.id = entry.first;
                names.push_back(name);
            }
        }
        for (FastPropertyName name : names)
            m_Material->SetTexture(name, this);
    }
    m_StateFlags &= ~uint32_t(kRebindInMaterial);
}

} // namespace Orvex
