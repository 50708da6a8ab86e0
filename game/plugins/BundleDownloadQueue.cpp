#include "game/plugins/BundleDownloadQueue.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/net/HttpRequest.h"
#include "engine/base/Log.h"

#include <fstream>
#include <memory>
#include <system_error>

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

namespace
{
const char kDirectoryError[] = "ERROR CREATING DIRECTORY";
const char kWriteError[] = "ERROR WRITING FILE";
// Bundles are large; the whole transfer may take this long.
constexpr int kTransferTimeoutMs = 10 * 60 * 1000;

bool IsPlainSegment(const std::string& segment)
{
    return !segment.empty() && segment != "." && segment != ".." && segment.find('\\') == std::string::npos &&
           segment.find('\0') == std::string::npos;
}

// Writes beside the target and renames it into place, so a reader never
// sees half a bundle.
bool WriteAtomically(const std::filesystem::path& target, const std::string& bytes)
{
    std::filesystem::path partial = target;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error)
        std::filesystem::remove(partial, error);
    return !error;
}
} // namespace

std::optional<BundleTarget> BundleTargetOf(const std::string& url)
{
    // The whole text names the file, query included, so two versions of one
    // bundle ("t.pack?v=2", "t.pack?v=3") are kept apart.
    const std::string& path = url;
    const std::size_t last = path.rfind('/');
    if (last == std::string::npos || last == 0)
        return std::nullopt;
    const std::size_t before = path.rfind('/', last - 1);
    if (before == std::string::npos)
        return std::nullopt;
    BundleTarget target{path.substr(before + 1, last - before - 1), path.substr(last + 1)};
    if (!IsPlainSegment(target.directory) || !IsPlainSegment(target.file))
        return std::nullopt;
    return target;
}

bool FetchUrl(const std::string& url, std::string& body, std::string& finalUrl, std::string& reason)
{
    try
    {
        lang::Ptr<net::HttpRequest> request(new net::HttpRequest());
        // A bundle host is an outside party: it learns none of the cloud's sessions.
        request->setCookiesEnabled(false);
        request->setTimeout(kTransferTimeoutMs);
        net::HttpResponse response = request->get(url);
        body = std::move(response.body);
        finalUrl = response.url.empty() ? url : response.url;
        return true;
    }
    catch (const std::exception& error)
    {
        reason = error.what();
        return false;
    }
}

BundleDownloadQueue::BundleDownloadQueue(std::filesystem::path documents) : m_Documents(std::move(documents))
{
}

BundleDownloadQueue::~BundleDownloadQueue()
{
    WaitAll();
}

void BundleDownloadQueue::Start(const std::string& url)
{
    // Held from here, not from the worker's exchange: a set clock must not
    // move on before the worker has started.
    auto held = lang::heldFromNow([this, url] { Run(url); });
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Workers.emplace_back(std::move(held));
}

void BundleDownloadQueue::WaitAll()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        workers.swap(m_Workers);
    }
    for (std::thread& worker : workers)
        worker.join();
}

void BundleDownloadQueue::Fail(const std::string& url, const std::string& reason)
{
    WarningStringFormat("Bundle download of %s failed: %s", url.c_str(), reason.c_str());
    if (ErrorCallback error = m_Error.load())
        error(url.c_str(), reason.c_str());
}

void BundleDownloadQueue::Run(const std::string& url)
{
    LogStringFormat("STARTING DATA DOWNLOAD FROM %s", url.c_str());
    std::string body;
    std::string finalUrl;
    std::string reason;
    // Any answer that arrived counts, whatever its status: the body is what
    // the server sent for that name. Only a failed transfer is an error.
    if (!FetchUrl(url, body, finalUrl, reason))
        return Fail(url, reason);
    // The final URL after redirects names the file and is what the scripts hear.
    const std::string& answered = finalUrl;
    LogStringFormat("RESPONSE FROM %s WITH %zu BYTES", answered.c_str(), body.size());
    const std::optional<BundleTarget> target = BundleTargetOf(answered);
    if (!target)
        return Fail(answered, "the URL does not end in a plain directory and file name");
    const std::filesystem::path directory = m_Documents / target->directory;
    std::error_code error;
    if (!std::filesystem::exists(directory, error))
    {
        std::filesystem::create_directories(directory, error);
        if (error)
            return Fail(answered, error.message());
    }
    if (!std::filesystem::is_directory(directory, error))
        return Fail(answered, kDirectoryError);
    if (!WriteAtomically(directory / target->file, body))
        return Fail(answered, kWriteError);
    if (DataCallback data = m_Data.load())
        data(answered.c_str());
}

} // namespace game_plugins
