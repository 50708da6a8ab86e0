/*
 * Drives the Channel facade from opening to closing against a fake cloud, fake web pages and
 * recorded analytics. The fixture serves the answers first, then builds the facade, opens the
 * front page and plays the page's messages back to it. Work that needs the cloud finishes while
 * pumpUntil runs, so tests wait on a condition before they check. The state numbers seen here are
 * 1 while loading, 2 loaded but inactive, 3 shown, 4 closing and 5 released. The last tests go
 * through HalveryChannel, with its local store and its events.
 */
#include "ChannelTestSupport.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/channel/CachedUrlProtocol.h"
#include "cloud/channel/Channel.h"
#include "cloud/channel/ChannelModel.h"
#include "cloud/channel/HalveryChannel.h"
#include "cloud/core/CloudCoreModule.h"
#include "cloud/storage/LocalStorage.h"
#include "platform/views/Screen.h"

#include <cstdio>
#include <fstream>

namespace
{

using channeltest::answer;
using channeltest::pumpUntil;

// Keeps the callbacks as text in the order they arrive. It also plays the storage: what the facade
// saves is handed back at the next load, so the data outlives a facade within one test.
class RecordingChannelListener : public channel::ChannelListener
{
public:
    void onLoadingError() override { calls.push_back("loadingError"); }
    void onShown() override { calls.push_back("shown"); }
    void onShowCredits() override { calls.push_back("credits"); }
    void onClosed() override { calls.push_back("closed"); }
    void onCancelled() override { calls.push_back("cancelled"); }
    void onNewContentAvailable(int count) override { calls.push_back("newContent " + std::to_string(count)); }
    std::string loadChannelData() override { return stored; }
    void saveChannelData(const std::string& data) override { stored = data; }

    // Hands over the list and leaves an empty one, so that a later has() sees only calls made
    // after this point.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    std::vector<std::string> calls;
    std::string stored;
};

class ChannelFacadeTest : public channeltest::ChannelFixture
{
protected:
    ChannelFacadeTest()
    {
        // The list holds just e9. Tests look for e9 in the model to learn that the content request
        // of the start has finished.
        serveChannel("content/videos", {answer(200, R"({"content":[{"id":"e9","contentUrl":"https://cdn/e9"}]})")});
        serveChannel("analytics/trackingEvent", {answer(200, "ok")});
        serveChannel("analytics/videoPlaybackStarted", {answer(200, "ok")});
    }
    // Lets go of the facade while the listener, the pages and the base fixture's identity still
    // exist, since the facade was given plain pointers to them.
    ~ChannelFacadeTest() override { facade = nullptr; }

    // The configuration has to be served before the facade is built, because the start already
    // sends a content request that may fetch it.
    void create(const std::string& extraConfiguration = "")
    {
        serveConfiguration(extraConfiguration);
        facade = new channel::Channel(&listener, nullptr, identity.get(), "");
    }
    void openFront()
    {
        facade->openChannelView("", 0, 0, "", "menu", false, "client-9", "", "", "");
        // Opening is asynchronous. Only after the first recorded load is there a page in
        // pages.last for send() to use.
        ASSERT_TRUE(pumpUntil([&] { return pages.last && !pages.last->loads.empty(); }));
    }
    // A page talks to the native side by navigating to a "js-call:" address. This plays that step,
    // so a page must have been opened before.
    void send(const std::string& message) { pages.last->navigate("js-call:" + message); }
    void openShown()
    {
        openFront();
        // The ready message moves the view from loading to shown. There is no pumping before the
        // check, so the listener has to be called within the navigation itself.
        send("Norvash.Platform.Channel.ready()");
        ASSERT_TRUE(listener.has("shown"));
    }

    adstest::FakePages pages;
    channeltest::AnalyticsRecorder analytics;
    RecordingChannelListener listener;
    lang::Ptr<channel::Channel> facade;
};

TEST_F(ChannelFacadeTest, OpensTheFrontPageAndFetchesTheConfigurationOnce)
{
    create();
    openShown();
    EXPECT_EQ(facade->state(), 3);
    EXPECT_TRUE(facade->isChannelViewOpened());
    EXPECT_EQ(facade->groupId(), "GlimmetsTv");
    // The screen size stands in for a zero size.
    EXPECT_NE(pages.last->loads[0].find("&sw=480&sh=320&locale="), std::string::npos) << pages.last->loads[0];
    const channeltest::LoggedEvent* visited = analytics.find("Glimmet_page_visited");
    ASSERT_NE(visited, nullptr);
    EXPECT_EQ(visited->parameters.at("entry_point"), "menu");
    EXPECT_EQ(visited->parameters.at("group_Id"), "GlimmetsTv");
    // The start's content request may have fetched it first, on its worker.
    ASSERT_TRUE(pumpUntil([&] { return !facade->model()->findVideo("e9").isNull(); }));
    // Counted only now that e9 has arrived, so a fetch made by the start is already included and
    // cannot disturb the comparison below.
    const std::size_t fetched = cloud.count("GET", channeltest::CONFIGURATION_PATH);

    facade->openChannelView("", 320, 0, "", "menu", false, "", "", "", "");
    // The second opening is back in the loading state without any pumping, because the
    // configuration is at hand and need not be fetched again.
    EXPECT_EQ(facade->state(), 1);
    EXPECT_EQ(cloud.count("GET", channeltest::CONFIGURATION_PATH), fetched);
}

TEST_F(ChannelFacadeTest, AViewWithoutASizeTakesTheGameScreenNotTheDisplay)
{
    // Two different sizes are set so that the result shows which one was used: 640 by 480 from the
    // game, not 1280 by 800 from the display.
    platform::SetMainScreenBounds(1280, 800);
    tmv::ads::setGameScreenPixels(640, 480);
    create();
    openFront();
    // Both sizes outlive the test, so they are put back here. The check below is not affected,
    // since the page address was recorded when the page loaded.
    tmv::ads::setGameScreenPixels(0, 0);
    platform::SetMainScreenBounds(480, 320);
    EXPECT_NE(pages.last->loads[0].find("&sw=640&sh=480&locale="), std::string::npos) << pages.last->loads[0];
}

// The configuration's switch decides at the channel's start whether the
// URL cache is registered; once registered it stays.
TEST_F(ChannelFacadeTest, TheConfigurationSwitchRegistersTheUrlCacheAtTheStart)
{
    // The registration belongs to the process, so the test can only start from a state where
    // nothing has registered the cache yet.
    ASSERT_FALSE(channel::isCachedUrlProtocolRegistered());
    EXPECT_FALSE(channel::cachedUrlProtocolSwitch());
    create();
    EXPECT_FALSE(channel::isCachedUrlProtocolRegistered());
    facade = nullptr;

    channel::setCachedUrlProtocolSwitch(true);
    create();
    EXPECT_TRUE(channel::isCachedUrlProtocolRegistered());
    // Switched off later: the next start registers nothing, and nothing
    // takes the cache away.
    channel::setCachedUrlProtocolSwitch(false);
    // Starts the same facade a second time, now with the switch off, to show that a start can add
    // the cache but does not remove it.
    facade->initialize(&listener, nullptr, identity.get(), "");
    EXPECT_TRUE(channel::isCachedUrlProtocolRegistered());
    // Undone by hand, as releasing the facade would leave the cache registered for the tests that
    // follow.
    channel::registerCachedUrlProtocol(false);
}

TEST_F(ChannelFacadeTest, ClosingWhileLoadingCancelsAndWhileShownDoesNot)
{
    create();
    openFront();
    EXPECT_EQ(facade->state(), 1);
    EXPECT_TRUE(facade->closeChannelView());
    EXPECT_FALSE(facade->isChannelViewOpened());
    // Taking the calls also empties the list, so the "shown" that openShown() looks for below must
    // come from the second opening.
    EXPECT_EQ(listener.take().back(), "cancelled");
    ASSERT_NE(analytics.find("Glimmet_page_cancel"), nullptr);

    openShown();
    // For a shown view the result is false and the view stays open; in the loading state above the
    // same call returned true and released it.
    EXPECT_FALSE(facade->closeChannelView());
    EXPECT_TRUE(facade->isChannelViewOpened());
}

TEST_F(ChannelFacadeTest, AShownViewClosedByThePageIsReleasedAFrameLater)
{
    create();
    openShown();
    listener.take();
    send("Norvash.Platform.Channel.close()");
    // The wait ends as soon as "closed" is heard, which makes the step in between visible: state 4
    // with the view still held. The second wait then sees the view go and state 5.
    ASSERT_TRUE(pumpUntil([&] { return listener.has("closed"); }, 0.05f));
    EXPECT_EQ(facade->state(), 4);
    EXPECT_TRUE(facade->isChannelViewOpened());
    ASSERT_TRUE(pumpUntil([&] { return !facade->isChannelViewOpened(); }, 0.01f));
    EXPECT_EQ(facade->state(), 5);
}

TEST_F(ChannelFacadeTest, APageLoadedWhileInactiveIsShownOnActivation)
{
    create();
    facade->activate(false);
    openFront();
    send("Norvash.Platform.Channel.ready()");
    // The page has reported that it is ready, but the listener hears nothing while the channel is
    // inactive. Activation completes the step with no further message from the page.
    EXPECT_EQ(facade->state(), 2);
    EXPECT_FALSE(listener.has("shown"));
    facade->activate(true);
    EXPECT_EQ(facade->state(), 3);
    EXPECT_TRUE(listener.has("shown"));
}

TEST_F(ChannelFacadeTest, ConfigurationFailureReportsALoadingErrorAndTriesAgainNextTime)
{
    cloudtest::LogCapture log;
    serveConfiguration("", 500);
    facade = new channel::Channel(&listener, nullptr, identity.get(), "");
    facade->openChannelView("", 0, 0, "", "", false, "", "", "", "");
    ASSERT_TRUE(pumpUntil([&] { return listener.has("loadingError"); }));
    EXPECT_NE(log.all().find("Channel::openChannelView failed to load configuration!"), std::string::npos);
    // The failure is logged, but the access token must not appear anywhere in the log.
    EXPECT_EQ(log.all().find(identity->getCurrentAccessToken()), std::string::npos);
    const std::size_t before = cloud.count("GET", channeltest::CONFIGURATION_PATH);
    serveConfiguration();
    openShown();
    // Exactly one more fetch: a failed configuration is not remembered, so the next opening asks
    // again, and a successful one is not fetched twice.
    EXPECT_EQ(cloud.count("GET", channeltest::CONFIGURATION_PATH), before + 1);
}

TEST_F(ChannelFacadeTest, VideoEndsAreLoggedWithSecondsAndRatio)
{
    create();
    struct Case
    {
        float position;
        const char* seconds;
        const char* ratio;
        bool end;
    };
    // The ratio comes from the unrounded position: 12.4 / 60 = 0.206667, although 12 seconds are
    // logged. The end counts from 0.95 on, inclusive, so 57 of 60 sends it and 56.4 (0.94) does
    // not. At 75 of 60 the ratio is capped at 1 while the seconds stay 75.
    const Case cases[] = {
        {12.4f, "12", "0.206667", false},
        {56.4f, "56", "0.94", false},
        {57.0f, "57", "0.95", true},
        {75.0f, "75", "1", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        // Both logs are emptied so that each row is judged by its own events and requests.
        analytics.events.clear();
        cloud.clearLog();
        facade->onVideoFinished("e1", "First", false, c.position, 60.0f, false);
        const channeltest::LoggedEvent* viewed = analytics.find("Glimmet_video_viewed");
        ASSERT_NE(viewed, nullptr);
        EXPECT_EQ(viewed->parameters.at("watched_length_sec"), c.seconds);
        EXPECT_EQ(viewed->parameters.at("watched_length_%"), c.ratio);
        // The completion event needs the full ratio of 1; reaching 0.95 is enough for the END
        // request but not for this.
        EXPECT_EQ(analytics.find("Glimmet_video_first_time_completed") != nullptr, std::string(c.ratio) == "1");
        if (c.end)
        {
            ASSERT_TRUE(pumpUntil([&] { return cloud.count("GET", "/channel/analytics/trackingEvent") == 1; }));
            EXPECT_EQ(channeltest::queryValue(cloud.received("GET", "/channel/analytics/trackingEvent")[0], "event"),
                      "END");
        }
        else
        {
            pumpUntil([] { return true; });
            EXPECT_EQ(cloud.count("GET", "/channel/analytics/trackingEvent"), 0u);
        }
    }
    analytics.events.clear();
    // With both flags set, even a video watched to its end logs no event.
    facade->onVideoFinished("e1", "First", true, 60, 60, true);
    EXPECT_TRUE(analytics.events.empty());
    // An event without a name is dropped, whatever parameters it has.
    facade->logEvent("", {{"a", "b"}});
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(ChannelFacadeTest, AStartedVideoSendsItsTrackingQuery)
{
    create();
    // The query text reaches the server as separate parameters, id and k, and not as one value.
    facade->onVideoStarted("e1", "First", "id=e1&k=2");
    ASSERT_TRUE(pumpUntil([&] { return cloud.count("GET", "/channel/analytics/videoPlaybackStarted") == 1; }));
    const auto sent = cloud.received("GET", "/channel/analytics/videoPlaybackStarted")[0];
    EXPECT_EQ(channeltest::queryValue(sent, "id"), "e1");
    EXPECT_EQ(channeltest::queryValue(sent, "k"), "2");
    EXPECT_NE(analytics.find("Glimmet_video_first_time_started"), nullptr);
    // Without a query nothing is sent.
    facade->onVideoStarted("e1", "First", "");
    pumpUntil([] { return true; });
    EXPECT_EQ(cloud.count("GET", "/channel/analytics/videoPlaybackStarted"), 1u);
}

TEST_F(ChannelFacadeTest, OtherGroupsBecomeTheDefaultUnlessTheGamingGroup)
{
    create(R"("channel.gvc.enabled":"1","channel.gvc.groupId":"G7")");
    // The gaming group is G7 here, so "Other" is neither group and falls back to the main one.
    facade->openChannelView("", 0, 0, "", "", false, "", "", "", "Other");
    ASSERT_TRUE(pumpUntil([&] { return facade->state() == 1; }));
    EXPECT_EQ(facade->groupId(), "GlimmetsTv");
    // The configuration is already loaded by the first opening, so the group and the view can be
    // checked without waiting.
    facade->openChannelView("", 0, 0, "", "", false, "", "", "", "G7");
    EXPECT_EQ(facade->groupId(), "G7");
    // The advertising placement follows the group that was settled on, not only the content.
    EXPECT_EQ(facade->view()->prerollPlacement(), "ChannelGamingPreroll");
}

TEST_F(ChannelFacadeTest, AGroupLinkOpensItsChannelAtTheGivenSize)
{
    create(R"("channel.gvc.enabled":"1","channel.gvc.groupId":"G7")");
    facade->loadChannelFromUrl("app://glimmetstv/group/G7/channel/c3", 0, 0, "", "", "", false, "", "back");
    ASSERT_TRUE(pumpUntil([&] { return facade->state() == 1; }));
    EXPECT_EQ(facade->channelId(), "c3");
    EXPECT_EQ(facade->groupId(), "G7");
    // Zero sizes stay zero in the stored parameters, although the front page address in the first
    // test carries the screen size instead.
    EXPECT_EQ(facade->config()->getViewParameters().width, 0);
    EXPECT_EQ(facade->config()->getViewParameters().height, 0);
}

TEST_F(ChannelFacadeTest, DisabledGroupRedirectsToTheWebSite)
{
    adstest::RecordingLauncher launcher;
    platform::SetInstalledURLSchemes({"https"});
    // The main group is switched off and its redirect is on, so opening ends without a view. The
    // listener hears that as a cancel with a new content count of 0, not as a loading error.
    create(R"("channel.enabled":"0","channel.redirect_enabled":"1","channel.redirect_url":"https://site.example/")");
    facade->openChannelView("", 0, 0, "", "", false, "", "", "", "");
    ASSERT_TRUE(pumpUntil([&] { return listener.has("cancelled"); }));
    EXPECT_FALSE(facade->isChannelViewOpened());
    EXPECT_TRUE(listener.has("newContent 0"));
}

TEST_F(ChannelFacadeTest, DeepLinkedVideoIsFetchedAndPlayed)
{
    // The fixture's content list does not contain e42, so the facade has to ask for this one video
    // before it can play it.
    serveChannel("content/videos/e42", {answer(200, R"({"id":"e42","contentUrl":"https://cdn/e42","title":"T"})")});
    create();
    facade->loadChannelFromUrl("app://glimmetstv/video/e42", 0, 0, "", "", "", false, "", "");
    // A linked video gets to the shown state without the page's ready message, which the front
    // page needs.
    ASSERT_TRUE(pumpUntil([&] { return listener.has("shown"); }));
    EXPECT_EQ(facade->state(), 3);
    ASSERT_NE(facade->view(), nullptr);
    EXPECT_EQ(facade->view()->currentVideo().id, "e42");
    const channeltest::LoggedEvent* linked = analytics.find("Glimmet_playing_video_from_deep_linking");
    ASSERT_NE(linked, nullptr);
    // The parameter tells how things were when the link came in: no view was open yet.
    EXPECT_EQ(linked->parameters.at("is_channel_view_opened"), "false");
    EXPECT_EQ(linked->parameters.at("video_name"), "T");
}

TEST_F(ChannelFacadeTest, SharingWithEveryServiceUntouchedLogsOnlyTheCancel)
{
    create();
    channel::VideoInfo video;
    video.id = "e1";
    video.title = "First";
    video.category = "c1";
    facade->shareVideo(video);
    ASSERT_NE(facade->sharingView(), nullptr);
    ASSERT_NE(analytics.find("Glimmet_sharing_view_opened"), nullptr);
    // The content list of the start knows e9: the link opens it at once.
    ASSERT_TRUE(pumpUntil([&] { return !facade->model()->findVideo("e9").isNull(); }));
    facade->loadChannelFromUrl("app://glimmetstv/video/e9", 0, 0, "", "", "", false, "", "");
    // The view has to exist before the sharing results are delivered, as the entry point checked
    // at the end is the video player.
    ASSERT_TRUE(pumpUntil([&] { return facade->view() != nullptr; }));

    social::SharingResponse untouched;
    // Only the service is set; the response keeps its default code, which counts as a service the
    // user did not use.
    untouched.service = social::Facebook;
    analytics.events.clear();
    facade->onSharingFinished({untouched});
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"Glimmet_sharing_view_cancelled"}));

    social::SharingResponse failedA;
    failedA.service = social::Twitter;
    failedA.code = social::Error;
    // The copy takes the error code along, so only the service has to change.
    social::SharingResponse failedB = failedA;
    failedB.service = social::Weibo;
    analytics.events.clear();
    facade->onSharingFinished({failedA, failedB});
    // Two failed services give one error event with a parameter for each, not two events.
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"Glimmet_sharing_started", "Glimmet_sharing_error"}));
    const channeltest::LoggedEvent* error = analytics.find("Glimmet_sharing_error");
    EXPECT_EQ(error->parameters.at("Twitter"), "true");
    EXPECT_EQ(error->parameters.at("Weibo"), "true");
    EXPECT_EQ(error->parameters.at("entry_point"), "videoplayer");
}

// The service entry over the encrypted local store.
class HalveryChannelTest : public ChannelFacadeTest
{
};

TEST_F(HalveryChannelTest, WatchedVideosSurviveARestart)
{
    serveConfiguration();
    {
        // The block ends the first service before the second one starts, so what the second knows
        // can come only from the store.
        channel::HalveryChannel service(nullptr, identity.get(), nullptr);
        bool first = false;
        service.implementation().channel().model()->markWatched("e7", first);
    }
    channel::HalveryChannel restarted(nullptr, identity.get(), nullptr);
    EXPECT_TRUE(restarted.implementation().channel().model()->isWatched("e7"));
    // Opens the same store directly, to show that the id really was written there and is not just
    // kept in memory.
    tmv::LocalStorage store("channel.data");
    EXPECT_NE(store.getContent().find("\"e7\""), std::string::npos);
}

TEST_F(HalveryChannelTest, MissingOrUnreadableStoreGivesAnEmptyModel)
{
    serveConfiguration();
    {
        channel::HalveryChannel fresh(nullptr, identity.get(), nullptr);
        EXPECT_FALSE(fresh.implementation().channel().model()->hasWatchedVideos());
    }
    {
        // Truncating replaces whatever the first service may have left. The block closes the
        // stream, so the text is on disk before the next service reads it.
        std::ofstream garbage(home.documents() + "/channel.data", std::ios::binary | std::ios::trunc);
        garbage << "not an encrypted store of any kind, 37 b";
    }
    channel::HalveryChannel damaged(nullptr, identity.get(), nullptr);
    EXPECT_FALSE(damaged.implementation().channel().model()->hasWatchedVideos());
}

TEST_F(HalveryChannelTest, NotificationsArriveInOrderAtTheNextUpdate)
{
    serveConfiguration();
    channel::HalveryChannel service(nullptr, identity.get(), nullptr);
    std::vector<std::string> heard;
    std::vector<lang::Ptr<lang::event::Link>> links;
    links.push_back(lang::event::listen(channel::channelShownEvent, [&] { heard.push_back("shown"); }));
    links.push_back(lang::event::listen(channel::channelClosedEvent, [&] { heard.push_back("closed"); }));
    links.push_back(lang::event::listen(channel::channelNewContentEvent,
                                        [&](int n) { heard.push_back("new " + std::to_string(n)); }));
    service.implementation().onShown();
    service.implementation().onShowCredits();
    service.implementation().onClosed();
    service.implementation().onNewContentAvailable(3);
    // The callbacks only queue their notifications. Nothing is heard until the cloud's update
    // delivers them.
    EXPECT_TRUE(heard.empty());
    tmv::Cloud::update(0);
    // The credits callback leaves no trace among these three events, and the others keep the order
    // in which they were called.
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "closed", "new 3"}));
    EXPECT_FALSE(service.isChannelViewOpened());
    // The callbacks were called directly and no view was ever opened, so there is nothing to
    // close.
    EXPECT_FALSE(service.closeView());
}

} // namespace
