#include "cloud/bindings/FriendsBridge.h"
#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "tests/fake_cloud/FakeFriends.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace
{

struct Recorded
{
    std::vector<std::string> calls; // "<slot>:<text or numbers>:<handles>"
    int refreshed = 0;
};
Recorded g_recorded;

std::string handles(intptr_t s, intptr_t e)
{
    return std::to_string(s) + "," + std::to_string(e);
}

void registerRecorders()
{
    _halvery_friends_setCallbacks(
        [](const char* p, intptr_t s, intptr_t e) { g_recorded.calls.push_back(std::string("0:") + p + ":" + handles(s, e)); },
        [](int32_t n, int32_t err, intptr_t s, intptr_t e)
        { g_recorded.calls.push_back("1:" + std::to_string(n) + "," + std::to_string(err) + ":" + handles(s, e)); },
        [](const char* a, const char* p, int32_t n, intptr_t s, intptr_t e)
        { g_recorded.calls.push_back(std::string("2:") + a + p + std::to_string(n) + ":" + handles(s, e)); },
        [](const char* a, const char* p, int32_t n, int32_t err, intptr_t s, intptr_t e)
        {
            g_recorded.calls.push_back(std::string("3:") + a + p + std::to_string(n) + "," + std::to_string(err) + ":" +
                                       handles(s, e));
        },
        [](const char* f, intptr_t s, intptr_t e) { g_recorded.calls.push_back(std::string("4:") + f + ":" + handles(s, e)); },
        [](int32_t err, intptr_t s, intptr_t e) { g_recorded.calls.push_back("5:" + std::to_string(err) + ":" + handles(s, e)); },
        [](int32_t n, intptr_t s, intptr_t e) { g_recorded.calls.push_back("6:" + std::to_string(n) + ":" + handles(s, e)); },
        [](int32_t n, intptr_t s, intptr_t e) { g_recorded.calls.push_back("7:" + std::to_string(n) + ":" + handles(s, e)); });
}

std::string take(char* text)
{
    if (!text)
        return "<none>";
    std::string copy(text);
    std::free(text);
    return copy;
}

class FriendsExportsTest : public identitytest::IdentityFixture
{
protected:
    FriendsExportsTest() : fake(cloud, "api", "player-1") {}

    void SetUp() override
    {
        g_recorded = Recorded();
        registerRecorders();
        _halvery_setSocialNetworks(nullptr, 0);
    }
    void TearDown() override { _halvery_destroySdk(); }

    void initializeAndLogIn()
    {
        serverUrl = cloud.baseUrl("api");
        IdentityParams params{serverUrl.c_str(), identitytest::CLIENT_ID, identitytest::CLIENT_SECRET, "", "", "", "", ""};
        _halvery_initializeSdk(&params, false, "", "", home.documents().c_str());
        bool done = false;
        Halvery::Orvex::bridgeIdentity()->login(tmv::HalveryIdentity::LoginSession, [&] { done = true; },
                                                [&](int32_t, const std::string&) { done = true; });
        ASSERT_TRUE(pump([&] { return done; }));
    }
    // Results reach the slots inside the cloud update the bridge's update runs.
    static bool pump(const std::function<bool()>& done) { return cloudtest::pumpUntil(done); }

    fakecloud::FakeFriends fake;
    std::string serverUrl;
};

TEST_F(FriendsExportsTest, NothingWithoutAnIdentityOrAClient)
{
    _halvery_friends_initialize();
    _halvery_friends_connect(1, 2, 1);
    _halvery_friends_is_connected(1, 2, 0);
    _halvery_friends_get_friends(1, 2);
    _halvery_friends_store_create(nullptr);
    EXPECT_TRUE(g_recorded.calls.empty());
    EXPECT_EQ(take(_halvery_friends_store_get_friend("a")), "<none>");
    EXPECT_EQ(take(_halvery_friends_store_get_friends(nullptr)), "<none>");
    EXPECT_EQ(take(_halvery_friends_store_get_social_network_friends(1, 0, nullptr)), "<none>");
}

TEST_F(FriendsExportsTest, ImmediateErrorsAndTheFriendList)
{
    initializeAndLogIn();
    _halvery_friends_initialize();
    _halvery_friends_is_connected(11, 12, 0);
    ASSERT_EQ(g_recorded.calls.size(), 1u) << "answered inside the call";
    const std::string empty = R"({"avatarUrl":"","name":"","socialNetwork":0,"uid":""})";
    EXPECT_EQ(g_recorded.calls[0], "3:" + empty + empty + "0,1:11,12");
    _halvery_friends_connect(13, 14, 0);
    EXPECT_EQ(g_recorded.calls.back(), "1:0,1:13,14");

    fake.setFriends({{"acc-b", "Bee", {}}, {"acc-a", "Ay", {{"facebook", "fb-1"}}}});
    _halvery_friends_get_friends(21, 22);
    ASSERT_TRUE(pump([] { return g_recorded.calls.size() == 3; }));
    const std::string last = g_recorded.calls.back();
    ASSERT_EQ(last.rfind("4:", 0), 0u);
    const auto list = nlohmann::json::parse(last.substr(2, last.rfind(':') - 2));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["accountId"], "acc-b") << "the client's order";
    EXPECT_FALSE(list[0].contains("socialNetworkProfiles"));
    EXPECT_EQ(list[1]["socialNetworkProfiles"][0]["uid"], "fb-1");
    EXPECT_EQ(last.substr(last.rfind(':')), ":21,22");
}

TEST_F(FriendsExportsTest, StoreLookupsAndDestroy)
{
    initializeAndLogIn();
    fake.setFriends({{"acc-b", "Bee", {}}, {"acc-a", "Ay", {}}, {"acc-c", "Cee", {}}});
    _halvery_friends_initialize();
    _halvery_friends_store_create(nullptr);
    ASSERT_TRUE(pump([] { return take(_halvery_friends_store_get_friends(nullptr)).find("acc-c") != std::string::npos; }));
    const auto all = nlohmann::json::parse(take(_halvery_friends_store_get_friends(nullptr)));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["accountId"], "acc-a");
    EXPECT_EQ(all[2]["accountId"], "acc-c");
    EXPECT_EQ(nlohmann::json::parse(take(_halvery_friends_store_get_friends(R"(["acc-a","acc-c"])"))).size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(take(_halvery_friends_store_get_friend("acc-b")))["nickName"], "Bee");
    EXPECT_EQ(take(_halvery_friends_store_get_friend("nobody")), "<none>");
    EXPECT_EQ(take(_halvery_friends_store_get_friend(nullptr)), "<none>");
    EXPECT_EQ(take(_halvery_friends_store_get_social_network_friends(1, 0, nullptr)), "[]");

    _halvery_friends_destroy();
    EXPECT_EQ(take(_halvery_friends_store_get_friends(nullptr)), "<none>");
    // A connect makes a new client; the store stays gone.
    _halvery_friends_connect(1, 2, 0);
    EXPECT_EQ(g_recorded.calls.back(), "1:0,1:1,2");
    EXPECT_EQ(take(_halvery_friends_store_get_friends(nullptr)), "<none>");
}

} // namespace
