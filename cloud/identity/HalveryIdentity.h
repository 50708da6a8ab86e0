#pragma once

// The identity service: the one object through which the game and every
// cloud client reach the player's account. It logs in with the device's
// credentials and the refresh token kept from the last session (the session
// login), keeps and renews the tokens, logs out, answers the account status,
// the session configuration and the player's profile, searches other
// players' profiles and checks nicknames. After each successful session
// login it switches on the server log when the configuration names a
// "device.logLevel".
//
// Everything here is called on the main thread; network work runs on one
// detached worker per call, and every callback and event is posted, so it
// runs inside the cloud update (tmv::Cloud::update). Workers keep the
// implementation alive until they end; callbacks posted after the facade is
// deleted are dropped.
//
// Tokens, the client secret and passwords never appear in log lines or in
// the messages handed to failure callbacks.

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/profiles/UserProfile.h"
#include "cloud/framework/lang/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{

// The eight identity texts, in the service's order (the script bridge
// receives them in another order and builds this record).
struct HalveryIdentityParams
{
    std::string serverUrl;
    std::string clientId;
    std::string clientVersion;
    std::string clientSecret; // signs the device credentials; never sent
    std::string locale;
    std::string distributionChannel; // "" becomes "Apple"
    std::string definition;
    std::string buildId;
};

class HalveryIdentity
{
public:
    enum LoginMethod : int32_t
    {
        LoginDefault = 0,
        LoginSession = 1,
        LoginKakaoTalk = 2,
        LoginFacebook = 3,
        LoginPlatform = 4,
        LoginWeibo = 5,
    };
    enum LoginView : int32_t
    {
        ViewRegister = 0,
        ViewSignIn = 1,
    };
    enum ErrorCode : int32_t
    {
        UserCancelled = 1,
        AccessDenied = 2,
        PreconditionFailed = 3,
        InvalidClientCredentials = 4,
        LoginFailed = 5,
    };
    enum AccountStatus : int32_t
    {
        Anonymous = 0,
        Registered = 1,
        NoAccount = 2,
    };

    using SuccessCallback = std::function<void()>;
    // An ErrorCode, an HTTP status or -1, and a message.
    using FailureCallback = std::function<void(int32_t code, const std::string& message)>;
    using TokenCallback = std::function<void(std::string token)>;
    using TokenErrorCallback = std::function<void(ErrorCode code, const std::string& message)>;
    using UsersCallback = std::function<void(const std::vector<HalveryUser>& users)>;
    using NicknameCallback = std::function<void(bool valid, const std::string& message)>;
    using MessageCallback = std::function<void(const std::string& message)>;

    // Posted after every completed login, with the status of a failed
    // session request, and at the end of every logout.
    static const lang::event::Event<void()> loggedInEvent;
    static const lang::event::Event<void(int32_t)> loginFailedEvent;
    static const lang::event::Event<void()> loggedOutEvent;

    // Sends nothing; reads the cached profile and configuration. Throws
    // CloudServiceException when the cached profile text is not JSON.
    explicit HalveryIdentity(const HalveryIdentityParams& params);
    ~HalveryIdentity();
    // Waits until the login and token work still running on workers (of
    // every identity) has ended, at most `limitMs`; false when some still
    // runs. A client shutting down calls it, so no worker is inside an
    // exchange when the process ends.
    static bool waitForWorkers(int limitMs);
    // Drops every result still to come: the work of this identity still
    // running or queued reports to nobody. The destructor does it too; a
    // shutdown calls it first, as it may have to leave the object behind.
    void close();
    HalveryIdentity(const HalveryIdentity&) = delete;
    HalveryIdentity& operator=(const HalveryIdentity&) = delete;

    // Methods 0, 1 and unknown values run the session login; the social
    // networks (2 KakaoTalk, 3 Facebook, 4 Platform, 5 Weibo) log in at the
    // network and hand its profile to "external/auth"; a refused network
    // login fails with LoginFailed. One of the two callbacks follows.
    void login(int32_t method, const SuccessCallback& onSuccess, const FailureCallback& onFailure);
    // The login screens are not available on this platform: fails with
    // LoginFailed.
    void loginWithUI(int32_t view, const SuccessCallback& onSuccess, const FailureCallback& onFailure);
    void logout();
    // Nothing happens without onSuccess.
    void fetchAccessToken(const TokenCallback& onSuccess, const TokenErrorCallback& onError);
    int32_t getAccountStatus();
    std::string getConfigurationParameter(const std::string& key);
    Identity* getIdentity();
    IdentityLevel2* getIdentityLevel2();

    // The player's profile, as last read (the cached one before the first
    // login of a run).
    std::string getSharedAccountId();
    std::string getNickName();
    // The downloaded avatar of the smallest dimension >= size, else the
    // default avatar path.
    std::string getAvatarUrl(int32_t size);
    UserProfile getUserProfile();
    // "profile/search": one callback follows.
    void getUserProfiles(const std::vector<std::string>& publicAccountIds, const UsersCallback& onSuccess,
                         const FailureCallback& onError);
    // "profile/nickname/validate": one callback follows.
    void validateNickname(const std::string& nickname, bool checkUnique, const NicknameCallback& onSuccess,
                          const MessageCallback& onError);

    class Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace tmv
