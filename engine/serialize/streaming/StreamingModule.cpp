#include "engine/serialize/streaming/StreamingModule.h"

#include "engine/player/PlayerLoopHooks.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/LzmaAllocator.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WebStreamLoader.h"

void InstallStreamingHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.updateWebStreams = &UpdateAllWebStreamLoaders;
    hooks.updatePreloadManager = &UpdatePreloadingPerFrame;
    hooks.stopPreloading = &StopPreloading;
    InstallLevelLoadingHooks();
}

void ShutdownStreaming()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.updateWebStreams = nullptr;
    hooks.updatePreloadManager = nullptr;
    hooks.stopPreloading = nullptr;
    ReleasePreloadManager();
    ShutdownWebStreamLoaders();
    ReleaseCachingManager();
    ReleaseSharedLzmaDictionary();
}
