/*
 * Keeps the CPU image and the GPU texture of a video whose frames arrive one after another.
 * InitVideoMemory comes first: it fixes the frame, GL and padded sizes, allocates the image and
 * creates the GPU texture. After that a subclass's UpdateFrame calls UploadFrame for a new frame,
 * which pads the image's edges and sends it to the device. Constructor and destructor maintain a
 * shared list of live textures, which the static calls walk.
 */
#include "engine/audio/BaseVideoTexture.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/PixelImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Orvex
{
namespace
{
std::vector<BaseVideoTexture*>& AllTextures()
{
    // Built on first use, so a texture constructed during static initialisation still finds a
    // list.
    static std::vector<BaseVideoTexture*> textures;
    return textures;
}

int NextPowerOfTwoAtLeast(int value)
{
    // 640 gives 1024, 1024 stays as it is, and zero or less gives 1. The 1 << 30 bound ends the
    // loop before the shift overflows int.
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

GfxDevice* Device()
{
    return IsGfxDevice() ? GetGfxDevice() : nullptr;
}

} // namespace

BaseVideoTexture::BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    AllTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    ReleaseVideoMemory();
    auto& list = AllTextures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (GfxDevice* device = Device(); device != nullptr && m_TexID != 0)
        device->DeleteTexture(m_TexID);
}

bool BaseVideoTexture::ReleaseResources()
{
    return Texture::ReleaseResources();
}

int BaseVideoTexture::GetBufferTextureFormat() const
{
    // An override must keep to four bytes per pixel, because the image is allocated and strided as
    // 32-bit values.
    return kTexFormatARGB32;
}

void BaseVideoTexture::SetReadable(bool readable)
{
    // The base CanSetReadable returns its argument, so turning readability off takes an override
    // that allows it. A refused change leaves the old state.
    if (CanSetReadable(readable))
        m_Readable = readable;
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    m_Width = width;
    m_Height = height;
    // Without NPOT support a 640x480 frame gets a 1024x512 texture and a padded size of 641x481.
    // With it the texture is 640x480 and min leaves no room for padding.
    const bool npot = GetGraphicsCaps().npotTextureLevel > 0;
    m_GLWidth = npot ? width : NextPowerOfTwoAtLeast(width);
    m_GLHeight = npot ? height : NextPowerOfTwoAtLeast(height);
    m_PaddedWidth = std::min(width + 1, m_GLWidth);
    m_PaddedHeight = std::min(height + 1, m_GLHeight);

    if (m_Readable)
    {
        if (m_PaddedHeight == INT_MAX)
        {
            ErrorString("integer overflow in addition");
            return;
        }
        // One spare row is allocated ahead of the image, so a 641x481 padded size takes 641 * 482
        // = 308962 pixels. The product is formed in 64 bits, and the 1 << 30 limit keeps the byte
        // size below 4 GiB.
        const std::int64_t rows = static_cast<std::int64_t>(m_PaddedHeight) + 1;
        const std::int64_t count = static_cast<std::int64_t>(m_PaddedWidth) * rows;
        if (m_PaddedWidth < 0 || rows <= 0 || count / rows != m_PaddedWidth || count >= (std::int64_t(1) << 30))
        {
            ErrorString("integer overflow in multiplication");
            return;
        }
        ReleaseVideoMemory();
        m_ImageBlock =
            static_cast<std::uint32_t*>(ORVEX_MALLOC_ALIGNED(kMemTexture, static_cast<std::size_t>(count) * 4, 16));
        if (m_ImageBlock == nullptr)
            return;
        // Points inside the block, so m_ImageBlock is the pointer that must be freed.
        m_ImageBuffer = m_ImageBlock + m_PaddedWidth;
        std::fill_n(m_ImageBuffer, static_cast<std::size_t>(m_PaddedWidth) * static_cast<std::size_t>(m_PaddedHeight),
                    255u);
    }
    CreateGfxTexture(false);
}

void BaseVideoTexture::UploadWholeTexture(const std::uint8_t* data)
{
    GfxDevice* device = Device();
    if (device == nullptr)
        return;
    EnsureTextureID();
    device->DeleteTexture(m_TexID);
    device->UploadTexture2D(m_TexID, kTexDim2D, data, m_GLWidth, m_GLHeight, GetBufferTextureFormat(), 1, 0,
                            GetSRGBFlag());
}

void BaseVideoTexture::SetSamplerParameters()
{
    if (GfxDevice* device = Device())
        device->SetTextureParams(m_TexID, kTexDim2D, 1, 1, 1, false);
}

void BaseVideoTexture::CreateGfxTexture(bool uploadFrame)
{
    if (m_Readable)
    {
        // When the sizes match, the image itself is uploaded and uploadFrame makes no difference.
        // A missing image takes the other branch.
        if (m_GLWidth == m_PaddedWidth && m_GLHeight == m_PaddedHeight && m_ImageBuffer != nullptr)
            UploadWholeTexture(reinterpret_cast<const std::uint8_t*>(m_ImageBuffer));
        else
        {
            // A blank texture of the GL size; the frame goes in as a sub-rectangle.
            const std::vector<std::uint32_t> scratch(
                static_cast<std::size_t>(m_GLWidth) * static_cast<std::size_t>(m_GLHeight), 255u);
            UploadWholeTexture(reinterpret_cast<const std::uint8_t*>(scratch.data()));
            if (uploadFrame)
                UploadFrame();
        }
        m_UpdatedThisFrame = true;
    }
    SetSamplerParameters();
    // Coordinates 0 to 1 must cover the frame without the unused texels: 640 / 1024 = 0.625 and
    // 480 / 512 = 0.9375.
    SetUVScale(static_cast<float>(m_Width) / static_cast<float>(m_GLWidth),
               static_cast<float>(m_Height) / static_cast<float>(m_GLHeight));
}

void BaseVideoTexture::UploadFrame()
{
    if (m_ImageBuffer == nullptr)
    {
        // A texture that is not readable has no CPU image to send and still counts as updated; a
        // readable one without an image does not.
        m_UpdatedThisFrame = !m_Readable;
        return;
    }
    const std::size_t padded = static_cast<std::size_t>(m_PaddedWidth);
    // Repeats the last row below the frame, so filtering at the edge blends with the frame's own
    // colour and not with blank texels. For 641x481, row 479 is copied to row 480.
    if (m_PaddedHeight > m_Height && m_PaddedHeight > 1)
        std::memcpy(m_ImageBuffer + padded * static_cast<std::size_t>(m_Height),
                    m_ImageBuffer + padded * static_cast<std::size_t>(m_Height - 1), padded * 4);
    // Runs over the repeated row too, which fills the corner. The test against 1 keeps a zero
    // width, padded to 1, from reading row[-1].
    if (m_PaddedWidth > m_Width && m_PaddedWidth > 1)
        for (int y = 0; y < m_PaddedHeight; ++y)
        {
            std::uint32_t* row = m_ImageBuffer + padded * static_cast<std::size_t>(y);
            row[m_Width] = row[m_Width - 1];
        }
    if (GfxDevice* device = Device())
    {
        EnsureTextureID();
        device->UploadTextureSubData2D(m_TexID, reinterpret_cast<const std::uint8_t*>(m_ImageBuffer), 0, 0, 0,
                                       m_PaddedWidth, m_PaddedHeight, GetBufferTextureFormat(), GetSRGBFlag());
    }
    m_UpdatedThisFrame = true;
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    if (m_ImageBlock != nullptr)
        ORVEX_FREE(kMemTexture, m_ImageBlock);
    m_ImageBlock = nullptr;
    m_ImageBuffer = nullptr;
}

bool BaseVideoTexture::ExtractImage(PixelImage& destination, int) const
{
    if (m_ImageBuffer == nullptr)
        return false;
    // The stride is the padded width while the size is the frame's, so the padding stays out of
    // the copy.
    const PixelImage source(m_Width, m_Height, m_PaddedWidth * 4, GetBufferTextureFormat(), m_ImageBuffer);
    destination.BlitImage(source);
    return true;
}

void BaseVideoTexture::UpdateAllTextures()
{
    // A texture's update may not add or remove textures, but copy to be safe
    // against scripts reacting to it.
    const std::vector<BaseVideoTexture*> textures = AllTextures();
    for (BaseVideoTexture* texture : textures)
    {
        // Cleared for paused textures as well, so the flag does not linger from an earlier frame.
        texture->m_UpdatedThisFrame = false;
        if (texture->IsPlaying())
            texture->UpdateFrame();
    }
}

void BaseVideoTexture::PauseAllTextures()
{
    const std::vector<BaseVideoTexture*> textures = AllTextures();
    for (BaseVideoTexture* texture : textures)
        texture->Pause();
}

void BaseVideoTexture::StopAllTextures()
{
    const std::vector<BaseVideoTexture*> textures = AllTextures();
    for (BaseVideoTexture* texture : textures)
    {
        texture->Stop();
        // Both device calls are empty in this class and matter just for subclasses that override
        // them.
        texture->UnloadFromDevice(false);
        texture->UploadToDevice();
    }
}

const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetAllTextures()
{
    // This is the live list, not a copy: creating or destroying a video texture while iterating it
    // invalidates the iterators.
    return AllTextures();
}

} // namespace Orvex
