/*
 * Validates, uploads and rebuilds the mips of a texture made of six equal square images stored
 * back to back. InitTexture fixes that shape and the other methods rely on it: face n starts n *
 * m_CompleteImageSize bytes into m_TexData. Pixel storage, sizes and the texture ID come from
 * Texture2D, while the source texture list is only sized and transferred here.
 */
#include "engine/textures/Cubemap.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/textures/ImageOperations.h"
#include "engine/textures/TextureDevice.h"

namespace Orvex
{
template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    // Base fields go first and the list after them; another order would not match data stored with
    // this one.
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(Cubemap)

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode)
{
    m_SourceTextures.resize(6);
}

bool Cubemap::InitTexture(int width, int height, int format, int flags, int, intptr_t nativeTexture)
{
    if (!Orvex::IsPowerOfTwo(width) || !Orvex::IsPowerOfTwo(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    // The caller's image count is ignored and six is passed on; width serves for both sides, which
    // are equal by now.
    return Texture2D::InitTexture(width, width, format, flags, 6, nativeTexture);
}

void Cubemap::UploadTexture(bool force)
{
    if (!m_TexData)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    if (m_GLWidth != m_GLHeight || m_ImageCount != 6)
        ErrorString("GetGLWidth() != GetGLHeight() || m_ImageCount != 6");
    EnsureTextureID();
    TextureUploadCube upload;
    upload.texture = m_TexID;
    upload.data = m_TexData;
    upload.dataSize = 6 * m_CompleteImageSize;
    upload.faceDataSize = m_CompleteImageSize;
    upload.size = m_GLWidth;
    upload.format = m_TextureFormat;
    upload.mipCount = CountMipmaps();
    upload.uploadFlags = (force || !m_IsUploaded) ? uint32_t(kUploadTextureCreateStorage) : 0u;
    upload.sRGB = GetSRGBFlag();
    // A cube map whose data does not hold six faces is not handed to the device.
    if (m_ImageCount == 6 && m_TexDataSize >= upload.dataSize)
        UploadTextureCubeToDevice(upload);
    m_TextureSettings.wrapMode = kTexWrapClamp;
    ApplySettings();
    m_IsUploaded = true;
    // This has to follow the device call, which reads m_TexData.
    if (!m_IsReadable)
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    if (!m_TexData || !m_MipMap)
        return;
    if (TextureFormatIsCompressed(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != 6)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each face is handed over as a single image. With 1000 bytes per face, face 2 starts at byte
    // 2000.
    for (int face = 0; face < 6; ++face)
        BuildMipChain(m_TexData + static_cast<size_t>(face) * m_CompleteImageSize, m_Width, m_Width, 1,
                      m_TextureFormat);
}

} // namespace Orvex
