/*
 * Drives a channel screen as a state machine: setState stores the new state and runs its entry
 * work, and callbacks from the page, player, ads and events check the current state before moving
 * on. A load asks for the front-page address, loads it into the web view and waits in Loading for
 * the page's Ready message. From the front page a video goes to Playing, directly or through
 * PrerollAd, and comes back when the player closes or its list ends. A mid-roll ad interrupts the
 * video without leaving Playing. m_currentVideo and m_resumePosition carry the video across these
 * steps.
 */
#include "cloud/channel/ChannelView.h"

#include "cloud/channel/ChannelBridge.h"
#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelConstants.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/ChannelModel.h"
#include "cloud/channel/ChannelRequests.h"
#include "cloud/channel/HalveryChannelAudioEngine.h"
#include "cloud/core/identity/Identity.h"
#include "platform/webview/PageEngine.h"

#include <exception>

namespace channel
{

// A const object at namespace scope is local to its file by default; the extern declarations in
// the header are what make these three shared.
const lang::event::Event<void()> closeEvent;
const lang::event::Event<void(std::string, ChannelView*)> frontUrlReady;
const lang::event::Event<void(ChannelView*)> frontUrlFailed;

namespace
{

struct Sound
{
    const char* file;
    const char* name;
};

// The name is the key later given to playSound and unloadSound; the file is appended to
// SOUND_FOLDER for loading.
const Sound SOUNDS[] = {
    {"channel_toggle_button.mp3", "channel_toggle_button"},
    {"channel_swipe.mp3", "channel_swipe"},
    {"glimmets_transition.mp3", "glimmets_transition"},
};

const float CLOSE_DELAY_SECONDS = 0.1f;

} // namespace

ChannelView::ChannelView(ChannelViewListener* listener, HalveryChannelAudioEngine* audioEngine, ChannelConfig* config,
                         ChannelModel* model, ChannelRequests* requests, tmv::Identity* identity,
                         const std::string& clientId, const std::string& channelId, const std::string& groupId)
    : m_config(config), m_model(model), m_requests(requests), m_identity(identity), m_audioEngine(audioEngine),
      m_listener(listener), m_clientId(clientId), m_channelId(channelId), m_groupId(groupId)
{
    if (m_audioEngine)
    {
        try
        {
            for (const Sound& sound : SOUNDS)
                m_audioEngine->loadSound(std::string(SOUND_FOLDER) + sound.file, sound.name);
        }
        catch (const std::exception&)
        {
            // The remaining sounds stay unloaded.
        }
    }
    // The handlers capture a raw this, so the links are kept in m_links and must not outlive the
    // view.
    m_links.push_back(lang::event::listen(closeEvent, [this] { onClose(); }));
    m_links.push_back(
        lang::event::listen(frontUrlReady, [this](std::string url, ChannelView* view) { onFrontUrlReady(url, view); }));
    m_links.push_back(lang::event::listen(frontUrlFailed, [this](ChannelView* view) { onFrontUrlFailed(view); }));
}

ChannelView::~ChannelView()
{
    if (m_audioEngine)
    {
        for (const Sound& sound : SOUNDS)
        {
            // The try sits inside the loop, so one failed unload does not keep the other sounds
            // loaded, and no exception can leave the destructor, which would end the program.
            try
            {
                m_audioEngine->unloadSound(sound.name);
            }
            catch (const std::exception&)
            {
            }
        }
    }
    // The links go first, then the helpers that were given this view as their listener, all while
    // the view's other members still exist.
    m_links.clear();
    m_adsManager = nullptr;
    m_webView = nullptr;
    m_videoPlayer = nullptr;
}

ChannelWebView* ChannelView::createWebView(int x, int y, int width, int height)
{
    return new ChannelWebView(x, y, width, height, this);
}

ChannelAdsManager* ChannelView::createAdsManager(tmv::Identity* identity, int width, int height)
{
    return new ChannelAdsManager(identity, width, height, this);
}

ChannelVideoPlayer* ChannelView::createVideoPlayer(const std::string& imagesFolder)
{
    return new ChannelVideoPlayer(imagesFolder, this);
}

// May be called again on the same view: the web view is kept, while the ids, placements and
// address request are renewed.
void ChannelView::loadChannelView(const std::string& lastOpenedTimestamp, const std::string& channelId,
                                  const std::string& groupId, bool backButton)
{
    // The player reports nothing for a close by the program, so no callback moves the state before
    // Loading is set.
    if ((m_state == PrerollAd || m_state == Playing) && m_videoPlayer)
        m_videoPlayer->close();
    setState(Loading);
    m_channelId = channelId;
    m_groupId = groupId;
    m_lastOpenedTimestamp = lastOpenedTimestamp;
    m_backButtonRequested = backButton;
    // Both placement names are chosen together here, because the ad callbacks later tell pre-roll
    // from mid-roll by comparing names.
    const bool gaming = m_config->isGamingEnabled() && groupId == m_config->getGamingGroupId();
    m_prerollPlacement = gaming ? "ChannelGamingPreroll" : "ChannelInterstitial";
    m_midrollPlacement = gaming ? "ChannelGamingMidroll" : "ChannelMidroll";
    const ChannelViewParameters parameters = m_config->getViewParameters();
    if (!m_webView)
        m_webView = createWebView(parameters.originX, parameters.originY, parameters.width, parameters.height);
    // Set before any address is loaded: enterPageReady hands the access token to the page only if
    // isTrustedPage agrees.
    if (m_webView)
        m_webView->setTrustedOrigin(platform::OriginOf(m_config->getFrontUrl()));
    // The pointer travels through the events as a mark and is only compared with this, never
    // followed, so an answer that arrives for another view is ignored.
    ChannelView* self = this;
    m_requests->getChannelFrontUrl([self](const std::string& url) { lang::event::post(frontUrlReady, url, self); },
                                   [self] { lang::event::post(frontUrlFailed, self); });
    // The timeout reuses the failure event. Loading lasts until the page's Ready message, so the
    // limit covers both the address request and the page itself; once the state has moved on, the
    // event does nothing.
    lang::event::postDelay(static_cast<float>(parameters.loadTimeoutSeconds), frontUrlFailed, self);
}

void ChannelView::onFrontUrlReady(const std::string& url, ChannelView* view)
{
    if (view == this && m_state == Loading && m_webView)
        m_webView->loadUrl(url);
}

void ChannelView::onFrontUrlFailed(ChannelView* view)
{
    if (view == this && m_state == Loading)
        setState(Failed);
}

// Takes no view argument, since a close is meant for every live view. The notice comes last, so no
// member is used here after the listener has reacted.
void ChannelView::onClose()
{
    setState(Closed);
    if (m_listener)
        m_listener->onChannelViewClosed();
}

// Accepted in any state, unlike the page's own requests to open a video.
void ChannelView::playVideo(const VideoInfo& video)
{
    if (m_videoPlayer)
        m_videoPlayer->close();
    openVideo(video);
}

void ChannelView::activate(bool active)
{
    if (m_webView)
        m_webView->onActivated(active);
}

void ChannelView::showBackButton()
{
    if (m_webView)
        m_webView->showBackButton();
}

// The page gets the key only while it is in front, not during an ad or a video.
void ChannelView::onBackKey()
{
    if (m_webView && m_state == FrontPage)
        m_webView->onBackKeyUp();
}

// Undoes the pause made by onShareButtonPressed. A video that was already paused when the button
// was pressed stays paused, and the flag is cleared for the next share.
void ChannelView::resumeAfterShare()
{
    if (!m_videoPlayer || m_state != Playing)
        return;
    if (!m_pausedBeforeShare)
        m_videoPlayer->resume();
    m_pausedBeforeShare = false;
}

// The state is stored before its entry work because that work may call setState again: PageReady
// ends by entering FrontPage, and PrerollAd without an ad enters Playing. Code added after the
// switch would therefore run with a state that may no longer be the argument.
void ChannelView::setState(State state)
{
    m_state = state;
    switch (state)
    {
    case PageReady:
        enterPageReady();
        break;
    case FrontPage:
        enterFrontPage();
        break;
    case PrerollAd:
        enterPrerollAd();
        break;
    case Playing:
        // A video opened through this state starts at its beginning. The return from a mid-roll ad
        // must not come this way, or it would lose the saved position.
        m_resumePosition = 0;
        startPlayback();
        break;
    case Failed:
        if (m_listener)
            m_listener->onChannelViewLoaded(false);
        break;
    case Credits:
        if (m_webView)
            m_webView->hideView();
        break;
    // No entry work here: whoever sets Closed also tells the listener.
    case Created:
    case Loading:
    case Closed:
        break;
    }
}

void ChannelView::enterPageReady()
{
    if (m_webView)
        m_webView->showView();
    std::string token;
    // Without an identity, or on a page of another origin, the token stays empty and the page is
    // still initialized.
    if (m_identity && m_webView && m_webView->isTrustedPage())
    {
        try
        {
            token = m_identity->getAccessToken(tmv::Identity::RequireOwnToken);
        }
        catch (const std::exception&)
        {
            // A token that cannot be had fails the whole load; the return keeps the page from
            // being initialized after that.
            setState(Failed);
            return;
        }
    }
    if (m_webView)
    {
        // The page receives its configuration, watch data and token before it is told what to
        // open.
        m_webView->initialize(m_config, m_model, m_lastOpenedTimestamp, token, m_clientId);
        if (!m_channelId.empty())
            m_webView->openChannel(m_channelId, m_groupId);
        else
            m_webView->openDefaultView(m_groupId);
        if (m_backButtonRequested)
            m_webView->showBackButton();
    }
    // The timestamp serves one load; the next one brings its own.
    m_lastOpenedTimestamp.clear();
    if (m_listener)
        m_listener->onChannelViewLoaded(true);
    playSound("glimmets_transition");
    setState(FrontPage);
}

void ChannelView::enterFrontPage()
{
    if (!m_webView)
    {
        setState(Closed);
        if (m_listener)
            m_listener->onChannelViewClosed();
        return;
    }
    m_webView->showPage();
    // Ads begin only after something has been watched. A newcomer has no ads manager during the
    // first video; it is made on the return to the front page and then kept.
    if (m_model->hasWatchedVideos() && !m_adsManager)
    {
        const ChannelViewParameters parameters = m_config->getViewParameters();
        m_adsManager = createAdsManager(m_identity, parameters.width, parameters.height);
        if (m_adsManager)
        {
            m_adsManager->addPlacement(m_prerollPlacement);
            m_adsManager->addPlacement(m_midrollPlacement);
        }
        // Must follow addPlacement, since it sets the targeting of both placements and refreshes
        // the pre-roll.
        setCurrentChannel("featured");
    }
}

void ChannelView::enterPrerollAd()
{
    if (m_webView)
        m_webView->dimPage();
    if (m_adsManager)
    {
        // When an ad is shown the state stays PrerollAd, and onChannelAdHidden starts the video
        // afterwards. When none is ready, a new one is requested and the video plays at once. The
        // countdown is stepped only for an ad that was shown, so a missed one is still due at the
        // next video.
        if (m_adsManager->showAd(m_prerollPlacement))
        {
            m_adsManager->setTrackingParams(m_prerollPlacement, {{"channel", m_currentVideo.category},
                                                                 {"videoId", m_currentVideo.id},
                                                                 {"videoName", m_currentVideo.title}});
            m_model->stepPrerollCountdown();
            return;
        }
        m_adsManager->refresh(m_prerollPlacement);
    }
    setState(Playing);
}

bool ChannelView::shouldShowPreroll() const
{
    return m_model->getPrerollCountdown() == 0 && m_model->hasWatchedVideos();
}

// A video without an id or an address is dropped before anything changes.
void ChannelView::openVideo(const VideoInfo& video)
{
    if (video.id.empty() || video.contentUrl.empty())
        return;
    m_currentVideo = video;
    m_currentVideo.startReported = false;
    prepareForPlayback(m_currentVideo, m_config->getDeviceQuery());
    // With the countdown at 0 and a video marked noAds, the video plays directly and the countdown
    // stays at 0, so the ad falls to the next video that allows it. With the countdown at 2, the
    // video plays and the countdown is stepped.
    if (shouldShowPreroll())
        setState(m_currentVideo.noAds ? Playing : PrerollAd);
    else
    {
        setState(Playing);
        m_model->stepPrerollCountdown();
    }
}

// The names begin with a slash because addOverlayImage joins them directly to the images folder.
std::string ChannelView::ageRatingImage(const std::string& ageRating)
{
    static const std::map<std::string, std::string> IMAGES = {
        {"FI_S", "/age_rate_s.png"},   {"FI_7", "/age_rate_7.png"},   {"FI_12", "/age_rate_12.png"},
        {"FI_16", "/age_rate_16.png"}, {"FI_18", "/age_rate_18.png"},
    };
    const auto found = IMAGES.find(ageRating);
    return found == IMAGES.end() ? "/age_rate" : found->second;
}

void ChannelView::startPlayback()
{
    if (m_currentVideo.contentUrl.empty())
        return;
    const std::string imagesPath = m_config->getViewParameters().imagesPath;
    if (!m_videoPlayer)
        m_videoPlayer = createVideoPlayer(imagesPath);
    if (!m_videoPlayer)
        return;
    m_videoPlayer->setVideo(m_currentVideo.contentUrl, m_resumePosition);
    // The player is reused between videos; addButton refuses an id it already has, so repeated
    // calls do not pile up share buttons.
    if (m_currentVideo.shareable && m_config->isAnySharingServiceShown())
        m_videoPlayer->addButton("share", imagesPath + "/share_vid_player.png", 1);
    if (m_config->isVideoAgeRatingEnabled())
        m_videoPlayer->addOverlayImage(ageRatingImage(m_currentVideo.ageRating), 3.0f, 3);
    m_videoPlayer->clearCuePoints();
    // Must come before setCuePoints, because the quartile points are added to the very list handed
    // over there.
    addQuartileCuePoints();
    m_videoPlayer->setCuePoints(m_currentVideo.cuePoints);
    m_videoPlayer->play();
    m_videoPlayer->show();
}

// The length is in milliseconds and cue times are in seconds, so the factors combine the quarter
// with a division by 1000: 60000 gives 15, 30 and 45. A length of zero or less gets no quartile
// points.
void ChannelView::addQuartileCuePoints()
{
    if (m_currentVideo.length <= 0)
        return;
    const double length = m_currentVideo.length;
    m_currentVideo.cuePoints.push_back({"Q25", QUARTILE_CUE_POINT_TYPE, static_cast<float>(length * 0.00025)});
    m_currentVideo.cuePoints.push_back({"Q50", QUARTILE_CUE_POINT_TYPE, static_cast<float>(length * 0.0005)});
    m_currentVideo.cuePoints.push_back({"Q75", QUARTILE_CUE_POINT_TYPE, static_cast<float>(length * 0.00075)});
}

// Returns false when there is no ads manager or the name is unchanged, which saves a needless ad
// request. Only the pre-roll is refreshed here; the mid-roll is refreshed when a video starts.
bool ChannelView::setCurrentChannel(const std::string& name)
{
    if (!m_adsManager || name == m_currentChannel)
        return false;
    m_currentChannel = name;
    m_adsManager->setPlacementTargetingParams(m_prerollPlacement, {{"channel", name}});
    m_adsManager->setPlacementTargetingParams(m_midrollPlacement, {{"channel", name}});
    m_adsManager->refresh(m_prerollPlacement);
    return true;
}

void ChannelView::playSound(const std::string& name)
{
    if (!m_audioEngine || name.empty())
        return;
    try
    {
        m_audioEngine->playSound(name);
    }
    catch (const std::exception&)
    {
        // Sounds are decoration.
    }
}

// A hidden pre-roll ad enters Playing and starts the video from 0. A hidden mid-roll ad finds the
// state still at Playing and reopens the same video at the position onCuePoint saved. Notices that
// fit neither case are ignored.
void ChannelView::onChannelAdHidden(const std::string& placement)
{
    if (placement == m_prerollPlacement && m_state == PrerollAd)
        setState(Playing);
    else if (placement == m_midrollPlacement && m_state == Playing && m_videoPlayer)
    {
        m_videoPlayer->setVideo(m_currentVideo.contentUrl, m_resumePosition);
        m_videoPlayer->play();
        m_videoPlayer->show();
    }
}

void ChannelView::onPlaybackStarted()
{
    // The flag survives a mid-roll break, because the program's own close brings no finish notice;
    // the restart after the ad is thus not reported as a second start.
    if (!m_videoPlayer || m_state != Playing || m_currentVideo.startReported)
        return;
    m_currentVideo.startReported = true;
    if (m_webView)
        m_webView->showPage();
    if (!m_currentVideo.id.empty() && m_listener)
        m_listener->onVideoStarted(m_currentVideo.id, m_currentVideo.title, m_currentVideo.trackingQuery);
    // Requested now so that an ad can be ready by the time a cue point is reached.
    if (m_adsManager && !m_currentVideo.cuePoints.empty())
        m_adsManager->refresh(m_midrollPlacement);
}

void ChannelView::onPlayerClosed()
{
    setState(FrontPage);
}

void ChannelView::onPlaylistFinished()
{
    setState(FrontPage);
}

void ChannelView::onPlaybackFinished(int reason, float position, float duration)
{
    m_currentVideo.startReported = false;
    if (m_currentVideo.id.empty())
        return;
    bool firstViewToday = false;
    // Counts the video as watched whatever the reason, and fills firstViewToday for the listener.
    m_model->markWatched(m_currentVideo.id, firstViewToday);
    bool abnormalEnd = false;
    // Reasons 3 to 6 go to the page as player errors. Others count as watching, complete only for
    // 0: reason 2, closed early, reports the video with false.
    if (reason >= 3 && reason <= 6)
    {
        abnormalEnd = true;
        if (m_webView)
            m_webView->onVideoPlayerError(reason);
    }
    else if (m_webView)
        m_webView->onVideoWatched(m_currentVideo.id, reason == 0);
    if (m_listener)
        m_listener->onVideoFinished(m_currentVideo.id, m_currentVideo.title, abnormalEnd, position, duration,
                                    firstViewToday);
}

void ChannelView::onShareButtonPressed()
{
    if (m_listener)
        m_listener->shareVideo(m_currentVideo);
    if (!m_videoPlayer)
        return;
    // Remembers a pause the user had already made, so that resumeAfterShare leaves it alone.
    if (m_videoPlayer->isPaused())
        m_pausedBeforeShare = true;
    else
        m_videoPlayer->pause();
}

void ChannelView::onCuePoint(const CuePointInfo& cuePoint)
{
    if (cuePoint.type == QUARTILE_CUE_POINT_TYPE)
    {
        if (m_listener)
            m_listener->logQuartile(m_currentVideo.id, cuePoint.name);
        return;
    }
    // Without an ad to show, the video simply runs on. With one, a cue point at 120 seconds closes
    // the player and saves 120, and onChannelAdHidden later restarts there. The state stays
    // Playing throughout, as that restart requires.
    if (m_adsManager && m_adsManager->showAd(m_midrollPlacement))
    {
        if (m_videoPlayer)
            m_videoPlayer->close();
        m_resumePosition = cuePoint.time;
    }
}

void ChannelView::onPageLoaded(bool success, const std::string&, pf::WebView*)
{
    // Success changes nothing here: the page counts as ready only once its script sends Ready.
    // Failures after Loading are ignored.
    if (m_state == Loading && !success)
        setState(Failed);
}

int ChannelView::shouldLoadUrl(const std::string&, pf::WebView*)
{
    // The front page itself is loaded during Loading, where the answer is 1; once FrontPage is
    // reached, every address gets 0.
    return m_state == FrontPage ? 0 : 1;
}

// Reads the video's details from the query of its own address, instead of from separate arguments
// as the newer call does.
void ChannelView::openLegacyVideo(const std::string& message)
{
    const std::string url = quotedArgument(message, BridgeCall::OpenVideo);
    std::map<std::string, std::string> pairs;
    parseUrlQuery(url, m_currentVideo.trackingQuery, pairs);
    m_currentVideo.id = pairs.count("id") ? pairs["id"] : std::string();
    // The device query is joined with "&" if the address already has a query, as in "a.mp4?id=7",
    // and with "?" otherwise.
    m_currentVideo.contentUrl = url + (url.find('?') != std::string::npos ? "&" : "?") + m_config->getDeviceQuery();
    m_currentVideo.title = pairs.count("name") ? pairs["name"] : std::string();
    m_currentVideo.startReported = false;
    // The key's presence decides, whatever its value.
    m_currentVideo.noAds = pairs.count("noAds") != 0;
    if (m_currentVideo.noAds)
        setState(Playing);
    else
        setState(shouldShowPreroll() ? PrerollAd : Playing);
}

void ChannelView::onScriptCall(const std::string& message, pf::WebView*)
{
    switch (findBridgeCall(message))
    {
    case BridgeCall::Ready:
        // A repeated Ready after the load is ignored, so the page is not initialized twice.
        if (m_state == Loading)
            setState(PageReady);
        break;
    case BridgeCall::PlaySound:
        playSound(parsePlaySoundCall(message));
        break;
    case BridgeCall::SetViewData:
        try
        {
            util::JSON data;
            data.parse(bracketedArgument(message, BridgeCall::SetViewData));
            // This call is inside the try as well, so an exception from the listener is dropped
            // just like a parse error.
            if (m_listener)
                m_listener->onViewDataChanged(data);
        }
        catch (const std::exception&)
        {
            // An unreadable argument drops the call.
        }
        break;
    case BridgeCall::OpenVideo:
        if (m_state == FrontPage)
            openLegacyVideo(message);
        break;
    case BridgeCall::LogEvent:
    {
        std::string name;
        std::map<std::string, std::string> parameters;
        parseLogEventCall(message, name, parameters);
        if (m_listener && !name.empty())
            m_listener->logEvent(name, parameters);
        break;
    }
    case BridgeCall::LogDebug:
        parseLogDebugCall(message);
        break;
    case BridgeCall::Close:
        // Closing is posted rather than done here, so this script callback returns before the
        // listener is told to close.
        lang::event::postDelay(CLOSE_DELAY_SECONDS, closeEvent);
        break;
    case BridgeCall::AllVideosWatched:
        if (m_listener)
            m_listener->onAllVideosWatched();
        break;
    case BridgeCall::AllEpisodesWatched:
        if (m_listener)
            m_listener->onAllEpisodesWatched();
        break;
    case BridgeCall::SetCurrentChannel:
    {
        const std::string name = parseSetCurrentChannelCall(message);
        // An empty name or "channels" leaves the ad targeting as it was.
        if (!name.empty() && name != "channels")
            setCurrentChannel(name);
        break;
    }
    case BridgeCall::OpenVideoV2:
        // Assigned directly, since setState would run the front page's entry work between two
        // videos. This lets the page replace a playing video, while a request during a pre-roll ad
        // is still dropped.
        if (m_state == Playing)
            m_state = FrontPage;
        if (m_state == FrontPage)
            openVideo(parseOpenVideoCall(message));
        break;
    case BridgeCall::Share:
        if (m_listener)
            m_listener->shareVideo(parseShareCall(message));
        break;
    case BridgeCall::ShowCredits:
        setState(Credits);
        if (m_listener)
            m_listener->onShowCredits();
        break;
    case BridgeCall::None:
        break;
    }
}

} // namespace channel
