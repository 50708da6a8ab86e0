/*
 * Passes calls down to the framework player and turns its callbacks into the channel listener's
 * notices. The object registers itself with the player on construction and takes itself off again
 * on destruction. In between, each callback drops the player and playlist arguments, which the
 * listener has no use for. A null listener is allowed and makes the notices vanish.
 */
#include "cloud/channel/ChannelVideoPlayer.h"

namespace channel
{

ChannelVideoPlayer::ChannelVideoPlayer(const std::string& imagesFolder, ChannelVideoPlayerListener* listener)
    : m_player(new pf::VideoPlayer()), m_imagesFolder(imagesFolder), m_listener(listener)
{
    m_player->addListener(this);
    m_player->setCloseButtonImages(imagesFolder + "/close.png", imagesFolder + "/close_press.png");
}

ChannelVideoPlayer::~ChannelVideoPlayer()
{
    // The player holds this object as a raw listener pointer, so it has to be withdrawn before the
    // object goes.
    m_player->removeListener(this);
}

void ChannelVideoPlayer::setVideo(const std::string& url, float startSeconds)
{
    m_player->setVideo(url, startSeconds);
}

bool ChannelVideoPlayer::addButton(const std::string& id, const std::string& image, int position)
{
    return m_player->addExtraButton(id, image, position);
}

void ChannelVideoPlayer::addOverlayImage(const std::string& image, float seconds, int position)
{
    // The name is joined to the folder without a separator, so it must start with a slash, as
    // "/age_rate_12.png" does. addButton differs: it takes a full path.
    m_player->addExtraLayer(m_imagesFolder + image, seconds, position, std::string(), std::string(), 0.0f);
}

void ChannelVideoPlayer::play()
{
    m_player->playPlayList();
}

void ChannelVideoPlayer::show()
{
    m_player->show();
}

void ChannelVideoPlayer::hide()
{
    m_player->hide();
}

void ChannelVideoPlayer::pause()
{
    m_player->pause();
}

void ChannelVideoPlayer::resume()
{
    m_player->resume();
}

void ChannelVideoPlayer::close()
{
    m_player->close();
}

bool ChannelVideoPlayer::isPaused()
{
    return m_player->isPaused();
}

void ChannelVideoPlayer::setCuePoints(const std::vector<CuePointInfo>& cuePoints)
{
    std::vector<pf::VideoPlayerListener::CuePoint> points;
    points.reserve(cuePoints.size());
    for (const CuePointInfo& cue : cuePoints)
        points.push_back({cue.name, cue.type, cue.time});
    m_player->setCuePoints(points);
}

void ChannelVideoPlayer::clearCuePoints()
{
    m_player->clearCuePoints();
}

void ChannelVideoPlayer::onVideoPlaying(pf::VideoPlayer*, const pf::VideoPlayerPlayListItem&)
{
    if (m_listener)
        m_listener->onPlaybackStarted();
}

void ChannelVideoPlayer::onVideoClosed(pf::VideoPlayer*)
{
    if (m_listener)
        m_listener->onPlayerClosed();
}

void ChannelVideoPlayer::onVideoEnd(pf::VideoPlayer*, const pf::VideoPlayerPlayListItem&, int reason, float position,
                                    float duration)
{
    if (m_listener)
        m_listener->onPlaybackFinished(reason, position, duration);
}

void ChannelVideoPlayer::onPlayListEnd(pf::VideoPlayer*, const std::vector<pf::VideoPlayerPlayListItem>&)
{
    if (m_listener)
        m_listener->onPlaylistFinished();
}

void ChannelVideoPlayer::onExtraButton(pf::VideoPlayer*, const std::string& id)
{
    // The id must match the one ChannelView passes to addButton; presses of other buttons are
    // ignored.
    if (m_listener && id == "share")
        m_listener->onShareButtonPressed();
}

void ChannelVideoPlayer::onCuePoints(pf::VideoPlayer*, const std::vector<CuePoint>& reached)
{
    // Several points can arrive in one callback, and the last one alone is passed on: with Q25 and
    // Q50 reached together, the listener hears of Q50.
    if (m_listener && !reached.empty())
        m_listener->onCuePoint({reached.back().name, reached.back().type, reached.back().time});
}

} // namespace channel
