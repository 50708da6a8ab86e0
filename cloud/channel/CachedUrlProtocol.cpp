/*
 * Answers the channel's GET requests from files on disk when it can and from the network when it
 * can't. channelHttpGet chooses the path; load turns the URL into a file name, tries to read a
 * record there, and otherwise fetches, decides by status, redirect and Cache-Control, and writes
 * the record. Objects are made per request, so what lasts between requests is the files and the
 * two process-wide flags. A failed read counts as a miss and a failed write is dropped, so disk
 * trouble does not fail a request.
 */
#include "cloud/channel/CachedUrlProtocol.h"

#include "cloud/channel/ChannelConstants.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace channel
{

namespace
{

std::atomic<bool> g_registered{false};
std::atomic<bool> g_switch{false};

// First line of each record. A file that starts with anything else is a miss, so changing this
// text together with the layout retires the old records.
const char RECORD_MAGIC[] = "cached-url-1";

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "scheme://host/path" without query or fragment: what log lines may show.
std::string loggable(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

// The name must be given in lower case, since only the header's side is lowered. The first match
// wins. A missing header and one without a value both give an empty string.
std::string headerValue(const std::vector<std::string>& headers, const std::string& name)
{
    for (const std::string& line : headers)
    {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || lower(line.substr(0, colon)) != name)
            continue;
        const std::size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::string();
}

} // namespace

void registerCachedUrlProtocol(bool enable)
{
    g_registered = enable;
}

bool isCachedUrlProtocolRegistered()
{
    return g_registered;
}

void setCachedUrlProtocolSwitch(bool on)
{
    g_switch = on;
}

bool cachedUrlProtocolSwitch()
{
    return g_switch;
}

net::HttpResponse channelHttpGet(const std::string& url)
{
    if (g_registered && CachedUrlProtocol::canHandle("GET", url))
        return CachedUrlProtocol(io::getCachePath() + "channel-urls").load(url);
    lang::Ptr<net::HttpRequest> request = new net::HttpRequest();
    return request->get(url);
}

CachedUrlProtocol::CachedUrlProtocol(const std::string& folder, Fetch fetch)
    : m_folder(folder), m_fetch(std::move(fetch))
{
    if (!m_fetch)
        m_fetch = [](const std::string& url)
        {
            lang::Ptr<net::HttpRequest> request = new net::HttpRequest();
            return request->get(url);
        };
}

bool CachedUrlProtocol::canHandle(const std::string& method, const std::string& url)
{
    const std::string text = lower(url);
    return method == "GET" && text.rfind("https://", 0) == 0 && text.find("token=") == std::string::npos;
}

long CachedUrlProtocol::maxAge(const std::string& cacheControl)
{
    const std::size_t found = cacheControl.find("max-age=");
    if (found == std::string::npos)
        return 0;
    // Skips the eight characters of "max-age=". From "public, max-age=604800, immutable" this
    // leaves "604800, immutable", then "604800". Text that is no number gives 0.
    std::string rest = cacheControl.substr(found + 8);
    rest = rest.substr(0, rest.find(','));
    return std::strtol(rest.c_str(), nullptr, 10);
}

std::string CachedUrlProtocol::cachePath(const std::string& url) const
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(url.data(), url.size(), digest, &size, EVP_md5(), nullptr);
    std::string name;
    // Two digits and the terminator. MD5 has 16 bytes, so names are 32 characters long; "%02x"
    // keeps the leading zero of small bytes.
    char hex[3];
    for (unsigned int i = 0; i < size; ++i)
    {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        name += hex;
    }
    return (std::filesystem::path(m_folder) / name).string();
}

// On false the response may be partly filled; load then replaces it with the fetched one.
bool CachedUrlProtocol::read(const std::string& path, net::HttpResponse& response) const
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    std::size_t headers = 0;
    std::size_t length = 0;
    if (!std::getline(in, magic) || magic != RECORD_MAGIC || !(in >> response.status >> headers >> length))
        return false;
    // The number extraction stops before the line's end. Without this skip the first header would
    // read as an empty line and the body would start too early.
    in.ignore(1);
    response.headers.clear();
    for (std::size_t i = 0; i < headers; ++i)
    {
        std::string line;
        if (!std::getline(in, line))
            return false;
        response.headers.push_back(line);
    }
    response.body.assign(length, '\0');
    // The body is read by length, as it may hold line breaks or zero bytes. A file shorter than
    // promised fails here and counts as a miss.
    return static_cast<bool>(in.read(response.body.data(), static_cast<std::streamsize>(length)));
}

void CachedUrlProtocol::write(const std::string& path, const net::HttpResponse& response) const
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << RECORD_MAGIC << "\n"
            << response.status << " " << response.headers.size() << " " << response.body.size() << "\n";
        // Headers are read back line by line, so a line break inside one would upset the count and
        // shift the body.
        for (const std::string& line : response.headers)
            out << line.substr(0, line.find_first_of("\r\n")) << "\n";
        out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
        if (!out)
        {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // The cache is in the data home, the user's alone.
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    // The record gets its final name only when complete, so a reader never finds a half-written
    // one there.
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
}

net::HttpResponse CachedUrlProtocol::load(const std::string& url)
{
    const std::string path = cachePath(url);
    net::HttpResponse response;
    m_fromCache = read(path, response);
    LANG_LOG(LOG_TAG, lang::log::DEBUG, "CachedURLProtocol startLoading: %s from cache: %s", loggable(url).c_str(),
             m_fromCache ? "YES" : "NO");
    if (m_fromCache)
    {
        // The record does not hold the URL, so it is filled in from the request.
        response.url = url;
        return response;
    }
    response = m_fetch(url);
    const bool redirected = !response.url.empty() && response.url != url;
    const std::string cacheControl = headerValue(response.headers, "cache-control");
    // A max-age of 604800 is stored, 604799 is not. An answer that reports no URL counts as not
    // redirected.
    const bool store = response.status >= 200 && response.status < 300 && !redirected && !cacheControl.empty() &&
                       maxAge(cacheControl) >= MIN_MAX_AGE;
    LANG_LOG(LOG_TAG, lang::log::DEBUG, "CachedURLProtocol connectionDidFinishLoading: %s, save toDisk: %s",
             loggable(url).c_str(), store ? "YES" : "NO");
    if (store)
        write(path, response);
    return response;
}

} // namespace channel
