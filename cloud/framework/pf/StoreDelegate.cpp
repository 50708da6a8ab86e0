#include "cloud/framework/pf/StoreDelegate.h"

#include "platform/views/ModalScreen.h"

namespace pf
{

StoreDelegate::StoreDelegate() : m_self(std::make_shared<StoreDelegate*>(this))
{
}

void StoreDelegate::presentStoreViewController(const std::string& productId)
{
    platform::ModalScreenRequest request;
    request.kind = platform::ModalScreenKind::StoreProductPage;
    request.details = {{"productId", productId}};
    std::weak_ptr<StoreDelegate*> weak = m_self;
    m_presenting = true;
    m_finishedWhilePresenting = false;
    platform::PresentModalScreen(request,
                                 [weak](const platform::ModalScreenResult&)
                                 {
                                     const auto alive = weak.lock();
                                     if (!alive)
                                         return;
                                     StoreDelegate& self = **alive;
                                     // A page closed during its own presentation
                                     // ends after it was reported presented.
                                     if (self.m_presenting)
                                         self.m_finishedWhilePresenting = true;
                                     else
                                         self.productViewControllerDidFinish();
                                 });
    m_presenting = false;
    if (m_listener)
        m_listener->storePresented();
    if (m_finishedWhilePresenting)
    {
        m_finishedWhilePresenting = false;
        productViewControllerDidFinish();
    }
}

void StoreDelegate::productViewControllerDidFinish()
{
    StoreListener* listener = m_listener;
    m_listener = nullptr;
    if (listener)
        listener->storeFinished();
}

void StoreDelegate::failedToConnectToStore()
{
    StoreListener* listener = m_listener;
    m_listener = nullptr;
    if (listener)
        listener->storeConnectionFailed();
}

} // namespace pf
