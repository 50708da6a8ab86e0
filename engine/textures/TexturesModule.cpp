/*
 * Connects the texture code to the rest of the engine. StartTexturesModule installs the class
 * registration, the format services, the device hooks, the script call table and the factory for
 * downloaded images; ShutdownTexturesModule takes them out again and cleans up the built-in
 * textures. The small adapters above them translate between the engine's callback signatures and
 * the texture classes.
 */
#include "engine/textures/TexturesModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/gfx/TextureFormatServices.h"
#include "engine/scripting/bindings/WWWTextureFactory.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture3D.h"
#include "engine/textures/TextureDecompression.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureFormat.h"
#include "engine/textures/internal/TextureDeviceGfx.h"
#include "engine/textures/internal/TexturesInternalCalls.h"

namespace Orvex
{
namespace
{
bool BlitGfxImage(const GfxImageView& destination, const GfxImageView& source)
{
    // Both formats are checked before either image is built, so a refusal leaves the destination
    // untouched and the caller learns of it from false.
    if (!TextureFormatIsPixelAddressable(destination.format) || !TextureFormatIsPixelAddressable(source.format))
        return false;
    // The image is built on the destination's own pixel pointer and row stride, which is how the
    // blit reaches the caller's memory.
    PixelImage target(destination.width, destination.height, destination.rowBytes, destination.format,
                      destination.pixels);
    const PixelImage from(source.width, source.height, source.rowBytes, source.format, source.pixels);
    target.BlitImage(from);
    return true;
}

// What the graphics device asks of the texture code's format knowledge.
const TextureFormatServices kFormatServices{
    [](int32_t width, int32_t height, int32_t format) { return ComputeImageSize(width, height, format); },
    [](int32_t format, int32_t width, int32_t height, const uint8_t* source, int32_t paddedWidth, int32_t paddedHeight,
       uint8_t* destination)
    { return DecompressNativeTextureFormat(format, width, height, source, paddedWidth, paddedHeight, destination); },
    &BlitGfxImage,
};

// WWW.texture: a texture made from code, as scripts make theirs.
Object* TextureFromImageBytes(const std::uint8_t* data, std::size_t size, bool markNonReadable)
{
    Texture2D* texture = ProduceObject<Texture2D>();
    texture->Reset();
    // The object is reset and awakened as a newly created one before LoadImage fills it.
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
    texture->LoadImage(data, size, false, markNonReadable);
    return texture;
}
} // namespace

void RegisterTexturesClasses()
{
    RegisterClassWithCallbacks<Texture>();
    RegisterClassWithCallbacks<Texture2D>();
    RegisterClassWithCallbacks<Cubemap>();
    RegisterClassWithCallbacks<Texture3D>();
}

void StartTexturesModule()
{
    AddModuleClassRegistration(&RegisterTexturesClasses);
    // The services are passed by address, and kFormatServices lives as long as the program.
    SetTextureFormatServices(&kFormatServices);
    SetTextureDeviceHooks(&GfxTextureDeviceHooks());
    AddInternalCallTable(GetTexturesInternalCalls());
    SetWWWTextureFactory(&TextureFromImageBytes);
}

void ShutdownTexturesModule()
{
    RemoveInternalCallTable(GetTexturesInternalCalls());
    SetWWWTextureFactory(nullptr);
    // From here on uploads, deletions and read-backs do nothing until hooks are set again.
    SetTextureDeviceHooks(nullptr);
    SetTextureFormatServices(nullptr);
    CleanupBuiltinTextures();
    // Must name the same function that StartTexturesModule added.
    RemoveModuleClassRegistration(&RegisterTexturesClasses);
}

} // namespace Orvex
