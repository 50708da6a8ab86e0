#pragma once

// A full-screen video ad: an interstitial whose content is a video address
// ("video") or a VAST document ("vast"). VAST documents are resolved on the
// view's own worker; the video is downloaded into the content cache unless
// the ad streams it; the player's moments, link taps and end-card events
// become tracking calls and links to the listener. Main thread, except the
// resolution.

#include "cloud/ads/VastParser.h"
#include "cloud/ads/VideoPlayer.h"
#include "cloud/ads/View.h"
#include "cloud/core/contentcache/ContentCache.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Event.h"

#include <map>
#include <string>

namespace tmv::ads
{

class VideoView : public View, public VideoPlayer::Listener
{
public:
    VideoView(ViewListener* listener, tmv::ContentCache* cache);
    ~VideoView() override;

    // "type" "ad", "adType" "interstitial", "contentType" "video" or "vast".
    static bool accepts(const AdParams& ad);

    void load(const AdParams& ad) override;
    bool show() override;
    // Only while the view opens its own click-through.
    bool hide() override;
    bool isVisible() override { return m_visible; }
    void unload() override;
    bool isLoading() override { return m_loading; }

    void onVideoEnded(VideoPlayer* player, bool failed, float percentCompleted) override;
    void onVideoTrackEvent(VideoPlayer* player, const std::string& event) override;
    void onCustomControlClicked(VideoPlayer* player, const std::string& control, float percentCompleted) override;
    void onEndCardReady(VideoPlayer* player, bool ready) override;
    void onEndCardClick(VideoPlayer* player, const std::string& url) override;
    void onEndCardTrackEvent(VideoPlayer* player, const std::string& type, const std::string& id) override;

    VideoPlayer* player() { return m_player.get(); }
    const VastElements& trackingLinks() const { return m_trackingLinks; }
    const std::string& videoUri() const { return m_videoUri; }
    bool cacheable() const { return m_cacheable; }

private:
    void processVast(const AdParams& ad, const std::string& vast);
    void onVastResolved(const AdParams& ad, const VastElements& elements, const std::string& mediaFile,
                        const std::string& clickThrough, bool progressive, bool hasDelivery);
    void loadVideo(const AdParams& ad, const std::string& extension);
    void onContentCached(const std::string& url, bool ok);
    void reportLoadResult(bool failed);
    void report(int state);

    const lang::event::Event<void(const AdParams&, const VastElements&, const std::string&, const std::string&, bool,
                                  bool)>
        m_vastResolved;
    bool m_videoReady = false;
    bool m_endCardReady = false;
    bool m_visible = false;
    bool m_loading = false;
    bool m_linkEmbeddable = false;
    bool m_cacheable = true;
    bool m_isVast = false;
    bool m_openingLink = false;
    int m_displayCount = 0;
    int m_maxDisplays = 0;
    VastElements m_trackingLinks;
    std::string m_videoUri;
    std::string m_clickThrough;
    std::string m_endCard;
    lang::Ptr<VideoPlayer> m_player;
    lang::Ptr<tmv::ContentCache> m_contentCache;
    lang::Ptr<lang::event::Link> m_cacheLink;
    lang::Ptr<lang::event::Link> m_vastLink;
    lang::Ptr<tmv::TaskDispatcher> m_dispatcher;
};

// Media type -> file extension of the videos a VAST ad may carry.
const std::map<std::string, std::string>& videoExtensions();

} // namespace tmv::ads
