#pragma once

// The platform-independent side of the video player: the play list, the
// extra buttons and layers, the cue points and every announcement to the
// listeners. The platform side implements play, show, hide, close, pause
// and resume, and calls the announce operations as playback goes on.

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/pf/VideoPlayerListener.h"

#include <set>
#include <string>
#include <vector>

namespace pf
{

class VideoPlayerImplBase : public lang::Object
{
public:
    struct ExtraButtonInfo
    {
        std::string id;
        std::string image;
        int position = 0;
    };

    struct ExtraLayerInfo
    {
        std::string image;
        std::string text;
        std::string extraText;
        int position = 0;
        float seconds = 0;
        float extraValue = 0;
    };

    explicit VideoPlayerImplBase(VideoPlayer* owner) : owner(owner) {}

    virtual bool play(const std::string& url, bool userControl, float startPosition) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void close() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPaused() { return false; }

    virtual bool playPlayList();
    virtual bool addExtraButton(const std::string& id, const std::string& image, int position);
    virtual void addExtraLayer(const std::string& image, float seconds, int position, const std::string& text,
                               const std::string& extraText, float extraValue);
    virtual void setCuePoints(const std::vector<VideoPlayerListener::CuePoint>& points) { cuePoints = points; }
    virtual void clearCuePoints() { cuePoints.clear(); }

    virtual void announceStart(const std::string& url);
    virtual void announcePlaying();
    virtual void announcePlay(float time);
    virtual void announceEnd(int reason, float position, float duration);
    virtual void announcePlayListEnd();
    virtual void announceClose();
    virtual void announceButton(const std::string& id);

    virtual void setLoop(bool value) { loop = value; }
    virtual void addListener(VideoPlayerListener* listener);
    virtual void removeListener(VideoPlayerListener* listener) { listeners.erase(listener); }

    virtual void setVideo(const std::string& url, float startPosition);
    virtual void setPlayListItem(const VideoPlayerPlayListItem& item);
    virtual void setPlayList(const std::vector<VideoPlayerPlayListItem>& list);
    virtual bool isPlayListFinished() { return current >= static_cast<int>(playList.size()); }
    virtual bool playCurrent();

    VideoPlayer* owner; // not owned
    std::set<VideoPlayerListener*> listeners;
    std::vector<VideoPlayerPlayListItem> playList;
    int current = 0;
    bool loop = false;
    std::string closeImage;
    std::string closePressedImage;
    std::vector<ExtraButtonInfo> extraButtons;
    std::vector<ExtraLayerInfo> extraLayers;
    std::vector<VideoPlayerListener::CuePoint> cuePoints;

private:
    // A copy of the current item; an empty item when `current` is outside
    // the list (the caller replaced it while a video played).
    VideoPlayerPlayListItem currentItem() const;
};

} // namespace pf
