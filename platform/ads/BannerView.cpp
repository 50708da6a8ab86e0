/*
 * Runs a banner's ad through request, answer and user action. RequestAd queues a callback that
 * records the outcome and then tells the delegate; BeginAction and FinishAction bracket the action
 * of a loaded banner. The callback holds this, so the destructor cancels it.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdSandbox.h"

namespace platform::ads
{

AdSize SizeFromContentSizeIdentifier(BannerContentSize size, AdType type)
{
    // The type is tested first, so a medium rectangle ignores its content size.
    if (type == kAdTypeMediumRectangle)
        return {300, 250};
    switch (size)
    {
    case BannerContentSize::kPortrait:
    case BannerContentSize::k320x50:
        return {320, 50};
    case BannerContentSize::kLandscape:
    case BannerContentSize::k480x32:
        return {480, 32};
    }
    return {};
}

BannerView::~BannerView()
{
    CancelAdAnswers(this);
}

void BannerView::RequestAd()
{
    QueueAdAnswer(this, m_Type == kAdTypeMediumRectangle ? "medium rectangle banner" : "banner",
                  [this](bool filled)
                  {
                      // Set before the delegate is called, so HasAd is already right inside the
                      // handler. A failed request also clears an ad loaded earlier.
                      m_Loaded = filled;
                      if (filled)
                      {
                          if (delegate.didLoadAd)
                              delegate.didLoadAd();
                      }
                      else if (delegate.didFailToReceiveAd)
                          delegate.didFailToReceiveAd(GetAdSandbox().unavailableText);
                  });
}

bool BannerView::BeginAction(bool leavesApplication)
{
    if (!m_Loaded || m_InAction)
        return false;
    if (delegate.actionShouldBegin && !delegate.actionShouldBegin(leavesApplication))
        return false;
    // Set only after the delegate agrees; a refusal leaves the banner ready for another touch.
    m_InAction = true;
    return true;
}

void BannerView::FinishAction()
{
    if (!m_InAction)
        return;
    // Cleared first, so the handler may begin a new action.
    m_InAction = false;
    if (delegate.actionDidFinish)
        delegate.actionDidFinish();
}

} // namespace platform::ads
