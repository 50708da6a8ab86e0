#include "cloud/framework/pf/VideoPlayerImplBase.h"

#include <algorithm>

namespace pf
{

VideoPlayerPlayListItem VideoPlayerImplBase::currentItem() const
{
    if (current < 0 || current >= static_cast<int>(playList.size()))
        return {};
    return playList[static_cast<std::size_t>(current)];
}

bool VideoPlayerImplBase::playPlayList()
{
    current = 0;
    return playCurrent();
}

bool VideoPlayerImplBase::addExtraButton(const std::string& id, const std::string& image, int position)
{
    for (const ExtraButtonInfo& button : extraButtons)
    {
        if (button.id == id || button.position == position)
            return false;
    }
    extraButtons.push_back({id, image, position});
    return true;
}

void VideoPlayerImplBase::addExtraLayer(const std::string& image, float seconds, int position, const std::string& text,
                                        const std::string& extraText, float extraValue)
{
    extraLayers.push_back({image, text, extraText, position, seconds, extraValue});
}

void VideoPlayerImplBase::announceStart(const std::string&)
{
    for (VideoPlayerListener* listener : listeners)
        listener->onVideoStart(owner, currentItem());
}

void VideoPlayerImplBase::announcePlaying()
{
    for (VideoPlayerListener* listener : listeners)
        listener->onVideoPlaying(owner, currentItem());
}

void VideoPlayerImplBase::announcePlay(float time)
{
    std::vector<VideoPlayerListener::CuePoint> reached;
    std::vector<VideoPlayerListener::CuePoint> pending;
    for (const VideoPlayerListener::CuePoint& point : cuePoints)
        (point.time <= time ? reached : pending).push_back(point);
    if (reached.empty())
        return;
    cuePoints = std::move(pending);
    for (VideoPlayerListener* listener : listeners)
        listener->onCuePoints(owner, reached);
}

void VideoPlayerImplBase::announceEnd(int reason, float position, float duration)
{
    for (VideoPlayerListener* listener : listeners)
        listener->onVideoEnd(owner, currentItem(), reason, position, duration);
    ++current;
    extraLayers.clear();
    if (!playCurrent())
        announcePlayListEnd();
}

void VideoPlayerImplBase::announcePlayListEnd()
{
    close();
    const std::vector<VideoPlayerPlayListItem> list = playList;
    for (VideoPlayerListener* listener : listeners)
        listener->onPlayListEnd(owner, list);
}

void VideoPlayerImplBase::announceClose()
{
    for (VideoPlayerListener* listener : listeners)
        listener->onVideoClosed(owner);
}

void VideoPlayerImplBase::announceButton(const std::string& id)
{
    for (VideoPlayerListener* listener : listeners)
        listener->onExtraButton(owner, id);
}

void VideoPlayerImplBase::addListener(VideoPlayerListener* listener)
{
    if (listener)
        listeners.insert(listener);
}

void VideoPlayerImplBase::setVideo(const std::string& url, float startPosition)
{
    current = 0;
    setPlayListItem({url, 2, startPosition});
}

void VideoPlayerImplBase::setPlayListItem(const VideoPlayerPlayListItem& item)
{
    current = 0;
    playList.assign(1, item);
}

void VideoPlayerImplBase::setPlayList(const std::vector<VideoPlayerPlayListItem>& list)
{
    current = 0;
    playList = list;
}

bool VideoPlayerImplBase::playCurrent()
{
    const int size = static_cast<int>(playList.size());
    if (loop && current >= size)
        current = 0;
    if (current >= size)
        return false;
    const VideoPlayerPlayListItem item = playList[static_cast<std::size_t>(current)];
    return play(item.url, item.controlMode == 2, item.startPosition);
}

} // namespace pf
