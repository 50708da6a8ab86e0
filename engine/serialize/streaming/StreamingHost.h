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

    // Steps of the clean-up after a level replaced the scene, each filled in
    // by the module that owns what it cleans: what the scene before left in
    // caches and pools goes, and the new scene starts from known state.
    void (*clearTextMeshCache)() = nullptr;
    // Temporary render textures not used in the current frame.
    void (*collectUnusedTemporaryRenderTextures)() = nullptr;
    void (*invalidateDeviceState)() = nullptr;
    // The particle systems' and the legacy emitters' update, once.
    void (*updateParticles)() = nullptr;
    void (*reapplyQualityLevel)() = nullptr;
};
StreamingHostHooks& GetStreamingHostHooks();

} // namespace Orvex
