/*
 * Drives AdsSdk, and AdsSdkView above it, through fake network kits that do nothing on their own.
 * A test loads a network by name, then calls the delegate the fake was given, just as the real kit
 * would, and compares the recorded listener calls. Time moves only through lang::event::process,
 * so the 60-second checks and banner animations run without waiting. State that a network keeps
 * for the whole process is mirrored in static members of the fakes, which the fixture empties for
 * each test.
 */
#include "cloud/ads/AdsSdk.h"
#include "cloud/ads/AdsSdkView.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/lang/Event.h"
#include "platform/ads/NetworkKits.h"

#include <gtest/gtest.h>

namespace
{

using adstest::ListenerCall;
using tmv::ads::AdsSdk;
using tmv::ads::AdsSdkView;

// Scripted network kits: readiness, show, hide and completion come when
// the test says so.
class FakeAdColony final : public platform::ads::AdColonyKit
{
public:
    // Keeps the delegate so that a test can announce zone availability itself; the last parameter
    // is ignored.
    void configure(const std::string& appId, const std::vector<std::string>& zones, Delegate* d, bool) override
    {
        configured.push_back(appId);
        configuredZones = zones;
        delegate = d;
    }
    // One zone at a time can be ready; the others get 1, which stands for any status but
    // ZONE_READY.
    int zoneStatus(const std::string& zone) override { return zone == readyZone ? ZONE_READY : 1; }
    void playAd(const std::string& zone, AdDelegate* d) override
    {
        played.push_back(zone);
        // Nothing is played: the test calls onAdStarted and onAdAttemptFinished on this delegate
        // when it wants them.
        adDelegate = d;
    }
    void cancelAd() override { ++cancels; }

    // The network is configured once per process state, whichever kit is current.
    static inline std::vector<std::string> configured;
    // Static, so it outlives the fixture's kit object and has to be cleared between tests.
    static inline std::vector<std::string> configuredZones;
    static inline Delegate* delegate = nullptr;
    std::vector<std::string> played;
    std::string readyZone;
    AdDelegate* adDelegate = nullptr;
    int cancels = 0;
};

class FakeMoPub final : public platform::ads::MoPubKit
{
public:
    class FakeBanner final : public Banner
    {
    public:
        void setDelegate(BannerDelegate* d) override { delegate = d; }
        void setAutomaticRefresh(bool on) override { refresh = on; }
        void load() override { ++loads; }
        // In points: a screen scale of 2 turns 320x50 into the 640x100 that the listener hears.
        float contentWidth() const override { return 320; }
        float contentHeight() const override { return 50; }
        BannerDelegate* delegate = nullptr;
        // Starts as true so that a test can see the adapter switch it off.
        bool refresh = true;
        int loads = 0;
    };

    Banner* createBanner(const std::string& adUnit, float, float) override
    {
        units.push_back(adUnit);
        // The fake keeps only a plain pointer to the latest banner, for the test to reach its
        // delegate, and does not delete it.
        banner = new FakeBanner;
        return banner;
    }
    // No test here shows a MoPub interstitial.
    Interstitial* interstitialFor(const std::string&) override { return nullptr; }

    std::vector<std::string> units;
    FakeBanner* banner = nullptr;
};

class FakeVungle final : public platform::ads::VungleKit
{
public:
    void setDelegate(Delegate* d) override { delegate = d; }
    void start(const std::string& appId) override { started.push_back(appId); }
    bool isAdCached() override { return cached; }
    // Only counted; the show and close callbacks have to come from the test.
    void playAd() override { ++plays; }

    // Started once per process state, whichever kit is current.
    static inline std::vector<std::string> started;
    static inline Delegate* delegate = nullptr;
    bool cached = false;
    int plays = 0;
};

class FakeOrvexAds final : public platform::ads::OrvexAdsKit
{
public:
    void setDelegate(Delegate* d) override { delegate = d; }
    void start(const std::string& gameId) override { started.push_back(gameId); }
    bool canShow() override { return showable; }
    void setZone(const std::string& zone) override { zones.push_back(zone); }
    void show() override { ++shows; }
    void hide() override {}

    static inline std::vector<std::string> started;
    static inline Delegate* delegate = nullptr;
    bool showable = false;
    std::vector<std::string> zones;
    int shows = 0;
};

// Turns each callback into a short text, so that a whole sequence can be compared as one list,
// order included.
class SdkRecorder : public AdsSdk::Listener
{
public:
    void onAdReady(AdsSdk*, bool ready) override { events.push_back(ready ? "ready" : "not ready"); }
    void onAdShown(AdsSdk*) override { events.push_back("shown"); }
    // The status goes in as its number: in these tests 0 is AdsSdk::ClosedEarly and 2 is
    // AdsSdk::Finished.
    void onAdHidden(AdsSdk*, int status) override { events.push_back("hidden " + std::to_string(status)); }
    void onClick(AdsSdk*) override { events.push_back("click"); }
    void onAdSizeChanged(AdsSdk*, int w, int h) override
    {
        events.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
    }
    // Hands over the events and leaves the list empty, so each check covers only what came since
    // the one before.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

class AdNetworkTest : public ::testing::Test
{
protected:
    AdNetworkTest()
    {
        // The networks' records start empty with the process state `fresh` has just reset.
        FakeAdColony::configured.clear();
        FakeAdColony::configuredZones.clear();
        FakeAdColony::delegate = nullptr;
        FakeVungle::started.clear();
        FakeVungle::delegate = nullptr;
        FakeOrvexAds::started.clear();
        FakeOrvexAds::delegate = nullptr;
        // The kits are members of the fixture, so each test gets new ones; the pointers are put
        // back to null in the destructor before the members die.
        platform::ads::SetAdColonyKit(&adColony);
        platform::ads::SetMoPubKit(&moPub);
        platform::ads::SetVungleKit(&vungle);
        platform::ads::SetOrvexAdsKit(&orvexAds);
    }
    ~AdNetworkTest() override
    {
        platform::ads::SetAdColonyKit(nullptr);
        platform::ads::SetMoPubKit(nullptr);
        platform::ads::SetVungleKit(nullptr);
        platform::ads::SetOrvexAdsKit(nullptr);
        // Lets delayed calls that are still pending, such as a 60-second check, run out here
        // instead of in the next test.
        lang::event::process(1000.0f);
    }

    // Declared first, so the process state is reset before the other members are made and before
    // the constructor's body clears the fakes' records.
    adstest::FreshAdsState fresh;
    FakeAdColony adColony;
    FakeMoPub moPub;
    FakeVungle vungle;
    FakeOrvexAds orvexAds;
    SdkRecorder recorder;
};

// Names have to match exactly: a trailing space or lower-case letters already make a network
// unknown. The load then answers "not ready" at once, and show() stays silent.
TEST_F(AdNetworkTest, UnknownNetworksMakeNoAdapter)
{
    for (const char* network : {"AdColony ", "mopub", "", "vungle"})
    {
        lang::Ptr<AdsSdk> sdk = new AdsSdk(AdsSdk::Interstitial);
        sdk->setListener(&recorder);
        sdk->load(network, R"({"appId":"a","zoneId":"z"})");
        EXPECT_EQ(recorder.take(), (std::vector<std::string>{"not ready"})) << network;
        sdk->show();
        EXPECT_TRUE(recorder.take().empty());
    }
    EXPECT_TRUE(adColony.configured.empty());
}

TEST_F(AdNetworkTest, AdColonyServesTheFirstZoneAndReportsItsAd)
{
    lang::Ptr<AdsSdk> sdk = new AdsSdk(AdsSdk::Interstitial);
    sdk->setListener(&recorder);
    // The zone list is split at commas, trimmed and rid of empty parts, so ", z1, ,z2 " leaves z1
    // and z2.
    sdk->load("AdColony", R"({"appId":"app-1","zoneId":", z1, ,z2 "})");
    ASSERT_EQ(adColony.configuredZones, (std::vector<std::string>{"z1", "z2"}));
    EXPECT_TRUE(recorder.take().empty());
    ASSERT_NE(adColony.delegate, nullptr);
    // The second zone's news counts for nothing: both calls together give a single "ready", from
    // z1.
    adColony.delegate->onZoneAvailabilityChanged(true, "z2");
    adColony.delegate->onZoneAvailabilityChanged(true, "z1");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"ready"}));
    sdk->show();
    EXPECT_EQ(adColony.played, (std::vector<std::string>{"z1"}));
    adColony.adDelegate->onAdStarted();
    adColony.adDelegate->onAdAttemptFinished(true);
    // onAdAttemptFinished(true) after a start ends as Finished, hence the 2.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shown", "hidden 2"}));

    // A later adapter: no second configuration; a ready zone reports at once,
    // one that stays unready reports not ready after 60 seconds.
    adColony.readyZone = "z9";
    sdk->load("AdColony", R"({"appId":"other","zoneId":"z9"})");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"ready"}));
    sdk->load("AdColony", R"({"appId":"other","zoneId":"z5"})");
    // One second short of the check nothing may have been said; the next second completes the 60.
    lang::event::process(59.0f);
    EXPECT_TRUE(recorder.take().empty());
    lang::event::process(1.0f);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"not ready"}));
    // The app id "other" never reached the kit: only the first load configures the network.
    EXPECT_EQ(adColony.configured, (std::vector<std::string>{"app-1"}));
}

TEST_F(AdNetworkTest, BadConfigurationsAreLoggedAndReportNothing)
{
    // Each case lists how its log lines begin, in order. An empty configuration logs nothing, text
    // that cannot be read gives two lines, and a list with only blank zones counts as incomplete.
    const struct
    {
        const char* network;
        const char* config;
        std::vector<std::string> logged;
    } cases[] = {
        {"AdColony", R"({"appId":"a","zoneId":" , ,"})", {"Incomplete config {\"appId\":\"a\",\"zoneId\":\" , ,\"}"}},
        {"AdColony", "{", {"Failed to read config: ", "Incomplete config {"}},
        {"MoPub", R"({"zoneId":7})", {"Failed to read config: ", "Incomplete config {\"zoneId\":7}"}},
        {"AdColony", "", {}},
        {"MoPub", "", {}},
    };
    for (const auto& c : cases)
    {
        cloudtest::LogCapture log;
        lang::Ptr<AdsSdk> sdk = new AdsSdk(AdsSdk::Banner);
        sdk->setListener(&recorder);
        sdk->load(c.network, c.config);
        EXPECT_TRUE(recorder.take().empty()) << c.config;
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), c.logged.size()) << c.config;
        // rfind with position 0 matches only at the start of the message, so whatever follows the
        // expected text is free.
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].message.rfind(c.logged[i], 0), 0u) << entries[i].message;
    }
}

// Covers the slide in both directions, with hide() and show() calls that must have no effect in
// between.
TEST_F(AdNetworkTest, AMoPubBannerSlidesInOnceAndOutAfterItsAnimation)
{
    platform::SetMainScreenScale(2.0f);
    lang::Ptr<AdsSdk> sdk = new AdsSdk(AdsSdk::Banner);
    sdk->setListener(&recorder);
    sdk->load("MoPub", R"({"zoneId":"unit-1"})");
    ASSERT_NE(moPub.banner, nullptr);
    EXPECT_FALSE(moPub.banner->refresh);
    moPub.banner->delegate->onBannerLoaded();
    // A hide before the first show does nothing, and the second show() below adds no second
    // "shown".
    sdk->hide();
    sdk->show();
    sdk->show();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"ready", "size 640x100", "shown"}));
    sdk->hide();
    // The end is reported only after the slide-out: nothing yet at 0.6 seconds, "hidden 2" by 0.7.
    lang::event::process(0.6f);
    EXPECT_TRUE(recorder.take().empty());
    lang::event::process(0.1f);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"hidden 2"}));
    // The scale belongs to the whole process, so it is put back for the tests that follow.
    platform::SetMainScreenScale(1.0f);
}

TEST_F(AdNetworkTest, VungleStartsOnceAndReportsItsCachedAd)
{
    lang::Ptr<AdsSdk> first = new AdsSdk(AdsSdk::Interstitial);
    first->setListener(&recorder);
    // With nothing cached, load() starts the kit and the shared check but reports nothing yet.
    first->load("Vungle", R"({"appId":"v-1"})");
    EXPECT_TRUE(recorder.take().empty());
    // Nothing cached when the shared check runs.
    lang::event::process(60.0f);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"not ready"}));
    // No cached ad: the show ends at once.
    first->show();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"hidden 0"}));

    // From here load() finds an ad at once, so the second adapter is ready without waiting for a
    // check.
    vungle.cached = true;
    SdkRecorder second;
    lang::Ptr<AdsSdk> other = new AdsSdk(AdsSdk::Interstitial);
    other->setListener(&second);
    other->load("Vungle", R"({"appId":"v-2"})");
    EXPECT_EQ(second.take(), (std::vector<std::string>{"ready"}));
    // The second load registered with the delegate that was already there; its "v-2" was never
    // read.
    EXPECT_EQ(FakeVungle::started, (std::vector<std::string>{"v-1"}));

    // A product sheet after the video: hidden only when it closes.
    other->show();
    FakeVungle::delegate->onWillShow();
    // The video was watched to the end, but a sheet follows, so only "shown" has been reported so
    // far. The stored true becomes the 2 once the sheet closes.
    FakeVungle::delegate->onWillClose(true, true);
    EXPECT_EQ(second.take(), (std::vector<std::string>{"shown"}));
    FakeVungle::delegate->onProductSheetClosed();
    EXPECT_EQ(second.take(), (std::vector<std::string>{"hidden 2"}));
}

// Two adapters share one network start; the test follows which of them hears what while the first
// one's ad runs.
TEST_F(AdNetworkTest, AnOrvexAdsAdOnScreenHidesAndOnlyTheOthersHearNoneIsLeft)
{
    lang::Ptr<AdsSdk> first = new AdsSdk(AdsSdk::Interstitial);
    first->setListener(&recorder);
    first->load("OrvexAds", R"({"appId":"game-1","zoneId":"zone-a"})");
    SdkRecorder second;
    lang::Ptr<AdsSdk> other = new AdsSdk(AdsSdk::Interstitial);
    other->setListener(&second);
    other->load("OrvexAds", R"({"appId":"game-1","zoneId":"zone-b"})");
    EXPECT_EQ(FakeOrvexAds::started, (std::vector<std::string>{"game-1"}));
    orvexAds.showable = true;
    // Availability is news for both adapters, although only one kit was started.
    FakeOrvexAds::delegate->onFetchCompleted();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"ready"}));
    EXPECT_EQ(second.take(), (std::vector<std::string>{"ready"}));

    first->show();
    // The zone is handed to the kit when an ad is shown, not when it is loaded.
    EXPECT_EQ(orvexAds.zones, (std::vector<std::string>{"zone-a"}));
    FakeOrvexAds::delegate->onWillShow();
    FakeOrvexAds::delegate->onVideoCompleted(false);
    FakeOrvexAds::delegate->onWillHide();
    // Switched off before onDidHide, so the network has nothing left at that moment. The adapter
    // that showed the ad reports just its end, while the other hears "not ready".
    orvexAds.showable = false;
    FakeOrvexAds::delegate->onDidHide();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shown", "hidden 2"}));
    EXPECT_EQ(second.take(), (std::vector<std::string>{"not ready"}));
}

// The same fakes one layer up: AdsSdkView picks the network from an ad's parameters and turns the
// network's reports into ad states.
class AdsSdkViewTest : public AdNetworkTest
{
protected:
    // Builds the parameters of an ad served by another SDK; sdkConfig is JSON text holding a list
    // of networks.
    tmv::ads::AdParams otherSdk(const std::string& adType, const std::string& sdkConfig,
                                const std::string& rewardable = "false")
    {
        return {{"type", "otherSDK"}, {"adType", adType}, {"sdkConfig", sdkConfig}, {"rewardable", rewardable}};
    }

    adstest::RecordingListener listener;
};

TEST_F(AdsSdkViewTest, OnlyTheFirstNetworkIsAskedAndAnEmptyListFailsAtOnce)
{
    lang::Ptr<AdsSdkView> view = new AdsSdkView(&listener, "p", "");
    // An empty list leaves no network to ask, so Failed comes within load() and the view is not
    // left loading.
    view->load(otherSdk("interstitial", "[]"));
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Failed}}));
    EXPECT_FALSE(view->isLoading());

    view->load(otherSdk("interstitial",
                        R"([{"sdk":"AdColony","config":{"appId":"a","zoneId":"z1"},"adId":"ad-7","linkId":"l-7"},)"
                        R"({"sdk":"MoPub","config":{"zoneId":"u"}}])"));
    ASSERT_TRUE(view->entry());
    // The entry keeps its network's configuration as JSON text, the form in which AdsSdk::load
    // takes it.
    EXPECT_EQ(view->entry()->config, R"({"appId":"a","zoneId":"z1"})");
    // The second entry is not a fallback: no MoPub banner has been requested.
    EXPECT_TRUE(moPub.units.empty());
    EXPECT_TRUE(view->isLoading());
    adColony.delegate->onZoneAvailabilityChanged(true, "z1");
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Ready}}));
    EXPECT_TRUE(view->show());
    // A view that is already showing refuses another show().
    EXPECT_FALSE(view->show());
    EXPECT_FALSE(view->hide()); // an interstitial
    adColony.adDelegate->onAdStarted();
    adColony.adDelegate->onAdAttemptFinished(true);
    // The impression carries the entry's adId and comes before the Shown state.
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"impression", "ad-7"},
                                                          {"state", "", tmv::ads::Shown},
                                                          {"state", "", tmv::ads::Hidden}}));
}

TEST_F(AdsSdkViewTest, ARewardedAdReportsProgressInsteadOfTheImpression)
{
    // Only an ad watched to its end counts as 100 percent; one closed early gives 0.
    const struct
    {
        bool finished;
        int percent;
    } cases[] = {{true, 100}, {false, 0}};
    for (const auto& c : cases)
    {
        lang::Ptr<AdsSdkView> view = new AdsSdkView(&listener, "p", "");
        // The network is configured in the first round only. In the second round the new adapter
        // finds its zone ready through zoneStatus.
        adColony.readyZone = "zr";
        view->load(otherSdk("interstitial", R"([{"sdk":"AdColony","config":{"appId":"a","zoneId":"zr"},"adId":"r"}])",
                            "true"));
        FakeAdColony::delegate->onZoneAvailabilityChanged(true, "zr");
        ASSERT_TRUE(view->show());
        adColony.adDelegate->onAdStarted();
        // Drops the calls from loading and showing, so the comparison below sees only the end of
        // the ad.
        listener.take();
        // The view's own network reports the end.
        view->onAdHidden(view->sdk(), c.finished ? AdsSdk::Finished : AdsSdk::ClosedEarly);
        EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"videoProgress", "r", c.percent},
                                                              {"state", "", tmv::ads::Hidden}}));
    }
}

TEST_F(AdsSdkViewTest, AnAdTheNetworkNeverShowedFailsAndLeavesTheViewUsable)
{
    lang::Ptr<AdsSdkView> view = new AdsSdkView(&listener, "p", "");
    adColony.readyZone = "z";
    const auto ad = otherSdk("interstitial", R"([{"sdk":"AdColony","config":{"appId":"a","zoneId":"z"}}])");
    view->load(ad);
    FakeAdColony::delegate->onZoneAvailabilityChanged(true, "z");
    ASSERT_TRUE(view->show());
    listener.take();
    // The attempt ends without onAdStarted before it, so the view reports Failed instead of
    // Hidden.
    adColony.adDelegate->onAdAttemptFinished(false);
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Failed}}));
    EXPECT_FALSE(view->isVisible());
    // The failure must not leave the view stuck as visible: the same ad loads and shows again in
    // the same view.
    view->load(ad);
    FakeAdColony::delegate->onZoneAvailabilityChanged(true, "z");
    EXPECT_TRUE(view->show());
}

TEST_F(AdsSdkViewTest, ABannerHidesThroughItsNetwork)
{
    lang::Ptr<AdsSdkView> view = new AdsSdkView(&listener, "p", "");
    view->load(otherSdk("banner", R"([{"sdk":"MoPub","config":{"zoneId":"u"}}])"));
    moPub.banner->delegate->onBannerLoaded();
    EXPECT_TRUE(view->hide()); // not visible: nothing to do
    ASSERT_TRUE(view->show());
    EXPECT_TRUE(view->hide());
    // Longer than the banner's slide-out, which is over by 0.7 seconds.
    lang::event::process(1.0f);
    const auto calls = listener.take();
    ASSERT_FALSE(calls.empty());
    // Only the last call is compared; those from loading and showing come before it.
    EXPECT_EQ(calls.back(), (ListenerCall{"state", "", tmv::ads::Hidden}));
}

} // namespace
