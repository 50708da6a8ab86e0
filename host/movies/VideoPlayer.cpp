/*
 * Decodes a video file in step with a clock that the owner advances, and hands out the GL texture
 * for the current time. LoadVideo opens the file, PlayToTexture makes the textures and sets the
 * rate to 1, AdvanceClock moves m_Now, and CurFrameTexture decodes up to that time and uploads at
 * most one frame per call. m_CurTime remembers the time last served, with -1 meaning none.
 */
#include "host/movies/VideoPlayer.h"

#include <cstdio>
#include <utility>

namespace Orvex
{
namespace
{
void ReportErrorWithString(const char* text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text);
    std::fflush(stdout);
}

// The local path of a file URL; empty for any other URL.
std::string FilePathOf(const std::string& url)
{
    const std::string prefix = "file://";
    return url.compare(0, prefix.size(), prefix) == 0 ? url.substr(prefix.size()) : std::string();
}
} // namespace

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return !FilePathOf(url).empty();
}

bool VideoPlayer::LoadVideo(const std::string& url)
{
    UnloadPlayer();
    const std::string path = FilePathOf(url);
    std::string error;
    if (path.empty() || !m_Decoder.Open(path, &error))
    {
        ReportErrorWithString(path.empty() ? "non-file url. no video to texture." : "Item cannot be played",
                              path.empty() ? "prepareReader" : "prepareAsset");
        // A non-file URL is reported but still answers true, with the player left not ready; a
        // file that fails to open answers false. Check ReadyToPlay before relying on the result.
        return path.empty();
    }
    m_Ready = true;
    if (onPlayerReady)
        onPlayerReady();
    return true;
}

bool VideoPlayer::PlayToTexture()
{
    if (!m_Ready)
        return false;
    // The reader starts over with fresh textures.
    CleanupVideoSampling();
    InitializeVideoSampling(&m_Sampling);
    m_Reading = true;
    m_HasPending = false;
    m_Rate = 1;
    return true;
}

void VideoPlayer::Pause()
{
    if (IsPlaying())
        m_Rate = 0;
}

void VideoPlayer::Resume()
{
    if (m_Ready && m_Rate == 0)
        m_Rate = 1;
}

void VideoPlayer::Rewind()
{
    m_Decoder.Rewind();
    m_Now = 0;
    // No clock time equals -1, so the next CurFrameTexture decodes again even at time 0.
    m_CurTime = -1;
    m_HasPending = false;
    m_Sampled = false;
    m_Ended = false;
}

void VideoPlayer::AdvanceClock(double seconds)
{
    if (!IsPlaying())
        return;
    m_Now += seconds * m_Rate;
    const double duration = m_Decoder.Duration();
    // m_Ended makes the callback fire once until a rewind or unload. A duration of 0 never
    // triggers it. The clock keeps running past the end, which lets CurFrameTexture find the
    // reader dry.
    if (!m_Ended && duration > 0 && m_Now >= duration)
    {
        m_Ended = true;
        if (onPlayerDidFinishPlayingVideo)
            onPlayerDidFinishPlayingVideo();
    }
}

float VideoPlayer::DurationSeconds() const
{
    return static_cast<float>(m_Decoder.Duration());
}

unsigned VideoPlayer::CurFrameTexture()
{
    if (!m_Reading)
        return 0;
    const unsigned result = m_Sampled ? LastSampledVideoTexture(&m_Sampling) : 0;
    // Asking again at an unchanged time, as when paused, costs no decoding.
    if (m_Now == m_CurTime)
        return result;
    m_CurTime = m_Now;
    // Frames up to now are decoded and the latest of them uploaded; the first
    // later frame waits for its time. The last frame shows until the clock
    // moves on after the reader ran dry.
    bool due = false;
    for (;;)
    {
        if (!m_HasPending)
        {
            if (!m_Decoder.NextFrame(m_Pending))
            {
                if (due)
                    break;
                CleanupVideoSampling();
                m_Reading = false;
                return 0;
            }
            m_HasPending = true;
        }
        // The first frame is taken whatever its time, so there is something to show. With frames
        // at 0, 0.04 and 0.08 and the clock at 0.05, the first two are taken, 0.04 is uploaded and
        // 0.08 stays pending.
        if ((m_Sampled || due) && m_Pending.time > m_CurTime)
            break;
        // Swapping hands the pixels over without copying them.
        std::swap(m_Due, m_Pending);
        m_HasPending = false;
        due = true;
    }
    if (!due)
        return result;
    m_Sampled = true;
    return SampleVideoBuffer(&m_Sampling, m_Due.rgba.data(), m_Due.width, m_Due.height);
}

void VideoPlayer::CleanupVideoSampling()
{
    UninitializeVideoSampling(&m_Sampling);
    m_Due = platform::VideoFrame{};
    m_Sampled = false;
}

void VideoPlayer::UnloadPlayer()
{
    CleanupVideoSampling();
    m_Decoder.Close();
    m_Ready = m_Reading = m_Ended = false;
    m_Rate = m_Now = 0;
    m_CurTime = -1;
    m_HasPending = false;
}

} // namespace Orvex
