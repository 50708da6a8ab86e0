/*
 * Plays a movie while the engine is paused. Building a context pauses the player and makes that
 * context current; its first Update shows the view controller, opens the file and starts the
 * sound, and later ones advance the movie clock and decode up to it. A failed open, the end of the
 * frames and the destructor all go through Finish, which lets the engine run again.
 */
#include "host/movies/MoviePlayer.h"

#include "engine/base/Log.h"
#include "engine/player/PlayerLoop.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
bool s_MoviePlaying = false;
MoviePlayerContext* s_Current = nullptr;
} // namespace

MoviePlayerContext::MoviePlayerContext(std::string path, Colour background, int controlMode, int scalingMode,
                                       bool cancelOnTouch)
    : m_Path(std::move(path)), m_Background(background), m_ControlMode(controlMode), m_ScalingMode(scalingMode),
      m_CancelOnTouch(cancelOnTouch)
{
    s_MoviePlaying = true;
    s_Current = this;
    SetPlayerPauseState(kPlayerPaused);
}

MoviePlayerContext::~MoviePlayerContext()
{
    // A context destroyed in mid-play must still end its movie, or the engine would stay paused.
    if (!m_Finished)
        Finish();
    if (s_Current == this)
        s_Current = nullptr;
}

bool MoviePlayerContext::IsPlaying()
{
    return s_MoviePlaying;
}

MoviePlayerContext* MoviePlayerContext::CurrentPlayingContext()
{
    return s_Current;
}

void MoviePlayerContext::ActuallyStartTheMovie()
{
    m_Started = true;
    OrvexVideoViewController::Initialize();
    m_Controller = std::make_unique<OrvexVideoViewController>(m_Path);
    m_Controller->Present();
    std::string error;
    if (!m_Decoder.Open(m_Path, &error))
    {
        // As the system player does: an unplayable movie ends at once.
        PrintConsole("Movie could not be played: %s\n", error.c_str());
        Finish();
        return;
    }
    m_Sound.Start(m_Path, GetMovieSoundOutput());
    m_HasNext = m_Decoder.NextFrame(m_Next);
}

void MoviePlayerContext::Update(double seconds)
{
    if (m_Finished)
        return;
    // The first call drops its seconds, so time spent before the start does not skip opening
    // frames. Starting can also finish the movie, hence the second check of m_Finished.
    if (!m_Started)
    {
        ActuallyStartTheMovie();
        if (m_Finished)
            return;
    }
    else
        m_Clock += seconds;
    // Catches up with the clock: with frames at 0.04 and 0.08, a step from 0 to 0.1 decodes both,
    // counts both as shown and leaves 0.08 on screen. The swap leaves the old picture in m_Next
    // for the decoder to overwrite.
    while (m_HasNext && m_Next.time <= m_Clock)
    {
        std::swap(m_Frame, m_Next);
        m_HasFrame = true;
        ++m_FramesShown;
        m_HasNext = m_Decoder.NextFrame(m_Next);
    }
    // The last frame stays up for one frame interval, then the movie ends.
    if (!m_HasNext)
    {
        const double lastFrameEnd = m_HasFrame ? m_Frame.time + 1e-9 : 0.0;
        // A movie that opened but gave no frame ends on its first Update.
        if (m_Clock > lastFrameEnd || !m_HasFrame)
            Finish();
    }
}

void MoviePlayerContext::TouchEnded()
{
    if (m_CancelOnTouch && !m_Finished)
        Stop();
}

void MoviePlayerContext::Finish()
{
    if (s_Current == this)
        s_Current = nullptr;
    m_Sound.Stop();
    m_Decoder.Close();
    if (!m_Finished)
    {
        // Set before the dismissal, so an Update or touch arriving during it returns early.
        m_Finished = true;
        // The movie's controller goes away and the engine runs again. A
        // movie stopped before its controller was shown resumes the engine
        // itself, or the game would stay paused.
        if (m_Controller != nullptr)
            m_Controller->Dismiss();
        else
            SetApplicationPause(false);
    }
    m_Controller.reset();
    s_MoviePlaying = false;
}

void StopCurrentMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext())
        context->Stop();
}

SurfaceRect MovieFrameRect(int scalingMode, int frameWidth, int frameHeight, int viewWidth, int viewHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return {};
    double width = frameWidth, height = frameHeight;
    // A 640x480 frame in a 960x640 view has ratios 1.5 and 1.33: fit gives 853x640 at x 53, fill
    // gives 960x720 at y -40, cropped above and below.
    const double fit = std::min(double(viewWidth) / frameWidth, double(viewHeight) / frameHeight);
    const double fill = std::max(double(viewWidth) / frameWidth, double(viewHeight) / frameHeight);
    switch (scalingMode)
    {
    case kMovieScalingAspectFit:
        width *= fit;
        height *= fit;
        break;
    case kMovieScalingAspectFill:
        width *= fill;
        height *= fill;
        break;
    case kMovieScalingFill:
        width = viewWidth;
        height = viewHeight;
        break;
    // Any other mode keeps the frame's own size, centred.
    default:
        break;
    }
    SurfaceRect rect;
    rect.width = static_cast<int>(std::lround(width));
    rect.height = static_cast<int>(std::lround(height));
    rect.x = (viewWidth - rect.width) / 2;
    rect.y = (viewHeight - rect.height) / 2;
    return rect;
}

bool DrawMovieFrame(const MoviePlayerContext& movie, SurfaceImagePainter& painter, int viewWidth, int viewHeight)
{
    const MoviePlayerContext::Colour& c = movie.Background();
    const ColorRGBAf background{c.r, c.g, c.b, c.a};
    const platform::VideoFrame* frame = movie.CurrentFrame();
    // Until a frame is decoded, a null picture with an empty rectangle leaves just the background
    // to draw.
    if (frame == nullptr)
        return painter.Draw(nullptr, 0, 0, {}, viewWidth, viewHeight, background);
    return painter.Draw(frame->rgba.data(), frame->width, frame->height,
                        MovieFrameRect(movie.ScalingMode(), frame->width, frame->height, viewWidth, viewHeight),
                        viewWidth, viewHeight, background);
}

} // namespace Orvex
