// Banner placement, ad events reaching the deferred notifications, and the
// pause while an ad covers the game, over the ad sandbox.

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/Object.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerLoop.h"
#include "host/ads/AdBanner.h"
#include "host/ads/InterstitialAd.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "platform/ads/AdSandbox.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Notifications in the order they were dispatched, as "Class.Method". It is global because the
// dispatcher is given a plain function, which cannot carry a fixture.
std::vector<std::string> g_Fired;

void RecordNotification(const char* className, const char* methodName)
{
    g_Fired.push_back(std::string(className) + "." + methodName);
}

// Gives each test a fresh sandbox and an empty notification record, and leaves the player running
// afterwards. The 320 x 480 parent view is the basis of the positions the tests expect.
struct AdTest : ::testing::Test
{
    void SetUp() override
    {
        // Pausing needs build settings.
        m_Build = ProduceObject<BuildSettings>();
        m_Build->AwakeAfterLoad(kAwakeFromFile);
        SetManagerPtrInContext(kBuildSettingsManager, m_Build);
        platform::ads::GetAdSandbox() = {};
        // With no delay an answer is due at once, yet it still arrives only when Frame delivers
        // it. Tests can therefore look at the state before and after the answer.
        platform::ads::GetAdSandbox().answerDelaySeconds = 0;
        DispatchDeferredScriptNotifications(nullptr);
        g_Fired.clear();
    }
    void TearDown() override
    {
        // Resume first, while the build settings are still registered. The manager pointer is then
        // cleared before the object is destroyed, so the context never points at a dead object.
        SetPlayerPauseState(kPlayerRunning);
        SetManagerPtrInContext(kBuildSettingsManager, nullptr);
        DestroySingleObject(m_Build);
        platform::ads::GetAdSandbox() = {};
    }
    // One frame's share of the ad work: due answers, then the notifications.
    static void Frame()
    {
        // Answers come first because they queue notifications; in this order both happen within
        // one Frame call.
        platform::ads::DeliverDueAdAnswers();
        DispatchDeferredScriptNotifications(&RecordNotification);
    }

    BuildSettings* m_Build = nullptr;
    TouchView m_Parent{320, 480, 0, 0, true};
    engine_test::ConsoleCapture console;
};
} // namespace

TEST_F(AdTest, BannerPlacementByLayoutCode)
{
    // x and y are the expected centre of the view, not its corner. A shown bottom banner 50 high
    // thus has its centre at 480 - 25 = 455, and a hidden one at 480 + 50 = 530, wholly below the
    // parent. The medium rectangle with layout 6 sits at the right edge, 320 - 150 = 170, and
    // halfway down, 240.
    struct Case
    {
        platform::ads::AdType type;
        int layout;
        bool shown;
        float x, y;
    };
    // Ordinary banner: 320 x 50; medium rectangle: 300 x 250.
    const Case cases[] = {
        {platform::ads::kAdTypeBanner, 1, true, 160, 480 - 25},
        {platform::ads::kAdTypeBanner, 0, true, 160, 25},
        {platform::ads::kAdTypeBanner, 1, false, 160, 480 + 50},
        {platform::ads::kAdTypeBanner, 6, true, 160, 25}, // only bit 0 counts
        {platform::ads::kAdTypeMediumRectangle, 6, true, 320 - 150, 240},
        {platform::ads::kAdTypeMediumRectangle, 0, true, 150, 125},
        {platform::ads::kAdTypeMediumRectangle, 9, true, 160, 480 - 125},
    };
    for (const Case& c : cases)
    {
        OrvexADBanner banner(&m_Parent, c.layout, c.type);
        banner.OrientBanner(1);
        banner.ShowBanner(c.shown);
        EXPECT_FLOAT_EQ(banner.View().centerX, c.x) << "type " << c.type << " layout " << c.layout;
        EXPECT_FLOAT_EQ(banner.View().centerY, c.y) << "type " << c.type << " layout " << c.layout;
    }
}

TEST_F(AdTest, UserLayoutPointsOnlyMoveMediumRectanglesSideways)
{
    OrvexADBanner rectangle(&m_Parent, kBannerUserLayout, platform::ads::kAdTypeMediumRectangle);
    rectangle.ShowBanner(true);
    rectangle.PositionForUserLayout(100, 200);
    EXPECT_FLOAT_EQ(rectangle.View().centerX, 100);
    EXPECT_FLOAT_EQ(rectangle.View().centerY, 200);

    OrvexADBanner banner(&m_Parent, kBannerUserLayout);
    banner.ShowBanner(true);
    // The ordinary banner takes the y it is given but keeps x at 160, the middle of the 320 wide
    // parent.
    banner.PositionForUserLayout(100, 200);
    EXPECT_FLOAT_EQ(banner.View().centerX, 160);
    EXPECT_FLOAT_EQ(banner.View().centerY, 200);
}

TEST_F(AdTest, UnfilledBannerIsReportedAndHiddenAgain)
{
    OrvexADBanner banner(&m_Parent, 1);
    banner.OrientBanner(1);
    banner.ShowBanner(true);
    // The banner counts as visible while its request is unanswered; the failed answer in Frame is
    // what hides it.
    EXPECT_TRUE(banner.AdVisible());
    Frame();
    EXPECT_FALSE(banner.AdVisible());
    // This is the same place a hidden bottom banner has in the layout cases: a full banner height
    // below the parent's edge.
    EXPECT_FLOAT_EQ(banner.View().centerY, 480 + 50);
    EXPECT_NE(console.Text().find("ADBannerView error: not available\n"), std::string::npos);
    EXPECT_TRUE(g_Fired.empty());
}

TEST_F(AdTest, BannerActionPausesUnlessItLeavesTheApplication)
{
    // Set before the banner exists, so that its request is filled and the next Frame reports it as
    // loaded.
    platform::ads::GetAdSandbox().fillRequests = true;
    OrvexADBanner banner(&m_Parent, 0);
    Frame();
    EXPECT_EQ(g_Fired, std::vector<std::string>{"ADBannerView.FireBannerWasLoaded"});

    ASSERT_TRUE(banner.View().BeginAction(false));
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    banner.View().FinishAction();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    // Drops the loaded notification, so the comparison below sees the click alone.
    g_Fired.clear();
    Frame();
    EXPECT_EQ(g_Fired, std::vector<std::string>{"ADBannerView.FireBannerWasClicked"});

    // With true the action leaves the application, and the player is not paused by the banner
    // itself.
    ASSERT_TRUE(banner.View().BeginAction(true));
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(AdTest, BannerRotationHidesAndReplacesIt)
{
    OrvexADBanner banner(&m_Parent, 1);
    banner.ShowBanner(true);
    platform::uikit::NotificationCenter& center = platform::uikit::NotificationCenter::Default();
    center.Post(kOrvexViewWillRotate);
    EXPECT_TRUE(banner.View().hidden);
    const int landscape = 3;
    // The new orientation travels as a pointer to an int, so the variable has to live until Post
    // returns.
    center.Post(kOrvexViewDidRotate, nullptr, &landscape);
    EXPECT_FALSE(banner.View().hidden);
    EXPECT_FLOAT_EQ(banner.View().bounds.height, 32);
    // In landscape the banner is 32 high, so its centre at the bottom is 480 - 32 / 2 = 464.
    EXPECT_FLOAT_EQ(banner.View().centerY, 480 - 16);
}

TEST_F(AdTest, ShownInterstitialPausesUntilTheMainViewReturns)
{
    platform::ads::GetAdSandbox().fillRequests = true;
    OrvexInterstitialAd ad(false);
    EXPECT_FALSE(ad.Show()); // the answer has not come yet
    Frame();
    EXPECT_EQ(g_Fired, std::vector<std::string>{"ADInterstitialAd.FireInterstitialWasLoaded"});

    ASSERT_TRUE(ad.Show());
    EXPECT_EQ(OrvexInterstitialAd::GetCoverState(), OrvexInterstitialAd::kCovering);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    // Closing the view undoes both effects of Show: the cover state goes back to idle and the
    // player runs again.
    ad.View()->Close();
    EXPECT_EQ(OrvexInterstitialAd::GetCoverState(), OrvexInterstitialAd::kIdle);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_EQ(ad.View(), nullptr); // used up, no auto-reload
}

TEST_F(AdTest, InterstitialAutoReloadsAfterUse)
{
    platform::ads::GetAdSandbox().fillRequests = true;
    OrvexInterstitialAd ad(true);
    Frame();
    ASSERT_TRUE(ad.Show());
    ad.View()->Close();
    // Here the closed ad is replaced at once, but the new one is not loaded until its own answer
    // is delivered.
    ASSERT_NE(ad.View(), nullptr);
    EXPECT_FALSE(ad.View()->Loaded());
    Frame();
    EXPECT_TRUE(ad.View()->Loaded());
}

// The ad is made without auto-reload, yet a failed request still gets a replacement; that setting
// matters only after an ad was used.
TEST_F(AdTest, InterstitialFailureAlwaysReloadsOncePerAnswer)
{
    OrvexInterstitialAd ad(false);
    platform::ads::InterstitialAd* first = ad.View();
    Frame();
    ASSERT_NE(ad.View(), nullptr);
    EXPECT_NE(ad.View(), first);
    EXPECT_NE(console.Text().find("ADInterstitialAd error: not available\n"), std::string::npos);
    // The replacement's answer waits for the next delivery.
    const std::string before = console.Text();
    // With the replacement's pending answer cancelled, another frame must add no second error to
    // the console.
    platform::ads::CancelAdAnswers(ad.View());
    Frame();
    EXPECT_EQ(console.Text(), before);
}

} // namespace Orvex
