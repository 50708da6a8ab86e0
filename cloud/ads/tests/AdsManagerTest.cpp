/*
 * Runs the ads manager against a local fake cloud, from adding a placement and fetching its ad to
 * showing, rotating, click handling, tracking and rewards. Answers are chosen by placement name,
 * and the manager's callbacks are recorded as values that tests search or take. Two clocks are
 * kept apart: pumped time drives timers, while nowMillis is the time of day the manager reads to
 * judge ages and gaps. Requests and results need real time to travel, so tests either wait for an
 * expected callback or call settle() before claiming that nothing more happened.
 */
#include "cloud/ads/AdsManager.h"
#include "cloud/ads/tests/AdsTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using adstest::answer;
using adstest::pumpUntil;
using tmv::ads::Manager;

// One callback in a form that can be compared. Equality covers all four fields, so an expected
// call must fill in unused ones with the same 0 or "" that the recorder writes.
struct Call
{
    std::string what;
    std::string placement;
    int value = 0;
    std::string text;
    bool operator==(const Call& o) const = default;
};

// Lets GoogleTest print a readable call when a comparison of recorded calls fails, instead of raw
// bytes.
[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << c.what << "(" << c.placement << "," << c.value << "," << c.text << ")";
}

// Serves as both listeners at once, so state changes and rewards land in a single list and their
// relative order is kept.
class RecordingManagerListener : public Manager::Listener, public tmv::ads::RewardListener
{
public:
    void onStateChanged(const std::string& placement, int state) override
    {
        calls.push_back({"state", placement, state, ""});
    }
    void onSizeChanged(const std::string& placement, int width, int height) override
    {
        // Packs both sizes into one number: 320 by 50 becomes 3200050. This stays unambiguous as
        // long as the height is below 10000.
        calls.push_back({"size", placement, width * 10000 + height, ""});
    }
    bool onActionInvoked(const std::string& placement, const std::string& action) override
    {
        calls.push_back({"action", placement, 0, action});
        // The return value tells the manager whether the game handled the action. Tests set it
        // beforehand to steer whether the fallback link is followed.
        return handleActions;
    }
    void onRewardChanged(const std::string& placement, int result, const std::string& voucherId) override
    {
        calls.push_back({"reward", placement, result, voucherId});
    }

    // Looks through everything since the last take(), so a call from an earlier step also counts.
    // To prove that something happens again, empty the list first.
    bool saw(const Call& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<Call> take() { return std::exchange(calls, {}); }

    bool handleActions = false;
    std::vector<Call> calls;
};

// A banner ad for the game's renderer, with extra members as JSON text.
std::string bannerJson(const std::string& creativeUrl, const std::string& extra = "")
{
    // The raw string ends inside the opening quote of "content", and the closing quote is added
    // after the URL. Extra members go in after a comma: passing "priority":"5" yields
    // ..."content":"URL","priority":"5"}. Neither argument is escaped, so both must already be
    // valid JSON text.
    return R"({"type":"ad","adType":"banner","contentType":"image","adId":"ad-1","linkId":"link-1","content":")" +
           creativeUrl + "\"" + (extra.empty() ? "" : "," + extra) + "}";
}

// Every test starts with a working manager whose placements get a plain banner unless serve() has
// set another answer for their name.
class AdsManagerTest : public adstest::AdsFixture
{
protected:
    AdsManagerTest()
    {
        creative = ads.serveCreative("b.png", "png-bytes", "image/png");
        // Answers by placement name ("ctx"); the default is a plain banner.
        cloud.handle("POST", ads.route("ad"),
                     [this](const fakecloud::ReceivedRequest& request)
                     {
                         std::string ctx;
                         for (const auto& [name, value] : request.form())
                             if (name == "ctx")
                                 ctx = value;
                         // The answers are read here while a request is handled and written by
                         // serve() from the test, so both sides hold the same lock.
                         std::lock_guard<std::mutex> lock(answersLock);
                         const auto found = answers.find(ctx);
                         return found != answers.end() ? found->second : answer(200, bannerJson(creative));
                     });
        manager = std::make_unique<Manager>(identity.get());
        // The lambda reads the member on each call, so a test moves the time of day simply by
        // assigning nowMillis.
        manager->setClockForTests([this] { return nowMillis; });
        manager->setListener(&listener);
        manager->setRewardListener(&listener);
    }

    // The manager holds plain pointers to the listener and the renderer, so it is taken down while
    // these, and the fake cloud of the base class, are still alive.
    ~AdsManagerTest() override { manager.reset(); }

    void serve(const std::string& placement, const fakecloud::Answer& a)
    {
        // May be called again in the middle of a test: the new answer applies from the next
        // request, and an ad already delivered is unaffected.
        std::lock_guard<std::mutex> lock(answersLock);
        answers[placement] = a;
    }

    int adRequestsFor(const std::string& placement)
    {
        int count = 0;
        for (const auto& form : ads.adForms())
            for (const auto& [name, value] : form)
                count += name == "ctx" && value == placement;
        return count;
    }

    bool waitFor(const Call& call)
    {
        // Returns at once if the call is already in the list; it does not ask for a new one.
        return pumpUntil([&] { return listener.saw(call); });
    }

    // Adds a renderer placement and waits until its ad is ready.
    void addReady(const std::string& placement)
    {
        manager->addPlacement(placement, &renderer);
        // ASSERT leaves this helper only, not the calling test. A test goes on after a failed
        // wait, with the failure recorded.
        ASSERT_TRUE(waitFor({"state", placement, tmv::ads::Ready, ""}));
    }

    tmv::ads::View* viewOf(const std::string& placement)
    {
        // Null both for an unknown placement and for one whose ad has no view yet, so use it after
        // addReady(). The pointer is not owned, and a refetch may replace the view behind it.
        const tmv::ads::Ad* ad = manager->placement(placement);
        return ad ? ad->view.get() : nullptr;
    }

    // Lets pumped time pass in one-second steps.
    void pass(int seconds)
    {
        // Small steps let a timer fire close to its due second and let one timer's effect start
        // the next, which a single large step would blur.
        for (int i = 0; i < seconds; ++i)
            tmv::Cloud::update(1.0f);
    }

    // Pumps without letting pumped time pass, long enough for queued
    // requests to reach the fake cloud and their results to come back.
    void settle()
    {
        // Waits 300 ms of real time while pumping steps of zero, so retry and rotation timers
        // stand still. This is what gives meaning to checks that a request was not sent.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end)
        {
            tmv::Cloud::update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string creative;
    std::mutex answersLock;
    std::map<std::string, fakecloud::Answer> answers;
    adstest::FakePages pages;
    adstest::RecordingLauncher launcher;
    adstest::RecordingRenderer renderer;
    RecordingManagerListener listener;
    // Milliseconds, and not moved by pass(): pumped seconds leave it where it is until a test
    // changes it.
    int64_t nowMillis = 1000000;
    std::unique_ptr<Manager> manager;
};

TEST_F(AdsManagerTest, ASecondAddPlacementOfANameChangesNothing)
{
    addReady("a");
    adstest::RecordingRenderer other;
    // Neither overload replaces the first registration. Had the second taken effect, the width
    // would be 3; it stays 0, as for any placement made with a renderer.
    manager->addPlacement("a", &other);
    manager->addPlacement("a", 1, 2, 3, 4);
    manager->addPlacement("", &other);
    pass(1);
    EXPECT_EQ(adRequestsFor("a"), 1);
    EXPECT_EQ(manager->placement("a")->renderer, &renderer);
    EXPECT_EQ(manager->placement("a")->width, 0);
    EXPECT_EQ(manager->placement(""), nullptr);
}

TEST_F(AdsManagerTest, ShowBeforeReadyAndWhileShownReturnsFalse)
{
    EXPECT_FALSE(manager->showAd("unknown"));
    manager->addPlacement("a", &renderer);
    // Too early, and the refusal is not kept as a wish: when the ad becomes ready it stays hidden
    // until showAd() is called again.
    EXPECT_FALSE(manager->showAd("a"));
    ASSERT_TRUE(waitFor({"state", "a", tmv::ads::Ready, ""}));
    // Not a rotating banner: the caller asks again.
    EXPECT_FALSE(viewOf("a")->isVisible());
    EXPECT_TRUE(manager->showAd("a"));
    EXPECT_TRUE(listener.saw({"state", "a", tmv::ads::Shown, ""}));
    EXPECT_FALSE(manager->showAd("a"));
    manager->hideAd("a");
    EXPECT_TRUE(listener.saw({"state", "a", tmv::ads::Hidden, ""}));
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"show a", "hide a"}));
}

TEST_F(AdsManagerTest, OnlyAHigherPriorityTakesTheScreen)
{
    serve("a", answer(200, bannerJson(creative, R"("priority":"5")")));
    serve("b", answer(200, bannerJson(creative, R"("priority":"5")")));
    serve("c", answer(200, bannerJson(creative, R"("priority":"6")")));
    addReady("a");
    addReady("b");
    addReady("c");
    // Equal priority is not enough: with "a" at 5 on screen, "b" at 5 is refused, while "c" at 6
    // hides "a" and takes its place.
    ASSERT_TRUE(manager->showAd("a"));
    EXPECT_FALSE(manager->showAd("b"));
    EXPECT_TRUE(viewOf("a")->isVisible());
    EXPECT_TRUE(manager->showAd("c"));
    EXPECT_FALSE(viewOf("a")->isVisible());
    EXPECT_TRUE(viewOf("c")->isVisible());
}

TEST_F(AdsManagerTest, AFailedFetchRetriesOnThePumpedClock)
{
    // Both placements fail, for different reasons: "a" by an error status, "b" by a good answer
    // that carries no ad. They differ in what follows, as only "a" is tried again.
    serve("a", answer(500));
    serve("b", answer(200, R"({"nextAvailableSeconds":"0"})"));
    manager->addPlacement("a", &renderer);
    manager->addPlacement("b", &renderer);
    ASSERT_TRUE(waitFor({"state", "a", tmv::ads::Failed, ""}));
    ASSERT_TRUE(waitFor({"state", "b", tmv::ads::Failed, ""}));
    // The retry comes after 60 pumped seconds. At 59 there is still one request, and settle()
    // makes sure that a second one, had it been queued, would have arrived. The good answer must
    // be in place before the last second passes.
    pass(59);
    settle();
    EXPECT_EQ(adRequestsFor("a"), 1);
    serve("a", answer(200, bannerJson(creative)));
    pass(1);
    EXPECT_TRUE(waitFor({"state", "a", tmv::ads::Ready, ""}));
    EXPECT_EQ(adRequestsFor("a"), 2);
    // "nextAvailableSeconds" 0 sets no retry.
    pass(120);
    settle();
    EXPECT_EQ(adRequestsFor("b"), 1);
}

TEST_F(AdsManagerTest, ASpentDisplayCounterFetchesThePassbackAtOnce)
{
    serve("a", answer(200, bannerJson(creative, R"("configCounter":"3","passback":"pb-7")")));
    addReady("a");
    for (int shown = 0; shown < 3; ++shown)
    {
        ASSERT_TRUE(manager->showAd("a")) << shown;
        manager->hideAd("a");
        settle();
        // A counter of 3 allows three displays: after the first and second hide there is still one
        // request, after the third there are two. settle() lets no pumped time pass, so the new
        // fetch cannot come from a retry timer.
        EXPECT_EQ(adRequestsFor("a"), shown < 2 ? 1 : 2) << shown;
    }
    ASSERT_TRUE(pumpUntil([&] { return adRequestsFor("a") == 2; }));
}

TEST_F(AdsManagerTest, ARotatingBannerCyclesAndWaitsAfterAnyHide)
{
    serve("a", answer(200, bannerJson(creative, R"("adDisplaySeconds":"10","adDisplayIntervalSeconds":"30")")));
    addReady("a");
    ASSERT_TRUE(manager->showAd("a"));
    // Shown for 10 seconds and away for 30: visible at 9, hidden at 10, still hidden 29 seconds
    // later and back at 30.
    pass(9);
    EXPECT_TRUE(viewOf("a")->isVisible());
    pass(1);
    EXPECT_FALSE(viewOf("a")->isVisible());
    pass(29);
    EXPECT_FALSE(viewOf("a")->isVisible());
    pass(1);
    EXPECT_TRUE(viewOf("a")->isVisible());
    // A hide by the caller ends the cycle. Even 40 pumped seconds, more than the interval, do not
    // bring the banner back without a new showAd().
    manager->hideAd("a");
    pass(40);
    EXPECT_FALSE(viewOf("a")->isVisible());

    // 12 s after the last hide the banner waits the remaining 18 s.
    nowMillis += 12000;
    // False here means not now rather than refused: the call starts a wait of 30 - 12 = 18
    // seconds, and the banner then appears by itself. The 12 comes from nowMillis, which the 40
    // pumped seconds above did not move.
    EXPECT_FALSE(manager->showAd("a"));
    pass(17);
    EXPECT_FALSE(viewOf("a")->isVisible());
    pass(1);
    EXPECT_TRUE(viewOf("a")->isVisible());
}

TEST_F(AdsManagerTest, SessionStartRefreshesOnlyAdsOlderThanAnHour)
{
    addReady("a");
    const struct
    {
        int64_t age;
        // The limit is one hour in milliseconds and is exclusive: an ad aged exactly 3600000 is
        // kept, and one millisecond more causes a second request.
        int requests;
    } cases[] = {{3600000, 1}, {3600001, 2}};
    // Ages count from the moment the ad arrived, so this is read once, before the loop starts
    // moving the clock.
    const int64_t arrived = nowMillis;
    for (const auto& c : cases)
    {
        nowMillis = arrived + c.age;
        manager->startSession();
        settle();
        EXPECT_EQ(adRequestsFor("a"), c.requests) << c.age;
    }
}

TEST_F(AdsManagerTest, RewardedVideoProgressClaimsAtNinetySixPercent)
{
    ads.setAnswers("track/video", {answer(200, R"({"voucher":{"id":"v-9"}})")});
    serve("a", answer(200, bannerJson(creative, R"("rewardable":"true")")));
    addReady("a");
    tmv::ads::View* view = viewOf("a");
    // Calls the view's listener directly, the way a playing view would report its progress to the
    // manager.
    view->listener->trackVideoProgress(view, 95, "");
    EXPECT_TRUE(listener.saw({"reward", "a", tmv::ads::NotCompleted, ""}));
    // The report at 95 is sent and its answer even carries a voucher, so the wait shows that a
    // result below the limit is ignored rather than merely late.
    settle();
    EXPECT_FALSE(listener.saw({"reward", "a", tmv::ads::Granted, "v-9"}));
    view->listener->trackVideoProgress(view, 96, "");
    EXPECT_TRUE(listener.saw({"reward", "a", tmv::ads::Pending, ""}));
    ASSERT_TRUE(waitFor({"reward", "a", tmv::ads::Granted, "v-9"}));
    const auto reports = cloud.received("POST", ads.route("track/video"));
    // Both the 95 and the 96 report reached the cloud; only the second one counted as a claim.
    ASSERT_EQ(reports.size(), 2u);

    // A failed claim.
    ads.setAnswers("track/video", {answer(400)});
    // Progress -1 leads to a claim as well, and the error status turns it into ClaimFailed instead
    // of Granted.
    view->listener->trackVideoProgress(view, -1, "");
    ASSERT_TRUE(waitFor({"reward", "a", tmv::ads::ClaimFailed, ""}));
}

TEST_F(AdsManagerTest, ARewardedAdOfAnotherKindReportsItsImpressionWhenHidden)
{
    serve("a", answer(200, bannerJson(creative, R"("rewardable":"true")")));
    addReady("a");
    tmv::ads::View* view = viewOf("a");
    // For a rewardable ad that is not a video, the impression doubles as the reward claim. It is
    // held back when the view reports it and goes out when the ad is hidden, once.
    view->listener->trackImpression(view, "");
    settle();
    EXPECT_TRUE(cloud.received("POST", ads.route("track/image")).empty());
    ASSERT_TRUE(manager->showAd("a"));
    manager->hideAd("a");
    EXPECT_TRUE(listener.saw({"reward", "a", tmv::ads::Pending, ""}));
    // The voucher id is empty because the default tracking answer is used here, not one that names
    // a voucher.
    ASSERT_TRUE(waitFor({"reward", "a", tmv::ads::Granted, ""}));
    EXPECT_EQ(cloud.received("POST", ads.route("track/image")).size(), 1u);

    // Click reports never claim a reward.
    listener.take();
    view->listener->trackClick(view, "");
    ASSERT_TRUE(pumpUntil([&] { return !cloud.received("POST", ads.route("track/link")).empty(); }));
    settle();
    EXPECT_TRUE(listener.take().empty());
}

// One clicked link with the listener's answer and the three places where its effect can show up;
// "" means that nothing may happen there.
struct LinkCase
{
    const char* link;
    bool embeddable;
    bool handled;
    const char* action;    // asked of the listener, "" for none
    const char* opened;    // through the system, "" for none
    const char* inBrowser; // loaded in the in-app browser, "" for none
};

TEST_F(AdsManagerTest, ClickedLinksFollowTheActionAndFallbackRules)
{
    // A norvash link holds an action and, after ";", an optional fallback. A handled action stops
    // there; otherwise the fallback opens in the in-app browser if embeddable, else through the
    // system. With no action before the ";", the listener is not asked. Fallbacks that are no web
    // address are dropped, and a market link goes to the system even when embeddable.
    const LinkCase cases[] = {
        {"norvash://garage;https://shop.example/x", false, true, "garage", "", ""},
        {"norvash://garage;https://shop.example/x", false, false, "garage", "https://shop.example/x", ""},
        {"norvash://garage;https://shop.example/x", true, false, "garage", "", "https://shop.example/x"},
        {"norvash://garage", false, false, "garage", "", ""},
        {"norvash://;https://shop.example/y", false, false, "", "https://shop.example/y", ""},
        {"norvash://store;file:///etc/passwd", false, false, "store", "", ""},
        {"norvash://store;javascript:alert(1)", false, false, "store", "", ""},
        {"market://details?id=1", true, false, "", "market://details?id=1", ""},
        {"https://example.com/p", false, false, "", "https://example.com/p", ""},
    };
    platform::SetInstalledURLSchemes({"market"});
    addReady("a");
    tmv::ads::View* view = viewOf("a");
    for (const LinkCase& c : cases)
    {
        // Every case starts with the ad on screen, since a handled action hides it and the last
        // check of the loop looks for that Hidden state.
        manager->showAd("a");
        listener.take();
        launcher.opened.clear();
        // A grown number of page engines is the sign that the in-app browser was opened; its
        // address is then read from the newest engine.
        const std::size_t pagesBefore = pages.all.size();
        listener.handleActions = c.handled;
        view->listener->openLink(view, c.link, c.embeddable);
        const std::vector<Call> calls = listener.take();
        const bool asked = !calls.empty() && calls[0].what == "action";
        EXPECT_EQ(asked ? calls[0].text : "", c.action) << c.link;
        EXPECT_EQ(launcher.opened.empty() ? "" : launcher.opened[0], c.opened) << c.link;
        const bool browserOpened = pages.all.size() > pagesBefore;
        EXPECT_EQ(browserOpened ? pages.last->loads.back() : "", c.inBrowser) << c.link;
        // The ad is hidden exactly when the listener handled the action. Following a fallback
        // leaves it on screen.
        EXPECT_EQ(!calls.empty() && calls.back() == (Call{"state", "a", tmv::ads::Hidden, ""}), c.handled) << c.link;
        manager->hideAd("a");
    }
}

TEST_F(AdsManagerTest, AViewOfNoPlacementNeverAsksTheListener)
{
    addReady("a");
    tmv::ads::View* view = viewOf("a");
    listener.handleActions = true;
    listener.take();
    // With a null view there is no placement to name in the question, so the action is skipped
    // even though the listener would have accepted it, and the fallback is opened.
    view->listener->openLink(nullptr, "norvash://garage;https://shop.example/z", false);
    EXPECT_TRUE(listener.take().empty());
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{"https://shop.example/z"}));
}

TEST_F(AdsManagerTest, ScriptClicksAndEventsReportThroughTheRequester)
{
    cloudtest::LogCapture log;
    serve("plain", answer(200, bannerJson(creative, R"("link":"https://example.com/c")")));
    serve("nolink", answer(200, bannerJson(creative)));
    addReady("plain");
    addReady("nolink");
    manager->addPlacement("rect", 0, 0, 320, 50);

    // Opens the ad's own link and reports the click under the ad's linkId. The banner without a
    // link also has a linkId, yet its click is neither opened nor reported.
    manager->handleClick("plain");
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{"https://example.com/c"}));
    manager->handleClick("nolink");
    manager->trackEvent("plain", tmv::ads::Impression, "img-1");
    // Event type 2 is neither an impression nor a click and sends nothing, which the single image
    // report below confirms.
    manager->trackEvent("plain", 2, "other");
    manager->trackEvent("plain", tmv::ads::Click, "lnk-2");
    manager->handleClick("missing");
    manager->trackEvent("rect", tmv::ads::Click, "x");
    ASSERT_TRUE(pumpUntil([&] { return cloud.received("POST", ads.route("track/link")).size() == 2; }));
    settle();
    const auto links = cloud.received("POST", ads.route("track/link"));
    const auto images = cloud.received("POST", ads.route("track/image"));
    ASSERT_EQ(images.size(), 1u);
    auto valueOf = [](const fakecloud::ReceivedRequest& r, const std::string& key)
    {
        for (const auto& [name, value] : r.form())
            if (name == key)
                return value;
        // Keeps a missing field apart from one that was sent empty.
        return std::string("<absent>");
    };
    EXPECT_EQ(valueOf(links[0], "linkId"), "link-1");
    EXPECT_EQ(valueOf(links[1], "linkId"), "lnk-2");
    EXPECT_EQ(valueOf(images[0], "adId"), "img-1");
    const std::string lines = log.all();
    EXPECT_NE(lines.find("handleClick() called for an unknown placement"), std::string::npos);
    EXPECT_NE(lines.find("trackEvent() called for a placement w/o a renderer"), std::string::npos);
}

TEST_F(AdsManagerTest, OutsideTrackingCountsOnlyTwoHundreds)
{
    cloudtest::LogCapture log;
    addReady("a");
    tmv::ads::View* view = viewOf("a");
    view->listener->track3rdParty(view, ads.servePixel("ok", 204));
    view->listener->track3rdParty(view, ads.servePixel("gone", 404));
    // Seeing the request arrive is not enough: the manager logs the failure when the answer comes
    // back, so settle() gives it time before the log is read.
    ASSERT_TRUE(pumpUntil([&] { return !cloud.received("GET", ads.pixelPath("gone")).empty(); }));
    settle();
    const std::string lines = log.all();
    // Success is silent, so the address answered with 204 must not be in the log at all, while the
    // one answered with 404 appears together with the failure message.
    EXPECT_EQ(lines.find(ads.pixelPath("ok")), std::string::npos);
    EXPECT_NE(lines.find("Failed to send 3rd party tracking event"), std::string::npos);
    EXPECT_NE(lines.find(ads.pixelPath("gone")), std::string::npos);
}

} // namespace
