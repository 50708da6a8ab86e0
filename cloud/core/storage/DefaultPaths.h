#pragma once

#include <string>

namespace tmv
{

namespace Cloud
{

// Names and path the cloud core is initialised with.
struct AppMetaData
{
    AppMetaData(const std::string& publisherName, const std::string& productName)
        : publisherName(publisherName), productName(productName)
    {
    }
    explicit AppMetaData(const std::string& absolutePath) : absolutePath(absolutePath) {}

    std::string publisherName;
    std::string productName;
    std::string absolutePath;
};

} // namespace Cloud

// Logs the metadata; the first call of the process points the framework's
// application-data and cache folders at the player's Documents and Caches
// folders. The names and path are only logged.
void initDefaultPaths(const Cloud::AppMetaData& metaData);

} // namespace tmv
