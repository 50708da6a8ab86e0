#include "host/VideoPlayer.h"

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
    if (m_Now == m_CurTime)
        return m_Sampled ? m_Names[0] : 0;
    m_CurTime = m_Now;
    // Frames up to now go into the free slot, which then becomes the latest;
    // the first later frame waits for its time. The last frame shows until
    // the clock moves on after the reader ran dry.
    bool sampledNow = false;
    for (;;)
    {
        if (!m_HasPending)
        {
            if (!m_Decoder.NextFrame(m_Pending))
            {
                if (sampledNow)
                    break;
                m_Reading = false;
                m_Sampled = false;
                m_Slots[0] = m_Slots[1] = platform::VideoFrame{};
                return 0;
            }
            m_HasPending = true;
        }
        if (m_Sampled && m_Pending.time > m_CurTime)
            break;
        std::swap(m_Slots[1], m_Pending);
        std::swap(m_Slots[0], m_Slots[1]);
        std::swap(m_Names[0], m_Names[1]);
        m_HasPending = false;
        m_Sampled = true;
        sampledNow = true;
    }
    return m_Names[0];
}

const platform::VideoFrame* VideoPlayer::SampledFrame(unsigned texture) const
{
    if (!m_Sampled || texture == 0)
        return nullptr;
    return texture == m_Names[0] ? &m_Slots[0] : &m_Slots[1];
}

void VideoPlayer::UnloadPlayer()
{
    m_Decoder.Close();
    m_Slots[0] = m_Slots[1] = platform::VideoFrame{};
    m_Ready = m_Reading = m_Sampled = m_Ended = false;
    m_Rate = m_Now = 0;
    m_CurTime = -1;
    m_HasPending = false;
}

} // namespace Orvex
