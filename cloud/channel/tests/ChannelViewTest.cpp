#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelModel.h"
#include "cloud/channel/ChannelRequests.h"
#include "cloud/channel/ChannelView.h"
#include "cloud/channel/HalveryChannelAudioEngine.h"

#include <sstream>

namespace
{

using channeltest::pumpUntil;

std::string join(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += item + "\n";
    return text;
}

class RecordingPlayer : public channel::ChannelVideoPlayer
{
public:
    RecordingPlayer(const std::string& folder, channel::ChannelVideoPlayerListener* listener,
                    std::vector<std::string>& calls)
        : channel::ChannelVideoPlayer(folder, listener), calls(calls)
    {
    }
    void setVideo(const std::string& url, float start) override
    {
        calls.push_back("setVideo " + url + " " + std::to_string(static_cast<int>(start)));
    }
    bool addButton(const std::string& id, const std::string& image, int position) override
    {
        calls.push_back("addButton " + id + " " + image + " " + std::to_string(position));
        return true;
    }
    void addOverlayImage(const std::string& image, float, int) override { calls.push_back("overlay " + image); }
    void play() override { calls.push_back("play"); }
    void show() override { calls.push_back("show"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void close() override { calls.push_back("close"); }
    bool isPaused() override { return paused; }
    void clearCuePoints() override { calls.push_back("clearCuePoints"); }
    void setCuePoints(const std::vector<channel::CuePointInfo>& cues) override
    {
        std::ostringstream text;
        text << "cues";
        for (const channel::CuePointInfo& cue : cues)
            text << " " << cue.name << "@" << cue.time;
        calls.push_back(text.str());
    }

    std::vector<std::string>& calls;
    bool paused = false;
};

class RecordingAds : public channel::ChannelAdsManager
{
public:
    RecordingAds(channel::ChannelAdsManagerListener* listener, std::vector<std::string>& calls, bool& shows)
        : channel::ChannelAdsManager(nullptr, 0, 0, listener), calls(calls), shows(shows)
    {
    }
    void addPlacement(const std::string& p) override { calls.push_back("add " + p); }
    bool showAd(const std::string& p) override
    {
        calls.push_back("show " + p);
        return shows;
    }
    void setPlacementTargetingParams(const std::string& p, const std::map<std::string, std::string>& m) override
    {
        calls.push_back("target " + p + " " + m.at("channel"));
    }
    void setTrackingParams(const std::string& p, const std::map<std::string, std::string>& m) override
    {
        calls.push_back("tracking " + p + " " + m.at("videoId"));
    }
    void refresh(const std::string& p) override { calls.push_back("refresh " + p); }

    std::vector<std::string>& calls;
    bool& shows;
};

class TestView : public channel::ChannelView
{
public:
    using channel::ChannelView::ChannelView;

    std::vector<std::string> playerCalls;
    std::vector<std::string> adCalls;
    bool adsShow = true;

protected:
    channel::ChannelAdsManager* createAdsManager(tmv::Identity*, int, int) override
    {
        return new RecordingAds(this, adCalls, adsShow);
    }
    channel::ChannelVideoPlayer* createVideoPlayer(const std::string& folder) override
    {
        return new RecordingPlayer(folder, this, playerCalls);
    }
};

class RecordingViewListener : public channel::ChannelViewListener
{
public:
    void onChannelViewLoaded(bool success) override { calls.push_back(success ? "loaded" : "failed"); }
    void onShowCredits() override { calls.push_back("credits"); }
    void onChannelViewClosed() override { calls.push_back("closed"); }
    void onViewDataChanged(const util::JSON& data) override { calls.push_back("data " + data.toString()); }
    void onVideoStarted(const std::string& id, const std::string& name, const std::string& query) override
    {
        calls.push_back("started " + id + " " + name + " " + query);
    }
    void onVideoFinished(const std::string& id, const std::string&, bool abnormal, float position, float, bool) override
    {
        calls.push_back("finished " + id + (abnormal ? " abnormal " : " normal ") +
                        std::to_string(static_cast<int>(position)));
    }
    void logQuartile(const std::string& id, const std::string& quartile) override
    {
        calls.push_back("quartile " + id + " " + quartile);
    }
    void onAllVideosWatched() override { calls.push_back("allVideos"); }
    void onAllEpisodesWatched() override { calls.push_back("allEpisodes"); }
    void logEvent(const std::string& name, const std::map<std::string, std::string>&) override
    {
        calls.push_back("event " + name);
    }
    void shareVideo(const channel::VideoInfo& video) override { calls.push_back("share " + video.id); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

class RecordingAudio : public channel::HalveryChannelAudioEngine
{
public:
    void loadSound(const std::string& path, const std::string& name) override
    {
        calls.push_back("load " + path + " " + name);
    }
    void unloadSound(const std::string& name) override { calls.push_back("unload " + name); }
    void playSound(const std::string& name) override { calls.push_back("play " + name); }
    std::vector<std::string> calls;
};

class ChannelViewTest : public channeltest::ChannelFixture
{
protected:
    ChannelViewTest()
    {
        configuration.values = {{"channel.base_url", baseUrl()}, {"channel.front_url", frontUrl()}};
        channel::ChannelViewParameters parameters;
        parameters.width = 480;
        parameters.height = 320;
        parameters.loadTimeoutSeconds = 60;
        parameters.imagesPath = "halverydata/images/channel";
        config.setViewParameters(parameters);
        requests = new channel::ChannelRequests(&config, identity.get());
    }
    ~ChannelViewTest() override
    {
        view = nullptr;
        requests->waitForCalls();
    }

    void open(const std::string& modelText = "")
    {
        model = new channel::ChannelModel(modelText);
        view = new TestView(&listener, &audio, &config, model.get(), requests.get(), identity.get(), "client-9", "",
                            "GlimmetsTv");
        view->loadChannelView("1400000000", "", "GlimmetsTv", false);
        ASSERT_TRUE(pumpUntil([&] { return pages.last && !pages.last->loads.empty(); }));
    }
    void send(const std::string& message) { pages.last->navigate("js-call:" + message); }
    void openFrontPage(const std::string& modelText = "")
    {
        open(modelText);
        send("Norvash.Platform.Channel.ready()");
        ASSERT_EQ(view->state(), channel::ChannelView::FrontPage);
    }
    std::string scripts() { return join(pages.last->takeScripts()); }

    adstest::FakePages pages;
    channeltest::TableConfiguration configuration;
    channel::ChannelConfig config{&configuration};
    lang::Ptr<channel::ChannelRequests> requests;
    lang::Ptr<channel::ChannelModel> model;
    lang::Ptr<TestView> view;
    RecordingViewListener listener;
    RecordingAudio audio;
};

const char VIDEO[] = R"(Norvash.Platform.Channel.v2.openVideo({"id":"e1","contentUrl":"https://cdn/e1.m3u8",
    "title":"First","category":"c1","length":60000,"cuePoints":[{"name":"mid","type":"ad","milliseconds":30000}]}))";

TEST_F(ChannelViewTest, FrontPageLoadsAndIsInitialisedWhenReady)
{
    open(R"({"watchedVideos":{"w1":{"ts":"1"}}})");
    EXPECT_EQ(pages.last->loads[0].rfind(frontUrl() + "?on=iOS", 0), 0u);
    EXPECT_NE(pages.last->loads[0].find("&accessToken=" + identity->getCurrentAccessToken()), std::string::npos);
    EXPECT_EQ(view->state(), channel::ChannelView::Loading);
    pages.last->takeScripts();

    send("Norvash.Platform.Channel.ready()");
    EXPECT_EQ(view->state(), channel::ChannelView::FrontPage);
    const std::string sent = scripts();
    EXPECT_NE(sent.find("Norvash.Front.Channel.API.v2.onInitialized({\"accessToken\":\"" +
                        identity->getCurrentAccessToken() + "\",\"clientId\":\"client-9\""),
              std::string::npos)
        << sent;
    EXPECT_NE(sent.find("\"platformVersion\":\"2.0\""), std::string::npos);
    EXPECT_NE(sent.find("\"watchedVideos\":{\"w1\":1}"), std::string::npos);
    EXPECT_NE(sent.find("\"lastOpenedTimestamp\":\"1400000000\""), std::string::npos);
    EXPECT_NE(sent.find("Norvash.Front.Channel.API.v2.openDefaultView({\"groupId\":\"GlimmetsTv\"})"),
              std::string::npos);
    EXPECT_NE(sent.find("Norvash.Front.Channel.API.show()"), std::string::npos);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(audio.calls.back(), "play glimmets_transition");
    EXPECT_EQ(audio.calls.front(),
              "load halverydata/audio/sfx/channel/channel_toggle_button.mp3 channel_toggle_button");
    // A watched video at the front page brings the channel's own ads.
    EXPECT_EQ(view->adCalls, (std::vector<std::string>{
                                 "add ChannelInterstitial", "add ChannelMidroll", "target ChannelInterstitial featured",
                                 "target ChannelMidroll featured", "refresh ChannelInterstitial"}));
}

TEST_F(ChannelViewTest, MessagesOutsideTheirStatesAreIgnored)
{
    open();
    send(VIDEO);
    send("Norvash.Platform.Channel.openVideo(\"https://cdn/v.m3u8?id=e2&name=N\")");
    EXPECT_EQ(view->state(), channel::ChannelView::Loading);
    EXPECT_TRUE(view->playerCalls.empty());
    send("Norvash.Platform.Channel.ready()");
    listener.take();
    send("Norvash.Platform.Channel.ready()");
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(view->state(), channel::ChannelView::FrontPage);
    EXPECT_TRUE(view->adCalls.empty()); // no watched video, no ads manager
    send("Norvash.Platform.Channel.v2.setCurrentChannel(\"channels/c4\")");
    EXPECT_TRUE(view->adCalls.empty());
}

TEST_F(ChannelViewTest, TwoNamesInOneMessageRunOnlyTheFirstInTableOrder)
{
    openFrontPage();
    listener.take();
    send("Norvash.Platform.Channel.allEpisodesWatched();Norvash.Platform.Channel.allVideosWatched()");
    send("Norvash.Platform.Channel.showCredits();Norvash.Platform.Channel.logEvent({\"name\":\"x\"})");
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"allVideos", "event x"}));
    EXPECT_EQ(view->state(), channel::ChannelView::FrontPage);
}

TEST_F(ChannelViewTest, OpenVideoPlaysAPrerollThenTheVideoWithCuePointsAndShare)
{
    openFrontPage(R"({"watchedVideos":{"w1":{"ts":"1"}}})");
    view->adCalls.clear();
    listener.take();
    send(VIDEO);
    EXPECT_EQ(view->state(), channel::ChannelView::PrerollAd);
    EXPECT_EQ(view->adCalls, (std::vector<std::string>{"show ChannelInterstitial", "tracking ChannelInterstitial e1"}));
    EXPECT_EQ(model->getPrerollCountdown(), 2);
    EXPECT_NE(scripts().find("Norvash.Front.Channel.API.dim()"), std::string::npos);
    EXPECT_TRUE(view->playerCalls.empty());

    view->onChannelAdHidden("ChannelInterstitial");
    EXPECT_EQ(view->state(), channel::ChannelView::Playing);
    ASSERT_EQ(view->playerCalls.size(), 6u);
    EXPECT_EQ(view->playerCalls[0].rfind("setVideo https://cdn/e1.m3u8?on=iOS", 0), 0u) << view->playerCalls[0];
    EXPECT_EQ(view->playerCalls[1], "addButton share halverydata/images/channel/share_vid_player.png 1");
    EXPECT_EQ(view->playerCalls[2], "clearCuePoints");
    EXPECT_EQ(view->playerCalls[3], "cues mid@30 Q25@15 Q50@30 Q75@45");
    EXPECT_EQ(view->playerCalls[4], "play");
    EXPECT_EQ(view->playerCalls[5], "show");

    view->onPlaybackStarted();
    view->onPlaybackStarted();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"started e1 First id=e1"}));
    view->onCuePoint({"Q25", "quartile", 15});
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"quartile e1 Q25"}));

    // A mid-roll at its cue point closes the player and resumes there.
    view->playerCalls.clear();
    view->onCuePoint({"mid", "ad", 30});
    EXPECT_EQ(view->playerCalls, (std::vector<std::string>{"close"}));
    view->onChannelAdHidden("ChannelMidroll");
    EXPECT_EQ(view->playerCalls[1], "setVideo " + view->currentVideo().contentUrl + " 30");

    scripts();
    view->onPlaybackFinished(0, 60, 60);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"finished e1 normal 60"}));
    EXPECT_NE(scripts().find("Norvash.Front.Channel.API.onVideoWatched(\"e1\", 1)"), std::string::npos);
    EXPECT_TRUE(model->isWatched("e1"));
    view->onPlaylistFinished();
    EXPECT_EQ(view->state(), channel::ChannelView::FrontPage);
}

TEST_F(ChannelViewTest, NoPrerollWhenNotDueAndPlayerErrorsGoToThePage)
{
    openFrontPage();
    send(R"(Norvash.Platform.Channel.v2.openVideo({"id":"e\"2","contentUrl":"https://cdn/e2","ageRating":"FI_99"}))");
    EXPECT_EQ(view->state(), channel::ChannelView::Playing);
    EXPECT_EQ(model->getPrerollCountdown(), 2);
    scripts();
    view->onPlaybackFinished(4, 1, 60);
    EXPECT_NE(scripts().find("Norvash.Front.Channel.API.onVideoPlayerError(4)"), std::string::npos);
    view->onPlaybackFinished(2, 10, 60);
    EXPECT_NE(scripts().find("Norvash.Front.Channel.API.onVideoWatched(\"e\\\"2\", 0)"), std::string::npos);
    EXPECT_EQ(channel::ChannelView::ageRatingImage("FI_99"), "/age_rate");
    EXPECT_EQ(channel::ChannelView::ageRatingImage("FI_12"), "/age_rate_12.png");
}

TEST_F(ChannelViewTest, LegacyOpenAndV2OpenWhilePlaying)
{
    openFrontPage();
    send("Norvash.Platform.Channel.openVideo(\"https://cdn/v.m3u8?id=e5&name=Fifth&noAds=1\")");
    EXPECT_EQ(view->state(), channel::ChannelView::Playing);
    EXPECT_EQ(view->currentVideo().id, "e5");
    EXPECT_EQ(view->currentVideo().title, "Fifth");
    EXPECT_TRUE(view->currentVideo().noAds);
    EXPECT_EQ(view->currentVideo().trackingQuery, "id=e5&name=Fifth&noAds=1");
    EXPECT_EQ(view->currentVideo().contentUrl.rfind("https://cdn/v.m3u8?id=e5&name=Fifth&noAds=1&on=iOS", 0), 0u);
    // No length: no quartile marks.
    EXPECT_EQ(view->playerCalls[view->playerCalls.size() - 3], "cues");

    // A v2 open while playing goes back to the front page first.
    send(VIDEO);
    EXPECT_EQ(view->state(), channel::ChannelView::Playing);
    EXPECT_EQ(view->currentVideo().id, "e1");
    send("Norvash.Platform.Channel.openVideo(\"https://cdn/v.m3u8?id=e6\")");
    EXPECT_EQ(view->currentVideo().id, "e1");
}

TEST_F(ChannelViewTest, ASecondLoadKeepsTheWebViewAndReplacesThePlacements)
{
    configuration.values["channel.gvc.enabled"] = "1";
    configuration.values["channel.gvc.groupId"] = "G7";
    openFrontPage();
    EXPECT_EQ(view->prerollPlacement(), "ChannelInterstitial");
    channel::ChannelWebView* web = view->webView();
    view->loadChannelView("", "c3", "G7", true);
    EXPECT_EQ(view->webView(), web);
    EXPECT_EQ(view->state(), channel::ChannelView::Loading);
    EXPECT_EQ(view->prerollPlacement(), "ChannelGamingPreroll");
    EXPECT_EQ(view->midrollPlacement(), "ChannelGamingMidroll");
    ASSERT_TRUE(pumpUntil([&] { return pages.last->loads.size() == 2; }));
    scripts();
    send("Norvash.Platform.Channel.ready()");
    const std::string sent = scripts();
    EXPECT_NE(sent.find("Norvash.Front.Channel.API.openChannel({\"channelId\":\"c3\",\"groupId\":\"G7\"})"),
              std::string::npos)
        << sent;
    EXPECT_NE(sent.find("Norvash.Front.Channel.API.showBackButton()"), std::string::npos);
}

TEST_F(ChannelViewTest, ShareButtonPausesAndResumesAfterShare)
{
    openFrontPage();
    send(VIDEO);
    listener.take();
    view->onShareButtonPressed();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"share e1"}));
    EXPECT_EQ(view->playerCalls.back(), "pause");
    view->resumeAfterShare();
    EXPECT_EQ(view->playerCalls.back(), "resume");
}

TEST_F(ChannelViewTest, CloseEventClosesEveryViewAndBackKeyOnlyOnTheFrontPage)
{
    openFrontPage();
    view->onBackKey();
    EXPECT_NE(scripts().find("Norvash.Front.Channel.API.onBackKeyUp()"), std::string::npos);
    RecordingViewListener other;
    lang::Ptr<TestView> second =
        new TestView(&other, nullptr, &config, model.get(), requests.get(), identity.get(), "", "", "");
    listener.take();
    send("Norvash.Platform.Channel.close()");
    EXPECT_TRUE(listener.calls.empty());
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }, 0.05f));
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"closed"}));
    EXPECT_EQ(other.take(), (std::vector<std::string>{"closed"}));
    EXPECT_EQ(view->state(), channel::ChannelView::Closed);
    view->onBackKey();
    EXPECT_EQ(scripts().find("onBackKeyUp"), std::string::npos);
}

TEST_F(ChannelViewTest, AFailingAudioEngineStopsLoadingSoundsAndIsOtherwiseIgnored)
{
    struct Failing : channel::HalveryChannelAudioEngine
    {
        void loadSound(const std::string&, const std::string& name) override
        {
            loaded.push_back(name);
            if (name == "channel_swipe")
                throw std::runtime_error("no audio");
        }
        void unloadSound(const std::string&) override { throw std::runtime_error("no audio"); }
        void playSound(const std::string&) override { throw std::runtime_error("no audio"); }
        std::vector<std::string> loaded;
    } failing;
    model = new channel::ChannelModel("");
    {
        lang::Ptr<TestView> noisy =
            new TestView(&listener, &failing, &config, model.get(), requests.get(), identity.get(), "", "", "");
        EXPECT_EQ(failing.loaded, (std::vector<std::string>{"channel_toggle_button", "channel_swipe"}));
        noisy->onScriptCall("Norvash.Platform.Channel.playSound(\"channel_swipe\")", nullptr);
    }
}

TEST_F(ChannelViewTest, FrontUrlFailureFailsTheView)
{
    lang::Ptr<tmv::Identity> orphan = cloudtest::newDeviceIdentity(cloud.baseUrl("nowhere"));
    lang::Ptr<channel::ChannelRequests> failing = new channel::ChannelRequests(&config, orphan.get());
    model = new channel::ChannelModel("");
    view = new TestView(&listener, nullptr, &config, model.get(), failing.get(), orphan.get(), "", "", "");
    view->loadChannelView("", "", "GlimmetsTv", false);
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"failed"}));
    EXPECT_EQ(view->state(), channel::ChannelView::Failed);
    view = nullptr;
    failing->waitForCalls();
}

TEST_F(ChannelViewTest, PagesOfAnotherOriginGetNoBridgeAndNoToken)
{
    struct WebRecorder : channel::ChannelWebViewListener
    {
        void onPageLoaded(bool, const std::string&, pf::WebView*) override {}
        int shouldLoadUrl(const std::string&, pf::WebView*) override { return 1; }
        void onScriptCall(const std::string& message, pf::WebView*) override { calls.push_back(message); }
        std::vector<std::string> calls;
    } recorder;
    lang::Ptr<channel::ChannelWebView> holder = new channel::ChannelWebView(0, 0, 100, 100, &recorder);
    channel::ChannelWebView& web = *holder;
    web.setTrustedOrigin("https://trusted.example");
    web.loadUrl(cloud.baseUrl("front") + "/page");
    EXPECT_FALSE(web.isTrustedPage());
    pages.last->navigate("js-call:Norvash.Platform.Channel.allVideosWatched()");
    EXPECT_TRUE(recorder.calls.empty());
    web.initialize(&config, nullptr, "", "secret-token", "c");
    web.onAccessTokenUpdated("secret-token");
    EXPECT_EQ(scripts().find("secret-token"), std::string::npos);

    web.setTrustedOrigin(platform::OriginOf(cloud.baseUrl("front")));
    pages.last->navigate("js-call:Norvash.Platform.Channel.allVideosWatched()");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Norvash.Platform.Channel.allVideosWatched()"}));
}

} // namespace
