/*
 * Runs the video player against a fake movie and a clock that moves only when a test processes
 * events. The player asks the installed factory for a movie, the test makes that movie playable,
 * moves its time or finishes it, and the recorder notes the listener calls that result. Time-outs,
 * cue points and button fading depend on event processing, so they need the clock to advance,
 * while load and finish notices take effect within the call. The closing test checks plain
 * placement arithmetic without a player.
 */
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/VideoPlayer.h"
#include "cloud/framework/pf/VideoPlayerImplBase.h"
#include "cloud/framework/pf/internal/VideoPlayerController.h"
#include "cloud/framework/tests/TempFolder.h"
#include "platform/movieplayer/MoviePlayer.h"
#include "platform/views/BundleResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using pf::VideoPlayerListener;
using pf::VideoPlayerPlayListItem;

// A movie player the test drives: it loads when told and plays on the
// test's clock.
class FakeMoviePlayer final : public platform::MoviePlayer
{
public:
    explicit FakeMoviePlayer(std::string location) : location(std::move(location)) {}

    void SetObserver(platform::MoviePlayerObserver* o) override { observer = o; }
    void PrepareToPlay() override { ++prepared; }
    void Play() override { setState(platform::MoviePlaybackPlaying); }
    void Pause() override { setState(platform::MoviePlaybackPaused); }
    // Unlike Play and Pause, this does not notify the observer, so stopping a movie causes no
    // callback into the code that stopped it.
    void Stop() override { state = platform::MoviePlaybackStopped; }
    int LoadState() const override { return load; }
    int PlaybackState() const override { return state; }
    double CurrentPlaybackTime() const override { return time; }
    void SetCurrentPlaybackTime(double seconds) override { time = seconds; }
    // Ignored, so a start position takes effect in this fake only through SetCurrentPlaybackTime.
    void SetInitialPlaybackTime(double) override {}
    double Duration() const override { return duration; }
    void Poll() override {}

    void becomePlayable()
    {
        // Set before the notice, so that an observer asking for the load state in its callback
        // sees the new one.
        load = platform::MovieLoadPlayable | platform::MovieLoadPlaythroughOK;
        if (observer)
            observer->LoadStateChanged();
    }
    void finish(int reason, const platform::MovieError* error = nullptr)
    {
        if (observer)
            observer->PlaybackFinished(reason, error);
    }

    std::string location;
    // Not owned. It may be null, so every notice checks it first.
    platform::MoviePlayerObserver* observer = nullptr;
    int load = 0;
    int state = platform::MoviePlaybackStopped;
    int prepared = 0;
    double time = 0;
    double duration = 30;

private:
    void setState(int s)
    {
        // Stored before the observer is told, for the same reason as the load state.
        state = s;
        if (observer)
            observer->PlaybackStateChanged();
    }
};

// One listener call in a form that is easy to compare. The url also carries the button id for
// "button", and names holds cue names for "cues" or item addresses for "listEnd"; a reason of -1
// means the call had none.
struct Event
{
    Event(std::string what, std::string url, int reason = -1)
        : what(std::move(what)), url(std::move(url)), reason(reason)
    {
    }
    std::string what;
    std::string url;
    int reason;
    std::vector<std::string> names;
};

struct Recorder : VideoPlayerListener
{
    std::vector<Event> events;
    void onVideoStart(pf::VideoPlayer*, const VideoPlayerPlayListItem& item) override
    {
        events.emplace_back("start", item.url);
    }
    void onVideoPlaying(pf::VideoPlayer*, const VideoPlayerPlayListItem& item) override
    {
        events.emplace_back("playing", item.url);
    }
    void onVideoClosed(pf::VideoPlayer*) override { events.emplace_back("closed", ""); }
    void onVideoEnd(pf::VideoPlayer*, const VideoPlayerPlayListItem& item, int reason, float, float) override
    {
        events.emplace_back("end", item.url, reason);
    }
    void onPlayListEnd(pf::VideoPlayer*, const std::vector<VideoPlayerPlayListItem>& list) override
    {
        Event e("listEnd", "");
        for (const auto& item : list)
            e.names.push_back(item.url);
        events.push_back(e);
    }
    void onExtraButton(pf::VideoPlayer*, const std::string& id) override { events.emplace_back("button", id); }
    void onCuePoints(pf::VideoPlayer*, const std::vector<CuePoint>& reached) override
    {
        Event e("cues", "");
        for (const auto& point : reached)
            e.names.push_back(point.name);
        events.push_back(e);
    }

    // Reduces the record to the kinds of call, for tests that care about their order only.
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        for (const Event& e : events)
            result.push_back(e.what);
        return result;
    }
};

class PfVideoPlayer : public testing::Test
{
protected:
    void SetUp() override
    {
        lang::event::process(1000.0f); // nothing left over from other tests
        platform::SetMoviePlayerFactory(
            [this](const std::string& location)
            {
                auto movie = std::make_unique<FakeMoviePlayer>(location);
                // Noted before ownership passes to the caller. These pointers do not keep a movie
                // alive, so older entries may refer to ones already destroyed; their count is
                // still good.
                players.push_back(movie.get());
                return movie;
            });
        player = new pf::VideoPlayer;
        player->addListener(&recorder);
    }
    void TearDown() override
    {
        // Released while the factory and recorder still exist. The queue is run last, so that work
        // the player left behind does not reach the next test.
        player = nullptr;
        platform::SetMoviePlayerFactory(nullptr);
        platform::SetBundleFolder({});
        lang::event::process(1000.0f);
    }

    // Advances the fake clock in steps of at most a tenth of a second.
    void advance(float seconds)
    {
        // Small steps let timers fire near their due time instead of all in one jump: 0.25 becomes
        // 0.1, 0.1 and 0.05. The small lower bound keeps rounding left over from the subtractions
        // from adding another step.
        for (; seconds > 1e-4f; seconds -= 0.1f)
            lang::event::process(seconds < 0.1f ? seconds : 0.1f);
    }

    // The movie made last. A test must have started playback first, since the list is empty until
    // the factory has run.
    FakeMoviePlayer& movie() { return *players.back(); }

    lang::Ptr<pf::VideoPlayer> player;
    Recorder recorder;
    std::vector<FakeMoviePlayer*> players;
};

TEST_F(PfVideoPlayer, CuePointsFireOnceInListOrder)
{
    // The times are deliberately out of order, with 5 before 3, so the player cannot stop looking
    // at the first point that is not yet due.
    player->setCuePoints({{"one", "ad", 1.0f}, {"five", "ad", 5.0f}, {"three", "ad", 3.0f}});
    player->setVideo("http://videos.test/a.mp4", 0.0f);
    ASSERT_TRUE(player->playPlayList());
    movie().becomePlayable();
    ASSERT_EQ(recorder.kinds(), (std::vector<std::string>{"start", "playing"}));

    movie().time = 0.9;
    advance(0.1f);
    // Going from 0.9 to 3.05 passes both 1 and 3, so "one" and "three" arrive in a single call.
    movie().time = 3.05;
    advance(0.1f);
    movie().time = 5.2;
    advance(0.1f);
    // The movie stays at 5.2 for another second, and no point that has fired may fire again.
    advance(1.0f);

    std::vector<std::vector<std::string>> cues;
    for (const Event& e : recorder.events)
    {
        if (e.what == "cues")
            cues.push_back(e.names);
    }
    EXPECT_EQ(cues, (std::vector<std::vector<std::string>>{{"one", "three"}, {"five"}}));
}

TEST_F(PfVideoPlayer, APlayListPlaysItemsInTurnAndEnds)
{
    player->implementation().setPlayList({{"http://v/1", 0, 0}, {"http://v/2", 2, 0}});
    ASSERT_TRUE(player->playPlayList());
    movie().becomePlayable();
    movie().finish(platform::MovieFinishEnded);
    // movie() is looked up again after each finish, because the player may have asked the factory
    // for another one.
    movie().becomePlayable();
    movie().finish(platform::MovieFinishEnded);
    EXPECT_EQ(recorder.kinds(),
              (std::vector<std::string>{"start", "playing", "end", "start", "playing", "end", "listEnd"}));
    EXPECT_EQ(recorder.events[2].url, "http://v/1");
    EXPECT_EQ(recorder.events[3].url, "http://v/2");
    EXPECT_EQ(recorder.events.back().names, (std::vector<std::string>{"http://v/1", "http://v/2"}));
    EXPECT_EQ(player->screen(), nullptr); // closed
}

TEST_F(PfVideoPlayer, ALoopingListStartsAgain)
{
    player->implementation().setPlayList({{"http://v/1", 0, 0}});
    player->implementation().setLoop(true);
    player->playPlayList();
    movie().becomePlayable();
    movie().finish(platform::MovieFinishEnded);
    // No "listEnd" comes between the rounds. The second "start" has no "playing" after it, as
    // nothing has made the movie playable again.
    EXPECT_EQ(recorder.kinds(), (std::vector<std::string>{"start", "playing", "end", "start"}));
}

TEST_F(PfVideoPlayer, AnEmptyListPlaysNothing)
{
    EXPECT_FALSE(player->playPlayList());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PfVideoPlayer, ALoadTimeOutRetriesOnceThenEndsTheItem)
{
    player->setVideo("http://videos.test/slow.mp4", 0.0f);
    player->playPlayList();
    ASSERT_EQ(players.size(), 1u);
    // Just under the 20 second limit, so there is still one movie.
    advance(19.5f);
    EXPECT_EQ(players.size(), 1u);
    advance(1.0f); // past 20 seconds: loaded again, with a longer time-out
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(movie().location, "http://videos.test/slow.mp4");
    // The second attempt had run for about 0.5 seconds, so it is now near 39 and still waiting.
    // The next two seconds take it to about 41, which puts its limit between the two.
    advance(38.5f);
    // The retry is not announced: there is no second "start".
    EXPECT_EQ(recorder.kinds(), (std::vector<std::string>{"start"}));
    advance(2.0f);
    ASSERT_EQ(recorder.kinds(), (std::vector<std::string>{"start", "end", "listEnd"}));
    EXPECT_EQ(recorder.events[1].reason, VideoPlayerListener::END_NETWORK_ERROR);
}

TEST_F(PfVideoPlayer, FinishReasonsBecomeEndReasons)
{
    // Both errors have the same domain, so the code alone separates a network error from a general
    // one.
    const platform::MovieError offline{"MediaPlayerErrorDomain", -1009};
    const platform::MovieError other{"MediaPlayerErrorDomain", -11800};
    const struct
    {
        int reason;
        const platform::MovieError* error;
        int expected;
    } cases[] = {
        {platform::MovieFinishEnded, nullptr, VideoPlayerListener::END_FINISHED},
        {platform::MovieFinishUserExited, nullptr, VideoPlayerListener::END_USER_EXITED},
        {platform::MovieFinishError, &offline, VideoPlayerListener::END_NETWORK_ERROR},
        {platform::MovieFinishError, &other, VideoPlayerListener::END_ERROR},
        {7, nullptr, VideoPlayerListener::END_FINISHED},
    };
    for (const auto& c : cases)
    {
        // Without this the indexes below would point into an earlier case. Each pass records
        // "start", "playing" and "end", so the end is at index 2.
        recorder.events.clear();
        player->setVideo("http://v/x", 0.0f);
        player->playPlayList();
        movie().becomePlayable();
        movie().finish(c.reason, c.error);
        ASSERT_GE(recorder.events.size(), 3u);
        EXPECT_EQ(recorder.events[2].reason, c.expected) << c.reason;
    }
}

TEST_F(PfVideoPlayer, AMissingBundleFileEndsWithAnError)
{
    orvex::test::TempFolder bundle;
    // The folder exists but is empty, so the file named below cannot be found.
    platform::SetBundleFolder(bundle.path());
    player->setVideo("file:intro.mp4", 0.0f);
    player->playPlayList();
    // The missing file is noticed before a movie is made, yet the listener still gets a "start" to
    // match the "end".
    EXPECT_TRUE(players.empty());
    ASSERT_EQ(recorder.kinds(), (std::vector<std::string>{"start", "end", "listEnd"}));
    EXPECT_EQ(recorder.events[1].reason, VideoPlayerListener::END_ERROR);

    std::ofstream(bundle.path() + "/intro.mp4") << "x";
    recorder.events.clear();
    // The list survives its own end, so it can be played again without setting the video anew.
    // This time the name resolves to a path in the bundle folder.
    player->playPlayList();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(movie().location, bundle.path() + "/intro.mp4");
}

TEST_F(PfVideoPlayer, TheCloseButtonReportsClosedAndNoEnd)
{
    player->setVideo("http://v/x", 0.0f);
    player->playPlayList();
    movie().becomePlayable();
    player->screen()->closeButtonClicked();
    // Long enough for a load time-out left running to fire; none may report an end after the
    // close.
    advance(60.0f);
    EXPECT_EQ(recorder.kinds(), (std::vector<std::string>{"start", "playing", "closed"}));
}

TEST_F(PfVideoPlayer, ExtraButtonsAreUniqueByIdAndPosition)
{
    EXPECT_TRUE(player->addExtraButton("share", "share.png", 0));
    // Refused because the id is taken, even though position 1 is free. The next call is refused
    // for the opposite reason: the id is new but position 0 is taken.
    EXPECT_FALSE(player->addExtraButton("share", "other.png", 1));
    EXPECT_FALSE(player->addExtraButton("like", "like.png", 0));
    // Succeeds, so the refused attempt did not reserve the id "like".
    EXPECT_TRUE(player->addExtraButton("like", "like.png", 2));
    player->setVideo("http://v/x", 0.0f);
    player->playPlayList();
    movie().becomePlayable();
    auto* screen = player->screen();
    ASSERT_EQ(screen->extraButtons().size(), 2u);
    EXPECT_EQ(screen->extraButtons()[0].alpha, 1.0f);
    screen->onButtonPressed("like");
    EXPECT_EQ(recorder.events.back().what, "button");
    EXPECT_EQ(recorder.events.back().url, "like");
    advance(8.1f); // the first timer of a button lasts 8 seconds
    // The button has become invisible but is still in the list, so its index stays valid.
    EXPECT_EQ(screen->extraButtons()[0].alpha, 0.0f);
}

TEST_F(PfVideoPlayer, APlayerMovesToALaterStartPosition)
{
    player->setVideo("http://v/x", 12.5f);
    player->playPlayList();
    // The movie is still at 0 when it becomes playable, so the player has to seek to 12.5 itself.
    movie().time = 0;
    movie().becomePlayable();
    EXPECT_DOUBLE_EQ(movie().time, 12.5);
}

TEST(PfVideoPlayerPlacement, ExtraViewsSitWhereTheirPositionSays)
{
    using pf::internal::extraButtonFrame;
    using pf::internal::extraLayerFrame;
    // The area is 480 by 320 and the view 40 by 20. Left is a margin of 10, centre is (480 - 40) /
    // 2 = 220 and right is 480 - 40 - 10 = 430.
    EXPECT_EQ(extraButtonFrame(0, 480, 320, 40, 20).x, 10.0f);
    EXPECT_EQ(extraButtonFrame(1, 480, 320, 40, 20).x, 220.0f);
    EXPECT_EQ(extraButtonFrame(9, 480, 320, 40, 20).x, 430.0f);
    // Centred vertically: (320 - 20) / 2 = 150.
    EXPECT_EQ(extraButtonFrame(9, 480, 320, 40, 20).y, 150.0f);
    EXPECT_EQ(extraLayerFrame(4, 480, 320, 40, 20).x, 220.0f);
    EXPECT_EQ(extraLayerFrame(4, 480, 320, 40, 20).y, 68.0f);
    // The bottom row of layers touches the edge, 320 - 20 = 300, without the margin used at the
    // sides.
    EXPECT_EQ(extraLayerFrame(8, 480, 320, 40, 20).y, 300.0f);
    EXPECT_EQ(extraLayerFrame(12, 480, 320, 40, 20).x, 430.0f);
}

} // namespace
