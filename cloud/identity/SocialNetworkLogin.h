#pragma once

// Social-network logins and account connection at the identity service.
//
// SocialNetworkLoginProvider turns a login at a social network into a login
// at the identity service: it makes sure the player is logged in at the
// network, reads the player's profile there (which carries the network's
// access token) and sends it to "external/auth", whose answer carries the
// account's tokens. Friends links the account to a network account
// ("external/connect", or the provider's "upgrade") and uploads the ids of
// the player's friends there.
//
// A "gamecenter" login or connection carries only the player id the client
// claims; the client cannot prove it, so the server has to check it. Both
// log it at WARNING.

#include "cloud/core/identity/Identity.h"
#include "cloud/core/identity/IdentityLevel1.h"
#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/socialnetwork/SocialRecords.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace social
{
class HalverySocialManager;
}

namespace tmv
{

class HalveryRequest;

// Login methods 2 KakaoTalk, 3 Facebook, 4 Platform, 5 Weibo; others NoService.
social::SocialService socialServiceForLoginMethod(int32_t loginMethod);

class SocialNetworkLoginProvider
{
public:
    using ResultCallback = std::function<void(bool success, const Tokens& tokens)>;

    // Neither is owned; both must outlive every login started here.
    SocialNetworkLoginProvider(Identity* identity, social::HalverySocialManager* socialManager);
    ~SocialNetworkLoginProvider();
    SocialNetworkLoginProvider(const SocialNetworkLoginProvider&) = delete;
    SocialNetworkLoginProvider& operator=(const SocialNetworkLoginProvider&) = delete;

    // Only for methods 2-5. Returns at once; the callback follows once, on
    // a worker thread after a cloud exchange, else where the network
    // answered.
    void login(int32_t loginMethod, ResultCallback callback);

    // The "external/auth" request for a profile answer.
    static std::unique_ptr<HalveryRequest> createAuthRequest(const social::GetUserProfileResponse& response);

    class Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

// Credentials of a network account.
class SocialNetworkUser
{
public:
    virtual ~SocialNetworkUser() = default;
    virtual std::list<std::pair<std::string, std::string>> getAttributes() const = 0;
    virtual std::string getProviderName() const = 0;
};

class SocialNetworkConnectUser : public SocialNetworkUser
{
public:
    SocialNetworkConnectUser(int network, const social::GetUserProfileResponse& profile);

    // accessToken, clientId, userId, name, avatarUrl: each when not empty.
    std::list<std::pair<std::string, std::string>> getAttributes() const override;
    std::string getProviderName() const override;

private:
    int m_network;
    social::GetUserProfileResponse m_profile;
};

class Friends
{
public:
    explicit Friends(IdentityLevel2* identity);
    ~Friends();
    Friends(const Friends&) = delete;
    Friends& operator=(const Friends&) = delete;

    // Blocks. Connects the account, then uploads the friend ids (nothing
    // when the list is empty). Throws CloudServiceException; a failed
    // connection sends no friends.
    void connect(SocialNetworkUser* user, const std::list<std::string>& friendIds);

private:
    IdentityLevel2* m_identity;
};

} // namespace tmv
