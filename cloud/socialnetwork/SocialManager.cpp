#include "cloud/socialnetwork/SocialManager.h"

#include "cloud/core/CloudCoreModule.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/socialnetwork/SocialServiceManager.h"

namespace social
{

namespace
{

const char TAG[] = "SocialManager";

SocialServiceManager& services()
{
    return SocialServiceManager::sharedInstance();
}

bool handleOpenUrl(const std::string& url)
{
    AppLinkData appLinkData;
    return SocialManager::getInstance().onOpenUrl(url, &appLinkData);
}

// Opened URLs reach the networks even before anything asked for the manager.
struct OpenUrlHandlerInstaller
{
    OpenUrlHandlerInstaller() { tmv::Cloud::setOpenUrlHandler(&handleOpenUrl); }
} openUrlHandlerInstaller;

// Runs a request on the named service and converts its answer into the
// caller's record; answers Error at once when the name has no service.
template <class Record>
void runRequest(const std::string& name, const std::shared_ptr<SocialServiceRequest>& request,
                std::function<void(const Record&)> callback,
                std::function<void(const SocialServiceResponse&, Record&)> fill)
{
    std::shared_ptr<BaseSocialService> service = services().socialServiceForName(name);
    if (!service)
    {
        if (callback)
        {
            Record record;
            record.code = Error;
            record.service = socialServiceFromName(name);
            callback(record);
        }
        return;
    }
    service->startRequest(request,
                          [callback, fill](const SocialServiceResponse& response)
                          {
                              if (!callback)
                                  return;
                              Record record;
                              SocialServiceUtils::convertSocialServiceResponse(response, &record);
                              fill(response, record);
                              callback(record);
                          });
}

} // namespace

std::vector<std::string> SocialManagerImpl::serviceNames() const
{
    std::vector<std::string> names(services().numOfServices());
    size_t at = 0;
    for (const std::string& name : services().serviceNames())
        if (at < names.size())
            names[at++] = name;
    return names;
}

void SocialManagerImpl::login(const std::string& name, LoginCallback callback, const StringMap& parameters)
{
    std::shared_ptr<BaseSocialService> service = services().socialServiceForName(name);
    if (!service)
    {
        LANG_LOG(TAG, lang::log::WARNING,
                 "Service: '%s' appears to be invalid. Has HalverySocialManager::configure been invoked?", name.c_str());
        if (callback)
            callback(false, std::string());
        return;
    }
    service->loginWithParams(parameters,
                             [callback](const OptionalText& account, const OptionalError& error)
                             {
                                 if (callback)
                                     callback(!error.has_value(), account.value_or(""));
                             });
}

void SocialManagerImpl::share(const SharingRequest& request, const std::string& name, SharingCallback callback)
{
    runRequest<SharingResponse>(
        name, SocialServiceUtils::convertSharingRequest(request), std::move(callback),
        [](const SocialServiceResponse& response, SharingResponse& record) {
            SocialServiceUtils::convertSocialSharingResult(
                dynamic_cast<const SocialSharingResult*>(response.result.get()), &record);
        });
}

void SocialManagerImpl::getUserProfile(const std::string& name, GetUserProfileCallback callback)
{
    runRequest<GetUserProfileResponse>(
        name, std::make_shared<SocialGetUserProfileRequest>(), std::move(callback),
        [](const SocialServiceResponse& response, GetUserProfileResponse& record) {
            SocialServiceUtils::convertSocialUserProfile(
                dynamic_cast<const SocialUserProfile*>(response.result.get()), &record);
        });
}

void SocialManagerImpl::getFriends(const GetFriendsRequest& request, const std::string& name,
                                   GetFriendsCallback callback)
{
    runRequest<GetFriendsResponse>(
        name, SocialServiceUtils::convertGetFriendsRequest(request), std::move(callback),
        [](const SocialServiceResponse& response, GetFriendsResponse& record) {
            SocialServiceUtils::convertSocialGetFriendsResult(
                dynamic_cast<const SocialGetFriendsResult*>(response.result.get()), &record);
        });
}

void SocialManagerImpl::sendAppRequest(const AppRequest& request, const std::string& name,
                                       AppRequestCallback callback)
{
    runRequest<Response>(name, SocialServiceUtils::convertAppRequest(request), std::move(callback),
                         [](const SocialServiceResponse& response, Response& record)
                         {
                             auto* result = dynamic_cast<const SocialAppRequestResult*>(response.result.get());
                             if (result && result->canceled.value_or(false))
                                 record.code = Canceled;
                         });
}

SocialManager& SocialManager::getInstance()
{
    static SocialManager* instance = new SocialManager();
    return *instance;
}

SocialManager::SocialManager() : impl(new SocialManagerImpl())
{
    links.push_back(lang::event::listen(tmv::Cloud::activated, [this] { onActivate(true); }));
    links.push_back(lang::event::listen(tmv::Cloud::deactivated, [this] { onActivate(false); }));
    tmv::Cloud::setOpenUrlHandler(&handleOpenUrl);
}

SocialManager::~SocialManager()
{
    delete impl;
}

void SocialManager::configure(const std::vector<SocialService>& list)
{
    services().configure(list);
}

unsigned SocialManager::numOfServices()
{
    return services().numOfServices();
}

std::vector<std::string> SocialManager::serviceNames()
{
    return impl->serviceNames();
}

void SocialManager::login(const std::string& name, const LoginCallback& callback)
{
    impl->login(name, callback, globalParameters);
}

void SocialManager::logout(const std::string& name)
{
    if (auto service = services().socialServiceForName(name))
        service->logout();
}

bool SocialManager::isLoggedIn(const std::string& name)
{
    auto service = services().socialServiceForName(name);
    return service && service->isLoggedIn();
}

void SocialManager::unregister(const std::string& name)
{
    if (auto service = services().socialServiceForName(name))
        service->unregister();
}

void SocialManager::share(const SharingRequest& request, const std::string& name, const SharingCallback& callback)
{
    impl->share(request, name, callback);
}

void SocialManager::getUserProfile(const std::string& name, const GetUserProfileCallback& callback)
{
    impl->getUserProfile(name, callback);
}

void SocialManager::getFriends(const GetFriendsRequest& request, const std::string& name,
                               const GetFriendsCallback& callback)
{
    impl->getFriends(request, name, callback);
}

void SocialManager::sendAppRequest(const AppRequest& request, const std::string& name,
                                   const AppRequestCallback& callback)
{
    impl->sendAppRequest(request, name, callback);
}

bool SocialManager::onOpenUrl(const std::string& url, AppLinkData* appLinkData)
{
    return services().onOpenUrl(url, appLinkData);
}

void SocialManager::onActivate(bool active)
{
    services().onActivate(active);
}

StringMap SocialManager::getSocialNetworkGlobalParameters()
{
    return globalParameters;
}

void SocialManager::setSocialNetworkGlobalParameters(const StringMap& parameters)
{
    globalParameters = parameters;
}

HalverySocialManager& HalverySocialManager::getInstance()
{
    static HalverySocialManager* instance = new HalverySocialManager();
    return *instance;
}

void HalverySocialManager::configure(const std::vector<SocialService>& list)
{
    SocialManager::getInstance().configure(list);
}

unsigned HalverySocialManager::numOfServices()
{
    return SocialManager::getInstance().numOfServices();
}

std::vector<SocialService> HalverySocialManager::serviceNames()
{
    std::vector<SocialService> values;
    for (const std::string& name : SocialManager::getInstance().serviceNames())
        values.push_back(socialServiceFromName(name));
    return values;
}

void HalverySocialManager::login(SocialService service, const LoginCallback& callback)
{
    SocialManager::getInstance().login(socialServiceName(service), callback);
}

void HalverySocialManager::logout(SocialService service)
{
    SocialManager::getInstance().logout(socialServiceName(service));
}

bool HalverySocialManager::isLoggedIn(SocialService service)
{
    return SocialManager::getInstance().isLoggedIn(socialServiceName(service));
}

void HalverySocialManager::unregister(SocialService service)
{
    SocialManager::getInstance().unregister(socialServiceName(service));
}

void HalverySocialManager::share(const SharingRequest& request, SocialService service, const SharingCallback& callback)
{
    SocialManager::getInstance().share(request, socialServiceName(service), callback);
}

void HalverySocialManager::getUserProfile(SocialService service, const GetUserProfileCallback& callback)
{
    SocialManager::getInstance().getUserProfile(socialServiceName(service), callback);
}

void HalverySocialManager::getFriends(const GetFriendsRequest& request, SocialService service,
                                      const GetFriendsCallback& callback)
{
    SocialManager::getInstance().getFriends(request, socialServiceName(service), callback);
}

void HalverySocialManager::sendAppRequest(const AppRequest& request, SocialService service,
                                          const AppRequestCallback& callback)
{
    SocialManager::getInstance().sendAppRequest(request, socialServiceName(service), callback);
}

bool HalverySocialManager::onOpenUrl(const std::string& url, AppLinkData* appLinkData)
{
    return SocialManager::getInstance().onOpenUrl(url, appLinkData);
}

void HalverySocialManager::onActivate(bool active)
{
    SocialManager::getInstance().onActivate(active);
}

StringMap HalverySocialManager::getSocialNetworkGlobalParameters()
{
    return SocialManager::getInstance().getSocialNetworkGlobalParameters();
}

void HalverySocialManager::setSocialNetworkGlobalParameters(const StringMap& parameters)
{
    SocialManager::getInstance().setSocialNetworkGlobalParameters(parameters);
}

} // namespace social
