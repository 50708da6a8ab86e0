#include "host/ads/InterstitialAd.h"

#include "engine/player/PlayerLoop.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "platform/uikit/NotificationCenter.h"

#include "engine/base/Log.h"

namespace Orvex
{
namespace
{
OrvexInterstitialAd::CoverState g_CoverState = OrvexInterstitialAd::kIdle;
} // namespace

platform::ads::AdPresenter MainViewAdPresenter()
{
    platform::ads::AdPresenter presenter;
    presenter.cover = []
    {
        platform::uikit::NotificationCenter& center = platform::uikit::NotificationCenter::Default();
        center.Post(kOrvexMainViewWillDisappear);
        center.Post(kOrvexMainViewDidDisappear);
    };
    presenter.uncover = []
    {
        platform::uikit::NotificationCenter& center = platform::uikit::NotificationCenter::Default();
        center.Post(kOrvexMainViewWillAppear);
        center.Post(kOrvexMainViewDidAppear);
    };
    return presenter;
}

OrvexInterstitialAd::OrvexInterstitialAd(bool autoReload) : m_AutoReload(autoReload)
{
    m_Listener.viewDidDisappear = [](const platform::uikit::Notification&)
    {
        if (g_CoverState != kShown)
            return;
        SetApplicationPause(true);
        g_CoverState = kCovering;
    };
    m_Listener.viewWillAppear = [](const platform::uikit::Notification&)
    {
        if (g_CoverState != kCovering)
            return;
        SetApplicationPause(false);
        g_CoverState = kIdle;
    };
    RegisterMainViewControllerListener(m_Listener);
    CreateAd();
}

OrvexInterstitialAd::~OrvexInterstitialAd()
{
    UnregisterMainViewControllerListener(m_Listener);
    if (m_View != nullptr)
        m_View->delegate = {};
}

OrvexInterstitialAd::CoverState OrvexInterstitialAd::GetCoverState()
{
    return g_CoverState;
}

bool OrvexInterstitialAd::Show()
{
    if (m_View == nullptr || !m_View->Loaded())
        return false;
    g_CoverState = kShown;
    return m_View->PresentFrom(MainViewAdPresenter());
}

void OrvexInterstitialAd::UnloadAD()
{
    if (m_View == nullptr)
        return;
    m_View->delegate = {};
    m_Retired = std::move(m_View);
}

void OrvexInterstitialAd::ReloadAD()
{
    UnloadAD();
    CreateAd();
}

void OrvexInterstitialAd::CreateAd()
{
    m_View = std::make_unique<platform::ads::InterstitialAd>();
    platform::ads::InterstitialAdDelegate& delegate = m_View->delegate;
    delegate.actionShouldBegin = [](bool) { return true; };
    delegate.didFail = [this](const std::string& error)
    {
        PrintConsole("ADInterstitialAd error: %s\n", error.c_str());
        ReloadAD();
    };
    const auto used = [this]
    {
        if (m_AutoReload)
            ReloadAD();
        else
            UnloadAD();
    };
    delegate.didUnload = used;
    delegate.actionDidFinish = used;
    delegate.didLoad = [] { NotifyInterstitialWasLoaded(); };
    m_View->Load();
}

} // namespace Orvex
