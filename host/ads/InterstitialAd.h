#pragma once

// The shell's full-screen ad: shown over the main view, which pauses the
// game until the main view appears again; replaced after use when
// auto-reload is set and after every failure.

#include "host/plugins/PluginHooks.h"
#include "platform/ads/InterstitialAd.h"

#include <memory>

namespace Orvex
{

class OrvexInterstitialAd
{
public:
    enum CoverState
    {
        kIdle = 0,
        kShown = 1,    // presentation asked for
        kCovering = 2, // the main view disappeared behind the ad
    };

    explicit OrvexInterstitialAd(bool autoReload);
    ~OrvexInterstitialAd();
    OrvexInterstitialAd(const OrvexInterstitialAd&) = delete;
    OrvexInterstitialAd& operator=(const OrvexInterstitialAd&) = delete;

    // False when there is no loaded ad to show.
    bool Show();
    void UnloadAD();
    void ReloadAD();

    // Null after unloading.
    platform::ads::InterstitialAd* View() { return m_View.get(); }
    static CoverState GetCoverState();

private:
    void CreateAd();

    std::unique_ptr<platform::ads::InterstitialAd> m_View;
    // Ads replaced from inside their own delegate calls are deleted later.
    std::unique_ptr<platform::ads::InterstitialAd> m_Retired;
    MainViewControllerListener m_Listener;
    bool m_AutoReload;
};

// The view controller presenting ads: covering posts the main view's
// disappearance, uncovering its reappearance.
platform::ads::AdPresenter MainViewAdPresenter();

} // namespace Orvex
