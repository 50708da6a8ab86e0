/*
 * Takes a video ad from its parameters to playback. A VAST document is first resolved on a worker
 * and comes back to the main thread through an event, while a plain address goes straight on. Both
 * routes meet in loadVideo, which starts the end card, if there is one, and then either asks the
 * cache for the file or leaves the video to be streamed. The two parts report separately, and
 * reportLoadResult joins them into one Ready or Failed. After that show starts the player, whose
 * callbacks become tracking calls, links and the Hidden state.
 */
#include "cloud/ads/VideoView.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/RichMediaView.h"
#include "cloud/ads/VastResolution.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"

#include <cmath>
#include <exception>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/VideoView";

// Rounds half up to a whole percentage: 49.5 gives 50, 49.4 gives 49.
int rounded(float percent)
{
    return static_cast<int>(std::floor(percent + 0.5f));
}

} // namespace

const std::map<std::string, std::string>& videoExtensions()
{
    static const std::map<std::string, std::string> extensions = {
        {"video/mp4", "mp4"},
        {"video/m4v", "m4v"},
        {"video/quicktime", "mov"},
        {"video/3gpp", "3gp"},
    };
    return extensions;
}

VideoView::VideoView(ViewListener* listener, tmv::ContentCache* cache)
    : View(listener, &VideoView::accepts), m_contentCache(cache), m_dispatcher(new tmv::TaskDispatcher)
{
    if (m_contentCache)
        m_cacheLink = lang::event::listen(m_contentCache->completed, [this](const std::string& url, bool ok)
                                          { onContentCached(url, ok); });
    m_vastLink = lang::event::listen(m_vastResolved,
                                     [this](const AdParams& ad, const VastElements& elements,
                                            const std::string& mediaFile, const std::string& clickThrough,
                                            bool progressive, bool hasDelivery)
                                     { onVastResolved(ad, elements, mediaFile, clickThrough, progressive, hasDelivery); });
}

VideoView::~VideoView()
{
    // Resolutions already queued finish first; their results reach nobody.
    m_dispatcher = nullptr;
    // Dropping the links stops both events from calling into a view that is being destroyed.
    m_cacheLink = nullptr;
    m_vastLink = nullptr;
    if (m_player)
        m_player->setListener(nullptr);
}

bool VideoView::accepts(const AdParams& ad)
{
    const std::string contentType = paramOf(ad, "contentType");
    return paramOf(ad, "type") == "ad" && paramOf(ad, "adType") == "interstitial" &&
           (contentType == "video" || contentType == "vast");
}

void VideoView::report(int state)
{
    if (listener)
        listener->onStateChanged(this, state);
}

void VideoView::load(const AdParams& ad)
{
    if (!m_player)
    {
        m_player = new VideoPlayer;
        m_player->setListener(this);
    }
    const auto content = ad.find("content");
    if (content == ad.end())
        return;
    m_isVast = paramOf(ad, "contentType") == "vast";
    m_linkEmbeddable = paramOf(ad, "linkEmbeddable") == "true";
    m_displayCount = 0;
    // Zero means no limit; show checks for it before comparing the count.
    m_maxDisplays = ad.count("adDisplayTimes") ? parseInt(paramOf(ad, "adDisplayTimes")) : 0;
    if (m_isVast)
    {
        // The task runs after this call may have returned, so it captures its own copies rather
        // than the caller's references.
        const AdParams copy = ad;
        const std::string vast = content->second;
        m_dispatcher->enqueue([this, copy, vast] { processVast(copy, vast); });
        return;
    }
    m_videoUri = content->second;
    m_clickThrough = paramOf(ad, "link");
    // An ad that says nothing is cached; a value other than "true" makes the video stream.
    m_cacheable = !ad.count("cacheable") || paramOf(ad, "cacheable") == "true";
    if (ad.count("trackingLinks"))
    {
        // The links are an object of event names, each with an array of addresses, such as
        // {"start": ["a", "b"]}. A parsing error is only logged, and the video still loads.
        try
        {
            util::JSON links;
            links.parse(paramOf(ad, "trackingLinks"));
            for (const auto& [name, urls] : links.getObject())
                for (const util::JSON& url : urls.getArray())
                    m_trackingLinks.emplace(name, url.getString());
        }
        catch (const std::exception& e)
        {
            LANG_LOG(TAG, lang::log::ERROR, "Error parsing tracking links: %s", e.what());
        }
    }
    loadVideo(ad, "");
}

// Runs on the worker, so it sets no state of the view and passes everything through the event. A
// failure posts an empty media file, which sends onVastResolved down its failure branch.
void VideoView::processVast(const AdParams& ad, const std::string& vast)
{
    try
    {
        const VastResolution resolution = resolveVast(vast);
        const std::string delivery = firstOf(resolution.elements, "delivery");
        const bool hasDelivery = resolution.elements.count("delivery") > 0;
        lang::event::post(m_vastResolved, ad, resolution.elements, resolution.mediaFile, resolution.clickThrough,
                          delivery == "progressive", hasDelivery);
    }
    catch (const std::exception& e)
    {
        LANG_LOG(TAG, lang::log::ERROR, "Failed to get video URI: %s", e.what());
        lang::event::post(m_vastResolved, ad, VastElements(), std::string(), std::string(), false, false);
    }
}

void VideoView::onVastResolved(const AdParams& ad, const VastElements& elements, const std::string& mediaFile,
                               const std::string& clickThrough, bool progressive, bool hasDelivery)
{
    // The worker hands "delivery" over with the result instead of writing
    // the flag the main thread reads.
    if (hasDelivery)
        m_cacheable = progressive;
    // Stored before the checks below, so that a document without a usable video can still have its
    // own "Error" addresses called.
    m_trackingLinks = elements;
    m_videoUri = mediaFile;
    m_clickThrough = clickThrough;
    const auto extension = videoExtensions().find(firstOf(m_trackingLinks, "type"));
    if (!m_videoUri.empty() && extension != videoExtensions().end())
    {
        loadVideo(ad, extension->second);
        return;
    }
    onVideoTrackEvent(m_player.get(), "Error");
    report(Failed);
}

void VideoView::loadVideo(const AdParams& ad, const std::string& extension)
{
    std::string properties = paramOf(ad, "uiProperties");
    const bool rewardable = paramOf(ad, "rewardable") == "true";
    // The overlay has to know when there is no link to open or when the ad is rewardable.
    // Otherwise the ad's properties pass through unchanged, as they also do when they cannot be
    // parsed.
    if (m_clickThrough.empty() || rewardable)
    {
        try
        {
            util::JSON json;
            if (!properties.empty())
                json.parse(properties);
            // Absent properties, or JSON of another kind, give way to an empty object so that the
            // two keys can be set.
            if (!json.isObject())
                json = util::JSON::ObjectType();
            json["linkDisabled"] = m_clickThrough.empty();
            json["rewardable"] = rewardable;
            properties = json.toString();
        }
        catch (const std::exception& e)
        {
            LANG_LOG(TAG, lang::log::ERROR, "Error parsing uiProperties: %s", e.what());
        }
    }
    m_player->setMode(VideoPlayer::ControlsOverlay, properties);
    m_endCard = paramOf(ad, "landingPage");
    // An ad without an end card has nothing to wait for, so that half counts as ready at once.
    m_endCardReady = m_endCard.empty();
    // Must be set before anything below can report, because reportLoadResult ignores results while
    // no load is running.
    m_loading = true;
    if (!m_endCard.empty())
    {
        const std::string standard = paramOf(ad, "richMediaStandard");
        if (standard == "mraid")
            m_endCard = RichMediaView::wrapInPage(m_endCard, false);
        m_player->loadEndCard(m_endCard, standard);
    }
    // The video comes from the ad's server, never from a local file.
    if (!isWebAddress(m_videoUri))
    {
        LANG_LOG(TAG, lang::log::ERROR, "%s", "Refused a video that is not a web address");
        m_videoReady = false;
        reportLoadResult(true);
        return;
    }
    // A cached video becomes ready later, in onContentCached; a streamed one is ready now and
    // waits at most for the end card.
    if (m_cacheable && m_contentCache)
    {
        m_contentCache->request(m_videoUri, extension);
    }
    else
    {
        m_videoReady = true;
        reportLoadResult(false);
    }
}

// Reports once per load. Either part failing ends the load with Failed, while Ready needs both
// flags. Clearing m_loading before the report makes a later result from the other part fall
// through.
void VideoView::reportLoadResult(bool failed)
{
    if (!m_loading)
        return;
    if (failed)
    {
        m_loading = false;
        report(Failed);
        return;
    }
    if (m_videoReady && m_endCardReady)
    {
        m_loading = false;
        report(Ready);
    }
}

void VideoView::onContentCached(const std::string& url, bool ok)
{
    // The cache announces other downloads through the same event, so only the address this load
    // waits for counts.
    if (!m_loading || url != m_videoUri)
        return;
    m_videoReady = ok;
    reportLoadResult(!ok);
    if (!ok)
        onVideoTrackEvent(m_player.get(), "Error");
}

void VideoView::onEndCardReady(VideoPlayer*, bool ready)
{
    m_endCardReady = ready;
    reportLoadResult(!ready);
}

bool VideoView::show()
{
    if (!m_player || !m_videoReady || !m_endCardReady || m_visible)
        return false;
    // With a limit of 2, counts 0 and 1 pass and a count of 2 is refused.
    if (m_maxDisplays != 0 && m_displayCount >= m_maxDisplays)
        return false;
    const std::string path = m_cacheable && m_contentCache ? m_contentCache->getPath(m_videoUri) : m_videoUri;
    // The cache no longer has a path for the file. It is requested again and the load reopened, so
    // onContentCached reports Ready or Failed anew; this show is refused.
    if (path.empty())
    {
        m_videoReady = false;
        m_loading = true;
        m_contentCache->request(m_videoUri, "");
        return false;
    }
    m_visible = true;
    m_player->load(path);
    m_player->present();
    report(Shown);
    ++m_displayCount;
    return true;
}

// m_openingLink is set only during the openLink call in onCustomControlClicked, so hiding works
// just from within that call. m_visible is cleared before the player is dismissed, which keeps
// onVideoEnded from reporting Hidden a second time.
bool VideoView::hide()
{
    if (!m_player || !m_visible || !m_openingLink)
        return false;
    m_visible = false;
    m_player->dismiss();
    report(Hidden);
    return true;
}

// Releases the cached file only if this view had it ready. Clearing the flags makes show refuse
// and late results be ignored until another load; the player itself is kept.
void VideoView::unload()
{
    if (m_videoReady && m_cacheable && !m_videoUri.empty() && m_contentCache)
        m_contentCache->release(m_videoUri);
    m_videoReady = false;
    m_endCardReady = false;
    m_loading = false;
    m_trackingLinks.clear();
}

void VideoView::onVideoEnded(VideoPlayer*, bool, float percentCompleted)
{
    // Holds a reference to the view, since the listener may drop its own during these calls.
    lang::Ptr<VideoView> self(this);
    if (listener)
        listener->trackVideoProgress(this, rounded(percentCompleted), "");
    if (m_visible)
    {
        m_visible = false;
        report(Hidden);
    }
    // The last permitted display has ended: with a limit of 3, the third show raised the count to
    // 3. Without a limit the zero does not match a count that show has raised.
    if (m_displayCount == m_maxDisplays)
        unload();
}

// Calls each address stored under the event's name; a name without addresses does nothing.
void VideoView::onVideoTrackEvent(VideoPlayer*, const std::string& event)
{
    if (!listener || m_trackingLinks.empty())
        return;
    const auto [first, last] = m_trackingLinks.equal_range(event);
    for (auto it = first; it != last; ++it)
        listener->track3rdParty(this, it->second);
}

void VideoView::onCustomControlClicked(VideoPlayer* player, const std::string& control, float percentCompleted)
{
    if (control != "link")
        return;
    lang::Ptr<VideoView> self(this);
    onVideoTrackEvent(player, "ClickTracking");
    if (!listener)
        return;
    listener->trackVideoClick(this, rounded(percentCompleted), "");
    // Lets the listener hide the view while it opens the link.
    m_openingLink = true;
    listener->openLink(this, m_clickThrough, m_linkEmbeddable);
    m_openingLink = false;
}

void VideoView::onEndCardClick(VideoPlayer*, const std::string& url)
{
    if (listener)
        listener->openLink(this, url, m_linkEmbeddable);
}

void VideoView::onEndCardTrackEvent(VideoPlayer*, const std::string& type, const std::string& id)
{
    reportPageEvent(type, id);
}

} // namespace tmv::ads
