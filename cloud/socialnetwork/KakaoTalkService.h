#pragma once

// The stand-by entry for KakaoTalk: it reports itself unavailable, so no
// instance is ever registered; every operation only warns that it does
// nothing. The client secret is neither kept nor used.

#include "cloud/socialnetwork/BaseSocialService.h"

namespace social
{

class KakaoTalkService : public BaseSocialService
{
public:
    static bool isAvailable() { return false; }
    static std::string className() { return "KakaoTalk"; }
    static void setClientSecret(const std::string& secret);

    KakaoTalkService();
    ~KakaoTalkService() override;

    std::string serviceName() const override { return std::string(); }
    std::string displayName() const override { return std::string(); }
    OptionalText preferredAccount() const override { return std::nullopt; }
    void setPreferredAccount(const OptionalText&) override {}
    bool onOpenUrl(const std::string& url, AppLinkData* appLinkData) override;
    void onActivate(bool) override {}
    bool isLoggedIn() override;
    void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) override;
    void logout() override;
    bool supportMultipleAccounts() override;
    bool isAccountAvailable() override;
    void accessAccount(const AccountAccessHandler& handler) override;
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override;
    void getUserProfile(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler);
    void getFriends(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler);
    void sendAppRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler);
};

} // namespace social
