#include "engine/serialize/streaming/internal/CurlWWW.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/serialize/streaming/internal/WebRedirect.h"

namespace Orvex
{
namespace
{
void InitializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::atomic<long> s_ConnectMilliseconds{30000};
std::atomic<long> s_StallMilliseconds{30000};
} // namespace

void CurlWWW::SetTimeLimits(long connectMilliseconds, long stallMilliseconds)
{
    s_ConnectMilliseconds = connectMilliseconds;
    s_StallMilliseconds = stallMilliseconds;
}

WWW* WWW::Create(const std::string& url, bool writeToCache, int version, uint32_t expectedCRC)
{
    return new CurlWWW(url, writeToCache, version, expectedCRC);
}

CurlWWW::CurlWWW(const std::string& url, bool writeToCache, int version, uint32_t expectedCRC)
    : WWW(writeToCache, version, expectedCRC), m_Url(url)
{
    InitializeCurlOnce();
    m_Thread.SetName("OrvexWWW");
    m_Thread.Run(&CurlWWW::ThreadEntry, this);
}

CurlWWW::~CurlWWW()
{
    m_Abort = true;
    if (m_Thread.HasHandle())
        m_Thread.WaitForExit(false);
}

int CurlWWW::ThreadEntry(void* self)
{
    static_cast<CurlWWW*>(self)->Run();
    return 0;
}

size_t CurlWWW::OnHeader(char* bytes, size_t size, size_t count, void* self)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
    request.m_LastByteTime = std::chrono::steady_clock::now();
    const std::string line(bytes, size * count);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        const size_t space = line.find(' ');
        request.m_ResponseStatus = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
        request.m_ResponseHasLocation = false;
    }
    else if (BeginsWith(ToLower(line.substr(0, 9)), "location:"))
        request.m_ResponseHasLocation = true;
    return size * count;
}

size_t CurlWWW::OnBytes(char* bytes, size_t size, size_t count, void* self)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
    request.m_LastByteTime = std::chrono::steady_clock::now();
    if (request.m_ResponseHasLocation && IsWebRedirectStatus(request.m_ResponseStatus))
        return request.m_Abort ? 0 : size * count;
    {
        Mutex::AutoLock lock(request.m_DataMutex);
        request.m_Data.insert(request.m_Data.end(), bytes, bytes + size * count);
    }
    request.FeedStreamData(false);
    return request.m_Abort ? 0 : size * count;
}

int CurlWWW::OnProgress(void* self, long long total, long long, long long, long long)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
    request.m_ExpectedLength = total;
    if (std::chrono::steady_clock::now() - request.m_LastByteTime >
        std::chrono::milliseconds(s_StallMilliseconds.load()))
        request.m_Stalled = true;
    return request.m_Abort || request.m_Stalled ? 1 : 0;
}

void CurlWWW::Run()
{
    CURL* curl = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s_ConnectMilliseconds.load());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlWWW::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlWWW::OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlWWW::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    std::string current = m_Url;
    std::string refused;
    CURLcode result = CURLE_OK;
    long status = 0;
    for (int followed = 0;; ++followed)
    {
        curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
        m_LastByteTime = std::chrono::steady_clock::now();
        result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        if (result != CURLE_OK || m_Abort || !IsWebRedirectStatus(status) || location == nullptr)
            break;
        const std::string target = location;
        refused = CheckWebRedirect(current, target, followed);
        if (!refused.empty())
            break;
        current = target;
    }
    curl_easy_cleanup(curl);
    {
        Mutex::AutoLock lock(m_DataMutex);
        if (!refused.empty())
            m_Error = refused;
        else if (m_Stalled && !m_Abort)
            m_Error = FormatString("No data received for %ld milliseconds", s_StallMilliseconds.load());
        else if (result != CURLE_OK)
            m_Error = m_Abort ? "aborted" : (errorText[0] != 0 ? errorText : curl_easy_strerror(result));
        else if (status >= 400)
            m_Error = FormatString("%ld", status);
    }
    FeedStreamData(true);
    m_Finished = true;
}

void CurlWWW::FeedStreamData(bool finished)
{
    std::vector<uint8_t> fresh;
    {
        Mutex::AutoLock lock(m_DataMutex);
        if (m_StreamLoader == nullptr && !m_NoWebStream && m_Error.empty())
        {
            WebStreamHeader header;
            int result = m_HeaderProbe.Probe(header, m_Data.data(), m_Data.data() + m_Data.size());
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
    m_StreamLoader.load()->FeedData(fresh.data(), fresh.size(), finished ? 1 : 0);
}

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

float CurlWWW::GetProgress()
{
    if (m_Finished)
        return 1.0f;
    long long expected = m_ExpectedLength.load();
    Mutex::AutoLock lock(m_DataMutex);
    return expected > 0 ? std::min(1.0f, float(m_Data.size()) / float(expected)) : 0.0f;
}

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

void CurlWWW::BlockUntilDone()
{
    while (!m_Finished)
        ThreadSleep(0.01);
    if (WebStreamLoader* loader = m_StreamLoader.load())
        loader->WaitForDecompression();
}

} // namespace Orvex
