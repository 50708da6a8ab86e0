#pragma once

// A full-screen movie over the game: the player loop pauses while it plays,
// a touch ends it when cancel-on-touch is set, and it ends by itself at the
// end of the file (or at once when the file cannot be played). Frames are
// decoded by the playback clock; the current one is what the screen shows
// (DrawMovieFrame), over the background colour, scaled by the scaling mode.
// The sound track plays on the engine's audio output (MovieSound.h). The
// movie is presented in its own view controller; when that goes away the
// engine runs again.

#include "host/display/SurfaceImagePainter.h"
#include "host/movies/MovieSound.h"
#include "host/movies/MovieViewController.h"
#include "platform/video/VideoDecoder.h"

#include <memory>
#include <string>

namespace Orvex
{
class MoviePlayerContext
{
public:
    struct Colour
    {
        float r = 0, g = 0, b = 0, a = 1;
    };

    // Starts a playback: the movie-playing flag is raised, the player loop
    // paused, and the movie opens at the next Update (a later pass of the run loop).
    MoviePlayerContext(std::string path, Colour background, int controlMode, int scalingMode, bool cancelOnTouch);
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    static bool IsPlaying();
    static MoviePlayerContext* CurrentPlayingContext();

    // Advances the playback clock by seconds; finishes at the end of the movie.
    void Update(double seconds);
    // A touch ended anywhere in the window.
    void TouchEnded();
    void Stop() { Finish(); }
    // Ends the playback and dismisses the movie's controller. Safe to repeat.
    void Finish();

    bool HasStarted() const { return m_Started; }
    // The frame on screen, or null before the first one.
    const platform::VideoFrame* CurrentFrame() const { return m_HasFrame ? &m_Frame : nullptr; }
    int FramesShown() const { return m_FramesShown; }
    const Colour& Background() const { return m_Background; }
    int ControlMode() const { return m_ControlMode; }
    int ScalingMode() const { return m_ScalingMode; }
    // The movie's controller while it is presented, else null.
    OrvexVideoViewController* MovieController() const { return m_Controller.get(); }
    bool IsSoundPlaying() const { return m_Sound.IsPlaying(); }

private:
    void ActuallyStartTheMovie();

    std::string m_Path;
    Colour m_Background;
    int m_ControlMode;
    int m_ScalingMode;
    bool m_CancelOnTouch;
    bool m_Started = false;
    bool m_Finished = false;
    std::unique_ptr<OrvexVideoViewController> m_Controller;
    platform::VideoDecoder m_Decoder;
    MovieSound m_Sound;
    platform::VideoFrame m_Frame, m_Next;
    bool m_HasFrame = false, m_HasNext = false;
    double m_Clock = 0;
    int m_FramesShown = 0;
};

// Stops the movie that is playing, if any (the application resigns active).
void StopCurrentMovie();

// The movie player's scaling modes.
enum MovieScalingMode
{
    kMovieScalingNone = 0,       // the frame's own size, centred
    kMovieScalingAspectFit = 1,  // as large as fits, proportions kept
    kMovieScalingAspectFill = 2, // covers the view, proportions kept
    kMovieScalingFill = 3,       // stretched to the view
};
// Where a frame of the size goes on a view of the size (origin bottom left).
SurfaceRect MovieFrameRect(int scalingMode, int frameWidth, int frameHeight, int viewWidth, int viewHeight);

// Fills the bound framebuffer (viewWidth x viewHeight) with the movie's
// background and draws its current frame; false when nothing could be drawn.
bool DrawMovieFrame(const MoviePlayerContext& movie, SurfaceImagePainter& painter, int viewWidth, int viewHeight);

} // namespace Orvex
