#include "cloud/storage/AssetsJsonParser.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"

namespace tmv
{

namespace
{

std::string optionalString(const util::JSON& element, const char* name)
{
    return element.hasString(name) ? element.getString(name) : std::string();
}

void logReaderFailure(const char* function, const char* what)
{
    lang::log::log("", "cloud/storage/AssetsJsonParser", function, __LINE__, lang::log::INFO,
                   "Caught lang exception while retrieving asset information: %s", what);
}

} // namespace

Assets::AssetInfoMap AssetsJsonParser::toAssetInfo(const std::string& body)
{
    try
    {
        util::JSON root;
        root.parse(body);
        Assets::AssetInfoMap descriptions;
        for (const util::JSON& element : root.getArray("assets"))
        {
            Assets::AssetInfo info;
            info.name = element.getString("name");
            if (info.name.empty())
                throw CloudServiceException("Received empty asset id from server");
            info.cdnURL = element.hasString("cdnURL") ? element.getString("cdnURL") : element.getString("url");
            if (info.cdnURL.empty())
                throw CloudServiceException("Received empty asset URL from server");
            info.hash = element.getString("hash");
            info.size = static_cast<uint32_t>(element.getValue("size").getLong());
            info.os = optionalString(element, "os");
            info.distributionChannel = optionalString(element, "distributionChannel");
            info.clientVersion = optionalString(element, "clientVersion");
            descriptions.emplace(info.name, info);
        }
        return descriptions;
    }
    catch (const util::JSON::JSONException& e)
    {
        logReaderFailure("toAssetInfo", e.what());
        throw CloudServiceException("Could not parse Asset info response from server");
    }
}

std::vector<std::string> AssetsJsonParser::toFailedAssets(const std::string& body)
{
    try
    {
        util::JSON root;
        root.parse(body);
        std::vector<std::string> names;
        for (const util::JSON& element : root.getArray("failedAssets"))
            names.push_back(element.getString());
        return names;
    }
    catch (const util::JSON::JSONException& e)
    {
        logReaderFailure("toFailedAssets", e.what());
        throw CloudServiceException("Could not parse failed Asset info response from server");
    }
}

} // namespace tmv
