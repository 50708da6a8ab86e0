#pragma once

// The shell's banner ad: one banner view placed over the game view at an
// edge, a corner, the centre or a chosen point, re-placed when the view
// rotates. Its events reach scripts as deferred notifications and the game
// is paused while the banner's action covers it.

#include "host/input/TouchInput.h"
#include "platform/ads/BannerView.h"

#include <memory>

namespace Orvex
{

// Posted by the main view around a rotation; the user info of the "did"
// notification is the new orientation code (a const int*), or null.
inline constexpr const char* kOrvexViewWillRotate = "kOrvexViewWillRotate";
inline constexpr const char* kOrvexViewDidRotate = "kOrvexViewDidRotate";

// Placement code -1: the centre is the point given to PositionForUserLayout.
// Otherwise bits 0-1 place it vertically (0 top, 1 bottom, 2 centre, 3 the
// point) and bits 2-3 horizontally (0 left, 1 right, 2 centre, 3 the point);
// an ordinary banner uses only bit 0 and is always centred horizontally.
inline constexpr int kBannerUserLayout = -1;

class OrvexADBanner
{
public:
    // The parent (the game view) must outlive the banner; null places it in nothing.
    OrvexADBanner(const TouchView* parent, int layout, platform::ads::AdType type = platform::ads::kAdTypeBanner);
    ~OrvexADBanner();
    OrvexADBanner(const OrvexADBanner&) = delete;
    OrvexADBanner& operator=(const OrvexADBanner&) = delete;

    void LayoutBanner(int layout);
    void PositionForUserLayout(float x, float y);
    void ShowBanner(bool show);

    bool AdVisible() const { return m_ShowingBanner; }
    const platform::ads::BannerView& View() const { return *m_View; }
    platform::ads::BannerView& View() { return *m_View; }

    float LayoutX() const;
    float LayoutY() const;
    void OrientBanner(int orientation);
    void LayoutBannerNow();

private:
    void ConnectDelegate();

    std::unique_ptr<platform::ads::BannerView> m_View;
    const TouchView* m_Parent;
    TouchView m_TouchView; // the banner's frame as touch input sees it
    float m_UserLayoutX = 0, m_UserLayoutY = 0;
    int m_BannerLayout;
    bool m_ShowingBanner = false;
};

} // namespace Orvex
