#include "CloudTestSupport.h"

#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "tests/fake_cloud/FakeCloud.h"

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;
using fakecloud::TokenIssuer;

const char REFRESH_KEY[] = "NorvashIdentityRefreshToken";
const char PROFILE_PATH[] = "/api/identity/3.0/profile/own";

class UserTokensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        Answer profile;
        profile.body = R"({"accountId":"acc-1","personal":{"nickName":"Rider"}})";
        cloud.script("GET", PROFILE_PATH, {profile}, true);
    }

    lang::Ptr<cloudtest::UserIdentity> newUser()
    {
        return new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
};

TEST_F(UserTokensTest, FirstRunNeedsALoginAfterTheDeviceHasAToken)
{
    lang::Ptr<cloudtest::UserIdentity> user = newUser();
    EXPECT_THROW(user->getAccessToken(tmv::Identity::RequireOwnToken), tmv::CloudServiceNorvashLoginRequiredException);
    EXPECT_EQ(user->loginRequired, 1);
    EXPECT_EQ(cloud.count("POST", "/api/identity/2.0/access"), 1u);
    EXPECT_EQ(cloud.count("POST", "/api/identity/3.0/refresh"), 0u);

    // Services that accept device tokens keep working.
    const std::string token = user->getAccessToken(tmv::Identity::AllowDeviceToken);
    EXPECT_EQ(token, user->getIdentityLevel1()->getCurrentAccessToken());
    EXPECT_EQ(token.rfind("device-access-", 0), 0u);
}

TEST_F(UserTokensTest, StoredRefreshTokenResumesTheSession)
{
    const std::string remembered = cloud.issuer().seedRefreshToken(TokenIssuer::USER);
    tmv::setCloudRegistryValue(REFRESH_KEY, remembered);
    lang::Ptr<cloudtest::UserIdentity> user = newUser();
    const std::string token = user->getAccessToken(tmv::Identity::RequireOwnToken);

    EXPECT_EQ(token.rfind("user-access-", 0), 0u);
    EXPECT_EQ(user->getSegment(), "3, 17");
    const auto refreshes = cloud.received("POST", "/api/identity/3.0/refresh");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].form(),
              (fakecloud::Pairs{{"level1RefreshToken", user->getIdentityLevel1()->getCurrentRefreshToken()},
                                {"refreshToken", remembered}}));
    EXPECT_EQ(refreshes[0].header("X-Access-Token"), user->getIdentityLevel1()->getCurrentAccessToken());
    EXPECT_EQ(tmv::getCloudRegistryValue(REFRESH_KEY), user->getCurrentRefreshToken());
    EXPECT_NE(user->getCurrentRefreshToken(), remembered);
    EXPECT_EQ(user->getUserProfile().getNickName(), "Rider");
    EXPECT_EQ(cloud.received("GET", PROFILE_PATH).at(0).header("X-Access-Token"), token);
}

TEST_F(UserTokensTest, RefreshAnswered403ForgetsTheStoredRefreshToken)
{
    tmv::setCloudRegistryValue(REFRESH_KEY, "unknown-to-the-server");
    lang::Ptr<cloudtest::UserIdentity> user = newUser();
    EXPECT_THROW(user->fetchTokens(), tmv::CloudServiceNorvashLoginRequiredException);
    EXPECT_EQ(user->loginRequired, 1);
    EXPECT_EQ(tmv::getCloudRegistryValue(REFRESH_KEY), "");
}

TEST_F(UserTokensTest, RefreshAnswered500KeepsTheStoredRefreshToken)
{
    Answer broken;
    broken.status = 500;
    broken.body = "down";
    cloud.script("POST", "/api/identity/3.0/refresh", {broken});
    tmv::setCloudRegistryValue(REFRESH_KEY, "kept");
    lang::Ptr<cloudtest::UserIdentity> user = newUser();
    try
    {
        user->getAccessToken(tmv::Identity::AllowDeviceToken);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 500);
        EXPECT_STREQ(e.what(), "down");
        EXPECT_EQ(std::string(e.what()).find("kept"), std::string::npos);
    }
    EXPECT_EQ(user->loginRequired, 0);
    EXPECT_EQ(tmv::getCloudRegistryValue(REFRESH_KEY), "kept");
}

TEST_F(UserTokensTest, LogoutEndsBothLevelsAndForgetsSessionAndProfile)
{
    tmv::setCloudRegistryValue(REFRESH_KEY, cloud.issuer().seedRefreshToken(TokenIssuer::USER));
    lang::Ptr<cloudtest::UserIdentity> user = newUser();
    user->getAccessToken(tmv::Identity::RequireOwnToken);
    ASSERT_NE(tmv::getCloudRegistryValue("CloudUserProfile_default"), "");
    user->logout();
    EXPECT_FALSE(user->isLoggedIn());
    EXPECT_FALSE(user->getIdentityLevel1()->isLoggedIn());
    EXPECT_EQ(tmv::getCloudRegistryValue(REFRESH_KEY), "");
    EXPECT_EQ(tmv::getCloudRegistryValue("CloudUserProfile_default"), "");
    EXPECT_EQ(user->getUserProfile().getAccountId(), "");
}

TEST(SessionTokensTest, SegmentsAreJoinedAndMissingMembersThrow)
{
    struct Case
    {
        std::string text;
        std::string segment;
        bool throws;
    };
    const Case cases[] = {
        {R"({"segments":[3,17],"userAuth":{"accessToken":"a","refreshToken":"r","expiresIn":60}})", "3, 17", false},
        {R"({"segments":[],"userAuth":{"accessToken":"a","refreshToken":"r","expiresIn":60}})", "", false},
        {R"({"userAuth":{"accessToken":"a","refreshToken":"r","expiresIn":60}})", "", true},
        {R"({"segments":[1],"userAuth":{"accessToken":"a","expiresIn":60}})", "", true},
        {R"({"segments":[1],"userAuth":"x"})", "", true},
    };
    for (const Case& c : cases)
    {
        util::JSON json;
        json.parse(c.text);
        if (c.throws)
        {
            EXPECT_THROW(tmv::readSessionTokens(json), util::JSON::JSONException) << c.text;
            continue;
        }
        const tmv::Tokens tokens = tmv::readSessionTokens(json);
        EXPECT_EQ(tokens.segment, c.segment);
        EXPECT_EQ(tokens.accessToken, "a");
        EXPECT_NEAR(tokens.expiresAt, tmv::nowSeconds() + 60, 5);
    }
}

} // namespace
