#include "cloud/identity/SocialNetworkLogin.h"

#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "cloud/socialnetwork/FacebookService.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/socialnetworks/SocialSandbox.h"
#include "tests/fake_cloud/FakeSocialNetworks.h"

#include <nlohmann/json.hpp>

namespace
{

using identitytest::answer;
using platform::socialnetworks::Sandbox;

class SocialNetworkLoginTest : public identitytest::IdentityFixture
{
protected:
    SocialNetworkLoginTest() : networks(cloud, fakecloud::FakeSocialNetworks::Settings())
    {
        platform::UserDefaults::ResetStandard();
        Sandbox::Shared().Reset();
        Sandbox::Shared().SetBaseUrl("graph", cloud.baseUrl("graph"));
        Sandbox::Shared().SetInfoValue("FacebookAppID", "123456");
        Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "granted"}, {"accessToken", "graph-token"}});
        social::SocialServiceManager::sharedInstance().reset();
        social::FacebookSession::active().resetForTests();
        cloud.handle("POST", identityPath("2.0/external/auth"),
                     [this](const fakecloud::ReceivedRequest&)
                     {
                         const auto tokens = cloud.issuer().issue(fakecloud::TokenIssuer::USER, 3600);
                         return answer(200, nlohmann::json{{"accessToken", tokens.accessToken},
                                                           {"refreshToken", tokens.refreshToken},
                                                           {"expiresIn", 3600}}
                                                .dump());
                     });
        cloud.script("GET", identityPath("3.0/profile/own"), {answer(200, "{}")});
        for (const char* path : {"2.0/external/connect", "2.0/friends", "2.0/facebook/upgrade"})
            cloud.script("POST", identityPath(path), {answer(200, "{}")});
    }
    ~SocialNetworkLoginTest() override
    {
        social::SocialServiceManager::sharedInstance().reset();
        social::FacebookSession::active().resetForTests();
        Sandbox::Shared().Reset();
    }

    static nlohmann::json bodyOf(const fakecloud::ReceivedRequest& request)
    {
        return nlohmann::json::parse(request.body);
    }

    fakecloud::FakeSocialNetworks networks;
    cloudtest::LogCapture log;
};

TEST_F(SocialNetworkLoginTest, FacebookLoginThenProfileThenExternalAuth)
{
    auto identity = makeIdentity();
    int successes = 0;
    std::string failure;
    identity->login(tmv::HalveryIdentity::LoginFacebook, [&] { ++successes; },
                    [&](int32_t, const std::string& message) { failure = message; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return successes + !failure.empty() > 0; })) << failure;
    EXPECT_EQ(successes, 1) << failure;
    const auto sent = cloud.received("POST", identityPath("2.0/external/auth"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bodyOf(sent[0]), (nlohmann::json{{"provider", "facebook"},
                                               {"externalAttributes", {{"accessToken", "graph-token"}, {"userId", "fb-100"}}}}));
    EXPECT_EQ(log.all().find("graph-token"), std::string::npos);
}

TEST_F(SocialNetworkLoginTest, RefusedNetworkLoginSendsNothing)
{
    Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "denied"}});
    auto identity = makeIdentity();
    std::optional<int32_t> code;
    identity->login(tmv::HalveryIdentity::LoginFacebook, [] {}, [&](int32_t c, const std::string&) { code = c; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, tmv::HalveryIdentity::LoginFailed);
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/external/auth")), 0u);
}

TEST_F(SocialNetworkLoginTest, AuthRequestBodies)
{
    const struct
    {
        social::SocialService service;
        const char* userId;
        nlohmann::json expected;
    } table[] = {
        {social::Facebook, "", {{"provider", "facebook"}, {"externalAttributes", {{"accessToken", "t"}, {"clientId", "app"}}}}},
        {social::Twitter, "u", {{"provider", ""}, {"externalAttributes", {{"accessToken", "t"}, {"clientId", "app"}, {"userId", "u"}}}}},
        {social::Platform, "G:1", {{"provider", "gamecenter"}, {"externalAttributes", {{"accessToken", "t"}, {"clientId", "app"}, {"userId", "G:1"}}}}},
    };
    for (const auto& row : table)
    {
        social::GetUserProfileResponse response;
        response.code = social::Success;
        response.service = row.service;
        response.accessToken = "t";
        response.appId = "app";
        response.user.userId = row.userId;
        auto request = tmv::SocialNetworkLoginProvider::createAuthRequest(response);
        auto identity = makeIdentity();
        const tmv::Request built = request->buildRequest(*identity->getIdentity());
        EXPECT_EQ(nlohmann::json::parse(built.getBody()), row.expected);
    }
    // The game-network login carries only a claimed id: a warning says so.
    bool warned = false;
    for (const auto& entry : log.entries())
        warned |= entry.level == lang::log::WARNING && entry.message.find("gamecenter") != std::string::npos &&
                  entry.message.find("not verified") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_EQ(tmv::socialServiceForLoginMethod(4), social::Platform);
    EXPECT_EQ(tmv::socialServiceForLoginMethod(1), social::NoService);
}

// Credentials that are not a profile answer go to the provider's upgrade.
class PlainUser : public tmv::SocialNetworkUser
{
public:
    std::list<std::pair<std::string, std::string>> getAttributes() const override { return {{"accessToken", "x"}}; }
    std::string getProviderName() const override { return "facebook"; }
};

TEST_F(SocialNetworkLoginTest, ConnectSendsTheAccountThenTheFriends)
{
    auto identity = makeIdentity();
    social::GetUserProfileResponse profile;
    profile.accessToken = "t";
    profile.user.userId = "fb-100";
    tmv::SocialNetworkConnectUser user(1, profile);
    tmv::Friends friends(identity->getIdentityLevel2());
    friends.connect(&user, {"a", "b", "c"});
    const auto connect = cloud.received("POST", identityPath("2.0/external/connect"));
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_EQ(bodyOf(connect[0]),
              (nlohmann::json{{"provider", "facebook"}, {"externalAttributes", {{"accessToken", "t"}, {"userId", "fb-100"}}}}));
    const auto upload = cloud.received("POST", identityPath("2.0/friends"));
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0].form(), (fakecloud::Pairs{{"networkId", "a"}, {"networkId", "b"}, {"networkId", "c"},
                                                  {"networkProvider", "facebook"}}));

    PlainUser plain;
    friends.connect(&plain, {});
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/facebook/upgrade")), 1u);
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/friends")), 1u) << "no friends, no upload";

    cloud.script("POST", identityPath("2.0/external/connect"), {answer(409, "{}")});
    try
    {
        friends.connect(&user, {"a"});
        ADD_FAILURE() << "a refused connection throws";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 409);
    }
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/friends")), 1u);
}

} // namespace
