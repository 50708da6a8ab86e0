#include "cloud/identity/SocialNetworkLogin.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/UserRecords.h"
#include "cloud/socialnetwork/SocialManager.h"

#include <thread>

namespace tmv
{

namespace
{

const char TAG[] = "SocialNetworkLogin";
const char UNVERIFIED_PROVIDER[] = "gamecenter";

void warnWhenUnverified(const std::string& provider, const char* what)
{
    if (provider == UNVERIFIED_PROVIDER)
        lang::log::log(TAG, __FILE__, __func__, __LINE__, lang::log::WARNING,
                       "%s with provider \"%s\" carries only the player id the client claims; it is not verified "
                       "by the client and must be checked by the server",
                       what, provider.c_str());
}

net::HttpResponse postAuthorized(Identity& identity, const HalveryRequest& request)
{
    return executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), identity, request,
                                 Identity::RequireOwnToken);
}

} // namespace

social::SocialService socialServiceForLoginMethod(int32_t loginMethod)
{
    switch (loginMethod)
    {
    case 2:
        return social::KakaoTalk;
    case 3:
        return social::Facebook;
    case 4:
        return social::Platform;
    case 5:
        return social::Weibo;
    default:
        return social::NoService;
    }
}

class SocialNetworkLoginProvider::Impl : public std::enable_shared_from_this<Impl>
{
public:
    Impl(Identity* identity, social::HalverySocialManager* socialManager)
        : identity(identity), socialManager(socialManager)
    {
    }

    void login(int32_t method, const ResultCallback& callback)
    {
        const social::SocialService service = socialServiceForLoginMethod(method);
        socialManager->configure({service});
        if (socialManager->isLoggedIn(service))
        {
            fetchProfile(service, callback);
            return;
        }
        auto self = shared_from_this();
        socialManager->login(service,
                             [self, service, callback](bool success, const std::string&)
                             {
                                 if (success)
                                     self->fetchProfile(service, callback);
                                 else if (callback)
                                     callback(false, Tokens());
                             });
    }

    void fetchProfile(social::SocialService service, const ResultCallback& callback)
    {
        auto self = shared_from_this();
        socialManager->getUserProfile(service, [self, callback](const social::GetUserProfileResponse& response)
                                      { self->onUserProfile(response, callback); });
    }

    void onUserProfile(const social::GetUserProfileResponse& response, const ResultCallback& callback)
    {
        if (response.code != social::Success)
        {
            if (callback)
                callback(false, Tokens());
            return;
        }
        auto self = shared_from_this();
        std::thread(lang::heldFromNow([self, response, callback] { self->authenticate(response, callback); })).detach();
    }

    void authenticate(const social::GetUserProfileResponse& response, const ResultCallback& callback)
    {
        try
        {
            std::unique_ptr<HalveryRequest> request = createAuthRequest(response);
            const Tokens tokens = readAccessResponse(postAuthorized(*identity, *request).body);
            if (callback)
                callback(true, tokens);
        }
        catch (const CloudServiceException&)
        {
            if (callback)
                callback(false, Tokens());
        }
    }

    Identity* identity;
    social::HalverySocialManager* socialManager;
};

SocialNetworkLoginProvider::SocialNetworkLoginProvider(Identity* identity, social::HalverySocialManager* socialManager)
    : m_impl(std::make_shared<Impl>(identity, socialManager))
{
}

SocialNetworkLoginProvider::~SocialNetworkLoginProvider() = default;

void SocialNetworkLoginProvider::login(int32_t loginMethod, ResultCallback callback)
{
    m_impl->login(loginMethod, callback);
}

std::unique_ptr<HalveryRequest> SocialNetworkLoginProvider::createAuthRequest(
    const social::GetUserProfileResponse& response)
{
    const std::string provider = getSocialNetworkName(fromSocialService(response.service));
    warnWhenUnverified(provider, "A login");
    util::JSON attributes(util::JSON::ObjectType{});
    if (!response.accessToken.empty())
        attributes["accessToken"] = response.accessToken;
    if (!response.user.userId.empty())
        attributes["userId"] = response.user.userId;
    if (!response.appId.empty())
        attributes["clientId"] = response.appId;
    util::JSON body(util::JSON::ObjectType{});
    body["provider"] = provider;
    body["externalAttributes"] = attributes;
    auto request = std::make_unique<IdentityRequest>("external/auth");
    request->setBody(JsonBody(body));
    return request;
}

SocialNetworkConnectUser::SocialNetworkConnectUser(int network, const social::GetUserProfileResponse& profile)
    : m_network(network), m_profile(profile)
{
}

std::list<std::pair<std::string, std::string>> SocialNetworkConnectUser::getAttributes() const
{
    std::list<std::pair<std::string, std::string>> attributes;
    auto add = [&attributes](const char* name, const std::string& value)
    {
        if (!value.empty())
            attributes.emplace_back(name, value);
    };
    add("accessToken", m_profile.accessToken);
    add("clientId", m_profile.appId);
    add("userId", m_profile.user.userId);
    add("name", m_profile.user.name);
    add("avatarUrl", m_profile.user.profileImageURL);
    return attributes;
}

std::string SocialNetworkConnectUser::getProviderName() const
{
    return getSocialNetworkName(m_network);
}

Friends::Friends(IdentityLevel2* identity) : m_identity(identity) {}

Friends::~Friends() = default;

void Friends::connect(SocialNetworkUser* user, const std::list<std::string>& friendIds)
{
    const std::string provider = user->getProviderName();
    warnWhenUnverified(provider, "A connection");
    if (dynamic_cast<SocialNetworkConnectUser*>(user))
    {
        util::JSON attributes(util::JSON::ObjectType{});
        for (const auto& [name, value] : user->getAttributes())
            attributes[name] = value;
        util::JSON body(util::JSON::ObjectType{});
        body["provider"] = provider;
        body["externalAttributes"] = attributes;
        IdentityRequest request("external/connect");
        request.setBody(JsonBody(body));
        postAuthorized(*m_identity, request);
    }
    else
    {
        ParameterList form;
        for (const auto& [name, value] : user->getAttributes())
            addFormParameter(form, name, value);
        IdentityRequest request(provider + "/upgrade");
        request.setBody(FormDataBody(form));
        postAuthorized(*m_identity, request);
    }
    if (friendIds.empty())
        return;
    ParameterList form;
    for (const std::string& id : friendIds)
        addFormParameter(form, "networkId", id);
    addFormParameter(form, "networkProvider", provider);
    IdentityRequest request("friends");
    request.setBody(FormDataBody(form));
    postAuthorized(*m_identity, request);
}

} // namespace tmv
