/*
 * Runs the social managers against scripted network services and checks configuration, request
 * queueing, the records handed to callers and activation. The fixture registers a factory for each
 * of four networks, and each factory keeps the service it makes in a map the tests can reach. A
 * test starts a request, which parks its handler in that service, then releases it by hand, so it
 * decides when a network answers. The service manager is one shared object for the whole process,
 * so every test that configures it resets it first.
 */
#include "cloud/socialnetwork/SocialManager.h"
#include "cloud/socialnetwork/KakaoTalkService.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "cloud/socialnetwork/SocialServiceRegistry.h"
#include "cloud/core/CloudCoreModule.h"
#include "cloud/core/tests/CloudTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace social;

// A network service whose answers the test holds back and releases.
class ScriptedService : public BaseSocialService
{
public:
    explicit ScriptedService(std::string name) : m_name(std::move(name)) {}

    std::string serviceName() const override { return m_name; }
    std::string displayName() const override { return m_name; }
    OptionalText preferredAccount() const override { return std::nullopt; }
    void setPreferredAccount(const OptionalText&) override {}
    bool onOpenUrl(const std::string&, AppLinkData*) override { return false; }
    void onActivate(bool active) override { activations.push_back(active); }
    bool isLoggedIn() override { return true; }
    // Answers inside the call with whatever account and error the test has set beforehand, and
    // records the parameters so that the test can check what was sent.
    void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) override
    {
        lastParams = params;
        if (handler)
            handler(loginAccount, loginError);
    }
    void logout() override {}
    bool supportMultipleAccounts() override { return false; }
    bool isAccountAvailable() override { return true; }
    void accessAccount(const AccountAccessHandler&) override {}
    // Only parks the handler. Nothing is answered until the test calls answer(), so the size of
    // pending shows how many requests the manager has let through and not yet had answered.
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) override
    {
        lastRequest = request;
        pending.push_back(handler);
    }
    // Releases the oldest parked handler, first in, first out. Call it only while pending holds a
    // handler, because front() needs a non-empty vector.
    void answer(SocialServiceResponse response)
    {
        // The name is stamped here, so a test can answer with an empty response and still tell
        // from which network it came.
        response.serviceName = m_name;
        RequestHandler handler = pending.front();
        // The handler is copied out and erased before it runs, because running it can make the
        // manager start its next request, which adds to this same vector.
        pending.erase(pending.begin());
        if (handler)
            handler(response);
    }

    // Stays empty until a login arrives with parameters.
    std::optional<Parameters> lastParams;
    OptionalText loginAccount;
    OptionalError loginError;
    std::shared_ptr<SocialServiceRequest> lastRequest;
    std::vector<RequestHandler> pending;
    std::vector<bool> activations;

private:
    std::string m_name;
};

// Swaps the real service classes for scripted ones during a test and puts the defaults back
// afterwards.
class SocialManagerTest : public ::testing::Test
{
protected:
    SocialManagerTest()
    {
        // Drops what an earlier test configured, so that counts such as numOfServices() start from
        // zero.
        manager().reset();
        for (SocialService value : {Facebook, Twitter, Platform, Weibo})
        {
            const std::string name = socialServiceName(value);
            // One class per network: its name, a check that answers true, and the factory. The
            // name is captured by value because the loop variable is gone when the factory runs.
            manager().setServiceClasses(value, {{name, [] { return true; },
                                                 [this, name]
                                                 {
                                                     auto service = std::make_shared<ScriptedService>(name);
                                                     // The test and the manager share one instance, so
                                                     // fields set through this map affect the service the
                                                     // manager calls.
                                                     made[name] = service;
                                                     return std::shared_ptr<BaseSocialService>(service);
                                                 }}});
        }
    }
    ~SocialManagerTest() override
    {
        manager().reset();
        // The factories above capture this fixture, so they must be replaced before it is
        // destroyed.
        for (auto& [value, classes] : defaultServiceClasses())
            manager().setServiceClasses(value, classes);
        // The parameters live in the singleton and would otherwise go out with the logins of later
        // tests.
        HalverySocialManager::getInstance().setSocialNetworkGlobalParameters({});
    }
    static SocialServiceManager& manager() { return SocialServiceManager::sharedInstance(); }

    // Keyed by service name and filled when a factory runs. Looking up a network that was never
    // made inserts a null pointer, so configure it first.
    std::map<std::string, std::shared_ptr<ScriptedService>> made;
};

TEST_F(SocialManagerTest, ConfigureAddsServicesAndSwitchesSharingToOthers)
{
    manager().configure({Facebook, Others});
    // Others sets a flag and is not counted as a service, so two values give a count of one.
    EXPECT_EQ(manager().numOfServices(), 1u);
    EXPECT_TRUE(manager().isOtherEnabled());
    // A later configure() call adds services and removes none, but it sets the Others flag anew:
    // Facebook stays while the flag goes off.
    manager().configure({NoService});
    EXPECT_FALSE(manager().isOtherEnabled());
    EXPECT_NE(manager().socialServiceForName("Facebook"), nullptr);
    // A repeated value is added once: Facebook from before plus one Weibo makes two.
    manager().configure({Weibo, Weibo});
    EXPECT_EQ(manager().numOfServices(), 2u);
}

TEST_F(SocialManagerTest, MultiNetworkRequestsRunOneAfterAnother)
{
    manager().configure({Facebook});
    std::vector<std::vector<SocialServiceResponse>> answers;
    auto request = std::make_shared<SocialSharingRequest>();
    // Nowhere is not configured, so its error needs no network, yet the callback still waits until
    // Facebook has answered and then gets both responses together.
    manager().startRequest(request, {"Facebook", "Nowhere"},
                           [&](const std::vector<SocialServiceResponse>& r) { answers.push_back(r); });
    manager().startRequest(request, {"Facebook"}, [&](const std::vector<SocialServiceResponse>& r) { answers.push_back(r); });
    ASSERT_EQ(made["Facebook"]->pending.size(), 1u) << "the second request waits for the first";
    made["Facebook"]->answer({});
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 2u);
    // The unconfigured name comes first although it was listed second, so callers must match
    // responses by serviceName and not by position.
    EXPECT_EQ(answers[0][0].serviceName, "Nowhere");
    EXPECT_EQ(answers[0][0].error->code, ServiceUnsupported);
    EXPECT_EQ(answers[0][0].error->domain, "Nowhere");
    EXPECT_EQ(answers[0][1].serviceName, "Facebook");
    ASSERT_EQ(made["Facebook"]->pending.size(), 1u) << "the next request has started";
    made["Facebook"]->answer({});
    EXPECT_EQ(answers.size(), 2u);

    // Only unconfigured names: answered inside the call.
    manager().startRequest(request, {"A", "B"}, [&](const std::vector<SocialServiceResponse>& r) { answers.push_back(r); });
    // No answer() call was needed to raise the count from two to three.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].size(), 2u);
}

// Twitter has a class registered by the fixture but is left out of configure(), which is enough to
// make it unavailable.
TEST_F(SocialManagerTest, ShareToAnUnconfiguredNetworkAnswersErrorBeforeReturning)
{
    HalverySocialManager::getInstance().configure({Facebook});
    std::optional<SharingResponse> answer;
    SharingRequest request;
    request.text = "hi";
    HalverySocialManager::getInstance().share(request, Twitter, [&](const SharingResponse& r) { answer = r; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->code, Error);
    EXPECT_EQ(answer->service, Twitter);
    EXPECT_EQ(answer->sharedPostId, "");
    // This is the value a fresh response starts with: no network was asked, so no code replaced
    // it.
    EXPECT_EQ(answer->socialNetworkReturnCode, -32767);
}

TEST_F(SocialManagerTest, LoginSendsTheGlobalParametersAndReportsTheAccount)
{
    auto& social = HalverySocialManager::getInstance();
    social.configure({Facebook});
    std::vector<std::pair<bool, std::string>> results;
    auto callback = [&](bool ok, const std::string& account) { results.emplace_back(ok, account); };

    // Twitter is not configured, so this login reports false with an empty account.
    social.login(Twitter, callback);
    // Set after configure() and before the logins, which shows that the parameters are taken at
    // login time.
    social.setSocialNetworkGlobalParameters({{"permission_request_birthday", "false"}});
    made["Facebook"]->loginAccount = "Player";
    social.login(Facebook, callback);
    // The account is cleared as well, so the third login has only an error to report.
    made["Facebook"]->loginAccount.reset();
    made["Facebook"]->loginError = makeError("Facebook", LoginFailed);
    social.login(Facebook, callback);

    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], std::make_pair(false, std::string()));
    EXPECT_EQ(results[1], std::make_pair(true, std::string("Player")));
    EXPECT_EQ(results[2], std::make_pair(false, std::string()));
    EXPECT_EQ(made["Facebook"]->lastParams, (Parameters{{"permission_request_birthday", "false"}}));
    // The scripted service reports itself logged in at all times, so false here comes from the
    // manager finding no service for this value.
    EXPECT_FALSE(social.isLoggedIn(NoService));
}

TEST_F(SocialManagerTest, ServiceAnswersConvertIntoRecords)
{
    auto& social = HalverySocialManager::getInstance();
    social.configure({Facebook, Platform});
    EXPECT_EQ(social.serviceNames(), (std::vector<SocialService>{Facebook, Platform}));

    std::optional<Response> app;
    AppRequest appRequest;
    appRequest.userIds = {"a", "b"};
    social.sendAppRequest(appRequest, Facebook, [&](const Response& r) { app = r; });
    // Carries both a canceled result and an error. The cancellation wins, so the caller sees
    // Canceled and not Error.
    SocialServiceResponse canceled;
    auto result = std::make_shared<SocialAppRequestResult>();
    result->canceled = true;
    canceled.result = result;
    canceled.error = makeError("Facebook", SharingFailed);
    made["Facebook"]->answer(canceled);
    // Stops the test here if no answer came, since the next line dereferences the optional.
    ASSERT_TRUE(app);
    EXPECT_EQ(app->code, Canceled);

    std::optional<GetFriendsResponse> friends;
    social.getFriends({}, Facebook, [&](const GetFriendsResponse& r) { friends = r; });
    SocialServiceResponse listed;
    auto list = std::make_shared<SocialGetFriendsResult>();
    // Three friends with an id on the middle one only, so the checks below cover both the count
    // and the position.
    list->friends.resize(3);
    list->friends[1].userId = "f2";
    list->nextPage = "next";
    listed.result = list;
    // The network's own code and message must reach the caller unchanged beside the general code.
    listed.socialNetworkReturnCode = 7;
    listed.socialNetworkMessage = "msg";
    made["Facebook"]->answer(listed);
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->code, Success);
    EXPECT_EQ(friends->service, Facebook);
    EXPECT_EQ(friends->friends.size(), 3u);
    EXPECT_EQ(friends->friends[1].userId, "f2");
    EXPECT_EQ(friends->nextPage, "next");
    EXPECT_EQ(friends->socialNetworkReturnCode, 7);
    EXPECT_EQ(friends->socialNetworkMessage, "msg");
}

// The two calls only queue the change. update() then delivers both in order, true before false,
// without folding them into the final state.
TEST_F(SocialManagerTest, ActivationReachesEveryService)
{
    HalverySocialManager::getInstance().configure({Facebook, Twitter});
    tmv::Cloud::onActivate();
    tmv::Cloud::onDeactivate();
    EXPECT_TRUE(made["Facebook"]->activations.empty()) << "delivered in the update";
    tmv::Cloud::update(0);
    EXPECT_EQ(made["Facebook"]->activations, (std::vector<bool>{true, false}));
    EXPECT_EQ(made["Twitter"]->activations, (std::vector<bool>{true, false}));
}

TEST(SocialServiceUtilsTest, Conversions)
{
    // A part counts only if it has exactly one equals sign: "c" has none and "d=1=2" has two, so
    // both are dropped, while "%20" decodes to a space.
    const auto query = SocialServiceUtils::parseURLQueryString("a=1&b=x%20y&c&d=1=2");
    EXPECT_EQ(query, (std::map<std::string, std::string>{{"a", "1"}, {"b", "x y"}}));

    SharingRequest request;
    request.twitterMention = "@us";
    auto converted = SocialServiceUtils::convertSharingRequest(request);
    // A title that was never set stays absent and does not turn into an empty string.
    EXPECT_FALSE(converted->title.has_value());
    EXPECT_EQ(converted->serviceMentions, (std::map<std::string, std::string>{{"Twitter", "@us"}}));

    SocialGetFriendsResult three;
    three.friends.resize(3);
    GetFriendsResponse five;
    five.friends.resize(5);
    // The conversion replaces the target's list and does not append to it: five old entries and
    // three new ones leave three.
    SocialServiceUtils::convertSocialGetFriendsResult(&three, &five);
    EXPECT_EQ(five.friends.size(), 3u);
}

// This test has no fixture, so it resets the manager itself and runs with the default service
// classes.
TEST(KakaoTalkTest, RegistersNoServiceAndItsSecretSetterWarnsOnce)
{
    SocialServiceManager::sharedInstance().reset();
    SocialServiceManager::sharedInstance().configure({KakaoTalk});
    EXPECT_EQ(SocialServiceManager::sharedInstance().numOfServices(), 0u);

    // Capturing starts after configure(), so the single expected entry can come only from the
    // setter call.
    cloudtest::LogCapture log;
    SocialServiceManager::setClientSecret("secret", "KakaoTalk");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, lang::log::WARNING);
    EXPECT_EQ(entries[0].tag, "KakaoTalkService");
    EXPECT_EQ(entries[0].message, "Dummy Implementation for setClientSecret");
}

} // namespace
