#pragma once

// The movie player over the engine's video decoder. A local file becomes
// playable when its video stream opens; network URLs stay loading. The
// playback clock is the monotonic clock or the one SetMoviePlaybackClock
// installed; frames are decoded up to it on every Poll.

#include "platform/movieplayer/MoviePlayer.h"
#include "platform/video/VideoDecoder.h"

namespace platform
{

class DecodedMoviePlayer final : public MoviePlayer
{
public:
    explicit DecodedMoviePlayer(std::string location);

    void SetObserver(MoviePlayerObserver* observer) override { m_Observer = observer; }
    void PrepareToPlay() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int LoadState() const override { return m_LoadState; }
    int PlaybackState() const override { return m_PlaybackState; }
    double CurrentPlaybackTime() const override;
    void SetCurrentPlaybackTime(double seconds) override;
    void SetInitialPlaybackTime(double seconds) override { m_InitialTime = seconds; }
    double Duration() const override { return m_Decoder.Duration(); }
    void Poll() override;

    // The last decoded frame; empty before the first.
    const VideoFrame& CurrentFrame() const { return m_Frame; }

private:
    void SetPlaybackState(int state);

    std::string m_Location;
    VideoDecoder m_Decoder;
    VideoFrame m_Frame;
    MoviePlayerObserver* m_Observer = nullptr;
    int m_LoadState = MovieLoadUnknown;
    int m_PlaybackState = MoviePlaybackStopped;
    bool m_Prepared = false;
    bool m_Finished = false;
    double m_InitialTime = 0;
    double m_Position = 0; // at m_Since while playing
    double m_Since = 0;    // playback clock seconds
};

} // namespace platform
