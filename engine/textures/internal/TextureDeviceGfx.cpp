/*
 * Forwards the texture module's hooks to the graphics device by unpacking each upload record into
 * the matching device call. The device is looked up anew on every call and not stored, so the hook
 * table can be fetched before a device exists and used after it is gone.
 */
#include "engine/textures/internal/TextureDeviceGfx.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/textures/PixelImage.h"

namespace Orvex
{
namespace
{
GfxDevice* Device()
{
    // IsGfxDevice is asked first, so GetGfxDevice is not called without a device.
    return IsGfxDevice() ? GetGfxDevice() : nullptr;
}

void Upload2D(const TextureUpload2D& upload)
{
    if (GfxDevice* device = Device())
        device->UploadTexture2D(upload.texture, upload.dimension, upload.data, upload.width, upload.height,
                                upload.format, upload.mipCount, upload.skipMipLevels, upload.sRGB);
}

void UploadCube(const TextureUploadCube& upload)
{
    if (GfxDevice* device = Device())
        device->UploadTextureCube(upload.texture, upload.data, upload.faceDataSize, upload.size, upload.format,
                                  upload.mipCount, upload.sRGB);
}

void Upload3D(const TextureUpload3D& upload)
{
    if (GfxDevice* device = Device())
        device->UploadTexture3D(upload.texture, upload.data, upload.width, upload.height, upload.depth, upload.format,
                                upload.mipCount);
}

void Delete(TextureID texture)
{
    if (GfxDevice* device = Device())
        device->DeleteTexture(texture);
}

bool Readback(PixelImage& image, int left, int bottom, int width, int height, int destinationX, int destinationY)
{
    GfxDevice* device = Device();
    if (device == nullptr)
        return false;
    // The view points into the image's own memory, so the device writes the pixels there directly
    // and the image must outlive the call.
    const GfxImageView view{image.GetFormat(), image.GetWidth(), image.GetHeight(), image.GetRowBytes(),
                            image.GetData()};
    return device->ReadbackImage(view, left, bottom, width, height, destinationX, destinationY);
}

bool RenderTextureActive()
{
    GfxDevice* device = Device();
    // Active means that colour surface 0 differs from the back buffer's; without a device the
    // answer is false.
    return device != nullptr && device->GetActiveRenderColorSurface(0) != device->GetBackBufferColorSurface();
}
} // namespace

const TextureDeviceHooks& GfxTextureDeviceHooks()
{
    // Built on the first call; later calls return the same table.
    static const TextureDeviceHooks hooks{&Upload2D, &UploadCube,          &Upload3D, &Delete,
                                          &Readback, &RenderTextureActive, false};
    return hooks;
}

} // namespace Orvex
