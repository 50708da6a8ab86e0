// The older asset service ("assets" 2.0: "asset" and "allassets") and the
// newer one ("moxtern" 1 under the application: "assets").

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/storage/AssetsJsonParser.h"
#include "cloud/storage/internal/AssetsImpl.h"
#include "cloud/storage/internal/Posting.h"

namespace tmv
{

using detail::postToMain;

namespace
{

void logFetchFailure(const CloudServiceException& e)
{
    lang::log::log("", "cloud/storage/Assets", "fetchAssetInfo", __LINE__, lang::log::WARNING,
                   "Caught exception while retrieving hash from assets: %d %s", e.getCode(), e.what());
}

void checkNames(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        if (!Assets::isSafeName(name))
            throw CloudServiceException("Invalid asset name: " + name);
    }
}

void postError(const Assets::Error& onError, const std::vector<std::string>& requested,
               const std::vector<std::string>& failed, int code, const std::string& message)
{
    postToMain([onError, requested, failed, code, message] { onError(requested, failed, code, message); });
}

} // namespace

// --- older service

Assets::AssetInfoMap OldAssetsImpl::fetchAssetInfo(const std::vector<std::string>& names)
{
    try
    {
        OldAssetRequest request("asset");
        for (const std::string& name : names)
            request.addParameter({"assetNames", name});
        const net::HttpResponse response =
            executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *identity, request, Identity::RequireOwnToken);
        return AssetsJsonParser::toAssetInfo(response.body);
    }
    catch (const CloudServiceException& e)
    {
        logFetchFailure(e);
        throw;
    }
}

std::map<std::string, std::string> OldAssetsImpl::load(const std::vector<std::string>& names)
{
    checkNames(names);
    Assets::AssetInfoMap descriptions = fetchAssetInfo(names);
    startLoad(names);
    for (const auto& [name, info] : descriptions)
        totalBytes += info.size;
    std::map<std::string, std::string> result;
    for (size_t i = 0; i < names.size(); ++i)
    {
        Assets::AssetInfo& info = descriptions[names[i]];
        info.name = names[i];
        loadAsset(info, i == 0, i == 0 ? std::string() : names[i - 1], result);
    }
    return result;
}

void OldAssetsImpl::load(const std::vector<std::string>& names, const Assets::LoadSuccess& onSuccess,
                         const Assets::Error& onError, const Assets::Progress& onProgress)
{
    if (onProgress)
        progressCallback = onProgress;
    try
    {
        const std::map<std::string, std::string> paths = load(names);
        postToMain([onSuccess, paths] { onSuccess(paths); });
    }
    catch (const CloudServiceException& e)
    {
        postError(onError, names, {}, e.getCode(), e.what());
    }
}

void OldAssetsImpl::loadMetadata(const std::vector<std::string>& names, const Assets::MetadataSuccess& onSuccess,
                                 const Assets::Error& onError)
{
    try
    {
        const Assets::AssetInfoMap descriptions = fetchAssetInfo(names);
        postToMain([onSuccess, descriptions] { onSuccess(descriptions); });
    }
    catch (const CloudServiceException& e)
    {
        postError(onError, names, {}, e.getCode(), e.what());
    }
}

void OldAssetsImpl::loadMetadata(const Assets::MetadataSuccess& onSuccess, const Assets::Error& onError)
{
    try
    {
        OldAssetRequest request("allassets");
        const net::HttpResponse response =
            executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *identity, request, Identity::RequireOwnToken);
        const Assets::AssetInfoMap descriptions = AssetsJsonParser::toAssetInfo(response.body);
        postToMain([onSuccess, descriptions] { onSuccess(descriptions); });
    }
    catch (const CloudServiceException& e)
    {
        postError(onError, {}, {}, e.getCode(), e.what());
    }
}

// --- newer service

std::pair<Assets::AssetInfoMap, std::vector<std::string>>
NewAssetsImpl::fetchAssetInfo(const std::vector<std::string>& names)
{
    std::string body;
    try
    {
        NewAssetRequest request("assets");
        for (const std::string& name : names)
            request.addParameter({"name", name});
        body = executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *identity, request,
                                    Identity::RequireOwnToken)
                   .body;
    }
    catch (const CloudServiceException& e)
    {
        if (e.getCode() != 404)
        {
            logFetchFailure(e);
            throw;
        }
        body = e.what();
    }
    return {AssetsJsonParser::toAssetInfo(body), AssetsJsonParser::toFailedAssets(body)};
}

std::map<std::string, std::string> NewAssetsImpl::loadFromAssetInfo(const Assets::AssetInfoMap& descriptions)
{
    std::vector<std::string> names;
    for (const auto& [name, info] : descriptions)
        names.push_back(name);
    startLoad(names);
    for (const auto& [name, info] : descriptions)
        totalBytes += info.size;
    std::map<std::string, std::string> result;
    for (size_t i = 0; i < names.size(); ++i)
        loadAsset(descriptions.at(names[i]), i == 0, i == 0 ? std::string() : names[i - 1], result);
    return result;
}

std::map<std::string, std::string> NewAssetsImpl::load(const std::vector<std::string>& names)
{
    checkNames(names);
    const auto [descriptions, failed] = fetchAssetInfo(names);
    if (!failed.empty())
        throw CloudServiceException("One or more of requested assets not found");
    return loadFromAssetInfo(descriptions);
}

void NewAssetsImpl::load(const std::vector<std::string>& names, const Assets::LoadSuccess& onSuccess,
                         const Assets::Error& onError, const Assets::Progress& onProgress)
{
    if (onProgress)
        progressCallback = onProgress;
    try
    {
        checkNames(names);
        const auto [descriptions, failed] = fetchAssetInfo(names);
        if (!failed.empty())
        {
            postError(onError, names, failed, Assets::NOT_FOUND, "Assets not found");
            return;
        }
        const std::map<std::string, std::string> paths = loadFromAssetInfo(descriptions);
        postToMain([onSuccess, paths] { onSuccess(paths); });
    }
    catch (const CloudServiceException& e)
    {
        postError(onError, names, {}, Assets::FAILED, e.what());
    }
}

void NewAssetsImpl::loadMetadata(const std::vector<std::string>& names, const Assets::MetadataSuccess& onSuccess,
                                 const Assets::Error& onError)
{
    try
    {
        const auto [descriptions, failed] = fetchAssetInfo(names);
        if (!failed.empty())
        {
            postError(onError, names, failed, Assets::NOT_FOUND, "Assets not found");
            return;
        }
        postToMain([onSuccess, descriptions = descriptions] { onSuccess(descriptions); });
    }
    catch (const CloudServiceException& e)
    {
        postError(onError, names, {}, Assets::FAILED, e.what());
    }
}

void NewAssetsImpl::loadMetadata(const Assets::MetadataSuccess& onSuccess, const Assets::Error& onError)
{
    loadMetadata(std::vector<std::string>(), onSuccess, onError);
}

} // namespace tmv
