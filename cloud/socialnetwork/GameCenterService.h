#pragma once

// The platform's own player account as a social network ("Platform"):
// login is the local player's sign-in, the profile is the player's id and
// alias, the friends are the player's friends. No sharing, no app requests.

#include "cloud/socialnetwork/BaseSocialService.h"

namespace platform::gamecenter
{
class LocalGameCenter;
}

namespace social
{

class GameCenterService : public BaseSocialService
{
public:
    static bool isAvailable();
    static std::string className() { return socialServiceName(Platform); }
    // The local game center the service signs in with (the data home's
    // store unless a test sets another; null restores it).
    static void setGameCenter(platform::gamecenter::LocalGameCenter* center);

    std::string serviceName() const override { return className(); }
    std::string displayName() const override { return "Game Center"; }
    OptionalText preferredAccount() const override { return m_preferredAccount; }
    void setPreferredAccount(const OptionalText& account) override { m_preferredAccount = account; }
    bool onOpenUrl(const std::string&, AppLinkData*) override { return false; }
    void onActivate(bool) override {}
    bool isLoggedIn() override;
    void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) override;
    void logout() override {}
    bool supportMultipleAccounts() override { return false; }
    bool isAccountAvailable() override { return true; }
    void accessAccount(const AccountAccessHandler&) override {}
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override;

private:
    void onLoginHandler(const LoginHandler& handler);
    void getUserProfile(const RequestHandler& handler);
    void getFriends(const SocialGetFriendsRequest& request, const RequestHandler& handler);

    OptionalText m_preferredAccount;
};

} // namespace social
