// The assets family: one service object made from the SDK identity, five
// trampolines that hand the service's results to the scripts as JSON text.
// Without a service the requests are dropped and the getters answer "".

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/storage/Assets.h"

#include <memory>

namespace
{

using Halvery::Orvex::copyForScript;
using Halvery::Orvex::stringVectorToJsonArray;

// The scripts' handlers, each null until set. A result whose handler is null is dropped.
struct AssetsCallbacks
{
    HalveryAssetsLoadSuccess loadSuccess = nullptr;
    HalveryAssetsLoadError loadError = nullptr;
    HalveryAssetsProgress progress = nullptr;
    HalveryAssetsMetadataSuccess metadataSuccess = nullptr;
    HalveryAssetsMetadataError metadataError = nullptr;
};

// Shared by all requests and read when a result arrives, so a request under way reports to the
// handlers set last.
AssetsCallbacks g_callbacks;
std::unique_ptr<tmv::Assets> g_assets;

// An empty map is built from an explicit object type, so that the scripts get an object here too.
std::string objectText(const std::map<std::string, std::string>& members)
{
    return (members.empty() ? util::JSON(util::JSON::ObjectType()) : util::JSON(members)).toString();
}

// Names as the text of a JSON array, the form in which the scripts also send their names.
std::string arrayText(const std::vector<std::string>& names)
{
    std::string text;
    stringVectorToJsonArray(names, text);
    return text;
}

// Each description as the compact text of an object of seven strings.
std::string metadataText(const tmv::Assets::AssetInfoMap& descriptions)
{
    // The inner objects are stored as strings, so the scripts parse twice: first the outer object,
    // then the text found under each asset name.
    std::map<std::string, std::string> outer;
    for (const auto& [name, info] : descriptions)
    {
        // The size is written as text like the other members, so 1024 bytes arrive as "1024".
        const std::map<std::string, std::string> inner = {
            {"cdnURL", info.cdnURL}, {"clientVersion", info.clientVersion},
            {"distributionChannel", info.distributionChannel}, {"hash", info.hash}, {"name", info.name},
            {"os", info.os}, {"size", std::to_string(info.size)}};
        outer[name] = util::JSON(inner).toString();
    }
    return objectText(outer);
}

char* scriptText(const std::string& text)
{
    return copyForScript(text.c_str(), text.size());
}

// Makes the error handler of one load. It captures the three handles by value, since the answer
// may come after the request has returned. The scripts get the names that failed and the code; the
// requested names and the message are left out.
tmv::Assets::Error loadError(intptr_t successHandle, intptr_t errorHandle, intptr_t progressHandle)
{
    return [=](const std::vector<std::string>&, const std::vector<std::string>& failed, int32_t code,
               const std::string&)
    {
        if (g_callbacks.loadError)
            g_callbacks.loadError(arrayText(failed).c_str(), code, successHandle, errorHandle, progressHandle);
    };
}

// Unlike loadError, this passes the requested names and leaves out the failed ones, so the scripts
// see the list the request was made with.
tmv::Assets::Error metadataError(intptr_t successHandle, intptr_t errorHandle)
{
    return [=](const std::vector<std::string>& requested, const std::vector<std::string>&, int32_t code,
               const std::string&)
    {
        if (g_callbacks.metadataError)
            g_callbacks.metadataError(arrayText(requested).c_str(), code, successHandle, errorHandle);
    };
}

// Serves both metadata requests, the one for given names and the one for all.
tmv::Assets::MetadataSuccess metadataSuccess(intptr_t successHandle, intptr_t errorHandle)
{
    return [=](const tmv::Assets::AssetInfoMap& descriptions)
    {
        if (g_callbacks.metadataSuccess)
            g_callbacks.metadataSuccess(metadataText(descriptions).c_str(), successHandle, errorHandle);
    };
}

} // namespace

extern "C" {

void _halvery_assets_setCallbacks(HalveryAssetsLoadSuccess loadSuccess, HalveryAssetsLoadError loadError,
                                  HalveryAssetsProgress progress, HalveryAssetsMetadataSuccess metadataSuccess,
                                  HalveryAssetsMetadataError metadataError)
{
    // Replaces all five at once; a null argument turns that one notice off.
    g_callbacks = AssetsCallbacks{loadSuccess, loadError, progress, metadataSuccess, metadataError};
}

void _halvery_assets_initialize(bool segmentation)
{
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    // Without an identity the service already there, if any, stays in use.
    if (!identity)
        return;
    // The old service is destroyed before the new one is made, so the two never exist together. If
    // the constructor throws CloudServiceException, g_assets stays null and later requests are
    // dropped until an initialize succeeds.
    g_assets.reset();
    try
    {
        g_assets = std::make_unique<tmv::Assets>(identity->getIdentity(), segmentation);
    }
    catch (const tmv::CloudServiceException&)
    {
    }
}

bool _halvery_assets_is_segmentation()
{
    // Also false when there is no service, so false alone does not tell that a service runs
    // without segmentation.
    return g_assets && g_assets->isSegmentation();
}

void _halvery_assets_destroy()
{
    g_assets.reset();
}

void _halvery_assets_load(intptr_t successHandle, intptr_t errorHandle, intptr_t progressHandle,
                          const char* namesJson)
{
    // A request dropped here calls no handler, neither success nor error, so the scripts get no
    // answer for its handles.
    if (!g_assets)
        return;
    std::vector<std::string> names;
    Halvery::Orvex::jsonArrayToStringVector(namesJson, names);
    g_assets->load(
        names,
        [=](const std::map<std::string, std::string>& paths)
        {
            // Asset names with their paths, as one JSON object. All three handles come back, so
            // the scripts can let go of the error and progress ones as well.
            if (g_callbacks.loadSuccess)
                g_callbacks.loadSuccess(objectText(paths).c_str(), successHandle, errorHandle, progressHandle);
        },
        loadError(successHandle, errorHandle, progressHandle),
        [progressHandle](const std::map<std::string, std::string>& loaded, const std::vector<std::string>& pending,
                         double total, double current)
        {
            // Progress passes only its own handle, unlike the final answers.
            if (g_callbacks.progress)
                g_callbacks.progress(objectText(loaded).c_str(), arrayText(pending).c_str(), total, current,
                                     progressHandle);
        });
}

void _halvery_assets_loadMetadata(intptr_t successHandle, intptr_t errorHandle, const char* namesJson)
{
    if (!g_assets)
        return;
    std::vector<std::string> names;
    Halvery::Orvex::jsonArrayToStringVector(namesJson, names);
    g_assets->loadMetadata(names, metadataSuccess(successHandle, errorHandle),
                           metadataError(successHandle, errorHandle));
}

void _halvery_assets_load_all_metadata(intptr_t successHandle, intptr_t errorHandle)
{
    if (g_assets)
        g_assets->loadMetadata(metadataSuccess(successHandle, errorHandle),
                               metadataError(successHandle, errorHandle));
}

char* _halvery_assets_get(const char* name)
{
    // The result is copied for the scripts, so it does not depend on the service living on.
    return scriptText(g_assets ? g_assets->get(name) : "");
}

char* _halvery_assets_getChecksum(const char* name)
{
    return scriptText(g_assets ? g_assets->getChecksum(name) : "");
}

} // extern "C"
