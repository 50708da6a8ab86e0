/*
 * Sells catalogue products through StoreKit::shared() and turns the store's reports into the
 * results of PaymentProvider. fetchStoreProducts must come first: it registers an Observer and
 * requests the products, and storeCatalogLoaded then fills m_skProducts, without which
 * startPurchase fails. Reports reach the Observer, which records them and calls storePurchaseDone;
 * finishTransaction later releases the recorded transaction in the store. Both the observer and
 * the product answer can outlast the provider's interest, so each reaches it through a pointer
 * that is cleared on destruction.
 */
#include "cloud/payment/StorePaymentProvider.h"

#include "cloud/core/apptracking/StorePurchaseEvent.h"
#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/BaseN.h"

#include <algorithm>
#include <cstdio>

namespace tmv::payment
{

namespace
{

const char SOURCE[] = "cloud/payment/StorePaymentProvider";
const char OBSERVER_TAG[] = "StoreKitObserver";
const char OBSERVER_SOURCE[] = "cloud/payment/StoreKitObserver";

// Two items "a" and "b" give "(a, b)"; an empty list gives "()".
std::string joined(const std::vector<std::string>& items)
{
    std::string text = "(";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + items[i];
    return text + ")";
}

} // namespace

// Receives the store queue's reports and holds every transaction the store
// reported in a state other than purchasing until it finishes it.
class StorePaymentProvider::Observer final : public StoreKitObserver
{
public:
    explicit Observer(StorePaymentProvider* provider) : m_provider(provider) {}

    void updatedTransactions(const std::vector<StoreKitTransaction>& transactions) override
    {
        for (const StoreKitTransaction& t : transactions)
        {
            // Recorded before the provider is told, because failed() finishes the transaction
            // within this same pass and looks it up here. The id is the key, so a deferred
            // transaction reported later as purchased replaces its older entry.
            if (t.state != StoreKitPurchasing)
                m_pendingTransactions[t.transactionIdentifier] = t;
            switch (t.state)
            {
            case StoreKitPurchased:
                successful(t, PURCHASE_SUCCEEDED);
                break;
            case StoreKitFailed:
                failed(t);
                break;
            case StoreKitRestored:
                successful(t, PURCHASE_RESTORED);
                break;
            // Deferred is not a final state: it goes on as pending and stays recorded until a
            // later report or an explicit finish.
            case StoreKitDeferred:
                successful(t, PURCHASE_PENDING);
                break;
            default:
                break;
            }
        }
    }

    void restoreCompletedTransactionsFinished() override
    {
        if (m_provider)
            m_provider->restoreFinished(true);
    }

    void restoreCompletedTransactionsFailed() override
    {
        if (m_provider)
            m_provider->restoreFinished(false);
    }

    // Finishes the recorded transaction with this id. If there is none, it sweeps the store's
    // queue for unrecorded transactions instead, whatever id was asked for.
    void finishTransaction(const std::string& identifier)
    {
        auto found = m_pendingTransactions.find(identifier);
        if (found != m_pendingTransactions.end())
        {
            try
            {
                StoreKit::shared().finishTransaction(identifier);
            }
            catch (const std::exception& e)
            {
                lang::log::log(OBSERVER_TAG, OBSERVER_SOURCE, "-[StoreKitObserver finishTransaction:]", __LINE__,
                               lang::log::INFO, "finishTransaction: transaction in wrong state: %s", e.what());
            }
            // Erased even if the store refused, so an entry the store no longer holds does not
            // linger.
            m_pendingTransactions.erase(found);
            return;
        }
        // Lost transactions: ones the store still holds that this observer
        // never recorded (a previous observer's); deferred ones wait.
        for (const StoreKitTransaction& t : StoreKit::shared().transactions())
        {
            try
            {
                // A recorded transaction still waits for its own finish, so it is left alone.
                // transactions() returns a copy, so finishing one inside the loop does not disturb
                // the iteration.
                if (t.state == StoreKitDeferred || m_pendingTransactions.count(t.transactionIdentifier))
                    continue;
                lang::log::log(OBSERVER_TAG, OBSERVER_SOURCE, "-[StoreKitObserver finishTransaction:]", __LINE__,
                               lang::log::ERROR, "finishTransaction: lost transaction");
                StoreKit::shared().finishTransaction(t.transactionIdentifier);
            }
            catch (const std::exception&)
            {
                // Next one.
            }
        }
    }

    // Set to null when the provider is destroyed; check it before each use.
    StorePaymentProvider* m_provider;

private:
    void successful(const StoreKitTransaction& t, int status)
    {
        if (m_provider)
            m_provider->storePurchaseDone(t, status);
    }

    void failed(const StoreKitTransaction& t)
    {
        // Error code 2 becomes PURCHASE_CANCELED; another code, such as 0, becomes
        // PURCHASE_FAILED.
        const int status = t.errorCode == STORE_KIT_PAYMENT_CANCELLED ? PURCHASE_CANCELED : PURCHASE_FAILED;
        if (m_provider)
            m_provider->storePurchaseDone(t, status);
        finishTransaction(t.transactionIdentifier);
    }

    std::map<std::string, StoreKitTransaction> m_pendingTransactions;
};

// m_self is a shared cell holding this provider's address. Product answers keep a weak pointer to
// the cell, so they can tell whether the provider still exists without keeping it alive.
StorePaymentProvider::StorePaymentProvider(catalog::Catalog* catalog)
    : PaymentProvider(catalog), m_self(std::make_shared<StorePaymentProvider*>(this))
{
}

StorePaymentProvider::~StorePaymentProvider()
{
    *m_self = nullptr; // a product answer still to come finds no provider
    if (m_transactionObserver)
    {
        // The store holds a bare pointer to the observer, so it must be removed before the
        // unique_ptr destroys it.
        StoreKit::shared().removeObserver(m_transactionObserver.get());
        m_transactionObserver->m_provider = nullptr;
    }
}

bool StorePaymentProvider::canMakePayments()
{
    return StoreKit::shared().canMakePayments();
}

void StorePaymentProvider::fetchStoreProducts()
{
    // A repeated fetch starts with a new observer. The old one's records go with it, so its
    // unfinished transactions count as lost ones if the store still holds them.
    if (m_transactionObserver)
    {
        StoreKit::shared().removeObserver(m_transactionObserver.get());
        m_transactionObserver.reset();
    }
    // Set before the observer is added, since adding it can bring back old transactions, and
    // pending ones are not to be reported until the catalogue is loaded.
    m_catalogPending = true;
    m_transactionObserver = std::make_unique<Observer>(this);
    StoreKit::shared().addObserver(m_transactionObserver.get());
    std::vector<std::string> identifiers;
    for (const catalog::Product& product : getProducts())
    {
        // Catalogue products may share a provider id; the store is asked for each id once.
        if (std::find(identifiers.begin(), identifiers.end(), product.getProviderProductId()) == identifiers.end())
            identifiers.push_back(product.getProviderProductId());
    }
    std::weak_ptr<StorePaymentProvider*> weak = m_self;
    StoreKit::shared().requestProducts(
        identifiers,
        [weak](const std::vector<StoreKitProduct>& products, const std::vector<std::string>& invalid)
        {
            auto self = weak.lock();
            if (self && *self)
                (*self)->storeCatalogLoaded(products);
            if (!invalid.empty())
                lang::log::log("StoreKitDelegate", "cloud/payment/StoreKitDelegate",
                               "-[StoreKitDelegate productsRequest:didReceiveResponse:]", __LINE__, lang::log::WARNING,
                               "Product identifiers rejected by Apple : %s", joined(invalid).c_str());
        });
}

void StorePaymentProvider::storeCatalogLoaded(const std::vector<StoreKitProduct>& products)
{
    // Works on a copy of the products, so the provider's list stays as it was until the whole
    // answer has been read.
    std::vector<catalog::Product> matched;
    std::vector<catalog::Product> work = getProducts();
    for (const StoreKitProduct& storeProduct : products)
    {
        // One incomplete product ends the load with ProductError: the product list is not replaced
        // and m_catalogPending stays true.
        if (!storeProduct.productIdentifier || !storeProduct.price || !storeProduct.localizedTitle ||
            !storeProduct.localizedDescription)
        {
            lang::log::log(getName(), SOURCE, "storeCatalogLoaded", __LINE__, lang::log::WARNING,
                           "Received a corrupt product from StoreKit");
            initializationDone(PaymentProviderListener::ProductError);
            return;
        }
        auto found = std::find_if(work.begin(), work.end(), HasProviderId{*storeProduct.productIdentifier});
        if (found == work.end())
            continue;
        // Keyed by the catalogue id, which startPurchase looks up. The identifier was checked
        // above, so startPurchase can dereference it.
        m_skProducts[found->getId()] = storeProduct;
        found->setProviderInfo(*storeProduct.localizedTitle,
                               StoreKit::shared().formatPrice(*storeProduct.price, storeProduct.priceLocale),
                               *storeProduct.localizedDescription);
        matched.push_back(*found);
    }
    // The new list and the flag are in place before initializationDone, so whoever is told finds
    // the final products.
    setProducts(matched);
    m_catalogPending = false;
    initializationDone(PaymentProviderListener::Initialized);
}

std::string StorePaymentProvider::startPurchase(PaymentTransaction& transaction)
{
    auto found = m_skProducts.find(transaction.getProduct().getId());
    if (found == m_skProducts.end())
    {
        purchaseFailed(transaction.getProduct(), PURCHASE_FAILED);
        return "";
    }
    // Set before the payment is queued, so that a pending result can write its id into the
    // transaction. The pointer is not owned, and storePurchaseDone drops it.
    m_purchaseInProgress = &transaction;
    StoreKit::shared().addPayment(*found->second.productIdentifier);
    return "";
}

void StorePaymentProvider::storePurchaseDone(const StoreKitTransaction& t, int status)
{
    // Returns before m_purchaseInProgress is touched, so an old deferred transaction does not
    // disturb a purchase.
    if (m_catalogPending && status == PURCHASE_PENDING)
        return;
    // startPurchase returned no id, so a pending purchase gets the store's id here, ahead of its
    // final result.
    if (m_purchaseInProgress && status == PURCHASE_PENDING)
        m_purchaseInProgress->setPurchaseId(t.transactionIdentifier);
    m_purchaseInProgress = nullptr;
    if (!t.productIdentifier)
    {
        lang::log::log(getName(), SOURCE, "storePurchaseDone", __LINE__, lang::log::WARNING,
                       "Received a corrupt product from StoreKit");
        return;
    }
    const std::string& productId = *t.productIdentifier;
    const std::string& id = t.transactionIdentifier;
    // Noted before the product lookup, so a restored transaction whose product is not in the list
    // still counts in restoreDone.
    if (status == PURCHASE_RESTORED)
        m_restoredTransactionIds.push_back(id);
    const auto& products = getProducts();
    auto found = std::find_if(products.begin(), products.end(), HasProviderId{productId});
    if (found == products.end())
        return;
    // A copy, as the product is read again after purchaseDone and must not depend on the list
    // staying unchanged.
    const catalog::Product product = *found;
    ReceiptData receipt;
    // A deferred or failed transaction goes on without receipt data. The receipt is raw bytes, so
    // it is encoded as text.
    if (t.state == StoreKitPurchased || t.state == StoreKitRestored)
        receipt["receipt-data"] = util::BaseN<3, 4>::encode(t.receipt);
    purchaseDone(product, status, id, receipt);
    if (status == PURCHASE_PENDING)
        lang::analytics::log("fs_purchase_approval_sent", {{"product_id", productId}});
    // Restored purchases are left out, so they are not tracked as new sales. "%f" writes six
    // decimals: a reference price of 0.5 becomes "0.500000".
    if (status == PURCHASE_SUCCEEDED)
    {
        char price[64];
        std::snprintf(price, sizeof price, "%f", static_cast<double>(product.getReferencePrice()));
        lang::event::post(storePurchaseEvent, std::string(price), std::string("USD"), t.state, t.receipt, id);
    }
}

void StorePaymentProvider::finishTransaction(PaymentTransaction& transaction)
{
    // Does nothing before the first fetchStoreProducts, when there is no observer yet.
    if (m_transactionObserver)
        m_transactionObserver->finishTransaction(transaction.getPurchaseId());
}

void StorePaymentProvider::restorePurchases()
{
    if (!m_restoredTransactionIds.empty())
    {
        lang::log::log(getName(), SOURCE, "restorePurchases", __LINE__, lang::log::WARNING,
                       "Start restore purchases, but previous restore request is not finished yet.");
        // Old ids must not be handed over as part of the restore that starts now.
        m_restoredTransactionIds.clear();
    }
    StoreKit::shared().restoreCompletedTransactions();
}

void StorePaymentProvider::restoreFinished(bool success)
{
    if (!success)
    {
        restoreFailed();
        return;
    }
    // The restored transactions were reported one by one before this, each adding its id; the list
    // is emptied afterwards for the next restore.
    restoreDone(m_restoredTransactionIds);
    m_restoredTransactionIds.clear();
}

} // namespace tmv::payment
