#include "cloud/core/storage/DefaultPaths.h"

#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"
#include "platform/foundation/DataHome.h"

#include <atomic>

namespace tmv
{

namespace
{

std::atomic<bool> g_defaultPathsSet{false};

} // namespace

void initDefaultPaths(const Cloud::AppMetaData& metaData)
{
    lang::log::log("", "cloud/core/ios+osx/Cloud_iOS+OSX", "initDefaultPaths", __LINE__, lang::log::INFO,
                   "initDefaultPaths - publisherName :%s, productName :%s, absolutePath :%s",
                   metaData.publisherName.c_str(), metaData.productName.c_str(), metaData.absolutePath.c_str());
    if (g_defaultPathsSet.exchange(true))
        return;

    // The device always has these folders; here the data home may be new.
    const std::filesystem::path documents = platform::DocumentsFolder();
    platform::EnsureFolder(documents);
    io::setAppDataPath(documents.string());

    std::string caches = platform::CachesFolder().string();
    if (!caches.empty() && caches.back() != '/')
        caches += '/';
    io::setCachePath(caches);
}

} // namespace tmv
