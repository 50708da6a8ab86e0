/*
 * Runs the channel for a game: it loads the configuration, opens the channel's view or a single
 * video, or redirects to a web page, and passes the view's reports on to the listener, the
 * analytics and the stored model. An open call saves its ids or link in members and goes through
 * fetchServicesConfiguration to openChannelContent, which picks what to show. m_state follows the
 * view: 0 before any, 1 loading, 2 loaded while inactive, 3 shown, 4 waiting for release, 5
 * released. Network and thread results come back through wrappers that do nothing once the Channel
 * is gone.
 */
#include "cloud/channel/Channel.h"
#include "cloud/ads/AdsUtils.h"

#include "cloud/channel/CachedUrlProtocol.h"
#include "cloud/channel/ChannelAnalyticsLogger.h"
#include "cloud/channel/ChannelConstants.h"
#include "cloud/channel/ChannelDeepLinkHandler.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/ChannelModel.h"
#include "cloud/channel/ChannelRequests.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/session/Configuration.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/pf/Launcher.h"
#include "cloud/socialnetwork/SharingView.h"
#include "cloud/socialnetwork/SocialManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>

namespace channel
{

// Shared by the whole process: every Channel listens to it, and releaseClosedView uses its own
// state to tell whether the event concerns it.
const lang::event::Event<void()> viewReleaseEvent;

namespace
{

// About 17 milliseconds. The view reports failure and closing from its own code, so it is released
// by a later event and not while that call is still running.
const float RELEASE_DELAY_SECONDS = 1.0f / 60.0f;
const long CONTENT_REFRESH_SECONDS = 86400;
const char SHARING_ENTRY_POINT[] = "videoplayer";

std::string nowText()
{
    return timeToText(static_cast<long>(std::time(nullptr)));
}

} // namespace

Channel::Channel(ChannelListener* listener, HalveryChannelAudioEngine* audioEngine, tmv::Identity* identity,
                 const std::string& text)
{
    initialize(listener, audioEngine, identity, text);
}

// The order matters. The flag goes first, so callbacks still queued do nothing. The model is saved
// next, which calls the listener, so the listener must outlive the Channel. The waits come before
// the members are destroyed, as the fetch thread and the requests use the configuration through
// plain pointers.
Channel::~Channel()
{
    *m_alive = false;
    storeChannelModel();
    // A running configuration fetch reads the configuration; wait for it,
    // then for the requests that read the configuration and the identity.
    m_fetchThread = nullptr;
    if (m_requests)
        m_requests->waitForCalls();
    m_sharingView.reset();
    m_links.clear();
    m_view = nullptr;
}

// Wraps a call so that it can outlive the Channel. The weak pointer is empty once the Channel's
// members are gone, and the flag is false while its destructor runs; either one drops the call.
// The flag is not a lock: the call and the destructor must not run at the same time.
std::function<void()> Channel::guarded(std::function<void()> call)
{
    std::weak_ptr<bool> alive = m_alive;
    return [alive, call = std::move(call)]
    {
        const std::shared_ptr<bool> flag = alive.lock();
        if (flag && *flag)
            call();
    };
}

// The same check as guarded, for request callbacks that take the response body.
std::function<void(const std::string&)> Channel::guardedBody(std::function<void(const std::string&)> call)
{
    std::weak_ptr<bool> alive = m_alive;
    return [alive, call = std::move(call)](const std::string& body)
    {
        const std::shared_ptr<bool> flag = alive.lock();
        if (flag && *flag)
            call(body);
    };
}

// May run again on a live Channel, so it first waits for the thread and the requests that read the
// old configuration. The new objects are built in order of need: the configuration, then what
// reads it, then the model and the link handler that uses it. The content request comes last
// because it needs m_requests, and its answer goes into m_model. Without a listener the model
// starts from empty text.
void Channel::initialize(ChannelListener* listener, HalveryChannelAudioEngine* audioEngine, tmv::Identity* identity,
                         const std::string&)
{
    m_fetchThread = nullptr;
    if (m_requests)
        m_requests->waitForCalls();
    m_identity = identity;
    m_configuration = std::make_unique<tmv::Configuration>(identity);
    m_config = std::make_unique<ChannelConfig>(m_configuration.get());
    m_state = 0;
    m_active = true;
    m_configurationLoaded = false;
    m_view = nullptr;
    m_listener = listener;
    m_audioEngine = audioEngine;
    m_channelId.clear();
    m_videoId.clear();
    m_pendingUrl.clear();
    m_backButtonRequested = false;
    if (cachedUrlProtocolSwitch())
        registerCachedUrlProtocol(true);
    m_analytics = new ChannelAnalyticsLogger(m_config.get());
    m_model = new ChannelModel(m_listener ? m_listener->loadChannelData() : std::string());
    m_deepLinkHandler = new ChannelDeepLinkHandler(m_model.get());
    m_requests = new ChannelRequests(m_config.get(), identity);
    m_links.clear();
    m_links.push_back(lang::event::listen(viewReleaseEvent, [this] { releaseClosedView(); }));
    requestContentList();
}

// A failure is ignored: the model keeps its content and its old time stamp, so a later activate
// finds the stamp too old and asks again.
void Channel::requestContentList()
{
    m_requests->getVideos(DEFAULT_GROUP_ID,
                          guardedBody([this](const std::string& response) { onNewContentLoaded(response); }), [] {});
}

void Channel::screenSize(int& width, int& height)
{
    // The same screen the ads send: the game's, not the display's.
    width = tmv::ads::getScreenWidthPixels();
    height = tmv::ads::getScreenHeightPixels();
}

void Channel::openChannelView(const std::string& locale, int width, int height, const std::string& opening,
                              const std::string& entryPoint, bool, const std::string& clientId,
                              const std::string& channelId, const std::string& videoId, const std::string& groupId)
{
    // The ids wait in members because the content may open only after the configuration has
    // arrived; the remaining arguments travel in OpenArguments.
    m_channelId = channelId;
    m_videoId = videoId;
    m_groupId = groupId;
    // One zero is enough to replace both values: 0 by 720 becomes the full screen size, not a mix
    // of the two.
    if (width == 0 || height == 0)
        screenSize(width, height);
    fetchServicesConfiguration({locale, width, height, opening, entryPoint, clientId});
}

void Channel::loadChannelFromUrl(const std::string& url, int width, int height, const std::string& locale,
                                 const std::string& opening, const std::string& entryPoint, bool,
                                 const std::string& clientId, const std::string& backButtonArg)
{
    m_channelId.clear();
    m_groupId.clear();
    m_backButtonRequested = !backButtonArg.empty();
    // A group link only names what the front view should show, so it is parsed at once. Any other
    // link is kept for handledWithVideoId, which runs once the configuration is there. The back
    // button is wanted for any argument that is not empty, whatever its text.
    if (url.find(GROUP_LINK_MARKER) == std::string::npos)
        m_pendingUrl = url;
    else
    {
        const GroupLinkInfo group = m_deepLinkHandler->parseGroupLink(url);
        m_channelId = group.channelId;
        m_groupId = group.groupId;
    }
    fetchServicesConfiguration({locale, width, height, opening, entryPoint, clientId});
}

// Once the configuration is loaded, the content opens directly within this call. Otherwise a
// thread fetches it and posts the outcome as an event. After a failure m_configurationLoaded is
// still false, so the next open call tries again.
void Channel::fetchServicesConfiguration(const OpenArguments& arguments)
{
    if (m_configurationLoaded)
    {
        openChannelContent(arguments);
        return;
    }
    // A fetch still running finishes first.
    m_fetchThread = nullptr;
    // The thread works on this plain pointer and not on the Channel. It stays valid because the
    // destructor and initialize both drop m_fetchThread, and so wait for it, before the
    // configuration goes.
    tmv::Configuration* configuration = m_configuration.get();
    ChannelListener* listener = m_listener;
    std::function<void()> onLoaded = guarded(
        [this, arguments]
        {
            m_configurationLoaded = true;
            openChannelContent(arguments);
        });
    std::function<void()> onFailed = guarded(
        [this, listener]
        {
            m_configurationLoaded = false;
            if (listener)
                listener->onLoadingError();
        });
    m_fetchThread = new lang::Thread(lang::Functor(lang::heldFromNow(
                                         [configuration, onLoaded, onFailed]
                                         {
                                             try
                                             {
                                                 configuration->fetchConfiguration();
                                                 // Posted rather than called here, so that the
                                                 // Channel's members and the view are not touched
                                                 // from the fetch thread.
                                                 lang::event::post(lang::event::EXECUTE, onLoaded);
                                             }
                                             catch (const tmv::CloudServiceException&)
                                             {
                                                 LANG_LOG(LOG_TAG, lang::log::WARNING,
                                                          "Channel::openChannelView failed to load configuration!");
                                                 lang::event::post(lang::event::EXECUTE, onFailed);
                                             }
                                         })),
                                     true);
}

// A video id wins over a waiting link, and the front view opens when there is neither. The
// configuration is applied first because it may change m_groupId, by which the front view and the
// single video decide whether the channel is enabled.
void Channel::openChannelContent(const OpenArguments& arguments)
{
    applyServicesConfiguration();
    if (!m_videoId.empty())
        loadSingleVideo(arguments.width, arguments.height);
    else if (!m_pendingUrl.empty())
        handledWithVideoId(m_pendingUrl, arguments.width, arguments.height);
    else
        openChannelFrontView(arguments);
}

void Channel::applyServicesConfiguration()
{
    std::vector<social::SocialService> services;
    if (m_config->showFacebook())
        services.push_back(social::Facebook);
    if (m_config->showTwitter())
        services.push_back(social::Twitter);
    if (m_config->showWeibo())
        services.push_back(social::Weibo);
    if (m_config->showOther())
        services.push_back(social::Others);
    social::HalverySocialManager::getInstance().configure(services);
    setShareUrlBase(m_config->getSharingUrl());
    // The group ends as the default one when none was given, or when gaming is enabled and the
    // given group is not the gaming group. With gaming group "g1", a request for "g7" becomes the
    // default; with gaming disabled "g7" is kept.
    if (m_groupId.empty())
        m_groupId = DEFAULT_GROUP_ID;
    else if (m_groupId != DEFAULT_GROUP_ID && m_config->isGamingEnabled() && m_groupId != m_config->getGamingGroupId())
        m_groupId = DEFAULT_GROUP_ID;
}

ChannelView* Channel::createView(const std::string& clientId, const std::string& channelId, const std::string& groupId)
{
    return new ChannelView(this, m_audioEngine, m_config.get(), m_model.get(), m_requests.get(), m_identity, clientId,
                           channelId, groupId);
}

// Nothing is shown in the game, so the listener hears onCancelled and not onClosed, and m_state is
// left alone. The count of new videos is reset and stamped as if the channel had been visited.
void Channel::redirect(const std::string& url)
{
    updateNewContent(0, true);
    if (m_listener)
        m_listener->onCancelled();
    lang::Ptr<pf::Launcher> launcher = new pf::Launcher();
    launcher->openURL(url);
}

// Shows the channel, or redirects when the group is disabled but has a redirect; with neither,
// nothing opens.
void Channel::openChannelFrontView(const OpenArguments& arguments)
{
    if (m_config->isEnabled(m_groupId))
    {
        // A copy is changed and written back, so the parameters not set here keep their values.
        // This comes before createView, which hands m_config to the new view.
        ChannelViewParameters parameters = m_config->getViewParameters();
        parameters.originX = 0;
        parameters.originY = 0;
        parameters.width = arguments.width;
        parameters.height = arguments.height;
        parameters.loadTimeoutSeconds = 60;
        parameters.locale = arguments.locale;
        parameters.imagesPath = IMAGES_PATH;
        parameters.entryPoint = arguments.entryPoint;
        parameters.opening = arguments.opening;
        m_config->setViewParameters(parameters);
        // A view that still exists is reused and loaded again with the current ids; clientId
        // matters only when a new one is made.
        if (!m_view)
            m_view = createView(arguments.clientId, m_channelId, m_groupId);
        m_view->loadChannelView(m_model->getLastOpenedTimestamp(), m_channelId, m_groupId, m_backButtonRequested);
        // Loading: the view answers through onChannelViewLoaded, and until then closeChannelView
        // can still cancel it.
        m_state = 1;
    }
    else if (m_config->isRedirectEnabled(m_groupId))
        redirect(m_config->getRedirectUrl(m_groupId));
}

// Asks for the video's details and plays it when they arrive, or redirects. The size is captured
// by the callback, since the answer comes after this method has returned.
void Channel::loadSingleVideo(int width, int height)
{
    if (m_config->isEnabled(m_groupId))
    {
        m_requests->getVideo(
            m_videoId, m_groupId,
            guardedBody([this, width, height](const std::string& response)
                        { openVideoView(m_deepLinkHandler->parseVideoResponse(response), width, height); }),
            guarded(
                [this]
                {
                    if (m_listener)
                        m_listener->onLoadingError();
                }));
    }
    else if (m_config->isRedirectEnabled(m_groupId))
    {
        std::string url = m_config->getRedirectUrl(m_groupId);
        // For channel "c1" and video "v9" the redirect address gets "/channels/c1/v9" appended.
        // Without a channel id, or in another group, the plain address is used.
        if (!m_channelId.empty() && m_groupId == DEFAULT_GROUP_ID)
            url += "/channels/" + m_channelId + "/" + m_videoId;
        redirect(url);
    }
    // Cleared only now, because the request and the redirect address above use it. If it stayed,
    // the next open would play this video again.
    m_videoId.clear();
}

// A link that already carries the content address plays at once. Otherwise the video is requested,
// one link at a time: while one is pending, another is not requested. The waiting link is cleared
// in every case, so a link without a video id is not tried again on the next open.
void Channel::handledWithVideoId(const std::string& link, int width, int height)
{
    const VideoInfo video = m_deepLinkHandler->parseVideoLink(link);
    if (!video.id.empty())
    {
        if (!video.contentUrl.empty())
            openVideoView(video, width, height);
        else if (!m_deepLinkHandler->hasPendingLink())
        {
            // Set before the request, because onDeepLinkVideoLoaded ignores an answer when no link
            // is pending and takes the view's size from it.
            m_deepLinkHandler->setPendingLink({link, width, height});
            m_requests->getVideo(video.id, video.groupId,
                                 guardedBody([this](const std::string& response) { onDeepLinkVideoLoaded(response); }),
                                 [] {});
        }
    }
    m_pendingUrl.clear();
}

// An answer without an id or a content address opens nothing, but it still clears the pending
// link, so that the next link can be requested.
void Channel::onDeepLinkVideoLoaded(const std::string& response)
{
    if (!m_deepLinkHandler->hasPendingLink())
        return;
    const VideoInfo video = m_deepLinkHandler->parseVideoResponse(response);
    const PendingDeepLink pending = m_deepLinkHandler->getPendingLink();
    if (!video.id.empty() && !video.contentUrl.empty())
        openVideoView(video, pending.width, pending.height);
    m_deepLinkHandler->clearPendingLink();
}

// Plays the video in the current view, or makes one sized for it. An existing view keeps its
// parameters, its entry point included. No load report is awaited here: the state goes straight to
// 3 and the listener is told at once. The analytics get 1 when the view already existed and 0 when
// it is new.
void Channel::openVideoView(const VideoInfo& video, int width, int height)
{
    const bool existed = m_view.get() != nullptr;
    if (!existed)
    {
        ChannelViewParameters parameters = m_config->getViewParameters();
        parameters.originX = 0;
        parameters.originY = 0;
        parameters.width = width;
        parameters.height = height;
        parameters.imagesPath = IMAGES_PATH;
        parameters.entryPoint = "deeplink";
        m_config->setViewParameters(parameters);
        m_view = createView(std::string(), std::string(), std::string());
    }
    // A sharing view still open belongs to the video shown before.
    m_sharingView.reset();
    m_view->playVideo(video);
    m_state = 3;
    if (m_listener)
        m_listener->onShown();
    m_analytics->logPlayingVideoFromDeepLinking(video.id, video.title, existed ? 1 : 0, m_groupId);
}

void Channel::onNewContentLoaded(const std::string& response)
{
    m_model->setContent(response, nowText());
}

// Also called from the destructor, where an escaping exception would end the program, so failures
// to build or save the text stop here.
void Channel::storeChannelModel()
{
    if (!m_listener || !m_model)
        return;
    try
    {
        m_listener->saveChannelData(m_model->toText());
    }
    catch (const std::exception&)
    {
        // The last saved text stays.
    }
}

// Sets the count in the model and tells the listener the same number, so that the two agree.
void Channel::updateNewContent(int count, bool stamp)
{
    m_model->setNewVideosCount(count, stamp);
    if (m_listener)
        m_listener->onNewContentAvailable(count);
}

// Cancels a view that is still loading and returns true. In any other state it changes nothing and
// returns false; a view already shown reports its own end through onChannelViewClosed.
bool Channel::closeChannelView()
{
    if (m_state != 1)
        return false;
    m_view = nullptr;
    m_state = 5;
    m_analytics->logPageCancel(m_groupId);
    if (m_listener)
        m_listener->onCancelled();
    return true;
}

void Channel::navigateBack()
{
    if (m_view)
        m_view->onBackKey();
}

void Channel::activate(bool active)
{
    m_active = active;
    if (active)
    {
        // The view finished loading while the game was inactive; onChannelViewLoaded left the
        // report to this moment.
        if (m_state == 2)
        {
            m_state = 3;
            if (m_listener)
                m_listener->onShown();
        }
        // Content is asked for again once its stamp is a full day old: a stamp of 100000 is
        // renewed from 186400 on.
        const long stamp = textToTime(m_model->getContentTimestamp());
        if (static_cast<long>(std::time(nullptr)) - stamp >= CONTENT_REFRESH_SECONDS)
            requestContentList();
        if (m_view && m_backButtonRequested)
            m_view->showBackButton();
    }
    else
    {
        storeChannelModel();
        m_channelId.clear();
    }
    if (m_view)
        m_view->activate(active);
}

// The state is checked because things may have moved on during the delay. If a video is opened
// right after closing, openVideoView reuses the view and sets the state to 3, and this call must
// then leave the view alone.
void Channel::releaseClosedView()
{
    if (m_state != 4)
        return;
    m_backButtonRequested = false;
    m_view = nullptr;
    m_state = 5;
}

// Receives the result of loadChannelView. A view loaded while the game is active counts as shown;
// while it is inactive the state waits at 2 for activate. A failed view is released a moment
// later, since this call comes from the view itself.
void Channel::onChannelViewLoaded(bool success)
{
    if (success)
    {
        if (m_active)
        {
            m_state = 3;
            if (m_listener)
                m_listener->onShown();
        }
        else
            m_state = 2;
        // The second argument is worked out before the count is reset, so it tells whether there
        // were new videos until now; the stamp is set only if there were none.
        updateNewContent(0, !m_model->hasNewVideos());
        m_analytics->logPageVisited(m_config->getViewParameters().entryPoint, m_groupId);
    }
    else
    {
        m_state = 4;
        lang::event::postDelay(RELEASE_DELAY_SECONDS, viewReleaseEvent);
        if (m_listener)
            m_listener->onLoadingError();
    }
    // The opening applies to one load, so it is removed after success and failure alike. The other
    // parameters stay.
    ChannelViewParameters parameters = m_config->getViewParameters();
    parameters.opening.clear();
    m_config->setViewParameters(parameters);
}

// Only a shown view can close. A repeated report finds state 4 and is ignored, so the listener
// hears onClosed once.
void Channel::onChannelViewClosed()
{
    if (m_state != 3)
        return;
    m_state = 4;
    lang::event::postDelay(RELEASE_DELAY_SECONDS, viewReleaseEvent);
    if (m_listener)
        m_listener->onClosed();
}

void Channel::onShowCredits()
{
    if (m_listener)
        m_listener->onShowCredits();
}

// An absent or empty time stamp does not erase the stored one, which the next loadChannelView
// receives.
void Channel::onViewDataChanged(const util::JSON& data)
{
    if (data.isObject() && data.hasString("lastOpenedTimestamp") && !data.getString("lastOpenedTimestamp").empty())
        m_model->setLastOpenedTimestamp(data.getString("lastOpenedTimestamp"));
}

// The first start is judged by the model's watched mark, which this method reads but does not set.
// The tracking request's outcome is ignored.
void Channel::onVideoStarted(const std::string& videoId, const std::string& videoName, const std::string& trackingQuery)
{
    if (!m_model->isWatched(videoId))
        m_analytics->logVideoFirstTimeStarted(videoName, m_groupId);
    if (!trackingQuery.empty())
        m_requests->sendVideoPlaybackStarted(
            trackingQuery, [] {}, [] {});
}

// Logs a video that ended normally; after an abnormal end nothing is logged or saved. At 58 of 60
// seconds the ratio is about 0.967: the view is logged with 58 seconds, no first completion is
// logged, as that needs the full ratio of 1, but the end quartile is sent, as that needs 95
// percent.
void Channel::onVideoFinished(const std::string& videoId, const std::string& videoName, bool abnormalEnd,
                              float position, float duration, bool firstViewToday)
{
    if (abnormalEnd)
        return;
    // Rounds to the nearest second: 12.4 gives 12 and 12.5 gives 13. The ratio is capped at 1 in
    // case the position runs past the duration.
    const int seconds = static_cast<int>(std::floor(position + 0.5f));
    const float ratio = std::min(1.0f, position / duration);
    m_analytics->logVideoViewed(videoName, seconds, ratio, m_groupId);
    if (!m_model->isWatched(videoId) && ratio >= 1.0f)
        m_analytics->logVideoFirstTimeCompleted(videoName, m_groupId);
    if (firstViewToday)
        m_analytics->logVideoViewedDaily(videoName, m_groupId);
    storeChannelModel();
    if (ratio * 100.0f >= 95.0f)
        logQuartile(videoId, END_QUARTILE);
}

void Channel::logQuartile(const std::string& videoId, const std::string& quartile)
{
    m_requests->sendTrackingEvent(
        videoId, quartile, [] {}, [] {});
}

void Channel::onAllVideosWatched()
{
    m_analytics->logAllVideosViewed(m_groupId);
}

void Channel::onAllEpisodesWatched()
{
    m_analytics->logAllEpisodesViewed(m_groupId);
}

void Channel::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    m_analytics->logEvent(name, parameters);
}

// Ignored while a sharing view is open. m_sharingView becomes empty again when the sharing
// finishes or another video is opened, and sharing is possible from then on.
void Channel::shareVideo(const VideoInfo& video)
{
    if (m_sharingView)
        return;
    // Starts from an empty request, so that nothing of the last shared video remains.
    m_sharingRequest = social::SharingRequest();
    m_sharingRequest.sharingType = social::Video;
    m_sharingRequest.title = video.marketingName;
    m_sharingRequest.text = video.sharingDescription;
    m_sharingRequest.imageURL = video.thumbnailUrl;
    m_sharingRequest.url = video.sharingUrl;
    m_sharingRequest.weiboMention = SHARING_MENTION;
    const ChannelViewParameters parameters = m_config->getViewParameters();
    m_sharingView =
        std::make_unique<social::SocialSharingView>(0, 0, parameters.width, parameters.height, m_sharingRequest);
    m_sharingView->setCallbacks(
        guarded([this] { onSharingViewClosed(); }),
        [alive = std::weak_ptr<bool>(m_alive), this](const std::vector<social::SharingResponse>& responses)
        {
            const std::shared_ptr<bool> flag = alive.lock();
            if (flag && *flag)
                onSharingFinished(responses);
        });
    m_analytics->logSharingViewOpened(SHARING_ENTRY_POINT, video.category, video.id, video.title, m_groupId);
}

void Channel::onSharingViewClosed()
{
    if (m_view)
        m_view->resumeAfterShare();
}

void Channel::onSharingFinished(const std::vector<social::SharingResponse>& responses)
{
    // The view reports from inside its own call: let it finish first.
    std::unique_ptr<social::SocialSharingView> finished = std::move(m_sharingView);
    // The empty lambda exists to own the view until the event has run. The shared pointer makes
    // the lambda copyable, which a unique pointer would not allow. m_sharingView is already empty
    // here, so a new share can start.
    lang::event::post(lang::event::EXECUTE,
                      [view = std::shared_ptr<social::SocialSharingView>(std::move(finished))] {});
    std::vector<std::string> attempted;
    std::vector<std::string> completed;
    std::vector<std::string> failed;
    bool shared = false;
    // Sorts the answers by service. With one Success and one Canceled, both names are attempted,
    // one is completed, and the whole counts as shared. Only an empty list, or one where every
    // answer is Canceled, is logged as a cancelled sharing.
    for (const social::SharingResponse& response : responses)
    {
        const std::string& name = social::socialServiceName(response.service);
        attempted.push_back(name);
        if (response.code == social::Success)
            completed.push_back(name);
        else if (response.code == social::Error)
            failed.push_back(name);
        if (response.code != social::Canceled)
            shared = true;
    }
    // The video's details come from the view, so without one there is nothing to log or resume.
    if (!m_view)
        return;
    // A reference into the view, so m_view must not be released before the logging below is done.
    const VideoInfo& video = m_view->currentVideo();
    if (!shared)
        m_analytics->logSharingViewCancelled(SHARING_ENTRY_POINT, video.category, video.id, video.title, m_groupId);
    else
        m_analytics->logSharingStarted(SHARING_ENTRY_POINT, attempted, video.category, video.id, video.title, m_groupId,
                                       0, 0);
    if (!completed.empty())
        m_analytics->logSharingComplete(SHARING_ENTRY_POINT, completed, video.category, video.id, video.title,
                                        m_groupId, 0, 0);
    if (!failed.empty())
        m_analytics->logSharingError(SHARING_ENTRY_POINT, failed, video.category, video.id, video.title, m_groupId);
    m_view->resumeAfterShare();
}

} // namespace channel
