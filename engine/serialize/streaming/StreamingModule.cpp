/*
 * Registers the streaming classes through a callback that start adds and shutdown removes, holds
 * the table of host hooks, and tears down the streaming services.
 */
#include "engine/serialize/streaming/StreamingModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/PreloadData.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/internal/LzmaAllocator.h"

namespace Orvex
{
StreamingHostHooks& GetStreamingHostHooks()
{
    static StreamingHostHooks hooks;
    return hooks;
}

void RegisterStreamingClasses()
{
    RegisterClassWithCallbacks<PreloadData>();
    RegisterClassWithCallbacks<AssetBundle>();
}

void StartStreamingModule()
{
    AddModuleClassRegistration(&RegisterStreamingClasses);
}

void ShutdownStreamingModule()
{
    RemoveModuleClassRegistration(&RegisterStreamingClasses);
}

void ShutdownStreaming()
{
    // Released first: this stops the loading thread, so no operation is running when the loaders,
    // the cache and the dictionary go.
    ReleasePreloadManager();
    ShutdownWebStreamLoaders();
    ReleaseCachingManager();
    ReleaseSharedLzmaDictionary();
}

} // namespace Orvex
