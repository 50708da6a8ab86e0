#include "host/MoviePlayer.h"

#include "engine/base/Log.h"
#include "engine/player/PlayerLoop.h"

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
    std::string error;
    if (!m_Decoder.Open(m_Path, &error))
    {
        // As the system player does: an unplayable movie ends at once.
        PrintConsole("Movie could not be played: %s\n", error.c_str());
        Finish();
        return;
    }
    m_HasNext = m_Decoder.NextFrame(m_Next);
}

void MoviePlayerContext::Update(double seconds)
{
    if (m_Finished)
        return;
    if (!m_Started)
    {
        ActuallyStartTheMovie();
        if (m_Finished)
            return;
    }
    else
        m_Clock += seconds;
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
    m_Decoder.Close();
    if (!m_Finished)
    {
        m_Finished = true;
        // The movie's view goes away: the player leaves its pause.
        SetPlayerPauseState(kPlayerRunning);
    }
    s_MoviePlaying = false;
}

void StopCurrentMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext())
        context->Stop();
}

} // namespace Orvex
