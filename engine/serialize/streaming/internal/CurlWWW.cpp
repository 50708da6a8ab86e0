#include "engine/serialize/streaming/internal/CurlWWW.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/streaming/WebStreamLoader.h"

namespace Orvex
{
namespace
{
void InitializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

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

size_t CurlWWW::OnBytes(char* bytes, size_t size, size_t count, void* self)
{
    CurlWWW& request = *static_cast<CurlWWW*>(self);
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
    return request.m_Abort ? 1 : 0;
}

void CurlWWW::Run()
{
    CURL* curl = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlWWW::OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlWWW::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    {
        Mutex::AutoLock lock(m_DataMutex);
        if (result != CURLE_OK)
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
