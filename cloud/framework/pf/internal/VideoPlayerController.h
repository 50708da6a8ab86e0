#pragma once

// The full-screen player's controller: it loads each video into a movie
// player, guards the load with a time-out and one retry, checks the cue
// points ten times a second while the video plays, runs the close button,
// the extra buttons and layers, and reports back through the announce
// operations of its observer. Its timers run on the posted-call queue.

#include "cloud/framework/pf/internal/PostedTimer.h"
#include "platform/movieplayer/MoviePlayer.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pf
{
class VideoPlayerImplBase;
}

namespace pf::internal
{

// An extra button or image layer over the video: it shows when the video
// becomes playable and fades out when its timer runs out. Kept in a deque:
// its timer refers to it, so it never moves.
struct OverlayView
{
    enum Kind
    {
        BUTTON,
        LAYER,
    };

    Kind kind = BUTTON;
    std::string id; // buttons: reported when pressed
    std::string image;
    int position = 0;
    float durationInSeconds = 0; // layers: visible time
    bool timerInitiated = false;
    bool onScreen = false;
    float alpha = 0;
    PostedTimer disappearTimer;

    void setVisibility(int visible, bool timer);
    void switchVisibilityWithTimer(bool timer);
    void startTimer();
    void cancelTimer() { disappearTimer.invalidate(); }
};

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;
};

// Where an extra button or layer of size w x h sits in a W x H screen.
Rect extraButtonFrame(int position, float W, float H, float w, float h);
Rect extraLayerFrame(int position, float W, float H, float w, float h);

class VideoPlayerController final : private platform::MoviePlayerObserver
{
public:
    static constexpr float FIRST_LOAD_TIMEOUT = 20.0f;
    static constexpr float RETRY_LOAD_TIMEOUT = 40.0f;
    static constexpr float CUE_POINT_PERIOD = 0.1f;

    explicit VideoPlayerController(VideoPlayerImplBase* observer);
    ~VideoPlayerController();

    void playMovie(const std::string& url, VideoPlayerImplBase* observer, bool userControl, float startPosition);
    void firstAttempt() { m_playbackRetries = 0; }
    void pause();
    void resume();
    bool isPaused() const;
    void showThePlayer();
    void hideThePlayer();
    void closePlayer();
    void closeButtonClicked();
    void closeVideo();
    void addExtraButton(const std::string& id, const std::string& image, int position);
    void addExtraLayer(const std::string& image, const std::string& text, int position, float seconds);
    void onButtonPressed(const std::string& id);
    void onTap();
    void applicationDidBecomeActive();

    // What the screen shows, for the front end and tests.
    bool isUnderViewHidden() const { return m_underViewHidden; }
    bool isLoading() const { return m_loading; }
    bool closeButtonIsText() const { return m_closeImage.empty(); }
    bool hasPlayer() const { return m_player != nullptr; }
    const std::deque<OverlayView>& extraButtons() const { return m_extraButtons; }
    const std::deque<OverlayView>& extraLayers() const { return m_extraLayers; }
    platform::MoviePlayer* player() const { return m_player.get(); }

private:
    void LoadStateChanged() override { checkLoadState(); }
    void PlaybackStateChanged() override;
    void PlaybackFinished(int reason, const platform::MovieError* error) override;

    void checkLoadState();
    void checkLoadStateTimeout();
    void checkCuePoints();
    void deallocPlayer();
    void stopPlayerTimers();
    void showOverlays(std::deque<OverlayView>& views);

    VideoPlayerImplBase* m_observer;
    std::unique_ptr<platform::MoviePlayer> m_player;
    PostedTimer m_checkLoadingStatusTimeout;
    PostedTimer m_cuePointTimer;
    PostedTimer m_pollTimer;
    std::string m_path;
    std::string m_closeImage;
    std::string m_closePressedImage;
    float m_startPositionSeconds = 0;
    bool m_playingStartedCallbackCalled = false;
    bool m_underViewHidden = true;
    bool m_enableUserControl = false;
    bool m_loading = false;
    int m_playbackRetries = 0;
    std::deque<OverlayView> m_extraLayers;
    std::deque<OverlayView> m_extraButtons;
};

} // namespace pf::internal
