#pragma once

// What the full-screen video player tells its listeners: an item starts
// loading or playing, ends (with a reason, the position reached and the
// duration), the user closes the player, the list ends, an extra button is
// pressed, or playback passes cue points. Listeners are never owned.

#include <string>
#include <vector>

namespace pf
{

class VideoPlayer;

struct VideoPlayerPlayListItem
{
    std::string url;
    int controlMode = 0;     // 2: the player's full-screen controls; else none
    float startPosition = 0; // seconds
};

class VideoPlayerListener
{
public:
    struct CuePoint
    {
        std::string name;
        std::string type;
        float time = 0; // seconds into the item
    };

    enum EndReason
    {
        END_FINISHED = 0,
        END_USER_EXITED = 2,
        END_NETWORK_ERROR = 4,
        END_ERROR = 6,
    };

    virtual void onVideoStart(VideoPlayer* player, const VideoPlayerPlayListItem& item) = 0;
    virtual void onVideoPlaying(VideoPlayer* player, const VideoPlayerPlayListItem& item) = 0;
    virtual void onVideoClosed(VideoPlayer* player) = 0;
    virtual void onVideoEnd(VideoPlayer* player, const VideoPlayerPlayListItem& item, int reason, float position,
                            float duration) = 0;
    virtual void onPlayListEnd(VideoPlayer* player, const std::vector<VideoPlayerPlayListItem>& list) = 0;
    virtual void onExtraButton(VideoPlayer* player, const std::string& id) = 0;
    virtual void onCuePoints(VideoPlayer* player, const std::vector<CuePoint>& reached) = 0;

protected:
    ~VideoPlayerListener() = default;
};

} // namespace pf
