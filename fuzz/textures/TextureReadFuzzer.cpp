// Reads a texture object (2D, cube or volume) from arbitrary bytes, as an
// asset file or a bundle would hand it over, then decodes what loaded into
// pixels the way scripts and the CPU paths read it.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/Texture3D.h"
#include "engine/textures/TexturesModule.h"
#include "engine/transfer/SerializeFlags.h"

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

template <class T>
void ReadAndDecode(const std::vector<std::uint8_t>& bytes, std::uint32_t flags)
{
    T* texture = ProduceObject<T>(kMemTexture);
    ReadObjectFromVector(*texture, bytes, flags);
    OwnedImage image(4, 4, kTexFormatRGBA32);
    for (int imageIndex = 0; imageIndex < 6; ++imageIndex)
        texture->ExtractImage(image, imageIndex);
    if constexpr (std::is_base_of_v<Texture2D, T>)
    {
        ColorRGBAf pixels[4];
        texture->GetPixels(0, 0, 2, 2, 0, pixels, 0);
        texture->GetPixelBilinear(0, 0.5f, 0.5f);
    }
    DestroySingleObject(texture);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialized = Initialize();
    (void)initialized;
    if (size < 1)
        return 0;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    const std::uint32_t flags = (data[0] & 1) ? std::uint32_t(kTransferSerializedFile) : 0u;
    switch ((data[0] >> 1) % 3)
    {
    case 0:
        ReadAndDecode<Texture2D>(bytes, flags);
        break;
    case 1:
        ReadAndDecode<Cubemap>(bytes, flags);
        break;
    default:
        ReadAndDecode<Texture3D>(bytes, flags);
        break;
    }
    return 0;
}

} // namespace Orvex
