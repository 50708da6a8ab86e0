#include "cloud/core/profiles/UserProfile.h"
#include "cloud/core/profiles/SocialNetworks.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/tests/CloudTestSupport.h"

#include <gtest/gtest.h>

namespace
{

util::JSON parse(const std::string& text)
{
    util::JSON json;
    json.parse(text);
    return json;
}

TEST(UserProfileTest, AvatarUrlIsTheFirstStoredSizeAtLeastTheOneAsked)
{
    tmv::UserProfile profile;
    EXPECT_EQ(profile.getAvatarUrl(10), "halverydata/common/avatar/default_avatar.png");
    profile.setAvatarUrl(50, "u50");
    profile.setAvatarUrl(200, "u200");
    const std::pair<int, std::string> cases[] = {
        {40, "u50"}, {50, "u50"}, {100, "u200"}, {300, "halverydata/common/avatar/default_avatar.png"}};
    for (const auto& [size, url] : cases)
        EXPECT_EQ(profile.getAvatarUrl(size), url) << size;
}

TEST(UserProfileTest, ReadsAttributesAssetsAndNetworks)
{
    const tmv::UserProfile profile = tmv::readUserProfile(R"({
        "accountId": "a", "publicAccountId": 5,
        "sklid": {"nickName": "old", "email": "e@x", "isConfirmed": true},
        "personal": {"nickName": "new", "age": 3, "avatarId": "av",
                     "imageAssets": [{"url": "http://h/x/one.png", "hash": "h", "size": 7, "dimension": 64},
                                     {"url": "http://h/two.png", "size": 9}]},
        "phoneNumber": {"phoneNumber": "123"},
        "facebook": {"id": "f"},
        "socialNetworks": [{"provider": "facebook", "id": "f1", "socialAttributes": {"name": "N", "avatarUrl": "A"}},
                           {"provider": "gamecenter"}],
        "externalNetworks": [{"provider": "kakaotalk", "id": "k"}]
    })");
    EXPECT_EQ(profile.getAccountId(), "a");
    EXPECT_EQ(profile.getPublicAccountId(), "");
    EXPECT_EQ(profile.getNickName(), "new");
    EXPECT_EQ(profile.getAttribute("isConfirmed"), "true");
    EXPECT_EQ(profile.getAttribute("age"), "");
    EXPECT_EQ(profile.getAttribute("missing"), "");
    EXPECT_EQ(profile.getPhoneNumberAttributes().at("phoneNumber"), "123");
    EXPECT_EQ(profile.getFacebookAttributes().at("id"), "f");

    const auto assets = profile.getAvatarAssets();
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].avatarId, "av");
    EXPECT_EQ(assets[0].url, "http://h/x/one.png");
    EXPECT_EQ(assets[0].size, 7);
    EXPECT_EQ(assets[0].dimension, 64);
    // A url without its hash is not taken.
    EXPECT_EQ(assets[1].url, "");
    EXPECT_EQ(assets[1].size, 9);

    const auto networks = profile.getSocialNetworkProfiles();
    ASSERT_EQ(networks.size(), 2u);
    EXPECT_EQ(networks[0].provider, 1);
    EXPECT_EQ(networks[0].name, "N");
    EXPECT_EQ(networks[1].provider, 4);
    EXPECT_EQ(networks[1].id, "k");
    EXPECT_EQ(profile.getExternalNetworkProfile().provider, 4);
}

TEST(UserProfileTest, ExternalNetworkAlreadyListedIsNotAddedTwice)
{
    const tmv::UserProfile profile =
        tmv::readUserProfile(R"({"socialNetworks":[{"provider":"facebook","id":"f1","socialAttributes":{"name":"N"}}],)"
                             R"("externalNetworks":[{"provider":"facebook","id":"f1"}]})");
    EXPECT_EQ(profile.getSocialNetworkProfiles().size(), 1u);
    EXPECT_EQ(profile.getExternalNetworkProfile().name, "N");
}

std::string testAvatarUrl(int network, const std::string& id)
{
    return "avatar:" + std::to_string(network) + ":" + id;
}

TEST(UserProfileTest, MissingAvatarUrlComesFromTheInstalledHook)
{
    const util::JSON networks = parse(R"([{"provider":"sinaweibo","id":"s"},{"provider":"x","id":"y"}])");
    EXPECT_EQ(tmv::readSocialNetworkProfiles(networks)[0].avatarUrl, "");
    tmv::setDefaultAvatarUrlHook(testAvatarUrl);
    const auto read = tmv::readSocialNetworkProfiles(networks);
    tmv::setDefaultAvatarUrlHook(nullptr);
    EXPECT_EQ(read[0].avatarUrl, "avatar:2:s");
    EXPECT_EQ(read[1].provider, 0);
}

TEST(UserProfileTest, SocialNetworkNamesAreExact)
{
    const std::pair<const char*, int> cases[] = {{"facebook", 1},  {"sinaweibo", 2}, {"gamecenter", 3},
                                                 {"kakaotalk", 4}, {"Facebook", 0},  {"", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(tmv::socialNetworkFromName(name), code) << name;
}

TEST(UserProfileTest, UpdateModelLeavesOutEmailAndConfirmation)
{
    const tmv::UserProfile profile = tmv::readUserProfile(
        R"({"personal":{"email":"e","isConfirmed":false,"nickName":"n"},"phoneNumber":{"phoneNumber":""}})");
    EXPECT_EQ(tmv::writeProfileUpdate(profile).toString(), R"({"personal":{"nickName":"n"}})");
    const tmv::UserProfile withPhone =
        tmv::readUserProfile(R"({"personal":{},"phoneNumber":{"phoneNumber":"1","country":"de"}})");
    EXPECT_EQ(tmv::writeProfileUpdate(withPhone).toString(),
              R"({"personal":{},"phoneNumber":{"country":"de","phoneNumber":"1"}})");
}

TEST(UserProfileTest, TextThatIsNotJsonIsAParseError)
{
    try
    {
        tmv::readUserProfile("{oops");
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "JSON parse error when parsing user profile");
        EXPECT_EQ(e.getCode(), -1);
    }
}

TEST(UserProfileTest, UserListSkipsABadLineKeepsTheRestAndNamesIt)
{
    struct Case
    {
        const char* bad;
        const char* named;
    };
    const Case cases[] = {
        {"not json", "line 2 of the profile search answer, not a JSON object: not json"},
        {"[1]", "line 2 of the profile search answer, not a JSON object: [1]"},
    };
    for (const Case& c : cases)
    {
        cloudtest::LogCapture log;
        const auto users = tmv::readHalveryUsers(
            std::string("{\"publicAccountId\":\"p1\",\"personal\":{\"nickName\":\"one\"}}\n") + c.bad +
            "\n\n{\"publicAccountId\":\"p3\",\"socialNetworks\":[{\"provider\":\"facebook\",\"id\":\"f\"}]}\n");
        ASSERT_EQ(users.size(), 2u) << c.bad;
        EXPECT_EQ(users[0].accountId, "p1");
        EXPECT_EQ(users[0].nickName, "one");
        EXPECT_EQ(users[1].accountId, "p3");
        EXPECT_EQ(users[1].socialNetworks.size(), 1u);
        // One warning, for the bad line only (the blank line is no fault).
        int warnings = 0;
        bool named = false;
        for (const auto& entry : log.entries())
        {
            warnings += entry.level == lang::log::WARNING ? 1 : 0;
            named |= entry.message.find(c.named) != std::string::npos;
        }
        EXPECT_EQ(warnings, 1) << log.all();
        EXPECT_TRUE(named) << log.all();
    }
}

} // namespace
