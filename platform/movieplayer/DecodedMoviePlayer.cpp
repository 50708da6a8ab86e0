/*
 * Plays a movie by a clock and decodes frames to catch up with it. The position is m_Position
 * plus, while playing, the clock time since m_Since, so Pause and Stop store it before they change
 * the state. Play prepares the file on first use, Poll decodes and detects the end, and m_Finished
 * then blocks further playing. Observer calls are made directly from the method that causes them,
 * so the observer must be set before PrepareToPlay or Play to hear of a failed open.
 */
#include "platform/movieplayer/DecodedMoviePlayer.h"

#include <chrono>
#include <utility>

namespace platform
{

namespace
{

MoviePlayerFactory g_Factory;
double (*g_PlaybackClock)() = nullptr;

double ClockSeconds()
{
    if (g_PlaybackClock != nullptr)
        return g_PlaybackClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool IsLocalFile(const std::string& location)
{
    return location.find("://") == std::string::npos;
}

} // namespace

std::unique_ptr<MoviePlayer> CreateMoviePlayer(const std::string& location)
{
    if (g_Factory)
        return g_Factory(location);
    return std::make_unique<DecodedMoviePlayer>(location);
}

void SetMoviePlayerFactory(MoviePlayerFactory factory)
{
    g_Factory = std::move(factory);
}

void SetMoviePlaybackClock(double (*seconds)())
{
    g_PlaybackClock = seconds;
}

DecodedMoviePlayer::DecodedMoviePlayer(std::string location) : m_Location(std::move(location))
{
}

void DecodedMoviePlayer::PrepareToPlay()
{
    if (m_Prepared)
        return;
    // Set before opening, so a failed open is not tried again.
    m_Prepared = true;
    if (!IsLocalFile(m_Location))
        return; // stays loading: streams are not fetched here
    std::string error;
    if (!m_Decoder.Open(m_Location, &error))
    {
        m_Finished = true;
        const MovieError failure{"MediaPlayerErrorDomain", -11800};
        if (m_Observer)
            m_Observer->PlaybackFinished(MovieFinishError, &failure);
        return;
    }
    // The initial time is read only here; setting it after preparation has no effect.
    m_Position = m_InitialTime > 0 ? m_InitialTime : 0;
    m_LoadState = MovieLoadPlayable | MovieLoadPlaythroughOK;
    if (m_Observer)
        m_Observer->LoadStateChanged();
}

void DecodedMoviePlayer::SetPlaybackState(int state)
{
    if (m_PlaybackState == state)
        return;
    m_PlaybackState = state;
    if (m_Observer)
        m_Observer->PlaybackStateChanged();
}

void DecodedMoviePlayer::Play()
{
    PrepareToPlay();
    if (!(m_LoadState & MovieLoadPlayable) || m_Finished)
        return;
    m_Since = ClockSeconds();
    SetPlaybackState(MoviePlaybackPlaying);
}

void DecodedMoviePlayer::Pause()
{
    if (m_PlaybackState != MoviePlaybackPlaying)
        return;
    m_Position = CurrentPlaybackTime();
    SetPlaybackState(MoviePlaybackPaused);
}

void DecodedMoviePlayer::Stop()
{
    m_Position = CurrentPlaybackTime();
    SetPlaybackState(MoviePlaybackStopped);
}

double DecodedMoviePlayer::CurrentPlaybackTime() const
{
    if (m_PlaybackState != MoviePlaybackPlaying)
        return m_Position;
    return m_Position + (ClockSeconds() - m_Since);
}

void DecodedMoviePlayer::SetCurrentPlaybackTime(double seconds)
{
    if (seconds < m_Frame.time && m_Decoder.IsOpen())
        m_Decoder.Rewind();
    m_Position = seconds < 0 ? 0 : seconds;
    m_Since = ClockSeconds();
}

void DecodedMoviePlayer::Poll()
{
    if (m_PlaybackState != MoviePlaybackPlaying || m_Finished)
        return;
    const double now = CurrentPlaybackTime();
    VideoFrame next;
    bool more = true;
    // Ends with the first frame later than now: for frames at 0.04 and 0.08 and a time of 0.05 it
    // holds 0.08. When such a frame is already held, NextFrame is not called and more stays true.
    while (m_Frame.time <= now && (more = m_Decoder.NextFrame(next)))
        m_Frame = std::move(next);
    const double duration = Duration();
    if (!more || (duration > 0 && now >= duration))
    {
        // Position and m_Finished are set before the notifications, so an observer reads the end
        // position and a Play from its callback does nothing.
        m_Position = duration > 0 ? duration : now;
        m_Finished = true;
        SetPlaybackState(MoviePlaybackStopped);
        if (m_Observer)
            m_Observer->PlaybackFinished(MovieFinishEnded, nullptr);
    }
}

} // namespace platform
