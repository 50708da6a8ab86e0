/*
 * Keeps one global copy of the hook table and sends texture uploads, deletions and read-backs
 * through it, testing the hook first so that an unset one turns the call into a no-op.
 */
#include "engine/textures/TextureDevice.h"

namespace Orvex
{
namespace
{
TextureDeviceHooks g_Hooks;

} // namespace

void SetTextureDeviceHooks(const TextureDeviceHooks* hooks)
{
    // The table is copied, so the caller's need not outlive this call, and later edits to it have
    // no effect here.
    g_Hooks = hooks ? *hooks : TextureDeviceHooks{};
}

const TextureDeviceHooks& GetTextureDeviceHooks()
{
    return g_Hooks;
}

void UploadTexture2DToDevice(const TextureUpload2D& upload)
{
    if (g_Hooks.uploadTexture2D)
        g_Hooks.uploadTexture2D(upload);
}

void UploadTextureCubeToDevice(const TextureUploadCube& upload)
{
    if (g_Hooks.uploadTextureCube)
        g_Hooks.uploadTextureCube(upload);
}

void UploadTexture3DToDevice(const TextureUpload3D& upload)
{
    if (g_Hooks.uploadTexture3D)
        g_Hooks.uploadTexture3D(upload);
}

void DeleteDeviceTexture(TextureID texture)
{
    // Id 0 stands for no texture and never reaches the hook.
    if (g_Hooks.deleteTexture && texture != 0)
        g_Hooks.deleteTexture(texture);
}

bool ReadbackImageFromDevice(PixelImage& image, int left, int bottom, int width, int height, int destinationX,
                             int destinationY)
{
    return g_Hooks.readbackImage &&
           g_Hooks.readbackImage(image, left, bottom, width, height, destinationX, destinationY);
}

} // namespace Orvex
