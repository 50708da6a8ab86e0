#include "cloud/identity/HalveryFriends.h"

#include "cloud/core/CloudCoreModule.h"
#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/profiles/UserProfileRequest.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/SocialNetworkLogin.h"
#include "cloud/identity/UserRecords.h"
#include "cloud/socialnetwork/SocialManager.h"

#include <list>
#include <map>
#include <optional>
#include <thread>

namespace tmv::friends
{

const lang::event::Event<void(bool, int32_t)> connectFinishedEvent;
const lang::event::Event<void(int32_t)> socialNetworkConnectedEvent;

namespace
{

enum State : int32_t
{
    Idle = 0,
    Connecting = 1,
    Connected = 2,
};

HalverySocialNetworkProfile emptyProfile(int32_t network)
{
    HalverySocialNetworkProfile profile;
    profile.provider = network;
    return profile;
}

HalverySocialNetworkProfile profileOf(int32_t network, const social::User& user)
{
    HalverySocialNetworkProfile profile;
    profile.provider = network;
    profile.id = user.userId;
    profile.avatarUrl = user.profileImageURL;
    profile.name = user.name;
    return profile;
}

void postToMain(std::function<void()> call)
{
    lang::event::post(lang::event::EXECUTE, std::move(call));
}

// What the workers use. It leaves them only through a posted call, so it is
// always released on the main thread.
struct WorkerContext
{
    explicit WorkerContext(IdentityLevel2* identity) : identity(identity), profiles(identity) {}

    IdentityLevel2* identity;
    UserProfileRequest profiles;
};

net::HttpResponse sendAuthorized(IdentityLevel2& identity, const HalveryRequest& request)
{
    return executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), identity, request,
                                 Identity::RequireOwnToken);
}

} // namespace

class HalveryFriendsImpl : public std::enable_shared_from_this<HalveryFriendsImpl>
{
public:
    struct SocialNetworkInfo
    {
        std::unique_ptr<SocialNetworkConnectUser> socialUser;
        int32_t state = Idle;
        HalverySocialNetworkProfile profile;
        HalveryFriends::ConnectSuccess onConnected;
        HalveryFriends::ConnectFailure onConnectError;
    };

    HalveryFriendsImpl(HalveryIdentity* identity, social::HalverySocialManager* manager,
                       const std::vector<int32_t>& networks)
        : owner(identity)
    {
        if (!identity)
            throw CloudServiceException("HalveryFriendsImpl::HalveryFriendsImpl: Invalid 'identity' argument.", -1);
        if (!manager)
            throw CloudServiceException("HalveryFriendsImpl::HalveryFriendsImpl: Invalid 'socialManager' argument.",
                                        -1);
        this->identity = identity->getIdentityLevel2();
        socialManager = manager;
        socialNetworks = networks;
        pendingChecks = static_cast<int32_t>(networks.size());
        worker = std::make_shared<WorkerContext>(this->identity);
    }

    // Listeners need the shared owner, so they start after construction.
    void initialize()
    {
        std::weak_ptr<HalveryFriendsImpl> weak = weak_from_this();
        links.push_back(lang::event::listen(connectFinishedEvent,
                                            [weak](bool result, int32_t network)
                                            {
                                                if (auto self = weak.lock())
                                                    self->onConnectFinished(result, network);
                                            }));
        links.push_back(lang::event::listen(HalveryIdentity::loggedInEvent,
                                            [weak]
                                            {
                                                if (auto self = weak.lock())
                                                    self->updateSocialNetworks();
                                            }));
        links.push_back(lang::event::listen(Cloud::activated,
                                            [weak]
                                            {
                                                auto self = weak.lock();
                                                if (self && self->identity->isLoggedIn())
                                                    self->updateSocialNetworks();
                                            }));
        std::vector<social::SocialService> services;
        for (int32_t network : socialNetworks)
            services.push_back(toSocialService(network));
        socialManager->configure(services);
        if (identity->isLoggedIn())
            updateSocialNetworks();
    }

    ~HalveryFriendsImpl()
    {
        links.clear();
        // The workers' context must go on this thread; a posted call keeps
        // it when a worker still runs.
        postToMain([context = std::move(worker)] {});
    }

    bool isReady() const { return pendingChecks == 0; }

    void countCheck()
    {
        if (pendingChecks > 0)
            --pendingChecks;
    }

    void updateSocialNetworks()
    {
        std::weak_ptr<HalveryFriendsImpl> weak = weak_from_this();
        auto done = [weak]
        {
            if (auto self = weak.lock())
                self->countCheck();
        };
        for (int32_t network : socialNetworks)
        {
            isConnected(
                network,
                [weak, done](int32_t checked, const HalverySocialNetworkProfile&, const HalverySocialNetworkProfile&)
                {
                    if (auto self = weak.lock())
                        self->connect(checked, [done](int32_t, const HalverySocialNetworkProfile&) { done(); },
                                      [done](int32_t, ConnectError) { done(); });
                },
                [done](int32_t, const HalverySocialNetworkProfile&, const HalverySocialNetworkProfile&,
                       IsConnectedError) { done(); });
        }
    }

    HalverySocialNetworkProfile getAccountProfile(int32_t network)
    {
        for (const HalverySocialNetworkProfile& profile : owner->getUserProfile().getSocialNetworkProfiles())
            if (profile.provider == network)
                return profile;
        return HalverySocialNetworkProfile();
    }

    void isConnected(int32_t network, const HalveryFriends::IsConnectedSuccess& onSuccess,
                     const HalveryFriends::IsConnectedFailure& onError)
    {
        const HalverySocialNetworkProfile empty = emptyProfile(network);
        if (network == SOCIAL_NETWORK_NONE)
        {
            if (onError)
                onError(network, empty, empty, IsConnectedError::InvalidSocialNetwork);
            return;
        }
        const HalverySocialNetworkProfile account = getAccountProfile(network);
        if (account.id.empty())
        {
            if (onError)
                onError(network, empty, empty, IsConnectedError::NotConnected);
            return;
        }
        const social::SocialService service = toSocialService(network);
        if (!socialManager->isLoggedIn(service))
        {
            if (onError)
                onError(network, account, empty, IsConnectedError::NotLoggedIn);
            return;
        }
        socialManager->getUserProfile(service,
                                      [network, account, onSuccess, onError](const social::GetUserProfileResponse& r)
                                      {
                                          const HalverySocialNetworkProfile social = profileOf(network, r.user);
                                          if (social.id == account.id)
                                          {
                                              if (onSuccess)
                                                  onSuccess(network, account, social);
                                          }
                                          else if (onError)
                                              onError(network, account, social, IsConnectedError::UserMismatch);
                                      });
    }

    void connect(int32_t network, const HalveryFriends::ConnectSuccess& onSuccess,
                 const HalveryFriends::ConnectFailure& onError)
    {
        if (network == SOCIAL_NETWORK_NONE)
        {
            if (onError)
                onError(network, ConnectError::InvalidSocialNetwork);
            return;
        }
        SocialNetworkInfo& info = socialNetworkInfos[network];
        if (info.state == Connecting)
        {
            if (onError)
                onError(network, ConnectError::ConnectInProgress);
            return;
        }
        info.state = Connecting;
        info.onConnected = onSuccess;
        info.onConnectError = onError;
        const social::SocialService service = toSocialService(network);
        if (socialManager->isLoggedIn(service))
        {
            requestUserProfile(network);
            return;
        }
        std::weak_ptr<HalveryFriendsImpl> weak = weak_from_this();
        socialManager->login(service,
                             [weak, network](bool success, const std::string&)
                             {
                                 auto self = weak.lock();
                                 if (!self)
                                     return;
                                 if (success)
                                     self->requestUserProfile(network);
                                 else
                                     self->onConnectFinished(false, network);
                             });
    }

    void requestUserProfile(int32_t network)
    {
        std::weak_ptr<HalveryFriendsImpl> weak = weak_from_this();
        socialManager->getUserProfile(toSocialService(network),
                                      [weak](const social::GetUserProfileResponse& response)
                                      {
                                          if (auto self = weak.lock())
                                              self->onUserProfile(response);
                                      });
    }

    void onUserProfile(const social::GetUserProfileResponse& response)
    {
        const int32_t network = fromSocialService(response.service);
        if (response.code != social::Success)
        {
            onConnectFinished(false, network);
            return;
        }
        SocialNetworkInfo& info = socialNetworkInfos[network];
        info.socialUser = std::make_unique<SocialNetworkConnectUser>(network, response);
        info.profile = profileOf(network, response.user);
        social::GetFriendsRequest request;
        request.getFriendsType = social::FriendIds;
        std::weak_ptr<HalveryFriendsImpl> weak = weak_from_this();
        socialManager->getFriends(request, response.service,
                                  [weak](const social::GetFriendsResponse& friends)
                                  {
                                      if (auto self = weak.lock())
                                          self->onSocialNetworkFriends(friends);
                                  });
    }

    void onSocialNetworkFriends(const social::GetFriendsResponse& response)
    {
        const int32_t network = fromSocialService(response.service);
        if (response.code != social::Success)
        {
            onConnectFinished(false, network);
            return;
        }
        std::list<std::string> ids;
        for (const social::User& user : response.friends)
            ids.push_back(user.userId);
        // The worker gets its own copy of the credentials: the table is
        // the main thread's.
        std::shared_ptr<SocialNetworkConnectUser> user;
        auto found = socialNetworkInfos.find(network);
        if (found != socialNetworkInfos.end() && found->second.socialUser)
            user = std::make_shared<SocialNetworkConnectUser>(*found->second.socialUser);
        std::thread(lang::heldFromNow([context = worker, network, user, ids = std::move(ids)]
                                      { connectRequest(context, network, user, ids); }))
            .detach();
    }

    static void connectRequest(std::shared_ptr<WorkerContext> context, int32_t network,
                               std::shared_ptr<SocialNetworkConnectUser> user, std::list<std::string> ids)
    {
        bool result = true;
        if (user)
        {
            try
            {
                Friends(context->identity).connect(user.get(), ids);
                context->identity->refreshUserProfile();
            }
            catch (const CloudServiceException&)
            {
                result = false;
            }
        }
        lang::event::post(connectFinishedEvent, result, network);
        postToMain([context = std::move(context)] {});
    }

    void onConnectFinished(bool result, int32_t network)
    {
        SocialNetworkInfo& info = socialNetworkInfos[network];
        if (result)
        {
            const HalveryFriends::ConnectSuccess callback = info.onConnected;
            info.state = Connected;
            const HalverySocialNetworkProfile profile = info.profile;
            if (callback)
                callback(network, profile);
            lang::event::post(socialNetworkConnectedEvent, network);
        }
        else
        {
            const HalveryFriends::ConnectFailure callback = info.onConnectError;
            info.state = Idle;
            if (callback)
                callback(network, ConnectError::ConnectFailed);
        }
    }

    void disconnect(int32_t network, const HalveryFriends::DisconnectCallback& onSuccess,
                    const HalveryFriends::DisconnectCallback& onError)
    {
        socialManager->logout(toSocialService(network));
        std::thread(lang::heldFromNow([context = worker, weak = weak_from_this(), network, onSuccess, onError]
                                      { disconnectRequest(context, weak, network, onSuccess, onError); }))
            .detach();
    }

    static void disconnectRequest(std::shared_ptr<WorkerContext> context, std::weak_ptr<HalveryFriendsImpl> weak,
                                  int32_t network, HalveryFriends::DisconnectCallback onSuccess,
                                  HalveryFriends::DisconnectCallback onError)
    {
        bool ok = false;
        try
        {
            IdentityRequest request("external/disconnect");
            ParameterList form;
            addFormParameter(form, "provider", getSocialNetworkName(network));
            request.setBody(FormDataBody(form));
            if (sendAuthorized(*context->identity, request).status == 200)
            {
                context->identity->refreshUserProfile();
                ok = true;
            }
        }
        catch (const CloudServiceException&)
        {
        }
        postToMain(
            [context = std::move(context), weak, network, ok, onSuccess, onError]
            {
                if (!weak.lock())
                    return;
                const HalveryFriends::DisconnectCallback& callback = ok ? onSuccess : onError;
                if (callback)
                    callback(network);
            });
    }

    void getFriends(const HalveryFriends::FriendsSuccess& onSuccess, const HalveryFriends::FriendsFailure& onError)
    {
        std::thread(lang::heldFromNow([context = worker, weak = weak_from_this(), onSuccess, onError]
                                      { getFriendsRequest(context, weak, onSuccess, onError); }))
            .detach();
    }

    static void getFriendsRequest(std::shared_ptr<WorkerContext> context, std::weak_ptr<HalveryFriendsImpl> weak,
                                  HalveryFriends::FriendsSuccess onSuccess, HalveryFriends::FriendsFailure onError)
    {
        std::vector<HalveryUser> list;
        std::optional<GetFriendsError> error;
        try
        {
            IdentityRequest request("friends");
            const net::HttpResponse response = executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(),
                                                                    *context->identity, request,
                                                                    Identity::RequireOwnToken);
            if (response.status != 200)
                error = GetFriendsError::UnexpectedResponse;
            else
            {
                list = parseHalveryUsers(response.body);
                if (!list.empty())
                    completeProfiles(context->profiles, list);
            }
        }
        catch (const CloudServiceException&)
        {
            error = GetFriendsError::RequestFailed;
        }
        postToMain(
            [context = std::move(context), weak, list = std::move(list), error, onSuccess, onError]
            {
                if (!weak.lock())
                    return;
                if (error)
                {
                    if (onError)
                        onError(*error);
                }
                else if (onSuccess)
                    onSuccess(list);
            });
    }

    // Nick names and avatars from one profile search; a friend the search
    // does not return keeps what the list gave it.
    static void completeProfiles(UserProfileRequest& profiles, std::vector<HalveryUser>& list)
    {
        std::vector<std::string> ids;
        for (const HalveryUser& user : list)
            ids.push_back(user.accountId);
        const std::vector<HalveryUser> found = profiles.getUserProfiles(ids);
        for (HalveryUser& user : list)
            for (const HalveryUser& match : found)
                if (match.accountId == user.accountId)
                {
                    user.avatarAssets = match.avatarAssets;
                    user.nickName = match.nickName;
                    break;
                }
    }

    HalveryIdentity* owner;
    IdentityLevel2* identity = nullptr;
    social::HalverySocialManager* socialManager = nullptr;
    std::vector<int32_t> socialNetworks;
    int32_t pendingChecks = 0;
    std::map<int32_t, SocialNetworkInfo> socialNetworkInfos;
    std::vector<lang::Ptr<lang::event::Link>> links;
    std::shared_ptr<WorkerContext> worker;
};

HalveryFriends::HalveryFriends(HalveryIdentity* identity, const std::vector<int32_t>& socialNetworks)
    : HalveryFriends(identity, &social::HalverySocialManager::getInstance(), socialNetworks)
{
}

HalveryFriends::HalveryFriends(HalveryIdentity* identity, social::HalverySocialManager* socialManager,
                               const std::vector<int32_t>& socialNetworks)
    : m_impl(std::make_shared<HalveryFriendsImpl>(identity, socialManager, socialNetworks))
{
    m_impl->initialize();
}

HalveryFriends::~HalveryFriends() = default;

bool HalveryFriends::isReady()
{
    return m_impl->isReady();
}

void HalveryFriends::isConnected(int32_t network, const IsConnectedSuccess& onSuccess, const IsConnectedFailure& onError)
{
    m_impl->isConnected(network, onSuccess, onError);
}

void HalveryFriends::connect(int32_t network, const ConnectSuccess& onSuccess, const ConnectFailure& onError)
{
    m_impl->connect(network, onSuccess, onError);
}

void HalveryFriends::disconnect(int32_t network, const DisconnectCallback& onSuccess, const DisconnectCallback& onError)
{
    m_impl->disconnect(network, onSuccess, onError);
}

void HalveryFriends::getFriends(const FriendsSuccess& onSuccess, const FriendsFailure& onError)
{
    m_impl->getFriends(onSuccess, onError);
}

std::vector<int32_t> HalveryFriends::getSocialNetworks()
{
    return m_impl->socialNetworks;
}

IdentityLevel2* HalveryFriends::getIdentity()
{
    return m_impl->identity;
}

UserProfile HalveryFriends::currentUserProfile()
{
    return m_impl->owner->getUserProfile();
}

std::string HalveryFriends::getAvatarUrl(int32_t network, const std::string& uid)
{
    return socialPictureUrl(network, uid);
}

} // namespace tmv::friends
