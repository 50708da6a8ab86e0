#pragma once

// Files downloaded by URL, kept in one directory below the framework's cache
// directory within a byte budget. request() queues the download on the
// cache's own worker (or finds the file already on disk) and `completed`
// announces the outcome on the main thread, inside the cloud update. Each
// file is named by the SHA-1 of its URL. Before a download that misses the
// disk, files no live entry refers to are deleted, oldest first, until the
// directory is back within the budget. Entries live in memory only; callers
// release what they requested (takeData releases by itself).

#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tmv
{

class ContentCache : public lang::Object
{
public:
    struct CacheItem
    {
        std::string path;     // name + "/" + file name, relative to the cache directory
        std::string fullPath; // absolute
        std::string data;     // filled only for requestData
        int32_t refCount = 0;
    };

    // (url, ok): ok when the file is on disk and the entry holds its paths.
    const lang::event::Event<void(const std::string&, bool)> completed;

    // Touches nothing on disk.
    ContentCache(const std::string& name, uint32_t maxSize);
    // Waits for the queued tasks; files stay on disk.
    ~ContentCache() override;
    ContentCache(const ContentCache&) = delete;
    ContentCache& operator=(const ContentCache&) = delete;

    // Whole "Name: value" lines sent with every download; set before the
    // first request.
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    // An empty extension takes the URL's own (at most four characters).
    void request(const std::string& url, const std::string& extension);
    // As request(), and the completed entry also holds the file's bytes.
    void requestData(const std::string& url);
    // The absolute path, or "" when the download has not completed or the
    // file is gone (which releases one request).
    std::string getPath(const std::string& url);
    // Hands over the loaded bytes and releases one request.
    std::string takeData(const std::string& url);
    void release(const std::string& url);

    // Paths relative to the framework's cache directory; failures throw
    // io::IOException.
    static bool isDirectory(const std::string& dir);
    static void createDirectory(const std::string& dir);
    static void removeDirectory(const std::string& dir);

    // The SHA-1 file name with the given extension, or the URL's own.
    std::string makePath(const std::string& url, const std::string& extension) const;
    // After the URL's last "." when at most four characters follow it.
    static std::string getExtension(const std::string& url);

private:
    void enqueue(const std::string& url, const std::string& extension, bool loadData);
    void download(const std::string& url, const std::string& extension, bool loadData);
    void fetch(const std::string& url, const std::string& path, const std::string& temporaryPath);
    void trim();
    void releaseLocked(const std::string& url);

    lang::Mutex m_mutex;
    uint32_t m_maxSize;
    std::string m_name;
    std::map<std::string, CacheItem> m_items;
    std::vector<std::string> m_headers;
    TaskDispatcher m_dispatcher;
};

} // namespace tmv
