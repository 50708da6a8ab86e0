#pragma once

// Plays a list of videos full screen, one after the other, and tells its
// listeners what happens (see VideoPlayerListener.h). Usual order: add a
// listener, optionally close-button images, extra buttons, extra layers and
// cue points, then setVideo and playPlayList; close when done; remove the
// listener before it goes away. Main thread only.

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/pf/VideoPlayerListener.h"

#include <string>
#include <vector>

namespace platform
{
struct VideoFrame;
}

namespace pf
{

class VideoPlayerImplBase;
namespace internal
{
class VideoPlayerController;
}

class VideoPlayer : public lang::Object
{
public:
    class VideoPlayerImpl;

    VideoPlayer();
    ~VideoPlayer() override;

    void addListener(VideoPlayerListener* listener);
    void removeListener(VideoPlayerListener* listener);
    void setVideo(const std::string& url, float startPosition);
    void show();
    void hide();
    bool playPlayList();
    void pause();
    void resume();
    void close();
    bool isPaused();
    bool addExtraButton(const std::string& id, const std::string& image, int position);
    void addExtraLayer(const std::string& image, float seconds, int position, const std::string& text,
                       const std::string& extraText, float extraValue);
    void setCuePoints(const std::vector<VideoPlayerListener::CuePoint>& points);
    void clearCuePoints();
    // Used when the player's screen is next created.
    void setCloseButtonImages(const std::string& image, const std::string& pressedImage);

    // The shared state and the play list (play lists, loop).
    VideoPlayerImplBase& implementation();
    // The player's screen while it exists (between the first play or show
    // and close); null otherwise.
    internal::VideoPlayerController* screen();
    // Where the current item plays and how long it is, in seconds; 0 without a screen or item.
    double currentPlaybackTime();
    double duration();
    // The picture the screen shows now: the movie's last decoded frame;
    // null without a screen, before the first frame or when the movie is
    // not one this process decodes.
    const platform::VideoFrame* currentFrame();

private:
    lang::Ptr<VideoPlayerImpl> m_impl;
};

} // namespace pf
