#include "cloud/core/identity/Identity.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace
{

class StubIdentity : public tmv::Identity
{
public:
    void fetchTokens() override
    {
        ++fetches;
        tmv::Tokens tokens;
        tokens.accessToken = "fresh";
        tokens.refreshToken = "refresh";
        updateTokens(tokens);
    }
    std::string getServerUrl() override { return ""; }
    std::string getDistributionChannel() override { return ""; }
    std::string getClientId() override { return ""; }
    int hasCapability(int) override { return 1; }

    int fetches = 0;
};

TEST(IdentityTest, RenewalTable)
{
    struct Case
    {
        std::string accessToken;
        int64_t expiresInSeconds; // relative to now; 0 for no expiry
        bool renews;
    };
    const Case cases[] = {
        {"held", 0, false},  {"", 0, true},      {"held", 601, false},
        {"held", 600, true}, {"held", 10, true}, {"held", -10, true},
    };
    for (const Case& c : cases)
    {
        lang::Ptr<StubIdentity> identity = new StubIdentity;
        tmv::Tokens tokens;
        tokens.accessToken = c.accessToken;
        tokens.expiresAt = c.expiresInSeconds == 0 ? 0 : tmv::expiryFromNow(c.expiresInSeconds);
        identity->updateTokens(tokens);
        const std::string token = identity->getAccessToken(tmv::Identity::RequireOwnToken);
        EXPECT_EQ(identity->fetches, c.renews ? 1 : 0) << c.accessToken << " " << c.expiresInSeconds;
        EXPECT_EQ(token, c.renews ? "fresh" : "held");
    }
}

TEST(IdentityTest, CurrentTokensNeverFetchAndResetForgetsOnlyTheAccessToken)
{
    lang::Ptr<StubIdentity> identity = new StubIdentity;
    EXPECT_EQ(identity->getCurrentAccessToken(), "");
    EXPECT_EQ(identity->fetches, 0);
    EXPECT_EQ(identity->getRefreshToken(), "refresh");
    EXPECT_EQ(identity->fetches, 1);
    EXPECT_TRUE(identity->isLoggedIn());
    identity->resetAccessToken();
    EXPECT_FALSE(identity->isLoggedIn());
    EXPECT_EQ(identity->getCurrentRefreshToken(), "refresh");
    identity->getAccessToken(tmv::Identity::AllowDeviceToken);
    EXPECT_TRUE(identity->isLoggedIn());
    identity->invalidateRefreshToken();
    EXPECT_EQ(identity->getCurrentRefreshToken(), "");
    identity->logout();
    EXPECT_EQ(identity->getCurrentAccessToken(), "");
    EXPECT_EQ(identity->getSegment(), "");
}

TEST(IdentityTest, HugeLifetimeDoesNotWrapIntoThePast)
{
    const struct
    {
        int64_t seconds;
        int32_t expiresAt;
    } cases[] = {
        {int64_t(1) << 40, INT32_MAX}, {INT64_MAX, INT32_MAX},           {INT64_MAX - 1, INT32_MAX},
        {INT64_MIN, INT32_MIN},        {-(int64_t(1) << 40), INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tmv::expiryFromNow(c.seconds), c.expiresAt) << c.seconds;
}

} // namespace
