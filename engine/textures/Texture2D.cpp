/*
 * Manages the texel memory and the two device texture IDs of a 2D texture, from creation or
 * loading to release. InitTexture and the reading side of Transfer both replace the texels, then
 * derive the device size and texel size from the header. Textures loaded on another thread pass
 * through a mutex-guarded queue that UploadQueuedTextures drains, and AwakeAfterLoad uploads what
 * has not been uploaded by then. Device textures must be deleted before their IDs are given back,
 * and texel memory is freed under the label it was allocated with.
 */
#include "engine/textures/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/Mutex.h"
#include "engine/base/Thread.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/textures/ImageOperations.h"
#include "engine/textures/TextureDevice.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace
{
constexpr int kMaxTextureSize = 10000;
// Up to 524288 bytes of queued images are uploaded with the queue unlocked; see
// UploadQueuedTextures.
constexpr int kQueueUnlockedBytes = 0x80000;

// The mutex and the queue are function statics, built on first use, so static initialization order
// does not matter. Hold the mutex for every access to the queue.
Mutex& UploadQueueMutex()
{
    static Mutex mutex;
    return mutex;
}

std::vector<Texture2D*>& UploadQueue()
{
    static std::vector<Texture2D*> queue;
    return queue;
}

// Allocation and release both ask here, so the answer must not change while an object holds texel
// data.
MemoryLabel TexelLabel(const Object& object)
{
    return object.GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

} // namespace

// The order of the fields and their names are the stored form. m_UsageMode is stored as
// "m_LightmapFormat", and renaming that string would lose the value in existing data.
template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize");
    transfer.Transfer(m_TextureFormat, "m_TextureFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed");
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount");
    transfer.Transfer(m_TextureDimension, "m_TextureDimension");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_UsageMode, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    uint32_t size = 0;
    // The spare pixel behind the images is not written. Without texel data the size is 0.
    if constexpr (TransferFunction::kIsWriting)
        size = m_TexData ? static_cast<uint32_t>(m_CompleteImageSize) * static_cast<uint32_t>(m_ImageCount) : 0;
    transfer.TransferTypelessData(size, "image data");
    if constexpr (TransferFunction::kIsReading)
    {
        // An object can be read again while in use, as UploadToDevice does through ReloadFromDisk,
        // so the old texels and device textures go first.
        FreeTextureData();
        DeleteDeviceTextures();
        // The count comes from the file: it must fit in what is left of the
        // object and cover the images the header describes.
        // Sizes are only computed for a header within range: garbage ones overflow.
        const bool inRange = m_Width >= 0 && m_Width <= kMaxTextureSize && m_Height >= 0 &&
                             m_Height <= kMaxTextureSize && TextureFormatIsValid(m_TextureFormat);
        const int64_t needed = !inRange ? 0
                               : m_MipMap ? int64_t(ComputeFullMipChainSize(m_Width, m_Height, m_TextureFormat))
                                          : int64_t(ComputeImageSize(m_Width, m_Height, m_TextureFormat));
        // A header with a size needs at least one image; an empty texture needs no data.
        const bool empty = size == 0 && (m_Width == 0 || m_Height == 0);
        // The product is taken in 64 bits so that it cannot wrap. For example, a 4x4 four-byte
        // image without mips needs 64 bytes, and six of them need a size of at least 384.
        const bool sane = inRange && m_ImageCount >= 1 && m_ImageCount <= 6 && m_CompleteImageSize >= needed &&
                          int64_t(m_CompleteImageSize) * m_ImageCount <= int64_t(size);
        const bool refused = size > transfer.GetCursor().GetRemaining() || !(sane || empty);
        if (refused)
        {
            ErrorStringObject("Texture data does not match its size and format", GetInstanceID());
            // The length is clamped because the size itself may be the wrong value.
            transfer.TransferTypelessDataBytes(std::min<size_t>(size, transfer.GetCursor().GetRemaining()), nullptr);
        }
        if (refused || !sane)
        {
            // Nothing of a refused or empty header may size a later access.
            m_Width = 0;
            m_Height = 0;
            m_CompleteImageSize = 0;
            m_ImageCount = 0;
        }
        if (!refused)
        {
            m_TexData = AllocateTextureData(size, m_TextureFormat, false);
            m_TexDataSize = static_cast<int>(size);
            transfer.TransferTypelessDataBytes(size, m_TexData);
        }
        m_GLWidth = ComputeDeviceTextureSize(m_Width, m_MipMap, m_TextureFormat);
        m_GLHeight = ComputeDeviceTextureSize(m_Height, m_MipMap, m_TextureFormat);
        // The lower bound of 1 keeps an empty texture from dividing by zero.
        SetTexelSize(1.0f / static_cast<float>(std::max(m_GLWidth, 1)),
                     1.0f / static_cast<float>(std::max(m_GLHeight, 1)));
        UpdatePowerOfTwo();
    }
    else
    {
        transfer.TransferTypelessDataBytes(size, m_TexData);
    }
}

ORVEX_IMPLEMENT_CLASS(Texture2D)

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (IsGfxDevice())
        m_SecondTexID = GetGfxDevice()->CreateTextureID();
}

Texture2D::~Texture2D()
{
    {
        // Taken out of the queue first, so that a later UploadQueuedTextures does not pick up a
        // destroyed texture.
        Mutex::AutoLock lock(UploadQueueMutex());
        std::erase(UploadQueue(), this);
    }
    FreeTextureData();
    DeleteDeviceTextures();
    Texture2D::ReleaseResources();
}

// Allocates one pixel more than asked: 64 bytes of four-byte pixels take 68. Neither the fill nor
// m_TexDataSize covers that pixel. Returns null when memory runs out, so callers have to check.
uint8_t* Texture2D::AllocateTextureData(size_t size, int format, bool fill)
{
    const size_t spare = static_cast<size_t>(TextureFormatBytesPerPixel(format));
    uint8_t* data = static_cast<uint8_t*>(AllocateWithLabelAndOptions(size + spare, 32, TexelLabel(*this),
                                                                      kAllocateOptionReturnNullIfOutOfMemory, "", 0));
    if (data && fill)
        std::memset(data, 0xCD, size);
    return data;
}

void Texture2D::FreeTextureData()
{
    if (m_TexData)
        FreeWithLabel(m_TexData, TexelLabel(*this));
    m_TexData = nullptr;
    m_TexDataSize = 0;
}

// Needs both IDs still valid, so it runs before they are freed. The flags are cleared, which makes
// a second call harmless.
void Texture2D::DeleteDeviceTextures()
{
    if (m_IsUploaded)
        DeleteDeviceTexture(m_TexID);
    if (m_PaddedUploaded)
        DeleteDeviceTexture(m_SecondTexID);
    m_IsUploaded = false;
    m_PaddedUploaded = false;
}

bool Texture2D::ReleaseResources()
{
    DeleteDeviceTextures();
    if (m_SecondTexID != 0 && IsGfxDevice())
        GetGfxDevice()->FreeTextureID(m_SecondTexID);
    m_SecondTexID = 0;
    return Texture::ReleaseResources();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings = GLTextureSettings{};
}

void Texture2D::UpdatePowerOfTwo()
{
    // The qualifier is needed because the member IsPowerOfTwo hides the free function.
    m_PowerOfTwo = Orvex::IsPowerOfTwo(m_Width) && Orvex::IsPowerOfTwo(m_Height);
    // At support level 1 a texture without mips keeps its odd size on the device, and such sizes
    // only work clamped. This overwrites the stored wrap mode. With mips the size is raised to a
    // power of two, so wrapping can stay.
    if (!m_PowerOfTwo && !m_MipMap && GetGraphicsCaps().npotTextureLevel == 1)
        m_TextureSettings.wrapMode = kTexWrapClamp;
}

// Gives the device size of one edge. It is first rounded up to whole blocks: 5 with a block edge
// of 4 becomes 8. Level 2 then keeps it, level 1 keeps it only without mips, and level 0 raises it
// to a power of two, so 100 becomes 128.
int Texture2D::ComputeDeviceTextureSize(int size, bool hasMipMaps, int format) const
{
    const int edge = TextureFormatBlockEdge(format);
    int r = (size + edge - 1) / edge * edge;
    const int level = GetGraphicsCaps().npotTextureLevel;
    // Some devices take odd sizes at level 1 but not for compressed formats, so those are raised
    // even without mips.
    if (GetTextureDeviceHooks().npotRestrictedExcludesCompressed && TextureFormatIsCompressed(format) && level < 2)
        r = NextPowerOfTwo(r);
    if (hasMipMaps ? level == 2 : level > 0)
        return r;
    return NextPowerOfTwo(r);
}

// Must agree with ComputeDeviceTextureSize: true where that function keeps a size that is not a
// power of two.
bool Texture2D::IsNonPowerOfTwoUsable() const
{
    const int level = GetGraphicsCaps().npotTextureLevel;
    if (level == 0)
        return false;
    if (level == 1 && GetTextureDeviceHooks().npotRestrictedExcludesCompressed &&
        TextureFormatIsCompressed(m_TextureFormat))
        return false;
    return m_MipMap ? level == 2 : level > 0;
}

int Texture2D::CountMipmaps() const
{
    // Counts levels of the device size, while GetImageReference counts those of the stored size.
    // The two can differ when the image is scaled for the device.
    return m_MipMap ? ComputeMipLevelCount(m_GLWidth, m_GLHeight, 1) : 1;
}

TextureID Texture2D::GetTextureID() const
{
    // When a padded copy is on the device it is the one shown, and m_TexID holds the other copy.
    return m_PaddedUploaded ? m_SecondTexID : m_TexID;
}

// Everything that can fail happens before the object is touched, so on false the old texture is
// still intact. Existing texel data is replaced in any case; the keep-data flag only spares the
// device textures.
bool Texture2D::InitTexture(int width, int height, int format, int flags, int imageCount, intptr_t nativeTexture)
{
    // The cast turns negative sizes into huge ones, so one comparison rejects both.
    if (static_cast<unsigned>(width) > kMaxTextureSize || static_cast<unsigned>(height) > kMaxTextureSize)
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!TextureFormatIsValid(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMaps = (flags & kTextureCreateMipMaps) != 0;
    const int64_t imageSize =
        mipMaps ? ComputeFullMipChainSize(width, height, format) : ComputeImageSize(width, height, format);
    const int64_t total = imageSize * imageCount;
    // Sizes and offsets are kept as int, so the total with its spare pixel must fit. At
    // 10000x10000 and four bytes a pixel, five images take 2,000,000,000 bytes and pass, while six
    // take 2,400,000,000 and are refused.
    if (imageCount < 0 || total + TextureFormatBytesPerPixel(format) > std::numeric_limits<int32_t>::max())
        return false;
    uint8_t* data = nullptr;
    // A native texture brings its own contents, so no system copy is made and m_TexData stays
    // null.
    if (nativeTexture == 0)
    {
        data = AllocateTextureData(static_cast<size_t>(total), format, true);
        if (!data)
            return false;
    }
    if ((flags & kTextureCreateKeepData) == 0)
    {
        FreeTextureData();
        DeleteDeviceTextures();
    }
    else if (m_TexData)
    {
        FreeTextureData();
    }
    // The texture may have been made before there was a device, and registering the native texture
    // needs an ID.
    EnsureTextureID();
    if (nativeTexture != 0 && IsGfxDevice())
        GetGfxDevice()->RegisterNativeTexture(m_TexID, static_cast<uint32_t>(nativeTexture));
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = static_cast<int>(imageSize);
    m_TexData = data;
    m_TexDataSize = data ? static_cast<int>(total) : 0;
    m_MipMap = mipMaps;
    m_CreationFlags = flags;
    m_ImageCount = imageCount;
    // Uses the new size and mip flag, so it has to follow their assignment.
    UpdatePowerOfTwo();
    m_GLWidth = ComputeDeviceTextureSize(width, mipMaps, format);
    m_GLHeight = ComputeDeviceTextureSize(height, mipMaps, format);
    SetTexelSize(1.0f / static_cast<float>(std::max(m_GLWidth, 1)), 1.0f / static_cast<float>(std::max(m_GLHeight, 1)));
    return true;
}

int Texture2D::ImageOffset(int imageIndex, int mipLevel) const
{
    // Images lie one after another, each with its whole mip chain. For a 4x4 four-byte texture
    // with tightly packed mips an image takes 64 + 16 + 4 = 84 bytes, so level 1 of image 1 starts
    // at 84 + 64 = 148.
    return imageIndex * m_CompleteImageSize + ComputeMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
}

bool Texture2D::GetImageReference(PixelImage& image, int imageIndex, int mipLevel) const
{
    if (!m_TexData || TextureFormatIsCompressed(m_TextureFormat))
        return false;
    if (imageIndex < 0 || imageIndex >= m_ImageCount || mipLevel < 0 ||
        mipLevel >= (m_MipMap ? ComputeMipLevelCount(m_Width, m_Height, 1) : 1))
        return false;
    // Each level halves the edge, but never below 1: level 5 of a 100x30 image is 3x1.
    const int w = std::max(m_Width >> mipLevel, 1);
    const int h = std::max(m_Height >> mipLevel, 1);
    // The view points into m_TexData and is dead once the texels are freed or replaced.
    image = PixelImage(w, h, ComputeRowBytes(w, m_TextureFormat), m_TextureFormat,
                       m_TexData + ImageOffset(imageIndex, mipLevel));
    return image.GetData() != nullptr;
}

void Texture2D::ApplySettings()
{
    // The base call reaches the padded copy through GetTextureID, so the main texture needs its
    // own call to stay in step.
    Texture::ApplySettings();
    if (m_PaddedUploaded)
        m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetSRGBFlag());
}

void Texture2D::RebuildMipMap()
{
    if (!m_TexData || !m_MipMap)
        return;
    if (TextureFormatIsCompressed(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    // Each image has its own chain, so they are rebuilt separately from their level 0.
    for (int i = 0; i < m_ImageCount; ++i)
        BuildMipChain(m_TexData + static_cast<size_t>(i) * m_CompleteImageSize, m_Width, m_Height, 1, m_TextureFormat);
}

void Texture2D::ApplyWithMipmaps()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::ApplyWithoutMipmaps()
{
    UploadTexture(false);
}

void Texture2D::UnloadFromDevice(bool keepData)
{
    // With its texels released the device copy is the only one left, and UploadToDevice could not
    // restore it. Only a caller passing keepData gets it deleted.
    if (m_DataReleased && !keepData)
        return;
    DeleteDeviceTextures();
}

void Texture2D::UploadToDevice()
{
    if (m_DataReleased)
        return;
    // A readable texture is uploaded from memory and not reloaded, since a reload would discard
    // changes made to its pixels.
    if (m_TexData || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    if (!HasPersistentManager())
        return;
    // Reading from disk overwrites the settings, so those changed at run time are saved and put
    // back, then sent to the device.
    const GLTextureSettings settings = m_TextureSettings;
    GetPersistentManager().ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A texture that was just created or cloned and has no texels has nothing to upload yet.
    if ((mode & ~kAwakeCreatedOrCloned) == 0 && !m_TexData)
        return;
    // The queue has already uploaded it, so a second upload would be wasted.
    if ((mode & kAwakeFromLoadingThread) && m_IsUploaded)
        return;
    UploadTexture(false);
}

void Texture2D::ThreadAwake()
{
    {
        Mutex::AutoLock lock(UploadQueueMutex());
        UploadQueue().push_back(this);
    }
    // Sleeps after the lock is released, so the thread draining the queue can take it.
    ThreadSleep(0.001);
}

void Texture2D::UploadQueuedTextures()
{
    Mutex& mutex = UploadQueueMutex();
    mutex.Lock();
    std::vector<Texture2D*> textures;
    // The swap empties the shared queue in one step, so each entry is handled by a single call.
    textures.swap(UploadQueue());
    int64_t total = 0;
    // Adds the size of one image per texture, so further images do not count towards the limit.
    for (Texture2D* texture : textures)
        total += texture->m_CompleteImageSize;
    bool locked = true;
    // A small batch is uploaded unlocked, so loading can go on. For a larger one the mutex stays
    // held, and ThreadAwake blocks until the uploads are done, which keeps more texels from piling
    // up.
    if (total <= kQueueUnlockedBytes)
    {
        mutex.Unlock();
        locked = false;
    }
    for (Texture2D* texture : textures)
    {
        // The texels may be missing, for example when the allocation failed.
        if (texture->m_TexData)
            texture->UploadTexture(false);
    }
    if (locked)
        mutex.Unlock();
}

bool Texture2D::ExtractImage(PixelImage& destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
}

} // namespace Orvex
