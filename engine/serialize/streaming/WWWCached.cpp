/*
 * Serves a bundle from the cache if it is there and from the network otherwise. PollDone drives
 * it: a cache lookup, on a miss a download, and after a download that wrote to the cache a second
 * lookup. Between polls either m_CacheLookup or m_Download is set, not both, and the other methods
 * answer from whichever exists. Nothing advances unless someone polls.
 */
#include "engine/serialize/streaming/WWWCached.h"

#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/internal/CachedBundleLoad.h"

namespace Orvex
{
namespace
{
const char kDataRefused[] = "WWWCached data can only be accessed using the assetBundle property!";
}

WWWCached::WWWCached(const std::string& url, int version, uint32_t expectedCRC)
    : WWW(false, version, expectedCRC), m_Url(url)
{
    // A cache that is not ready can be neither searched nor written, so the request goes straight
    // to a plain download.
    if (GetCachingManager().IsReady())
        m_CacheLookup = CreateCachedBundleLoad(m_Url, m_Version, m_ExpectedCRC);
    else
        StartDownload(false);
}

WWWCached::~WWWCached()
{
    ReleaseLookup();
    ReleaseDownload();
}

void WWWCached::ReleaseLookup()
{
    if (m_CacheLookup != nullptr)
        m_CacheLookup->Release();
    m_CacheLookup = nullptr;
}

void WWWCached::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

const uint8_t* WWWCached::GetData()
{
    ErrorString(kDataRefused);
    return nullptr;
}

size_t WWWCached::GetSize()
{
    ErrorString(kDataRefused);
    return 0;
}

// A finished lookup with result 0 is a miss; any other result is the bundle's instance ID.
bool WWWCached::LookupHasBundle() const
{
    return m_CacheLookup != nullptr && m_CacheLookup->IsDone() && m_CacheLookup->GetResult() != 0;
}

double WWWCached::GetStatusValue()
{
    if (m_DownloadCached || LookupHasBundle())
        return 0.0;
    return m_Download != nullptr ? m_Download->GetStatusValue() : 0.0;
}

float WWWCached::GetProgress()
{
    if (m_DownloadCached || LookupHasBundle())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

std::string WWWCached::GetError()
{
    // PollDone copies a failed download's error here before it releases the download, so the
    // stored text comes first.
    if (!m_Error.empty())
        return m_Error;
    return m_Download != nullptr ? m_Download->GetError() : std::string();
}

bool WWWCached::CanAccessData()
{
    if (!CheckNoDownloadError(GetError()))
        return false;
    return m_Download != nullptr ? m_Download->CanAccessData() : true;
}

void WWWCached::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}

void WWWCached::StartDownload(bool writeToCache)
{
    ReleaseDownload();
    // The address may carry credentials or tokens: only its plain form is printed.
    PrintConsole("starting www download: %s\n", RedactURLForLog(m_Url).c_str());
    m_Download = WWW::Create(m_Url, writeToCache, m_Version, m_ExpectedCRC);
    // A new request starts with the default priority, so the one set on this object is passed on
    // each time.
    m_Download->SetThreadPriority(m_ThreadPriority);
}

// Takes at most one step per call, and a step that ends in an error returns false, with true
// following on the next poll. For a bundle not yet cached: one poll sees the miss and starts the
// download, a later one sees it written and starts the second lookup, and a later one finds the
// bundle and returns true.
bool WWWCached::PollDone()
{
    if (m_Done)
        return true;
    if (m_Download != nullptr)
    {
        if (!m_Download->IsDone())
            return false;
        std::string error = m_Download->GetError();
        if (m_Download->WritesToCache())
        {
            if (error.empty())
            {
                // Remembered so that a failed second lookup is not taken for a first miss and
                // written to the cache again.
                m_DownloadCached = true;
                PrintConsole("loading from cache: %s\n", RedactURLForLog(m_Url).c_str());
                m_CacheLookup = CreateCachedBundleLoad(m_Url, m_Version, m_ExpectedCRC);
                ReleaseDownload();
                return false;
            }
            // An error from the loader, as opposed to the transfer, leads to another attempt that
            // bypasses the cache.
            WebStreamLoader* loader = m_Download->GetStreamLoader();
            if (loader != nullptr && !loader->GetError().empty())
            {
                StartDownload(false);
                return false;
            }
            m_Error = error;
            m_Done = true;
            ReleaseDownload();
            return false;
        }
        // A plain download that succeeded is kept, because GetCachedAssetBundle opens the bundle
        // from it.
        if (error.empty())
            return true;
        m_Error = error;
        m_Done = true;
        ReleaseDownload();
        return false;
    }
    if (m_CacheLookup == nullptr || !m_CacheLookup->IsDone())
        return false;
    if (m_CacheLookup->GetResult() != 0)
    {
        Object* bundle = InstanceIDToObject(m_CacheLookup->GetResult());
        if (bundle == nullptr)
            return true;
        if (CheckAssetBundleCompatibility(*static_cast<AssetBundle*>(bundle), m_Url, m_Error))
            return true;
        m_Done = true;
        return false;
    }
    // A conflict ends the request with the lookup's error; no download is tried.
    if (m_CacheLookup->HasConflict())
    {
        m_Error = m_CacheLookup->GetError();
        m_Done = true;
    }
    else if (m_DownloadCached)
    {
        StartDownload(false);
    }
    else
    {
        // The download writes to the cache if there is a current cache and its scan has finished;
        // otherwise the data is used without being stored.
        BundleCache* cache = GetCachingManager().GetCurrentCache();
        StartDownload(cache != nullptr && cache->IsScanFinished());
    }
    ReleaseLookup();
    return false;
}

// Lookups advance through the preload manager, so this loop has to run its per-frame update
// itself. IsDone may replace the download or the lookup, which is why both are tested again in
// each round.
void WWWCached::BlockUntilDone()
{
    while (!IsDone())
    {
        if (m_Download != nullptr)
            m_Download->BlockUntilDone();
        if (m_CacheLookup != nullptr)
            UpdatePreloadingPerFrame();
        ThreadSleep(0.05);
    }
}

void WWWCached::Cancel()
{
    if (m_Download != nullptr)
        m_Download->Cancel();
    // A lookup cannot be dropped halfway here: it is run to its end so that a bundle it loaded can
    // be unloaded. A bundle already handed out belongs to the caller and stays loaded.
    if (m_CacheLookup != nullptr && !m_BundleHandedOut)
    {
        while (!m_CacheLookup->IsDone())
        {
            UpdatePreloadingPerFrame();
            ThreadSleep(0.05);
        }
        if (m_CacheLookup->GetResult() != 0)
        {
            Object* bundle = InstanceIDToObject(m_CacheLookup->GetResult());
            if (bundle != nullptr)
                UnloadAssetBundle(static_cast<AssetBundle*>(bundle), true);
        }
    }
    m_Done = true;
}

AssetBundle* WWWCached::GetCachedAssetBundle()
{
    BlockUntilDone();
    if (m_Download != nullptr && !m_Download->WritesToCache())
        return GetAssetBundleFromWWW(m_Download);
    if (m_CacheLookup != nullptr)
    {
        // From now on Cancel leaves the bundle alone.
        m_BundleHandedOut = true;
        Object* bundle = InstanceIDToObject(m_CacheLookup->GetResult());
        return static_cast<AssetBundle*>(bundle);
    }
    return nullptr;
}

} // namespace Orvex
