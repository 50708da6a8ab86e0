/*
 * Runs the Facebook, Twitter, Weibo and Game Center services against fake network endpoints and a
 * sandbox that answers the login dialogs and account queries. The fixtures' constructors put the
 * configuration in place before a test builds its service; the test then logs in, sends requests
 * through the request helper, and checks both the typed answer and what the fake cloud received.
 * Many answers arrive later, so tests pump until a captured local changes; where a test does not
 * pump, the answer is expected inside the call. Log text, user defaults and the token vault are
 * checked too, because login state has to outlive a service object and tokens must stay out of the
 * log.
 */
#include "cloud/socialnetwork/tests/SocialTestSupport.h"

#include "cloud/socialnetwork/GameCenterService.h"
#include "cloud/socialnetwork/SinaWeiboAdvancedService.h"
#include "cloud/socialnetwork/TwitterService.h"
#include "platform/gamecenter/LocalGameCenter.h"

#include <sys/stat.h>

namespace
{

using namespace social;
using socialtest::NotificationCounter;
using socialtest::Sandbox;
using socialtest::SocialFixture;

// ---- Facebook ----

class FacebookTest : public SocialFixture
{
protected:
    FacebookTest()
    {
        // The open-URL test depends on this value: the accepted scheme is "fb" followed by it.
        Sandbox::Shared().SetInfoValue("FacebookAppID", "123456");
        // The token given here is the one the profile must carry and the log must not contain.
        // Tests of a refusal replace this answer before they log in.
        Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "granted"}, {"accessToken", "graph-token"}});
    }

    // Waits for the handler and for the preferred account, since the account name may arrive
    // separately from the handler's call. The service is on the heap, so its address stays the
    // same when ownership passes to the test.
    std::unique_ptr<FacebookService> loggedIn()
    {
        auto service = std::make_unique<FacebookService>();
        bool done = false;
        service->loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError&) { done = true; });
        EXPECT_TRUE(cloudtest::pumpUntil([&] { return done && service->preferredAccount().has_value(); }));
        return service;
    }
};

TEST_F(FacebookTest, LibraryVersionCheck)
{
    // Version parts compare as numbers, not as text: "3.2" is refused because 2 is less than 14,
    // although it sorts after "3.14" as a string. A suffix behind a slash does not spoil a good
    // version, and a missing version counts as incompatible.
    const struct
    {
        std::optional<std::string> version;
        bool compatible;
    } table[] = {{"3.14.0", true}, {"3.14.0/abc", true}, {"3.14.1", true}, {"4.0", true},
                 {"3.13.1", false}, {"3.2", false}, {std::nullopt, false}};
    for (const auto& row : table)
    {
        Sandbox::Shared().SetFacebookSdkVersion(row.version);
        EXPECT_EQ(FacebookService::isCompatibleWithFacebookSdk(), row.compatible) << row.version.value_or("none");
    }
    // The warning quotes the version found, here from the "3.13.1" row, next to the one required.
    EXPECT_NE(log.all().find("The Facebook SDK in use (3.13.1) is older than the one required (3.14) by this SDK."),
              std::string::npos);
    // The row without a version logs this word in place of a number.
    EXPECT_NE(log.all().find("(UNKNOWN)"), std::string::npos);
    // A good version is set together with the missing ID, so the version check cannot be what
    // makes the service unavailable.
    Sandbox::Shared().SetInfoValue("FacebookAppID", std::nullopt);
    Sandbox::Shared().SetFacebookSdkVersion("3.14.0");
    EXPECT_FALSE(FacebookService::isAvailable());
}

TEST_F(FacebookTest, BirthdayPermissionSwitch)
{
    // Four permissions are the default, and an unrelated parameter keeps them. The switch is read
    // without regard to case, so "TrUe" keeps the birthday permission, while "no" drops it and
    // leaves three.
    EXPECT_EQ(FacebookService::readPermissions(std::nullopt).size(), 4u);
    EXPECT_EQ(FacebookService::readPermissions(Parameters{{"permission_request_birthday", "TrUe"}}).size(), 4u);
    EXPECT_EQ(FacebookService::readPermissions(Parameters{{"permission_request_birthday", "no"}}).size(), 3u);
    EXPECT_EQ(FacebookService::readPermissions(Parameters{{"other", "x"}}).size(), 4u);
}

TEST_F(FacebookTest, TokenExtensionNotifiesAgainButCallsTheHandlerOnce)
{
    // Created before the login so that the login's own notice is counted.
    NotificationCounter notices;
    FacebookService service;
    int handlerCalls = 0;
    service.loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError& e)
                            { ++handlerCalls; EXPECT_FALSE(e); });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return service.preferredAccount().has_value(); }));
    // Extending the token of a running session posts a second logged-in notice. The handler
    // belongs to the one login call and must not run again.
    FacebookSession::active().extendToken();
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return notices.loggedIn == 2; }));
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(service.preferredAccount(), "Player One");

    // The token lives in the keychain file, readable by the user only.
    struct stat info{};
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner and nothing for others.
    ASSERT_EQ(stat((std::string(getenv("ORVEX_DATA_HOME")) + "/Keychain/GenericPasswords.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(log.all().find("graph-token"), std::string::npos);

    // The second call finds nobody logged in and posts nothing, so the count stays at one.
    service.logout();
    service.logout();
    EXPECT_EQ(notices.loggedOut, 1);
}

TEST_F(FacebookTest, RefusedLoginReportsTheError)
{
    Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "denied"}});
    FacebookService service;
    // Two layers of optional: the outer one stays empty until the handler has run, the inner one
    // says whether it brought an error. Without the outer layer the wait could not tell "not
    // answered yet" from "no error".
    std::optional<OptionalError> error;
    service.loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError& e) { error = e; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return error.has_value(); }));
    EXPECT_TRUE(error->has_value());
    EXPECT_FALSE(service.isLoggedIn());
}

TEST_F(FacebookTest, RequestsAgainstTheGraph)
{
    // A fresh service with no login refuses the request.
    EXPECT_EQ(errorCode(request(*std::make_unique<FacebookService>(), sharing("x"))), NotLoggedIn);
    auto service = loggedIn();

    auto profile = request(*service, std::make_shared<SocialGetUserProfileRequest>());
    // The cast gives null both for an absent result and for one of another type, so the assertion
    // after it covers either failure.
    auto* user = dynamic_cast<SocialUserProfile*>(profile.result.get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userId, "fb-100");
    EXPECT_EQ(user->userName, "player.one");
    EXPECT_EQ(user->accessToken, "graph-token");
    EXPECT_EQ(user->profileImageURL, cloud.baseUrl("graph") + "/fb-100/picture?type=large");

    auto friendsRequest = std::make_shared<SocialGetFriendsRequest>();
    auto friends = request(*service, friendsRequest);
    auto* list = dynamic_cast<SocialGetFriendsResult*>(friends.result.get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->friends.size(), 2u);
    EXPECT_EQ(list->friends[0].userId, "fb-201");
    // A friends request of the default type brings IDs without names.
    EXPECT_FALSE(list->friends[0].name.has_value());
    EXPECT_FALSE(list->nextPage.has_value());

    // Publishing asks for its own permission, apart from the login, so this answer must be set
    // before the share is sent.
    Sandbox::Shared().SetDialogAnswer("facebook.publish", {{"result", "granted"}});
    auto shared = request(*service, sharing("look", "http://example.com/a"));
    auto* post = dynamic_cast<SocialSharingResult*>(shared.result.get());
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->sharedPostId, "post-1");
    const auto feed = cloud.received("POST", "/graph/me/feed");
    ASSERT_EQ(feed.size(), 1u);
    const auto form = feed[0].form();
    // The last field is left out of the comparison. The others are checked in order, and the text
    // "look" has to appear both as description and as message.
    EXPECT_EQ(fakecloud::Pairs(form.begin(), form.end() - 1),
              (fakecloud::Pairs{{"link", "http://example.com/a"}, {"description", "look"}, {"message", "look"}}));
}

TEST_F(FacebookTest, RefusedPublishPermissionFailsTheShare)
{
    auto service = loggedIn();
    // No answer for "facebook.publish" is set in this test, so the permission is not granted. The
    // share must fail before anything is posted to the feed.
    auto shared = request(*service, sharing("look"));
    EXPECT_EQ(errorCode(shared), SharingFailed);
    EXPECT_EQ(cloud.count("POST", "/graph/me/feed"), 0u);
}

TEST_F(FacebookTest, AppRequestDialogOutcomes)
{
    auto service = loggedIn();
    // A completed dialog can still mean a cancellation: the error code in its URL decides. Success
    // leaves canceled unset instead of setting it to false.
    const struct
    {
        const char* result;
        const char* url;
        std::optional<bool> canceled;
    } table[] = {{"completed", "fbconnect://success?request=1", std::nullopt},
                 {"completed", "fbconnect://success?error_code=4201", true},
                 {"notCompleted", "", true}};
    for (const auto& row : table)
    {
        // The url field is added just for rows that have one, so the "notCompleted" answer comes
        // without it.
        platform::socialnetworks::Fields answer = {{"result", row.result}};
        if (*row.url)
            answer["url"] = row.url;
        Sandbox::Shared().SetDialogAnswer("facebook.apprequest", answer);
        auto response = request(*service, std::make_shared<SocialAppRequest>());
        auto* result = dynamic_cast<SocialAppRequestResult*>(response.result.get());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->canceled, row.canceled) << row.url;
    }
}

TEST_F(FacebookTest, OpenUrlAcceptsOnlyTheAppScheme)
{
    FacebookService service;
    AppLinkData data;
    EXPECT_FALSE(service.onOpenUrl("evil123456://x#target_url=http://a", &data));
    // This scheme begins with the accepted "fb123456", so a plain prefix comparison would let it
    // through. The whole scheme has to match.
    EXPECT_FALSE(service.onOpenUrl("fb1234567://x", &data));
    EXPECT_EQ(data.url, "");
    // The target comes from the fragment, and a link without an action type counts as a video.
    EXPECT_TRUE(service.onOpenUrl("fb123456://x#target_url=http://v/1", &data));
    EXPECT_EQ(data.kind, Video);
    EXPECT_EQ(data.url, "http://v/1");

    const struct
    {
        const char* url;
        int32_t kind;
        const char* target;
    } table[] = {{"fb123456://a#target_url=http://v/2?fb_action_types=video.watches", Video, "http://v/2"},
                 {"fb123456://a#target_url=http://v/3?fb_action_types=og.likes", Default, "http://v/3"},
                 {"fb123456://a", 9, "untouched"}};
    for (const auto& row : table)
    {
        AppLinkData link{9, "untouched"};
        EXPECT_TRUE(service.onOpenUrl(row.url, &link));
        EXPECT_EQ(link.kind, row.kind) << row.url;
        EXPECT_EQ(link.url, row.target) << row.url;
    }
}

// ---- Twitter ----

class TwitterTest : public SocialFixture
{
protected:
    TwitterTest()
    {
        // Key and secret are the ones the fake network verifies signatures with, so requests
        // signed by the service pass unless a test changes one of them.
        const fakecloud::FakeSocialNetworks::Settings settings;
        Sandbox::Shared().SetInfoValue("TwitterConsumerKey", settings.twitterConsumerKey);
        Sandbox::Shared().SetInfoValue("TwitterConsumerSecret", settings.twitterConsumerSecret);
        // Two accounts make the choice of the preferred one visible. The "acc-1" of the first
        // comes back in the token and user ID of the profile test.
        Sandbox::Shared().SetAccounts("twitter", {{"acc-1", "@first", "1", "first"}, {"acc-2", "@second", "2", "second"}});
    }

    // A failed ASSERT leaves just this helper, not the test that called it, and needs a function
    // returning void.
    void login(TwitterService& service)
    {
        bool done = false;
        service.loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError&) { done = true; });
        ASSERT_TRUE(cloudtest::pumpUntil([&] { return done; }));
    }
};

TEST_F(TwitterTest, LoggedOutRequestSendsNothing)
{
    TwitterService service;
    std::optional<SocialServiceResponse> answer;
    // No pumping here: the refusal has to reach the handler before startRequest returns, and the
    // cloud must have seen no request.
    service.startRequest(sharing("hi"), [&](const SocialServiceResponse& r) { answer = r; });
    ASSERT_TRUE(answer.has_value()) << "answered inside the call";
    EXPECT_EQ(errorCode(*answer), NotLoggedIn);
    EXPECT_TRUE(cloud.received().empty());
}

TEST_F(TwitterTest, LoginPicksTheFirstAccountAndPersists)
{
    {
        // The inner scope destroys this service before the second one is built, so the two share
        // nothing but stored values.
        TwitterService service;
        login(service);
        EXPECT_TRUE(service.isLoggedIn());
        EXPECT_EQ(service.preferredAccount(), "@first");
        service.setPreferredAccount("@second");
    }
    // After the reset, the second service can know its login and account just from what the first
    // one stored.
    platform::UserDefaults::ResetStandard();
    TwitterService again;
    EXPECT_TRUE(again.isLoggedIn());
    // Logging in again keeps "@second", because that account is still in the store; the first
    // account is chosen when no valid preference exists.
    login(again);
    EXPECT_EQ(again.preferredAccount(), "@second");
}

TEST_F(TwitterTest, DeletedPreferredAccountLogsOutOnce)
{
    NotificationCounter notices;
    TwitterService service;
    login(service);
    // The preferred "@first" disappears between the login and the request. The request compares
    // the preference with the account list of the moment, so it must notice this, clear the
    // preference and log out.
    Sandbox::Shared().SetAccounts("twitter", {{"acc-2", "@second", "2", "second"}});
    auto response = request(service, sharing("hi"));
    ASSERT_TRUE(response.error);
    EXPECT_EQ(response.error->code, NotLoggedIn);
    EXPECT_EQ(response.error->userInfo["Reason"], "preferredAccount is invalid");
    EXPECT_FALSE(service.preferredAccount().has_value());
    EXPECT_EQ(notices.loggedOut, 1);
    // The failed request has already logged the service out, so this call adds no second notice.
    service.logout();
    EXPECT_EQ(notices.loggedOut, 1);
}

TEST_F(TwitterTest, SharingComposesTheStatusAndSpotsDuplicates)
{
    TwitterService service;
    login(service);
    auto full = sharing("text", "http://l");
    full->serviceMentions["Twitter"] = "@us";
    full->serviceMentions["Weibo"] = "@wb";
    const struct
    {
        std::shared_ptr<SocialSharingRequest> request;
        const char* status;
    } table[] = {{sharing("only text"), "only text"}, {sharing(std::nullopt, "http://only"), "http://only"},
                 {full, "text http://l @us"}};
    for (const auto& row : table)
    {
        auto response = request(service, row.request);
        auto* result = dynamic_cast<SocialSharingResult*>(response.result.get());
        ASSERT_NE(result, nullptr) << row.status;
        EXPECT_TRUE(result->sharedPostId.has_value());
        // Comparing the whole form shows that the status is the single field sent in the body.
        EXPECT_EQ(cloud.received("POST", "/twitter/1.1/statuses/update.json").back().form(),
                  (fakecloud::Pairs{{"status", row.status}}));
    }
    // Repeats the first row's status after two others, so the duplicate is found even though it
    // was not the latest post.
    EXPECT_EQ(errorCode(request(service, sharing("only text"))), DuplicateStatus);
    EXPECT_EQ(networks.twitterSignatureFailures(), 0);
}

TEST_F(TwitterTest, FriendsAndReverseAuthenticatedProfile)
{
    TwitterService service;
    login(service);
    auto friends = request(service, std::make_shared<SocialGetFriendsRequest>());
    auto* list = dynamic_cast<SocialGetFriendsResult*>(friends.result.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->friends.size(), 3u);
    EXPECT_FALSE(list->nextPage.has_value());
    // A cursor of -1 asks Twitter for the first page.
    EXPECT_EQ(cloud.received("GET", "/twitter/1.1/friends/ids.json").back().query,
              (fakecloud::Pairs{{"cursor", "-1"}}));

    auto profile = request(service, std::make_shared<SocialGetUserProfileRequest>());
    auto* user = dynamic_cast<SocialUserProfile*>(profile.result.get());
    ASSERT_NE(user, nullptr) << (profile.error ? profile.error->description() : "");
    // Token and ID are derived from "acc-1", which shows that the preferred account was the one
    // authenticated.
    EXPECT_EQ(user->accessToken, "user-token-acc-1");
    EXPECT_EQ(user->userId, "acc-1-id");
    EXPECT_EQ(user->userName, "@first");
    const auto step1 = cloud.received("POST", "/twitter/oauth/request_token");
    ASSERT_EQ(step1.size(), 1u);
    // The raw body is compared because the trailing "&" would be lost in a parsed form.
    EXPECT_EQ(step1[0].body, "x_auth_mode=reverse_auth&");
    EXPECT_EQ(networks.twitterSignatureFailures(), 0);
    EXPECT_EQ(log.all().find("user-token"), std::string::npos) << "tokens are never logged";

    // The first answer is kept by the service, so a second profile request needs no new token and
    // the count stays at one.
    request(service, std::make_shared<SocialGetUserProfileRequest>());
    EXPECT_EQ(cloud.count("POST", "/twitter/oauth/request_token"), 1u) << "answered from the cache";
}

TEST_F(TwitterTest, WrongConsumerSecretIsRefusedByTheVerifier)
{
    Sandbox::Shared().SetInfoValue("TwitterConsumerSecret", "not-the-secret");
    TwitterService service;
    login(service);
    auto response = request(service, sharing("signed wrongly"));
    // SharingFailed instead of NotLoggedIn shows that the login itself went through: the secret
    // matters once a request has to be signed.
    EXPECT_EQ(errorCode(response), SharingFailed);
    EXPECT_EQ(networks.twitterSignatureFailures(), 1);
}

// ---- Weibo ----

class WeiboTest : public SocialFixture
{
protected:
    WeiboTest()
    {
        Sandbox::Shared().SetInfoValue("SinaWeiboAppID", "778899");
        Sandbox::Shared().SetInfoValue("SinaWeiboRedirectURI", "https://app.example/weibo");
        // The user ID given here becomes the account name that the login handler reports.
        Sandbox::Shared().SetDialogAnswer("weibo.authorize",
                                          {{"userId", "wb-300"}, {"accessToken", "weibo-token"}, {"expiresIn", "3600"}});
    }
};

TEST_F(WeiboTest, StoredStateDecidesTheLoginState)
{
    // Each check builds a new service, so the answer rests on stored state alone: the token in the
    // vault and the expiry in the user defaults. Both are needed, and the expiry is an absolute
    // time: 1000 has passed, 4e9 lies ahead.
    EXPECT_FALSE(SinaWeiboAdvancedService().isLoggedIn());
    platform::socialnetworks::TokenVault::Write("weibo", "keyAccessToken", "weibo-token");
    EXPECT_FALSE(SinaWeiboAdvancedService().isLoggedIn()) << "no expiry";
    platform::UserDefaults::Standard().SetDouble("keyExpiresIn", 1000.0);
    EXPECT_FALSE(SinaWeiboAdvancedService().isLoggedIn()) << "expired";
    platform::UserDefaults::Standard().SetDouble("keyExpiresIn", 4e9);
    EXPECT_TRUE(SinaWeiboAdvancedService().isLoggedIn());
}

TEST_F(WeiboTest, RequestsCarryTagsAndStatusText)
{
    NotificationCounter notices;
    SinaWeiboAdvancedService service;
    std::optional<OptionalText> account;
    service.loginWithParams(std::nullopt, [&](const OptionalText& a, const OptionalError&) { account = a; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return account.has_value(); }));
    EXPECT_EQ(*account, "wb-300");
    EXPECT_EQ(notices.loggedIn, 1);
    EXPECT_FALSE(platform::UserDefaults::Standard().Has("keyAccessToken")) << "the token is in the keychain";

    auto profile = request(service, std::make_shared<SocialGetUserProfileRequest>());
    auto* user = dynamic_cast<SocialUserProfile*>(profile.result.get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->name, "Weibo Player");
    // The number is a tag counted per request: the profile request is 1 and the image post that
    // follows is 2.
    EXPECT_NE(log.all().find("request 1 didFinishLoadingWithResult"), std::string::npos);

    auto withImage = sharing("text", "http://l");
    withImage->serviceMentions["Weibo"] = "@wb";
    // An image sends the post to the upload address. The link is given as https here but must go
    // out as http, as the check of the second field shows.
    withImage->imageURL = "https://img.example/a.png";
    ASSERT_TRUE(request(service, withImage).result);
    EXPECT_NE(log.all().find("request 2 didFinishLoadingWithResult"), std::string::npos);
    const auto upload = cloud.received("POST", "/weibo/2/statuses/upload_url_text.json");
    ASSERT_EQ(upload.size(), 1u);
    const auto form = upload[0].form();
    EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"status", "text http://l @wb"}));
    EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"url", "http://img.example/a.png"}));

    // Without an image the post goes to the plain update address.
    ASSERT_TRUE(request(service, sharing("alone")).result);
    EXPECT_EQ(cloud.received("POST", "/weibo/2/statuses/update.json").back().form()[0].second, "alone");

    auto details = std::make_shared<SocialGetFriendsRequest>();
    // The type picks both address and page size: details use the bilateral list with 50, the
    // default type uses the ID list with 600.
    details->getFriendsType = FriendDetails;
    auto friends = request(service, details);
    ASSERT_TRUE(friends.result);
    EXPECT_EQ(cloud.received("GET", "/weibo/2/friendships/friends/bilateral.json").back().query[1].second, "50");
    request(service, std::make_shared<SocialGetFriendsRequest>());
    EXPECT_EQ(cloud.received("GET", "/weibo/2/friendships/friends/ids.json").back().query[1].second, "600");

    service.logout();
    // Unlike Facebook and Twitter, this service posts a notice even when it is already logged out,
    // so two calls count two.
    service.logout();
    EXPECT_EQ(notices.loggedOut, 2) << "every Weibo logout posts";
    EXPECT_FALSE(platform::socialnetworks::TokenVault::Read("weibo", "keyAccessToken").has_value());
}

TEST_F(WeiboTest, TransportFailureAnswersGetFriendsFailed)
{
    SinaWeiboAdvancedService service;
    // Hands over the login result directly, without a dialog. The expiry lies ahead, so the
    // service counts as logged in and the wrong token first matters when the network refuses it.
    service.didReceiveAuthorizeResponse("wb-300", "wrong-token", 4e9);
    EXPECT_EQ(errorCode(request(service, std::make_shared<SocialGetUserProfileRequest>())), GetFriendsFailed);
}

// ---- Game Center ----

class GameCenterTest : public SocialFixture
{
protected:
    GameCenterTest() : center(std::string(getenv("ORVEX_DATA_HOME")) + "/gc.json")
    {
        // Friendship is listed per player: "G:1" names "G:2", and the reverse is not recorded.
        center.AddPlayer({"G:1", "Racer", false, {"G:2"}, ""});
        center.AddPlayer({"G:2", "Buddy", false, {}, ""});
        center.SetLocalPlayer("G:1");
        GameCenterService::setGameCenter(&center);
    }
    // The service holds a plain pointer to the center. This body runs before the member is
    // destroyed, so the pointer is cleared while its target still exists.
    ~GameCenterTest() override { GameCenterService::setGameCenter(nullptr); }

    platform::gamecenter::LocalGameCenter center;
};

TEST_F(GameCenterTest, ProfileFriendsAndUnsupportedSharing)
{
    GameCenterService service;
    EXPECT_EQ(errorCode(request(service, std::make_shared<SocialGetUserProfileRequest>())), NotLoggedIn);
    std::optional<OptionalText> account;
    service.loginWithParams(std::nullopt, [&](const OptionalText& a, const OptionalError&) { account = a; });
    // The handler has run by the time loginWithParams returns, so nothing is pumped.
    EXPECT_EQ(account, OptionalText("G:1"));

    auto profile = request(service, std::make_shared<SocialGetUserProfileRequest>());
    auto* user = dynamic_cast<SocialUserProfile*>(profile.result.get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->name, "Racer");
    EXPECT_EQ(user->userName, "Racer");
    EXPECT_EQ(user->userId, "G:1");

    auto details = std::make_shared<SocialGetFriendsRequest>();
    details->getFriendsType = FriendDetails;
    const auto listed = request(service, details);
    auto* friends = dynamic_cast<SocialGetFriendsResult*>(listed.result.get());
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->friends.size(), 1u);
    EXPECT_EQ(friends->friends[0].userName, "Buddy");

    EXPECT_EQ(errorCode(request(service, sharing("x"))), UnsupportedRequestType);
    EXPECT_NE(log.all().find("GameCenterService - Unknown request type: SocialSharingRequest"), std::string::npos);
    // Logging out does not end the player's session, so the service still answers that it is
    // logged in.
    service.logout();
    EXPECT_TRUE(service.isLoggedIn());
}

} // namespace

namespace
{

TEST_F(WeiboTest, InvitationWithoutRecipientsSendsNoUserId)
{
    SinaWeiboAdvancedService service;
    service.didReceiveAuthorizeResponse("wb-300", "weibo-token", 4e9);
    auto invitation = std::make_shared<SocialAppRequest>();
    invitation->message = "join";
    auto response = request(service, invitation);
    auto* result = dynamic_cast<SocialAppRequestResult*>(response.result.get());
    ASSERT_NE(result, nullptr);
    // The value must be set and false; an unset one, as Facebook gives on success, would fail
    // here.
    EXPECT_EQ(result->canceled, false);
    const auto sent = cloud.received("POST", "/weibo/2/messages/invite.json");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form()[0], (std::pair<std::string, std::string>{"data", "{\"text\":\"join\"}"}));
    // With no recipients the field has to be absent altogether, not sent empty.
    for (const auto& [name, value] : sent[0].form())
        EXPECT_NE(name, "uid");
}

// Takes the base fixture on purpose of its setup: the Weibo application ID that WeiboTest supplies
// is not set here, and the manager then provides the service that works through system accounts.
TEST_F(SocialFixture, WeiboFallsBackToTheSystemAccounts)
{
    Sandbox::Shared().SetAccounts("sinaweibo", {{"weibo-token", "weibo user", "7", "wu"}});
    auto& manager = SocialServiceManager::sharedInstance();
    manager.configure({Weibo});
    // The cast gives null if the manager chose another Weibo class, which the next assertion
    // catches.
    auto service = std::dynamic_pointer_cast<SinaWeiboService>(manager.socialServiceForName("Weibo"));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->displayName(), "Sina Weibo");
    bool done = false;
    service->loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError&) { done = true; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return done; }));
    // The login is stored under Weibo's own key, although the storing code is shared with Twitter.
    EXPECT_TRUE(platform::UserDefaults::Standard().Has("sina_weibo_logged_in"));
    EXPECT_EQ(errorCode(request(*service, std::make_shared<SocialGetUserProfileRequest>())), UnsupportedRequestType);
    auto shared = request(*service, sharing("system post"));
    EXPECT_FALSE(shared.error.has_value());
    EXPECT_EQ(cloud.received("POST", "/weibo/2/statuses/update.json").back().form()[0].second, "system post");
}

TEST_F(FacebookTest, ScoreAndStatusShares)
{
    Sandbox::Shared().SetDialogAnswer("facebook.publish", {{"result", "granted"}});
    auto service = loggedIn();
    auto score = sharing("1200");
    // The type sends the text as a score to the scores address instead of the feed.
    score->sharingType = Score;
    EXPECT_TRUE(request(*service, score).result);
    EXPECT_EQ(cloud.received("POST", "/graph/me/scores").back().form()[0].second, "1200");
    // White space at both ends is trimmed while the inner space stays. With no link, the text is
    // the first field of the form.
    EXPECT_TRUE(request(*service, sharing("  spaced out \n")).result);
    EXPECT_EQ(cloud.received("POST", "/graph/me/feed").back().form()[0].second, "spaced out");
}

} // namespace

namespace
{

TEST_F(WeiboTest, SecondLoginWhileTheFirstWaitsAnswersAtOnce)
{
    // The dialog stays open without an answer, which keeps the first login waiting.
    Sandbox::Shared().SetDialogAnswer("weibo.authorize", {{"result", "noReturn"}});
    SinaWeiboAdvancedService service;
    int firstCalls = 0;
    service.loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError&) { ++firstCalls; });
    std::optional<OptionalError> second;
    service.loginWithParams(std::nullopt, [&](const OptionalText&, const OptionalError& e) { second = e; });
    // The second handler is called inside the call and without an error, although nobody is logged
    // in, so a missing error must not be read as a login.
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->has_value());
    // An answer with no values ends the waiting login: the first handler gets its one call and the
    // service stays logged out.
    service.didReceiveAuthorizeResponse(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_FALSE(service.isLoggedIn());
}

} // namespace
