/*
 * Builds textures from picture bytes and remembers the local user's image by instance ID. Each
 * builder starts from NewTexture, so a null result means that no texture object could be produced;
 * bad bytes do not cause it. PNG bytes have their size read first and the texture initialised to
 * it, while JPEG bytes go straight to LoadImage.
 */
#include "host/gamecenter/GameCenterImages.h"

#include "engine/core/object/Object.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>

namespace Orvex
{
namespace
{
constexpr int kPlaceholderSize = 76;

// An ID instead of a pointer, so that a texture destroyed in the meantime is noticed on lookup; 0
// means nothing is cached.
int g_UserImageID = 0;

// The size in a PNG's header chunk.
bool PngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, IHDR at 12 to 15,
    // width at 16 and height at 20.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return false;
    auto bigEndian = [&](std::size_t at)
    {
        // Widened to unsigned before shifting, so a top byte of 0x80 or more cannot land in an
        // int's sign bit; 00 00 01 2C gives 256 + 44 = 300.
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
               (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    };
    const std::uint32_t w = bigEndian(16), h = bigEndian(20);
    // The upper bound keeps the casts to int below from overflowing.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Texture2D* NewTexture()
{
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return texture;
}
} // namespace

Texture2D* TextureFromImageBytes(const std::vector<std::uint8_t>& bytes)
{
    Texture2D* texture = NewTexture();
    int width = 0, height = 0;
    if (texture == nullptr)
        return nullptr;
    if (PngSize(bytes, width, height))
    {
        if (texture->InitTexture(width, height, kTexFormatARGB32, 0, 1))
            texture->LoadImage(bytes.data(), bytes.size());
    }
    else if (IsJpeg(bytes))
        texture->LoadImage(bytes.data(), bytes.size());
    return texture;
}

Texture2D* CreatePlaceholderUserImage()
{
    Texture2D* texture = NewTexture();
    if (texture != nullptr)
        texture->InitTexture(kPlaceholderSize, kPlaceholderSize, kTexFormatARGB32, 0, 1);
    return texture;
}

Texture2D* PhotoTexture(bool loaded, const std::vector<std::uint8_t>& bytes)
{
    return loaded ? TextureFromImageBytes(bytes) : CreatePlaceholderUserImage();
}

void SetCachedUserImage(Texture2D* texture)
{
    g_UserImageID = texture != nullptr ? texture->GetInstanceID() : 0;
}

Texture2D* GetCachedUserImage()
{
    if (g_UserImageID == 0)
        return nullptr;
    // The texture may have been destroyed since (unused assets unloaded).
    Object* object = InstanceIDToObjectNoLoad(g_UserImageID);
    // The lookup returns a plain Object, so the class is checked before the cast.
    return object != nullptr && object->IsDerivedFrom(Texture2D::kClassID) ? static_cast<Texture2D*>(object) : nullptr;
}

} // namespace Orvex
