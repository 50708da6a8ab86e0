#include "engine/serialize/streaming/StreamingModule.h"

#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/LzmaAllocator.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "engine/serialize/streaming/WebStreamLoader.h"

StreamingHostHooks& GetStreamingHostHooks()
{
    static StreamingHostHooks hooks;
    return hooks;
}

void ShutdownStreaming()
{
    ReleasePreloadManager();
    ShutdownWebStreamLoaders();
    ReleaseCachingManager();
    ReleaseSharedLzmaDictionary();
}
