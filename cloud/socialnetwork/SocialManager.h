#pragma once

// The one door through which the rest of the SDK reaches the social
// networks. HalverySocialManager speaks in network numbers, SocialManager
// in network names; both are process-wide and live until the process ends.
// Callbacks run on the thread on which the network service answers (the
// main thread), or inside the call when the network has no service.

#include "cloud/framework/lang/Event.h"
#include "cloud/socialnetwork/SocialRecords.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace social
{

using LoginCallback = std::function<void(bool success, const std::string& account)>;
using SharingCallback = std::function<void(const SharingResponse& response)>;
using GetUserProfileCallback = std::function<void(const GetUserProfileResponse& response)>;
using GetFriendsCallback = std::function<void(const GetFriendsResponse& response)>;
using AppRequestCallback = std::function<void(const Response& response)>;
using StringMap = std::map<std::string, std::string>;

class SocialManagerImpl
{
public:
    std::vector<std::string> serviceNames() const;
    void login(const std::string& name, LoginCallback callback, const StringMap& parameters);
    void share(const SharingRequest& request, const std::string& name, SharingCallback callback);
    void getUserProfile(const std::string& name, GetUserProfileCallback callback);
    void getFriends(const GetFriendsRequest& request, const std::string& name, GetFriendsCallback callback);
    void sendAppRequest(const AppRequest& request, const std::string& name, AppRequestCallback callback);
};

class SocialManager
{
public:
    static SocialManager& getInstance();

    virtual ~SocialManager();
    virtual void configure(const std::vector<SocialService>& services);
    virtual unsigned numOfServices();
    virtual std::vector<std::string> serviceNames();
    virtual void login(const std::string& name, const LoginCallback& callback);
    virtual void logout(const std::string& name);
    virtual bool isLoggedIn(const std::string& name);
    virtual void unregister(const std::string& name);
    virtual void share(const SharingRequest& request, const std::string& name, const SharingCallback& callback);
    virtual void getUserProfile(const std::string& name, const GetUserProfileCallback& callback);
    virtual void getFriends(const GetFriendsRequest& request, const std::string& name,
                            const GetFriendsCallback& callback);
    virtual void sendAppRequest(const AppRequest& request, const std::string& name,
                                const AppRequestCallback& callback);
    virtual bool onOpenUrl(const std::string& url, AppLinkData* appLinkData);
    virtual void onActivate(bool active);
    virtual StringMap getSocialNetworkGlobalParameters();
    virtual void setSocialNetworkGlobalParameters(const StringMap& parameters);

private:
    SocialManager();

    SocialManagerImpl* impl;
    std::vector<lang::Ptr<lang::event::Link>> links;
    StringMap globalParameters;
};

class HalverySocialManager
{
public:
    static HalverySocialManager& getInstance();

    virtual ~HalverySocialManager() = default;
    virtual void configure(const std::vector<SocialService>& services);
    virtual unsigned numOfServices();
    virtual std::vector<SocialService> serviceNames();
    virtual void login(SocialService service, const LoginCallback& callback);
    virtual void logout(SocialService service);
    virtual bool isLoggedIn(SocialService service);
    virtual void unregister(SocialService service);
    virtual void share(const SharingRequest& request, SocialService service, const SharingCallback& callback);
    virtual void getUserProfile(SocialService service, const GetUserProfileCallback& callback);
    virtual void getFriends(const GetFriendsRequest& request, SocialService service,
                            const GetFriendsCallback& callback);
    virtual void sendAppRequest(const AppRequest& request, SocialService service,
                                const AppRequestCallback& callback);
    virtual bool onOpenUrl(const std::string& url, AppLinkData* appLinkData);
    virtual void onActivate(bool active);
    virtual StringMap getSocialNetworkGlobalParameters();
    virtual void setSocialNetworkGlobalParameters(const StringMap& parameters);

protected:
    HalverySocialManager() = default;
};

} // namespace social
