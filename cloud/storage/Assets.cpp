/*
 * Fetches named assets from the server, keeps them in the app data folder and hands out their
 * local paths. The facade passes the loading calls to a detached task, while the path and checksum
 * lookups answer directly. For each asset, the stored hash and the file size decide between the
 * local copy and a download. A download goes to a separate folder first, and only a complete file
 * is moved into place and has its hash recorded. Byte counters kept during a load feed the
 * progress callback, which is posted to the main thread.
 */
#include "cloud/storage/Assets.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HttpDataWriter.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/storage/RegistryValues.h"
#include "cloud/storage/internal/AssetsImpl.h"
#include "cloud/storage/internal/Posting.h"

#include <algorithm>
#include <filesystem>

namespace tmv
{

using detail::runDetached;

namespace
{

const char FOLDER[] = "assets_service/";
// Downloads are written here and moved into FOLDER once complete.
const char DOWNLOADS[] = "assets_service.download/";

// A macro, so that the function name and line number are those of the place that logs.
#define ASSETS_LOG(level, ...) lang::log::log("", "cloud/storage/Assets", __func__, __LINE__, (level), __VA_ARGS__)

std::string absolute(const std::string& relative)
{
    return io::getAppDataPath() + "/" + relative;
}

// Removes the aside file when the download does not complete.
struct AsideFile
{
    std::string path;
    bool kept = false;
    ~AsideFile()
    {
        if (kept)
            return;
        // The error_code form reports a missing file here and does not throw, which matters
        // because this destructor can run while an exception is already passing through.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(path + ".tmp", ignored);
    }
};

} // namespace

// --- the facade

Assets::Assets(Identity* identity, bool segmentation)
{
    if (identity == nullptr)
        throw CloudServiceException("Assets::Assets: Invalid 'identity' parameter.");
    if (segmentation)
        m_impl = std::make_shared<NewAssetsImpl>(identity);
    else
        m_impl = std::make_shared<OldAssetsImpl>(identity);
}

Assets::~Assets() = default;

void Assets::load(const std::vector<std::string>& names, const LoadSuccess& onSuccess, const Error& onError,
                  const Progress& onProgress)
{
    std::shared_ptr<AssetsImpl> prototype = m_impl;
    runDetached(
        [prototype, names, onSuccess, onError, onProgress]
        {
            // Each load works on its own instance, because the pending list and byte counters are
            // members and two loads at once would mix them. The captured pointer keeps the
            // prototype alive even if the facade is destroyed first.
            std::unique_ptr<AssetsImpl> impl(prototype->fresh());
            impl->load(names, onSuccess, onError, onProgress);
        });
}

void Assets::loadMetadata(const std::vector<std::string>& names, const MetadataSuccess& onSuccess,
                          const Error& onError)
{
    // Sharing the pointer keeps the implementation alive until the task has finished.
    std::shared_ptr<AssetsImpl> impl = m_impl;
    runDetached([impl, names, onSuccess, onError] { impl->loadMetadata(names, onSuccess, onError); });
}

void Assets::loadMetadata(const MetadataSuccess& onSuccess, const Error& onError)
{
    std::shared_ptr<AssetsImpl> impl = m_impl;
    runDetached([impl, onSuccess, onError] { impl->loadMetadata(onSuccess, onError); });
}

std::string Assets::get(const std::string& name)
{
    return m_impl->get(name);
}

std::string Assets::getChecksum(const std::string& name)
{
    return m_impl->getChecksum(name);
}

bool Assets::isSegmentation() const
{
    return m_impl != nullptr;
}

// The name is appended to a folder path, so separators, control characters and any ".." are
// refused: "a.b" passes, "a..b" and "a/b" do not.
bool Assets::isSafeName(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name)
    {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// --- shared steps

std::string AssetsImpl::get(const std::string& name)
{
    if (!Assets::isSafeName(name))
        return "";
    const std::string relative = FOLDER + name;
    try
    {
        // Opened only to find out whether the file can be read. A failure gives an empty path and
        // no exception.
        io::AppDataInputStream in(relative);
    }
    catch (const lang::Exception&)
    {
        return "";
    }
    return absolute(relative);
}

std::string AssetsImpl::getChecksum(const std::string& name)
{
    // Asks for the file first, so a hash left in the registry for a file that is gone is not
    // reported.
    return get(name).empty() ? "" : getRegistryValue("assets#" + name);
}

// Adds the bytes of the current transfer to those of the assets already finished: 100 loaded and
// 40 received make 140. A repeated total is not reported again. It returns true in every case.
bool AssetsImpl::httpProgressFunction(double, double downloadNow, double, double)
{
    const double current = loadedBytes + downloadNow;
    if (current == lastReportedBytes)
        return true;
    lastReportedBytes = current;
    if (progressCallback)
    {
        // Everything is copied, because the posted function runs later, while the load goes on
        // changing these members.
        const Assets::Progress callback = progressCallback;
        const std::map<std::string, std::string> loaded = loadedAssets;
        const std::vector<std::string> pending = pendingAssets;
        const double total = totalBytes;
        detail::postToMain([callback, loaded, pending, total, current] { callback(loaded, pending, total, current); });
    }
    return true;
}

void AssetsImpl::startLoad(std::vector<std::string> pending)
{
    pendingAssets = std::move(pending);
    totalBytes = 0;
    loadedBytes = 0;
    // Starting at 0 also means that a first progress call with no bytes yet causes no report.
    lastReportedBytes = 0;
}

// Throws if the asset can be neither reused nor downloaded. Unless first is set, previous must
// name an asset already entered in result.
void AssetsImpl::loadAsset(const Assets::AssetInfo& info, bool first, const std::string& previous,
                           std::map<std::string, std::string>& result)
{
    const std::string& name = info.name;
    if (!Assets::isSafeName(name))
        throw CloudServiceException("Invalid asset name: " + name);
    const std::string stored = getRegistryValue("assets#" + name);
    const std::string relative = FOLDER + name;
    result[name] = absolute(relative);
    // An asset moves from pending to loaded only when the next one starts, so the last asset of a
    // load is not moved here.
    if (progressCallback && !first)
    {
        loadedAssets[previous] = result[previous];
        const auto found = std::find(pendingAssets.begin(), pendingAssets.end(), previous);
        if (found != pendingAssets.end())
            pendingAssets.erase(found);
    }
    // The stored hash was recorded at download time and is not computed from the file, so the size
    // is compared as well to notice a missing or shortened file.
    if (!stored.empty() && stored == info.hash)
    {
        ASSETS_LOG(lang::log::INFO, "Asset %s: local hash and server hash match -> use local copy", name.c_str());
        try
        {
            io::AppDataInputStream in(relative);
            const int32_t count = in.available();
            if (count >= 0 && static_cast<uint32_t>(count) == info.size)
            {
                // Report before adding: the function adds loadedBytes itself, so with 100 loaded
                // and a count of 50 it reports 150. Adding first would make it 200.
                if (progressCallback)
                    httpProgressFunction(0, count, 0, 0);
                loadedBytes += count;
                return;
            }
        }
        catch (const lang::Exception& e)
        {
            // Not fatal: control goes on to the download below.
            ASSETS_LOG(lang::log::WARNING, "Unable to open local file while it was supposed to exist: %s : %s ",
                       relative.c_str(), e.what());
        }
    }
    loadFromServerAndSave(info);
    loadedBytes += info.size;
}

void AssetsImpl::loadFromServerAndSave(const Assets::AssetInfo& info)
{
    const std::string relative = FOLDER + info.name;
    // Declared outside the try block, so the partial file is removed on every way out that comes
    // before the move.
    AsideFile aside{absolute(DOWNLOADS + info.name)};
    try
    {
        {
            HttpDataWriter writer;
            writer.stream = io::openAppDataOutputStream(DOWNLOADS + info.name, true);
            ProgressCallback progress;
            if (progressCallback)
                progress = [this](double a, double b, double c, double d) { return httpProgressFunction(a, b, c, d); };
            const net::HttpResponse response =
                executeGet(CloudNetworkAccessProxy::getInstance(), Request(info.cdnURL), progress,
                           [&writer](const char* data, unsigned long length) { return writer.writeFunc(data, length); });
            if (response.status != 200)
                throw CloudServiceException("Unable to load resource " + info.cdnURL + " : " + response.body,
                                            response.status);
            // Catches a transfer that ended with status 200 but delivered a different number of
            // bytes than announced.
            if (static_cast<uint32_t>(writer.count) != info.size)
                throw CloudServiceException("Incorrect file size");
        }
        // The aside file is complete now that its stream is gone.
        if (!io::isAppDataDirectory("assets_service"))
            io::createAppDataDirectory("assets_service", true);
        std::filesystem::rename(aside.path, absolute(relative));
        aside.kept = true;
        // Recorded after the move. If the process stops in between, the old hash remains, no
        // longer matches the server's, and the next load downloads again. The reverse order could
        // pair a new hash with an old file.
        setRegistryValue("assets#" + info.name, info.hash);
    }
    catch (const lang::Exception& e)
    {
        ASSETS_LOG(lang::log::WARNING, "Unable to save file to device: %s", e.what());
        // The cause goes to the log, and the caller gets one general message.
        throw CloudServiceException("Unable to save file to device");
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        ASSETS_LOG(lang::log::WARNING, "Unable to save file to device: %s", e.what());
        throw CloudServiceException("Unable to save file to device");
    }
    // Reached only after the file is in place, since both handlers above throw.
    excludeFromBackup(relative);
}

} // namespace tmv
