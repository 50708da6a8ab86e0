#pragma once

// Twitter through the device's system accounts: no login page, no password.
// Access to the accounts comes from the account store, one of them is the
// preferred account, and every API request goes through the system request
// facility signed for that account. The user's own token comes from
// reverse authentication, signed here with the application's consumer key
// and secret (configuration, never source). SinaWeiboService reuses all of
// it with Weibo's values.

#include "cloud/socialnetwork/BaseSocialService.h"
#include "cloud/socialnetwork/NetworkTransport.h"

#include "platform/socialnetworks/SocialSandbox.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace social
{

class TwitterService : public BaseSocialService
{
public:
    static bool isAvailable();
    static std::string className() { return socialServiceName(Twitter); }

    TwitterService();
    ~TwitterService() override;

    std::string serviceName() const override { return m_serviceName; }
    std::string displayName() const override { return m_displayName; }
    std::optional<Color> brandColor() const override { return m_brandColor; }
    OptionalText preferredAccount() const override { return m_preferredAccount; }
    void setPreferredAccount(const OptionalText& account) override;
    std::optional<std::vector<std::string>> cachedAccounts() const override { return m_cachedAccounts; }

    bool onOpenUrl(const std::string&, AppLinkData*) override { return false; }
    void onActivate(bool) override {}
    bool isLoggedIn() override { return m_loggedIn; }
    void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) override;
    void logout() override;
    bool supportMultipleAccounts() override { return true; }
    bool isAccountAvailable() override;
    void accessAccount(const AccountAccessHandler& handler) override;
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override;

protected:
    using Account = platform::socialnetworks::SystemAccount;

    // Read from this service's own keys.
    void readUserDefaults();
    void updateUserDefaults();
    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    void updatePreferredAccount(const std::vector<Account>& accounts);
    // The account store's answer (granted, accounts) on the main thread.
    void requestAccess(std::function<void(bool granted, const std::vector<Account>& accounts, const OptionalError&)> then);

    virtual void share(const SocialSharingRequest& request, SocialServiceResponse response, const Account& account,
                       const RequestHandler& handler);
    virtual void getFriends(const SocialGetFriendsRequest& request, SocialServiceResponse response,
                            const Account& account, const RequestHandler& handler);
    virtual void getUserProfile(const SocialGetUserProfileRequest& request, SocialServiceResponse response,
                                const Account& account, const RequestHandler& handler);
    std::shared_ptr<SocialUserProfile> createUserProfile(const std::map<std::string, std::string>& reply);
    // A request of the system facility, signed for the account.
    HttpCall systemRequest(const std::string& method, const std::string& url, const FormFields& parameters,
                           const Account& account) const;

    std::string m_serviceName;
    std::string m_displayName;
    std::optional<Color> m_brandColor;
    std::string m_accountType = "twitter";
    std::string m_apiBase = "twitter"; // the sandbox's address name
    std::string m_keyLoggedIn = "twitter_logged_in";
    std::string m_keyPreferredAccount = "twitter_preferred_account";
    std::string m_statusesUpdateAPI;
    std::string m_friendsAPI;
    bool m_loggedIn = false;
    OptionalText m_preferredAccount;
    std::optional<std::vector<std::string>> m_cachedAccounts;
    std::map<std::string, std::shared_ptr<SocialUserProfile>> m_userProfiles;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Sina Weibo through the device's system accounts.
class SinaWeiboService : public TwitterService
{
public:
    static bool isAvailable();
    static std::string className() { return socialServiceName(Weibo); }

    SinaWeiboService();
    bool isAccountAvailable() override;

protected:
    void getUserProfile(const SocialGetUserProfileRequest& request, SocialServiceResponse response,
                        const Account& account, const RequestHandler& handler) override;
};

} // namespace social
