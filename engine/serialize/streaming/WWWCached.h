#pragma once

// A request whose only product is an asset bundle: served from the bundle
// cache when it can be, otherwise downloaded into the cache and then loaded
// from there (or, when the cache cannot take it, from the download itself).

#include <string>

#include "engine/serialize/streaming/WWW.h"

namespace Orvex
{
class AsyncCachedOrvexWebStream;

class WWWCached : public WWW
{
public:
    WWWCached(const std::string& url, int version, uint32_t expectedCRC);

    const uint8_t* GetData() override;
    size_t GetSize() override;
    double GetStatusValue() override;
    void Cancel() override;
    float GetProgress() override;
    std::string GetError() override;
    std::string GetUrl() override { return m_Url; }
    bool CanAccessData() override;
    void BlockUntilDone() override;
    int GetRequestKind() override { return kCachedRequest; }
    void SetThreadPriority(int priority) override;
    bool PollDone() override;

    AssetBundle* GetCachedAssetBundle();
    // The download under way, or null (tests look at how the bundle came).
    WWW* GetDownload() const { return m_Download; }

protected:
    ~WWWCached() override;

private:
    void StartDownload(bool writeToCache);
    bool LookupHasBundle() const;
    void ReleaseLookup();
    void ReleaseDownload();

    std::string m_Url;
    bool m_DownloadCached = false;
    bool m_Done = false;
    WWW* m_Download = nullptr;
    AsyncCachedOrvexWebStream* m_CacheLookup = nullptr;
    bool m_BundleHandedOut = false;
};

} // namespace Orvex
