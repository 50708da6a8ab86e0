/*
 * Holds the texels of a volume texture in one block of system memory and sends them to the device.
 * Data comes in through InitTexture, which allocates the block, or through Transfer, which reads
 * it from a stream; SetPixels then changes one level at a time. Changes reach the device through
 * Apply or UploadTexture. m_IsUploaded ties these together: it decides whether an upload creates
 * storage and whether there is a device texture to delete, so code that replaces the data first
 * drops the device texture.
 */
#include "engine/textures/Texture3D.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/textures/ImageOperations.h"
#include "engine/textures/ImagePixels.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/TextureDevice.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kMaxVolumeSize = 1024;

// Adds up the first levels of the chain, each side halving down to 1. At 4 bytes per texel, 4 x 4
// x 2 with three levels takes 128 + 16 + 4 = 148 bytes. LevelOffset uses the same sum to find
// where a level starts.
int64_t VolumeDataSize(int width, int height, int depth, int format, int levels)
{
    int64_t total = 0;
    // The leading 64-bit factor keeps the whole product in 64 bits; 1024 cubed at 4 bytes is
    // already past the 32-bit range.
    for (int i = 0; i < levels; ++i)
        total += int64_t(TextureFormatBytesPerPixel(format)) * std::max(width >> i, 1) * std::max(height >> i, 1) *
                 std::max(depth >> i, 1);
    return total;
}

} // namespace

// One routine both reads and writes, so the order of these calls is the stored layout and must
// stay the same in both directions.
template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Depth, "m_Depth");
    uint32_t format = static_cast<uint32_t>(m_Format);
    transfer.Transfer(format, "m_Format");
    m_Format = static_cast<int32_t>(format);
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Align();
    // A value read here is not stored back; when reading, m_DataSize is set further down from the
    // byte count that comes with the image data.
    uint32_t dataSize = static_cast<uint32_t>(m_DataSize);
    transfer.Transfer(dataSize, "m_DataSize");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    uint32_t size = m_Data ? static_cast<uint32_t>(m_DataSize) : 0;
    transfer.TransferTypelessData(size, "image data");
    if constexpr (TransferFunction::kIsReading)
    {
        // The header fields already describe the new texture, so the old texels and the device
        // copy no longer match them and go first.
        FreeData();
        DeleteDeviceTexture3D();
        // The byte count must fit in the object and cover the levels the header describes.
        const bool sane = m_Width > 0 && m_Width <= kMaxVolumeSize && m_Height > 0 && m_Height <= kMaxVolumeSize &&
                          m_Depth > 0 && m_Depth <= kMaxVolumeSize && m_Format >= 1 && m_Format <= 9 &&
                          int64_t(size) >= VolumeDataSize(m_Width, m_Height, m_Depth, m_Format, CountMipmaps());
        if (size > transfer.GetCursor().GetRemaining() || (size > 0 && !sane))
        {
            ErrorStringObject("Texture data does not match its size and format", GetInstanceID());
            // Steps over the bytes with a null target so that reading goes on after them, and
            // never past what the stream has left. The texture ends up without data.
            transfer.TransferTypelessDataBytes(std::min<size_t>(size, transfer.GetCursor().GetRemaining()), nullptr);
        }
        else if (size > 0)
        {
            // One texel of spare room follows the counted bytes and isn't part of m_DataSize.
            m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(
                kMemTexture, size_t(size) + static_cast<size_t>(TextureFormatBytesPerPixel(m_Format)), 32));
            m_DataSize = static_cast<int32_t>(size);
            transfer.TransferTypelessDataBytes(size, m_Data);
        }
        // The lower bound of 1 avoids a division by zero when the header holds an empty size.
        SetTexelSize(1.0f / static_cast<float>(std::max(m_Width, 1)), 1.0f / static_cast<float>(std::max(m_Height, 1)));
    }
    else
    {
        transfer.TransferTypelessDataBytes(size, m_Data);
    }
}

ORVEX_IMPLEMENT_CLASS(Texture3D)

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
}

Texture3D::~Texture3D()
{
    FreeData();
    // Named with its class because a virtual call in a destructor doesn't reach further derived
    // classes anyway.
    Texture3D::ReleaseResources();
}

// Resets pointer and size together, so it can be called again without harm and GetMemorySize
// reports 0 afterwards.
void Texture3D::FreeData()
{
    if (m_Data)
        ORVEX_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
}

// Clearing m_IsUploaded makes the next UploadTexture create storage again.
void Texture3D::DeleteDeviceTexture3D()
{
    if (m_IsUploaded)
        DeleteDeviceTexture(m_TexID);
    m_IsUploaded = false;
}

bool Texture3D::ReleaseResources()
{
    DeleteDeviceTexture3D();
    return Texture::ReleaseResources();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings = GLTextureSettings{};
}

// Depth counts as well, so a deep but narrow volume still gets a level for each halving of its
// depth.
int Texture3D::CountMipmaps() const
{
    return m_MipMap ? ComputeMipLevelCount(m_Width, m_Height, m_Depth) : 1;
}

int Texture3D::LevelOffset(int level) const
{
    return static_cast<int>(VolumeDataSize(m_Width, m_Height, m_Depth, m_Format, level));
}

// The argument is ignored: system data stays in memory, and UploadToDevice can bring the texture
// back from it.
void Texture3D::UnloadFromDevice(bool)
{
    DeleteDeviceTexture3D();
}

// Replaces the texture with a new one of the given size. Returns false, after an error message,
// for sides that aren't powers of two, an unusable format or a side above kMaxVolumeSize, and
// without a message when memory runs out.
bool Texture3D::InitTexture(int width, int height, int depth, int format, bool mipMap)
{
    if (!Orvex::IsPowerOfTwo(width) || !Orvex::IsPowerOfTwo(height) || !Orvex::IsPowerOfTwo(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > 9 || !TextureFormatIsValid(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxVolumeSize || height > kMaxVolumeSize || depth > kMaxVolumeSize)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = mipMap;
    const int64_t size = VolumeDataSize(width, height, depth, format, CountMipmaps());
    const size_t spare = static_cast<size_t>(TextureFormatBytesPerPixel(format));
    // Asks for null on exhaustion, so a large request can fail with a return value.
    uint8_t* data = static_cast<uint8_t*>(AllocateWithLabelAndOptions(
        static_cast<size_t>(size) + spare, 32, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory, "", 0));
    if (!data)
        return false;
    // New texels hold this fixed byte until they are written; the spare bytes after them are not
    // set.
    std::memset(data, 0xCD, static_cast<size_t>(size));
    // The old block is given up only once the new one exists. Dropping the device texture forces
    // storage of the new size at the next upload.
    FreeData();
    DeleteDeviceTexture3D();
    m_Data = data;
    m_DataSize = static_cast<int32_t>(size);
    EnsureTextureID();
    SetTexelSize(1.0f / static_cast<float>(std::max(width, 1)), 1.0f / static_cast<float>(std::max(height, 1)));
    return true;
}

bool Texture3D::UploadTexture(bool force)
{
    if (!GetGraphicsCaps().has3DTexture)
        return false;
    EnsureTextureID();
    TextureUpload3D upload;
    upload.texture = m_TexID;
    upload.data = m_Data;
    upload.dataSize = m_DataSize;
    upload.width = m_Width;
    upload.height = m_Height;
    upload.depth = m_Depth;
    upload.format = m_Format;
    upload.mipCount = CountMipmaps();
    // An existing texture is updated in its present storage unless the caller forces new storage.
    upload.uploadFlags = (force || !m_IsUploaded) ? uint32_t(kUploadTextureCreateStorage) : 0u;
    if (m_Data)
        UploadTexture3DToDevice(upload);
    ApplySettings();
    m_IsUploaded = true;
    return true;
}

void Texture3D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A newly created or cloned object without data has nothing to send yet; other modes go on to
    // the upload.
    if ((mode & ~kAwakeCreatedOrCloned) == 0 && !m_Data)
        return;
    UploadTexture(false);
}

// Rebuilds the lower levels from level 0 if asked, then uploads. For a compressed format the
// rebuild is refused with an error, but the upload still takes place.
void Texture3D::Apply(bool updateMipMaps)
{
    if (updateMipMaps && m_MipMap && m_Data)
    {
        if (TextureFormatIsCompressed(m_Format))
            ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        else
            BuildMipChain(m_Data, m_Width, m_Height, m_Depth, m_Format);
    }
    UploadTexture(false);
}

// Treats a level as one tall image with its slices stacked, which works because they lie one after
// another in memory. Level 1 of an 8 x 8 x 4 volume is addressed as 4 x 8: two slices of four
// rows.
void Texture3D::SetPixels(int count, const ColorRGBAf* colors, int mipLevel)
{
    if (count == 0 || !colors)
        return;
    if (!m_Data)
    {
        ErrorStringObject("Texture has no data", GetInstanceID());
        return;
    }
    if (mipLevel < 0 || mipLevel >= CountMipmaps())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return;
    }
    const int w = std::max(m_Width >> mipLevel, 1);
    const int h = std::max(m_Height >> mipLevel, 1) * std::max(m_Depth >> mipLevel, 1);
    const ImageData level{m_Data + LevelOffset(mipLevel), w, h, m_Format};
    SetImagePixels(level, 0, 0, w, h, count, colors);
}

// Shows the volume as a flat image by stretching the first slice of level 0 over destination; the
// image index is ignored.
bool Texture3D::ExtractImage(PixelImage& destination, int) const
{
    if (!m_Data)
        return false;
    const PixelImage slice(m_Width, m_Height, ComputeRowBytes(m_Width, m_Format), m_Format, m_Data);
    destination.BlitImage(slice, kBlitBilinearScale);
    return true;
}

} // namespace Orvex
