/*
 * Implements what all web requests share: the reference count, the done test and the way from a
 * finished request to its bundle. Once a stream loader is set, it decides whether the request is
 * done and whether it writes to the cache.
 */
#include "engine/serialize/streaming/WWW.h"

#include "engine/base/Log.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/WWWCached.h"
#include "engine/serialize/streaming/WebStreamLoader.h"

namespace Orvex
{
WWW::WWW(bool writeToCache, int version, uint32_t expectedCRC)
    : m_WriteToCache(writeToCache), m_Version(version), m_ExpectedCRC(expectedCRC)
{
}

WWW::~WWW()
{
    if (WebStreamLoader* loader = m_StreamLoader.load())
        loader->Release();
}

bool WWW::CheckNoDownloadError(const std::string& error)
{
    if (error.empty())
        return true;
    ErrorStringFormat("You are trying to load data from a www stream which had the following error when "
                      "downloading.\n%s",
                      error.c_str());
    return false;
}

void WWW::Release()
{
    // fetch_sub returns the count before the decrement, so 1 marks the last reference.
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

bool WWW::IsDone()
{
    // A transfer that ended with an error counts as done even if the loader, short of data, does
    // not finish.
    if (WebStreamLoader* loader = m_StreamLoader.load())
        return loader->IsDone() || (PollDone() && !GetError().empty());
    return PollDone();
}

bool WWW::WritesToCache()
{
    if (WebStreamLoader* loader = m_StreamLoader.load())
        return !loader->GetCacheUrl().empty();
    return m_WriteToCache;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (WebStreamLoader* loader = m_StreamLoader.load())
        loader->SetThreadPriority(priority);
}

AssetBundle* GetAssetBundleFromWWW(WWW* request)
{
    if (request == nullptr || !request->IsDone())
        return nullptr;
    // Cached requests refuse access to their bytes and find the bundle themselves; for a plain
    // download they call back here with the inner request.
    if (request->GetRequestKind() == WWW::kCachedRequest)
        return static_cast<WWWCached*>(request)->GetCachedAssetBundle();
    request->BlockUntilDone();
    if (!request->CanAccessData())
        return nullptr;
    WebStreamLoader* loader = request->GetStreamLoader();
    if (loader == nullptr)
        return nullptr;
    loader->WaitForDecompression();
    return GetAssetBundleFromStream(loader, request->GetUrl(), true);
}

} // namespace Orvex
