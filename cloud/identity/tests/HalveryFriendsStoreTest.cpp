/*
 * Runs the friends store against a scripted social manager and a fake cloud server. The fixture
 * logs an identity in, builds stores around a client, and counts how often a store reports a
 * finished refresh. Nothing arrives on its own: a test triggers work, then pumps until that count
 * grows or a lookup shows the expected data. The cache lives in local storage under a name made
 * from the account id, so a test can plant, reread or replace it behind the store's back. The last
 * test needs no fixture and checks the cache text alone.
 */
#include "cloud/identity/HalveryFriendsStore.h"

#include "cloud/identity/HalveryFriends.h"
#include "cloud/identity/tests/FriendsTestSupport.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "cloud/storage/LocalStorage.h"
#include "tests/fake_cloud/FakeFriends.h"

#include <nlohmann/json.hpp>

namespace
{

using friendstest::ScriptedSocialManager;
using tmv::friends::HalveryFriends;
using tmv::friends::HalveryFriendsStore;

constexpr int32_t FACEBOOK = tmv::SOCIAL_NETWORK_FACEBOOK;
constexpr int32_t WEIBO = tmv::SOCIAL_NETWORK_SINAWEIBO;
constexpr int32_t GAMECENTER = tmv::SOCIAL_NETWORK_GAMECENTER;

// Reduces the result to its ids, so one comparison checks content and order together.
std::vector<std::string> ids(const std::vector<const tmv::HalveryUser*>& users)
{
    std::vector<std::string> out;
    for (const auto* user : users)
        out.push_back(user->accountId);
    return out;
}

std::vector<std::string> uids(const std::vector<const tmv::HalverySocialNetworkProfile*>& profiles)
{
    std::vector<std::string> out;
    for (const auto* profile : profiles)
        out.push_back(profile->id);
    return out;
}

class HalveryFriendsStoreTest : public identitytest::IdentityFixture
{
protected:
    // The login has to finish here because each test starts from a logged-in identity. EXPECT is
    // used since gtest's ASSERT macros return from the function, which a constructor does not
    // allow.
    HalveryFriendsStoreTest() : fake(cloud, "api", "player-1")
    {
        // The friends are given as c, a, b on purpose: a lookup that answers a, b, c shows that
        // the store orders them by account id and does not keep the server's order.
        fake.setFriends({{"acc-c", "Cee", {{"facebook", "fb-203"}}},
                         {"acc-a", "Ay", {{"facebook", "fb-201"}, {"sinaweibo", "wb-401"}}},
                         {"acc-b", "Bee", {}}});
        social.loggedIn = {social::Facebook, social::Weibo, social::Platform};
        // Each entry covers one case: fb-203 comes first to test ordering, fb-201 has no name but
        // a login name, and fb-202 brings its own picture address.
        social.accounts[social::Facebook].friends = {ScriptedSocialManager::user("fb-203", "Third"),
                                                     ScriptedSocialManager::user("fb-201", "", "first.login"),
                                                     ScriptedSocialManager::user("fb-202", "Second", "", "http://x/2")};
        social.accounts[social::Weibo].friends = {ScriptedSocialManager::user("wb-401", "Weibo Friend")};
        social.accounts[social::Platform].friends = {ScriptedSocialManager::user("G:1", "Gamer")};
        identity = makeIdentity();
        bool done = false;
        identity->login(tmv::HalveryIdentity::LoginSession, [&] { done = true; },
                        [&](int32_t, const std::string&) { done = true; });
        EXPECT_TRUE(cloudtest::pumpUntil([&] { return done; }));
    }

    // The store gets the client by address. Callers declare the client before the store, so the
    // store is destroyed first.
    std::unique_ptr<HalveryFriendsStore> makeStore(HalveryFriends& client)
    {
        return std::make_unique<HalveryFriendsStore>(&client, &social, [this] { ++refreshed; });
    }

    // Waits for a refresh that ends after this call. With refreshed at 1 it returns true once the
    // count reaches 2, so call it right after the trigger, before anything else pumps the updates.
    bool settle()
    {
        const int before = refreshed;
        return cloudtest::pumpUntil([&] { return refreshed > before; });
    }

    // Members are destroyed in reverse order, so the identity goes before the fake server and the
    // social manager declared above it.
    ScriptedSocialManager social;
    fakecloud::FakeFriends fake;
    std::unique_ptr<tmv::HalveryIdentity> identity;
    // Shared by all stores of one test, since each handler raises the same counter.
    int refreshed = 0;
};

TEST_F(HalveryFriendsStoreTest, RefreshFillsCompletesAndAnswersLookups)
{
    HalveryFriends client(identity.get(), &social, {});
    client.getSocialNetworks();
    auto store = makeStore(client);
    // No configured network: the friend list only, no handler call.
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return store->getFriends({}).size() == 3; }));
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(social.friendRequests.empty());

    HalveryFriends configured(identity.get(), &social, {FACEBOOK, WEIBO, GAMECENTER});
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return configured.isReady(); }));
    // Drops what the client asked for while it became ready, so the three requests counted below
    // belong to the store's refresh, one for each configured network.
    social.friendRequests.clear();
    auto full = makeStore(configured);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshed, 1) << "once per refresh";
    EXPECT_EQ(social.friendRequests.size(), 3u);
    EXPECT_EQ(social.friendRequests[0].second, social::FriendDetails);

    EXPECT_EQ(ids(full->getFriends({})), (std::vector<std::string>{"acc-a", "acc-b", "acc-c"}));
    // The argument lists ids to leave out. An unknown id such as "nobody" has no effect and is no
    // error.
    EXPECT_EQ(ids(full->getFriends({"acc-b", "nobody"})), (std::vector<std::string>{"acc-a", "acc-c"}));
    EXPECT_TRUE(full->getFriends({"acc-a", "acc-b", "acc-c"}).empty());
    EXPECT_EQ(full->getFriend("nobody"), nullptr);
    ASSERT_NE(full->getFriend("acc-a"), nullptr);

    // The second argument limits the count: 0 and -1 both mean no limit, while 1 and 2 take that
    // many from the front of the id order.
    EXPECT_EQ(uids(full->getSocialNetworkFriends(FACEBOOK, 0, {})), (std::vector<std::string>{"fb-201", "fb-202", "fb-203"}));
    EXPECT_EQ(uids(full->getSocialNetworkFriends(FACEBOOK, -1, {})).size(), 3u);
    EXPECT_EQ(uids(full->getSocialNetworkFriends(FACEBOOK, 1, {})), (std::vector<std::string>{"fb-201"}));
    // Exclusion comes before the limit: fb-201 is taken out first, then one entry is taken from
    // fb-202 and fb-203. The other order would give an empty list.
    EXPECT_EQ(uids(full->getSocialNetworkFriends(FACEBOOK, 1, {"fb-201"})), (std::vector<std::string>{"fb-202"}));
    EXPECT_EQ(uids(full->getSocialNetworkFriends(FACEBOOK, 2, {})).size(), 2u);
    EXPECT_TRUE(full->getSocialNetworkFriends(tmv::SOCIAL_NETWORK_KAKAOTALK, 0, {}).empty());

    // Names fall back to the user name; pictures to the network's address.
    const auto facebook = full->getSocialNetworkFriends(FACEBOOK, 0, {});
    // Index 0 is fb-201, the entry with an empty name, so its login name is shown.
    EXPECT_EQ(facebook[0]->name, "first.login");
    EXPECT_EQ(facebook[0]->avatarUrl, HalveryFriends::getAvatarUrl(FACEBOOK, "fb-201"));
    EXPECT_EQ(facebook[1]->avatarUrl, "http://x/2");
    const auto gamecenter = full->getSocialNetworkFriends(GAMECENTER, 0, {});
    ASSERT_EQ(gamecenter.size(), 1u);
    EXPECT_EQ(gamecenter[0]->avatarUrl, "") << "no picture address for this network";

    // The friends' own profiles were completed from the social lists.
    const tmv::HalveryUser* a = full->getFriend("acc-a");
    // The server's friend list gave acc-a only provider and id pairs; the names checked below come
    // from the entries fb-201 and wb-401 of the social lists.
    ASSERT_EQ(a->socialNetworks.size(), 2u);
    for (const auto& profile : a->socialNetworks)
        EXPECT_EQ(profile.name, profile.provider == FACEBOOK ? "first.login" : "Weibo Friend");
}

TEST_F(HalveryFriendsStoreTest, CacheSurvivesARestartAndAConnectionRefreshesOneNetwork)
{
    HalveryFriends client(identity.get(), &social, {FACEBOOK, WEIBO});
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return client.isReady(); }));
    {
        // The block destroys the first store after its refresh, so the next one can share nothing
        // with it but the cache.
        auto store = makeStore(client);
        ASSERT_TRUE(settle());
    }
    // A new store shows the cache before anything answers.
    social.hold = true;
    auto store = makeStore(client);
    // Nothing is pumped between construction and this lookup, so the cache must already be read
    // when the constructor returns.
    EXPECT_EQ(ids(store->getFriends({})), (std::vector<std::string>{"acc-a", "acc-b", "acc-c"}));
    EXPECT_EQ(store->getSocialNetworkFriends(WEIBO, 0, {}).size(), 1u);
    social.hold = false;
    social.release();
    // Lets the second store's own refresh end first; otherwise it could be mistaken for the one
    // the connection event triggers.
    ASSERT_TRUE(settle());

    // A Weibo connection reloads only Weibo's friends.
    social.accounts[social::Weibo].friends = {ScriptedSocialManager::user("wb-402", "New")};
    // Facebook's source list is emptied as a probe: if the event reloaded Facebook too, the three
    // entries checked below would be gone.
    social.accounts[social::Facebook].friends.clear();
    social.friendRequests.clear();
    lang::event::post(tmv::friends::socialNetworkConnectedEvent, WEIBO);
    ASSERT_TRUE(settle());
    EXPECT_EQ(social.friendRequests.size(), 1u);
    // The new list replaces the old one: wb-401 is gone, not merged with wb-402.
    EXPECT_EQ(uids(store->getSocialNetworkFriends(WEIBO, 0, {})), (std::vector<std::string>{"wb-402"}));
    EXPECT_EQ(store->getSocialNetworkFriends(FACEBOOK, 0, {}).size(), 3u);

    // The cache file is the account's and holds both lists in order.
    tmv::LocalStorage cache("halvery_friends_store_player-1");
    const auto json = nlohmann::json::parse(cache.getContent());
    EXPECT_EQ(json["friends"].size(), 3u);
    EXPECT_EQ(json["friends"][0]["accountId"], "acc-a");
    // Three Facebook entries plus one Weibo entry. They are grouped by network, so the Weibo entry
    // sits at index 3.
    EXPECT_EQ(json["socialNetworkFriends"].size(), 4u);
    EXPECT_EQ(json["socialNetworkFriends"][3]["uid"], "wb-402");
}

TEST_F(HalveryFriendsStoreTest, ANotReadyClientShowsOnlyTheCache)
{
    // A second identity that is not logged in; the fixture's logged-in one plays no part in this
    // client.
    auto loggedOut = makeIdentity();
    HalveryFriends client(loggedOut.get(), &social, {FACEBOOK});
    EXPECT_FALSE(client.isReady());
    auto store = makeStore(client);
    lang::event::post(tmv::friends::socialNetworkConnectedEvent, FACEBOOK);
    // There is no event to wait for when nothing should happen, so a fixed number of rounds gives
    // a wrong request the chance to show up.
    for (int i = 0; i < 20; ++i)
        tmv::Cloud::update(0.0f);
    EXPECT_TRUE(store->getFriends({}).empty());
    EXPECT_EQ(cloud.count("GET", identityPath("2.0/friends")), 0u);
    EXPECT_EQ(refreshed, 0);
}

TEST_F(HalveryFriendsStoreTest, ABadCacheIsDroppedWithOneErrorAndRebuilt)
{
    // Three ways to be unreadable: text that is not JSON, valid JSON whose top level is an array
    // and not an object, and raw bytes. Each pass overwrites the cache that the pass before
    // rebuilt.
    for (const std::string& content : {std::string("not json"), std::string("[1,2]"), std::string("\x01\xff\x80garbage")})
    {
        {
            tmv::LocalStorage cache("halvery_friends_store_player-1");
            cache.setContent(content);
        }
        // The capture must exist before the store does, because the error is expected from the
        // constructor: the entries are read before anything is pumped.
        cloudtest::LogCapture log;
        HalveryFriends client(identity.get(), &social, {});
        auto store = makeStore(client);
        int errors = 0;
        for (const auto& entry : log.entries())
            errors += entry.level == lang::log::ERROR && entry.message.find("Friends cache") != std::string::npos;
        EXPECT_EQ(errors, 1) << content;
        ASSERT_TRUE(cloudtest::pumpUntil([&] { return store->getFriends({}).size() == 3; })) << content;
        tmv::LocalStorage rebuilt("halvery_friends_store_player-1");
        EXPECT_TRUE(nlohmann::json::parse(rebuilt.getContent()).is_object()) << content;
    }
}

TEST_F(HalveryFriendsStoreTest, ACacheUnderAnotherKeyIsRebuilt)
{
    // The key is static and applies to every storage object, so the file is written under this key
    // and the key is reset before the store opens it.
    tmv::LocalStorage::setKey(std::vector<uint8_t>(tmv::LocalStorage::KEY_SIZE, 7));
    {
        tmv::LocalStorage cache("halvery_friends_store_player-1");
        cache.setContent(R"({"friends":[{"accountId":"old"}],"socialNetworkFriends":[]})");
    }
    tmv::LocalStorage::resetKey();
    HalveryFriends client(identity.get(), &social, {});
    auto store = makeStore(client);
    // The planted friend must not appear: content under another key counts as no cache, and the
    // server's three friends then fill the file.
    EXPECT_EQ(store->getFriend("old"), nullptr);
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return store->getFriends({}).size() == 3; }));
    tmv::LocalStorage rebuilt("halvery_friends_store_player-1");
    EXPECT_EQ(nlohmann::json::parse(rebuilt.getContent())["friends"].size(), 3u);
}

TEST_F(HalveryFriendsStoreTest, CacheFileNameEscapesTheAccountId)
{
    fakecloud::FakeFriends other(cloud, "api", "../evil/\x01id");
    other.setFriends({{"acc-a", "Ay", {}}});
    auto escaped = makeIdentity();
    bool done = false;
    escaped->login(tmv::HalveryIdentity::LoginSession, [&] { done = true; },
                   [&](int32_t, const std::string&) { done = true; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return done; }));
    // Makes sure the new login really belongs to the account with the awkward id; with player-1
    // the file name check would prove nothing.
    ASSERT_EQ(escaped->getUserProfile().getPublicAccountId(), "../evil/\x01id");
    HalveryFriends client(escaped.get(), &social, {});
    auto store = makeStore(client);
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return !store->getFriends({}).empty(); }));
    tmv::LocalStorage cache("halvery_friends_store_" + tmv::LocalStorage::fileNamePart("../evil/\x01id"));
    EXPECT_FALSE(cache.getContent().empty());
    // Without a slash the id stays one part of a file name and cannot lead into another directory.
    EXPECT_EQ(tmv::LocalStorage::fileNamePart("../evil/\x01id").find('/'), std::string::npos);
}

TEST(HalveryFriendsStoreCache, TextRoundTripsAndLaterDuplicatesWin)
{
    std::map<std::string, tmv::HalveryUser> friends;
    std::map<int32_t, std::map<std::string, tmv::HalverySocialNetworkProfile>> social;
    // Account b appears twice, so three entries give two friends and nickname "2" replaces "1".
    // The bare 7 is not an object and is skipped without losing the entry before it.
    HalveryFriendsStore::fromCacheText(
        R"({"friends":[{"accountId":"b","nickName":"1"},{"accountId":"a"},{"accountId":"b","nickName":"2"}],)"
        R"("socialNetworkFriends":[{"socialNetwork":2,"uid":"x","name":"n","avatarUrl":""},7]})",
        friends, social);
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends["b"].nickName, "2");
    EXPECT_EQ(social[2]["x"].name, "n");
    const std::string text = HalveryFriendsStore::toCacheText(friends, social);
    std::map<std::string, tmv::HalveryUser> again;
    std::map<int32_t, std::map<std::string, tmv::HalverySocialNetworkProfile>> socialAgain;
    HalveryFriendsStore::fromCacheText(text, again, socialAgain);
    // Comparing the texts compares everything the cache keeps, because the maps write their
    // entries in key order.
    EXPECT_EQ(HalveryFriendsStore::toCacheText(again, socialAgain), text);
    EXPECT_EQ(HalveryFriendsStore::toCacheText({}, {}), R"({"friends":[],"socialNetworkFriends":[]})");
}

} // namespace
