#include "cloud/bindings/SocialManagerBridge.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/SocialManager.h"

#include <cstring>

namespace
{

HalveryShareSuccessHandler g_shareSuccess = nullptr;
HalverySendAppRequestSuccessHandler g_appRequestSuccess = nullptr;
HalverySocialErrorHandler g_error = nullptr;

enum RequestError : int32_t
{
    Cancelled = 0,
    Failed = 1,
};

std::string text(const char* value)
{
    return value ? value : "";
}

// Answers reach the scripts inside the next update, also when the manager
// answered inside the call.
void later(std::function<void()> call)
{
    lang::event::post(lang::event::EXECUTE, std::move(call));
}

void reportError(const social::Response& response, intptr_t successHandle, intptr_t errorHandle)
{
    if (g_error)
        g_error(response.code == social::Canceled ? Cancelled : Failed, response.service, successHandle, errorHandle);
}

} // namespace

namespace Halvery::Orvex
{

void deliverSharingResult(const social::SharingResponse& response, intptr_t successHandle, intptr_t errorHandle)
{
    later(
        [response, successHandle, errorHandle]
        {
            if (response.code != social::Success)
                return reportError(response, successHandle, errorHandle);
            if (g_shareSuccess)
                g_shareSuccess(response.sharedPostId.c_str(), response.service, successHandle, errorHandle);
        });
}

void deliverAppRequestResult(const social::Response& response, intptr_t successHandle, intptr_t errorHandle)
{
    later(
        [response, successHandle, errorHandle]
        {
            if (response.code != social::Success)
                return reportError(response, successHandle, errorHandle);
            if (g_appRequestSuccess)
                g_appRequestSuccess(response.service, successHandle, errorHandle);
        });
}

} // namespace Halvery::Orvex

extern "C" {

void _halvery_social_manager_setCallbacks(HalveryShareSuccessHandler shareSuccess,
                                          HalverySendAppRequestSuccessHandler appRequestSuccess,
                                          HalverySocialErrorHandler error)
{
    g_shareSuccess = shareSuccess;
    g_appRequestSuccess = appRequestSuccess;
    g_error = error;
}

void _halvery_social_manager_share(const HalverySharingRequest* request, int32_t service, intptr_t successHandle,
                                   intptr_t errorHandle)
{
    social::SharingRequest sharing;
    if (request)
    {
        sharing.sharingType = static_cast<social::SharingType>(request->sharingType);
        sharing.title = text(request->title);
        sharing.text = text(request->text);
        sharing.imageURL = text(request->imageURL);
        sharing.url = text(request->url);
    }
    social::HalverySocialManager::getInstance().share(
        sharing, static_cast<social::SocialService>(service),
        [successHandle, errorHandle](const social::SharingResponse& response)
        { Halvery::Orvex::deliverSharingResult(response, successHandle, errorHandle); });
}

void _halvery_social_manager_send_app_request(const HalveryAppRequestInternal* request, int32_t service,
                                              intptr_t successHandle, intptr_t errorHandle)
{
    social::AppRequest appRequest;
    if (request)
    {
        appRequest.userInteractionMode = static_cast<social::UserInteractionMode>(request->userInteractionMode);
        Halvery::Orvex::jsonArrayToStringVector(text(request->userIds).c_str(), appRequest.userIds);
        appRequest.title = text(request->title);
        appRequest.message = text(request->message);
    }
    social::HalverySocialManager::getInstance().sendAppRequest(
        appRequest, static_cast<social::SocialService>(service),
        [successHandle, errorHandle](const social::Response& response)
        { Halvery::Orvex::deliverAppRequestResult(response, successHandle, errorHandle); });
}

char* _halvery_social_get_social_network_global_parameters()
{
    const auto parameters = social::HalverySocialManager::getInstance().getSocialNetworkGlobalParameters();
    const std::string written = util::JSON(parameters).toString();
    return Halvery::Orvex::copyForScript(written.c_str(), written.size());
}

void _halvery_social_set_social_network_global_parameters(const char* parametersText)
{
    // Members that are not strings are skipped; a text that is not an
    // object changes nothing, so the parameters in force are not lost.
    util::JSON parsed;
    try
    {
        parsed.parse(text(parametersText));
    }
    catch (const std::exception&)
    {
    }
    if (!parsed.isObject())
    {
        LANG_LOG("HalverySocialManager", lang::log::WARNING, "Social network global parameters are not a JSON object");
        return;
    }
    std::map<std::string, std::string> parameters;
    Halvery::Orvex::jsonToMapOfStrings(parametersText, parameters);
    social::HalverySocialManager::getInstance().setSocialNetworkGlobalParameters(parameters);
}

} // extern "C"
