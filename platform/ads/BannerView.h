#pragma once

#include <functional>
#include <string>

// A banner ad view: its ad type, content size, place in its parent and the
// events of its ad. Ads come from the sandbox (AdSandbox.h).
namespace platform::ads
{

enum AdType
{
    kAdTypeBanner = 0,
    kAdTypeMediumRectangle = 1,
};

enum class BannerContentSize
{
    kPortrait,
    kLandscape,
    k320x50,
    k480x32,
};

struct AdSize
{
    float width = 0;
    float height = 0;
};

// Points of a content size; a medium rectangle is always 300 x 250.
AdSize SizeFromContentSizeIdentifier(BannerContentSize size, AdType type = kAdTypeBanner);

struct BannerViewDelegate
{
    // Answers whether the action may begin.
    std::function<bool(bool willLeaveApplication)> actionShouldBegin;
    std::function<void()> actionDidFinish;
    std::function<void()> didLoadAd;
    std::function<void(const std::string& error)> didFailToReceiveAd;
};

class BannerView
{
public:
    explicit BannerView(AdType type) : m_Type(type) {}
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdType Type() const { return m_Type; }
    BannerContentSize CurrentContentSize() const { return m_ContentSize; }
    void SetCurrentContentSize(BannerContentSize size) { m_ContentSize = size; }
    AdSize SizeThatFits() const { return SizeFromContentSizeIdentifier(m_ContentSize, m_Type); }

    float centerX = 0, centerY = 0;
    AdSize bounds;
    bool hidden = false;
    BannerViewDelegate delegate;

    // Asks the sandbox for an ad; its answer (didLoadAd or didFailToReceiveAd)
    // comes from DeliverDueAdAnswers.
    void RequestAd();
    bool HasAd() const { return m_Loaded; }
    // The user touches a loaded banner: its action begins when the delegate
    // agrees; false when there is no ad or the delegate refused.
    bool BeginAction(bool leavesApplication);
    // The action's full-screen page is closed.
    void FinishAction();

private:
    AdType m_Type;
    BannerContentSize m_ContentSize = BannerContentSize::kPortrait;
    bool m_Loaded = false;
    bool m_InAction = false;
};

} // namespace platform::ads
