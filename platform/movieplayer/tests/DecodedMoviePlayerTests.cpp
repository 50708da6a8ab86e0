/*
 * Plays small generated clips through DecodedMoviePlayer and compares the callbacks an Observer
 * records with the expected ones. Each test attaches the observer before it prepares or plays, so
 * no early notice is missed. After that, playback moves on through Poll, timed by real time in the
 * first test and by a settable global clock in the last. A missing file and a network address
 * cover the paths where no frame is played.
 */
#include "platform/movieplayer/DecodedMoviePlayer.h"
#include "platform/video/tests/support/TestMovie.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{

// player must be set before the first state change, since PlaybackStateChanged asks it for the new
// state. The notices go into lists, so a repeated or extra one fails a test as surely as a missing
// one.
struct Observer : platform::MoviePlayerObserver
{
    int loads = 0;
    std::vector<int> states;
    std::vector<int> finishes;
    platform::MovieError error;
    platform::MoviePlayer* player = nullptr;
    void LoadStateChanged() override { ++loads; }
    void PlaybackStateChanged() override { states.push_back(player->PlaybackState()); }
    void PlaybackFinished(int reason, const platform::MovieError* e) override
    {
        finishes.push_back(reason);
        if (e)
            error = *e;
    }
};

TEST(DecodedMoviePlayer, PlaysAFileToItsEnd)
{
    Orvex::engine_test::ScopedTempFolder folder("movie");
    const std::string path = folder.Path() + "/clip.avi";
    ASSERT_TRUE(platform::test::WriteTestMovie(path, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, 30));
    platform::DecodedMoviePlayer player(path);
    Observer observer;
    observer.player = &player;
    player.SetObserver(&observer);
    player.PrepareToPlay();
    EXPECT_EQ(observer.loads, 1);
    EXPECT_TRUE(player.LoadState() & platform::MovieLoadPlaythroughOK);
    player.Play();
    // The end is noticed by polling. The loop stops at the first finish and gives up after 100
    // sleeps of 10 ms, about a second.
    for (int i = 0; i < 100 && observer.finishes.empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        player.Poll();
    }
    EXPECT_EQ(observer.finishes, std::vector<int>{platform::MovieFinishEnded});
    EXPECT_EQ(observer.states, (std::vector<int>{platform::MoviePlaybackPlaying, platform::MoviePlaybackStopped}));
    EXPECT_FALSE(player.CurrentFrame().rgba.empty());
}

TEST(DecodedMoviePlayer, AMissingFileFinishesWithAnError)
{
    // The failure is expected from within PrepareToPlay, with no Play or Poll needed to bring it
    // out.
    platform::DecodedMoviePlayer player("/nonexistent/clip.avi");
    Observer observer;
    observer.player = &player;
    player.SetObserver(&observer);
    player.PrepareToPlay();
    EXPECT_EQ(observer.finishes, std::vector<int>{platform::MovieFinishError});
    EXPECT_EQ(observer.error.domain, "MediaPlayerErrorDomain");
}

TEST(DecodedMoviePlayer, NetworkStreamsStayLoading)
{
    platform::DecodedMoviePlayer player("http://videos.test/a.mp4");
    Observer observer;
    observer.player = &player;
    player.SetObserver(&observer);
    player.PrepareToPlay();
    player.Play();
    player.Poll();
    EXPECT_EQ(player.LoadState(), platform::MovieLoadUnknown);
    EXPECT_EQ(observer.loads, 0);
    EXPECT_TRUE(observer.finishes.empty());
}

double g_TestClock = 0;

double TestClock()
{
    return g_TestClock;
}

// Holds the test clock for one scope. The destructor puts nullptr back even when an ASSERT leaves
// the test early, so later tests do not run on a stopped clock.
struct InstalledTestClock
{
    explicit InstalledTestClock(double start)
    {
        g_TestClock = start;
        platform::SetMoviePlaybackClock(&TestClock);
    }
    ~InstalledTestClock() { platform::SetMoviePlaybackClock(nullptr); }
};

TEST(DecodedMoviePlayer, PlaysByAnInstalledClockAlone)
{
    Orvex::engine_test::ScopedTempFolder folder("movie");
    const std::string path = folder.Path() + "/clip.avi";
    ASSERT_TRUE(platform::test::WriteTestMovie(path, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, 10));
    // The start is not zero, so the test shows that movie time counts from the moment of Play and
    // not from the clock's own zero.
    InstalledTestClock clock(50.0);
    platform::DecodedMoviePlayer player(path);
    Observer observer;
    observer.player = &player;
    player.SetObserver(&observer);
    player.Play();
    player.Poll();
    EXPECT_DOUBLE_EQ(player.CurrentPlaybackTime(), 0.0);
    ASSERT_FALSE(player.CurrentFrame().rgba.empty());
    const double first = player.CurrentFrame().time;

    // Real time passing moves nothing; the clock does.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    player.Poll();
    EXPECT_DOUBLE_EQ(player.CurrentPlaybackTime(), 0.0);
    EXPECT_DOUBLE_EQ(player.CurrentFrame().time, first);
    EXPECT_TRUE(observer.finishes.empty());
    g_TestClock = 50.15;
    player.Poll();
    EXPECT_NEAR(player.CurrentPlaybackTime(), 0.15, 1e-9);
    EXPECT_GT(player.CurrentFrame().time, first);
    EXPECT_TRUE(observer.finishes.empty());

    // Paused, the clock's time is not the movie's.
    player.Pause();
    // The clock jumps 9.85 seconds during the pause, and the position must stay at 0.15 both
    // before and after playing resumes.
    g_TestClock = 60.0;
    EXPECT_NEAR(player.CurrentPlaybackTime(), 0.15, 1e-9);
    player.Play();
    player.Poll();
    EXPECT_NEAR(player.CurrentPlaybackTime(), 0.15, 1e-9);
    EXPECT_TRUE(observer.finishes.empty());
    // 0.2 seconds after resuming at 0.15 the position would be 0.35, past the end of the clip.
    g_TestClock = 60.2;
    player.Poll();
    EXPECT_EQ(observer.finishes, std::vector<int>{platform::MovieFinishEnded});
}

} // namespace
