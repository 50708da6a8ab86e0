// Full-screen movies and video textures over a short movie made by the test.

#include "engine/player/PlayerLoop.h"
#include "host/MoviePlayer.h"
#include "host/VideoPlayer.h"
#include "platform/video/tests/support/TestMovie.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
const std::vector<platform::test::Colour> kColours = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};

int RedOf(const platform::VideoFrame& frame)
{
    return frame.rgba[(size_t(frame.height / 2) * size_t(frame.width) + size_t(frame.width / 2)) * 4];
}
int BlueOf(const platform::VideoFrame& frame)
{
    return frame.rgba[(size_t(frame.height / 2) * size_t(frame.width) + size_t(frame.width / 2)) * 4 + 2];
}

struct MovieTest : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(platform::test::WriteTestMovie(movie, kColours, 10)); }
    void TearDown() override { SetPlayerPauseState(kPlayerRunning); }
    engine_test::ScopedTempFolder folder;
    std::string movie = folder / "short.avi";
};
} // namespace

TEST_F(MovieTest, PlaysToTheEndWhileThePlayerIsPaused)
{
    MoviePlayerContext context(movie, {0, 0, 0, 1}, 0, 1, false);
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    EXPECT_FALSE(context.HasStarted());
    context.Update(1.0 / 60.0); // the start comes a pass later
    ASSERT_TRUE(context.HasStarted());
    ASSERT_NE(context.CurrentFrame(), nullptr);
    EXPECT_GT(RedOf(*context.CurrentFrame()), 150);
    context.TouchEnded(); // not cancellable by touch: ignored
    for (int frame = 0; frame < 60 && MoviePlayerContext::IsPlaying(); ++frame)
        context.Update(1.0 / 60.0);
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(context.FramesShown(), 3);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    context.Finish(); // a second finish changes nothing
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(MovieTest, TouchSkipsWhenCancelOnTouchAndResignStops)
{
    {
        MoviePlayerContext context(movie, {}, 0, 1, true);
        context.Update(0.01);
        context.TouchEnded();
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
    }
    {
        MoviePlayerContext context(movie, {}, 0, 1, false);
        context.Update(0.01);
        StopCurrentMovie();
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    }
}

TEST_F(MovieTest, UnplayableMovieFinishesAtOnce)
{
    engine_test::ConsoleCapture console;
    MoviePlayerContext context(folder / "missing.avi", {}, 0, 1, true);
    context.Update(0.01);
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(MovieTest, VideoTextureShowsItsFramesInOrder)
{
    VideoPlayer player;
    int ready = 0, finished = 0;
    player.onPlayerReady = [&] { ++ready; };
    player.onPlayerDidFinishPlayingVideo = [&] { ++finished; };
    ASSERT_TRUE(player.LoadVideo("file://" + movie));
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(player.PlayToTexture());

    std::vector<unsigned> names;
    std::vector<int> reds, blues;
    for (double t : {0.0, 0.1, 0.2})
    {
        player.AdvanceClock(t - player.CurrentTime());
        if (t == 0.0)
            player.AdvanceClock(1e-3);
        const unsigned name = player.CurFrameTexture();
        ASSERT_NE(name, 0u) << t;
        EXPECT_EQ(player.CurFrameTexture(), name); // the same time decodes nothing more
        names.push_back(name);
        reds.push_back(RedOf(*player.SampledFrame(name)));
        blues.push_back(BlueOf(*player.SampledFrame(name)));
    }
    EXPECT_GT(reds[0], 150);
    EXPECT_LT(reds[1], 100);
    EXPECT_GT(blues[2], 150);
    // The two slots alternate.
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[0], names[2]);
    player.AdvanceClock(1.0);
    EXPECT_EQ(player.CurFrameTexture(), 0u); // the reader ran dry
    EXPECT_EQ(finished, 1);
}

TEST_F(MovieTest, NetworkURLDoesNotPlayToATexture)
{
    engine_test::ConsoleCapture console;
    VideoPlayer player;
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://127.0.0.1/movie.avi"));
    player.LoadVideo("http://127.0.0.1/movie.avi");
    EXPECT_FALSE(player.PlayToTexture());
    EXPECT_EQ(player.CurFrameTexture(), 0u);
}

} // namespace Orvex
