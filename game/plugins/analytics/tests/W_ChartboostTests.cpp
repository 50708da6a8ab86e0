/*
 * Tests the ad adapter and the kit together against the platform's ad sandbox. A request goes in
 * through W_Chartboost, DeliverDueAdAnswers lets the sandbox answer it, and the outcome is read
 * from the kit's shown locations and the captured log. Sandbox settings and the kit are shared
 * between tests, so the fixture restores the first and resets the second.
 */
#include "game/plugins/analytics/W_Chartboost.h"
#include "platform/ads/AdSandbox.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace
{

using game_plugins::InterstitialAdKit;
using game_plugins::W_Chartboost;

class W_ChartboostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = platform::ads::GetAdSandbox();
        // With no delay an answer is due at once, so the tests need not wait before delivering it.
        platform::ads::GetAdSandbox().answerDelaySeconds = 0;
        InterstitialAdKit::Shared().Reset();
    }

    void TearDown() override
    {
        InterstitialAdKit::Shared().Reset();
        platform::ads::GetAdSandbox() = saved;
    }

    static std::vector<std::string> Shown() { return InterstitialAdKit::Shared().ShownLocations(); }

    platform::ads::AdSandbox saved;
};

TEST_F(W_ChartboostTest, ShowsAdsAtTheDefaultAndNamedLocationsOnceConfigured)
{
    Orvex::engine_test::ConsoleCapture console;
    platform::ads::GetAdSandbox().fillRequests = true;
    W_Chartboost& ads = W_Chartboost::sharedInstance();
    EXPECT_TRUE(W_Chartboost::HasInstance());
    // Nothing is shown in either possible state: m_Kit is null if no earlier test called
    // InitWithID, and otherwise the reset kit has no session.
    ads.ShowInterstitial();
    platform::ads::DeliverDueAdAnswers();
    EXPECT_TRUE(Shown().empty()) << "nothing before the session";

    ads.InitWithID("app-1", "signature-77f1");
    EXPECT_TRUE(InterstitialAdKit::Shared().SessionStarted());
    EXPECT_EQ("app-1", InterstitialAdKit::Shared().AppId());
    ads.ShowInterstitial();
    ads.ShowIntersitialWithID("level_end");
    ads.ShowIntersitialWithID("level_end"); // already on its way
    platform::ads::DeliverDueAdAnswers();
    // Upper-case letters sort before lower-case ones, so "Default" comes ahead of "level_end".
    EXPECT_EQ((std::vector<std::string>{InterstitialAdKit::kDefaultLocation, "level_end"}), Shown());

    // Closing takes effect within the call; no further delivery is needed before the checks.
    InterstitialAdKit::Shared().CloseInterstitial("level_end");
    EXPECT_EQ((std::vector<std::string>{InterstitialAdKit::kDefaultLocation}), Shown());
    EXPECT_TRUE(console.Contains("interstitial at level_end closed"));
    // A closed location shows a new ad when asked again.
    ads.ShowIntersitialWithID("level_end");
    platform::ads::DeliverDueAdAnswers();
    EXPECT_EQ(2u, Shown().size());
    EXPECT_FALSE(console.Contains("77f1"));
}

TEST_F(W_ChartboostTest, AnUnfilledRequestIsReportedAndCanBeAskedAgain)
{
    Orvex::engine_test::ConsoleCapture console;
    W_Chartboost& ads = W_Chartboost::sharedInstance();
    ads.InitWithID("app-1", "signature");
    // fillRequests is left untouched here, so the test relies on the sandbox not filling requests
    // by default.
    ads.ShowIntersitialWithID("menu");
    platform::ads::DeliverDueAdAnswers();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(console.Contains("no interstitial at menu: not available"));

    platform::ads::GetAdSandbox().fillRequests = true;
    // The failed entry is marked over, which is what lets this second request through.
    ads.ShowIntersitialWithID("menu");
    platform::ads::DeliverDueAdAnswers();
    EXPECT_EQ(std::vector<std::string>{"menu"}, Shown());
}

TEST_F(W_ChartboostTest, ASessionNeedsBothTheIdAndTheSignature)
{
    W_Chartboost::sharedInstance().InitWithID("app-1", "");
    EXPECT_FALSE(InterstitialAdKit::Shared().SessionStarted());
}

} // namespace
