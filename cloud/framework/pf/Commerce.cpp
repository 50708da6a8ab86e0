#include "cloud/framework/pf/Commerce.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/internal/StoreDelegates.h"

#include <memory>

namespace pf
{

namespace
{

// The store answers on a later pass of the main queue, as the device's
// store calls back on the main run loop.
void deliverStoreQueue()
{
    lang::event::post(lang::event::EXECUTE,
                      std::function<void()>([] { platform::StoreSimulator::Shared().ProcessQueue(); }));
}

// Holds the store it observes, so that store outlives the link's
// unregistering even when the process's statics go first at exit.
struct StoreLink
{
    StoreLink() : store(platform::StoreSimulator::SharedHandle()), observer(*store) {}
    std::shared_ptr<platform::StoreSimulator> store;
    internal::PurchaseDelegate purchaseDelegate;
    internal::MyStoreObserver observer;
};

} // namespace

void Commerce::CommerceImpl::setReceipt(const std::string& productId, const std::vector<char>& receipt)
{
    for (const lang::Ptr<CommerceItem>& item : items)
    {
        if (item->id == productId)
        {
            item->receipt = receipt;
            return;
        }
    }
}

Commerce::Commerce() : m_impl(new CommerceImpl)
{
    auto* link = new StoreLink;
    link->purchaseDelegate.setCommerce(m_impl.get());
    link->observer.setCommerce(m_impl.get());
    m_impl->storeObject = link;
    link->store->AddObserver(&link->observer);
}

Commerce::~Commerce()
{
    auto* link = static_cast<StoreLink*>(m_impl->storeObject);
    link->store->RemoveObserver(&link->observer);
    m_impl->storeObject = nullptr;
    delete link;
}

void Commerce::setListener(CommerceListener* listener)
{
    m_impl->listener = listener;
}

void Commerce::requestProducts(const std::vector<std::string>& productIds)
{
    // The answer is computed now and handed over later; the weak pointer
    // drops it when the commerce object is gone by then.
    const platform::StoreProductsResponse response = platform::StoreSimulator::Shared().RequestProducts(productIds);
    lang::WeakPtr<CommerceImpl> target(m_impl.get());
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [target, response]
                                                {
                                                    lang::Ptr<CommerceImpl> impl = target.lock();
                                                    if (!impl || !impl->storeObject)
                                                        return;
                                                    static_cast<StoreLink*>(impl->storeObject)
                                                        ->purchaseDelegate.productsRequestDidReceiveResponse(response);
                                                }));
}

void Commerce::purchase(const std::string& productId, int quantity)
{
    platform::StoreSimulator::Shared().AddPayment({productId, quantity});
    deliverStoreQueue();
}

void Commerce::restorePurchases()
{
    platform::StoreSimulator::Shared().RestoreCompletedTransactions();
    deliverStoreQueue();
}

} // namespace pf
