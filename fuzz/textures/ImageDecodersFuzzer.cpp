// Feeds arbitrary bytes to the PNG and JPEG decoders (as LoadImage does with
// downloaded or script-given bytes) and to the compressed-block decoders.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureDecompression.h"
#include "engine/textures/TexturesModule.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
bool Initialize()
{
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterTexturesClasses});
    return true;
}

void FuzzBlocks(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    static const int kFormats[] = {30, 31, 32, 33, 45, 46, 47};
    const int format = kFormats[data[0] % 7];
    // Each dimension takes three bits, giving powers of two from 1 to 128: a second byte of 0x1A
    // (binary 011 010) means width 4 and height 8.
    const int width = 1 << (data[1] & 7);
    const int height = 1 << ((data[1] >> 3) & 7);
    const int needed = ComputeImageSize(width, height, format);
    // The earlier length check keeps this subtraction from wrapping below zero. Inputs too short
    // for the chosen format and size are dropped.
    if (size - 2 < static_cast<std::size_t>(needed))
        return;
    // Both sides round up to whole 4-pixel blocks, and the output takes four bytes a pixel: a 2x8
    // image is decoded into 4x8, so 128 bytes.
    const int paddedWidth = (width + 3) / 4 * 4;
    const int paddedHeight = (height + 3) / 4 * 4;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(paddedWidth) * paddedHeight * 4);
    DecompressTextureImage(format, width, height, data + 2, paddedWidth, paddedHeight, out.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static makes start-up run once per process, not once per input.
    static const bool started = Initialize();
    (void)started;
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    texture->LoadImage(data, size);
    DestroySingleObject(texture);
    FuzzBlocks(data, size);
    return 0;
}

} // namespace Orvex
