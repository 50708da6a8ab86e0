/*
 * Keeps a record per placement and drives it from fetch through display to the next fetch.
 * Requests and tracking are queued on a dispatcher; requesters answer with events that store the
 * new fields and create or reuse a view, and the view's own reports then decide about timers,
 * rewards and refreshes. The records, the time of the last hide, the browser and the content cache
 * are shared state inside Impl, while Manager mostly forwards to it. A view may report back in the
 * middle of a call, so code holds its own reference to a view around load, show and hide.
 */
#include "cloud/ads/AdsManager.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/Config.h"
#include "cloud/ads/EmbeddedBrowser.h"
#include "cloud/ads/InstallTracker.h"
#include "cloud/ads/ThirdPartyTracking.h"
#include "cloud/ads/VideoPlayer.h"
#include "cloud/ads/ViewFactory.h"
#include "cloud/core/contentcache/ContentCache.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/Manager";
const char* const ACTION_PREFIX = "norvash://";
constexpr uint32_t CACHE_LIMIT = 10485760;
// Used when a failed fetch brings no "nextAvailableSeconds", as with a request that never got an
// answer.
constexpr int DEFAULT_RETRY_SECONDS = 60;
constexpr int64_t STALE_AFTER_MILLIS = 3600000;
// Progress of 96 or more makes the reward pending; 95 is still not completed.
constexpr int REWARD_PERCENT = 96;

// Tells a missing field from one that is 0: a failed answer without "nextAvailableSeconds" waits
// the default time, one with 0 starts no retry timer.
bool hasParam(const AdParams& params, const std::string& key)
{
    return params.find(key) != params.end();
}

int intParam(const AdParams& params, const std::string& key)
{
    return parseInt(paramOf(params, key));
}

} // namespace

// Callbacks capture this object and mostly a placement's name, then look the record up again when
// they run. Queued work holds the requester and copied values instead, so the worker does not
// touch the records.
class Manager::Impl final : public ViewListener
{
public:
    explicit Impl(tmv::Identity* identity) : config(identity), dispatcher(new tmv::TaskDispatcher()) {}

    ~Impl()
    {
        // The browser and the cache go first and the records last, because work still in the queue
        // ends while the dispatcher is released.
        contentCache = nullptr;
        browser = nullptr;
        // Finishes the queued fetches and reports before the records go.
        dispatcher = nullptr;
        placements.clear();
    }

    // Milliseconds, from the replacement clock if one is set. Result ages and hide times both come
    // from here, so they can be subtracted from each other.
    int64_t now() const { return clock ? clock() : lang::timerMillis(); }

    // --- placements ---

    Ad* find(const std::string& name)
    {
        // Unlike placements[name], this adds no record for an unknown name.
        const auto found = placements.find(name);
        return found != placements.end() ? &found->second : nullptr;
    }

    Ad* createAd(const std::string& name)
    {
        // Null for an empty or already used name, in which case addPlacement leaves the existing
        // record as it is and starts no fetch.
        if (name.empty() || placements.count(name))
            return nullptr;
        Ad& ad = placements[name];
        ad.requester = new AdRequester(name, &config);
        ad.stateLink = lang::event::listen(ad.requester->stateChanged,
                                           [this](const std::string& placement, AdRequester::State state,
                                                  const AdParams& params)
                                           { onRequesterStateChanged(placement, state, params); });
        ad.trackingLink =
            lang::event::listen(ad.requester->trackingResult,
                                [this](const std::string& placement, const std::string& path, bool success,
                                       const std::string& voucherId)
                                { onTrackingResult(placement, path, success, voucherId); });
        ad.retryTimer.setCallback(
            [this, name]
            {
                Ad& due = placements[name];
                // The flag outlives this callback. If the ad is on screen now, refreshIfDue does
                // nothing, and the Hidden report calls it again with the flag still set.
                due.refreshDue = true;
                refreshIfDue(name, due);
            });
        return &ad;
    }

    void fetch(Ad& ad)
    {
        // Everything the request needs is copied here, before it is queued. A flag such as
        // usePassback can therefore be set just for this call and reset right after it.
        lang::Ptr<AdRequester> requester = ad.requester;
        const int width = ad.width;
        const int height = ad.height;
        const bool usePassback = ad.usePassback;
        dispatcher->enqueue([requester, width, height, usePassback]
                            { requester->fetch(width, height, usePassback); });
    }

    tmv::ContentCache* getContentCache()
    {
        // Made when the first ready answer needs a view. A requester exists by then, so the
        // user-agent line has had its chance to be filled; the header is set only at this point.
        if (!contentCache)
        {
            contentCache = new tmv::ContentCache("norvashAdsCache", CACHE_LIMIT);
            const std::string userAgent = AdRequester::getUserAgentHeader();
            if (!userAgent.empty())
                contentCache->setHeaders({userAgent});
        }
        return contentCache.get();
    }

    // The name of the placement whose view this is, or null.
    const std::string* placementOf(View* view)
    {
        if (!view)
            return nullptr;
        // Only the view a record holds now is matched, so late reports from a replaced view find
        // no placement and are dropped. The pointer returned is the map's own key.
        for (auto& [name, ad] : placements)
            if (ad.view.get() == view)
                return &name;
        return nullptr;
    }

    Ad* adOf(View* view)
    {
        const std::string* name = placementOf(view);
        return name ? &placements[*name] : nullptr;
    }

    // --- requester results ---

    void onRequesterStateChanged(const std::string& name, AdRequester::State state, const AdParams& params)
    {
        Ad* found = find(name);
        if (!found)
            return;
        Ad& ad = *found;
        // Loading comes with an empty map, so the previous ad's fields are gone from the moment a
        // fetch starts, even if its view is still there.
        ad.params = params;
        if (state == AdRequester::Ready)
        {
            // A view is reused only if it has an acceptsAd test and that test takes the new
            // fields; otherwise a new one is created.
            const bool keep = ad.view && ad.view->acceptsAd && ad.view->acceptsAd(ad.params);
            if (!keep)
            {
                // A new view starts its display count afresh. A kept view skips this, so
                // applyConfigCounter can carry on from what remains.
                if (ad.view)
                {
                    ad.configCounter = 0;
                    ad.remainingDisplays = 0;
                }
                ad.view = createView(name, this, ad, &config, getContentCache());
            }
            if (!ad.view)
            {
                ad.configCounter = 0;
                ad.remainingDisplays = 0;
                notifyState(name, Failed);
                ad.lastResultMillis = now();
                return;
            }
            applyConfigCounter(ad);
            // These flags and the result time are settled before load(), so a report made during
            // the load already sees the new ad's values. The local pointer keeps the view alive
            // should that report replace ad.view.
            ad.displayed = false;
            ad.refreshDue = false;
            lang::Ptr<View> view = ad.view;
            ad.lastResultMillis = now();
            view->load(ad.params);
        }
        else if (state == AdRequester::Failed)
        {
            const int delay =
                hasParam(ad.params, "nextAvailableSeconds") ? intParam(ad.params, "nextAvailableSeconds")
                                                            : DEFAULT_RETRY_SECONDS;
            if (ad.view)
            {
                // hideAd clears showPending, so it is saved around the call. The wish to show the
                // placement thus survives losing the failed ad's view.
                const bool showPending = ad.showPending;
                hideAd(name);
                ad.view = nullptr;
                ad.showPending = showPending;
            }
            // A delay below 1 starts no timer; the placement then stays failed until something
            // else, such as startSession, refreshes it.
            if (delay >= 1)
                ad.retryTimer.start(delay);
            notifyState(name, Failed);
        }
    }

    static void applyConfigCounter(Ad& ad)
    {
        const int value = intParam(ad.params, "configCounter");
        if (value < 1)
        {
            ad.configCounter = 0;
            ad.remainingDisplays = 0;
            return;
        }
        ad.configCounter = value;
        // A new value can lower what is left but not raise it: with 2 displays left, a value of 5
        // keeps 2 and a value of 1 gives 1. With none left, the count starts at the full value. A
        // value below 1, handled above, switches counting off.
        ad.remainingDisplays = ad.remainingDisplays > 0 ? std::min(value, ad.remainingDisplays) : value;
    }

    void notifyState(const std::string& name, int state)
    {
        if (listener)
            listener->onStateChanged(name, state);
    }

    // --- showing ---

    bool showAd(const std::string& name)
    {
        Ad* ad = find(name);
        if (!ad || !mayShow(name, *ad))
            return false;
        if (ad->view)
            return showNow(name, *ad);
        // Without a view there is nothing to show yet, so the request is only remembered; the
        // view's Ready report looks at this flag. The false returned means "not on screen now".
        ad->showPending = true;
        return false;
    }

    bool mayShow(const std::string& name, Ad& ad)
    {
        (void)name;
        // The first active placement in name order decides. A rival with a view gives way only to
        // a strictly higher priority: 5 against 5 is refused, 6 against 5 goes on to hide it. The
        // asking placement is part of the loop too, so a second call while it is visible is
        // refused by its own equal priority.
        const int priority = intParam(ad.params, "priority");
        for (auto& [rivalName, rival] : placements)
        {
            const bool active = (rival.view && rival.view->isVisible()) || rival.rotating || rival.showPending;
            if (!active)
                continue;
            if (rival.view)
            {
                if (priority <= intParam(rival.params, "priority"))
                    return false;
                // A view may decline to hide, and then the new ad is refused as well.
                if (!rival.view->hide())
                    return false;
            }
            // Also needed after a successful hide(), because it stops the rival's timer and clears
            // the flags that would bring it back. For a rival without a view it cancels the
            // pending request.
            hideAd(rivalName);
            return true;
        }
        return true;
    }

    bool showNow(const std::string& name, Ad& ad)
    {
        // True means the banner's off time has not run out yet; the timer just started will bring
        // the ad up through displayCycleStep.
        if (scheduleDisplayTimer(name, ad))
        {
            ad.showPending = true;
            return false;
        }
        if (ad.showPending && !ad.rotating)
        {
            ad.showPending = false;
            ad.displayTimer.stop();
            return false;
        }
        lang::Ptr<View> view = ad.view;
        const bool shown = view->show();
        // A rotating ad stays pending between its turns, so mayShow keeps counting it as active
        // while it is off screen.
        ad.showPending = ad.rotating;
        if (shown)
            return true;
        if (!ad.rotating)
            ad.displayTimer.stop();
        return false;
    }

    bool scheduleDisplayTimer(const std::string& name, Ad& ad)
    {
        // Videos get no display timer, and neither do ads with a display time below 1 second.
        if (paramOf(ad.params, "contentType") == "video")
            return false;
        const int displaySeconds = intParam(ad.params, "adDisplaySeconds");
        if (displaySeconds < 1)
            return false;
        int offSeconds = 0;
        if (paramOf(ad.params, "adType") == "banner")
        {
            offSeconds = intParam(ad.params, "adDisplayIntervalSeconds");
            // Only banners set this, and only with an interval of at least 1 second. Other ads
            // keep offSeconds at 0, so they are hidden once and not brought back by the timer.
            ad.rotating = offSeconds > 0;
        }
        ad.displayTimer.setCallback([this, name, offSeconds, displaySeconds]
                                    { displayCycleStep(name, offSeconds, displaySeconds); });
        int64_t wait = 0;
        // With 30 seconds off time and the last hide 10 seconds ago, the wait is 20: the timer
        // starts with 20 and the caller holds the ad back. After 40 seconds the result is -10, so
        // the timer runs for the display time and the ad may show at once. The last hide can be
        // any placement's, not just this one's.
        if (offSeconds >= 1 && lastHideMillis > 0)
            wait = offSeconds - (now() - lastHideMillis) / 1000;
        ad.displayTimer.start(static_cast<int32_t>(wait > 0 ? wait : displaySeconds));
        return wait > 0;
    }

    void displayCycleStep(const std::string& name, int offSeconds, int displaySeconds)
    {
        Ad& ad = placements[name];
        if (!ad.view)
            return;
        lang::Ptr<View> view = ad.view;
        // Each step flips the view and starts the timer for the phase that begins: hidden for
        // offSeconds, visible for displaySeconds. With offSeconds 0 the cycle ends at the first
        // hide.
        if (view->isVisible())
        {
            view->hide();
            if (offSeconds >= 1)
                ad.displayTimer.start(offSeconds);
        }
        else if (view->show())
        {
            ad.displayTimer.start(displaySeconds);
        }
    }

    void hideAd(const std::string& name)
    {
        Ad* ad = find(name);
        if (!ad)
            return;
        if (ad->view)
        {
            // The flags are cleared only after hide(), so a Hidden report made during the call
            // still sees whether the ad was rotating. The retry timer and a due refresh are left
            // alone.
            lang::Ptr<View> view = ad->view;
            view->hide();
        }
        ad->displayTimer.stop();
        ad->rotating = false;
        ad->showPending = false;
    }

    // --- refreshing ---

    void refreshIfDue(const std::string& name, Ad& ad)
    {
        (void)name;
        if (!ad.refreshDue)
            return;
        // A loaded ad is replaced only once it has been displayed and is off screen; one nobody
        // has seen yet is kept, with the refresh still due. A placement without a view fetches
        // straight away.
        if (ad.view)
        {
            if (ad.view->isVisible() || !ad.displayed)
                return;
            ad.view->unload();
        }
        fetch(ad);
    }

    void refresh(const std::string& name)
    {
        Ad* ad = find(name);
        // A load under way, in the requester or in the view, already brings a new ad, so the call
        // is dropped. Otherwise the refresh is forced, whether or not the current ad was
        // displayed.
        if (!ad || ad->requester->getState() == AdRequester::Loading || (ad->view && ad->view->isLoading()))
            return;
        ad->retryTimer.stop();
        hideAd(name);
        if (ad->view)
            ad->view->unload();
        fetch(*ad);
    }

    void startSession()
    {
        config.startSession();
        for (auto& [name, ad] : placements)
        {
            const AdRequester::State state = ad.requester->getState();
            // Failed placements are retried at once, without waiting for their timers. Ready ones
            // are refreshed only when older than an hour; exactly 3,600,000 ms is not yet stale.
            // Placements still loading are left alone.
            if (state == AdRequester::Failed ||
                (state == AdRequester::Ready && now() - ad.lastResultMillis > STALE_AFTER_MILLIS))
                refresh(name);
        }
        ConversionTracker::track(config.getIdentity());
    }

    // --- view reports ---

    void onStateChanged(View* view, int state) override
    {
        const std::string* found = placementOf(view);
        if (!found)
            return;
        // A copy, so the name used through the rest of the function does not depend on the map's
        // key.
        const std::string name = *found;
        Ad& ad = placements[name];
        if (state == Hidden)
        {
            lastHideMillis = now();
            // A rewardable ad's impression waits until the ad is hidden. Setting rewardPending
            // lets onTrackingResult turn the coming result into a grant or a failed claim, and
            // clearing the function keeps a later hide from sending it twice.
            if (ad.deferredImpression)
            {
                dispatcher->enqueue(ad.deferredImpression);
                if (rewardListener)
                    rewardListener->onRewardChanged(name, Pending, "");
                ad.deferredImpression = nullptr;
                ad.rewardPending = true;
            }
        }
        notifyState(name, state);
        if (state == Hidden || state == Failed)
        {
            // A rotating ad keeps its timer, as being hidden is just one phase of its cycle.
            if (!ad.rotating)
            {
                ad.displayTimer.stop();
                ad.showPending = false;
            }
            bool spent = false;
            if (state == Failed)
            {
                ad.configCounter = 0;
                ad.remainingDisplays = 0;
                // A failed view asks for a replacement at once only if the answer offered a
                // passback.
                spent = hasParam(ad.params, "passback");
            }
            else if (ad.configCounter >= 1)
            {
                // Compares before it decrements: with 2 left the ad stays and 1 remains, with 1
                // left it is spent. A counter of 2 therefore refreshes after the second hide.
                spent = ad.remainingDisplays-- < 2;
            }
            if (spent)
            {
                // Marked as displayed even if the view failed before it was seen, since
                // refreshIfDue would otherwise keep it. usePassback is needed only while fetch
                // copies it, so it is reset directly afterwards.
                ad.displayed = true;
                ad.refreshDue = true;
                ad.usePassback = true;
                refreshIfDue(name, ad);
                ad.usePassback = false;
            }
            else
            {
                // Only the first hide starts the retry timer, so showing the same ad again does
                // not push its refresh back.
                if (!ad.displayed)
                {
                    ad.displayed = true;
                    const int next = intParam(ad.params, "nextAvailableSeconds");
                    if (hasParam(ad.params, "nextAvailableSeconds") && next >= 1)
                        ad.retryTimer.start(next);
                }
                // Picks up a refresh that came due while the ad was on screen.
                refreshIfDue(name, ad);
                ad.usePassback = false;
            }
        }
        else if (state == Expanded)
        {
            // Stopped so that the display time does not run out and hide the ad while it is
            // expanded.
            if (ad.displayTimer.isRunning())
                ad.displayTimer.stop();
        }
        else if (state == Ready)
        {
            // The requester is checked as well, because a new fetch may have begun since this view
            // started loading.
            if (ad.showPending && ad.requester->getState() == AdRequester::Ready)
                showNow(name, ad);
        }
    }

    void onSizeChanged(View* view, int width, int height) override
    {
        const std::string* name = placementOf(view);
        if (listener && name)
            listener->onSizeChanged(*name, width, height);
    }

    // --- clicks and tracking ---

    std::string idOr(const Ad& ad, const std::string& id, const std::string& key)
    {
        // An id named by the view wins over the one in the ad's fields.
        return id.empty() ? paramOf(ad.params, key) : id;
    }

    void trackClick(View* view, const std::string& linkId) override
    {
        Ad* ad = adOf(view);
        if (!ad)
            return;
        queueTrackLink(*ad, idOr(*ad, linkId, "linkId"), -1);
    }

    void trackVideoClick(View* view, int percentage, const std::string& linkId) override
    {
        Ad* ad = adOf(view);
        if (!ad)
            return;
        queueTrackLink(*ad, idOr(*ad, linkId, "linkId"), percentage);
    }

    void trackImpression(View* view, const std::string& adId) override
    {
        Ad* ad = adOf(view);
        if (!ad)
            return;
        lang::Ptr<AdRequester> requester = ad->requester;
        // Fixed now rather than when the report runs, as a new fetch empties the fields and a
        // deferred report may wait a long time.
        const std::string id = idOr(*ad, adId, "adId");
        std::function<void()> report = [requester, id] { requester->trackImage(id); };
        if (paramOf(ad->params, "rewardable") == "true")
            placements[requester->getPlacement()].deferredImpression = report;
        else
            dispatcher->enqueue(report);
    }

    void trackVideoProgress(View* view, int percentage, const std::string& adId) override
    {
        const std::string* name = placementOf(view);
        if (!name)
            return;
        Ad& ad = placements[*name];
        lang::Ptr<AdRequester> requester = ad.requester;
        const std::string id = idOr(ad, adId, "adId");
        dispatcher->enqueue([requester, id, percentage] { requester->trackVideo(id, percentage); });
        if (paramOf(ad.params, "rewardable") != "true")
            return;
        // Any negative percentage counts as Pending, like 96 and above. Each report overwrites the
        // flag, so a later one below 96 withdraws a pending reward.
        const int result = percentage < 0 || percentage >= REWARD_PERCENT ? Pending : NotCompleted;
        ad.rewardPending = result == Pending;
        if (rewardListener)
            rewardListener->onRewardChanged(*name, result, "");
    }

    void track3rdParty(View*, const std::string& url) override
    {
        dispatcher->enqueue([url] { sendThirdPartyTracking(url); });
    }

    void openLink(View* view, const std::string& url, bool embeddable) override
    {
        const std::string* name = placementOf(view);
        // A view that belongs to no placement gives an empty name; its action links then skip the
        // listener and go to their fallback.
        handleLink(name ? *name : std::string(), url, embeddable);
    }

    void queueTrackLink(Ad& ad, const std::string& id, int percentage)
    {
        lang::Ptr<AdRequester> requester = ad.requester;
        if (percentage < 0)
            dispatcher->enqueue([requester, id] { requester->trackLink(id); });
        else
            dispatcher->enqueue([requester, id, percentage] { requester->trackLink(id, percentage); });
    }

    void onTrackingResult(const std::string& name, const std::string& path, bool success,
                          const std::string& voucherId)
    {
        // Clicks do not earn rewards, so their results must not settle one that is pending.
        if (path == "track/link")
            return;
        Ad* ad = find(name);
        if (!ad || !ad->rewardPending)
            return;
        if (rewardListener)
            rewardListener->onRewardChanged(name, success ? Granted : ClaimFailed, success ? voucherId : "");
        // The first image or video result settles the reward; later ones are ignored until the
        // flag is set again. A success without a voucher id still counts as granted.
        ad->rewardPending = false;
    }

    void handleClick(const std::string& name)
    {
        Ad* ad = find(name);
        if (!ad)
        {
            LANG_LOG(TAG, lang::log::ERROR, "%s", "handleClick() called for an unknown placement");
            return;
        }
        // Only placements added with a renderer report clicks this way; the others do so through
        // their view.
        if (!ad->renderer)
        {
            LANG_LOG(TAG, lang::log::ERROR, "%s", "handleClick() called for a placement w/o a renderer");
            return;
        }
        const std::string link = paramOf(ad->params, "link");
        // Without a link nothing is opened and no click is tracked.
        if (link.empty())
            return;
        handleLink(name, link, paramOf(ad->params, "linkEmbeddable") == "true");
        queueTrackLink(*ad, paramOf(ad->params, "linkId"), -1);
    }

    void trackEvent(const std::string& name, int type, const std::string& id)
    {
        Ad* ad = find(name);
        if (!ad)
        {
            LANG_LOG(TAG, lang::log::ERROR, "%s", "trackEvent() called for an unknown placement");
            return;
        }
        if (!ad->renderer)
        {
            LANG_LOG(TAG, lang::log::ERROR, "%s", "trackEvent() called for a placement w/o a renderer");
            return;
        }
        // The id goes out as given, with no fallback to the ad's fields, and an empty one is only
        // logged by the requester.
        lang::Ptr<AdRequester> requester = ad->requester;
        if (type == Click)
            queueTrackLink(*ad, id, -1);
        else if (type == Impression)
            dispatcher->enqueue([requester, id] { requester->trackImage(id); });
    }

    void handleLink(const std::string& name, const std::string& url, bool embeddable)
    {
        if (!startsWith(url, ACTION_PREFIX))
        {
            openUrl(url, embeddable);
            return;
        }
        const std::string rest = url.substr(std::char_traits<char>::length(ACTION_PREFIX));
        const std::size_t semicolon = rest.find(';');
        const std::string action = rest.substr(0, semicolon);
        const std::string fallback = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
        if (!action.empty() && listener && !name.empty())
        {
            // A listener that handles the action also ends the ad's display, and the fallback is
            // not used. If it declines, or there is no listener, the fallback opens; an empty one
            // opens nothing.
            if (listener->onActionInvoked(name, action))
            {
                hideAd(name);
                return;
            }
        }
        openUrl(fallback, embeddable);
    }

    void openUrl(const std::string& url, bool embeddable)
    {
        if (url.empty())
            return;
        if (embeddable && startsWith(url, "http"))
        {
            // One browser serves all links until its callback drops it. The local pointer keeps it
            // alive if that callback runs during load() or show().
            if (!browser)
                browser = new EmbeddedBrowser([this] { browser = nullptr; });
            lang::Ptr<EmbeddedBrowser> open = browser;
            open->load(url);
            open->show();
            return;
        }
        // The one door out of the application: "file:" and "javascript:"
        // addresses from an ad are refused there.
        openOutside(url, TAG);
    }

    // Declared first and so destroyed last: the requesters hold a pointer to it.
    Config config;
    // Records are never removed before the destructor, and a map does not move its entries, so an
    // Ad pointer stays good while others are added.
    std::map<std::string, Ad> placements;
    lang::Ptr<tmv::TaskDispatcher> dispatcher;
    // Neither listener is owned; null means none, and each use tests for it.
    Manager::Listener* listener = nullptr;
    RewardListener* rewardListener = nullptr;
    lang::Ptr<EmbeddedBrowser> browser;
    // Shared by all placements; 0 means no ad has been hidden yet, and a banner then has no off
    // time to wait for.
    int64_t lastHideMillis = 0;
    lang::Ptr<tmv::ContentCache> contentCache;
    std::function<int64_t()> clock;
};

Manager::Manager(tmv::Identity* identity) : m_impl(std::make_unique<Impl>(identity))
{
    installMraidVideoPlayer();
    // Reports once here and again with each startSession.
    ConversionTracker::track(m_impl->config.getIdentity());
}

// This body runs before m_impl is destroyed, so the identity's holder still exists during the
// wait.
Manager::~Manager()
{
    // The conversion report borrows the identity from this manager's config.
    ConversionTracker::waitForReport();
}

void Manager::setListener(Listener* listener)
{
    m_impl->listener = listener;
}

void Manager::setRewardListener(RewardListener* listener)
{
    m_impl->rewardListener = listener;
}

void Manager::addPlacement(const std::string& name, Renderer* renderer)
{
    if (Ad* ad = m_impl->createAd(name))
    {
        // Set before the fetch, so the record is complete when its answer comes to create a view.
        ad->renderer = renderer;
        m_impl->fetch(*ad);
    }
}

void Manager::addPlacement(const std::string& name, int x, int y, int width, int height)
{
    if (Ad* ad = m_impl->createAd(name))
    {
        ad->x = x;
        ad->y = y;
        // The size has to be in place before fetch(), which copies it into the request.
        ad->width = width;
        ad->height = height;
        m_impl->fetch(*ad);
    }
}

void Manager::setTargetingParams(const std::map<std::string, std::string>& params)
{
    m_impl->config.setTargetingParams(params);
}

void Manager::setPlacementTargetingParams(const std::string& name, const std::map<std::string, std::string>& params)
{
    if (!name.empty())
        m_impl->config.setPlacementTargetingParams(name, params);
}

void Manager::setTrackingParams(const std::string& name, const std::map<std::string, std::string>& params)
{
    // Replaces the whole earlier set; an unknown placement is ignored.
    if (Ad* ad = m_impl->find(name))
        ad->requester->setTrackingParams(params);
}

void Manager::startSession()
{
    m_impl->startSession();
}

bool Manager::showAd(const std::string& name)
{
    return m_impl->showAd(name);
}

void Manager::hideAd(const std::string& name)
{
    m_impl->hideAd(name);
}

void Manager::refresh(const std::string& name)
{
    m_impl->refresh(name);
}

void Manager::handleClick(const std::string& name)
{
    m_impl->handleClick(name);
}

void Manager::trackEvent(const std::string& name, int type, const std::string& id)
{
    m_impl->trackEvent(name, type, id);
}

const Ad* Manager::placement(const std::string& name) const
{
    // Null for an unknown name; otherwise the record stays owned by this manager and is valid as
    // long as it lives.
    return m_impl->find(name);
}

void Manager::setClockForTests(std::function<int64_t()> clock)
{
    // Changes only how elapsed time is measured, for stale ads and banner waits; the timers do not
    // ask this clock.
    m_impl->clock = std::move(clock);
}

} // namespace tmv::ads
