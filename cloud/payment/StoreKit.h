#pragma once

// The device store as the store payment provider uses it: product
// requests, the payment queue with its observers, restores and finishing.
// Values the store may leave out are optional; a product without one of
// them is corrupt. The default layer runs over the platform store
// (platform/store); tests set their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tmv::payment
{

struct StoreKitProduct
{
    std::optional<std::string> productIdentifier;
    std::optional<double> price;
    std::string priceLocale;
    std::optional<std::string> localizedTitle;
    std::optional<std::string> localizedDescription;
};

enum StoreKitTransactionState
{
    StoreKitPurchasing = 0,
    StoreKitPurchased = 1,
    StoreKitFailed = 2,
    StoreKitRestored = 3,
    StoreKitDeferred = 4,
};

// The store's code of a payment the user cancelled.
constexpr int STORE_KIT_PAYMENT_CANCELLED = 2;

struct StoreKitTransaction
{
    std::string transactionIdentifier;
    int state = StoreKitPurchasing;
    std::optional<std::string> productIdentifier;
    std::string receipt; // raw bytes
    int errorCode = 0;
};

class StoreKitObserver
{
public:
    virtual void updatedTransactions(const std::vector<StoreKitTransaction>& transactions) = 0;
    virtual void restoreCompletedTransactionsFinished() = 0;
    virtual void restoreCompletedTransactionsFailed() = 0;

protected:
    ~StoreKitObserver() = default;
};

class StoreKit
{
public:
    using ProductsAnswer =
        std::function<void(const std::vector<StoreKitProduct>& products, const std::vector<std::string>& invalid)>;

    virtual ~StoreKit() = default;

    virtual bool canMakePayments() = 0;
    // Answers once, later, on the main thread.
    virtual void requestProducts(const std::vector<std::string>& identifiers, const ProductsAnswer& answer) = 0;
    virtual void addObserver(StoreKitObserver* observer) = 0;
    virtual void removeObserver(StoreKitObserver* observer) = 0;
    virtual void addPayment(const std::string& productIdentifier) = 0;
    virtual void restoreCompletedTransactions() = 0;
    // Throws std::runtime_error for a transaction the store no longer holds.
    virtual void finishTransaction(const std::string& transactionIdentifier) = 0;
    // The unfinished transactions of the store queue.
    virtual std::vector<StoreKitTransaction> transactions() = 0;
    // The price as the store shows it in the product's locale.
    virtual std::string formatPrice(double price, const std::string& locale) = 0;

    // The process's store; the platform store unless one was set.
    static StoreKit& shared();
    // Null goes back to the platform store.
    static void setShared(std::shared_ptr<StoreKit> store);
};

} // namespace tmv::payment
