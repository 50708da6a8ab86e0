#pragma once

// A movie player for one video: it loads after PrepareToPlay, plays on its
// own clock, and tells its observer when the load state or the playback
// state changes and when playback finishes. Main thread only; Poll() (once
// per frame) is where the player advances and sends its notifications.

#include <functional>
#include <memory>
#include <string>

namespace platform
{

enum MovieLoadState : int
{
    MovieLoadUnknown = 0,
    MovieLoadPlayable = 1,
    MovieLoadPlaythroughOK = 2,
    MovieLoadStalled = 4,
};

enum MoviePlaybackState : int
{
    MoviePlaybackStopped = 0,
    MoviePlaybackPlaying = 1,
    MoviePlaybackPaused = 2,
};

enum MovieFinishReason : int
{
    MovieFinishEnded = 0,
    MovieFinishError = 1,
    MovieFinishUserExited = 2,
};

struct MovieError
{
    std::string domain; // "MediaPlayerErrorDomain"
    int code = 0;
};

class MoviePlayerObserver
{
public:
    virtual void LoadStateChanged() = 0;
    virtual void PlaybackStateChanged() = 0;
    // `error` is set for MovieFinishError.
    virtual void PlaybackFinished(int reason, const MovieError* error) = 0;

protected:
    ~MoviePlayerObserver() = default;
};

class MoviePlayer
{
public:
    virtual ~MoviePlayer() = default;
    virtual void SetObserver(MoviePlayerObserver* observer) = 0;
    virtual void PrepareToPlay() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual int LoadState() const = 0;
    virtual int PlaybackState() const = 0;
    virtual double CurrentPlaybackTime() const = 0;
    virtual void SetCurrentPlaybackTime(double seconds) = 0;
    virtual void SetInitialPlaybackTime(double seconds) = 0;
    virtual double Duration() const = 0;
    virtual void Poll() = 0;
};

// A file path, or a URL with a scheme.
using MoviePlayerFactory = std::function<std::unique_ptr<MoviePlayer>(const std::string& location)>;

// The installed factory's player, else a decoding one.
std::unique_ptr<MoviePlayer> CreateMoviePlayer(const std::string& location);
// An empty factory restores the default.
void SetMoviePlayerFactory(MoviePlayerFactory factory);
// A clock in seconds that decoding players play by instead of the monotonic
// clock (a fixed clock: a movie is as far along after as many frames however
// busy the machine is). Read whenever a player takes the time; null (the
// default) restores the monotonic clock.
void SetMoviePlaybackClock(double (*seconds)());

} // namespace platform
