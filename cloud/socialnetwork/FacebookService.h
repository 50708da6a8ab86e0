#pragma once

// Facebook as a social network: login through the client library's active
// session with read permissions, the player's profile, friends, link,
// score and status posts, app requests, and the open-URL hand-off (login
// returns and app links). The library is FacebookSession: a session whose
// sign-in and dialogs are answered by the sandbox configuration and whose
// Graph requests go to the configured Graph address.

#include "cloud/socialnetwork/BaseSocialService.h"
#include "cloud/socialnetwork/NetworkTransport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace social
{

// The library's session, one per process. State changes are delivered on
// the main thread.
class FacebookSession
{
public:
    static constexpr int StateOpenBit = 512;
    static constexpr int StateOpen = 513;
    static constexpr int StateOpenTokenExtended = 514;
    static constexpr int StateClosedLoginFailed = 257;

    using StateHandler = std::function<void(int state, const OptionalError& error)>;
    using GraphHandler = std::function<void(const std::optional<std::string>& answerJson, const OptionalError& error)>;

    static FacebookSession& active();

    static OptionalText appId();
    static OptionalText sdkVersion();
    static std::string userAgent();

    bool isOpen() const { return m_open; }
    const std::vector<std::string>& permissions() const { return m_permissions; }
    OptionalText accessToken() const;

    void open(const std::vector<std::string>& readPermissions, bool allowLoginUI, StateHandler handler);
    // The library refreshes its token: the session reports it again.
    void extendToken();
    bool handleOpenURL(const std::string& url);
    void handleDidBecomeActive() {}
    void close(bool clearToken);
    // Handler on the main thread; no error: granted.
    void requestNewPublishPermissions(const std::vector<std::string>& permissions, int audience,
                                      std::function<void(const OptionalError&)> handler);
    // GET or POST below the Graph address with the session's token.
    void graphRequest(const std::string& path, const FormFields& parameters, const std::string& method,
                      GraphHandler handler);
    // The app-request dialog: (result 0 completed / 1 not completed, result URL, error) on the main thread.
    void appRequestDialog(const std::string& message, const std::string& title, const FormFields& parameters,
                          std::function<void(int, const OptionalText&, const OptionalError&)> handler);

    // Tests: forget the session (not the stored token).
    void resetForTests();

private:
    void deliver(int state, const OptionalError& error);

    bool m_open = false;
    std::vector<std::string> m_permissions;
    StateHandler m_handler;
};

class FacebookService : public BaseSocialService
{
public:
    static bool isAvailable();
    static std::string className() { return socialServiceName(Facebook); }
    static bool isCompatibleWithFacebookSdk();
    static std::string facebookAvatarImageURLFromUserId(const std::string& userId);
    static int32_t sharingTypeFromAction(const std::string& action);
    // The read permissions asked for with these login parameters.
    static std::vector<std::string> readPermissions(const std::optional<Parameters>& params);

    FacebookService();
    ~FacebookService() override;

    std::string serviceName() const override { return className(); }
    std::string displayName() const override { return className(); }
    std::optional<Color> brandColor() const override { return Color{59 / 255.0, 89 / 255.0, 152 / 255.0, 1}; }
    OptionalText preferredAccount() const override { return m_preferredAccount; }
    void setPreferredAccount(const OptionalText& account) override { m_preferredAccount = account; }
    std::optional<std::vector<std::string>> cachedAccounts() const override { return m_cachedAccounts; }

    bool onOpenUrl(const std::string& url, AppLinkData* appLinkData) override;
    void onActivate(bool active) override;
    bool isLoggedIn() override;
    void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) override;
    void logout() override;
    bool supportMultipleAccounts() override { return false; }
    bool isAccountAvailable() override { return true; }
    void accessAccount(const AccountAccessHandler& handler) override;
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override;

    // Fills the record from an app link's fragment.
    static void parseUrl(const std::string& url, AppLinkData* appLinkData);

private:
    struct Profile
    {
        OptionalText id, name, userName;
    };

    void openSession(bool allowLoginUI, const LoginHandler& handler, const std::optional<Parameters>& params);
    void getUserProfile(const RequestHandler& handler);
    void share(const std::shared_ptr<SocialSharingRequest>& request, const RequestHandler& handler);
    void startShare(const std::shared_ptr<SocialSharingRequest>& request, const RequestHandler& handler);
    void getFriends(const std::shared_ptr<SocialGetFriendsRequest>& request, const RequestHandler& handler);
    void sendAppRequest(const std::shared_ptr<SocialAppRequest>& request, const RequestHandler& handler);
    void answer(const RequestHandler& handler, std::shared_ptr<SocialServiceResult> result, const OptionalError& error);

    OptionalText m_preferredAccount;
    std::optional<std::vector<std::string>> m_cachedAccounts;
    std::optional<Profile> m_profile;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace social
