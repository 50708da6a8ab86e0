/*
 * Drives one ad web view through its public calls and through the fake page engine beneath it,
 * with no real browser. Commands enter as "js-call:" navigations, just as a page would send them;
 * results come out as scripts injected into the engine, as strings in the recorder, and as state
 * read from the controller. Both logs are emptied when taken, so a check sees what happened since
 * the last take. Animations and timers move when a test pumps the cloud clock, which is why a show
 * or hide is followed by settle() before its final effects are checked.
 */
#include "cloud/ads/WebView.h"
#include "cloud/ads/internal/AdWebViewController.h"
#include "cloud/ads/internal/BridgeScripts.h"
#include "cloud/ads/tests/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using adstest::FakePageEngine;
using platform::NavigationType;
using tmv::ads::WebView;
using tmv::ads::internal::AdWebViewController;
using tmv::ads::internal::closeButtonFrame;
using tmv::ads::internal::MraidState;
using tmv::ads::internal::Rect;

// The numbers follow the 480 by 320 screen that the fixture's constructor sets, so changing that
// screen means changing this text too. It is compared as an exact string, which makes key order
// and spacing part of the expectation.
const char READY_INLINE[] = "window.mraidbridge.fireChangeEvent({\"screenSize\":{\"width\":480,\"height\":320},"
                            "\"maxSize\":{\"width\":480,\"height\":320},\"support\":{\"inlineVideo\":\"true\"},"
                            "\"placementType\":\"inline\"});";

// Wraps a JSON object in the bridge call that a page receives. The caller's JSON must match byte
// for byte, including "true" as a quoted string where the bridge sends it that way.
std::string change(const std::string& json)
{
    return "window.mraidbridge.fireChangeEvent(" + json + ");";
}

// Turns callbacks into strings in arrival order, so one comparison covers which calls came, their
// arguments and their sequence. The view pointer is dropped, so calls from several views that
// share a recorder end up in one list.
struct Recorder : WebView::Listener
{
    void onWebViewPageLoaded(WebView*, bool success) override { calls.push_back(success ? "loaded" : "failed"); }
    void onWebViewLinkClicked(WebView*, const std::string& url) override { calls.push_back("link " + url); }
    void onNorvashTrackEvent(WebView*, const std::string& type, const std::string& id) override
    {
        calls.push_back("track " + type + " [" + id + "]");
    }
    void onWebViewExpanded(WebView*) override { calls.push_back("expanded"); }
    void onWebViewCollapsed(WebView*) override { calls.push_back("collapsed"); }
    void onWebViewHidden(WebView*) override { calls.push_back("hidden"); }

    // Hands over the log and leaves it empty. A test that skips this after setup would still find
    // the "loaded" entry of the first load in its next comparison.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

// Each test gets a fresh view without a frame, which the controller treats as full screen; tests
// of inline behaviour must set a frame first.
class AdWebViewTest : public ::testing::Test
{
protected:
    AdWebViewTest()
    {
        // Scale 1 on a 480 by 320 landscape screen keeps expected frames in whole units. A 50 unit
        // close button at the right edge, for example, starts at x = 480 - 50 = 430.
        platform::SetMainScreenScale(1.0f);
        platform::SetMainScreenBounds(480, 320);
        platform::SetInterfaceLandscape(true);
        view = new WebView;
        view->setListener(&recorder);
        // The engine is the one created most recently, so it has to be picked up right after its
        // view is made. A later WebView moves pages.last on, while this pointer keeps naming the
        // first view's engine.
        engine = pages.last;
    }
    ~AdWebViewTest() override { view = nullptr; }

    AdWebViewController& controller() { return view->controller(); }
    // An inline MRAID banner, loaded (state default).
    void loadInlineMraid(int x = 0, int y = 0, int w = 320, int h = 50)
    {
        // The frame is what makes the ad inline: without it the view counts as full screen and
        // refuses to expand. The fake engine finishes the load inside loadHTML() unless holdLoads
        // is set, so the state is already default on return, and the two takes below drop the
        // "loaded" entry and the setup scripts.
        view->setFrame(x, y, w, h);
        view->setRichMediaStandard("mraid");
        view->loadHTML("<html>ad</html>");
        recorder.take();
        engine->takeScripts();
    }
    // One pumped second is enough for the show and hide animations in these tests to end and for
    // their closing callbacks to run.
    void settle() { tmv::Cloud::update(1.0f); }
    // Returns the engine's verdict on the navigation: false means the view consumed it as a
    // command, true means the page may go there.
    bool call(const std::string& command) { return engine->navigate("js-call:" + command); }

    // Members are destroyed in reverse order, so the view, declared last, goes before the recorder
    // it reports to and the pages it was created from.
    adstest::FreshAdsState fresh;
    adstest::FakePages pages;
    FakePageEngine* engine = nullptr;
    Recorder recorder;
    lang::Ptr<WebView> view;
};

// Plain pages get no script, the other two standards get theirs. The takes between loads keep each
// check to the scripts of its own load.
TEST_F(AdWebViewTest, EachStandardInjectsItsBridgeBeforeTheLoad)
{
    view->setRichMediaStandard("html");
    view->load("https://ads.test/a");
    EXPECT_TRUE(engine->takeScripts().empty());

    view->setRichMediaStandard("norvash");
    view->load("https://ads.test/b");
    const std::vector<std::string> norvash = engine->takeScripts();
    ASSERT_EQ(norvash.size(), 1u);
    EXPECT_EQ(norvash[0], tmv::ads::internal::norvashBindingsScript());
    EXPECT_NE(norvash[0].find("callNativeFunction('track?type=click&id=' + linkId)"), std::string::npos);

    view->setRichMediaStandard("mraid");
    view->load("/sdcard/ad.html");
    const std::vector<std::string> mraid = engine->takeScripts();
    ASSERT_FALSE(mraid.empty());
    EXPECT_EQ(mraid[0], tmv::ads::internal::mraidPageScript());
    EXPECT_NE(mraid[0].find("var bridge = window.mraidbridge = {};"), std::string::npos);
    EXPECT_EQ(engine->loads.back(), "file:///sdcard/ad.html");
}

// The bytes E2 82 AC are the UTF-8 form of the euro sign, which shows that decoding works on bytes
// and keeps multi-byte characters whole. An unknown command and a "track" without parameters are
// still consumed, but neither reaches the listener.
TEST_F(AdWebViewTest, NorvashTrackCallsArePercentDecoded)
{
    view->setRichMediaStandard("norvash");
    view->load("https://ads.test/a");
    recorder.take();
    EXPECT_FALSE(call("track?type=click&id=a%20b"));
    EXPECT_FALSE(call("track?type=impression&id=%E2%82%AC"));
    EXPECT_FALSE(call("ping"));
    EXPECT_FALSE(call("track"));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"track click [a b]", "track impression [\xE2\x82\xAC]"}));
}

// Without a bridge, "js-call:" has no special meaning. As an ordinary navigation it is let
// through; as a clicked link it is stopped and handed to the listener like a web address.
TEST_F(AdWebViewTest, PlainPagesAreNotIntercepted)
{
    view->setRichMediaStandard("html");
    view->load("https://ads.test/a");
    recorder.take();
    EXPECT_TRUE(engine->navigate("js-call:track?type=click&id=1"));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(engine->navigate("js-call:track?type=click&id=1", NavigationType::LinkClicked));
    EXPECT_FALSE(engine->navigate("https://shop.test/", NavigationType::LinkClicked));
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"link js-call:track?type=click&id=1", "link https://shop.test/"}));
}

TEST_F(AdWebViewTest, AnMraidPageGetsItsStateAndReadyWhenLoaded)
{
    view->setFrame(0, 0, 320, 50);
    view->setRichMediaStandard("mraid");
    engine->takeScripts();
    // Holding the load keeps the controller in Loading, so the test decides when the page finishes
    // and can look at the state in between.
    engine->holdLoads = true;
    view->loadHTML("<html>ad</html>");
    EXPECT_EQ(controller().state(), MraidState::Loading);
    engine->takeScripts();
    engine->client->DidFinishLoad();
    engine->client->DidFinishLoad();
    // Order matters to the page: it learns its state first, then its sizes and placement type, and
    // gets the ready event last, when those values are in place. The second finish adds no scripts
    // either.
    EXPECT_EQ(engine->takeScripts(), (std::vector<std::string>{change("{\"state\":\"default\"}"), READY_INLINE,
                                                               "window.mraidbridge.fireReadyEvent();"}));
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"loaded"}) << "a second finish reports nothing";
}

// Four failures and one finish give three entries. Code -999 is Foundation's cancelled request,
// which is no real failure, so the two after it make the two "failed" entries. Once a load has
// succeeded, a late failure is dropped.
TEST_F(AdWebViewTest, FailedLoadsAreReportedUntilOneSucceeds)
{
    engine->holdLoads = true;
    view->load("https://ads.test/a");
    engine->client->DidFailLoad("NSURLErrorDomain", -999);
    engine->client->DidFailLoad("NSURLErrorDomain", -1004);
    engine->client->DidFailLoad("NSURLErrorDomain", -1001);
    engine->client->DidFinishLoad();
    engine->client->DidFailLoad("NSURLErrorDomain", -1001);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"failed", "failed", "loaded"}));
}

// An empty url expands the page itself instead of opening a second one. The width and height of
// 100 in the command have no effect: the frame becomes the whole 480 by 320 screen, and closing
// brings back the 320 by 50 banner.
TEST_F(AdWebViewTest, OnePartExpandAndCollapse)
{
    loadInlineMraid(0, 0, 320, 50);
    EXPECT_FALSE(call("expand?url=&width=100&height=100&useCustomClose=false"));
    EXPECT_EQ(controller().state(), MraidState::Expanded);
    EXPECT_EQ(controller().frame(), (Rect{0, 0, 480, 320}));
    EXPECT_FLOAT_EQ(controller().backgroundAlpha(), 0.5f);
    ASSERT_TRUE(controller().closeButton());
    EXPECT_EQ(controller().closeButton()->frame, (Rect{430, 0, 50, 50}));
    EXPECT_EQ(controller().closeButton()->image, "halverydata/images/ads/ads_close");
    const std::vector<std::string> scripts = engine->takeScripts();
    EXPECT_EQ(scripts.front(), change("{\"state\":\"expanded\"}"));
    // The position report is searched for anywhere in the list, since only the state change has a
    // fixed place, at the front.
    EXPECT_NE(std::find(scripts.begin(), scripts.end(),
                        change("{\"currentPosition\":{\"x\":0,\"y\":0,\"width\":480,\"height\":320}}")),
              scripts.end());
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"expanded"});

    EXPECT_FALSE(call("expand"));
    EXPECT_TRUE(recorder.calls.empty()) << "expand while expanded changes nothing";

    controller().onCloseClicked();
    EXPECT_EQ(controller().state(), MraidState::Default);
    EXPECT_EQ(controller().frame(), (Rect{0, 0, 320, 50}));
    EXPECT_FALSE(controller().closeButton());
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"collapsed"});
}

TEST_F(AdWebViewTest, ExpandIsRefusedFullScreenAndWhileLoading)
{
    view->setRichMediaStandard("mraid");
    view->loadHTML("<html>ad</html>");
    recorder.take();
    call("expand?url=");
    // No frame was set, so the ad already fills the screen and has nothing to expand into.
    EXPECT_EQ(controller().state(), MraidState::Default) << "full screen";

    lang::Ptr<WebView> inlineView = new WebView;
    inlineView->setListener(&recorder);
    FakePageEngine* second = pages.last;
    // Must be set before loadHTML(), or the load would finish at once and the view would leave
    // Loading before the command arrives.
    second->holdLoads = true;
    inlineView->setFrame(0, 0, 320, 50);
    inlineView->setRichMediaStandard("mraid");
    inlineView->loadHTML("<html>ad</html>");
    second->navigate("js-call:expand?url=");
    EXPECT_EQ(inlineView->controller().state(), MraidState::Loading);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(AdWebViewTest, TwoPartExpandLoadsTheSecondPartAndClosingItCollapsesTheParent)
{
    loadInlineMraid();
    // The address is percent-encoded so that its own characters cannot be mistaken for the
    // separators of the command; "%20" comes back as a space in the loaded URL. The 1 by 1 size is
    // carried along but not checked here.
    call("expand?url=https%3A%2F%2Fads.test%2Fpart%202.html&width=1&height=1&useCustomClose=true");
    AdWebViewController* child = controller().child();
    ASSERT_NE(child, nullptr);
    FakePageEngine* childEngine = pages.last;
    EXPECT_EQ(childEngine->loads.back(), "https://ads.test/part 2.html");
    EXPECT_EQ(child->state(), MraidState::Expanded) << "a second part loads into expanded";
    EXPECT_TRUE(child->customClose());
    ASSERT_TRUE(child->closeButton());
    EXPECT_EQ(child->closeButton()->image, "") << "the page draws its own close control";
    EXPECT_TRUE(child->visible());
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"expanded"});

    // Closing comes from the second page, yet the parent is what returns to default and reports
    // "collapsed". The parent drops its child on the way, so the child pointer must not be used
    // after this line.
    childEngine->navigate("js-call:close");
    EXPECT_EQ(controller().state(), MraidState::Default);
    EXPECT_EQ(controller().child(), nullptr);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"collapsed"});
    settle();
}

TEST_F(AdWebViewTest, ASecondPartOrVideoMustBeAWebAddress)
{
    std::vector<std::string> videos;
    // The launcher is set through a free function and outlives the test, while the lambda refers
    // to a local vector. It therefore has to be reset before the vector goes; the loop uses EXPECT
    // rather than ASSERT, so a failed check cannot skip that reset.
    tmv::ads::internal::setMraidVideoLauncher([&](const std::string& url, const std::string&)
                                              { videos.push_back(url); });
    loadInlineMraid();
    const size_t engines = pages.all.size();
    // Capturing starts after the banner has loaded, so the five entries counted below come from
    // the five refused commands alone.
    cloudtest::LogCapture log;
    for (const char* command : {"expand?url=file%3A%2F%2F%2Fetc%2Fpasswd", "expand?url=%2Fetc%2Fpasswd",
                                "expand?url=javascript%3Aalert(1)", "playVideo?url=file%3A%2F%2F%2Fv.mp4",
                                "playVideo?url=javascript%3Ax"})
    {
        call(command);
        EXPECT_EQ(controller().state(), MraidState::Default) << command;
    }
    tmv::ads::internal::setMraidVideoLauncher(nullptr);
    EXPECT_EQ(pages.all.size(), engines) << "no second part was made";
    EXPECT_TRUE(videos.empty());
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(log.entries().size(), 5u) << "one line each";
}

TEST_F(AdWebViewTest, ResizeClampsToTheScreenUnlessOffscreenIsAllowed)
{
    struct Case
    {
        const char* args;
        Rect frame;
    };
    // With clamping, width 5000 becomes 480 and x = -3 becomes 0; width 0 is raised to 1. A 100 by
    // 80 ad at (450, 300) keeps its size and is pushed back to x = 480 - 100 = 380 and y = 320 -
    // 80 = 240. With offscreen allowed, the frame is taken as given.
    const Case cases[] = {
        {"width=5000&height=60&offsetX=-3&offsetY=10&customClosePosition=top-left&allowOffscreen=false",
         {0, 10, 480, 60}},
        {"width=0&height=60&offsetX=5&offsetY=5&allowOffscreen=false", {5, 5, 1, 60}},
        {"width=100&height=80&offsetX=450&offsetY=300&allowOffscreen=false", {380, 240, 100, 80}},
        {"width=5000&height=60&offsetX=-3&offsetY=10&allowOffscreen=true", {-3, 10, 5000, 60}},
    };
    for (const Case& c : cases)
    {
        loadInlineMraid(0, 0, 320, 50);
        EXPECT_FALSE(call(std::string("resize?") + c.args));
        EXPECT_EQ(controller().state(), MraidState::Resized) << c.args;
        EXPECT_EQ(controller().frame(), c.frame) << c.args;
        // The commands say nothing of a custom close control; resizing turns it on by itself.
        EXPECT_TRUE(controller().customClose());
        EXPECT_EQ(engine->takeScripts().back(), change("{\"state\":\"resized\"}"));
        // The old view is left in the resized state, so the next case starts on a new one. The
        // engine pointer must follow it, or commands would go to the previous page.
        view = new WebView;
        view->setListener(&recorder);
        engine = pages.last;
    }
}

TEST_F(AdWebViewTest, ResizeTakesItsCloseGravityAndExpandAfterResizeRestoresTheFirstFrame)
{
    loadInlineMraid(10, 20, 320, 50);
    call("resize?width=200&height=100&offsetX=0&offsetY=0&customClosePosition=bottom-left&allowOffscreen=false");
    EXPECT_EQ(controller().closeGravity(), 10);
    // Button frames are relative to the ad, not to the screen: at the bottom of a 100 high ad, y
    // is 100 - 50 = 50.
    EXPECT_EQ(controller().closeButton()->frame, (Rect{0, 50, 50, 50}));
    // Expanding from resized must not overwrite the saved frame with the 200 by 100 one. Closing
    // then goes straight to the first frame and not back to the resized one.
    call("expand?url=");
    call("close");
    EXPECT_EQ(controller().frame(), (Rect{10, 20, 320, 50})) << "the frame before the resize stays saved";
}

TEST_F(AdWebViewTest, UseCustomCloseInDefaultAndExpanded)
{
    loadInlineMraid();
    // In default the flag is only remembered, as there is no button to change. While expanded, the
    // same command changes the existing button on the spot by clearing its images.
    call("useCustomClose?useCustomClose=true");
    EXPECT_TRUE(controller().customClose());
    EXPECT_FALSE(controller().closeButton()) << "no button in state default";
    call("useCustomClose?useCustomClose=false");
    call("expand?url=&useCustomClose=false");
    ASSERT_TRUE(controller().closeButton());
    EXPECT_EQ(controller().closeButton()->image, "halverydata/images/ads/ads_close");
    call("useCustomClose?useCustomClose=true");
    EXPECT_EQ(controller().closeButton()->image, "") << "an invisible tap area over the page's own control";
    EXPECT_EQ(controller().closeButton()->imageDown, "");
}

TEST_F(AdWebViewTest, CloseInDefaultHidesTheAdAndLinksAndVideosGoOn)
{
    std::vector<std::string> videos;
    tmv::ads::internal::setMraidVideoLauncher([&](const std::string& url, const std::string& properties)
                                              { videos.push_back(url + " " + properties); });
    loadInlineMraid();
    view->present();
    // The page is told it is viewable when the show has finished, so the clock must be pumped
    // before the script is there to read. The same holds for the hide further down.
    settle();
    EXPECT_EQ(engine->takeScripts().back(), change("{\"viewable\":\"true\"}"));
    call("open?url=https%3A%2F%2Fshop.test%2F%3Fa%3D1");
    // An empty address is dropped, which is why the recorder holds one link and not two.
    call("open?url=");
    call("playVideo?url=https%3A%2F%2Fads.test%2Fv.mp4");
    EXPECT_EQ(videos, std::vector<std::string>{"https://ads.test/v.mp4 {\"userClosable\": true, \"linkDisabled\": "
                                               "true, \"rewardable\": true}"});
    tmv::ads::internal::setMraidVideoLauncher(nullptr);
    // In default there is nothing to collapse to, so close hides the whole ad. The state changes
    // at once; visible() and the "viewable" script are checked after the pump.
    call("close");
    EXPECT_EQ(controller().state(), MraidState::Hidden);
    settle();
    EXPECT_FALSE(controller().visible());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"link https://shop.test/?a=1", "hidden"}));
    EXPECT_EQ(engine->takeScripts().back(), change("{\"viewable\":\"false\"}"));
    call("close");
    EXPECT_TRUE(recorder.calls.empty()) << "close while hidden is ignored";
}

TEST(AdWebViewLayout, CloseButtonFrames)
{
    struct Case
    {
        const char* position;
        float w, h;
        bool pad;
        Rect frame;
    };
    // Button size is 60 on a pad and 50 otherwise. Centring halves what is left: (1024 - 60) / 2 =
    // 482 and (768 - 60) / 2 = 354. On the odd width, (481 - 50) / 2 = 215.5 is cut down to 215.
    // An unknown position falls back to top-right.
    const Case cases[] = {
        {"center", 1024, 768, true, {482, 354, 60, 60}}, {"bottom-left", 480, 320, false, {0, 270, 50, 50}},
        {"top-right", 480, 320, false, {430, 0, 50, 50}}, {"top-left", 480, 320, false, {0, 0, 50, 50}},
        {"bottom-center", 481, 320, false, {215, 270, 50, 50}}, {"nowhere", 480, 320, false, {430, 0, 50, 50}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(closeButtonFrame(tmv::ads::internal::closeGravityOf(c.position), c.w, c.h, c.pad), c.frame)
            << c.position;
    }
}

// Four views, each with its own properties, are presented in turn. Each is given time to finish
// hiding before the next one appears.
TEST_F(AdWebViewTest, UIPropertiesChooseAnimationsAndTheTimedCloseButton)
{
    view->setFrame(0, 0, 320, 50);
    view->setUIProperties(R"({"animation":"fade-in"})");
    view->load("https://ads.test/a");
    view->present();
    EXPECT_EQ(controller().lastAnimation(), "fade-in");
    settle();
    view->dismiss(true);
    EXPECT_EQ(controller().lastAnimation(), "none") << "fade-in vanishes at once";
    settle();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"loaded", "hidden"}));

    // This view has no frame and so is full screen, where a close button would normally show. With
    // userClosable false there is neither a button nor a timer that would bring one.
    lang::Ptr<WebView> full = new WebView;
    full->setUIProperties(R"({"userClosable":false})");
    full->load("https://ads.test/b");
    full->present();
    settle();
    EXPECT_FALSE(full->controller().closeButton());
    EXPECT_FALSE(full->controller().closeTimerRunning());
    full->dismiss(false);
    settle();

    lang::Ptr<WebView> wrongType = new WebView;
    // The time is a string where a number is expected. Reading stops there, so userClosable false
    // is not applied either and both settings keep their defaults: closable, with a wait of 0
    // seconds.
    wrongType->setUIProperties(R"({"minViewTimeSeconds":"3","userClosable":false})");
    EXPECT_EQ(wrongType->controller().closeTimeoutSeconds(), 0);
    EXPECT_TRUE(wrongType->controller().closable()) << "reading stopped at the bad value";
    wrongType->present();
    EXPECT_TRUE(wrongType->controller().closeButton()) << "shown at once";
    wrongType->dismiss(false);
    settle();

    lang::Ptr<WebView> timed = new WebView;
    timed->setUIProperties(R"({"minViewTimeSeconds":2,"scrollable":true})");
    EXPECT_TRUE(timed->controller().scrollable());
    timed->present();
    EXPECT_FALSE(timed->controller().closeButton());
    EXPECT_TRUE(timed->controller().closeTimerRunning());
    // The wait is 2 seconds: after 1.0 the button is still absent, and at 1.0 + 1.5 = 2.5 the
    // timer has fired and the button fades in.
    tmv::Cloud::update(1.0f);
    EXPECT_FALSE(timed->controller().closeButton());
    tmv::Cloud::update(1.5f);
    ASSERT_TRUE(timed->controller().closeButton());
    EXPECT_EQ(timed->controller().lastAnimation(), "close-button-fade-in");
    timed->controller().onCloseClicked();
    settle();
    EXPECT_FALSE(timed->controller().visible());
}

TEST_F(AdWebViewTest, AnAdHiddenWhileItIsStillAppearingIsReportedHidden)
{
    view->setFrame(0, 0, 320, 50);
    view->setRichMediaStandard("mraid");
    view->load("https://ads.test/a");
    recorder.take();
    view->present();
    // No time is pumped between the two calls, so the hide cuts into the show animation. The
    // listener must still get exactly one "hidden", and the last thing the page hears must be that
    // it is not viewable.
    view->dismiss(true);
    settle();
    EXPECT_FALSE(controller().visible());
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"hidden"});
    EXPECT_EQ(engine->takeScripts().back(), change("{\"viewable\":\"false\"}"));
}

TEST_F(AdWebViewTest, ADismissalOfAViewNotOnScreenReportsItHidden)
{
    view->load("https://ads.test/a");
    recorder.take();
    // The view was never presented, so there is no animation to wait for and the report comes
    // inside the call, without settle(). A caller waiting for "hidden" is thus never left hanging.
    view->dismiss(true);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"hidden"});
}

} // namespace
