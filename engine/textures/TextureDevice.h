#pragma once

// The device operations textures need beyond what the graphics device
// offers today: uploading 2D, cube and volume data, deleting device
// textures and reading the render target back. A hook table, so that the
// texture code builds and runs without a device; the null table uploads
// nothing and reads nothing. The graphics integration fills it.

#include "engine/gfx/GfxDeviceTypes.h"

#include <cstdint>

namespace Orvex
{
class PixelImage;

enum TextureUploadFlags : uint32_t
{
    kUploadTextureCreateStorage = 1, // (re)create device storage
    kUploadTextureCreationFlag = 2,  // creation flag bit 3 of the texture
};

struct TextureUpload2D
{
    TextureID texture = 0;
    int dimension = kTexDim2D;
    const uint8_t* data = nullptr;
    int dataSize = 0; // one image with its chain
    int width = 0;
    int height = 0;
    int format = 0;
    int mipCount = 1;
    uint32_t uploadFlags = 0;
    int skipMipLevels = 0;
    int usageMode = 0;
    int sRGB = 0;
};

struct TextureUploadCube
{
    TextureID texture = 0;
    const uint8_t* data = nullptr;
    int dataSize = 0; // all six faces
    int faceDataSize = 0;
    int size = 0; // face edge
    int format = 0;
    int mipCount = 1;
    uint32_t uploadFlags = 0;
    int sRGB = 0;
};

struct TextureUpload3D
{
    TextureID texture = 0;
    const uint8_t* data = nullptr;
    int dataSize = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    int format = 0;
    int mipCount = 1;
    uint32_t uploadFlags = 0;
};

struct TextureDeviceHooks
{
    void (*uploadTexture2D)(const TextureUpload2D& upload) = nullptr;
    void (*uploadTextureCube)(const TextureUploadCube& upload) = nullptr;
    void (*uploadTexture3D)(const TextureUpload3D& upload) = nullptr;
    void (*deleteTexture)(TextureID texture) = nullptr;
    // Copies width x height pixels at (left, bottom) of the current render
    // target into `image` at (destinationX, destinationY).
    bool (*readbackImage)(PixelImage& image, int left, int bottom, int width, int height, int destinationX,
                          int destinationY) = nullptr;
    // Whether a render texture is active (read-back outside a frame is fine then).
    bool (*isRenderTextureActive)() = nullptr;
    // Restricted non-power-of-two support leaves out compressed formats.
    bool npotRestrictedExcludesCompressed = false;
};

// Null (or a missing member) restores the null behaviour of that operation.
void SetTextureDeviceHooks(const TextureDeviceHooks* hooks);
const TextureDeviceHooks& GetTextureDeviceHooks();

void UploadTexture2DToDevice(const TextureUpload2D& upload);
void UploadTextureCubeToDevice(const TextureUploadCube& upload);
void UploadTexture3DToDevice(const TextureUpload3D& upload);
void DeleteDeviceTexture(TextureID texture);
bool ReadbackImageFromDevice(PixelImage& image, int left, int bottom, int width, int height, int destinationX,
                             int destinationY);

} // namespace Orvex
