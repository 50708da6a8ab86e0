#pragma once

// The project's local cloud: the services the game uses on one HTTPS server
// at 127.0.0.1, with a certificate made at start. Accounts, their stored
// states and the client's secret are kept in a state folder, so a later run
// on the same folder finds the account (sessions and guest logins name it
// by the device's persistent id); the certificate is written there too, for
// the client to trust. Tokens are random; access tokens live for one run.
//
// State folder:
//   cloud-ca.pem     the certificate of this run (the client's CA file)
//   client.json      the client id and its secret, made at the first run
//   accounts.json    device ids (guests' and sessions') and refresh tokens
//                    -> account; the e-mail address a guest registered
//                    with (its password is not kept)
//   storage.json     the stored states per account
//   analytics.log    one line per collected event, in arrival order
//   issued-tokens.txt  every access and refresh token the cloud issued,
//                    one a line, kept across runs (for tests that look for
//                    them where the game must not keep them)
//   wallet.json      each account's vouchers and currency balances (a
//                    purchase the service confirmed and the game has not
//                    yet consumed is a voucher here)
//   scores.log       every leaderboard score taken, "account level points"
//                    one a line, in arrival order, kept across runs
//   rewarded.avi     the rewarded video of this run (made at start)
//   social-sandbox.json  the device's social-network sandbox for this run:
//                    Twitter's address on this cloud, its consumer key and
//                    secret (new each run), one system account and, asked
//                    for, the game centre's friends (Robin at 30, Kim at 60)
//   account-links.json  the game's account link users: user number and the
//                    Facebook and Game Center ids registered for it
// Every file but the certificate is readable by its owner only.
//
// Faults (Settings::faults) make services fail for the whole run, each by
// its name:
//   content-refused    the content host's address refuses connections
//   content-gone       the content host's name no longer resolves
//   content-untrusted  the content host shows a certificate of its own
//   content-500, content-401  every content answer is that error
//   content-redirect   every content answer sends the client off loopback
//   content-stall      no content answer ever comes
//   content-short      every content answer is cut short mid-body
//   content-bad-manifest  the manifest does not parse
//   content-truncated  every bundle is served without its second half
//   leaderboard-500, storage-500, sign-in-500, account-link-500  that
//                      service answers 500
//   time-stall, values-stall  the server's clock, the players' values
//                      never answer
//   time-500           the server's clock answers 500
//   upgrade-gone       the cloud goes away when a guest's upgrade (the
//                      registration of an address) arrives, unanswered
//
// The game's account link service is below "<prefix>/accountlink":
// "register" and "links" (FakeAccountLinks.h).
//
// Matchmaking: the lobby RACE_LOBBY pairs the accounts that ask, two by two,
// and makes each pair a flow on the cloud's flow router ("flowrouter/1.0":
// "flow/<id>" its address and participants, "flow/<id>/session" the
// caller's session, which the router accepts at the caller's place).

#include "tests/fake_cloud/FakeCloud.h"
#include "tests/fake_cloud/FakeLeaderboards.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fakecloud
{

class FakeStorage;
class FakePayment;
class FakeMessaging;
class FakeFriends;
class FakeAccountLinks;
class FakeAds;
class ContentHost;
class FakeWallet;
class FakeSocialNetworks;
class FakeMatchmaking;
class FakePlayerValues;
class FakeFlowRouter;

class LocalCloud
{
public:
    // The placement whose "ad" answers the rewarded video (a rewardable
    // full-screen video, skippable after two seconds); every other
    // placement gets the image banner.
    static constexpr const char* REWARDED_PLACEMENT = "rewarded_video";
    // Seconds after a rewarded video has left the screen until the next
    // one is fetched (the ad's "nextAvailableSeconds").
    static constexpr const char* REWARDED_WAIT_SECONDS = "20";
    // The property of a score that names the timed event the race was for.
    static constexpr const char* EVENT_PROPERTY = "event";
    // The sample's store product in the payment catalogue: a coin pack,
    // consumable, sold by the store under its own id.
    static constexpr const char* COIN_PACK = "coins.pack";
    // The sample's shop offer sold in the store: a rider with coins,
    // consumable like the pack (bought once, the game grants it once).
    static constexpr const char* RIDER_OFFER = "offers.mika";
    // The sample's gem pack, sold like the coin pack: the second currency
    // the game's prices ask for (a race's continue, a rider's trial).
    static constexpr const char* GEM_PACK = "gems.pack";
    // The sample's special offer of coins, the shop's offer button's.
    static constexpr const char* COIN_OFFER = "offer_product";
    // The matchmaking lobby that pairs its askers two by two, each pair
    // with a flow of its own on the cloud's flow router.
    static constexpr const char* RACE_LOBBY = "race";

    struct Settings
    {
        std::string stateFolder;
        // 0: an ephemeral port.
        int port = 0;
        std::string clientId = "sample-game";
        // The Graph application id the device's sandbox names (no secret).
        std::string graphAppId = "sample-game-app";
        // Below the server's root, e.g. "https://127.0.0.1:<port>/api".
        std::string prefix = "api";
        // Served read-only as "<prefix>/content?name=<name>", and its
        // bundles with their manifest below "<prefix>/bundles/"; "" serves
        // nothing.
        std::string contentFolder;
        // The game's text pack (a zip), served as "<prefix>/texts/textpack.zip",
        // where the game's start scene looks for it; "" serves none.
        std::string textPackFile;
        // Milliseconds each bundle's and picture's answer of the content host
        // is held (a slow host).
        int contentDelayMs = 0;
        // A JSON object of stored states (key as the service stores it ->
        // value) that an account has from its sign-in on, unless it wrote
        // its own; "" none.
        std::string initialStatesFile;
        // Prints "METHOD path status" of each request to the standard error
        // (never its fields or headers, which carry tokens).
        bool traceRequests = false;
        // Holds every request unanswered until the cloud stops.
        bool stall = false;
        // Answers every request with garbage.
        bool garble = false;
        // Refuses every voucher consumption (503), keeping the vouchers.
        bool refuseConsume = false;
        // Answers the wallet's first state read (the payment service's
        // start) and refuses the later ones (503): no voucher can be fetched.
        bool refuseVoucherFetch = false;
        // Messages in accounts' inboxes from the start: (account, content),
        // as a gift sent to the account arrives there. Inboxes live for
        // one run.
        std::vector<std::pair<std::string, std::string>> gifts;
        // Values (account, key, number) the accounts' own values hold from
        // this run on, as the service had set them; kept across runs.
        std::vector<std::tuple<std::string, std::string, long long>> playerValues;
        // Vouchers (account, voucher JSON) that join the account's wallet
        // after its first two state reads: purchases another device made
        // while the game plays, found by a restore. For one run.
        std::vector<std::pair<std::string, std::string>> boughtElsewhere;
        // The device's sandbox lists the game centre's two friends, which a
        // device's first player takes (`make play` asks for them).
        bool gameCentreFriends = false;
        // The server clock's time, seconds since 1970 (UTC), for the whole
        // run; 0: the machine's clock.
        long long serverTime = 0;
        // The failing services' names (above); an unknown one refuses to start.
        std::vector<std::string> faults;
        // Called, the request left unanswered, where the "upgrade-gone" fault
        // ends the cloud at the guest's upgrade: the program ends its process
        // there, so the player meets a cloud that went away at that request.
        std::function<void()> gone;
    };
    static const std::vector<std::string>& faultNames();

    explicit LocalCloud(const Settings& settings);
    ~LocalCloud();
    LocalCloud(const LocalCloud&) = delete;
    LocalCloud& operator=(const LocalCloud&) = delete;

    std::string baseUrl() const;
    // Where the bundles and their manifest are served ("" with no content
    // folder): below the base address, unless a fault moves the host.
    std::string contentHostUrl() const;
    std::string caFile() const;
    std::string socialSandboxFile() const;
    std::string issuedTokensFile() const;
    const std::string& clientId() const { return m_settings.clientId; }
    const std::string& clientSecret() const { return m_clientSecret; }
    FakeCloud& cloud() { return *m_cloud; }
    FakeStorage& storage() { return *m_storage; }
    // Kept in the state folder; its boards are served once named there.
    FakeLeaderboards& leaderboards() { return *m_leaderboards; }
    FakeMessaging& messaging() { return *m_messaging; }
    // Each account's vouchers and balances, kept in the state folder.
    FakeWallet& wallet() { return *m_wallet; }
    // The flow router's TCP side (127.0.0.1, its own port).
    FakeFlowRouter& flowRouter() { return *m_flowRouter; }
    std::size_t accountCount() const;

private:
    Answer guestLogin(const ReceivedRequest& request, bool registering);
    Answer session(const ReceivedRequest& request);
    Answer refresh(const ReceivedRequest& request);
    Answer userTokens(const std::string& account);
    Answer ownProfile(const ReceivedRequest& request);
    Answer upgradeGuest(const ReceivedRequest& request);
    // E-mail accounts (LocalCloudEmail.cpp).
    void serveEmailAccounts(const std::string& root);
    Answer validateEmail(const ReceivedRequest& request);
    Answer emailLogin(const ReceivedRequest& request);
    Answer emailRegistration(const ReceivedRequest& request);
    Answer passwordReset(const ReceivedRequest& request);
    // Both under m_lock.
    std::string accountWithEmail(const std::string& email) const;
    void keepPassword(const std::string& account, const std::string& password);
    Answer collect(const ReceivedRequest& request);
    Answer content(const ReceivedRequest& request);
    std::string accountOf(const ReceivedRequest& request) const;
    bool faulty(const std::string& name) const;
    bool interceptedAnswer(const ReceivedRequest& request, Answer& answer);
    bool failingAnswer(const ReceivedRequest& request, Answer& answer) const;
    bool flowAnswer(const ReceivedRequest& request, Answer& answer);
    std::string makeFlow(const std::vector<std::string>& accounts);
    void spoilContent(bool manifest, Answer& answer) const;
    void moveContentHost();
    void serveRewardedVideo();
    void serveSocialNetworks();
    // The Graph token of the state folder, made on its first run.
    std::string keptGraphToken() const;
    void giveInitialStates(const std::string& account);
    void loadState();
    void saveAccounts();
    void saveStorage();

    Settings m_settings;
    std::string m_clientSecret;
    std::unique_ptr<FakeCloud> m_cloud;
    std::unique_ptr<FakeStorage> m_storage;
    std::unique_ptr<FakePayment> m_payment;
    std::unique_ptr<FakeMessaging> m_messaging;
    std::unique_ptr<FakeFriends> m_friends;
    std::unique_ptr<FakeAccountLinks> m_accountLinks;
    std::unique_ptr<FakeAds> m_ads;
    std::string m_rewardedAd; // the "ad" answer of the rewarded placement
    std::string m_bannerAd;   // the "ad" answer of every other placement

    std::unique_ptr<FakeLeaderboards> m_leaderboards;
    std::unique_ptr<ContentHost> m_contentHost;
    std::unique_ptr<FakeWallet> m_wallet;
    std::unique_ptr<FakeSocialNetworks> m_socialNetworks;
    // A content host the faults moved: a server with a certificate of its
    // own, or a bound port that listens to nobody.
    std::unique_ptr<FakeCloud> m_otherHost;
    std::unique_ptr<ContentHost> m_otherContent;
    int m_refusingSocket = -1;
    std::string m_contentHostUrl;
    std::unique_ptr<FakeFlowRouter> m_flowRouter;
    std::unique_ptr<FakeMatchmaking> m_matchmaking;
    std::unique_ptr<FakePlayerValues> m_playerValues;
    std::map<std::string, std::vector<std::string>> m_flows; // flow id -> its accounts
    int m_nextFlow = 1;

    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_guests;  // installation id -> account
    std::map<std::string, std::string> m_refresh; // user refresh token -> account
    std::map<std::string, std::string> m_access;  // user access token -> account (this run)
    std::map<std::string, std::string> m_emails;  // account -> its e-mail address (never a password)
    std::map<std::string, std::string> m_passwordDigests; // account -> "salt:SHA-256 of salt and password" (hex)
    int m_nextAccount = 1;
};

} // namespace fakecloud
