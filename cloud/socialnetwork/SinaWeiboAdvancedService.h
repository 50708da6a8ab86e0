#pragma once

// Sina Weibo through the Weibo client library: the player authorises the
// application (outside it, answered here by the sandbox), the user id,
// token and expiry are kept across launches (the token in the keychain),
// and the REST API is called with tagged requests whose answers find their
// handlers by tag.

#include "cloud/socialnetwork/BaseSocialService.h"
#include "cloud/socialnetwork/NetworkTransport.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace social
{

class SinaWeiboAdvancedService : public BaseSocialService
{
public:
    static bool isAvailable();
    static std::string className() { return socialServiceName(Weibo); }

    SinaWeiboAdvancedService();
    ~SinaWeiboAdvancedService() override;

    std::string serviceName() const override { return className(); }
    std::string displayName() const override { return "Sina Weibo"; }
    std::optional<Color> brandColor() const override { return Color{211 / 255.0, 35 / 255.0, 34 / 255.0, 1}; }
    OptionalText preferredAccount() const override { return m_preferredAccount; }
    void setPreferredAccount(const OptionalText& account) override { m_preferredAccount = account; }

    bool onOpenUrl(const std::string& url, AppLinkData* appLinkData) override;
    void onActivate(bool) override {}
    bool isLoggedIn() override;
    void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) override;
    void logout() override;
    bool supportMultipleAccounts() override { return false; }
    bool isAccountAvailable() override { return true; }
    void accessAccount(const AccountAccessHandler&) override {}
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override;

    // The library's authorisation answer (a login return).
    void didReceiveAuthorizeResponse(const OptionalText& userId, const OptionalText& accessToken,
                                     const std::optional<double>& expiresAt);
    // The library's answers of a tagged request.
    void requestDidFinishLoading(const std::string& tag, const std::string& data);
    void requestDidFail(const std::string& tag, const SocialError& error);

    const OptionalText& userId() const { return m_userId; }

private:
    struct RequestMetaData
    {
        std::shared_ptr<SocialServiceRequest> request;
        RequestHandler completionHandler;
    };

    void updateUserDefaults();
    std::string getRequestTag();
    std::string addOngoingRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler);
    void send(const std::string& method, const std::string& path, FormFields parameters, const std::string& tag);

    uint32_t m_requestTag = 0;
    std::map<std::string, RequestMetaData> m_ongoingRequests;
    OptionalText m_preferredAccount;
    OptionalText m_appId;
    OptionalText m_redirectURI;
    OptionalText m_userId;
    OptionalText m_accessToken;
    std::optional<double> m_expiresAt; // seconds since 1970
    std::optional<LoginHandler> m_ongoingLoginHandler;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace social
