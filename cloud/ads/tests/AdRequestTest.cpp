/*
 * Checks what AdRequester and Config send to the ads service and what they announce about its
 * answers. A scripted cloud hands out prepared answers and keeps the requests it received, so
 * tests compare form fields by name, order and value. Results come back as events that are
 * delivered when tmv::Cloud::update or pumpUntil runs, and the fixture collects them in lists.
 * Session age is read from a clock that the test moves by hand.
 */
#include "cloud/ads/AdRequester.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/Config.h"
#include "cloud/ads/InstallTracker.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/pf/DeviceID.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using adstest::answer;
using adstest::pumpUntil;
using fakecloud::Pairs;
using tmv::ads::AdParams;
using tmv::ads::AdRequester;
using tmv::ads::Config;

// Keeps the order of sending, so one comparison covers the order, missing fields and surplus ones.
std::vector<std::string> names(const Pairs& form)
{
    std::vector<std::string> out;
    for (const auto& pair : form)
        out.push_back(pair.first);
    return out;
}

// A field that was not sent gives "<absent>", which keeps it apart from one sent with an empty
// value.
std::string valueOf(const Pairs& form, const std::string& name)
{
    for (const auto& pair : form)
    {
        if (pair.first == name)
            return pair.second;
    }
    return "<absent>";
}

// The custom parameters travel as one JSON text in the "cs" field.
std::string customParamsOf(const tmv::ParameterList& list)
{
    return valueOf(Pairs(list.begin(), list.end()), "cs");
}

// A configuration whose first tracked-apps refresh (a thread of its own
// that uses the identity) has ended.
std::unique_ptr<Config> makeConfig(tmv::Identity* identity)
{
    // Listening starts before the Config exists, so the end of its refresh cannot be missed. The
    // link is declared after the flag and therefore goes first, before the flag its callback
    // writes to.
    bool refreshed = false;
    lang::Ptr<lang::event::Link> link =
        lang::event::listen(tmv::ads::trackedAppsUpdated, [&refreshed] { refreshed = true; });
    auto config = std::make_unique<Config>(identity);
    EXPECT_TRUE(pumpUntil([&refreshed] { return refreshed; }));
    return config;
}

// The application's clock, for the session's age: moved by the test, not
// by the wall time a loaded machine takes.
std::atomic<double> g_clockSeconds{0.0};
// The value behind it is atomic, so the clock may be read from another thread while the test moves
// it.
double testClock()
{
    return g_clockSeconds;
}
// Puts the test's clock in place for one scope; the destructor takes it out again even when a
// failed ASSERT leaves the test early.
struct OnTestClock
{
    OnTestClock()
    {
        // Not zero, so that an age wrongly counted from the clock's own start would show up as
        // 100.
        g_clockSeconds = 100.0;
        lang::setTimerClock(&testClock);
    }
    ~OnTestClock() { lang::setTimerClock(nullptr); }
};

// One stateChanged event, copied because the callback receives only references.
struct Announcement
{
    std::string placement;
    AdRequester::State state;
    AdParams answer;
};

class AdRequestTest : public adstest::AdsFixture
{
protected:
    void SetUp() override
    {
        pages = std::make_unique<adstest::FakePages>();
        config = makeConfig(identity.get());
        requester = new AdRequester("menu", config.get());
        // These callbacks write into the fixture's lists, so the links must not outlive it.
        links.push_back(lang::event::listen(requester->stateChanged,
                                            [this](const std::string& p, AdRequester::State s, const AdParams& a)
                                            { announced.push_back({p, s, a}); }));
        links.push_back(lang::event::listen(
            requester->trackingResult, [this](const std::string& p, const std::string& path, bool ok, std::string v)
            { tracked.push_back(p + " " + path + " " + (ok ? "ok" : "failed") + " [" + v + "]"); }));
    }
    void TearDown() override
    {
        // Links go first, so nothing is recorded during the teardown. The requester goes before
        // the configuration, which it was given as a plain pointer.
        links.clear();
        requester = nullptr;
        config.reset();
    }

    // Runs a fetch and delivers its announcements.
    void fetch(int width = 0, int height = 0, bool passback = false)
    {
        // The update delivers the queued events, so a caller can look at the announcements right
        // after this helper: normally Loading and then the result.
        requester->fetch(width, height, passback);
        tmv::Cloud::update(0);
    }
    Pairs lastAdForm() { return ads.adForms().back(); }

    std::unique_ptr<adstest::FakePages> pages;
    std::unique_ptr<Config> config;
    lang::Ptr<AdRequester> requester;
    std::vector<lang::Ptr<lang::event::Link>> links;
    std::vector<Announcement> announced;
    std::vector<std::string> tracked;
};

TEST_F(AdRequestTest, AnAdRequestCarriesTheFieldsInOrder)
{
    const OnTestClock clock;
    // Without a started session the request would have no "sd" field.
    config->startSession();
    fetch(320, 50);
    const Pairs form = lastAdForm();
    EXPECT_EQ(names(form), (std::vector<std::string>{"did", "mn", "sw", "sh", "nt", "av", "ia", "cs", "sd", "si",
                                                     "ctx", "vw", "vh"}));
    EXPECT_EQ(valueOf(form, "did"), pf::DeviceID().getDeviceID());
    EXPECT_EQ(valueOf(form, "mn"), "Apple");
    EXPECT_EQ(valueOf(form, "sw"), "480");
    EXPECT_EQ(valueOf(form, "sh"), "320");
    EXPECT_EQ(valueOf(form, "nt"), "wifi");
    EXPECT_EQ(valueOf(form, "av"), "video=1.2,interstitial=1.0,rm=1.0,vast=1.0,sdk=1.13.1");
    EXPECT_EQ(valueOf(form, "ia"), "");
    // With no targeting set, the only custom parameter is the screen's density.
    EXPECT_EQ(valueOf(form, "cs"), R"({"ppi":"160"})");
    // The clock has not moved since startSession(), so the age is exactly 0.
    EXPECT_EQ(valueOf(form, "sd"), "0");
    EXPECT_EQ(valueOf(form, "si"), "1");
    EXPECT_EQ(valueOf(form, "ctx"), "menu");
    EXPECT_EQ(valueOf(form, "vw"), "320");
    EXPECT_EQ(valueOf(form, "vh"), "50");
    const auto request = cloud.received("POST", ads.route("ad")).back();
    EXPECT_EQ(request.header("User-Agent"), "TestAgent/1.0");
    EXPECT_FALSE(request.header("X-Access-Token").empty());
}

class AdConfig : public adstest::AdsFixture
{
};

TEST_F(AdConfig, NoNetworkTypeMeansNoNtAndNoCsBeforeTheFirstRequest)
{
    adstest::FakePages pages;
    platform::ads::AdDeviceFacts facts;
    // An empty network type leaves the "nt" field out altogether instead of sending it empty.
    facts.networkType = "";
    platform::ads::SetAdDeviceFacts(facts);
    const std::unique_ptr<Config> config = makeConfig(identity.get());
    EXPECT_EQ(names(config->getParameters("p")), (std::vector<std::string>{"did", "mn", "sw", "sh", "av", "ia", "si"}));
    // This call alone brings in "cs"; no ad request has to be sent for it.
    config->mergeDeviceInfo();
    EXPECT_EQ(names(config->getParameters("p")),
              (std::vector<std::string>{"did", "mn", "sw", "sh", "av", "ia", "cs", "si"}));
}

TEST_F(AdConfig, TheRequestGivesTheGameScreenNotTheDisplay)
{
    adstest::FakePages pages;
    platform::SetMainScreenBounds(1280, 800);
    // Differs from the 1280x800 display, so the result shows which of the two sizes was used.
    tmv::ads::setGameScreenPixels(640, 480);
    const std::unique_ptr<Config> config = makeConfig(identity.get());
    // Both sizes are put back before the parameters are read, so 640x480 can only come from what
    // the Config took when it was built.
    tmv::ads::setGameScreenPixels(0, 0);
    platform::SetMainScreenBounds(480, 320);
    const tmv::ParameterList parameters = config->getParameters("p");
    const Pairs form(parameters.begin(), parameters.end());
    EXPECT_EQ(valueOf(form, "sw"), "640");
    EXPECT_EQ(valueOf(form, "sh"), "480");
}

TEST_F(AdConfig, ANullIdentityThrows)
{
    cloudtest::LogCapture log;
    // The constructor both throws and logs the reason.
    EXPECT_THROW(Config(nullptr), tmv::CloudServiceException);
    EXPECT_NE(log.all().find("Identity cannot be null when creating Ads manager"), std::string::npos);
}

TEST_F(AdRequestTest, DeviceValuesWinOverTargetingBeforeAndAfterTheFirstRequest)
{
    // A fresh process map: the identifier is read at the first request.
    platform::ads::AdDeviceFacts facts;
    facts.advertisingIdentifier = "ID-DEVICE";
    facts.advertisingTrackingEnabled = true;
    platform::ads::SetAdDeviceFacts(facts);
    config->setTargetingParams({{"advertisingId", "spoofed"}, {"level", "3"}});
    // Before the first request the calls add up and the first value of a name stays: level remains
    // 3 and mode is added. The device's own identifier beats the "spoofed" one.
    config->setTargetingParams({{"level", "9"}, {"mode", "race"}});
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "cs"),
              R"({"advertisingId":"ID-DEVICE","advertisingTracking":"true","level":"3","mode":"race","ppi":"160"})")
        << "before the first request values add up and the first one stays";
    // After a request this call replaces the earlier values as a whole: level becomes 5 and mode
    // is gone.
    config->setTargetingParams({{"advertisingId", "spoofed"}, {"level", "5"}});
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "cs"),
              R"({"advertisingId":"ID-DEVICE","advertisingTracking":"true","level":"5","ppi":"160"})")
        << "after it each call replaces the last one's values";
}

TEST_F(AdRequestTest, PlacementTargetingOverridesGlobalValuesForThatPlacementOnly)
{
    config->setTargetingParams({{"level", "3"}, {"mode", "race"}});
    // Overrides by name: "menu" gets level 7 but keeps the global mode, while "other" still sees
    // level 3.
    config->setPlacementTargetingParams("menu", {{"level", "7"}});
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "cs"), R"({"level":"7","mode":"race","ppi":"160"})");
    EXPECT_EQ(customParamsOf(config->getParameters("other")), R"({"level":"3","mode":"race","ppi":"160"})");
    // An empty map takes the placement's values away, and the global ones show through again.
    config->setPlacementTargetingParams("menu", {});
    EXPECT_EQ(customParamsOf(config->getParameters("menu")), R"({"level":"3","mode":"race","ppi":"160"})");
}

TEST_F(AdRequestTest, SessionAgeAndDirectAdCounter)
{
    const OnTestClock clock;
    config->startSession();
    // The age is cut to whole seconds, not rounded: 1.9 is sent as 1.
    g_clockSeconds = g_clockSeconds + 1.9;
    // An answer changes the counter for the next request: the first answer shows as 2 in the
    // second fetch, and the second, lacking a type, leaves it at 2 in the third.
    ads.setAnswers("ad", {answer(200, R"({"type":"ad","category":"direct-ad"})"),
                          answer(200, R"({"category":"direct-ad"})")});
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "sd"), "1");
    EXPECT_EQ(valueOf(lastAdForm(), "si"), "1");
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "si"), "2") << "a direct ad raises the counter";
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "si"), "2") << "direct-ad without type does not";
}

TEST_F(AdRequestTest, AFetchWhileAnotherRunsSendsNothing)
{
    fakecloud::Answer slow = answer(200, R"({"type":"ad"})");
    // The delay leaves a window in which the second fetch finds the first one still running.
    slow.delayMs = 400;
    ads.setAnswers("ad", {slow});
    std::thread first([this] { requester->fetch(0, 0, false); });
    // Waits until the first fetch has really begun; otherwise either of the two could be the one
    // that sends.
    ASSERT_TRUE(pumpUntil([this] { return requester->getState() == AdRequester::Loading; }));
    requester->fetch(0, 0, false);
    first.join();
    // The refused fetch announces nothing of its own: there is one Loading and one Ready in all.
    ASSERT_TRUE(pumpUntil([this] { return announced.size() == 2; }));
    EXPECT_EQ(cloud.count("POST", ads.route("ad")), 1u);
    EXPECT_EQ(announced[0].state, AdRequester::Loading);
    EXPECT_EQ(announced[1].state, AdRequester::Ready);
}

TEST_F(AdRequestTest, AnAnswerWithoutTypeFailsAndAnnouncesTheWholeMap)
{
    // One answer for each of the three fetches. The first arrives intact but names no type; the
    // other two are service errors.
    ads.setAnswers("ad", {answer(200, R"({"retryDelay":30,"reason":"none","rules":{"a":[1,true]}})"),
                          answer(500, "down"), answer(500, "down")});
    fetch();
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].placement, "menu");
    EXPECT_EQ(announced[1].state, AdRequester::Failed);
    // The map holds only texts: the number 30 becomes "30", and the nested object is kept as its
    // JSON text.
    EXPECT_EQ(announced[1].answer, (AdParams{{"retryDelay", "30"}, {"reason", "none"}, {"rules", R"({"a":[1,true]})"}}));

    cloudtest::LogCapture log;
    fetch();
    ASSERT_EQ(announced.size(), 4u) << "Loading, then Failed with an empty map";
    EXPECT_EQ(announced[3].state, AdRequester::Failed);
    EXPECT_TRUE(announced[3].answer.empty());
    EXPECT_NE(log.all().find("menu failed: "), std::string::npos);

    // The next failure in a row: the fetch's own Loading and one Failed, so
    // the manager can schedule its next retry; never a second Failed.
    fetch();
    ASSERT_EQ(announced.size(), 6u);
    EXPECT_EQ(announced[4].state, AdRequester::Loading);
    EXPECT_EQ(announced[5].state, AdRequester::Failed);
    // One more delivery, to catch a second Failed that might still be queued.
    tmv::Cloud::update(0);
    EXPECT_EQ(announced.size(), 6u);
}

// An answer with status 200 that breaks off on its way, so the failure arises in the transport and
// not from the service's status.
fakecloud::Answer cutShort(const std::string& body)
{
    fakecloud::Answer cut = answer(200, body);
    cut.cutAfter = 1;
    return cut;
}

// A placement failing the same way fetch after fetch is told once as an
// error, however it failed; after an answer, a failure is told again.
TEST_F(AdRequestTest, TheSameFailureInARowIsOneErrorUntilAnAnswerComes)
{
    const std::string none = R"({"reason":"none"})";
    struct Case
    {
        const char* what;
        fakecloud::Answer failure;
        int level;
    };
    const std::vector<Case> cases = {
        {"the cloud cut mid-answer", cutShort(none), lang::log::ERROR},
        {"the service failing", answer(500, "down"), lang::log::ERROR},
        {"an answer that is no JSON", answer(200, "<html>"), lang::log::ERROR},
    };
    // The requester is shared by the cases, so each one starts after the failure that ended the
    // one before. Its first fetch is still logged, because the failure is of another kind.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Three equal failures, one complete answer, then the same failure once more.
        ads.setAnswers("ad", {c.failure, c.failure, c.failure, answer(200, none), c.failure});
        cloudtest::LogCapture log;
        // Gathers the levels of the placement's failure lines only; other log output does not
        // count.
        auto told = [&log]
        {
            std::vector<int> levels;
            for (const auto& entry : log.entries())
                if (entry.message.find("menu failed: ") != std::string::npos)
                    levels.push_back(entry.level);
            return levels;
        };
        for (int i = 0; i < 3; ++i)
            fetch();
        EXPECT_EQ(told(), std::vector<int>{c.level}) << "a repeated failure is not logged again at any level";
        // The complete answer has no type, so it ends as Failed too, but it logs no line and makes
        // the next failure count as new. These two fetches therefore add one line.
        fetch();
        fetch();
        EXPECT_EQ(told(), (std::vector<int>{c.level, c.level}));
    }
}

// The cloud's transport failures differ in their texts (the time a refused
// connection took); an unreachable cloud is still told once.
TEST_F(AdRequestTest, AnUnreachableCloudIsToldOnceWhateverTheTransportSays)
{
    // Bodies of different length, so that the two broken answers can differ in the transport's
    // wording while being the same kind of failure.
    ads.setAnswers("ad", {cutShort(R"({"reason":"none"})"), cutShort(R"({"reason":"none, at length"})")});
    cloudtest::LogCapture log;
    fetch();
    fetch();
    std::size_t lines = 0;
    for (const auto& entry : log.entries())
        if (entry.message.find("menu failed: ") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(AdRequestTest, AnswersThatAreNotAnObjectFail)
{
    // Valid JSON, but a list holds no named values, so the announced map is empty.
    ads.setAnswers("ad", {answer(200, "[1,2]")});
    fetch();
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].state, AdRequester::Failed);
    EXPECT_TRUE(announced[1].answer.empty());
}

TEST_F(AdRequestTest, PassbackIsSentWhenAskedForUntilReplaced)
{
    // The first answer has no type and so counts as failed, yet its passback is kept for later.
    // The second answer brings none.
    ads.setAnswers("ad", {answer(200, R"({"passback":"pb-1"})"), answer(200, R"({"type":"ad"})")});
    fetch();
    EXPECT_EQ(valueOf(lastAdForm(), "pi"), "<absent>");
    // A passback fetch takes the value from the latest answer, here "pb-1".
    fetch(0, 0, true);
    EXPECT_EQ(valueOf(lastAdForm(), "pi"), "pb-1");
    fetch(0, 0, false);
    EXPECT_EQ(valueOf(lastAdForm(), "pi"), "pb-1") << "kept until a passback fetch replaces it";
    // Again the latest answer decides, and as it had no passback the field disappears.
    fetch(0, 0, true);
    EXPECT_EQ(valueOf(lastAdForm(), "pi"), "<absent>") << "the answer in between had no passback";
    // A width without a height is not sent: the view's size goes out only as a pair.
    fetch(300, 0, false);
    EXPECT_EQ(valueOf(lastAdForm(), "vw"), "<absent>");
}

TEST_F(AdRequestTest, TrackingRequestsAndTheirVouchers)
{
    // The device's own values win over width and ppi given here; channel, a name the device does
    // not use, goes through.
    requester->setTrackingParams({{"width", "1"}, {"ppi", "1"}, {"channel", "c1"}});
    // Each body counts as success, even one that is not JSON. Only a voucher whose id is a text is
    // passed on, so the number 5 gives an empty voucher.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"OK", ""},
        {R"({"voucher":{"id":"v-9"}})", "v-9"},
        {R"({"voucher":{"id":5}})", ""},
        {"not json", ""},
        {R"({"other":1})", ""},
    };
    for (const auto& [body, voucher] : bodies)
    {
        ads.setAnswers("track/video", {answer(200, body)});
        tracked.clear();
        requester->trackVideo("ad-1", 96);
        // The result is waited for, not expected straight after the call.
        ASSERT_TRUE(pumpUntil([this] { return !tracked.empty(); }));
        EXPECT_EQ(tracked[0], "menu track/video ok [" + voucher + "]") << body;
    }
    const Pairs form = cloud.received("POST", ads.route("track/video")).back().form();
    EXPECT_EQ(names(form), (std::vector<std::string>{"ctx", "did", "adId", "percentComplete", "cs"}));
    EXPECT_EQ(valueOf(form, "percentComplete"), "96");
    // Tracking adds the screen's size to the custom parameters, with the names in alphabetical
    // order.
    EXPECT_EQ(valueOf(form, "cs"), R"({"channel":"c1","height":"320","ppi":"160","width":"480"})");

    requester->trackImage("ad-1");
    requester->trackLink("link-1");
    // Without a percentage the field is left out, and a link sends linkId in place of adId.
    EXPECT_EQ(names(cloud.received("POST", ads.route("track/link")).back().form()),
              (std::vector<std::string>{"ctx", "did", "linkId", "cs"}));
}

TEST_F(AdRequestTest, AnEmptyIdOnlyLogsAndAFailureIsAnnouncedBeforeItsLogLine)
{
    cloudtest::LogCapture log;
    requester->trackImage("");
    // Gives a queued result the chance to arrive, so that the empty list below means something.
    tmv::Cloud::update(0);
    EXPECT_TRUE(tracked.empty());
    EXPECT_EQ(cloud.count("POST", ads.route("track/image")), 0u);
    EXPECT_NE(log.all().find("track/image called with an empty id"), std::string::npos);

    ads.setAnswers("track/link", {answer(503, "busy")});
    requester->trackLink("link-1", 40);
    ASSERT_TRUE(pumpUntil([this] { return !tracked.empty(); }));
    EXPECT_EQ(tracked[0], "menu track/link failed []");
    // The log line ends with the body of the service's answer, here "busy".
    EXPECT_NE(log.all().find("track/link for menu failed: busy"), std::string::npos);
}

TEST_F(AdRequestTest, AnotherConfigReusesTheTrackedAppsKeeper)
{
    // Waits for the request caused by the fixture's own configuration, so the count is settled
    // before the second one is made.
    ASSERT_TRUE(pumpUntil([this] { return cloud.count("POST", ads.route("gameList")) == 1; }));
    lang::Ptr<tmv::Identity> other = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    // Although it has a different identity, this configuration causes no second gameList request
    // in the same process.
    Config second(other.get());
    tmv::Cloud::update(0);
    EXPECT_EQ(cloud.count("POST", ads.route("gameList")), 1u);
}

} // namespace
