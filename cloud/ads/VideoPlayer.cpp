/*
 * Plays one video ad through the framework player, with an optional overlay and an optional end
 * card page. Loading only notes the address; presenting starts the framework player, and its first
 * playing notice starts the update timer and the start events. A finish, skip or failure ends in
 * one place, which either shows the end card or records the result and dismisses. The actual
 * closing is posted to the event queue, and the listener hears of the end after it.
 */
#include "cloud/ads/VideoPlayer.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/internal/AdWebViewController.h"
#include "cloud/core/tasks/Timer.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/VideoPlayer.h"
#include "cloud/framework/pf/WebViewScript.h"

#include <memory>
#include <optional>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/VideoPlayer";

// The last player presented; main thread only.
VideoPlayer* g_onScreen = nullptr;

} // namespace

// Reference-counted, so that a posted closing can keep it alive after its VideoPlayer is gone. The
// owner and listener are plain pointers that detach() clears, and calls to the listener are made
// only while it is set.
class VideoPlayer::Impl final : public lang::Object,
                                private pf::VideoPlayerListener,
                                private VideoOverlay::Delegate,
                                private internal::AdWebViewDelegate
{
public:
    explicit Impl(VideoPlayer* owner) : m_owner(owner), m_player(new pf::VideoPlayer)
    {
        m_player->addListener(this);
        m_updateTimer.setCallback([this] { onUpdateTimer(); });
    }

    ~Impl() override
    {
        // The framework player is reference-counted and may outlast this object, so it must forget
        // the listener first.
        m_player->removeListener(this);
        fullyStop();
    }

    // The owner is going: nothing more reaches its listener.
    void detach()
    {
        m_listener = nullptr;
        m_owner = nullptr;
        if (m_presented)
        {
            // Cleared before close(), so that an end notice raised by the closing is ignored in
            // onVideoEnd.
            m_presented = false;
            m_player->close();
        }
        fullyStop();
    }

    bool load(const std::string& url)
    {
        // A new address is taken only after a failure or once fullyStop has put the state back to
        // NotLoaded.
        if (m_state == Loading || m_state == Ready)
            return false;
        // An absolute local path is accepted besides a web address.
        if (url.empty() || (url[0] != '/' && !isWebAddress(url)))
        {
            LANG_LOG(TAG, lang::log::ERROR, "%s", "Failed to create an NSURL for the given resource");
            return false;
        }
        m_url = url;
        // Nothing is fetched yet: present() hands the address to the framework player, and Ready
        // comes with the first playing notice.
        m_state = Loading;
        // Reset for each load, so that each presented video reports its impression and start once.
        m_started = false;
        return true;
    }

    void setMode(int mode, const std::string& properties)
    {
        if (mode == ControlsOverlay)
        {
            // An existing overlay is kept and only its properties are replaced; a mode other than
            // ControlsOverlay removes it.
            if (!m_overlay)
            {
                m_overlay = std::make_unique<VideoOverlay>();
                m_overlay->setDelegate(this);
                m_overlay->setFrame(screenFrame());
            }
            m_overlay->setProperties(properties);
        }
        else if (m_overlay)
        {
            m_overlay->setDelegate(nullptr);
            m_overlay.reset();
        }
    }

    void loadEndCard(const std::string& content, const std::string& standard)
    {
        // Also clears m_showEndCard, so the new card is not shown before its own page has loaded.
        destroyEndCard();
        m_endCard = std::make_unique<internal::AdWebViewController>(static_cast<internal::AdWebViewDelegate*>(this), true);
        m_endCard->setRichMediaStandard(standard);
        // For "mraid" the content is HTML markup; for other standards it is the address of a page.
        if (standard == "mraid")
        {
            m_endCard->loadHTML(content, "");
        }
        else if (isWebAddress(content))
        {
            m_endCard->load(content);
        }
        else
        {
            // An end card is a page of the ad's server, never a local file.
            LANG_LOG(TAG, lang::log::ERROR, "%s", "Refused an end card that is not a web address");
            // Goes the same way as a page that failed to load: the listener is told, and the card
            // stays unused.
            onWebViewPageLoaded(false);
        }
    }

    void present()
    {
        if (m_presented)
            return;
        if (m_state == NotLoaded || m_state == Failed)
        {
            LANG_LOG(TAG, lang::log::ERROR, "%s", "Show without load");
            return;
        }
        m_endCardIsVisible = false;
        // Set before playback begins, because a playing notice or a failure counts as part of a
        // presentation only when this is true.
        m_presented = true;
        m_spinner = m_state != Ready;
        m_player->setVideo(m_url, 0.0f);
        if (!m_player->playPlayList())
        {
            // Ends in dismiss(), so m_presented is false again when this returns.
            loadingFailed();
            return;
        }
        m_player->show();
    }

    void dismiss()
    {
        if (!m_presented)
            return;
        // Changes at once while the closing follows later, so a second dismiss() does nothing and
        // late player notices are ignored.
        m_presented = false;
        closeLater();
    }

    float percentCompleted()
    {
        const double duration = durationSeconds();
        // 7.5 of 30 seconds gives 25; a duration of 0 gives 0 instead of a division by zero.
        return duration > 0 ? static_cast<float>(currentSeconds() / duration) * 100.0f : 0.0f;
    }

    void tap()
    {
        if (m_overlay)
            m_overlay->onTap(m_playing);
    }

    VideoPlayer* m_owner;
    VideoPlayer::Listener* m_listener = nullptr;
    lang::Ptr<pf::VideoPlayer> m_player;
    std::unique_ptr<VideoOverlay> m_overlay;
    std::unique_ptr<internal::AdWebViewController> m_endCard;
    tmv::Timer m_updateTimer;
    std::string m_url;
    LoadState m_state = NotLoaded;
    bool m_presented = false;
    bool m_spinner = false;
    bool m_playing = false;
    bool m_started = false;
    // True once the end card's page has loaded; cleared when the card is presented or destroyed.
    bool m_showEndCard = false;
    bool m_endCardIsVisible = false;
    // How many quartile events have been sent, from 0 to 3; it also tells which one is due next.
    int m_quartile = 0;
    // The video-ended report, sent once the player has closed.
    std::optional<std::pair<bool, float>> m_pendingEnd;
    // Position and duration of the item that just ended.
    std::optional<std::pair<double, double>> m_endedAt;

private:
    static Rect screenFrame()
    {
        // Pixels divided by the density: 1136 pixels at a density of 2 give a width of 568.
        return {0, 0, static_cast<float>(getScreenWidthPixels()) / getDensityScale(),
                static_cast<float>(getScreenHeightPixels()) / getDensityScale()};
    }

    double currentSeconds()
    {
        // Once an item has ended, the values from its end notice replace the player's own, so the
        // final percentage belongs to that item.
        return m_endedAt ? m_endedAt->first : m_player->currentPlaybackTime();
    }

    double durationSeconds()
    {
        return m_endedAt ? m_endedAt->second : m_player->duration();
    }

    void signalTrackEvent(const std::string& event)
    {
        if (m_listener)
            m_listener->onVideoTrackEvent(m_owner, event);
    }

    void startPlaying()
    {
        // A repeated playing notice must not restart the countdown or send the start events again.
        if (m_started)
            return;
        m_started = true;
        m_spinner = false;
        m_playing = true;
        // Before doUpdate(), because the overlay's update counts down from the value that onStart
        // settles.
        if (m_overlay)
            m_overlay->onStart(durationSeconds());
        doUpdate();
        m_updateTimer.start(1);
        signalTrackEvent("Impression");
        signalTrackEvent("start");
    }

    void onUpdateTimer()
    {
        if (!m_playing)
            return;
        doUpdate();
        // Each tick starts the next one, so a tick that finds m_playing false ends the chain.
        m_updateTimer.start(1);
    }

    void doUpdate()
    {
        const double current = currentSeconds();
        const double duration = durationSeconds();
        if (duration > 0)
        {
            const float p = static_cast<float>(current / duration) * 100.0f;
            const char* event = nullptr;
            // Each event needs its own range and the event before it. With m_quartile 0, 24.9
            // percent sends nothing, 25 sends firstQuartile, and later ticks below 50 send nothing
            // more. The end itself is reported in handleVideoEnd.
            if (m_quartile == 0 && p >= 25 && p < 50)
                event = "firstQuartile";
            else if (m_quartile == 1 && p >= 50 && p < 75)
                event = "midpoint";
            else if (m_quartile == 2 && p >= 75 && p < 100)
                event = "thirdQuartile";
            if (event)
            {
                ++m_quartile;
                signalTrackEvent(event);
            }
        }
        if (m_overlay)
            m_overlay->onUpdate(current, duration);
    }

    void loadingFailed()
    {
        m_state = Failed;
        // A failure outside a presentation only changes the state; there is no end to report.
        if (m_presented)
            handleVideoEnd(true, false, 0.0f);
    }

    void handleVideoEnd(bool failed, bool skipped, float percent)
    {
        m_playing = false;
        m_updateTimer.stop();
        if (failed)
            signalTrackEvent("Error");
        else if (percent >= COMPLETION_THRESHOLD)
            signalTrackEvent("complete");
        // With an end card the presentation goes on: m_presented stays true and the end report
        // waits until the card is closed.
        if (!skipped && m_showEndCard && percent >= COMPLETION_THRESHOLD)
        {
            presentEndCard();
            return;
        }
        // Stored before dismissing, because finishDismissal sends it. A plain dismiss() stores
        // nothing, so the listener gets no end report.
        m_pendingEnd = std::make_pair(failed, percent);
        dismiss();
    }

    void presentEndCard()
    {
        if (!m_showEndCard || !m_endCard)
            return;
        // Cleared first, so that the end handling after the card closes goes on to dismissal and
        // not back to the card.
        m_showEndCard = false;
        m_endCardIsVisible = true;
        m_endCard->present();
    }

    // The framework player is closed outside its own announcements.
    void closeLater()
    {
        // This reference keeps the object alive until the task has run, even if the VideoPlayer is
        // destroyed meanwhile.
        lang::Ptr<Impl> self(this);
        lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                    [self]
                                                    {
                                                        // If present() was called again before the task ran,
                                                        // the player is in use and is not closed.
                                                        if (!self->m_presented)
                                                            self->finishDismissal();
                                                    }));
    }

    void finishDismissal()
    {
        if (m_player->screen())
            m_player->close();
        // Before the report, so that a listener finds the state NotLoaded and can load the next
        // video from inside onVideoEnded.
        fullyStop();
        if (m_pendingEnd)
        {
            // Copied out and cleared before the call, so that a listener starting another video
            // does not leave the old result behind.
            const auto [failed, percent] = *m_pendingEnd;
            m_pendingEnd.reset();
            if (m_listener)
                m_listener->onVideoEnded(m_owner, failed, percent);
        }
    }

    void fullyStop()
    {
        m_playing = false;
        m_spinner = false;
        m_updateTimer.stop();
        if (m_overlay)
            m_overlay->onEnd();
        // Reached from the destructor, detach() and finishDismissal, possibly more than once for
        // one video, so each step here can be repeated without effect.
        m_state = NotLoaded;
        m_quartile = 0;
        m_endedAt.reset();
        destroyEndCard();
    }

    void destroyEndCard()
    {
        if (m_endCard)
        {
            // Detached first, so that a hidden notice raised while the card is torn down does not
            // come back here.
            m_endCard->setDelegate(nullptr);
            m_endCard.reset();
        }
        m_showEndCard = false;
        m_endCardIsVisible = false;
    }

    // --- the framework player ---

    void onVideoStart(pf::VideoPlayer*, const pf::VideoPlayerPlayListItem&) override {}

    void onVideoPlaying(pf::VideoPlayer*, const pf::VideoPlayerPlayListItem&) override
    {
        m_state = Ready;
        // Playback noticed after a dismissal makes the state Ready but sends no start events.
        if (m_presented)
            startPlaying();
    }

    void onVideoClosed(pf::VideoPlayer*) override {}

    void onVideoEnd(pf::VideoPlayer*, const pf::VideoPlayerPlayListItem&, int reason, float position,
                    float duration) override
    {
        // Ends that follow from a dismissal are dropped here; their result is already settled.
        if (!m_presented)
            return;
        // Recorded before percentCompleted() and doUpdate(), which both read it.
        m_endedAt = std::make_pair(static_cast<double>(position), static_cast<double>(duration));
        if (reason == pf::VideoPlayerListener::END_FINISHED)
        {
            const float percent = percentCompleted();
            doUpdate();
            handleVideoEnd(false, false, percent);
        }
        else if (reason == pf::VideoPlayerListener::END_USER_EXITED)
        {
            // Leaving the player counts as a skip, so no end card follows.
            handleVideoEnd(false, true, percentCompleted());
        }
        else
        {
            m_state = Failed;
            handleVideoEnd(true, false, percentCompleted());
        }
    }

    void onPlayListEnd(pf::VideoPlayer*, const std::vector<pf::VideoPlayerPlayListItem>&) override {}
    void onExtraButton(pf::VideoPlayer*, const std::string&) override {}
    void onCuePoints(pf::VideoPlayer*, const std::vector<CuePoint>&) override {}

    // --- the overlay ---

    void onSkipped() override
    {
        // After the first skip m_presented is false, so a second tap is not reported.
        if (!m_presented)
            return;
        const float percent = percentCompleted();
        signalTrackEvent("skip");
        handleVideoEnd(false, true, percent);
    }

    void onLinkTapped() override
    {
        if (m_listener)
            m_listener->onCustomControlClicked(m_owner, "link", percentCompleted());
    }

    // --- the end card ---

    void onWebViewPageLoaded(bool success) override
    {
        // The card is shown only if this arrived with success before the video ended.
        m_showEndCard = success;
        if (m_listener)
            m_listener->onEndCardReady(m_owner, success);
    }

    void onWebViewLinkClicked(const std::string& url) override
    {
        // The listener gets the decoded address; one that is empty after decoding is not reported.
        const std::string decoded = pf::percentDecode(url);
        if (!decoded.empty() && m_listener)
            m_listener->onEndCardClick(m_owner, decoded);
    }

    void onNorvashTrackEvent(const std::string& type, const std::string& id) override
    {
        if (m_listener)
            m_listener->onEndCardTrackEvent(m_owner, type, id);
    }

    void onWebViewHidden() override
    {
        // The end card closed: the video is over at its end.
        if (m_endCardIsVisible && m_presented)
        {
            // Cleared before the end handling, so a second hidden notice is ignored.
            m_endCardIsVisible = false;
            handleVideoEnd(false, false, 100.0f);
        }
    }

    void onWebViewExpanded() override {}
    void onWebViewCollapsed() override {}
};

VideoPlayer::VideoPlayer() : m_impl(new Impl(this)) {}

VideoPlayer::~VideoPlayer()
{
    // Otherwise onScreen() would read a destroyed player.
    if (g_onScreen == this)
        g_onScreen = nullptr;
    // A posted closing may still hold the Impl, so its destructor may not run now; detaching cuts
    // the link to this object at once.
    m_impl->detach();
}

void VideoPlayer::setListener(Listener* listener)
{
    m_impl->m_listener = listener;
}

bool VideoPlayer::load(const std::string& url)
{
    return m_impl->load(url);
}

void VideoPlayer::loadEndCard(const std::string& content, const std::string& richMediaStandard)
{
    m_impl->loadEndCard(content, richMediaStandard);
}

void VideoPlayer::setMode(int mode, const std::string& properties)
{
    m_impl->setMode(mode, properties);
}

void VideoPlayer::present()
{
    m_impl->present();
    // The presentation may have been refused or have failed already, and then the previous entry
    // stays.
    if (m_impl->m_presented)
        g_onScreen = this;
}

void VideoPlayer::dismiss()
{
    m_impl->dismiss();
}

float VideoPlayer::percentCompleted()
{
    return m_impl->percentCompleted();
}

void VideoPlayer::tap()
{
    m_impl->tap();
}

VideoPlayer::LoadState VideoPlayer::loadState() const
{
    return m_impl->m_state;
}

bool VideoPlayer::presented() const
{
    return m_impl->m_presented;
}

bool VideoPlayer::spinnerTurning() const
{
    return m_impl->m_spinner;
}

VideoOverlay* VideoPlayer::overlay()
{
    return m_impl->m_overlay.get();
}

internal::AdWebViewController* VideoPlayer::endCard()
{
    return m_impl->m_endCard.get();
}

const platform::VideoFrame* VideoPlayer::currentFrame()
{
    return m_impl->m_player->currentFrame();
}

VideoPlayer* VideoPlayer::onScreen()
{
    // A dismissed player stays in g_onScreen until another replaces it or it is destroyed, so
    // presented() decides whether it counts.
    return g_onScreen != nullptr && g_onScreen->presented() ? g_onScreen : nullptr;
}

void installMraidVideoPlayer()
{
    internal::setMraidVideoLauncher(
        [](const std::string& url, const std::string& properties)
        {
            // One page video at a time; a new one replaces the last. Never
            // destroyed: the process's exit must not tear down a player.
            static auto* current = new lang::Ptr<VideoPlayer>();
            // dismiss() posts the closing with its own reference to the Impl, so the old player is
            // still closed after the assignment below lets go of it.
            if (*current)
                (*current)->dismiss();
            *current = new VideoPlayer;
            (*current)->setMode(VideoPlayer::ControlsOverlay, properties);
            // If the address is refused, the new player stays unpresented and is kept until the
            // next launch replaces it.
            if ((*current)->load(url))
                (*current)->present();
        });
}

} // namespace tmv::ads
