#include "cloud/core/contentcache/ContentCache.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HttpDataWriter.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/io/IOException.h"
#include "cloud/framework/io/Path.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/net/HttpRequest.h"
#include "cloud/framework/util/SHA1.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace tmv
{

namespace
{

const char TAG[] = "Ads/ContentCache";
const char SOURCE[] = "cloud/core/ContentCache";
const int DOWNLOAD_TIMEOUT_MS = 120000;

struct CachedFile
{
    std::string path;
    int64_t modified = 0;
    int32_t size = 0;
};

void removeQuietly(const std::string& path)
{
    try
    {
        io::removeCacheFile(path);
    }
    catch (const io::IOException&)
    {
    }
}

} // namespace

ContentCache::ContentCache(const std::string& name, uint32_t maxSize) : m_maxSize(maxSize), m_name(name)
{
}

ContentCache::~ContentCache() = default;

void ContentCache::request(const std::string& url, const std::string& extension)
{
    enqueue(url, extension, false);
}

void ContentCache::requestData(const std::string& url)
{
    enqueue(url, std::string(), true);
}

void ContentCache::enqueue(const std::string& url, const std::string& extension, bool loadData)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    ++m_items[url].refCount;
    m_dispatcher.enqueue([this, url, extension, loadData] { download(url, extension, loadData); });
}

std::string ContentCache::getPath(const std::string& url)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    auto found = m_items.find(url);
    if (found == m_items.end())
        return std::string();
    const CacheItem& item = found->second;
    if (!item.path.empty() && io::isCacheFile(item.path))
    {
        // Moves the file to the back of the eviction order.
        const std::string path = item.path;
        m_dispatcher.enqueue([path] { io::touchCacheFile(path); });
        return item.fullPath;
    }
    releaseLocked(url);
    return std::string();
}

std::string ContentCache::takeData(const std::string& url)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    auto found = m_items.find(url);
    if (found == m_items.end())
        return std::string();
    std::string data;
    data.swap(found->second.data);
    releaseLocked(url);
    return data;
}

void ContentCache::release(const std::string& url)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    releaseLocked(url);
}

void ContentCache::releaseLocked(const std::string& url)
{
    auto found = m_items.find(url);
    if (found == m_items.end())
        return;
    if (--found->second.refCount == 0)
        m_items.erase(found);
}

bool ContentCache::isDirectory(const std::string& dir)
{
    return io::isCacheDirectory(dir);
}

void ContentCache::createDirectory(const std::string& dir)
{
    io::createCacheDirectory(dir, false);
}

void ContentCache::removeDirectory(const std::string& dir)
{
    io::removeCacheFile(dir);
}

std::string ContentCache::getExtension(const std::string& url)
{
    const std::size_t dot = url.rfind('.');
    if (dot == std::string::npos || url.size() - dot > 5)
        return std::string();
    return url.substr(dot + 1);
}

std::string ContentCache::makePath(const std::string& url, const std::string& extension) const
{
    std::string fileName = util::SHA1::hexDigest(url);
    const std::string suffix = extension.empty() ? getExtension(url) : extension;
    if (!suffix.empty())
        fileName += "." + suffix;
    return io::Path(m_name, fileName).fullPath();
}

void ContentCache::download(const std::string& url, const std::string& extension, bool loadData)
{
    std::string path;
    std::string temporaryPath;
    try
    {
        path = makePath(url, extension);
        temporaryPath = path + ".tmp";
        if (!io::isCacheDirectory(m_name))
            io::createCacheDirectory(m_name, false);
        if (!io::isCacheFile(path))
        {
            trim();
            fetch(url, path, temporaryPath);
        }

        lang::Ptr<io::FileInputStream> input = io::openCacheInputStream(path);
        const std::string fullPath = input->getName();
        std::string data;
        if (loadData)
        {
            data.resize(static_cast<std::size_t>(std::max<int32_t>(input->available(), 0)));
            data.resize(static_cast<std::size_t>(input->read(data.data(), static_cast<int32_t>(data.size()))));
        }
        input = nullptr;

        {
            std::lock_guard<lang::Mutex> lock(m_mutex);
            CacheItem& item = m_items[url];
            item.path = path;
            item.fullPath = fullPath;
            if (!data.empty())
                item.data.swap(data);
        }
        lang::event::post(completed, url, true);
    }
    catch (const std::exception& e)
    {
        lang::log::log(TAG, SOURCE, "download", __LINE__, lang::log::ERROR, "Download failed: %s", e.what());
        if (!path.empty())
        {
            removeQuietly(path);
            removeQuietly(temporaryPath);
        }
        lang::event::post(completed, url, false);
    }
}

void ContentCache::fetch(const std::string& url, const std::string& path, const std::string& temporaryPath)
{
    HttpDataWriter writer;
    writer.stream = io::openCacheOutputStream(temporaryPath, false);
    lang::Ptr<net::HttpRequest> http = new net::HttpRequest;
    http->setWriteFunction([&writer](const char* data, unsigned long length)
                           { return writer.writeFunc(data, length); });
    for (const std::string& line : m_headers)
        http->setHeader(line);
    http->setTimeout(DOWNLOAD_TIMEOUT_MS);
    const net::HttpResponse response = http->get(url);
    if (response.status != 200)
        throw CloudServiceException(net::getHttpStatusText(response.status), response.status);
    if (writer.count == 0)
        throw CloudServiceException("Empty response", -1);
    http = nullptr;
    writer.stream = nullptr; // closes the file before it is moved
    io::renameCacheFile(temporaryPath, path);
}

void ContentCache::trim()
{
    std::vector<io::DirEntry> entries;
    io::findCacheFiles(entries, m_name, "", io::FIND_FILES, 0);
    std::vector<CachedFile> files;
    int64_t total = 0;
    for (const io::DirEntry& entry : entries)
    {
        CachedFile file;
        file.path = io::Path(m_name, entry.name).fullPath();
        file.modified = io::getCacheFileModificationTime(file.path);
        file.size = io::getCacheFileSize(file.path);
        total += file.size;
        files.push_back(file);
    }
    if (total <= static_cast<int64_t>(m_maxSize))
        return;

    std::set<std::string> live;
    {
        std::lock_guard<lang::Mutex> lock(m_mutex);
        for (const auto& [url, item] : m_items)
            live.insert(item.path);
    }
    std::sort(files.begin(), files.end(),
              [](const CachedFile& a, const CachedFile& b) { return a.modified < b.modified; });
    for (const CachedFile& file : files)
    {
        if (total <= static_cast<int64_t>(m_maxSize))
            break;
        if (live.count(file.path))
            continue;
        io::removeCacheFile(file.path);
        total -= file.size;
    }
}

} // namespace tmv
