/*
 * Pins down the fixed outputs of the social records: the mapping between service numbers and
 * names, the exact text forms, and the values a new response starts with. Each test builds its
 * records locally and shares no state with the others.
 */
#include "cloud/socialnetwork/SocialRecords.h"

#include <gtest/gtest.h>

namespace
{

TEST(SocialRecordsTest, NamesAndNumbersMapBothWays)
{
    // The rows 0, 7 and -1 cover the values just outside the named range, which give an empty
    // name.
    const struct
    {
        int32_t service;
        const char* name;
    } table[] = {{0, ""}, {1, "Facebook"}, {2, "Weibo"}, {3, "Twitter"}, {4, "Others"},
                 {5, "Platform"}, {6, "KakaoTalk"}, {7, ""}, {-1, ""}};
    for (const auto& row : table)
    {
        EXPECT_EQ(social::socialServiceName(row.service), row.name) << row.service;
        // Only 1 to 6 can map back. An empty name gives NoService, so 7 and -1 would not return to
        // themselves.
        if (row.service >= 1 && row.service <= 6)
        {
            EXPECT_EQ(social::socialServiceFromName(row.name), row.service);
        }
    }
    // The lookup is case-sensitive, and an unknown name gives NoService.
    EXPECT_EQ(social::socialServiceFromName("facebook"), social::NoService);
    EXPECT_EQ(social::socialServiceFromName(""), social::NoService);
    EXPECT_EQ(social::socialServiceFromName("Platform"), social::Platform);
}

TEST(SocialRecordsTest, TextForms)
{
    social::User user;
    user.userId = "1";
    user.userName = "u";
    user.name = "N";
    user.profileImageURL = "p";
    EXPECT_EQ(user.toString(), "userId: 1, userName: u, name: N, profileImageURL: p");
    // The customParams part appears only once the map has an entry.
    user.customParams["a"] = "b";
    EXPECT_EQ(user.toString(), "userId: 1, userName: u, name: N, profileImageURL: p, customParams: {\"a\":\"b\"}");

    social::GetUserProfileResponse profile;
    profile.user.userId = "7";
    profile.accessToken = "t";
    profile.appId = "app";
    EXPECT_EQ(profile.toString(), "userId: 7, userName: , name: , profileImageURL: , accessToken: t, appId: app");

    social::SharingResponse shared;
    shared.sharedPostId = "p1";
    EXPECT_EQ(shared.toString(), "sharedPostId: p1");

    social::GetFriendsResponse friends;
    friends.nextPage = "c2";
    EXPECT_EQ(friends.toString(), "friends: . Next page: c2");
    friends.friends.resize(1);
    friends.friends[0].userId = "f";
    // Each friend is put in braces followed by a space, which is why a space stands before the
    // full stop here.
    EXPECT_EQ(friends.toString(), "friends: {userId: f, userName: , name: , profileImageURL: } . Next page: c2");

    EXPECT_EQ(social::Response().toString(), "");
}

TEST(SocialRecordsTest, FreshResponseDefaults)
{
    social::SharingResponse response;
    // A response nobody filled in reads as canceled, not as a success.
    EXPECT_EQ(response.code, social::Canceled);
    EXPECT_EQ(response.service, social::NoService);
    EXPECT_EQ(response.socialNetworkReturnCode, -32767);
    EXPECT_EQ(response.socialNetworkMessage, "");
}

} // namespace
