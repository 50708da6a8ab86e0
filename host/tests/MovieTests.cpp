// Full-screen movies and video textures over a short movie made by the test.

#include "engine/player/PlayerLoop.h"
#include "host/display/DisplaySurface.h"
#include "host/movies/MoviePlayer.h"
#include "host/movies/VideoPlayer.h"
#include "host/tests/HeadlessDrawable.h"
#include "platform/audio/System.h"
#include "platform/video/tests/support/TestMovie.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvex
{
namespace
{
// Three flat colours become the three frames of the test movie. One channel is 200 and the other
// two are 30, so the checks can identify a frame with loose limits such as "above 150" or "below
// 100" instead of exact values.
const std::vector<platform::test::Colour> kColours = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};

// Samples the red byte of the centre pixel, taking rows as tightly packed RGBA. In a 64 x 48 frame
// the index is (24 * 64 + 32) * 4 = 6272. The frame must hold pixels, as nothing here checks for
// an empty buffer.
int RedOf(const platform::VideoFrame& frame)
{
    return frame.rgba[(size_t(frame.height / 2) * size_t(frame.width) + size_t(frame.width / 2)) * 4];
}
// The pixel at (x, y) of a GL texture, through a framebuffer.
std::array<int, 4> TexturePixel(unsigned texture, int x, int y)
{
    // OpenGL ES 2 has no call that reads a texture back directly, so the texture is attached to a
    // temporary framebuffer and read from there. A context must be current.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Stays zero if the framebuffer is incomplete. The caller's check for an alpha of 255 then
    // fails, so a failed read is not taken for a black pixel.
    std::uint8_t pixel[4] = {};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Leaves the default framebuffer bound, not whichever one was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// The width is the row stride in pixels: (5, 30) in a 120 wide picture starts at byte (30 * 120 +
// 5) * 4 = 14420. Coordinates are not checked against the buffer.
std::array<int, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y)
{
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct MovieTest : ::testing::Test
{
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without its
    // movie.
    void SetUp() override { ASSERT_TRUE(platform::test::WriteTestMovie(movie, kColours, 10)); }
    void TearDown() override
    {
        // The pause state and the sound output are shared by the whole process. This runs even
        // after an assertion has left a test early, so a movie cut off halfway does not affect the
        // next test.
        SetPlayerPauseState(kPlayerRunning);
        SetMovieSoundOutput(nullptr);
    }
    engine_test::ScopedDataHome home;
    engine_test::ScopedTempFolder folder;
    // Must stay below folder: members are initialised in declaration order and this path is built
    // from it.
    std::string movie = folder / "short.avi";
};
} // namespace

TEST_F(MovieTest, PlaysToTheEndWhileThePlayerIsPaused)
{
    // Construction already counts as playing, but nothing has started until the first Update. The
    // last argument decides whether a touch ends the movie.
    MoviePlayerContext context(movie, {0, 0, 0, 1}, 0, 1, false);
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    EXPECT_FALSE(context.HasStarted());
    context.Update(1.0 / 60.0); // the start comes a pass later
    ASSERT_TRUE(context.HasStarted());
    ASSERT_NE(context.CurrentFrame(), nullptr);
    EXPECT_GT(RedOf(*context.CurrentFrame()), 150);
    context.TouchEnded(); // not cancellable by touch: ignored
    // Three frames at ten a second last 0.3 s, so the movie ends well inside these 60 steps, which
    // add up to one second. The limit keeps a movie that fails to end from hanging the test.
    for (int frame = 0; frame < 60 && MoviePlayerContext::IsPlaying(); ++frame)
        context.Update(1.0 / 60.0);
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    // Counts pictures, not updates: several updates of 1/60 s fall within one picture of 0.1 s.
    EXPECT_EQ(context.FramesShown(), 3);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    context.Finish(); // a second finish changes nothing
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(MovieTest, TouchSkipsWhenCancelOnTouchAndResignStops)
{
    {
        // The inner block destroys this context before the next one is made, so the two cases do
        // not share a current movie.
        MoviePlayerContext context(movie, {}, 0, 1, true);
        context.Update(0.01);
        context.TouchEnded();
        // The touch ends the movie within the call; no further Update is needed.
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
    }
    {
        MoviePlayerContext context(movie, {}, 0, 1, false);
        context.Update(0.01);
        // Takes no context, as it finds the current movie through shared state. It ends this one
        // although touches cannot.
        StopCurrentMovie();
        EXPECT_FALSE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    }
}

TEST_F(MovieTest, UnplayableMovieFinishesAtOnce)
{
    engine_test::ConsoleCapture console;
    MoviePlayerContext context(folder / "missing.avi", {}, 0, 1, true);
    // The constructor accepts a missing file and the first Update ends the movie. The player must
    // be running afterwards, or an unplayable movie would leave the game paused for good.
    context.Update(0.01);
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(MovieTest, VideoTextureShowsItsFramesInOrder)
{
    // Declared before the player so that it is destroyed after it, as the player's textures belong
    // to this drawable's context.
    auto drawable = host_test::MakeDrawable(8, 8, 3);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    VideoPlayer player;
    int ready = 0, finished = 0;
    player.onPlayerReady = [&] { ++ready; };
    player.onPlayerDidFinishPlayingVideo = [&] { ++finished; };
    ASSERT_TRUE(player.LoadVideo("file://" + movie));
    // The ready callback has run by the time LoadVideo returns.
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(player.PlayToTexture());

    std::vector<unsigned> names;
    std::vector<int> reds, blues;
    for (double t : {0.0, 0.1, 0.2})
    {
        // AdvanceClock takes a step, not a time, so the step is worked out from the current time.
        // After the extra millisecond of the first pass, the second step is 0.1 - 0.001 = 0.099.
        player.AdvanceClock(t - player.CurrentTime());
        if (t == 0.0)
            player.AdvanceClock(1e-3);
        const unsigned name = player.CurFrameTexture();
        ASSERT_NE(name, 0u) << t;
        EXPECT_EQ(player.CurFrameTexture(), name); // the same time decodes nothing more
        EXPECT_TRUE(glIsTexture(name)) << t;
        names.push_back(name);
        // Read inside the loop because the third frame reuses the first frame's texture. Reading
        // after the loop would find blue where red was expected.
        const std::array<int, 4> pixel = TexturePixel(name, 32, 24);
        reds.push_back(pixel[0]);
        blues.push_back(pixel[2]);
        EXPECT_EQ(pixel[3], 255);
    }
    EXPECT_GT(reds[0], 150);
    EXPECT_LT(reds[1], 100);
    EXPECT_GT(blues[2], 150);
    // The two slots alternate.
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[0], names[2]);
    // Moves the clock from 0.2 to 1.2 s, well past the end of the movie at 0.3 s.
    player.AdvanceClock(1.0);
    EXPECT_EQ(player.CurFrameTexture(), 0u); // the reader ran dry
    EXPECT_EQ(finished, 1);
    // ... and its textures are gone.
    EXPECT_FALSE(glIsTexture(names[0]));
    EXPECT_FALSE(glIsTexture(names[1]));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MovieTest, NetworkURLDoesNotPlayToATexture)
{
    engine_test::ConsoleCapture console;
    VideoPlayer player;
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://127.0.0.1/movie.avi"));
    // The result is left unchecked on purpose of the next lines: whatever loading reports, playing
    // to a texture must be refused and the texture name must be 0.
    player.LoadVideo("http://127.0.0.1/movie.avi");
    EXPECT_FALSE(player.PlayToTexture());
    EXPECT_EQ(player.CurFrameTexture(), 0u);
}

TEST(MovieFrameRect, ScalingModesPlaceTheFrame)
{
    struct Case
    {
        int mode, frameWidth, frameHeight, viewWidth, viewHeight;
        SurfaceRect expected;
    };
    // Fit takes the smaller ratio: min(120 / 64, 60 / 48) = 1.25 gives 80 x 60, centred at x =
    // (120 - 80) / 2 = 20. Fill to the edges takes the larger, 1.875, which gives 120 x 90 and a
    // negative y of (60 - 90) / 2 = -15. Without scaling, the frame is centred at (28, 6).
    const Case cases[] = {
        {kMovieScalingNone, 64, 48, 120, 60, {28, 6, 64, 48}},
        {kMovieScalingAspectFit, 64, 48, 120, 60, {20, 0, 80, 60}},
        {kMovieScalingAspectFit, 64, 48, 64, 100, {0, 26, 64, 48}},
        {kMovieScalingAspectFill, 64, 48, 120, 60, {0, -15, 120, 90}},
        {kMovieScalingFill, 64, 48, 120, 60, {0, 0, 120, 60}},
        {kMovieScalingAspectFit, 0, 48, 120, 60, {}}, // no picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovieFrameRect(c.mode, c.frameWidth, c.frameHeight, c.viewWidth, c.viewHeight), c.expected)
            << c.mode << " " << c.viewWidth << "x" << c.viewHeight;
}

TEST_F(MovieTest, TheCurrentFrameIsDrawnOnTheSurfaceOverTheBackground)
{
    auto drawable = host_test::MakeDrawable(120, 60, 3);
    ASSERT_NE(drawable, nullptr);
    ASSERT_TRUE(drawable->MakeCurrent());
    DisplaySurface surface(*drawable);
    surface.Configure({}, drawable->ApiVersion());
    SurfaceImagePainter painter;

    MoviePlayerContext context(movie, {0, 0, 1, 1}, 0, kMovieScalingAspectFit, false);
    context.Update(0.01);
    ASSERT_NE(context.MovieController(), nullptr);
    EXPECT_EQ(OrvexVideoViewController::Presented(), context.MovieController());
    std::vector<std::uint8_t> pixels;
    for (int shown : {0, 1})
    {
        // The order matters: select the back buffer, draw, present, and only then read the pixels
        // of the finished picture.
        surface.SetAsBackBuffer();
        ASSERT_TRUE(DrawMovieFrame(context, painter, 120, 60));
        ASSERT_TRUE(surface.Present());
        ASSERT_TRUE(surface.ReadSystemPixels(pixels));
        // The frame fits 80 x 60 in the middle; the sides show the background.
        for (int x : {5, 114})
            EXPECT_EQ(PixelAt(pixels, 120, x, 30), (std::array<int, 4>{0, 0, 255, 255})) << x;
        const std::array<int, 4> middle = PixelAt(pixels, 120, 60, 30);
        if (shown == 0)
            EXPECT_GT(middle[0], 150); // red
        else
            EXPECT_GT(middle[1], 150); // green, the second frame
        // Brings the movie to 0.11 s, just past the start of the second frame at 0.1 s, so the
        // next pass finds green.
        context.Update(0.1);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    context.Finish();
    EXPECT_EQ(OrvexVideoViewController::Presented(), nullptr);
    EXPECT_EQ(context.MovieController(), nullptr);
}

TEST_F(MovieTest, TheSoundTrackReachesTheMixerUntilTheMovieEnds)
{
    namespace kit = platform::audio;
    platform::test::TestSound sound;
    sound.sampleRate = 8000;
    // 8192 / 32768 = 0.25. A constant level survives resampling unchanged, so the output can be
    // compared without knowing its rate.
    sound.samples.assign(8000, 8192); // a steady quarter of full scale for a second
    const std::string withSound = folder / "sound.avi";
    ASSERT_TRUE(platform::test::WriteTestMovieWithSound(withSound, kColours, 10, sound));

    const kit::OutputPreference preference = kit::GetOutputPreference();
    // With offline output the test pulls the sound itself through RenderOffline. The earlier
    // preference is put back at the end because it is shared by the process.
    kit::SetOutputPreference(kit::OutputPreference::kOffline);
    kit::System* mixer = nullptr;
    ASSERT_EQ(kit::kOk, kit::System::Create(&mixer));
    ASSERT_EQ(kit::kOk, mixer->Init(32, 0, nullptr));
    SetMovieSoundOutput(mixer);
    std::vector<float> out(2048 * 2);
    {
        MoviePlayerContext context(withSound, {}, 0, kMovieScalingAspectFit, true);
        context.Update(0.01);
        ASSERT_TRUE(context.IsSoundPlaying());
        ASSERT_EQ(kit::kOk, mixer->RenderOffline(out.data(), 2048));
        // Past the resampler's first frames the level is the track's, on both sides.
        for (std::size_t frame = 16; frame < 2048; ++frame)
        {
            ASSERT_NEAR(out[frame * 2], 0.25f, 1e-3f) << frame;
            ASSERT_NEAR(out[frame * 2 + 1], 0.25f, 1e-3f) << frame;
        }
        context.TouchEnded(); // skipped: the sound stops with the pictures
        EXPECT_FALSE(context.IsSoundPlaying());
        ASSERT_EQ(kit::kOk, mixer->RenderOffline(out.data(), 512));
        // The second render overwrites 512 frames of two samples, the first 1024 floats. The rest
        // of the buffer still holds the old 0.25 level, so the check must stop there.
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 1024, [](float v) { return v == 0.0f; }));
    }
    // A silent movie plays without a voice.
    {
        MoviePlayerContext context(movie, {}, 0, kMovieScalingAspectFit, false);
        context.Update(0.01);
        EXPECT_TRUE(context.HasStarted());
        EXPECT_FALSE(context.IsSoundPlaying());
        EXPECT_EQ(mixer->GetChannelsPlaying(), 0);
    }
    // Detached before the release so that the movie code keeps no pointer to a destroyed mixer.
    SetMovieSoundOutput(nullptr);
    mixer->Release();
    kit::SetOutputPreference(preference);
}

} // namespace Orvex
