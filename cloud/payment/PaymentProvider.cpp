/*
 * Carries a provider through start-up, restore and purchase reporting, and finds or creates
 * providers by name. Start-up runs from the catalogue fetch to the subclass's store fetch and ends
 * in a status callback; restore runs from the stored callbacks to the subclass and back. Those
 * outcomes are posted to the event queue, while purchase outcomes reach the listener inside the
 * reporting call. The factory's two static maps share the provider pointer as key and are filled
 * and erased together.
 */
#include "cloud/payment/PaymentProvider.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Format.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/payment/SimulatorPaymentProvider.h"
#include "cloud/payment/StorePaymentProvider.h"

namespace tmv::payment
{

namespace
{

const char SOURCE[] = "cloud/payment/PaymentProvider";
const char STORE_NAME[] = "iOSStore";

// Live providers made by the factory, with the name they were made under.
std::map<PaymentProvider*, std::string>& registry()
{
    // A plain pointer does not keep its provider alive, so an entry must be taken out with
    // removeProvider before the provider goes away, or a later lookup would hand out a dead
    // pointer.
    static std::map<PaymentProvider*, std::string> providers;
    return providers;
}

// The catalogue each registered provider was made for.
std::map<PaymentProvider*, catalog::Catalog*>& catalogues()
{
    static std::map<PaymentProvider*, catalog::Catalog*> made;
    return made;
}

} // namespace

bool PaymentProvider::keepsPurchases()
{
    throw lang::Exception(lang::Format("Restore not supported for '{0}'", getName()));
}

void PaymentProvider::restorePurchases()
{
    throw lang::Exception(lang::Format("Restore not supported for '{0}'", getName()));
}

void PaymentProvider::initialize(Identity* identity, const StatusCallback& statusCallback)
{
    m_identity = identity;
    m_statusCallback = statusCallback;
    // Both answers capture this pointer, which keeps the provider alive until the catalogue has
    // replied.
    lang::Ptr<PaymentProvider> self(this);
    m_catalog->fetch(
        getName(),
        [self](std::vector<catalog::Product>& products)
        {
            // The list has to be in place first, because the store step that follows works on a
            // provider whose getProducts() is already filled.
            self->setProducts(products);
            self->fetchStoreProducts();
        },
        [self](const std::string&) { self->initializationDone(PaymentProviderListener::CatalogError); });
}

void PaymentProvider::restore(const RestoreDoneCallback& done, const RestoreFailedCallback& failed)
{
    // Stored before the provider starts, since restoreDone and restoreFailed drop a result that
    // finds no callback. A second restore replaces the callbacks of the first.
    m_restoreDoneCallback = done;
    m_restoreFailedCallback = failed;
    restorePurchases();
}

void PaymentProvider::initializationDone(Status status)
{
    if (!m_statusCallback)
    {
        lang::log::log(getName(), SOURCE, "initializationDone", __LINE__, lang::log::ERROR, "callback not set");
        return;
    }
    lang::Ptr<PaymentProvider> self(this);
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [self, status]
                                                {
                                                    // The callback is looked up when the event runs, not
                                                    // when it was posted. If initialize is called again
                                                    // in between, the newer callback gets this status,
                                                    // and an empty one is skipped.
                                                    if (self->m_statusCallback)
                                                        self->m_statusCallback(self.get(), status);
                                                }));
}

void PaymentProvider::restoreDone(const std::vector<std::string>& ids)
{
    if (!m_restoreDoneCallback)
    {
        lang::log::log(getName(), SOURCE, "restoreDone", __LINE__, lang::log::ERROR, "callback not set");
        return;
    }
    lang::Ptr<PaymentProvider> self(this);
    // The ids are captured by value because the caller's vector may be gone when the event runs.
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [self, ids]
                                                {
                                                    if (self->m_restoreDoneCallback)
                                                        self->m_restoreDoneCallback(self.get(), ids);
                                                }));
}

void PaymentProvider::restoreFailed()
{
    if (!m_restoreFailedCallback)
    {
        lang::log::log(getName(), SOURCE, "restoreFailed", __LINE__, lang::log::ERROR, "callback not set");
        return;
    }
    lang::Ptr<PaymentProvider> self(this);
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [self]
                                                {
                                                    if (self->m_restoreFailedCallback)
                                                        self->m_restoreFailedCallback(self.get());
                                                }));
}

void PaymentProvider::purchaseDone(const catalog::Product& product, int status, const std::string& id,
                                   const ReceiptData& receipt)
{
    if (!m_purchaseListener)
    {
        lang::log::log(getName(), SOURCE, "purchaseDone", __LINE__, lang::log::ERROR, "purchase listener not set");
        return;
    }
    // The local pointer holds the purchase during the listener call; a listener that needs the
    // data afterwards must keep its own copy.
    lang::Ptr<ProviderPurchase> purchase = new ProviderPurchase(status, product, id, receipt);
    m_purchaseListener->onProviderPurchase(this, *purchase);
}

void PaymentProvider::purchaseFailed(const catalog::Product& product, int status)
{
    if (!m_purchaseListener)
    {
        lang::log::log(getName(), SOURCE, "purchaseFailed", __LINE__, lang::log::ERROR, "purchase listener not set");
        return;
    }
    // This constructor leaves id and receipt empty, so the listener cannot identify a failed
    // purchase by its id.
    lang::Ptr<ProviderPurchase> purchase = new ProviderPurchase(status, product);
    m_purchaseListener->onProviderPurchase(this, *purchase);
}

std::vector<std::string> PaymentProvider::getProviderNames()
{
    // Built on the first call and fixed from then on, so store availability is asked once. With
    // the store the list is iOSStore, Simulator; without it, Simulator alone.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list;
        if (StorePaymentProvider::isAvailable())
            list.push_back(STORE_NAME);
        list.push_back("Simulator");
        return list;
    }();
    return names;
}

PaymentProvider* PaymentProvider::getProvider(const std::string& name, catalog::Catalog* catalog)
{
    const std::string key = name.empty() ? std::string(STORE_NAME) : name;
    for (const auto& [provider, providerName] : registry())
    {
        // One name can have several providers, one for each catalogue. A null catalogue accepts
        // whichever entry with that name comes first in the map.
        if (providerName == key && (!catalog || catalogues()[provider] == catalog))
            return provider;
    }
    if (!catalog)
        return nullptr;
    PaymentProvider* created = nullptr;
    // An unknown name, or the store's name where the store is unavailable, creates nothing and
    // yields null.
    if (key == STORE_NAME && StorePaymentProvider::isAvailable())
        created = new StorePaymentProvider(catalog);
    else if (key == "Simulator")
        created = new SimulatorPaymentProvider(catalog);
    if (created)
    {
        registry()[created] = key;
        catalogues()[created] = catalog;
    }
    return created;
}

void PaymentProvider::removeProvider(PaymentProvider* provider)
{
    // Forgets the provider without deleting it; erasing an unregistered pointer has no effect.
    registry().erase(provider);
    catalogues().erase(provider);
}

} // namespace tmv::payment
