#include "host/ads/AdBanner.h"

#include "engine/player/PlayerLoop.h"
#include "host/display/EngineHostInterface.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "host/start/EngineStart.h"
#include "platform/uikit/NotificationCenter.h"

#include "engine/base/Log.h"

namespace Orvex
{
namespace
{
using platform::ads::BannerContentSize;

bool IsPortraitOrientation(int orientation)
{
    return orientation == 1 || orientation == 2;
}
} // namespace

OrvexADBanner::OrvexADBanner(const TouchView* parent, int layout, platform::ads::AdType type)
    : m_View(std::make_unique<platform::ads::BannerView>(type)), m_Parent(parent), m_BannerLayout(layout)
{
    m_View->bounds = parent != nullptr ? platform::ads::AdSize{parent->width, parent->height} : platform::ads::AdSize{};
    ConnectDelegate();
    OrientBanner(GetRequestedOrientation());
    LayoutBannerNow();

    platform::uikit::NotificationCenter& center = platform::uikit::NotificationCenter::Default();
    center.AddObserver(this, kOrvexViewWillRotate, [this](const auto&) { m_View->hidden = true; });
    center.AddObserver(this, kOrvexViewDidRotate,
                       [this](const platform::uikit::Notification& notification)
                       {
                           if (m_ShowingBanner)
                               m_View->hidden = false;
                           if (notification.userInfo != nullptr)
                               OrientBanner(*static_cast<const int*>(notification.userInfo));
                           LayoutBannerNow();
                       });
    ExcludeViewFromTouches(&m_TouchView, 1);
    m_View->RequestAd();
}

OrvexADBanner::~OrvexADBanner()
{
    platform::uikit::NotificationCenter::Default().RemoveObserver(this);
    RemoveTouchExclusion(&m_TouchView);
    m_View->delegate = {};
}

void OrvexADBanner::ConnectDelegate()
{
    platform::ads::BannerViewDelegate& delegate = m_View->delegate;
    delegate.actionShouldBegin = [](bool willLeaveApplication)
    {
        if (!willLeaveApplication)
            SetApplicationPause(true);
        return true;
    };
    delegate.actionDidFinish = []
    {
        SetApplicationPause(false);
        NotifyBannerWasClicked();
    };
    delegate.didLoadAd = [] { NotifyBannerWasLoaded(); };
    delegate.didFailToReceiveAd = [this](const std::string& error)
    {
        PrintConsole("ADBannerView error: %s\n", error.c_str());
        m_ShowingBanner = false;
        LayoutBannerNow();
    };
}

void OrvexADBanner::LayoutBanner(int layout)
{
    m_BannerLayout = layout;
    LayoutBannerNow();
}

void OrvexADBanner::PositionForUserLayout(float x, float y)
{
    m_UserLayoutX = x;
    m_UserLayoutY = y;
    LayoutBannerNow();
}

void OrvexADBanner::ShowBanner(bool show)
{
    m_View->hidden = false;
    m_ShowingBanner = show;
    LayoutBannerNow();
}

void OrvexADBanner::OrientBanner(int orientation)
{
    const bool portrait = IsPortraitOrientation(orientation);
    const bool modern = GetOSVersionFlags().v4_2;
    if (portrait)
        m_View->SetCurrentContentSize(modern ? BannerContentSize::kPortrait : BannerContentSize::k320x50);
    else
        m_View->SetCurrentContentSize(modern ? BannerContentSize::kLandscape : BannerContentSize::k480x32);
}

float OrvexADBanner::LayoutX() const
{
    const float parentWidth = m_Parent != nullptr ? m_Parent->width : 0.0f;
    const float width = m_Parent != nullptr ? m_View->bounds.width : 0.0f;
    const bool rectangle = m_View->Type() == platform::ads::kAdTypeMediumRectangle;
    if (m_BannerLayout == kBannerUserLayout)
        return rectangle ? m_UserLayoutX : parentWidth / 2;
    if (!rectangle)
        return parentWidth / 2;
    switch ((m_BannerLayout >> 2) & 3)
    {
    case 0:
        return width / 2;
    case 1:
        return parentWidth - width / 2;
    case 2:
        return parentWidth / 2;
    default:
        return m_UserLayoutX;
    }
}

float OrvexADBanner::LayoutY() const
{
    const float parentHeight = m_Parent != nullptr ? m_Parent->height : 0.0f;
    const float height = m_Parent != nullptr ? m_View->bounds.height : 0.0f;
    if (!m_ShowingBanner)
        return parentHeight + height;
    if (m_BannerLayout == kBannerUserLayout)
        return m_UserLayoutY;
    const bool rectangle = m_View->Type() == platform::ads::kAdTypeMediumRectangle;
    switch (m_BannerLayout & (rectangle ? 3 : 1))
    {
    case 0:
        return height / 2;
    case 1:
        return parentHeight - height / 2;
    case 2:
        return parentHeight / 2;
    default:
        return m_UserLayoutY;
    }
}

void OrvexADBanner::LayoutBannerNow()
{
    // The size first: the centre is measured with the banner's own size.
    m_View->bounds = m_View->SizeThatFits();
    m_View->centerX = LayoutX();
    m_View->centerY = LayoutY();
    m_TouchView.width = m_View->bounds.width;
    m_TouchView.height = m_View->bounds.height;
    m_TouchView.originX = m_View->centerX - m_View->bounds.width / 2;
    m_TouchView.originY = m_View->centerY - m_View->bounds.height / 2;
}

} // namespace Orvex
