/*
 * Holds the frames, texts, images and visibility of the controls over a video ad, and changes them
 * as the player and the user act. Properties set the starting state, the start of the video
 * settles the countdown, and updates run it down and refresh the remaining time. While a skippable
 * ad counts down its skip label is shown, and the skip button takes its place afterwards. The
 * label's visibility also serves as the sign that the countdown is still running.
 */
#include "cloud/ads/VideoOverlay.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/loginui/Localization.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace tmv::ads
{

namespace
{

// Nearest whole second, halves up.
int roundSeconds(double seconds)
{
    // 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(seconds + 0.5));
}

} // namespace

std::string elapsedTimeText(int seconds)
{
    const int t = seconds < 0 ? 0 : seconds;
    char text[16];
    // 3725 seconds are 62 minutes and 5 seconds, shown as "2:05".
    std::snprintf(text, sizeof text, "%d:%02d", (t / 60) % 60, t % 60);
    return text;
}

VideoOverlay::VideoOverlay() : m_pad(interfaceIdiomIsIpad())
{
    m_skipLabel.image = pathToImage("ads_skip_empty_dim");
    m_adsLabel.text = tmv::loginui::localizedText("norvash_ads_label", "ADVERTISEMENT");
    // These images match m_skipIsClose being false at first; updateSkipImages changes nothing
    // while that flag stays the same.
    m_skipButton.image = pathToImage("ads_skip");
    m_skipButton.imageDown = pathToImage("ads_skip_down");
    m_linkButton.image = pathToImage("ads_gotobutton");
    m_linkButton.imageDown = pathToImage("ads_gotobutton_down");
    m_progress.labelFrame = m_pad ? Rect{0, 0, 60, 36} : Rect{0, 0, 40, 24};
}

void VideoOverlay::setFrame(const Rect& frame)
{
    m_frame = frame;
    const float W = frame.width;
    const float H = frame.height;
    // Frames are measured from the right and bottom edges. On a pad view of 1024 by 768 the skip
    // button starts at x 971 and the link button at 919, 693.
    if (m_pad)
    {
        m_skipButton.frame = {W - 53, 0, 53, 59};
        m_skipLabel.frame = {W - 53, 23, 30, 30};
        m_linkButton.frame = {W - 105, H - 75, 98, 75};
        m_adsLabel.frame = {0, H - 26, W, 26};
    }
    else
    {
        m_skipButton.frame = {W - 35, 0, 35, 39};
        m_skipLabel.frame = {W - 35, 15, 20, 20};
        m_linkButton.frame = {W - 70, H - 50, 65, 50};
        m_adsLabel.frame = {0, H - 18, W, 20};
    }
    updateProgressViewFrame(frame);
}

void VideoOverlay::updateProgressViewFrame(const Rect& frame)
{
    const float W = frame.width;
    const float height = m_pad ? 62.0f : 41.0f;
    // A hidden bar lies just below the bottom edge: in a phone view 320 high, y is 279 when shown
    // and 320 when hidden.
    const float y = m_shouldShowProgress ? m_frame.height - height : m_frame.height;
    if (m_pad)
        m_progress.frame = m_linkDisabled ? Rect{23, y, W - 46, height} : Rect{23, y, W - 158, height};
    else
        m_progress.frame = m_linkDisabled ? Rect{15, y, W - 30, height} : Rect{15, y, W - 105, height};
    m_progressTarget = m_progress.frame;
    layoutProgressView();
}

void VideoOverlay::layoutProgressView()
{
    // A default bar is a few points high; it sits centred on the label.
    constexpr float BAR_HEIGHT = 2;
    // On a phone the bar starts at 40 + 15 = 55 and y is (24 - 2) / 2 = 11, both relative to the
    // progress view. A view 375 wide leaves a bar of 320.
    const float x = m_progress.labelFrame.width + (m_pad ? 23.0f : 15.0f);
    const float y = std::floor((m_progress.labelFrame.height - BAR_HEIGHT) / 2);
    m_progress.barFrame = {x, y, std::floor(m_progress.frame.width - x), BAR_HEIGHT};
}

void VideoOverlay::setProperties(const std::string& json)
{
    // Back to the defaults first, so that nothing from earlier properties carries over when a key
    // is absent.
    m_skippable = true;
    m_skipCountdownSecs = 0;
    m_linkDisabled = false;
    m_showAdsLabel = false;
    bool rewardable = false;
    if (!json.empty())
    {
        // The keys are read in this order, so an exception at one value leaves the later ones at
        // their defaults.
        try
        {
            util::JSON properties;
            properties.parse(json);
            if (properties.hasKey("userClosable"))
                m_skippable = properties.getBool("userClosable");
            if (properties.hasKey("minViewTimeSeconds"))
                m_skipCountdownSecs = properties.getInt("minViewTimeSeconds");
            if (properties.hasKey("linkDisabled"))
                m_linkDisabled = properties.getBool("linkDisabled");
            if (properties.hasKey("rewardable"))
                rewardable = properties.getBool("rewardable");
            // Its presence alone shows the label.
            m_showAdsLabel = properties.hasKey("showAdsLabel");
        }
        catch (const std::exception&)
        {
            // What was read before the bad value stays.
        }
    }
    // A rewardable ad gets the close images in place of the skip images.
    updateSkipImages(rewardable);
    updateControls();
    updateProgressViewFrame(m_frame);
}

void VideoOverlay::updateSkipImages(bool close)
{
    if (close == m_skipIsClose)
        return;
    m_skipIsClose = close;
    m_skipButton.image = pathToImage(close ? "ads_close" : "ads_skip");
    m_skipButton.imageDown = pathToImage(close ? "ads_close_down" : "ads_skip_down");
}

void VideoOverlay::updateControls()
{
    m_linkButton.hidden = m_linkDisabled;
    m_adsLabel.hidden = !m_showAdsLabel;
    // An ad that cannot be skipped shows neither the countdown nor the button.
    if (!m_skippable)
    {
        m_skipLabel.hidden = true;
        m_skipButton.hidden = true;
        return;
    }
    if (m_skipCountdownSecs <= 0)
    {
        m_skipLabel.hidden = true;
        m_skipButton.hidden = false;
    }
    else
    {
        m_skipLabel.hidden = false;
        m_skipLabel.text = std::to_string(m_skipCountdownSecs);
        m_skipButton.hidden = true;
    }
}

void VideoOverlay::onStart(double duration)
{
    if (!m_skippable)
        return;
    const int seconds = roundSeconds(duration);
    // The wait cannot outlast the video: a minimum of 30 with a video of 14.6 seconds becomes 15.
    // A duration of 0 brings the wait to 0, and the button is offered at once.
    if (m_skipCountdownSecs > 0 && seconds < m_skipCountdownSecs)
        m_skipCountdownSecs = seconds;
    const bool offer = m_skipCountdownSecs < 1;
    m_skipLabel.hidden = offer;
    m_skipButton.hidden = !offer;
    if (!offer)
        m_skipLabel.text = std::to_string(m_skipCountdownSecs);
}

void VideoOverlay::onUpdate(double elapsed, double duration)
{
    m_progress.timeText = elapsedTimeText(roundSeconds(duration - elapsed));
    m_progress.progress = duration > 0 ? static_cast<float>(elapsed / duration) : 0.0f;
    if (m_skippable && !m_skipLabel.hidden)
    {
        // With a countdown of 5, the label still reads 1 at 4.4 seconds; at 4.5 the elapsed time
        // rounds to 5 and the button takes over.
        const int remaining = m_skipCountdownSecs - roundSeconds(elapsed);
        if (remaining < 1)
        {
            m_skipLabel.hidden = true;
            m_skipButton.hidden = false;
        }
        else
        {
            m_skipLabel.text = std::to_string(remaining);
        }
    }
}

void VideoOverlay::onTap(bool playing)
{
    if (!playing)
        return;
    m_shouldShowProgress = !m_shouldShowProgress;
    if (m_shouldShowProgress)
    {
        m_progress.hidden = false;
        m_progressTarget.y = m_frame.height - m_progress.frame.height;
    }
    else
    {
        m_progressTarget.y = m_frame.height;
    }
    // The view layer animates to the target; the model is there at once.
    m_progress.frame = m_progressTarget;
    m_progress.hidden = !m_shouldShowProgress;
}

void VideoOverlay::onHidden()
{
    // After a link was opened the rest of the countdown is waived, and the button appears whatever
    // m_skippable says. onUpdate leaves it there because the label is now hidden.
    if (!m_didOpenLink)
        return;
    m_skipLabel.hidden = true;
    m_skipButton.hidden = false;
}

void VideoOverlay::onEnd()
{
    m_skipLabel.hidden = true;
    m_adsLabel.hidden = true;
    m_skipButton.hidden = true;
    m_linkButton.hidden = true;
    // The flag lets the bar move down only once, so a repeated onEnd does not push it further.
    if (m_shouldShowProgress)
    {
        m_progress.frame.y += m_progress.frame.height;
        m_progressTarget = m_progress.frame;
        m_shouldShowProgress = false;
    }
    m_progress.hidden = true;
    // The link button and ad label come back only through updateControls, so an overlay used again
    // needs its properties set again.
    m_didOpenLink = false;
}

void VideoOverlay::enableSkipButton()
{
    m_skippable = true;
    m_skipCountdownSecs = 0;
    updateControls();
}

void VideoOverlay::skipTapped()
{
    if (m_delegate)
        m_delegate->onSkipped();
}

void VideoOverlay::linkTapped()
{
    // Set before the delegate runs, so an onHidden raised during that call already sees it.
    m_didOpenLink = true;
    if (m_delegate)
        m_delegate->onLinkTapped();
}

} // namespace tmv::ads
