#pragma once

// A video that plays into a texture: frames are decoded in step with the
// playback clock and uploaded into one of two GL textures used alternately
// (VideoSampling.h), and CurFrameTexture names the texture that holds the
// frame for the current time. Only file URLs play to a texture. The owner is
// told when the video is ready and when it reached its end. Texture calls
// need the GL context current.

#include "host/movies/VideoSampling.h"
#include "platform/video/VideoDecoder.h"

#include <functional>
#include <string>

namespace Orvex
{
class VideoPlayer
{
public:
    std::function<void()> onPlayerReady;
    std::function<void()> onPlayerDidFinishPlayingVideo;

    VideoPlayer() = default;
    // Frees the textures: the context that made them must be current.
    ~VideoPlayer() { UnloadPlayer(); }
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    static bool CanPlayToTexture(const std::string& url);

    // Opens the video; ready (and the owner told) when it decodes.
    bool LoadVideo(const std::string& url);
    bool ReadyToPlay() const { return m_Ready; }
    // Starts the playback clock; false when not ready or not a file URL.
    bool PlayToTexture();
    bool IsPlaying() const { return m_Ready && m_Rate != 0; }
    void Pause();
    void Resume();
    void Rewind();
    // Advances the playback clock (the player's own time base).
    void AdvanceClock(double seconds);
    double CurrentTime() const { return m_Now; }
    float DurationSeconds() const;
    int VideoWidth() const { return m_Decoder.Width(); }
    int VideoHeight() const { return m_Decoder.Height(); }

    // The GL texture holding the frame for the current time; 0 without a
    // reader or once the frames ran out (the textures are freed then).
    unsigned CurFrameTexture();
    void UnloadPlayer();

private:
    void CleanupVideoSampling();

    platform::VideoDecoder m_Decoder;
    CMVideoSampling m_Sampling;
    platform::VideoFrame m_Due; // the latest frame whose time has come
    bool m_Ready = false, m_Reading = false, m_Sampled = false, m_Ended = false;
    double m_Rate = 0, m_Now = 0, m_CurTime = -1;
    platform::VideoFrame m_Pending; // decoded, not yet due
    bool m_HasPending = false;
};

} // namespace Orvex
