#pragma once

// The payment service's unfinished purchases: creates a transaction per
// buy, matches every provider result to one, runs the server steps the
// transactions ask for through the purchase handler, finishes them at the
// provider and reports every status change as a Purchase. Unfinished
// transactions live in the registry under "com.norvash.payment"/"recovery"
// so that a restart resumes them. Main thread only; listener calls are
// posted and run after the queue operation that caused them.

#include "cloud/catalog/Product.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/payment/PaymentProvider.h"
#include "cloud/payment/PaymentTransaction.h"
#include "cloud/payment/PurchaseHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace tmv::payment
{

class Purchase : public lang::Object
{
public:
    Purchase(TransactionStatus status, const std::string& productId, const std::string& transactionId,
             const std::string& receiptId, const std::string& purchaseId, const std::string& voucherId)
        : m_status(status), m_transactionId(transactionId), m_productId(productId), m_receiptId(receiptId),
          m_purchaseId(purchaseId), m_voucherId(voucherId)
    {
    }
    Purchase(TransactionStatus status, const std::string& productId) : m_status(status), m_productId(productId) {}
    Purchase(const Purchase& other) = default;

    TransactionStatus getStatus() const { return m_status; }
    const std::string& getTransactionId() const { return m_transactionId; }
    const std::string& getProductId() const { return m_productId; }
    const std::string& getReceiptId() const { return m_receiptId; }
    const std::string& getPurchaseId() const { return m_purchaseId; }
    const std::string& getVoucherId() const { return m_voucherId; }

private:
    TransactionStatus m_status;
    std::string m_transactionId;
    std::string m_productId;
    std::string m_receiptId;
    std::string m_purchaseId;
    std::string m_voucherId;
};

class PaymentQueueListener
{
public:
    virtual void onPaymentQueueReady(bool purchasesAllowed) = 0;
    virtual void onPaymentTransactionUpdated(const Purchase& purchase) = 0;
    virtual void onPurchaseLimitExceeded() = 0;

protected:
    ~PaymentQueueListener() = default;
};

class PaymentQueue : public lang::Object, public PaymentTransactionListener, public PaymentProviderPurchaseListener
{
public:
    PaymentQueue(PaymentQueueListener* listener, PaymentProvider* provider, PurchaseHandler* handler);
    ~PaymentQueue() override;

    // The new transaction's id: the provider's id for the purchase when it
    // gives one, else a new UUID.
    const std::string& buy(PaymentProvider* provider, const catalog::Product& product);
    // Replaces the list with the recovery record's transactions. Throws
    // the restoring errors of a bad record member; the members before it
    // stay loaded.
    void loadTransactions();
    // Resumes every transaction, then asks for the purchase limit; ends in
    // onPaymentQueueReady.
    void start();
    // Queued calls still to come are dropped.
    void detach();

    float purchaseLimit = 300.0f;

    const std::vector<lang::Ptr<PaymentTransaction>>& getTransactions() const { return m_transactions; }

    // PaymentTransactionListener
    void saveTransaction(PaymentTransaction* transaction) override;
    void finishTransaction(PaymentTransaction* transaction) override;
    void verifyTransaction(PaymentTransaction* transaction) override;
    void pendingTransaction(PaymentTransaction* transaction) override;
    void closePendingTransaction(PaymentTransaction* transaction) override;
    void transactionUpdated(PaymentTransaction* transaction) override;

    // PaymentProviderPurchaseListener
    void onProviderPurchaseUIDismissed(PaymentProvider* provider, const std::string& productId) override;
    void onProviderPurchase(PaymentProvider* provider, const ProviderPurchase& purchase) override;

    // Handler answers.
    void onTransactionResult(lang::Ptr<PaymentTransaction> transaction, TransactionStatus result, float limit);
    void onPendingResult(lang::Ptr<PaymentTransaction> transaction, TransactionStatus result, float limit);

    // The recovery record's transactions (null when there is no valid
    // version-1 record) and their replacement.
    static util::JSON readRecoveryTransactions();
    static void storeRecoveryTransactions(const util::JSON& transactions);

private:
    bool contains(const PaymentTransaction* transaction) const;
    // Posts a listener call unless the queue was detached by then.
    void postToListener(std::function<void(PaymentQueueListener&)> call);
    void removeTransaction(const lang::Ptr<PaymentTransaction>& transaction);

    PaymentQueueListener* m_listener;
    PurchaseHandler* m_handler;
    PaymentProvider* m_provider;
    std::vector<lang::Ptr<PaymentTransaction>> m_transactions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tmv::payment
