/*
 * Declares the view, the listener it reports to and the events that join it to delayed or
 * asynchronous work. The usual path is Created, Loading, PageReady, FrontPage, then Playing with
 * or without PrerollAd, and back to FrontPage. The web view, player and ads manager are created
 * when first needed, held by the view and call back into it through the three listener bases. The
 * configuration, model, requests, identity, audio engine and listener are borrowed and must
 * outlive the view.
 */
#pragma once

// The controller of one opened channel screen: the front page in a web
// view with its script bridge, videos in the channel's player with
// pre-roll and mid-roll ads, the interface sounds, and what the facade must
// know through ChannelViewListener. Page messages are handled only in the
// states that expect them. Main thread only.

#include "cloud/channel/ChannelAdsManager.h"
#include "cloud/channel/ChannelVideoPlayer.h"
#include "cloud/channel/ChannelWebView.h"
#include "cloud/channel/VideoInfo.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/util/JSON.h"

#include <map>
#include <string>
#include <vector>

namespace tmv
{
class Identity;
}

namespace channel
{

class ChannelConfig;
class ChannelModel;
class ChannelRequests;
class HalveryChannelAudioEngine;

// Calls arrive directly from within the view's own work, so an implementation must not destroy the
// view inside them unless the calling method is known to finish there.
class ChannelViewListener
{
public:
    virtual ~ChannelViewListener() = default;
    // True once the page has been initialized; false if the address, the page, the token or the
    // time limit failed.
    virtual void onChannelViewLoaded(bool success) = 0;
    virtual void onShowCredits() = 0;
    virtual void onChannelViewClosed() = 0;
    // The data is a local of the calling method: copy what is needed after the call.
    virtual void onViewDataChanged(const util::JSON& data) = 0;
    // Sent once per playback; the restart after a mid-roll ad is not reported again.
    virtual void onVideoStarted(const std::string& videoId, const std::string& videoName,
                                const std::string& trackingQuery) = 0;
    // abnormalEnd is true for the player's reasons 3 to 6.
    virtual void onVideoFinished(const std::string& videoId, const std::string& videoName, bool abnormalEnd,
                                 float position, float duration, bool firstViewToday) = 0;
    // The quartile is the cue point's name: "Q25", "Q50" or "Q75".
    virtual void logQuartile(const std::string& videoId, const std::string& quartile) = 0;
    virtual void onAllVideosWatched() = 0;
    virtual void onAllEpisodesWatched() = 0;
    virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    // Comes both from the player's share button and from a share request by the page.
    virtual void shareVideo(const VideoInfo& video) = 0;
};

class ChannelView;

// Shared by every view: a page's close (delayed 0.1 s) closes every live
// view; the front-page address and its failure reach the view they carry.
extern const lang::event::Event<void()> closeEvent;
// The pointer tells views apart and may be stale on arrival, so handlers must compare it and not
// follow it.
extern const lang::event::Event<void(std::string, ChannelView*)> frontUrlReady;
extern const lang::event::Event<void(ChannelView*)> frontUrlFailed;

class ChannelView : public lang::Object,
                    public ChannelAdsManagerListener,
                    public ChannelVideoPlayerListener,
                    public ChannelWebViewListener
{
public:
    enum State
    {
        Created = 0,
        Loading = 1,
        // Passed through within a single setState call, which ends in FrontPage, Failed or Closed.
        PageReady = 2,
        FrontPage = 3,
        PrerollAd = 4,
        Playing = 5,
        Failed = 6,
        Credits = 7,
        Closed = 8,
    };

    // The final slash is needed, since file names are appended directly.
    static constexpr char SOUND_FOLDER[] = "halverydata/audio/sfx/channel/";

    ChannelView(ChannelViewListener* listener, HalveryChannelAudioEngine* audioEngine, ChannelConfig* config,
                ChannelModel* model, ChannelRequests* requests, tmv::Identity* identity, const std::string& clientId,
                const std::string& channelId, const std::string& groupId);
    ~ChannelView() override;

    void loadChannelView(const std::string& lastOpenedTimestamp, const std::string& channelId,
                         const std::string& groupId, bool backButton);
    void playVideo(const VideoInfo& video);
    void activate(bool active);
    void showBackButton();
    void onBackKey();
    void resumeAfterShare();

    State state() const { return m_state; }
    const VideoInfo& currentVideo() const { return m_currentVideo; }
    const std::string& prerollPlacement() const { return m_prerollPlacement; }
    const std::string& midrollPlacement() const { return m_midrollPlacement; }
    // These three return null until the part exists: the web view from the first load, the player
    // from the first playback, the ads manager from the first front page after a watched video.
    ChannelWebView* webView() { return m_webView.get(); }
    ChannelVideoPlayer* videoPlayer() { return m_videoPlayer.get(); }
    ChannelAdsManager* adsManager() { return m_adsManager.get(); }

    void onChannelAdHidden(const std::string& placement) override;
    void onPlaybackStarted() override;
    void onPlayerClosed() override;
    void onPlaybackFinished(int reason, float position, float duration) override;
    void onPlaylistFinished() override;
    void onShareButtonPressed() override;
    void onCuePoint(const CuePointInfo& cuePoint) override;
    void onPageLoaded(bool success, const std::string& title, pf::WebView* view) override;
    int shouldLoadUrl(const std::string& url, pf::WebView* view) override;
    void onScriptCall(const std::string& message, pf::WebView* view) override;

    // The badge image of an age rating ("/age_rate_12.png" ...).
    static std::string ageRatingImage(const std::string& ageRating);

protected:
    // The results are kept in a lang::Ptr. Null is tolerated: without an ads manager videos play
    // directly, and without a player startPlayback does nothing.
    virtual ChannelWebView* createWebView(int x, int y, int width, int height);
    virtual ChannelAdsManager* createAdsManager(tmv::Identity* identity, int width, int height);
    virtual ChannelVideoPlayer* createVideoPlayer(const std::string& imagesFolder);

private:
    void setState(State state);
    void enterPageReady();
    void enterFrontPage();
    void enterPrerollAd();
    void openVideo(const VideoInfo& video);
    void startPlayback();
    void addQuartileCuePoints();
    bool setCurrentChannel(const std::string& name);
    bool shouldShowPreroll() const;
    void openLegacyVideo(const std::string& message);
    void playSound(const std::string& name);
    void onFrontUrlReady(const std::string& url, ChannelView* view);
    void onFrontUrlFailed(ChannelView* view);
    void onClose();

    State m_state = Created;
    std::string m_lastOpenedTimestamp;
    // The configuration, model and requests are used unchecked and must not be null. The identity,
    // audio engine and listener may be null and are tested before a call on them.
    ChannelConfig* m_config;
    ChannelModel* m_model;
    ChannelRequests* m_requests;
    tmv::Identity* m_identity;
    HalveryChannelAudioEngine* m_audioEngine;
    ChannelViewListener* m_listener;
    // Set when sharing began on a paused video; read and cleared by resumeAfterShare.
    bool m_pausedBeforeShare = false;
    // Start position in seconds for the next setVideo: 0 for a newly opened video, the cue point's
    // time after a mid-roll ad.
    float m_resumePosition = 0;
    lang::Ptr<ChannelVideoPlayer> m_videoPlayer;
    lang::Ptr<ChannelWebView> m_webView;
    lang::Ptr<ChannelAdsManager> m_adsManager;
    std::vector<lang::Ptr<lang::event::Link>> m_links;
    // The view's own copy, which startPlayback extends with quartile points and whose
    // startReported flag guards the start notice.
    VideoInfo m_currentVideo;
    // The channel name last given to the ads as targeting; it stays empty until an ads manager
    // exists.
    std::string m_currentChannel;
    std::string m_clientId;
    // The channel and group are replaced by each loadChannelView. An empty channel id opens the
    // group's default view.
    std::string m_channelId;
    std::string m_groupId;
    std::string m_prerollPlacement;
    std::string m_midrollPlacement;
    bool m_backButtonRequested = false;
};

} // namespace channel
