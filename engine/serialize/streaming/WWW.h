#pragma once

// Web requests: the reference-counted request the engine and scripts poll, its
// HTTP implementation (libcurl on a thread of its own), and the feeding of
// downloaded web streams into a loader as the bytes arrive.

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex
{
class WebStreamLoader;
class Object;

// Request headers by name, one value each.
using WWWHeaders = std::map<std::string, std::string>;

// The header every http(s) request carries, with the engine's version.
inline constexpr const char* kWWWVersionHeader = "X-Orvex-Version";

// What a request sends besides its URL: a body (POST when it has at least
// one byte, GET otherwise) and headers.
struct WWWUpload
{
    std::vector<uint8_t> body;
    WWWHeaders headers;
};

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
    // 0 to 1; 1 once the response arrived.
    virtual float GetUploadProgress() { return 0.0f; }
    // The response's header lines, "Name: value\n" each.
    virtual std::string GetResponseHeaders() { return std::string(); }
    // Estimated seconds until the download ends; 0 when done or the length is
    // unknown, infinite while nothing has arrived yet.
    virtual double GetETA() { return 0.0; }
    // The bytes received so far, for readers that start before the end (on
    // any thread): between LockPartialData and UnlockPartialData the pointer
    // and the count stay valid while the transfer goes on. Requests whose
    // data is only whole at the end offer nothing until then.
    virtual void LockPartialData() {}
    virtual void UnlockPartialData() {}
    virtual const uint8_t* GetPartialData() { return PollDone() ? GetData() : nullptr; }
    virtual size_t GetPartialSize() { return PollDone() ? GetSize() : 0; }

    void Retain() { m_RefCount.fetch_add(1); }
    void Release();
    // With a stream loader, whether it is done; otherwise PollDone.
    bool IsDone();
    int GetVersion() const { return m_Version; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }

    // A platform request for the URL, started at once; the caller owns it.
    static WWW* Create(const std::string& url, bool writeToCache, int version, uint32_t expectedCRC);
    static WWW* Create(const std::string& url, WWWUpload upload, bool writeToCache, int version, uint32_t expectedCRC);

    // Runs continuation(context, userData) once, in the first update pass of
    // delayed calls (not the current frame's) that finds the request done.
    // Holds a reference until then; cleanup(userData) runs when the wait ends,
    // also when the context object goes away first.
    using Continuation = void (*)(Object* context, void* userData);
    static void CallWhenDone(WWW* request, Continuation continuation, Object* context, void* userData,
                             void (*cleanup)(void* userData));

protected:
    virtual ~WWW();
    // False, with the report scripts see, when the download had an error.
    static bool CheckNoDownloadError(const std::string& error);

    std::atomic<int> m_RefCount{1};
    std::string m_Error;
    bool m_WriteToCache;
    int m_Version;
    uint32_t m_ExpectedCRC;
    std::atomic<int> m_ThreadPriority{2}; // read by the transfer thread
    std::atomic<WebStreamLoader*> m_StreamLoader{nullptr}; // set by the transfer thread
};

// The headers a request to url sends: the caller's, plus the version header
// for URLs that start with "http" (case-sensitive, as the engine always did).
WWWHeaders WithEngineHeaders(const std::string& url, const WWWHeaders& headers);
// Why the headers cannot be sent (a name or value holding CR or LF, an empty
// or colon-holding name); empty when they can.
std::string CheckRequestHeaders(const WWWHeaders& headers);
// The lower-case reason text of an HTTP status ("not found" for 404).
std::string HTTPStatusText(long status);

// A certificate bundle to trust besides the system's, for requests started
// afterwards (empty: the system's only). Certificates are always checked.
void SetWebRequestCAFile(const std::string& path);

// On a fixed clock, before it advances: waits for the requests over the
// network in flight to end, each for at most the budget since it started.
void WaitForWebRequestsInFlight(double budgetSeconds);

// What the script class's constructor and dispose do: headers come as name,
// value pairs (a trailing name without value is ignored); no body or an
// empty one makes a GET.
WWW* CreateScriptWWW(const std::string& url, const uint8_t* body, int bodyLength,
                     const std::vector<std::string>& headerPairs);
// Cancels first when asked, then drops the script's reference.
void DestroyScriptWWW(WWW* request, bool cancel);

class AssetBundle;
// The bundle of a finished request: null while it runs; otherwise waits until
// its stream is decoded and opens the bundle with compatibility checks.
AssetBundle* GetAssetBundleFromWWW(WWW* request);

} // namespace Orvex
