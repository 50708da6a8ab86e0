#pragma once

// The bundle plug-in's download queue: each URL is fetched on a worker
// thread of its own and written into the player's Documents folder as
// <directory>/<file>, the URL's last two path segments; then the data
// callback hears the URL (or the error callback the URL and a reason), on
// that worker thread. The URL that answered (after redirects) names the file
// and is reported; an answer of any status is written. Segments that could name a place outside that folder
// are refused. The queue joins its workers when it is destroyed.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game_plugins
{

using DataCallback = void (*)(const char* url);
using ErrorCallback = void (*)(const char* url, const char* message);

struct BundleTarget
{
    std::string directory;
    std::string file;
};

// The URL's last two '/'-separated segments (a query is part of the last);
// none when either is empty, "." or "..", or holds a '\\' or a NUL.
std::optional<BundleTarget> BundleTargetOf(const std::string& url);

class BundleDownloadQueue
{
public:
    explicit BundleDownloadQueue(std::filesystem::path documents);
    ~BundleDownloadQueue();
    BundleDownloadQueue(const BundleDownloadQueue&) = delete;
    BundleDownloadQueue& operator=(const BundleDownloadQueue&) = delete;

    void SetDataCallback(DataCallback callback) { m_Data.store(callback); }
    void SetErrorCallback(ErrorCallback callback) { m_Error.store(callback); }
    void Start(const std::string& url);
    // Waits for every download started so far.
    void WaitAll();

private:
    void Run(const std::string& url);
    void Fail(const std::string& url, const std::string& reason);

    std::filesystem::path m_Documents;
    std::atomic<DataCallback> m_Data{nullptr};
    std::atomic<ErrorCallback> m_Error{nullptr};
    std::mutex m_Mutex;
    std::vector<std::thread> m_Workers;
};

// Fetches a URL whole, following redirects, whatever the answer's status;
// finalUrl is the URL that answered. False with the reason on a failed or
// cut-short transfer.
bool FetchUrl(const std::string& url, std::string& body, std::string& finalUrl, std::string& reason);

} // namespace game_plugins
