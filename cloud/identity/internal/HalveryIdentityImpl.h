#pragma once

// The identity service's implementation: the account-level identity of the
// core with the session login as its token fetch.
//
// Two settled points, in one place:
// - Slot names. The core spells the account identity's slots fetchTokens
//   (elsewhere autoLogin), getRefreshToken (getRenewedRefreshToken),
//   getCurrentRefreshToken (getRefreshToken), hasCapability
//   (isServiceAvailable), getRefreshTokenKey (getRefreshTokenStorageKey),
//   onLoginRequired (requireAccountLogin), getProfileName
//   (getProfileStorageName), getCachedUserProfile (loadCachedUserProfile)
//   and getIdentityLevel1 (getLevel1Identity). The code uses the core's
//   names throughout.
// - Early renewal. getAccessToken asks for new tokens when none is held or
//   the held one expires within 600 s. The session login therefore returns
//   at once only while a token is held that is not yet due for renewal; a
//   token in its last 600 s is replaced by a new session login with the
//   stored refresh token, instead of being handed out until a 401.

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/profiles/UserProfileRequest.h"
#include "cloud/core/session/Configuration.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/SocialNetworkLogin.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace tmv
{

class HalveryLoginUI;

class HalveryIdentity::Impl : public IdentityLevel2
{
public:
    static constexpr const char* REFRESH_TOKEN_KEY = "NorvashIdentityRefreshToken";

    // Takes ownership of the device identity.
    explicit Impl(IdentityLevel1* device);
    ~Impl() override;

    // The session login; holds the token lock throughout. Throws
    // CloudServiceException.
    void fetchTokens() override;
    void logout() override;
    std::string getRefreshTokenKey() override { return REFRESH_TOKEN_KEY; }
    [[noreturn]] void onLoginRequired() override;
    // Both replace the kept profile under the profile lock, which is taken
    // after the token lock and never before it.
    void fetchUserProfile(const std::string& accessToken) override;
    void clearUserProfile() override;

    // Set by the facade right after construction; what workers and posted
    // calls hold on to.
    void setSelf(const std::weak_ptr<Impl>& self) { m_self = self; }

    void login(int32_t method, const SuccessCallback& onSuccess, const FailureCallback& onFailure);
    void loginWithUI(int32_t view, const SuccessCallback& onSuccess, const FailureCallback& onFailure);
    void fetchAccessToken(const TokenCallback& onSuccess, const TokenErrorCallback& onError);
    // Reports once per login: later reports are dropped until the next
    // login re-arms it. The handler current when the post runs is called.
    // A report that names the login it belongs to (its generation) is
    // dropped when a newer login has started since.
    void callOnFailure(int32_t code, const std::string& message, uint64_t generation = 0);
    // What follows a login that handed over tokens (a social network, the
    // login screens): profile, tokens, the upgrade rule, then the events.
    // Throws CloudServiceException.
    void completeAccountLogin(const Tokens& tokens, const SuccessCallback& onSuccess);

    UserProfile copyUserProfile();
    int32_t getAccountStatus();
    std::string getConfigurationParameter(const std::string& key) { return m_configuration->get(key); }

    void getUserProfiles(const std::vector<std::string>& ids, const UsersCallback& onSuccess,
                         const FailureCallback& onError);
    void validateNickname(const std::string& nickname, bool checkUnique, const NicknameCallback& onSuccess,
                          const MessageCallback& onError);

    // Runs `body` on a detached worker that keeps this object alive.
    void runOnWorker(std::function<void(Impl&)> body);
    // Runs `call` inside a later cloud update unless this object is gone
    // or closed by then.
    void postToMain(std::function<void(Impl&)> call);
    // From now on nothing of this identity reaches the main thread: work
    // still running on workers ends unreported, queued results are dropped.
    void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

private:
    void sessionLogin();
    void readSessionAnswer(const std::string& body);
    [[noreturn]] void failSession(int status, const std::string& body);

    std::unique_ptr<IdentityLevel1> m_device;
    std::unique_ptr<Configuration> m_configuration;
    // Made on the main thread; its profile search is safe from workers.
    std::unique_ptr<UserProfileRequest> m_profileRequest;
    std::weak_ptr<Impl> m_self;
    std::atomic<bool> m_closed{false};
    bool m_sentWithoutRefreshToken = false;

    std::mutex m_failureLock; // guards the two below
    FailureCallback m_failureHandler;
    bool m_failureReported = false;
    uint64_t m_loginGeneration = 0; // counts login and loginWithUI calls

    std::mutex m_profileLock; // replacements of the kept profile against reads

    // Made on the first social-network login (main thread).
    std::unique_ptr<SocialNetworkLoginProvider> m_socialLogin;
    // The screens opened by the last loginWithUI; replaced by the next one.
    std::unique_ptr<HalveryLoginUI> m_loginUI;
};

// The account status of a profile: NoAccount without a shared account id,
// Registered with an e-mail or a logged-in social network, else Anonymous.
int32_t accountStatusOf(const UserProfile& profile);

} // namespace tmv
