#pragma once

// A video that plays into a texture: frames are decoded in step with the
// playback clock into one of two sampling slots used alternately, and
// CurFrameTexture names the slot that holds the frame for the current time.
// Only file URLs play to a texture. The owner is told when the video is
// ready and when it reached its end.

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

    // The slot (1 or 2) holding the frame for the current time; 0 without a
    // reader or once the frames ran out.
    unsigned CurFrameTexture();
    // The pixels of a slot named by CurFrameTexture.
    const platform::VideoFrame* SampledFrame(unsigned texture) const;
    void UnloadPlayer();

private:
    platform::VideoDecoder m_Decoder;
    platform::VideoFrame m_Slots[2];
    unsigned m_Names[2] = {1, 2}; // [0] holds the latest frame
    bool m_Ready = false, m_Reading = false, m_Sampled = false, m_Ended = false;
    double m_Rate = 0, m_Now = 0, m_CurTime = -1;
    platform::VideoFrame m_Pending; // decoded, not yet due
    bool m_HasPending = false;
};

} // namespace Orvex
