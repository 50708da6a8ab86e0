/*
 * Drives the embedded browser from three sides: the application calls load and show, the user's
 * taps go to its controller, and the page's navigations and failures come through the fake
 * engine's client. Showing and closing finish during cloud updates, so cases call settle before
 * they check the window. Effects are read from the hide count, the recorded alerts, the launcher
 * and the pasteboard.
 */
#include "cloud/ads/EmbeddedBrowser.h"
#include "cloud/ads/internal/BrowserController.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "platform/views/Alert.h"
#include "platform/views/Pasteboard.h"

#include <gtest/gtest.h>

namespace
{

using platform::NavigationType;
using tmv::ads::EmbeddedBrowser;
using tmv::ads::internal::BrowserController;
using tmv::ads::internal::Rect;

// The page factory and launcher are members declared before the browser, so they are in place when
// the constructor body creates it. The browser makes its engine at that point, which lets cases
// use engine() before any load.
class EmbeddedBrowserTest : public ::testing::Test
{
protected:
    EmbeddedBrowserTest()
    {
        platform::SetMainScreenScale(1.0f);
        platform::SetMainScreenBounds(480, 320);
        platform::SetInterfaceLandscape(true);
        platform::SetPasteboardText("");
        platform::SetAlertResponder(
            [this](const platform::AlertRequest& request)
            {
                alerts.push_back(request.title + "/" + request.buttons.at(0));
                // Returning 0 answers with the first button; -1 leaves the alert up, which is the
                // default here.
                return answerAlerts ? 0 : -1;
            });
        browser = new EmbeddedBrowser([this] { ++hidden; });
    }
    ~EmbeddedBrowserTest() override
    {
        // The browser goes first, because its hide callback and the alert responder use members
        // that are declared after it and would otherwise be destroyed before it.
        browser = nullptr;
        platform::SetAlertResponder(nullptr);
    }

    BrowserController& controller() { return browser->controller(); }
    adstest::FakePageEngine& engine() { return *pages.last; }
    // One update step, which carries a pending appearance or dismissal forward.
    void settle() { tmv::Cloud::update(1.0f); }

    adstest::FreshAdsState fresh;
    adstest::FakePages pages;
    adstest::RecordingLauncher launcher;
    lang::Ptr<EmbeddedBrowser> browser;
    std::vector<std::string> alerts;
    bool answerAlerts = false;
    int hidden = 0;
};

TEST_F(EmbeddedBrowserTest, ATextWithoutSchemeLoadsOverHttpAndIsSharedAsGiven)
{
    browser->load("shop.test/item?id=3");
    EXPECT_EQ(engine().loads.back(), "http://shop.test/item?id=3");
    EXPECT_EQ(controller().url(), "shop.test/item?id=3");
    browser->show();
    settle();
    controller().actionTapped();
    ASSERT_TRUE(controller().actionSheet());
    EXPECT_EQ(*controller().actionSheet(), (std::vector<std::string>{"Open in Safari", "Copy link", "Cancel"}));
    // The index is the button's place in the list above: 0 opens, 1 copies, 2 cancels. Any choice
    // takes the sheet down, so it must be tapped up again.
    controller().actionSheetDismissed(1);
    EXPECT_EQ(platform::PasteboardText(), "shop.test/item?id=3");
    EXPECT_FALSE(controller().actionSheet());
    controller().actionTapped();
    controller().actionSheetDismissed(0);
    EXPECT_TRUE(launcher.opened.empty()) << "the scheme-less text is no web address the system opens";
    controller().actionTapped();
    controller().actionSheetDismissed(2);
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(EmbeddedBrowserTest, OpenInSafariNeverHandsFileOrScriptAddressesOut)
{
    cloudtest::LogCapture log;
    for (const char* url : {"file:///etc/hosts", "javascript:alert(1)"})
    {
        // Loading such an address inside the browser is allowed; the refusal comes when the sheet
        // would hand it out, with one log entry each.
        browser->load(url);
        controller().actionTapped();
        controller().actionSheetDismissed(0);
    }
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(log.entries().size(), 2u);
    browser->load("https://shop.test/");
    controller().actionTapped();
    controller().actionSheetDismissed(0);
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"https://shop.test/"});
}

TEST_F(EmbeddedBrowserTest, AddressesOfOtherApplicationsLeaveAndCloseTheBrowser)
{
    platform::SetInstalledURLSchemes({"racer"});
    browser->load("https://shop.test/");
    browser->show();
    settle();
    // False tells the engine not to load the address, since another application has taken it. The
    // browser then closes on the next update.
    EXPECT_FALSE(engine().navigate("racer://open?level=2", NavigationType::LinkClicked));
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"racer://open?level=2"});
    settle();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(controller().inWindow());
    EXPECT_TRUE(engine().navigate("file:///etc/hosts", NavigationType::LinkClicked))
        << "no application answers it: the page gets it and fails by itself";
    EXPECT_EQ(launcher.opened.size(), 1u);
}

TEST_F(EmbeddedBrowserTest, ADismissalWhileAppearingWaitsUntilTheBrowserIsUp)
{
    browser->load("https://shop.test/");
    browser->show();
    controller().closeTapped();
    EXPECT_TRUE(controller().inWindow());
    // Two updates are needed: one for the appearance to finish, one for the dismissal that waited
    // on it.
    settle();
    settle();
    EXPECT_FALSE(controller().inWindow());
    EXPECT_EQ(hidden, 1);

    browser->show();
    controller().closeTapped();
    browser->show(); // a present in between cancels the deferred dismissal
    settle();
    EXPECT_TRUE(controller().inWindow());
    EXPECT_EQ(hidden, 1);
}

TEST_F(EmbeddedBrowserTest, LoadErrorsShowOneAlertAtATime)
{
    // Set on the engine itself, because the factory copies its own flag only when it makes an
    // engine, and this one already exists.
    pages.last->holdLoads = true;
    browser->load("https://shop.test/");
    EXPECT_EQ(controller().pendingLoads(), 1);
    EXPECT_TRUE(controller().toolbar().spinning);
    // These two failures raise no alert but still end a load: the count goes from 1 to 0 with the
    // first and stays there with the second.
    engine().client->DidFailLoad("NSURLErrorDomain", -999);
    engine().client->DidFailLoad("WebKitErrorDomain", 102);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(controller().pendingLoads(), 0);
    EXPECT_FALSE(controller().toolbar().spinning);
    engine().client->DidFailLoad("NSURLErrorDomain", -1004);
    engine().client->DidFailLoad("NSURLErrorDomain", -1004);
    EXPECT_EQ(alerts, std::vector<std::string>{"Error/OK"}) << "one alert while it is up";
    EXPECT_EQ(controller().pendingLoads(), 0) << "never below 0";
}

TEST_F(EmbeddedBrowserTest, TheNextFailureAfterTheAlertWentShowsANewOne)
{
    // The responder now answers inside the call, so the alert is already down when the second
    // failure arrives.
    answerAlerts = true;
    engine().client->DidFailLoad("NSURLErrorDomain", -1004);
    engine().client->DidFailLoad("NSURLErrorDomain", -1004);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_FALSE(controller().errorAlertUp());
}

TEST_F(EmbeddedBrowserTest, ToolbarLayoutAndHistory)
{
    const auto& bar = controller().toolbar();
    EXPECT_EQ(bar.frame, (Rect{0, 0, 480, 44}));
    EXPECT_EQ(controller().webViewFrame(), (Rect{0, 44, 480, 276}));
    // Buttons are 30 wide with 15 between them, placed from the right edge: 480 - 15 - 30 = 435,
    // then 390, 345 and 300. The page takes the 320 - 44 = 276 below the bar.
    EXPECT_EQ(bar.share.frame, (Rect{435, 7, 30, 30}));
    EXPECT_EQ(bar.forward.frame.x, 390);
    EXPECT_EQ(bar.back.frame.x, 345);
    EXPECT_EQ(bar.reload.frame.x, 300);
    EXPECT_EQ(bar.spinnerFrame.x, 260);
    EXPECT_EQ(bar.close.frame.x, 15);
    EXPECT_EQ(bar.close.image, "halverydata/images/ads/ads_browser_back");
    EXPECT_EQ(bar.close.imageDown, "halverydata/images/ads/ads_browser_back_down");

    browser->load("https://a.test/");
    // A followed link adds an entry after the loaded page, which enables back; stepping back then
    // enables forward.
    engine().navigate("https://a.test/next", NavigationType::LinkClicked);
    EXPECT_TRUE(bar.back.enabled);
    EXPECT_FALSE(bar.forward.enabled);
    controller().backTapped();
    EXPECT_EQ(engine().loads.back(), "https://a.test/");
    EXPECT_TRUE(bar.forward.enabled);
    controller().refreshTapped();
    EXPECT_EQ(engine().reloads, 1);
}

TEST_F(EmbeddedBrowserTest, ThePadsShareSheetHasNoCancelButton)
{
    platform::ads::AdDeviceFacts facts;
    // The idiom is read when the sheet is built, so changing it after the browser was made still
    // takes effect.
    facts.padIdiom = true;
    platform::ads::SetAdDeviceFacts(facts);
    controller().actionTapped();
    EXPECT_EQ(*controller().actionSheet(), (std::vector<std::string>{"Open in Safari", "Copy link"}));
    // An index beyond the two buttons, as when the sheet is dismissed without a choice, must
    // neither open nor copy anything.
    controller().actionSheetDismissed(5);
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(platform::PasteboardText(), "");
}

} // namespace
