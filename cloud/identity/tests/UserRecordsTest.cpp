#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/identity/UserRecords.h"

#include <gtest/gtest.h>

namespace
{

util::JSON parse(const std::string& text)
{
    util::JSON json;
    json.parse(text);
    return json;
}

TEST(UserRecordsTest, ProviderNamesBothWays)
{
    const std::pair<int, const char*> names[] = {{0, ""},           {1, "facebook"},  {2, "sinaweibo"},
                                                 {3, "gamecenter"}, {4, "kakaotalk"}, {5, ""},
                                                 {-1, ""}};
    for (const auto& [network, name] : names)
        EXPECT_EQ(tmv::getSocialNetworkName(network), name) << network;
    const std::pair<const char*, int> networks[] = {
        {"facebook", 1}, {"sinaweibo", 2}, {"gamecenter", 3}, {"kakaotalk", 4}, {"Facebook", 0}, {"", 0}, {"twitter", 0}};
    for (const auto& [name, network] : networks)
        EXPECT_EQ(tmv::getSocialNetwork(name), network) << name;
}

TEST(UserRecordsTest, ServiceMappingTablesAndRoundTrip)
{
    const std::pair<int, int> toService[] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 0}, {-3, 0}};
    for (const auto& [network, service] : toService)
        EXPECT_EQ(tmv::toSocialService(network), service) << network;
    const std::pair<int, int> fromService[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}, {5, 3}, {6, 4}, {7, 0}, {-1, 0}};
    for (const auto& [service, network] : fromService)
        EXPECT_EQ(tmv::fromSocialService(service), network) << service;
    for (int network = 1; network <= 4; ++network)
        EXPECT_EQ(tmv::fromSocialService(tmv::toSocialService(network)), network);
}

TEST(UserRecordsTest, JsonFormsOfProfilesAndUsers)
{
    EXPECT_EQ(tmv::toJSON(tmv::HalverySocialNetworkProfile()).toString(),
              R"({"avatarUrl":"","name":"","socialNetwork":0,"uid":""})");

    tmv::HalveryUser lonely;
    lonely.accountId = "a1";
    lonely.nickName = "Nick";
    lonely.extra = "not written";
    const std::string text = tmv::toJSON(lonely).toString();
    EXPECT_EQ(text, R"({"accountId":"a1","nickName":"Nick"})");
    const tmv::HalveryUser back = tmv::readHalveryUser(parse(text));
    EXPECT_EQ(back.accountId, "a1");
    EXPECT_EQ(back.nickName, "Nick");
    EXPECT_TRUE(back.socialNetworks.empty());
    EXPECT_EQ(back.extra, "");

    tmv::HalveryUser social = lonely;
    tmv::HalverySocialNetworkProfile profile;
    profile.provider = 4;
    profile.id = "k9";
    profile.name = "Kay";
    social.socialNetworks = {profile};
    const tmv::HalveryUser again = tmv::readHalveryUser(tmv::toJSON(social));
    ASSERT_EQ(again.socialNetworks.size(), 1u);
    EXPECT_EQ(again.socialNetworks[0].provider, 4);
    EXPECT_EQ(again.socialNetworks[0].id, "k9");
    EXPECT_EQ(again.socialNetworks[0].name, "Kay");
}

TEST(UserRecordsTest, ReadersSkipMembersOfTheWrongType)
{
    const tmv::HalveryUser user =
        tmv::readHalveryUser(parse(R"({"accountId":12,"nickName":"n","socialNetworkProfiles":[7,{"uid":"u"}]})"));
    EXPECT_EQ(user.accountId, "");
    EXPECT_EQ(user.nickName, "n");
    ASSERT_EQ(user.socialNetworks.size(), 2u);
    EXPECT_EQ(user.socialNetworks[0].provider, 0);
    EXPECT_EQ(user.socialNetworks[0].id, "");
    EXPECT_EQ(user.socialNetworks[1].id, "u");
    EXPECT_EQ(tmv::readHalveryUser(parse("[1]")).accountId, "");
}

TEST(UserRecordsTest, FriendListLinksAndPictureAddresses)
{
    cloudtest::LogCapture log;
    const std::vector<tmv::HalveryUser> users = tmv::parseHalveryUsers(R"({"socialFriends":[
        {"id":"f1","nickName":"ignored","socialNetworks":[
            {"networkId":"100","provider":"facebook","socialAttributes":{"avatarUrl":"","name":"Ann"}},
            {"networkId":"200","provider":"twitter"},
            {"provider":"facebook"},
            {"networkId":"300","provider":"gamecenter"},
            {"networkId":"400","provider":"sinaweibo","socialAttributes":"odd"}]},
        {"id":"f2"}]})");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].accountId, "f1");
    EXPECT_EQ(users[0].nickName, "");
    ASSERT_EQ(users[0].socialNetworks.size(), 4u);
    EXPECT_EQ(users[0].socialNetworks[0].avatarUrl, "https://graph.facebook.com/100/picture?type=normal");
    EXPECT_EQ(users[0].socialNetworks[0].name, "Ann");
    EXPECT_EQ(users[0].socialNetworks[1].provider, 0);
    EXPECT_EQ(users[0].socialNetworks[1].id, "200");
    EXPECT_EQ(users[0].socialNetworks[2].provider, 3);
    EXPECT_EQ(users[0].socialNetworks[2].avatarUrl, "");
    EXPECT_EQ(users[0].socialNetworks[3].avatarUrl, "http://tp1.sinaimg.cn/400/180/0/1");
    EXPECT_TRUE(users[1].socialNetworks.empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST(UserRecordsTest, FriendListThatDoesNotReadIsEmptyNeverPartial)
{
    for (const char* quiet : {"{}", R"({"socialFriends":{}})"})
    {
        cloudtest::LogCapture log;
        EXPECT_TRUE(tmv::parseHalveryUsers(quiet).empty()) << quiet;
        EXPECT_TRUE(log.entries().empty()) << quiet;
    }
    for (const char* bad : {R"({"socialFriends":[{"id":"good"},{"name":"no id"}]})", "not json",
                            R"({"socialFriends":[{"id":5}]})"})
    {
        cloudtest::LogCapture log;
        EXPECT_TRUE(tmv::parseHalveryUsers(bad).empty()) << bad;
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u) << bad;
        EXPECT_EQ(entries[0].level, lang::log::WARNING);
        EXPECT_EQ(std::string(entries[0].function), "parseHalveryUsers");
        EXPECT_NE(entries[0].message.find("Exception while parsing JSON: "), std::string::npos);
    }
}

TEST(UserRecordsTest, ProfileSearchAnswerHoldsOneUserPerLine)
{
    const std::vector<tmv::HalveryUser> users = tmv::readHalveryUsers(
        "{\"publicAccountId\":\"p1\",\"personal\":{\"nickName\":\"One\"}}\n"
        "{\"publicAccountId\":\"p2\"}\n");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].accountId, "p1");
    EXPECT_EQ(users[0].nickName, "One");
    EXPECT_EQ(users[1].accountId, "p2");
}

TEST(UserRecordsTest, AvatarForASizeIsTheSmallestLargeEnough)
{
    tmv::UserProfile profile;
    profile.setAvatarUrl(128, "a128.png");
    profile.setAvatarUrl(64, "a64.png");
    const std::pair<int, std::string> cases[] = {
        {0, "a64.png"}, {64, "a64.png"}, {100, "a128.png"}, {200, "halverydata/common/avatar/default_avatar.png"}};
    for (const auto& [size, path] : cases)
        EXPECT_EQ(profile.getAvatarUrl(size), path) << size;
}

} // namespace
