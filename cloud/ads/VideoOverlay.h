#pragma once

// The controls over a playing video ad: a skip button offered after a
// minimum viewing time (a countdown label until then), a link button, an
// "ADVERTISEMENT" label (in the SDK's texts of the player's language) along
// the bottom and a progress bar with the
// remaining time that slides up when the video is tapped. Controls are
// state (frames, visibility, texts, images) for the view layer to draw.
// Main thread only.

#include "cloud/ads/internal/Presentation.h"

#include <string>

namespace tmv::ads
{

using internal::Rect;

struct OverlayControl
{
    Rect frame;
    bool hidden = true;
    std::string text;
    std::string image;     // normal
    std::string imageDown; // highlighted
};

// The progress bar: its time label and progress.
struct ProgressControl
{
    Rect frame;
    bool hidden = true;
    std::string timeText;
    float progress = 0;
    Rect labelFrame;
    Rect barFrame;
};

// "m:ss" of whole seconds: negative values count as 0, minutes wrap at 60.
std::string elapsedTimeText(int seconds);

class VideoOverlay
{
public:
    class Delegate
    {
    public:
        virtual void onSkipped() = 0;
        virtual void onLinkTapped() = 0;

    protected:
        ~Delegate() = default;
    };

    static constexpr float PROGRESS_ANIMATION_SECONDS = 0.5f;

    VideoOverlay();

    void setDelegate(Delegate* delegate) { m_delegate = delegate; }
    void setFrame(const Rect& frame);
    // JSON: "userClosable", "minViewTimeSeconds", "linkDisabled",
    // "rewardable", "showAdsLabel".
    void setProperties(const std::string& json);

    // The player's notifications.
    void onStart(double duration);
    void onUpdate(double elapsed, double duration);
    void onTap(bool playing);
    void onHidden();
    void onEnd();
    void enableSkipButton();

    // The user's taps on the buttons.
    void skipTapped();
    void linkTapped();

    const Rect& frame() const { return m_frame; }
    const OverlayControl& skipLabel() const { return m_skipLabel; }
    const OverlayControl& skipButton() const { return m_skipButton; }
    const OverlayControl& linkButton() const { return m_linkButton; }
    const OverlayControl& adsLabel() const { return m_adsLabel; }
    const ProgressControl& progressView() const { return m_progress; }
    // The frame the progress bar is animating to.
    const Rect& progressTarget() const { return m_progressTarget; }
    bool skippable() const { return m_skippable; }
    int skipCountdown() const { return m_skipCountdownSecs; }

private:
    void updateControls();
    void updateSkipImages(bool close);
    void updateProgressViewFrame(const Rect& frame);
    void layoutProgressView();

    Delegate* m_delegate = nullptr;
    Rect m_frame;
    bool m_pad;
    bool m_linkDisabled = false;
    bool m_skippable = true;
    bool m_showAdsLabel = false;
    int m_skipCountdownSecs = 0;
    bool m_shouldShowProgress = false;
    bool m_didOpenLink = false;
    bool m_skipIsClose = false;
    OverlayControl m_skipLabel;
    OverlayControl m_adsLabel;
    OverlayControl m_skipButton;
    OverlayControl m_linkButton;
    ProgressControl m_progress;
    Rect m_progressTarget;
};

} // namespace tmv::ads
