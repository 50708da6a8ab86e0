#pragma once

namespace Orvex
{
class Object;
class AwakeFromLoadQueue;

// What the loading system needs of the player above it. The player's start
// fills these; an empty entry means the player is absent (tools, tests).

struct StreamingHostHooks
{
    // Hands a single level that has been read to the player's level switch.
    void (*completeLevelLoad)(int levelIndex, void* loadedLevel) = nullptr;
    // Adds the lightmaps of an added level's settings object to the current
    // ones, shifting the indices of the level's renderers.
    void (*mergeLoadedLightmaps)(Object& loadedSettings, const AwakeFromLoadQueue& queue) = nullptr;
};
StreamingHostHooks& GetStreamingHostHooks();

} // namespace Orvex
