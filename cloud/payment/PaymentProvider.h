#pragma once

// A payment provider: the payment service's connection to one store. The
// base class holds the product list, the catalogue, the purchase listener
// and the result callbacks, runs the initialisation (catalogue first, then
// the store's own product data) and reports results; a factory creates
// providers by name and keeps a registry of the live ones.

#include "cloud/catalog/Catalog.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/payment/PaymentTransaction.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tmv
{
class Identity;
}

namespace tmv::payment
{

class PaymentProvider;

struct PaymentProviderListener
{
    enum PaymentProviderStatus
    {
        Initialized = 0,
        ProductError = 2,
        CatalogError = 3,
        LoginCanceled = 5,
        LoginFailed = 6,
    };
};

class ProviderPurchase : public lang::Object
{
public:
    ProviderPurchase(int status, const catalog::Product& product, const std::string& id, const ReceiptData& receipt)
        : m_status(status), m_product(product), m_id(id), m_receipt(receipt)
    {
    }
    ProviderPurchase(int status, const catalog::Product& product) : m_status(status), m_product(product) {}

    int getStatus() const { return m_status; }
    const catalog::Product& getProduct() const { return m_product; }
    const std::string& getId() const { return m_id; }
    const ReceiptData& getReceipt() const { return m_receipt; }

private:
    int m_status;
    catalog::Product m_product;
    std::string m_id;
    ReceiptData m_receipt;
};

class PaymentProviderPurchaseListener
{
public:
    virtual void onProviderPurchaseUIDismissed(PaymentProvider* provider, const std::string& id) = 0;
    virtual void onProviderPurchase(PaymentProvider* provider, const ProviderPurchase& purchase) = 0;

protected:
    ~PaymentProviderPurchaseListener() = default;
};

class PaymentProvider : public lang::Object
{
public:
    using Status = PaymentProviderListener::PaymentProviderStatus;
    using StatusCallback = std::function<void(PaymentProvider*, Status)>;
    using RestoreDoneCallback = std::function<void(PaymentProvider*, const std::vector<std::string>&)>;
    using RestoreFailedCallback = std::function<void(PaymentProvider*)>;

    // Accepts a product whose provider product id equals the text.
    struct HasProviderId
    {
        std::string id;
        bool operator()(const catalog::Product& product) const { return product.getProviderProductId() == id; }
    };

    explicit PaymentProvider(catalog::Catalog* catalog) : m_catalog(catalog) {}
    ~PaymentProvider() override = default;

    virtual std::string getName() = 0;
    // The provider's id for the purchase, or "". A purchase that fails at
    // once is reported before this returns.
    virtual std::string startPurchase(PaymentTransaction& transaction) = 0;
    virtual void finishTransaction(PaymentTransaction& transaction) = 0;
    // Both throw lang::Exception "Restore not supported for '<name>'" unless
    // the provider answers them.
    virtual bool keepsPurchases();
    virtual bool supportsRestore(bool flag) = 0;
    virtual bool matchesByTransactionId() { return false; }
    virtual bool isTransactionValid(const PaymentTransaction&) { return true; }
    virtual bool canMakePayments() { return true; }
    virtual void restorePurchases();
    virtual void fetchStoreProducts() = 0;

    void setPurchaseListener(PaymentProviderPurchaseListener* listener) { m_purchaseListener = listener; }
    // Fetches the catalogue for getName(), then the store's data; the
    // status comes later through the callback.
    void initialize(Identity* identity, const StatusCallback& statusCallback);
    void restore(const RestoreDoneCallback& done, const RestoreFailedCallback& failed);
    std::vector<catalog::Product>& getProducts() { return m_products; }
    void setProducts(const std::vector<catalog::Product>& products) { m_products = products; }
    Identity* getIdentity() const { return m_identity; }

    static bool isSupported() { return true; }
    static std::vector<std::string> getProviderNames();
    // An empty name means the store. A null catalogue only looks up.
    static PaymentProvider* getProvider(const std::string& name, catalog::Catalog* catalog);
    static void removeProvider(PaymentProvider* provider);

protected:
    // Posted: the callbacks run at the next event-queue processing.
    void initializationDone(Status status);
    void restoreDone(const std::vector<std::string>& ids);
    void restoreFailed();
    // Called at once on the calling thread.
    void purchaseDone(const catalog::Product& product, int status, const std::string& id, const ReceiptData& receipt);
    void purchaseFailed(const catalog::Product& product, int status);

private:
    std::vector<catalog::Product> m_products;
    catalog::Catalog* m_catalog;
    PaymentProviderPurchaseListener* m_purchaseListener = nullptr;
    Identity* m_identity = nullptr;
    StatusCallback m_statusCallback;
    RestoreDoneCallback m_restoreDoneCallback;
    RestoreFailedCallback m_restoreFailedCallback;
};

} // namespace tmv::payment
