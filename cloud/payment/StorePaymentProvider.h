#pragma once

// The provider named "iOSStore": sells the catalogue's products through the
// device store (StoreKit.h). At initialisation it keeps only the products
// the store knows, in the store's order, with the store's title, localized
// price and description; purchase results carry the store receipt under
// "receipt-data" for the cloud's verification; a store transaction is
// finished only when the payment queue closes the matching purchase (a
// failed one at once).

#include "cloud/payment/PaymentProvider.h"
#include "cloud/payment/StoreKit.h"

#include <map>
#include <memory>

namespace tmv::payment
{

class StorePaymentProvider : public PaymentProvider
{
public:
    explicit StorePaymentProvider(catalog::Catalog* catalog);
    ~StorePaymentProvider() override;

    // Whether the device store exists in this build.
    static bool isAvailable() { return true; }

    std::string getName() override { return "iOSStore"; }
    // Always "": the store's id comes with the result.
    std::string startPurchase(PaymentTransaction& transaction) override;
    void finishTransaction(PaymentTransaction& transaction) override;
    bool keepsPurchases() override { return true; }
    bool supportsRestore(bool flag) override { return !flag; }
    bool canMakePayments() override;
    void restorePurchases() override;
    void fetchStoreProducts() override;

    // Store answers.
    void storeCatalogLoaded(const std::vector<StoreKitProduct>& products);
    void storePurchaseDone(const StoreKitTransaction& transaction, int status);
    void restoreFinished(bool success);

    bool hasStoreProduct(const std::string& catalogueId) const { return m_skProducts.count(catalogueId) != 0; }

private:
    class Observer;

    std::map<std::string, StoreKitProduct> m_skProducts;
    std::shared_ptr<StorePaymentProvider*> m_self;
    std::unique_ptr<Observer> m_transactionObserver;
    PaymentTransaction* m_purchaseInProgress = nullptr;
    bool m_catalogPending = true;
    std::vector<std::string> m_restoredTransactionIds;
};

} // namespace tmv::payment
