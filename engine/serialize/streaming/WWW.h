#pragma once

// Web requests: the reference-counted request the engine and scripts poll, its
// HTTP implementation (libcurl on a thread of its own), and the feeding of
// downloaded web streams into a loader as the bytes arrive.

#include <atomic>
#include <cstdint>
#include <string>

namespace Orvex
{
class WebStreamLoader;

class WWW
{
public:
    enum RequestKind
    {
        kPlatformRequest = 1,
        kCachedRequest = 2,
    };

    WWW(bool writeToCache, int version, uint32_t expectedCRC);
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    virtual const uint8_t* GetData() = 0;
    virtual size_t GetSize() = 0;
    virtual double GetStatusValue() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual std::string GetError() = 0;
    virtual void SetError(const std::string& error) { m_Error = error; }
    virtual std::string GetUrl() = 0;
    virtual bool CanAccessData() = 0;
    virtual void BlockUntilDone() = 0;
    virtual int GetRequestKind() = 0;
    virtual WebStreamLoader* GetStreamLoader() { return m_StreamLoader.load(); }
    virtual bool WritesToCache();
    virtual void SetThreadPriority(int priority);
    virtual bool PollDone() = 0;

    void Retain() { m_RefCount.fetch_add(1); }
    void Release();
    // With a stream loader, whether it is done; otherwise PollDone.
    bool IsDone();
    int GetVersion() const { return m_Version; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }

    // A platform request for the URL, started at once; the caller owns it.
    static WWW* Create(const std::string& url, bool writeToCache, int version, uint32_t expectedCRC);

protected:
    virtual ~WWW();
    // False, with the report scripts see, when the download had an error.
    static bool CheckNoDownloadError(const std::string& error);

    std::atomic<int> m_RefCount{1};
    std::string m_Error;
    bool m_WriteToCache;
    int m_Version;
    uint32_t m_ExpectedCRC;
    int m_ThreadPriority = 2;
    std::atomic<WebStreamLoader*> m_StreamLoader{nullptr}; // set by the transfer thread
};

class AssetBundle;
// The bundle of a finished request: null while it runs; otherwise waits until
// its stream is decoded and opens the bundle with compatibility checks.
AssetBundle* GetAssetBundleFromWWW(WWW* request);

} // namespace Orvex
