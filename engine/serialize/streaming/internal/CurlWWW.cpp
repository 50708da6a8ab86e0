/*
 * Runs a web or file request on its own thread through libcurl and passes a web stream on to a
 * WebStreamLoader while it downloads. The constructor splits the URL, checks the request, enters
 * it in the list of live requests and starts the thread. Run then performs one transfer per
 * redirect hop, during which curl calls back with headers, body bytes and progress on that same
 * thread. Body, published headers and error text are shared with the other threads under
 * m_DataMutex, the simple states through separate flags. m_Finished is set last, so whoever sees
 * it finds the error and the final bytes in place.
 */
#include "engine/serialize/streaming/internal/CurlWWW.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/streaming/DownloadEstimate.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/internal/WebRedirect.h"
#include "engine/serialize/streaming/internal/WebStallLimit.h"
#include "engine/serialize/streaming/internal/WebURL.h"

namespace Orvex
{
namespace
{
// curl_global_init has to be complete before a handle is made. call_once also holds back a second
// constructor that arrives while the first is still initializing.
void InitializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Run reads the connect limit once when it sets up its handle, so a change reaches later requests.
// The stall limit is read at each progress call and therefore also changes requests already
// running.
std::atomic<long> s_ConnectMilliseconds{30000};
std::atomic<long> s_StallMilliseconds{kDefaultStallMilliseconds};

// The environment's stall limit, read before the first request or the first
// limits set in code, which then win.
void ReadStallSettingOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       const char* text = std::getenv(kStallLimitVariable);
                       if (text == nullptr)
                           return;
                       if (const long milliseconds = ParseStallMilliseconds(text); milliseconds > 0)
                           s_StallMilliseconds = milliseconds;
                       else
                           WarningStringFormat("%s is not a number of milliseconds from 1 to %ld (\"%s\"); web "
                                               "requests keep the limit of %ld",
                                               kStallLimitVariable, kLongestStallMilliseconds, text,
                                               kDefaultStallMilliseconds);
                   });
}
// Copied into m_BodyLimit by the constructor, so a request keeps the limit it started with.
std::atomic<size_t> s_BodyLimit{CurlWWW::kDefaultBodyLimit};

std::mutex& CAFileMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::string& CAFile()
{
    static std::string path;
    return path;
}

bool IsSuccessStatus(long status)
{
    return status >= 200 && status <= 299;
}

// An HTTP method: one or more token characters.
bool IsMethodToken(const std::string& method)
{
    if (method.empty())
        return false;
    for (char c : method)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos))
            return false;
    return true;
}

// Header names are case-insensitive in HTTP: "content-length" matches "Content-Length".
bool IsSameName(const std::string& a, const char* b)
{
    return ToLower(a) == ToLower(std::string(b));
}

// Live requests, so a fixed-clock run can wait for them.
std::mutex& LiveRequestsMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::vector<CurlWWW*>& LiveRequests()
{
    static std::vector<CurlWWW*> requests;
    return requests;
}
} // namespace

// Returns the matching requests with one reference added to each, which the caller must release.
// The destructor needs the list mutex to take its entry out, so an object found in the list cannot
// go away while the lock is held here.
std::vector<CurlWWW*> CurlWWW::RetainLiveRequests(bool fileUrls)
{
    std::vector<CurlWWW*> live;
    std::lock_guard<std::mutex> lock(LiveRequestsMutex());
    for (CurlWWW* request : LiveRequests())
    {
        if (request->m_IsFileUrl != fileUrls)
            continue;
        // One whose last reference is gone is being destroyed: leave it.
        int count = request->m_RefCount.load();
        // Adds a reference only to a count above 0. A failed exchange reloads `count`, so the loop
        // tries again with the current value and stops if it has dropped to 0.
        while (count > 0 && !request->m_RefCount.compare_exchange_weak(count, count + 1))
        {
        }
        if (count > 0)
            live.push_back(request);
    }
    return live;
}

// Waits without holding the list mutex, because Release may run the destructor, which locks it.
void CurlWWW::WaitForLocalRequests()
{
    for (CurlWWW* request : RetainLiveRequests(true))
    {
        request->BlockUntilDone();
        request->Release();
    }
}

// The budget counts from each request's own start, not from this call: with 5 seconds, a request
// begun 3 seconds ago is waited for 2 more. A budget of 0 or less does not wait for downloads.
void CurlWWW::WaitForRemoteRequests(double budgetSeconds)
{
    // Past a day the conversion to the clock's ticks would overflow; no exchange lasts that long.
    constexpr double kLongestBudget = 86400.0;
    const auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(budgetSeconds > 0 ? std::min(budgetSeconds, kLongestBudget) : 0.0));
    for (CurlWWW* request : RetainLiveRequests(false))
    {
        const auto due = request->m_StartTime + budget;
        while (!request->m_Finished && std::chrono::steady_clock::now() < due)
            ThreadSleep(0.001);
        // The loader is told of its last bytes before m_Finished is set, so its thread can come to
        // an end. Waiting on an unfinished request here would let the download outlast the budget.
        if (request->m_Finished)
            if (WebStreamLoader* loader = request->m_StreamLoader.load())
                loader->WaitForDecompression();
        request->Release();
    }
}

void WaitForWebRequestsInFlight(double budgetSeconds)
{
    CurlWWW::WaitForRemoteRequests(budgetSeconds);
}

void CurlWWW::SetTimeLimits(long connectMilliseconds, long stallMilliseconds)
{
    // Uses up the one reading of the environment first; otherwise the first request made later
    // would write that value over the limits set here.
    ReadStallSettingOnce();
    s_ConnectMilliseconds = connectMilliseconds;
    s_StallMilliseconds = stallMilliseconds;
}

void CurlWWW::SetBodyLimit(size_t bytes)
{
    // 0 restores the default instead of forbidding a body.
    s_BodyLimit = bytes != 0 ? bytes : kDefaultBodyLimit;
}

void CurlWWW::SetCAFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(CAFileMutex());
    CAFile() = path;
}

void SetWebRequestCAFile(const std::string& path)
{
    CurlWWW::SetCAFile(path);
}

WWW* WWW::Create(const std::string& url, bool writeToCache, int version, uint32_t expectedCRC)
{
    return Create(url, WWWUpload{}, writeToCache, version, expectedCRC);
}

WWW* WWW::Create(const std::string& url, WWWUpload upload, bool writeToCache, int version, uint32_t expectedCRC)
{
    return new CurlWWW(url, std::move(upload), writeToCache, version, expectedCRC);
}

// Does not fail on a bad header or method: the problem is kept in m_ConfigError, and the thread
// reports it as the request's error. The thread starts last because Run uses the members set
// before it.
CurlWWW::CurlWWW(const std::string& url, WWWUpload upload, bool writeToCache, int version, uint32_t expectedCRC)
    : WWW(writeToCache, version, expectedCRC), m_Upload(std::move(upload))
{
    InitializeCurlOnce();
    ReadStallSettingOnce();
    m_StartTime = std::chrono::steady_clock::now();
    WebURLParts parts = SplitWebURL(url);
    m_Url = parts.withoutUserInfo;
    m_User = std::move(parts.user);
    m_Password = std::move(parts.password);
    m_Host = std::move(parts.host);
    m_IsFileUrl = parts.scheme == "file";
    m_BodyLimit = s_BodyLimit.load();
    CheckWWWConnectionDelegateClass();
    m_Request = NewWWWRequest(m_Upload.body.empty() ? "GET" : "POST", m_Url, WithEngineHeaders(url, m_Upload.headers));
    m_ConfigError = CheckRequestHeaders(m_Request.headers);
    if (m_ConfigError.empty() && !IsMethodToken(m_Request.method))
        m_ConfigError = FormatString("The request method '%s' cannot be sent", m_Request.method.c_str());
    m_Thread.SetName("OrvexWWW");
    {
        std::lock_guard<std::mutex> lock(LiveRequestsMutex());
        LiveRequests().push_back(this);
    }
    m_Thread.Run(&CurlWWW::ThreadEntry, this);
}

CurlWWW::~CurlWWW()
{
    {
        std::lock_guard<std::mutex> lock(LiveRequestsMutex());
        std::vector<CurlWWW*>& requests = LiveRequests();
        requests.erase(std::remove(requests.begin(), requests.end(), this), requests.end());
    }
    // The progress callback sees the flag and ends the transfer. The thread must have exited
    // before the members are destroyed, since Run and the callbacks use them through `this`.
    m_Abort = true;
    if (m_Thread.HasHandle())
        m_Thread.WaitForExit(false);
}

int CurlWWW::ThreadEntry(void* self)
{
    static_cast<CurlWWW*>(self)->Run();
    return 0;
}

// Called by curl for one header line at a time. Returning a count other than the one received
// would make curl abort the transfer.
size_t CurlWWW::OnHeader(char* bytes, size_t size, size_t count, void* self)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
    request.m_LastByteTime = std::chrono::steady_clock::now();
    const std::string line(bytes, size * count);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A status line starts a new response, as after a redirect or an interim answer, so what
        // the previous one left is dropped. "HTTP/1.1 404 Not Found" gives 404. Interim 1xx
        // answers do not count as a received response.
        const size_t space = line.find(' ');
        request.m_ResponseStatus = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
        request.m_ResponseHasLocation = false;
        request.m_HeaderBlock.clear();
        if (request.m_ResponseStatus >= 200)
            request.m_ResponseReceived = true;
        return size * count;
    }
    if (BeginsWith(ToLower(line.substr(0, 9)), "location:"))
        request.m_ResponseHasLocation = true;
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
    {
        // Trims the value on both sides: "ETag:  abc " with its line end is stored as "ETag: abc"
        // and a newline. For a blank value find_first_not_of returns npos, which min cuts to the
        // length; erase would throw on a position past the end.
        std::string value = line.substr(colon + 1);
        value.erase(0, std::min(value.find_first_not_of(" \t"), value.size()));
        value.erase(value.find_last_not_of("\r\n \t") + 1);
        request.m_HeaderBlock += line.substr(0, colon) + ": " + value + "\n";
    }
    else if (line == "\r\n" || line == "\n")
    {
        // The blank line ends the block. Publishing it here means that GetResponseHeaders sees a
        // whole block, never one half collected.
        Mutex::AutoLock lock(request.m_DataMutex);
        request.m_ResponseHeaders = request.m_HeaderBlock;
    }
    return size * count;
}

size_t CurlWWW::OnBytes(char* bytes, size_t size, size_t count, void* self)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
    request.m_LastByteTime = std::chrono::steady_clock::now();
    // Bodies of error answers and redirects are read but not stored, so they neither count against
    // the limit nor reach the stream loader. File URLs have no HTTP status to test.
    const bool keep = request.m_IsFileUrl || request.m_ResponseStatus == 0 || IsSuccessStatus(request.m_ResponseStatus);
    if (!keep || (request.m_ResponseHasLocation && IsWebRedirectStatus(request.m_ResponseStatus)))
        return request.m_Abort ? 0 : size * count;
    {
        Mutex::AutoLock lock(request.m_DataMutex);
        // Written as a subtraction so that it cannot overflow; the stored size never exceeds the
        // limit. With a limit of 1000 and 900 bytes held, 100 more are accepted and 101 are
        // refused.
        if (size * count > request.m_BodyLimit - request.m_Data.size())
        {
            // Nothing of a body cut short is kept.
            request.m_TooLarge = true;
            std::vector<uint8_t>().swap(request.m_Data);
            // Must go back with the data, or the final FeedStreamData would start copying beyond
            // the end of the emptied vector.
            request.m_Fed = 0;
            return 0;
        }
        request.m_Data.insert(request.m_Data.end(), bytes, bytes + size * count);
    }
    // Called after the lock is released, because FeedStreamData takes m_DataMutex itself.
    request.FeedStreamData(false);
    return request.m_Abort ? 0 : size * count;
}

// Curl also calls this while nothing arrives, which is how a silent connection is noticed. A
// return value other than 0 aborts the transfer. `total` is 0 while the length is unknown.
int CurlWWW::OnProgress(void* self, long long total, long long, long long uploadTotal, long long uploadNow)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
    request.m_ExpectedLength = total;
    if (uploadTotal > 0)
        request.m_UploadProgress = float(uploadNow) / float(uploadTotal);
    if (std::chrono::steady_clock::now() - request.m_LastByteTime >
        std::chrono::milliseconds(s_StallMilliseconds.load()))
        request.m_Stalled = true;
    return request.m_Abort || request.m_Stalled ? 1 : 0;
}

// The same handle serves all hops and keeps its options between them, so the credentials are
// cleared explicitly when they do not apply. A redirect from https on the original host to another
// host clears them, and a further hop back sets them again.
void CurlWWW::ConfigureHop(void* handle, const std::string& url, curl_slist* headerList)
{
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    // Credentials of the URL go only to its own host, only over https, and
    // only in answer to a challenge.
    const WebURLParts hop = SplitWebURL(url);
    const bool sendCredentials =
        !m_User.empty() && !m_Password.empty() && hop.scheme == "https" && ToLower(hop.host) == ToLower(m_Host);
    if (sendCredentials)
    {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_User.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_Password.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    else
    {
        curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_NONE);
    }
}

int CurlWWW::Perform(void* handle, long& status, std::string& location)
{
    CURL* curl = static_cast<CURL*>(handle);
    // Restarts the stall clock, so a hop is not charged for the time spent on the one before.
    m_LastByteTime = std::chrono::steady_clock::now();
    const CURLcode result = curl_easy_perform(curl);
    status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // With FOLLOWLOCATION off, curl reports here the absolute URL it would have gone to. The
    // string belongs to the handle, so it is copied before the next transfer.
    char* target = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &target);
    location = target != nullptr ? target : "";
    return result;
}

// Tests the specific reasons first, since an oversized body or a stall also makes curl return a
// general failure code. An empty result means success. A transfer that worked but was answered
// with 404 gives "404: " and the status text.
std::string CurlWWW::FinalError(int result, long status, const std::string& refused, const char* errorText)
{
    if (!refused.empty())
        return refused;
    if (m_TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return FormatString("The response body is larger than %zu bytes", m_BodyLimit);
    if (m_Stalled && !m_Abort)
        return FormatString("No data received for %ld milliseconds", s_StallMilliseconds.load());
    if (result != CURLE_OK)
        return m_Abort ? "aborted" : (errorText[0] != 0 ? errorText : curl_easy_strerror(CURLcode(result)));
    if (!m_IsFileUrl && !IsSuccessStatus(status))
        return FormatString("%ld: %s", status, HTTPStatusText(status).c_str());
    return std::string();
}

void CurlWWW::Run()
{
    if (!m_ConfigError.empty())
    {
        {
            Mutex::AutoLock lock(m_DataMutex);
            m_Error = m_ConfigError;
        }
        m_Finished = true;
        return;
    }
    CURL* curl = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = "";
    // Redirects are followed by the loop below, so that CheckWebRedirect can judge each target
    // before it is requested.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, m_IsFileUrl ? "file" : "http,https");
    // Keeps curl from using signals, which act on the whole process and do not suit several
    // request threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s_ConnectMilliseconds.load());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string caFile;
    {
        // Copies the path under the lock, as SetCAFile may replace the string from another thread.
        std::lock_guard<std::mutex> lock(CAFileMutex());
        caFile = CAFile();
    }
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlWWW::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlWWW::OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // A declared length beyond the limit ends the request before the body.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_BodyLimit));
    // Curl skips the progress callback unless this is 0; without it neither the abort flag nor the
    // stall limit would be checked during silence.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlWWW::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    // The body's own length always wins over a Content-Length given by the caller.
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : m_Request.headers)
        if (!IsSameName(name, "Content-Length"))
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    const bool post = !m_Upload.body.empty();
    if (post)
    {
        // A name without a value removes the header curl might add by itself, so the body is sent
        // without waiting for a 100 answer.
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_Upload.body.size()));
        // Curl does not copy the body. m_Upload owns it and outlives the handle, because the
        // destructor waits for this thread.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_Upload.body.data());
    }
    // Curl already uses POST with a body and GET without one; just a differing method, such as
    // PUT, needs the override.
    if (m_Request.method != (post ? "POST" : "GET"))
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, m_Request.method.c_str());

    std::string current = m_Request.url;
    std::string refused;
    int result = CURLE_OK;
    long status = 0;
    // One pass per hop, with `followed` counting the redirects already taken: 0 for the first
    // answer. The loop ends on an error, an abort, a final answer or a refused redirect.
    for (int followed = 0;; ++followed)
    {
        ConfigureHop(curl, current, headerList);
        std::string location;
        result = Perform(curl, status, location);
        if (result != CURLE_OK || m_Abort || !IsWebRedirectStatus(status) || location.empty())
            break;
        refused = CheckWebRedirect(current, location, followed);
        if (!refused.empty())
            break;
        // 303 and the older 301/302 answers to a POST continue as a GET.
        if (post && (status == 301 || status == 302 || status == 303))
        {
            // The custom method is removed first, or a PUT would go on as PUT after the switch to
            // GET. 307 and 308 do not come here and keep method and body.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        current = location;
    }
    // The header list is freed after the handle, which refers to it without a copy.
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    // Set for failed transfers too, so the upload progress then reads 1.
    m_ResponseReceived = true;
    {
        Mutex::AutoLock lock(m_DataMutex);
        m_Error = FinalError(result, status, refused, errorText);
    }
    // Comes after m_Error is stored, because a failed request must not create a loader now. A
    // loader that already exists is still told that the data has ended.
    FeedStreamData(true);
    m_Finished = true;
}

// Looks for a web stream header in the bytes collected so far and, once there is a loader, passes
// on what it has not had yet. If the first 10 bytes are too few and the header parses at 100, the
// loader is created and gets all 100; 50 more bytes then send just those 50.
void CurlWWW::FeedStreamData(bool finished)
{
    std::vector<uint8_t> fresh;
    {
        Mutex::AutoLock lock(m_DataMutex);
        if (m_StreamLoader == nullptr && !m_NoWebStream && m_Error.empty())
        {
            WebStreamHeader header;
            int result = m_HeaderProbe.Probe(header, m_Data.data(), m_Data.data() + m_Data.size());
            // Final for this request: later bytes are not probed again and the body remains plain
            // data.
            if (result == kWebStreamInvalid)
                m_NoWebStream = true;
            if (result == kWebStreamParsed)
            {
                WebStreamLoader* loader =
                    new WebStreamLoader(m_WriteToCache ? m_Url : std::string(), m_Version, m_ExpectedCRC);
                loader->SetThreadPriority(m_ThreadPriority);
                m_StreamLoader = loader;
            }
        }
        if (m_StreamLoader == nullptr)
            return;
        fresh.assign(m_Data.begin() + long(m_Fed), m_Data.end());
        m_Fed = m_Data.size();
    }
    // Works on a copy outside the lock, so the getters are not held up while the loader takes the
    // bytes.
    m_StreamLoader.load()->FeedData(fresh.data(), fresh.size(), finished ? 1 : 0);
}

// The lock covers fetching the pointer, not its use. While the request runs, the next bytes may
// move the buffer, so the pointer is dependable once m_Finished is set.
const uint8_t* CurlWWW::GetData()
{
    Mutex::AutoLock lock(m_DataMutex);
    return m_Data.data();
}

size_t CurlWWW::GetSize()
{
    Mutex::AutoLock lock(m_DataMutex);
    return m_Data.size();
}

// 300 of 1200 expected bytes give 0.25. While the length is unknown the result is 0 until the
// request finishes.
float CurlWWW::GetProgress()
{
    if (m_Finished)
        return 1.0f;
    long long expected = m_ExpectedLength.load();
    Mutex::AutoLock lock(m_DataMutex);
    return expected > 0 ? std::min(1.0f, float(m_Data.size()) / float(expected)) : 0.0f;
}

float CurlWWW::GetUploadProgress()
{
    return m_ResponseReceived ? 1.0f : m_UploadProgress.load();
}

std::string CurlWWW::GetResponseHeaders()
{
    Mutex::AutoLock lock(m_DataMutex);
    return m_ResponseHeaders;
}

double CurlWWW::GetETA()
{
    const long long expected = m_ExpectedLength.load();
    if (m_Finished || expected <= 0)
        return 0.0;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_StartTime).count();
    // The estimate takes 32-bit sizes, so both are capped at INT32_MAX. GetSize locks m_DataMutex,
    // so this method must not hold it here.
    return EstimateRemainingDownloadTime(static_cast<std::int32_t>(std::min<long long>(GetSize(), INT32_MAX)),
                                         static_cast<std::int32_t>(std::min<long long>(expected, INT32_MAX)), 0.0,
                                         elapsed);
}

// The request's own error comes before the loader's. IsFailed is asked first because the loader's
// text is not valid until then.
std::string CurlWWW::GetError()
{
    Mutex::AutoLock lock(m_DataMutex);
    if (!m_Error.empty())
        return m_Error;
    WebStreamLoader* loader = m_StreamLoader.load();
    if (loader != nullptr && loader->IsFailed())
        return loader->GetError();
    return std::string();
}

bool CurlWWW::CanAccessData()
{
    return CheckNoDownloadError(GetError());
}

// Polls every 10 ms, then waits for the loader, which has its last bytes once m_Finished is set.
// Must not be called on the request's own thread, which would wait for itself.
void CurlWWW::BlockUntilDone()
{
    while (!m_Finished)
        ThreadSleep(0.01);
    if (WebStreamLoader* loader = m_StreamLoader.load())
        loader->WaitForDecompression();
}

} // namespace Orvex
