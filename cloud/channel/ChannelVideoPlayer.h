#pragma once

// The channel's full-screen player: the framework player with the
// channel's close-button images, cue points and extra buttons, reduced to
// the six notices the channel view needs. Main thread only.

#include "cloud/channel/VideoInfo.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/pf/VideoPlayer.h"

#include <string>
#include <vector>

namespace channel
{

class ChannelVideoPlayerListener
{
public:
    virtual ~ChannelVideoPlayerListener() = default;
    virtual void onPlaybackStarted() = 0;
    // The user closed the player.
    virtual void onPlayerClosed() = 0;
    // Reasons of the framework player: 0 end, 2 closed early, 4 not loaded, 6 error.
    virtual void onPlaybackFinished(int reason, float position, float duration) = 0;
    virtual void onPlaylistFinished() = 0;
    virtual void onShareButtonPressed() = 0;
    virtual void onCuePoint(const CuePointInfo& cuePoint) = 0;
};

class ChannelVideoPlayer : public lang::Object, public pf::VideoPlayerListener
{
public:
    ChannelVideoPlayer(const std::string& imagesFolder, ChannelVideoPlayerListener* listener);
    ~ChannelVideoPlayer() override;

    virtual void setVideo(const std::string& url, float startSeconds);
    // False when a button with the id or at the position exists.
    virtual bool addButton(const std::string& id, const std::string& image, int position);
    virtual void addOverlayImage(const std::string& image, float seconds, int position);
    virtual void play();
    virtual void show();
    virtual void hide();
    virtual void pause();
    virtual void resume();
    // A close by the program: the player reports nothing for it.
    virtual void close();
    virtual bool isPaused();
    virtual void setCuePoints(const std::vector<CuePointInfo>& cuePoints);
    virtual void clearCuePoints();

    pf::VideoPlayer& framework() { return *m_player; }

private:
    void onVideoStart(pf::VideoPlayer*, const pf::VideoPlayerPlayListItem&) override {}
    void onVideoPlaying(pf::VideoPlayer* source, const pf::VideoPlayerPlayListItem& item) override;
    void onVideoClosed(pf::VideoPlayer* source) override;
    void onVideoEnd(pf::VideoPlayer* source, const pf::VideoPlayerPlayListItem& item, int reason, float position,
                    float duration) override;
    void onPlayListEnd(pf::VideoPlayer* source, const std::vector<pf::VideoPlayerPlayListItem>& list) override;
    void onExtraButton(pf::VideoPlayer* source, const std::string& id) override;
    void onCuePoints(pf::VideoPlayer* source, const std::vector<CuePoint>& reached) override;

    lang::Ptr<pf::VideoPlayer> m_player;
    std::string m_imagesFolder;
    ChannelVideoPlayerListener* m_listener;
};

} // namespace channel
