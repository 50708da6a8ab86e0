/*
 * Guards one table, built on first use, with one mutex: each public function takes the lock before
 * touching the table, so a lookup cannot see it halfway through a rehash.
 */
#include "engine/gfx/internal/NativeTextureMap.h"

#include "engine/gfx/internal/NativeTextureTable.h"

#include <mutex>

namespace Orvex
{
namespace
{

std::mutex& MapMutex()
{
    static std::mutex mutex;
    return mutex;
}

NativeTextureTable& Map()
{
    static NativeTextureTable map;
    return map;
}

uint32_t Key(TextureID texture)
{
    return static_cast<uint32_t>(texture);
}

} // namespace

void RegisterNativeTextureName(TextureID texture, uint32_t glName)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    // insert leaves an existing entry alone, so a handle registered again gets its new name
    // written here. End() means the handle equals a reserved key and is not stored.
    const auto [position, inserted] = Map().insert(Key(texture), glName);
    if (!inserted && position != Map().End())
        Map().At(position).second = glName;
}

uint32_t FindNativeTextureName(TextureID texture)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    const std::size_t position = Map().find(Key(texture));
    return position != Map().End() ? Map().At(position).second : 0;
}

void EraseNativeTextureName(TextureID texture)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    Map().erase(Key(texture));
}

} // namespace Orvex
