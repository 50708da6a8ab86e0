#pragma once

// The platform web request over libcurl: the transfer runs on a thread of its
// own; arriving bytes are kept and, when they start with a web-stream header,
// fed to a stream loader. Redirects are followed here, hop by hop, so each
// can be checked; a connection that cannot be made in time, or that brings
// no bytes for a while, ends the request with an error. A status outside
// 200-299 ends it with "<status>: <reason>" and keeps no body. User and
// password in the URL answer an authentication challenge only over https and
// only from the URL's own host; the URL the request reports has them removed.
// What is sent (method, first URL, headers) comes from the request provider.

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Mutex.h"
#include "engine/base/Thread.h"
#include "engine/serialize/streaming/WWW.h"
#include "engine/serialize/streaming/WWWRequestProvider.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

struct curl_slist;

namespace Orvex
{
class CurlWWW : public WWW
{
public:
    CurlWWW(const std::string& url, WWWUpload upload, bool writeToCache, int version, uint32_t expectedCRC);

    const uint8_t* GetData() override;
    size_t GetSize() override;
    double GetStatusValue() override { return m_Finished ? 0.0 : 1.0; }
    void Cancel() override { m_Abort = true; }
    float GetProgress() override;
    std::string GetError() override;
    std::string GetUrl() override { return m_Url; }
    bool CanAccessData() override;
    void BlockUntilDone() override;
    int GetRequestKind() override { return kPlatformRequest; }
    bool PollDone() override { return m_Finished.load(); }
    float GetUploadProgress() override;
    std::string GetResponseHeaders() override;
    double GetETA() override;
    void LockPartialData() override { m_DataMutex.Lock(); }
    void UnlockPartialData() override { m_DataMutex.Unlock(); }
    const uint8_t* GetPartialData() override { return m_Data.data(); }
    size_t GetPartialSize() override { return m_Data.size(); }

    // Limits for requests started afterwards: to connect, and without a byte
    // arriving.
    static void SetTimeLimits(long connectMilliseconds, long stallMilliseconds);
    // The most body bytes a request started afterwards keeps; beyond it the
    // request ends with an error and keeps nothing. 0 restores the default.
    static void SetBodyLimit(size_t bytes);
    static constexpr size_t kDefaultBodyLimit = size_t(256) << 20;
    static void SetCAFile(const std::string& path);
    // Blocks until every live request for a file URL is done and its stream decoded.
    static void WaitForLocalRequests();
    // Blocks until every live request over the network is done and its
    // stream decoded, or has run for the budget since it started.
    static void WaitForRemoteRequests(double budgetSeconds);

protected:
    ~CurlWWW() override;

private:
    // Live requests of the kind, each with a reference the caller releases.
    static std::vector<CurlWWW*> RetainLiveRequests(bool fileUrls);
    static int ThreadEntry(void* self);
    static size_t OnBytes(char* bytes, size_t size, size_t count, void* self);
    static size_t OnHeader(char* bytes, size_t size, size_t count, void* self);
    static int OnProgress(void* self, long long total, long long now, long long, long long);
    void Run();
    // One transfer of the current hop; its status and the redirect target.
    int Perform(void* curl, long& status, std::string& location);
    void ConfigureHop(void* curl, const std::string& url, curl_slist* headerList);
    std::string FinalError(int result, long status, const std::string& refused, const char* errorText);
    // Hands new bytes to the stream loader, creating it once a header parses.
    void FeedStreamData(bool finished);

    std::string m_Url;      // without user information
    std::string m_User;     // from the URL
    std::string m_Password; // from the URL; never logged
    std::string m_Host;     // the URL's host, the only one credentials go to
    bool m_IsFileUrl = false;
    WWWUpload m_Upload;
    WWWPlatformRequest m_Request; // the provider's: what the first hop sends
    std::string m_ConfigError; // refused before any transfer
    std::chrono::steady_clock::time_point m_StartTime;
    Thread m_Thread;
    Mutex m_DataMutex;
    std::vector<uint8_t> m_Data;
    size_t m_Fed = 0;
    WebStreamHeaderProbe m_HeaderProbe;
    bool m_NoWebStream = false;
    // Of the response being received (transfer thread only): a redirect's
    // own page is not the requested data.
    long m_ResponseStatus = 0;
    bool m_ResponseHasLocation = false;
    std::string m_HeaderBlock;     // of the response being received (transfer thread)
    std::string m_ResponseHeaders; // of the final response; under m_DataMutex
    std::atomic<bool> m_ResponseReceived{false};
    std::atomic<float> m_UploadProgress{0.0f};
    std::chrono::steady_clock::time_point m_LastByteTime;
    bool m_Stalled = false;
    size_t m_BodyLimit = kDefaultBodyLimit;
    bool m_TooLarge = false;
    std::atomic<long long> m_ExpectedLength{0};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_Finished{false};
};

} // namespace Orvex
