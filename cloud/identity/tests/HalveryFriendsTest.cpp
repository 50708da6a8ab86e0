/*
 * Checks the friends client: its startup checks, connecting and disconnecting a network, and
 * reading the friend list. A scripted social manager stands for the networks and a fake server for
 * the cloud; both record what they are asked, so tests check the requests as well as the answers.
 * Small helpers turn the client's callback pairs into outcome structs. Some answers come before
 * the call returns and are checked directly, while those that need the server are pumped for. The
 * scripted manager can also hold its answers back, which keeps a connection open while a second
 * one is tried.
 */
#include "cloud/identity/HalveryFriends.h"

#include "cloud/core/CloudCoreModule.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/identity/tests/FriendsTestSupport.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "tests/fake_cloud/FakeFriends.h"

#include <optional>

namespace
{

using tmv::HalverySocialNetworkProfile;
using tmv::friends::ConnectError;
using tmv::friends::GetFriendsError;
using tmv::friends::HalveryFriends;
using tmv::friends::IsConnectedError;

constexpr int32_t FACEBOOK = tmv::SOCIAL_NETWORK_FACEBOOK;
constexpr int32_t WEIBO = tmv::SOCIAL_NETWORK_SINAWEIBO;

// Holds the answer of either callback. With success false and no error, no callback has run yet.
struct IsConnectedOutcome
{
    bool success = false;
    int32_t network = -1;
    HalverySocialNetworkProfile account;
    HalverySocialNetworkProfile social;
    std::optional<IsConnectedError> error;
};

// Counts both callbacks together, so a second answer to one call would show. Once calls is above
// zero, an empty error means success.
struct ConnectOutcome
{
    int calls = 0;
    int32_t network = -1;
    HalverySocialNetworkProfile profile;
    std::optional<ConnectError> error;
};

class HalveryFriendsTest : public identitytest::IdentityFixture
{
protected:
    // The accounts exist but neither network is logged in. A connection therefore has to run the
    // network login first, unless a test adds the network to loggedIn.
    HalveryFriendsTest() : fake(cloud, "api", "player-1")
    {
        social.accounts[social::Facebook] = {"fb-100", "Player One", "http://img/fb-100", true, false, false,
                                             {friendstest::ScriptedSocialManager::user("fb-201")}};
        social.accounts[social::Weibo] = {"wb-300", "Weibo One", "", true, false, false, {}};
    }

    std::unique_ptr<tmv::HalveryIdentity> loggedInIdentity()
    {
        auto identity = makeIdentity();
        bool done = false;
        identity->login(tmv::HalveryIdentity::LoginSession, [&] { done = true; },
                        [&](int32_t, const std::string&) { done = true; });
        EXPECT_TRUE(cloudtest::pumpUntil([&] { return done; }));
        // Either callback sets done, so the wait alone does not tell success from failure; this
        // check does.
        EXPECT_TRUE(identity->getIdentity()->isLoggedIn());
        return identity;
    }

    std::unique_ptr<HalveryFriends> makeFriends(tmv::HalveryIdentity* identity, const std::vector<int32_t>& networks)
    {
        return std::make_unique<HalveryFriends>(identity, &social, networks);
    }

    // Both callbacks write into out by reference, so it must outlive the answer. The account's
    // profile and the network's profile are passed on failure too, which lets tests see how far
    // the check came.
    static void isConnected(HalveryFriends& friends, int32_t network, IsConnectedOutcome& out)
    {
        friends.isConnected(
            network,
            [&out](int32_t n, const HalverySocialNetworkProfile& a, const HalverySocialNetworkProfile& s)
            {
                out.success = true;
                out.network = n;
                out.account = a;
                out.social = s;
            },
            [&out](int32_t n, const HalverySocialNetworkProfile& a, const HalverySocialNetworkProfile& s,
                   IsConnectedError e)
            {
                out.network = n;
                out.account = a;
                out.social = s;
                out.error = e;
            });
    }

    // Unlike a connection check, this can answer long after it returns, so out has to stay alive
    // until the pump has seen its call count rise.
    static void connect(HalveryFriends& friends, int32_t network, ConnectOutcome& out)
    {
        friends.connect(
            network,
            [&out](int32_t n, const HalverySocialNetworkProfile& p)
            {
                ++out.calls;
                out.network = n;
                out.profile = p;
            },
            [&out](int32_t n, ConnectError e)
            {
                ++out.calls;
                out.network = n;
                out.error = e;
            });
    }

    friendstest::ScriptedSocialManager social;
    fakecloud::FakeFriends fake;
};

TEST_F(HalveryFriendsTest, ConstructionNeedsAnIdentityAndAManager)
{
    // The try block is there to compare the message as well; EXPECT_THROW, used for the null
    // manager below, checks just the exception type.
    try
    {
        HalveryFriends friends(nullptr, &social, {FACEBOOK});
        ADD_FAILURE() << "a null identity throws";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "HalveryFriendsImpl::HalveryFriendsImpl: Invalid 'identity' argument.");
    }
    auto identity = makeIdentity();
    EXPECT_THROW(HalveryFriends(identity.get(), nullptr, {FACEBOOK}), tmv::CloudServiceException);
}

TEST_F(HalveryFriendsTest, ReadinessFollowsTheStartupChecks)
{
    auto identity = makeIdentity();
    auto none = makeFriends(identity.get(), {});
    EXPECT_TRUE(none->isReady()) << "no configured network: ready at once";

    auto friends = makeFriends(identity.get(), {FACEBOOK, WEIBO});
    // The constructor hands the configured networks to the manager, translated from the cloud's
    // numbers to the manager's own service values and in the same order.
    EXPECT_EQ(social.configured, (std::vector<social::SocialService>{social::Facebook, social::Weibo}));
    EXPECT_EQ(friends->getSocialNetworks(), (std::vector<int32_t>{FACEBOOK, WEIBO}));
    EXPECT_EQ(friends->getIdentity(), identity->getIdentityLevel2());
    cloudtest::pumpUntil([] { return true; });
    EXPECT_FALSE(friends->isReady()) << "no login, no checks";

    // The account lists Facebook and the network confirms the same user:
    // the check connects it again. Weibo is not linked: NotConnected.
    fake.link("facebook", "fb-100");
    // Both halves are needed for the automatic connection: the account must list fb-100 and the
    // network must be logged in as fb-100.
    social.loggedIn.insert(social::Facebook);
    bool done = false;
    identity->login(tmv::HalveryIdentity::LoginSession, [&] { done = true; },
                    [&](int32_t, const std::string&) { done = true; });
    // Readiness waits for the answers of all configured networks, and Weibo's NotConnected counts
    // as an answer. A network that is not linked does not keep the client from becoming ready.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return friends->isReady(); }));
    EXPECT_EQ(fake.uploads()["facebook"], (std::vector<std::string>{"fb-201"}));
    // One request for two networks: the check that ends in NotConnected sends nothing to connect.
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/external/connect")), 1u);

    // Back in the foreground while logged in: every network is checked again.
    for (int i = 0; i < 5; ++i)
        tmv::Cloud::update(0.0f); // what the first connection still posts
    int connected = 0;
    auto link = lang::event::listen(tmv::friends::socialNetworkConnectedEvent, [&](int32_t) { ++connected; });
    lang::event::post(tmv::Cloud::activated);
    // Every living client hears every finished connection: both announce it.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return connected > 0; }));
    // The second request comes from the Facebook check that the activation started; Weibo still
    // adds none.
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/external/connect")), 2u);
    EXPECT_TRUE(friends->isReady());
}

TEST_F(HalveryFriendsTest, IsConnectedAnswers)
{
    auto identity = loggedInIdentity();
    // No network is configured, so no startup check mixes its profile reads or connections into
    // what is counted here.
    auto friends = makeFriends(identity.get(), {});

    IsConnectedOutcome none;
    isConnected(*friends, tmv::SOCIAL_NETWORK_NONE, none);
    // Nothing has been pumped yet, so an error at this point proves that the answer was given
    // inside the call.
    ASSERT_TRUE(none.error.has_value()) << "answered before the call returns";
    EXPECT_EQ(*none.error, IsConnectedError::InvalidSocialNetwork);
    EXPECT_EQ(none.account.provider, 0);
    EXPECT_EQ(none.social.provider, 0);
    EXPECT_TRUE(none.account.id.empty() && none.social.name.empty());

    // Remembers the count so the unlinked case can show that the account's own profile was enough
    // to answer.
    const int reads = social.profileReads;
    IsConnectedOutcome unlinked;
    isConnected(*friends, FACEBOOK, unlinked);
    ASSERT_TRUE(unlinked.error.has_value());
    EXPECT_EQ(*unlinked.error, IsConnectedError::NotConnected);
    // The network number is filled in even though no social profile was read.
    EXPECT_EQ(unlinked.social.provider, FACEBOOK);
    EXPECT_EQ(social.profileReads, reads) << "no social call";

    // The account lists fb-100 once it reads its profile again.
    fake.link("facebook", "fb-100");
    identity.reset();
    // A new login is what brings the link into the identity's profile, and the client is then
    // rebuilt on the new identity.
    identity = loggedInIdentity();
    friends = makeFriends(identity.get(), {});

    IsConnectedOutcome loggedOff;
    isConnected(*friends, FACEBOOK, loggedOff);
    ASSERT_TRUE(loggedOff.error.has_value());
    EXPECT_EQ(*loggedOff.error, IsConnectedError::NotLoggedIn);
    // The account's side is known even when the network is logged off, so the caller learns which
    // user the account expects.
    EXPECT_EQ(loggedOff.account.id, "fb-100");

    // From here on the network is asked as well. Its id fb-100 matches the account's, which gives
    // success with the name and picture from the network.
    social.loggedIn.insert(social::Facebook);
    IsConnectedOutcome same;
    isConnected(*friends, FACEBOOK, same);
    EXPECT_TRUE(same.success);
    EXPECT_EQ(same.social.id, "fb-100");
    EXPECT_EQ(same.social.name, "Player One");
    EXPECT_EQ(same.social.avatarUrl, "http://img/fb-100");

    // The network now reports fb-999 while the account still lists fb-100. Both sides are known
    // but differ, which is a mismatch and not a missing login.
    social.accounts[social::Facebook].userId = "fb-999";
    IsConnectedOutcome other;
    isConnected(*friends, FACEBOOK, other);
    ASSERT_TRUE(other.error.has_value());
    EXPECT_EQ(*other.error, IsConnectedError::UserMismatch);
    EXPECT_EQ(other.social.id, "fb-999");
}

TEST_F(HalveryFriendsTest, ConnectLinksTheAccountAndUploadsTheFriends)
{
    auto identity = loggedInIdentity();
    auto friends = makeFriends(identity.get(), {FACEBOOK});
    // Adds one for a Facebook event and zero for another network, so an unrelated announcement
    // cannot end the wait below.
    int announced = 0;
    auto link = lang::event::listen(tmv::friends::socialNetworkConnectedEvent,
                                    [&](int32_t network) { announced += network == FACEBOOK; });

    ConnectOutcome invalid;
    connect(*friends, tmv::SOCIAL_NETWORK_NONE, invalid);
    ASSERT_TRUE(invalid.error.has_value());
    EXPECT_EQ(*invalid.error, ConnectError::InvalidSocialNetwork);

    ConnectOutcome first;
    connect(*friends, FACEBOOK, first);
    EXPECT_EQ(social.logins, 1) << "logged off: the network login runs";
    // The callback and the event are separate deliveries and may come in different rounds, so both
    // are waited for.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return first.calls > 0 && announced > 0; }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.error.has_value());
    EXPECT_EQ(first.profile.id, "fb-100");
    EXPECT_EQ(first.profile.provider, FACEBOOK);
    EXPECT_EQ(fake.links()["facebook"], "fb-100");
    EXPECT_EQ(fake.uploads()["facebook"], (std::vector<std::string>{"fb-201"}));
    // A connection asks for friend ids alone, which is all the upload needs; the names and
    // pictures are not requested.
    EXPECT_EQ(social.friendRequests.back(), std::make_pair(social::Facebook, social::FriendIds));
    // The identity logged in before the link existed, so this entry can come only from a later
    // read of the profile.
    EXPECT_EQ(identity->getUserProfile().getSocialNetworkProfiles().size(), 1u) << "the profile was read again";

    // Already logged in: no second network login. A running connection
    // answers ConnectInProgress at once and still ends with its own call.
    social.hold = true;
    // The manager is holding its answers, so the second connection stays open and the third one is
    // certain to meet it.
    ConnectOutcome second, third;
    connect(*friends, FACEBOOK, second);
    connect(*friends, FACEBOOK, third);
    ASSERT_TRUE(third.error.has_value());
    EXPECT_EQ(*third.error, ConnectError::ConnectInProgress);
    social.hold = false;
    social.release();
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return second.calls > 0; }));
    EXPECT_FALSE(second.error.has_value());
    EXPECT_EQ(social.logins, 1);
    // The refused attempt got its single answer at once. It is not called again when the running
    // connection ends.
    EXPECT_EQ(third.calls, 1);
}

TEST_F(HalveryFriendsTest, FailedConnectionsGoBackToIdle)
{
    auto identity = loggedInIdentity();
    auto friends = makeFriends(identity.get(), {FACEBOOK, WEIBO});
    // Each row breaks a later step than the row before: the network login, the profile read, the
    // friend list, and finally the server's answer. All of them end in the same ConnectFailed.
    const struct
    {
        const char* what;
        std::function<void()> arrange;
    } table[] = {
        {"declined login", [&] { social.accounts[social::Facebook].loginGranted = false; }},
        {"profile read fails",
         [&]
         {
             // Skips the login step so that the profile read is what fails. The table does not
             // undo this, so the later rows start logged in too.
             social.loggedIn.insert(social::Facebook);
             social.accounts[social::Facebook].profileFails = true;
         }},
        {"friend list fails", [&] { social.accounts[social::Facebook].friendsFail = true; }},
        {"server refuses", [&] { fake.claimElsewhere("facebook", "fb-100"); }},
    };
    for (const auto& row : table)
    {
        // Restores the three switches, so that each row fails through its own arrangement and not
        // through a leftover one.
        social.accounts[social::Facebook].loginGranted = true;
        social.accounts[social::Facebook].profileFails = false;
        social.accounts[social::Facebook].friendsFail = false;
        row.arrange();
        ConnectOutcome out;
        connect(*friends, FACEBOOK, out);
        ASSERT_TRUE(cloudtest::pumpUntil([&] { return out.calls > 0; })) << row.what;
        ASSERT_TRUE(out.error.has_value()) << row.what;
        EXPECT_EQ(*out.error, ConnectError::ConnectFailed) << row.what;
        // Idle again: the next connect is accepted, not "in progress".
        social.hold = true;
        ConnectOutcome again;
        connect(*friends, FACEBOOK, again);
        // A client still busy with the failed connection would answer ConnectInProgress inside the
        // call and make this 1. Zero means the new attempt was accepted and is waiting on the held
        // manager.
        EXPECT_EQ(again.calls, 0) << row.what;
        social.hold = false;
        // Throws the held answers away before the release, so the second attempt of this row
        // cannot run on into the next one.
        social.held.clear();
        social.release();
        // The held connection never answers; a fresh client starts clean.
        friends = makeFriends(identity.get(), {FACEBOOK, WEIBO});
    }
    // In the last row the friend list was read but the server refused the link, so friends are
    // uploaded after an accepted link and not before.
    EXPECT_TRUE(fake.uploads().empty());
}

TEST_F(HalveryFriendsTest, DisconnectLogsOutAndUnlinks)
{
    // Linked before the login, so the identity's profile lists Facebook from the start and its
    // removal can be seen below.
    fake.link("facebook", "fb-100");
    auto identity = loggedInIdentity();
    auto friends = makeFriends(identity.get(), {});
    social.loggedIn.insert(social::Facebook);
    // The flag tells which callback ran and the number which network it named; empty means no
    // answer yet.
    std::optional<std::pair<bool, int32_t>> result;
    friends->disconnect(FACEBOOK, [&](int32_t n) { result = {true, n}; }, [&](int32_t n) { result = {false, n}; });
    // Checked without pumping: the network logout does not wait for the server to unlink.
    EXPECT_FALSE(social.isLoggedIn(social::Facebook)) << "logged out at once";
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(true, FACEBOOK));
    EXPECT_TRUE(fake.links().empty());
    const auto sent = cloud.received("POST", identityPath("2.0/external/disconnect"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form(), (fakecloud::Pairs{{"provider", "facebook"}}));
    EXPECT_TRUE(identity->getUserProfile().getSocialNetworkProfiles().empty());

    // Not linked any more: the server refuses, the error callback runs.
    result.reset();
    friends->disconnect(FACEBOOK, [&](int32_t n) { result = {true, n}; }, [&](int32_t n) { result = {false, n}; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(false, FACEBOOK));
}

TEST_F(HalveryFriendsTest, GetFriendsReadsTheListAndTheProfiles)
{
    auto identity = loggedInIdentity();
    auto friends = makeFriends(identity.get(), {});
    std::optional<std::vector<tmv::HalveryUser>> list;
    std::optional<GetFriendsError> error;
    // Clears both results before each request, then waits for either one. Without that, a list
    // from an earlier step would end the wait at once and hide a new failure.
    auto fetch = [&]
    {
        list.reset();
        error.reset();
        friends->getFriends([&](const std::vector<tmv::HalveryUser>& users) { list = users; },
                            [&](GetFriendsError e) { error = e; });
        return cloudtest::pumpUntil([&] { return list || error; });
    };

    ASSERT_TRUE(fetch());
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/profile/search")), 0u) << "no friends, no search";

    // Given as b before a, and the result keeps that order: the client does not sort what the
    // server lists.
    fake.setFriends({{"acc-b", "Bee", {{"facebook", "fb-201"}}}, {"acc-a", "Ay", {}}});
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].accountId, "acc-b");
    EXPECT_EQ((*list)[0].nickName, "Bee");
    ASSERT_EQ((*list)[0].socialNetworks.size(), 1u);
    EXPECT_EQ((*list)[0].socialNetworks[0].id, "fb-201");
    EXPECT_EQ((*list)[1].nickName, "Ay");

    // Friends take two requests, ids first and then their profiles. Here just the second fails,
    // and the caller gets an error and no half-filled list.
    cloud.script("POST", identityPath("2.0/profile/search"), {identitytest::answer(500)});
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, GetFriendsError::RequestFailed) << "the list was read, the search failed";

    // Status 204 is a success code without content, so the list is reported as an unexpected
    // response and not as a failed request.
    cloud.script("GET", identityPath("2.0/friends"), {identitytest::answer(204)});
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, GetFriendsError::UnexpectedResponse);
}

TEST_F(HalveryFriendsTest, ResultsOfADeletedClientAreDropped)
{
    auto identity = loggedInIdentity();
    auto friends = makeFriends(identity.get(), {});
    bool called = false;
    friends->getFriends([&](const std::vector<tmv::HalveryUser>&) { called = true; },
                        [&](GetFriendsError) { called = true; });
    // Deletes the client right after the request was started, before its answer can be delivered.
    friends.reset();
    cloudtest::pumpUntil([&] { return cloud.count("GET", identityPath("2.0/friends")) > 0; });
    // The request has reached the server by now; these rounds give its answer time to come back
    // and wrongly call a callback.
    for (int i = 0; i < 50; ++i)
        tmv::Cloud::update(0.0f);
    EXPECT_FALSE(called);
}

TEST(HalveryFriendsAvatar, OnlyFacebookAndWeiboHavePictures)
{
    // Compares just the end of the address, where the user id is put in, so the host is not tied
    // to the test.
    EXPECT_NE(HalveryFriends::getAvatarUrl(FACEBOOK, "42").find("/42/picture?type=normal"), std::string::npos);
    EXPECT_NE(HalveryFriends::getAvatarUrl(WEIBO, "42").find("/42/180/0/1"), std::string::npos);
    // Other network numbers give an empty address and not an error, which callers can pass on as
    // "no picture".
    for (int32_t network : {0, 3, 4})
        EXPECT_EQ(HalveryFriends::getAvatarUrl(network, "42"), "") << network;
}

} // namespace
