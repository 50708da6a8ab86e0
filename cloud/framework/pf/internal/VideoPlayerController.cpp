/*
 * Drives one movie player at a time through load, play and end. playMovie creates the player and
 * starts two timers, one that polls it and one that limits the load; checkLoadState starts
 * playback once enough is loaded, and PlaybackStateChanged runs the cue point and button timers. A
 * video ends through PlaybackFinished, the load time-out or one of the close methods, which
 * release the player. The timer callbacks hold a plain this, which works because the timers are
 * members and cancel themselves when destroyed.
 */
#include "cloud/framework/pf/internal/VideoPlayerController.h"

#include "cloud/framework/pf/VideoPlayerImplBase.h"
#include "platform/views/BundleResources.h"

namespace pf::internal
{

namespace
{

constexpr float FIRST_BUTTON_SECONDS = 8.0f;
constexpr float LATER_BUTTON_SECONDS = 5.0f;

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// "file:intro.mp4" -> ("intro", "mp4"); false for other URLs.
bool fileResource(const std::string& url, std::string& name, std::string& type)
{
    if (!startsWith(url, "file:"))
        return false;
    std::string rest = url.substr(5);
    const std::size_t slash = rest.rfind('/');
    const std::size_t dot = rest.rfind('.');
    // A dot starts the type only if it comes after the last slash: "file:v1.2/intro" has its dot
    // at 2 and its slash at 4, so the name stays "v1.2/intro" and the type is empty.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    {
        type = rest.substr(dot + 1);
        rest.resize(dot);
    }
    else
        type.clear();
    name = rest;
    return true;
}

} // namespace

void OverlayView::setVisibility(int visible, bool timer)
{
    alpha = static_cast<float>(visible);
    if (visible == 1)
    {
        if (timer)
            startTimer();
    }
    else
        cancelTimer();
}

void OverlayView::switchVisibilityWithTimer(bool timer)
{
    // alpha is only set to 0 or 1 in this code, so the exact comparison holds.
    setVisibility(alpha == 1.0f ? 0 : 1, timer);
}

void OverlayView::startTimer()
{
    cancelTimer();
    float seconds = durationInSeconds;
    // A button gets 8 seconds on its first timer and 5 on each later one, since timerInitiated is
    // not reset; a layer uses its own duration.
    if (kind == BUTTON)
        seconds = timerInitiated ? LATER_BUTTON_SECONDS : FIRST_BUTTON_SECONDS;
    timerInitiated = true;
    // The fade to 0 takes half a second on screen; the model value is set
    // at once and the timer is let go.
    disappearTimer.schedule(seconds, false, [this] { alpha = 0.0f; });
}

Rect extraButtonFrame(int position, float W, float H, float w, float h)
{
    const float x = position == 0 ? 10.0f : position == 1 ? (W - w) / 2 : W - w - 10.0f;
    return {x, (H - h) / 2, w, h};
}

Rect extraLayerFrame(int position, float W, float H, float w, float h)
{
    if (position < 0 || position > 8)
        return {W - w - 10.0f, (H - h) / 2, w, h};
    // Positions 0 to 8 form a grid: the column gives left, centre or right, the row gives the
    // vertical centre, y 68 or y H - h. Position 7 with a 100 x 40 layer on a 480 x 320 screen has
    // column 1 and row 2, so it lands at x 190, y 280.
    const int column = position % 3;
    const int row = position / 3;
    const float x = column == 0 ? 10.0f : column == 1 ? (W - w) / 2 : W - w - 10.0f;
    const float y = row == 0 ? (H - h) / 2 : row == 1 ? 68.0f : H - h;
    return {x, y, w, h};
}

VideoPlayerController::VideoPlayerController(VideoPlayerImplBase* observer) : m_observer(observer)
{
    if (observer && !observer->closeImage.empty())
    {
        m_closeImage = observer->closeImage;
        m_closePressedImage = observer->closePressedImage;
    }
}

VideoPlayerController::~VideoPlayerController()
{
    stopPlayerTimers();
    deallocPlayer();
}

void VideoPlayerController::playMovie(const std::string& url, VideoPlayerImplBase* observer, bool userControl,
                                      float startPosition)
{
    // On a retry url refers to m_path itself; the self-assignment leaves it unchanged.
    m_path = url;
    m_startPositionSeconds = startPosition;
    m_enableUserControl = userControl;
    m_loading = true;
    m_observer = observer;
    // The old player goes before the new one is made, which also stops its polling.
    deallocPlayer();

    std::string location = url;
    std::string name, type;
    if (fileResource(url, name, type))
    {
        const auto path = platform::PathForResource(name, type);
        // A missing resource ends the call here: the observer hears END_ERROR from inside
        // playMovie, and no player exists afterwards.
        if (path.empty())
        {
            m_loading = false;
            if (m_observer)
                m_observer->announceEnd(VideoPlayerListener::END_ERROR, 0.0f, 0.0f);
            return;
        }
        location = path.string();
    }
    m_player = platform::CreateMoviePlayer(location);
    m_player->SetCurrentPlaybackTime(startPosition);
    m_player->SetInitialPlaybackTime(startPosition);
    m_playingStartedCallbackCalled = false;
    m_player->SetObserver(this);
    m_pollTimer.schedule(0.0f, true,
                         [this]
                         {
                             if (m_player)
                                 m_player->Poll();
                         });
    // The first try gets 20 seconds, the retry 40. Only firstAttempt sets the retry count back to
    // 0, so it has to be called for a new video to get the short limit and a retry of its own.
    m_checkLoadingStatusTimeout.schedule(m_playbackRetries <= 0 ? FIRST_LOAD_TIMEOUT : RETRY_LOAD_TIMEOUT, false,
                                         [this] { checkLoadStateTimeout(); });
    m_player->PrepareToPlay();
}

void VideoPlayerController::checkLoadState()
{
    if (!m_player)
        return;
    const int state = m_player->LoadState();
    if (state & platform::MovieLoadPlaythroughOK)
    {
        // Enough is loaded, so the time-out goes even if the player is paused; a paused player is
        // not started from here.
        m_checkLoadingStatusTimeout.invalidate();
        if (isPaused())
            return;
        m_loading = false;
        m_underViewHidden = false;
        m_player->Play();
        if (!m_player)
            return; // finished at once
        // Seeks only forward: with a start of 30 and a player at 0 it jumps to 30, while a player
        // already at 42 after a stall keeps its place.
        if (m_player->CurrentPlaybackTime() < m_startPositionSeconds)
            m_player->SetCurrentPlaybackTime(m_startPositionSeconds);
        showOverlays(m_extraLayers);
        showOverlays(m_extraButtons);
        // This state can be reached again after a stall; the flag keeps announcePlaying to once
        // per playMovie.
        if (m_observer && !m_playingStartedCallbackCalled)
        {
            m_playingStartedCallbackCalled = true;
            m_observer->announcePlaying();
        }
    }
    else if (state & platform::MovieLoadStalled)
        m_loading = true;
}

void VideoPlayerController::checkLoadStateTimeout()
{
    m_checkLoadingStatusTimeout.invalidate();
    if (m_player && (m_player->LoadState() & (platform::MovieLoadPlaythroughOK | platform::MovieLoadPlayable)))
    {
        checkLoadState();
        return;
    }
    // On the first time-out the same video is loaded again with the longer limit, and the observer
    // is not told. A second one falls through and ends with END_NETWORK_ERROR.
    if (m_playbackRetries <= 0)
    {
        ++m_playbackRetries;
        if (m_player)
            m_player->SetObserver(nullptr);
        playMovie(m_path, m_observer, m_enableUserControl, m_startPositionSeconds);
        return;
    }
    float position = 0, duration = 0;
    if (m_player)
    {
        m_player->SetObserver(nullptr);
        position = static_cast<float>(m_player->CurrentPlaybackTime());
        duration = static_cast<float>(m_player->Duration());
        m_player->Pause();
        deallocPlayer();
    }
    m_loading = false;
    if (m_observer)
        m_observer->announceEnd(VideoPlayerListener::END_NETWORK_ERROR, position, duration);
}

void VideoPlayerController::PlaybackStateChanged()
{
    if (!m_player)
        return;
    const int state = m_player->PlaybackState();
    if (state == platform::MoviePlaybackPlaying)
        m_cuePointTimer.schedule(CUE_POINT_PERIOD, true, [this] { checkCuePoints(); });
    else
        m_cuePointTimer.invalidate();
    // Pausing stops the buttons' countdown, so those in view stay there; playing starts a fresh
    // countdown and does not resume the old one. Layers are left to run out.
    for (OverlayView& button : m_extraButtons)
    {
        if (state == platform::MoviePlaybackPaused)
            button.cancelTimer();
        else if (state == platform::MoviePlaybackPlaying)
            button.startTimer();
    }
}

void VideoPlayerController::checkCuePoints()
{
    if (m_observer)
        m_observer->announcePlay(m_player ? static_cast<float>(m_player->CurrentPlaybackTime()) : 0.0f);
}

void VideoPlayerController::PlaybackFinished(int reason, const platform::MovieError* error)
{
    m_loading = false;
    float position = 0, duration = 0;
    if (m_player)
    {
        // The observer is taken off first, so that Pause and Stop do not report back into this
        // controller. Position and duration have to be read before deallocPlayer releases the
        // player.
        m_player->SetObserver(nullptr);
        position = static_cast<float>(m_player->CurrentPlaybackTime());
        duration = static_cast<float>(m_player->Duration());
        m_player->Pause();
        deallocPlayer();
    }
    stopPlayerTimers();
    if (!m_observer)
        return;
    // Any reason other than an error or a user exit counts as finished. An error is a network
    // error only if both domain and code match; without an error object it is END_ERROR.
    int code = VideoPlayerListener::END_FINISHED;
    if (reason == platform::MovieFinishError)
        code = error && error->domain == "MediaPlayerErrorDomain" && error->code == -1009
                   ? VideoPlayerListener::END_NETWORK_ERROR
                   : VideoPlayerListener::END_ERROR;
    else if (reason == platform::MovieFinishUserExited)
        code = VideoPlayerListener::END_USER_EXITED;
    // This comes last, so nothing here undoes what the observer starts in reply, such as the next
    // video.
    m_observer->announceEnd(code, position, duration);
}

void VideoPlayerController::deallocPlayer()
{
    m_pollTimer.invalidate();
    if (!m_player)
        return;
    m_player->SetObserver(nullptr);
    m_player->SetInitialPlaybackTime(-1);
    m_player->Stop();
    m_player.reset();
}

// The poll timer is not among these: it goes with the player and stops in deallocPlayer.
void VideoPlayerController::stopPlayerTimers()
{
    m_cuePointTimer.invalidate();
    m_checkLoadingStatusTimeout.invalidate();
}

void VideoPlayerController::pause()
{
    if (m_player)
        m_player->Pause();
}

void VideoPlayerController::resume()
{
    if (m_player)
        m_player->Play();
}

bool VideoPlayerController::isPaused() const
{
    return m_player && m_player->PlaybackState() == platform::MoviePlaybackPaused;
}

void VideoPlayerController::showThePlayer()
{
    m_underViewHidden = false;
}

void VideoPlayerController::hideThePlayer()
{
    m_underViewHidden = true;
}

void VideoPlayerController::closePlayer()
{
    stopPlayerTimers();
    m_loading = false;
    deallocPlayer();
    hideThePlayer();
}

void VideoPlayerController::closeButtonClicked()
{
    closePlayer();
    if (m_observer)
        m_observer->announceClose();
}

// Reports END_USER_EXITED with position and duration, read while the player still exists.
// closeButtonClicked sends announceClose without them, and closePlayer by itself reports nothing.
void VideoPlayerController::closeVideo()
{
    m_loading = false;
    stopPlayerTimers();
    float position = 0, duration = 0;
    if (m_player)
    {
        position = static_cast<float>(m_player->CurrentPlaybackTime());
        duration = static_cast<float>(m_player->Duration());
        deallocPlayer();
    }
    if (m_observer)
        m_observer->announceEnd(VideoPlayerListener::END_USER_EXITED, position, duration);
}

void VideoPlayerController::addExtraButton(const std::string& id, const std::string& image, int position)
{
    // Built in place because the timer inside a view can be neither copied nor moved.
    OverlayView& view = m_extraButtons.emplace_back();
    view.kind = OverlayView::BUTTON;
    view.id = id;
    view.image = image;
    view.position = position;
}

void VideoPlayerController::addExtraLayer(const std::string& image, const std::string&, int position, float seconds)
{
    OverlayView& view = m_extraLayers.emplace_back();
    view.kind = OverlayView::LAYER;
    view.image = image;
    view.position = position;
    view.durationInSeconds = seconds;
}

void VideoPlayerController::showOverlays(std::deque<OverlayView>& views)
{
    for (OverlayView& view : views)
    {
        view.onScreen = true;
        view.setVisibility(1, true);
    }
}

void VideoPlayerController::onButtonPressed(const std::string& id)
{
    for (const OverlayView& button : m_extraButtons)
    {
        // A button that showOverlays has not yet put on screen does not report presses.
        if (button.id == id && button.onScreen && m_observer)
        {
            m_observer->announceButton(id);
            return;
        }
    }
}

void VideoPlayerController::onTap()
{
    // With no video playing, a button brought up by a tap gets no countdown and stays until the
    // next tap or until playback starts one.
    const bool playing = m_player && m_player->PlaybackState() == platform::MoviePlaybackPlaying;
    for (OverlayView& button : m_extraButtons)
        button.switchVisibilityWithTimer(playing);
}

// The paths that end a video clear m_loading, so one that has finished or was closed is not
// started again here.
void VideoPlayerController::applicationDidBecomeActive()
{
    if (m_player)
        m_player->PrepareToPlay();
    else if (!m_path.empty() && m_loading)
        playMovie(m_path, m_observer, m_enableUserControl, m_startPositionSeconds);
}

} // namespace pf::internal
