/*
 * Takes a full-screen ad through load, presentation and close. Load records the sandbox's answer,
 * PresentFrom needs a loaded ad that is not already shown, and Close spends it, so another Load
 * must succeed before the next presentation. The destructor cancels queued answers because they
 * capture this.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdSandbox.h"

namespace platform::ads
{

InterstitialAd::~InterstitialAd()
{
    CancelAdAnswers(this);
}

void InterstitialAd::Load()
{
    QueueAdAnswer(this, "interstitial",
                  [this](bool filled)
                  {
                      m_Loaded = filled;
                      if (filled)
                      {
                          if (delegate.didLoad)
                              delegate.didLoad();
                      }
                      else if (delegate.didFail)
                          delegate.didFail(GetAdSandbox().unavailableText);
                  });
}

bool InterstitialAd::PresentFrom(const AdPresenter& presenter)
{
    if (!m_Loaded || m_Presented)
        return false;
    m_Presented = true;
    // The presenter is kept so that Close uncovers the same view that was covered here.
    m_Presenter = presenter;
    if (m_Presenter.cover)
        m_Presenter.cover();
    return true;
}

void InterstitialAd::Close()
{
    if (!m_Presented)
        return;
    // Both flags drop before the callbacks run, so a nested Close returns at once.
    m_Presented = false;
    m_Loaded = false;
    // Copied first: the delegate may replace this ad.
    const AdPresenter presenter = m_Presenter;
    const std::function<void()> finished = delegate.actionDidFinish;
    if (presenter.uncover)
        presenter.uncover();
    if (finished)
        finished();
}

} // namespace platform::ads
