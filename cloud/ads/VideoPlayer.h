#pragma once

// Plays a video ad full screen with its controls overlay, reports the VAST
// tracking moments ("Impression", "start", "firstQuartile", "midpoint",
// "thirdQuartile", "complete", "skip", "Error") and the link taps, and can
// follow a completed video with an HTML end card. Runs over the
// framework's full-screen player; progress is read once a second on the
// pumped clock. Main thread only.

#include "cloud/ads/VideoOverlay.h"
#include "cloud/framework/lang/Object.h"

#include <string>

namespace platform
{
struct VideoFrame;
}

namespace tmv::ads
{

namespace internal
{
class AdWebViewController;
}

class VideoPlayer : public lang::Object
{
public:
    class Listener
    {
    public:
        // Sent once the player has closed.
        virtual void onVideoEnded(VideoPlayer* player, bool failed, float percentCompleted) = 0;
        virtual void onVideoTrackEvent(VideoPlayer* player, const std::string& event) = 0;
        virtual void onCustomControlClicked(VideoPlayer* player, const std::string& control,
                                            float percentCompleted) = 0;
        virtual void onEndCardReady(VideoPlayer* player, bool ready) = 0;
        virtual void onEndCardClick(VideoPlayer* player, const std::string& url) = 0;
        virtual void onEndCardTrackEvent(VideoPlayer* player, const std::string& type, const std::string& id) = 0;

    protected:
        ~Listener() = default;
    };

    enum LoadState
    {
        NotLoaded = 0,
        Loading = 1,
        Ready = 2,
        Failed = 3,
    };

    enum Mode
    {
        NoControls = 0,
        ControlsOverlay = 2,
    };

    static constexpr float COMPLETION_THRESHOLD = 96.0f;

    VideoPlayer();
    ~VideoPlayer() override;

    void setListener(Listener* listener);
    // A file path or an http(s) address. False while a video is loading or
    // loaded, or for an address the player cannot use.
    bool load(const std::string& url);
    // "mraid": the content is markup; otherwise an http(s) address.
    void loadEndCard(const std::string& content, const std::string& richMediaStandard);
    void setMode(int mode, const std::string& properties);
    void present();
    void dismiss();
    float percentCompleted();

    // A tap on the video (shows or hides the progress bar).
    void tap();

    LoadState loadState() const;
    bool presented() const;
    bool spinnerTurning() const;
    // Null unless in ControlsOverlay mode.
    VideoOverlay* overlay();
    // The end card while one is loaded, else null.
    internal::AdWebViewController* endCard();
    // The video's picture now (see pf::VideoPlayer::currentFrame).
    const platform::VideoFrame* currentFrame();

    // The player whose video is on the screen (one at a time, as a
    // full-screen player is), or null.
    static VideoPlayer* onScreen();

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

// Makes MRAID "playVideo" play through a player of this kind that reports
// to nobody. Idempotent.
void installMraidVideoPlayer();

} // namespace tmv::ads
