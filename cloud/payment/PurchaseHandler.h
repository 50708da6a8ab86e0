#pragma once

// The server side of a purchase as the payment queue sees it. Each step
// answers with a TransactionStatus used as a result code (0 accepted,
// 1 rejected, 2 not decided: retry later, 3 purchase limit reached) and the
// purchase limit known after the step.

#include "cloud/framework/lang/Object.h"
#include "cloud/payment/PaymentBroker.h"
#include "cloud/payment/PaymentTransaction.h"

#include <functional>

namespace tmv::payment
{

using TransactionCallback = std::function<void(lang::Ptr<PaymentTransaction>, TransactionStatus, float)>;

class PurchaseHandler : public lang::Object
{
public:
    virtual void availableLimit(const std::function<void(float)>& callback) = 0;
    virtual void verify(PaymentTransaction& transaction, const TransactionCallback& callback) = 0;
    virtual void pending(PaymentTransaction& transaction, const TransactionCallback& callback) = 0;
    virtual void confirm(PaymentTransaction& transaction, const TransactionCallback& callback) = 0;
    virtual void fail(PaymentTransaction& transaction, const TransactionCallback& callback) = 0;
};

// Every step goes to the payment broker; a purchase counts only when the
// broker's receipt says "Purchased" or "PendingConfirmed".
class CloudPurchaseHandler : public PurchaseHandler
{
public:
    explicit CloudPurchaseHandler(PaymentBroker* broker) : m_broker(broker) {}

    void availableLimit(const std::function<void(float)>& callback) override;
    void verify(PaymentTransaction& transaction, const TransactionCallback& callback) override;
    void pending(PaymentTransaction& transaction, const TransactionCallback& callback) override;
    void confirm(PaymentTransaction& transaction, const TransactionCallback& callback) override;
    void fail(PaymentTransaction& transaction, const TransactionCallback& callback) override;

    float getPurchaseLimit() const { return m_purchaseLimit; }

    // The result of a broker answer; stores the receipt and voucher ids it
    // carries in the transaction.
    TransactionStatus readAnswer(int status, const util::JSON& body, PaymentTransaction& transaction);

private:
    PaymentBroker::Callback answerTo(PaymentTransaction& transaction, const TransactionCallback& callback);

    PaymentBroker* m_broker;
    float m_purchaseLimit = 300.0f;
};

// No server: every step is accepted and only the provider checks a
// purchase. Purchases through it are unverified; the payment service uses
// it only for a local catalogue.
class LocalPurchaseHandler : public PurchaseHandler
{
public:
    LocalPurchaseHandler();

    void availableLimit(const std::function<void(float)>& callback) override;
    // Validates on a worker and waits for it: the callback has run when
    // this returns.
    void verify(PaymentTransaction& transaction, const TransactionCallback& callback) override;
    void pending(PaymentTransaction& transaction, const TransactionCallback& callback) override;
    void confirm(PaymentTransaction& transaction, const TransactionCallback& callback) override;
    void fail(PaymentTransaction& transaction, const TransactionCallback& callback) override;

    static void validateTransaction(lang::Ptr<PaymentTransaction> transaction, const TransactionCallback& callback);

private:
    void accept(PaymentTransaction& transaction, const TransactionCallback& callback);
};

} // namespace tmv::payment
