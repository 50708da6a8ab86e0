#include "engine/gfx/internal/NativeTextureMap.h"

#include <mutex>
#include <unordered_map>

namespace Orvex
{
namespace
{

std::mutex& MapMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<TextureID, uint32_t>& Map()
{
    static std::unordered_map<TextureID, uint32_t> map(32);
    return map;
}

} // namespace

void RegisterNativeTextureName(TextureID texture, uint32_t glName)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    Map()[texture] = glName;
}

uint32_t FindNativeTextureName(TextureID texture)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    auto it = Map().find(texture);
    return it != Map().end() ? it->second : 0;
}

void EraseNativeTextureName(TextureID texture)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    Map().erase(texture);
}

} // namespace Orvex
