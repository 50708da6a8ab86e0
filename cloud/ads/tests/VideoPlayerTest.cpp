/*
 * Checks the video player and its control overlay: the events sent to the listener, the skip and
 * link controls, the end card and the texts on screen. Most tests install a factory that hands the
 * player a fake movie, then set that movie's position and pump the event queue by hand, so no real
 * time passes. The listener turns every callback into a short string, and a test takes the list
 * after each step to see just what that step caused. The last two tests let the platform decode a
 * small clip written on the spot, and there the loops wait in real time up to a deadline.
 */
#include "cloud/ads/VideoOverlay.h"
#include "cloud/ads/VideoPlayer.h"
#include "cloud/ads/WebView.h"
#include "cloud/ads/internal/AdWebViewController.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/tests/TempFolder.h"
#include "cloud/identity/loginui/Localization.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/tests/support/TestMovie.h"
#include "platform/views/BundleResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using tmv::ads::VideoOverlay;
using tmv::ads::VideoPlayer;

// Percentages are recorded in tenths and cut to a whole number, so 97 percent reads "ended ok 970"
// and a full run "ended ok 1000". The position passed with a control click is dropped.
class RecordingPlayerListener : public VideoPlayer::Listener
{
public:
    void onVideoEnded(VideoPlayer*, bool failed, float percent) override
    {
        events.push_back(std::string("ended ") + (failed ? "failed " : "ok ") + std::to_string(int(percent * 10)));
    }
    void onVideoTrackEvent(VideoPlayer*, const std::string& event) override { events.push_back(event); }
    void onCustomControlClicked(VideoPlayer*, const std::string& control, float) override
    {
        events.push_back("control " + control);
    }
    void onEndCardReady(VideoPlayer*, bool ready) override { events.push_back(ready ? "card ok" : "card failed"); }
    void onEndCardClick(VideoPlayer*, const std::string& url) override { events.push_back("card click " + url); }
    void onEndCardTrackEvent(VideoPlayer*, const std::string& type, const std::string& id) override
    {
        events.push_back("card " + type + " " + id);
    }

    // Hands over the events and leaves the list empty, so the next call shows only what happened
    // since.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

class VideoPlayerTest : public ::testing::Test
{
protected:
    VideoPlayerTest()
    {
        // Moves the queue far ahead, so that work left by an earlier test runs before this test's
        // player exists.
        lang::event::process(1000.0f);
        platform::SetMoviePlayerFactory(
            [this](const std::string&)
            {
                auto made = std::make_unique<adstest::FakeMovie>();
                // The player owns the movie; the plain pointer kept here is for driving it and is
                // good only as long as the player keeps that movie.
                movies.push_back(made.get());
                return made;
            });
        player = new VideoPlayer;
        player->setListener(&listener);
    }
    ~VideoPlayerTest() override
    {
        // The player goes first, while its listener and movies are still there. The factory holds
        // a pointer to this fixture and must be removed before the fixture dies. The last pump
        // then runs whatever the release has queued.
        player = nullptr;
        platform::SetMoviePlayerFactory(nullptr);
        lang::event::process(1000.0f);
    }

    // Loads, presents and starts a video of that length.
    void play(double duration, const std::string& properties = "")
    {
        player->setMode(VideoPlayer::ControlsOverlay, properties);
        ASSERT_TRUE(player->load("http://videos.test/ad.mp4"));
        player->present();
        ASSERT_FALSE(movies.empty());
        // The length has to be set before the movie becomes playable, because playback starts
        // there and the skip countdown is capped by it.
        movie().duration = duration;
        movie().becomePlayable();
    }

    // The movie stands at `seconds`, and a second of pumped time passes.
    void at(double seconds)
    {
        movie().time = seconds;
        for (int i = 0; i < 10; ++i)
            lang::event::process(0.1f);
    }

    // Runs what is queued without moving time on. Tests need it after a finish or a skip, before
    // they look for the "ended" event.
    void pump() { lang::event::process(0.0f); }

    // The newest movie, since each load and presentation may make another. It must not be called
    // before one exists.
    adstest::FakeMovie& movie() { return *movies.back(); }

    adstest::FreshAdsState fresh;
    std::vector<adstest::FakeMovie*> movies;
    RecordingPlayerListener listener;
    lang::Ptr<VideoPlayer> player;
};

TEST_F(VideoPlayerTest, AThreeSecondVideoReportsItsMomentsAtEachSecond)
{
    play(3);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"Impression", "start"}));
    at(1);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"firstQuartile"}));
    at(2);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"midpoint"}));
    // At 100 percent the third quartile is not made up for, and "complete" waits until the movie
    // reports its end.
    at(3);
    EXPECT_TRUE(listener.take().empty());
    movie().finish(platform::MovieFinishEnded);
    pump();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"complete", "ended ok 1000"}));
    EXPECT_FALSE(player->presented());
    // An ended player is back in the state where it can load again, which the skip test uses to
    // play twice.
    EXPECT_EQ(player->loadState(), VideoPlayer::NotLoaded);
}

TEST_F(VideoPlayerTest, ATwoSecondVideoMissesEveryQuartileWindow)
{
    play(2);
    listener.take();
    // The samples fall on 50 and 100 percent. Neither gives a quartile event, not even the
    // midpoint, while "complete" still comes because it hangs on the end of the movie.
    at(1);
    at(2);
    movie().finish(platform::MovieFinishEnded);
    pump();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"complete", "ended ok 1000"}));
}

TEST_F(VideoPlayerTest, LoadingTwiceOrFromAnUnusableAddressIsRefused)
{
    cloudtest::LogCapture log;
    player->present();
    EXPECT_NE(log.all().find("Show without load"), std::string::npos);
    EXPECT_FALSE(player->presented());
    // An empty address, other schemes and a relative path are refused. None of these may leave the
    // player loading, or the valid load after the loop would fail.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "videos/ad.mp4"})
        EXPECT_FALSE(player->load(bad)) << bad;
    // An absolute path is accepted because cached videos are played from disk.
    EXPECT_TRUE(player->load("/cache/ad.mp4"));
    // A second load must not disturb the first, so the state stays at loading.
    EXPECT_FALSE(player->load("http://videos.test/other.mp4"));
    EXPECT_EQ(player->loadState(), VideoPlayer::Loading);
}

TEST_F(VideoPlayerTest, SkipEndsTheVideoWithCompleteOnlyFromNinetySixPercent)
{
    const struct
    {
        double at;
        std::vector<std::string> events;
    } cases[] = {
        {97, {"skip", "complete", "ended ok 970"}},
        {50, {"skip", "ended ok 500"}},
    };
    for (const auto& c : cases)
    {
        // Both passes use the same player, which works because the end of the first returns it to
        // the unloaded state.
        play(100);
        // The position is set without pumping time, so no quartile events mix with those of the
        // skip.
        movie().time = c.at;
        listener.take();
        player->overlay()->skipTapped();
        pump();
        EXPECT_EQ(listener.take(), c.events) << c.at;
    }
}

TEST_F(VideoPlayerTest, AFailedPlaybackReportsErrorAndEndsFailed)
{
    play(10);
    listener.take();
    // 4 of 10 seconds is 40 percent, recorded as 400. A failure still tells how far the video got.
    movie().time = 4;
    movie().finish(platform::MovieFinishError);
    pump();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"Error", "ended failed 400"}));
}

TEST_F(VideoPlayerTest, TheLinkButtonReportsAndTheVideoGoesOn)
{
    play(10);
    listener.take();
    player->overlay()->linkTapped();
    // The click is reported within the tap itself, so nothing is pumped first.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"control link"}));
    EXPECT_TRUE(player->presented());
}

TEST_F(VideoPlayerTest, TheSkipCountdownIsCappedByTheVideoLength)
{
    // Five seconds are asked for, but the video lasts three, so the countdown starts at 3.
    play(3, R"({"minViewTimeSeconds":5})");
    const VideoOverlay& overlay = *player->overlay();
    std::vector<std::string> shown;
    for (double t : {1.0, 2.0, 3.0})
    {
        // Read before time moves on: the passes see the label at 0, 1 and 2 seconds, giving "3",
        // "2" and "1". The reading after the loop is the one at 3 seconds.
        shown.push_back(overlay.skipLabel().hidden ? "button" : overlay.skipLabel().text);
        // The countdown and the button take turns: exactly one of them is visible at each reading.
        EXPECT_EQ(overlay.skipButton().hidden, !overlay.skipLabel().hidden);
        at(t);
    }
    shown.push_back(overlay.skipLabel().hidden ? "button" : overlay.skipLabel().text);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "button"}));
    EXPECT_FALSE(overlay.skipButton().hidden);
}

TEST_F(VideoPlayerTest, AVideoTheUserMayNotCloseNeverOffersSkip)
{
    // The one second of minimum viewing is over after the first pass, yet no button may appear, so
    // the closable flag outweighs the countdown.
    play(3, R"({"userClosable":false,"minViewTimeSeconds":1})");
    const VideoOverlay& overlay = *player->overlay();
    for (double t : {1.0, 2.0, 3.0})
    {
        at(t);
        EXPECT_TRUE(overlay.skipLabel().hidden);
        EXPECT_TRUE(overlay.skipButton().hidden);
    }
    // Leaving the video after a link tap offers it.
    player->overlay()->linkTapped();
    player->overlay()->onHidden();
    EXPECT_FALSE(overlay.skipButton().hidden);
}

TEST_F(VideoPlayerTest, ACompletedVideoShowsItsEndCardBeforeItEnds)
{
    adstest::FakePages pages;
    // The card is loaded ahead of the video and reports on its own, before anything is played.
    player->loadEndCard("<p>thanks</p>", "mraid");
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"card ok"}));
    play(4);
    listener.take();
    movie().time = 4;
    movie().finish(platform::MovieFinishEnded);
    // Several passes, so that work which queues further work also gets its turn. Even then "ended"
    // must not come while the card is up.
    for (int i = 0; i < 5; ++i)
        pump();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"complete"}));
    ASSERT_NE(player->endCard(), nullptr);
    EXPECT_TRUE(player->presented());

    player->endCard()->onCloseClicked();
    for (int i = 0; i < 5; ++i)
        pump();
    // Closing the card is what ends the video. The earlier "complete" was already taken, so this
    // one is a second report, sent along with the end.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"complete", "ended ok 1000"}));
    EXPECT_FALSE(player->presented());
}

TEST_F(VideoPlayerTest, ASkippedVideoNeverShowsItsEndCard)
{
    adstest::FakePages pages;
    player->loadEndCard("https://ads.test/card", "");
    play(10);
    // 9.8 of 10 seconds is 98 percent, enough for "complete" but still a skip, so the end comes at
    // once although a card is loaded.
    movie().time = 9.8;
    listener.take();
    player->overlay()->skipTapped();
    pump();
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"skip", "complete", "ended ok 980"}));
}

TEST(MraidVideo, APagesPlayVideoPlaysThroughTheAdsPlayer)
{
    adstest::FreshAdsState fresh;
    adstest::FakePages pages;
    adstest::FakeMovies movies;
    // Registers a launcher that is shared by the whole process; it is cleared again below so that
    // later tests do not play through it.
    tmv::ads::installMraidVideoPlayer();
    lang::Ptr<tmv::ads::WebView> page = new tmv::ads::WebView;
    page->setRichMediaStandard("mraid");
    page->loadHTML("<html>ad</html>");
    // The page asks for the video by navigating to a command address. The video's own address is
    // percent-encoded so that its colon and slashes survive as one parameter.
    pages.last->navigate("js-call:playVideo?url=https%3A%2F%2Fads.test%2Fv.mp4");
    ASSERT_EQ(movies.movies.size(), 1u);
    movies.last().becomePlayable();
    EXPECT_EQ(movies.last().PlaybackState(), platform::MoviePlaybackPlaying);
    movies.last().finish(platform::MovieFinishEnded);
    lang::event::process(0.0f);
    tmv::ads::internal::setMraidVideoLauncher(nullptr);
    // Releasing the page and pumping here lets its leftover work run while the fake pages and
    // movies still exist.
    page = nullptr;
    lang::event::process(1000.0f);
}

TEST(VideoOverlayTest, PropertiesSetTheControls)
{
    adstest::FreshAdsState fresh;
    // Each row gives the expected visibility of the controls, plus a piece of the skip image's
    // name. Empty or unreadable properties leave the defaults, with the skip and link buttons on.
    const struct
    {
        const char* json;
        bool skipButton;
        bool skipLabel;
        bool link;
        bool adsLabel;
        const char* skipImage;
    } cases[] = {
        {"", true, false, true, false, "ads_skip"},
        {R"({"rewardable":true})", true, false, true, false, "ads_close"},
        {R"({"showAdsLabel":false})", true, false, true, true, "ads_skip"},
        {R"({"linkDisabled":true,"minViewTimeSeconds":4})", false, true, false, false, "ads_skip"},
        // Reading stops at the mistyped value: skippable, no countdown.
        {R"({"userClosable":"no","minViewTimeSeconds":4})", true, false, true, false, "ads_skip"},
        {"not json", true, false, true, false, "ads_skip"},
    };
    for (const auto& c : cases)
    {
        // A new overlay for each row, so that settings from one row cannot carry over into the
        // next.
        VideoOverlay overlay;
        overlay.setFrame({0, 0, 480, 320});
        overlay.setProperties(c.json);
        EXPECT_EQ(!overlay.skipButton().hidden, c.skipButton) << c.json;
        EXPECT_EQ(!overlay.skipLabel().hidden, c.skipLabel) << c.json;
        EXPECT_EQ(!overlay.linkButton().hidden, c.link) << c.json;
        EXPECT_EQ(!overlay.adsLabel().hidden, c.adsLabel) << c.json;
        EXPECT_NE(overlay.skipButton().image.find(c.skipImage), std::string::npos) << c.json;
    }
}

// The label speaks the player's language where the SDK's texts have it.
TEST(VideoOverlayTest, TheAdsLabelComesFromTheSdksTextsOfTheLanguage)
{
    adstest::FreshAdsState fresh;
    orvex::test::TempFolder bundle;
    const std::filesystem::path texts = std::filesystem::path(bundle.path()) / "halverydata" / "de.lproj";
    std::filesystem::create_directories(texts);
    // The stream is a temporary, so the file is closed and written out by the end of this
    // statement, before an overlay looks for it.
    std::ofstream(texts / "Localizable.strings") << "\"norvash_ads_label\" = \"WERBUNG\";\n";
    // The bundle folder is a setting of the whole process, so it is kept here and put back at the
    // end.
    const std::filesystem::path before = platform::BundleFolder();
    platform::SetBundleFolder(bundle.path());
    const struct
    {
        const char* language;
        const char* label;
    } cases[] = {{"de", "WERBUNG"}, {"fr", "ADVERTISEMENT"}, {"en", "ADVERTISEMENT"}};
    for (const auto& c : cases)
    {
        // The language must be chosen before the overlay is made, because the label already has
        // its text after construction. French and English have no texts in this bundle and fall
        // back to the built-in word.
        tmv::loginui::selectLocalizationLanguage(c.language);
        VideoOverlay overlay;
        EXPECT_EQ(overlay.adsLabel().text, c.label) << c.language;
    }
    platform::SetBundleFolder(before);
}

TEST(VideoOverlayTest, TimesProgressAndTaps)
{
    adstest::FreshAdsState fresh;
    EXPECT_EQ(tmv::ads::elapsedTimeText(75), "1:15");
    // 3725 seconds are 62 minutes and 5 seconds. Hours are dropped without a trace, so the minutes
    // start again at 2.
    EXPECT_EQ(tmv::ads::elapsedTimeText(3725), "2:05");
    EXPECT_EQ(tmv::ads::elapsedTimeText(-4), "0:00");

    VideoOverlay overlay;
    overlay.setFrame({0, 0, 480, 320});
    overlay.setProperties("");
    // A length of zero, as before the length is known, must give no progress instead of a division
    // by zero.
    overlay.onUpdate(1, 0);
    EXPECT_EQ(overlay.progressView().progress, 0.0f);
    overlay.onUpdate(30, 120);
    // The text counts down: 120 less 30 leaves 90 seconds. The bar counts up, to 30 / 120 = 0.25.
    EXPECT_EQ(overlay.progressView().timeText, "1:30");
    EXPECT_EQ(overlay.progressView().progress, 0.25f);

    // The top of the bar is at 320, the height of the overlay, so it starts just below the visible
    // area.
    EXPECT_EQ(overlay.progressView().frame, (tmv::ads::Rect{15, 320, 375, 41}));
    overlay.onTap(false);
    EXPECT_TRUE(overlay.progressView().hidden);
    overlay.onTap(true);
    EXPECT_FALSE(overlay.progressView().hidden);
    // When shown, the bar heads for 320 - 41 = 279, which puts its lower edge on the bottom of the
    // overlay. Hiding sends it back to 320.
    EXPECT_EQ(overlay.progressTarget(), (tmv::ads::Rect{15, 279, 375, 41}));
    overlay.onTap(true);
    EXPECT_TRUE(overlay.progressView().hidden);
    EXPECT_EQ(overlay.progressTarget().y, 320);
}

} // namespace

namespace
{

// A real clip decoded by the platform's movie player: the duration comes
// from the media and the video ends by itself.
TEST(VideoPlayerDecoding, AThreeSecondClipPlaysToItsEnd)
{
    adstest::FreshAdsState fresh;
    lang::event::process(1000.0f);
    orvex::test::TempFolder folder;
    const std::string path = folder.path() + "/clip.avi";
    // Twelve pictures at four a second make the three seconds.
    ASSERT_TRUE(platform::test::WriteTestMovie(path, std::vector<platform::test::Colour>(12, {200, 40, 40}), 4));
    RecordingPlayerListener listener;
    lang::Ptr<VideoPlayer> player = new VideoPlayer;
    player->setListener(&listener);
    player->setMode(VideoPlayer::ControlsOverlay, "");
    ASSERT_TRUE(player->load(path));
    player->present();
    // Decoding runs in real time, so the wait is bounded: a clip that never ends fails the checks
    // below instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::find(listener.events.begin(), listener.events.end(), "ended ok 1000") == listener.events.end() &&
           std::chrono::steady_clock::now() < deadline)
    {
        // The pumped time matches the sleep, so the event queue keeps pace with the clock that the
        // decoder plays by.
        lang::event::process(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(listener.events.empty());
    EXPECT_EQ(listener.events.front(), "Impression");
    EXPECT_EQ(listener.events.back(), "ended ok 1000");
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "complete"), listener.events.end());
    player = nullptr;
    lang::event::process(1000.0f);
}

// While a decoded clip plays, its player is the one on the screen and shows
// the clip's picture; once it has ended, no player is on the screen.
TEST(VideoPlayerDecoding, ThePlayingClipIsOnTheScreenWithItsPicture)
{
    adstest::FreshAdsState fresh;
    lang::event::process(1000.0f);
    orvex::test::TempFolder folder;
    const std::string path = folder.path() + "/clip.avi";
    // Eight pictures at four a second give two seconds, long enough to catch a picture while the
    // clip plays.
    ASSERT_TRUE(platform::test::WriteTestMovie(path, std::vector<platform::test::Colour>(8, {30, 200, 40}), 4, 32, 24));
    RecordingPlayerListener listener;
    lang::Ptr<VideoPlayer> player = new VideoPlayer;
    player->setListener(&listener);
    player->setMode(VideoPlayer::ControlsOverlay, "");
    EXPECT_EQ(VideoPlayer::onScreen(), nullptr);
    EXPECT_EQ(player->currentFrame(), nullptr);
    ASSERT_TRUE(player->load(path));
    player->present();
    // The player counts as on screen from the moment it is presented, before a picture has been
    // decoded.
    EXPECT_EQ(VideoPlayer::onScreen(), player.get());
    const platform::VideoFrame* frame = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // There is no picture until the decoder delivers the first one, so a null here means waiting
    // and not failure.
    while (frame == nullptr && std::chrono::steady_clock::now() < deadline)
    {
        lang::event::process(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frame = player->currentFrame();
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 32);
    EXPECT_EQ(frame->height, 24);
    // Four bytes a pixel, red first: 32 * 24 * 4 = 3072.
    ASSERT_EQ(frame->rgba.size(), 32u * 24u * 4u);
    // The clip was written with green 200 and red 30. The wide bounds leave room for colours to
    // shift on the way through encoding and decoding.
    EXPECT_GT(frame->rgba[1], 150);
    EXPECT_LT(frame->rgba[0], 90);
    // Shares the deadline of the first loop, so both waits together stay within the fifteen
    // seconds.
    while (std::find(listener.events.begin(), listener.events.end(), "ended ok 1000") == listener.events.end() &&
           std::chrono::steady_clock::now() < deadline)
    {
        lang::event::process(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(listener.events.back(), "ended ok 1000");
    EXPECT_EQ(VideoPlayer::onScreen(), nullptr);
    // Dropped before the listener goes out of scope, so that the last pump finds no player that
    // still reports to it.
    player = nullptr;
    lang::event::process(1000.0f);
}

} // namespace
