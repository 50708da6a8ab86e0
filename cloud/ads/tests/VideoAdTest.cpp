/*
 * Runs video ads from the served ad answer to the reward, with fake pages and movies in place of
 * real ones and time moved by hand. The first fixture drives a whole ads manager: a placement is
 * added, its ad loads through a VAST wrapper, the movie plays, and the tracking pixels and the
 * reward claim are read back from the fake cloud. The second fixture works on a single video view
 * and compares the calls its listener receives. In both, a test sets the fake movie's length
 * before making it playable, then sets its position and finishes it.
 */
#include "cloud/ads/AdsManager.h"
#include "cloud/ads/VideoView.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/util/JSON.h"

#include <gtest/gtest.h>

namespace
{

using adstest::answer;
using adstest::ListenerCall;
using adstest::pumpUntil;
using tmv::ads::AdParams;
using tmv::ads::VideoView;

// The addresses go into the XML unescaped, so they must not hold an ampersand or an angle bracket.
// The map yields the events in alphabetical order, with "complete" before "start", so the moment
// an event is tracked cannot depend on its place in the document.
std::string vastInline(const std::string& media, const std::map<std::string, std::string>& tracking)
{
    std::string events;
    for (const auto& [event, url] : tracking)
        events += "<Tracking event=\"" + event + "\">" + url + "</Tracking>";
    return "<VAST version=\"3.0\"><Ad><InLine><Creatives><Creative><Linear><MediaFiles>"
           "<MediaFile type=\"video/mp4\" delivery=\"progressive\">" +
           media + "</MediaFile></MediaFiles><TrackingEvents>" + events +
           "</TrackingEvents></Linear></Creative></Creatives></InLine></Ad></VAST>";
}

// Flattens each callback into one string, so that a whole sequence can be compared at once. An
// empty voucher leaves a trailing space, as in "video 2 ".
class RewardRecorder : public tmv::ads::RewardListener, public tmv::ads::Manager::Listener
{
public:
    void onRewardChanged(const std::string& placement, int result, const std::string& voucher) override
    {
        rewards.push_back(placement + " " + std::to_string(result) + " " + voucher);
    }
    void onStateChanged(const std::string& placement, int state) override
    {
        states.push_back(placement + " " + std::to_string(state));
    }
    void onSizeChanged(const std::string&, int, int) override {}
    bool onActionInvoked(const std::string&, const std::string&) override { return false; }

    // Searches the whole history, so a state that has since been left still counts as seen.
    bool sawState(const std::string& s) const { return std::find(states.begin(), states.end(), s) != states.end(); }

    std::vector<std::string> rewards;
    std::vector<std::string> states;
};

class VideoAdTest : public adstest::AdsFixture
{
protected:
    VideoAdTest() { requester = new tmv::ads::AdRequester("seed", nullptr); }

    // Lets a second of pumped time pass with the movie at `seconds`.
    void at(double seconds)
    {
        // Needs a movie to exist already, so the ad must have been shown first. Ten steps of 0.1
        // make up the second.
        movies.last().time = seconds;
        for (int i = 0; i < 10; ++i)
            tmv::Cloud::update(0.1f);
    }

    adstest::FakePages pages;
    adstest::FakeMovies movies;
    lang::Ptr<tmv::ads::AdRequester> requester;
};

TEST_F(VideoAdTest, ARewardedVastVideoTracksItsMomentsAndClaimsTheReward)
{
    std::map<std::string, std::string> tracking;
    for (const char* event : {"start", "firstQuartile", "midpoint", "thirdQuartile", "complete"})
        tracking[event] = ads.servePixel(event);
    const std::string media = ads.serveCreative("ad.mp4", "mp4-bytes", "video/mp4");
    const std::string inlineUrl = ads.serveVast("inline", vastInline(media, tracking));
    // The ad's content is only a wrapper: the media and the tracking addresses are found by
    // following its tag address to the inline document.
    const std::string wrapper = "<VAST><Ad><Wrapper><VASTAdTagURI>" + inlineUrl +
                                "</VASTAdTagURI></Wrapper></Ad></VAST>";
    util::JSON ad{util::JSON::ObjectType()};
    ad["type"] = "ad";
    ad["adType"] = "interstitial";
    ad["contentType"] = "vast";
    ad["content"] = wrapper;
    ad["adId"] = "video-ad";
    ad["rewardable"] = "true";
    ads.setAnswers("ad", {answer(200, ad.toString())});
    // The voucher id in this answer to the claim is the text expected in the second reward below.
    ads.setAnswers("track/video", {answer(200, R"({"voucher":{"id":"v-42"}})")});

    RewardRecorder recorder;
    tmv::ads::Manager manager(identity.get());
    manager.setListener(&recorder);
    manager.setRewardListener(&recorder);
    manager.addPlacement("video", 0, 0, 0, 0);
    // Showing has to wait for this state, because the ad and both VAST documents are fetched while
    // time is pumped.
    ASSERT_TRUE(pumpUntil([&] { return recorder.sawState("video 3"); }));
    ASSERT_TRUE(manager.showAd("video"));
    movies.last().duration = 3;
    movies.last().becomePlayable();
    // The three positions are 33, 67 and 100 percent of the movie, which reach the first quartile
    // and the midpoint but give no sample near 75 percent.
    for (double t : {1.0, 2.0, 3.0})
        at(t);
    movies.last().finish(platform::MovieFinishEnded);
    ASSERT_TRUE(pumpUntil([&] { return recorder.rewards.size() == 2; }));
    // The reward comes in two steps: the first has no voucher yet, the second carries the one from
    // the claim's answer.
    EXPECT_EQ(recorder.rewards, (std::vector<std::string>{"video 2 ", "video 3 v-42"}));
    EXPECT_TRUE(recorder.sawState("video 0"));

    for (const char* event : {"start", "firstQuartile", "midpoint", "complete"})
        EXPECT_TRUE(pumpUntil([&] { return !cloud.received("GET", ads.pixelPath(event)).empty(); })) << event;
    // No pixel for the third quartile may be fetched, although the document lists one, since
    // playback jumped from 67 to 100 percent.
    EXPECT_TRUE(cloud.received("GET", ads.pixelPath("thirdQuartile")).empty());
    const auto claims = cloud.received("POST", ads.route("track/video"));
    // One finished video must make exactly one claim. Its percentage is the final position over
    // the length, 3 of 3.
    ASSERT_EQ(claims.size(), 1u);
    std::string percent;
    for (const auto& [name, value] : claims[0].form())
        if (name == "percentComplete")
            percent = value;
    EXPECT_EQ(percent, "100");
}

class VideoViewTest : public VideoAdTest
{
protected:
    // The view gets plain pointers to the listener and the cache. Both are declared before it, so
    // the fixture's reference to the view is dropped first.
    VideoViewTest() : cache(new tmv::ContentCache("videoTest", 1 << 20)) { view = new VideoView(&listener, cache.get()); }

    AdParams videoAd(const AdParams& extra = {})
    {
        AdParams ad = {{"type", "ad"}, {"adType", "interstitial"}, {"contentType", "video"},
                       {"content", ads.serveCreative("clip.mp4", "bytes", "video/mp4")}};
        // Assignment lets a test replace a default as well as add a key; the local file test
        // relies on this to swap the content.
        for (const auto& [key, value] : extra)
            ad[key] = value;
        return ad;
    }

    // For ads that go through the cache, where readiness comes only after pumping. A failed
    // assertion here leaves the helper but not the calling test.
    void loadReady(const AdParams& ad)
    {
        view->load(ad);
        ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
        ASSERT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Ready}}));
    }

    adstest::RecordingListener listener;
    lang::Ptr<tmv::ContentCache> cache;
    lang::Ptr<VideoView> view;
};

TEST_F(VideoViewTest, AStreamedVideoIsReadyAtOnceAndItsControlsFollowTheAd)
{
    // Nothing is pumped between the load and the check, so a video that is not cached must report
    // ready from within the load call itself.
    view->load(videoAd({{"cacheable", "false"}}));
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Ready}}));
    EXPECT_FALSE(view->cacheable());
    // Neither "uiProperties" nor "link": the link button is off.
    EXPECT_TRUE(view->player()->overlay()->linkButton().hidden);
}

TEST_F(VideoViewTest, AVideoFromALocalFileFails)
{
    cloudtest::LogCapture log;
    // The player accepts an absolute path such as /cache/ad.mp4, so it is the view that has to
    // turn one down when it comes as an ad's content.
    view->load(videoAd({{"content", "/etc/passwd"}, {"cacheable", "false"}}));
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"state", "", tmv::ads::Failed}}));
    EXPECT_NE(log.all().find("Refused a video that is not a web address"), std::string::npos);
}

TEST_F(VideoViewTest, HideWorksOnlyInsideTheClickThroughAndTheLastDisplayUnloads)
{
    loadReady(videoAd({{"link", "https://advertiser.example/"}, {"adDisplayTimes", "1"}}));
    ASSERT_TRUE(view->show());
    movies.last().duration = 10;
    movies.last().becomePlayable();
    // Outside a click-through a playing video refuses to be hidden and goes on.
    EXPECT_FALSE(view->hide());

    // The listener hides the ad while the view opens its click-through.
    struct HidingListener : adstest::RecordingListener
    {
        VideoView* view = nullptr;
        bool hidden = false;
        void openLink(tmv::ads::View*, const std::string&, bool) override { hidden = view->hide(); }
    } hiding;
    hiding.view = view.get();
    // Swapped in only now, so the click is the first call this listener records.
    view->listener = &hiding;
    // 2.45 of 10 seconds is 24.5 percent, which the click reports as 25.
    movies.last().time = 2.45;
    view->player()->overlay()->linkTapped();
    EXPECT_TRUE(hiding.hidden);
    EXPECT_EQ(hiding.calls[0], (ListenerCall{"videoClick", "", 25}));
    EXPECT_EQ(hiding.calls[1], (ListenerCall{"state", "", tmv::ads::Hidden}));
    EXPECT_FALSE(view->isVisible());
    // The hiding listener is a local that dies before the fixture's view, so the view must not
    // keep pointing at it.
    view->listener = &listener;
}

TEST_F(VideoViewTest, TheEndReportsTheRoundedPercentageAndTheLastDisplayUnloads)
{
    loadReady(videoAd({{"adDisplayTimes", "1"}}));
    ASSERT_TRUE(view->show());
    movies.last().duration = 100;
    movies.last().becomePlayable();
    listener.take();
    // The position stays at 24.5 of 100 although the movie ends normally. The report of 25 shows
    // that the percentage comes from the position and is not taken as 100 at the end.
    movies.last().time = 24.5;
    movies.last().finish(platform::MovieFinishEnded);
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.take(), (std::vector<ListenerCall>{{"videoProgress", "", 25}, {"state", "", tmv::ads::Hidden}}));
    // The single allowed display is used up, so the view has nothing left to show.
    EXPECT_FALSE(view->show());
}

} // namespace
