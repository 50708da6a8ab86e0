#pragma once

// One purchase attempt, from the player's buy until the purchase was
// checked with the cloud and finished at the store. Its course is a state
// machine of seven states (PaymentTransactionFSM.h); every outside step
// goes to the listener (the payment queue). The JSON form is what the
// queue keeps in its recovery record.

#include "cloud/catalog/Product.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/util/JSON.h"

#include <map>
#include <memory>
#include <string>

namespace tmv::payment
{

enum TransactionStatus : int32_t
{
    PURCHASE_SUCCEEDED = 0,
    PURCHASE_FAILED = 1,
    PURCHASE_CANCELED = 2,
    PURCHASE_PENDING = 3,
    PURCHASE_REFUNDED = 4,
    PURCHASE_RESTORED = 5,
    PURCHASE_WAITING = 6,
    PURCHASE_DELIVERING = 7,
    PURCHASE_VERIFIED = 8,
};

// "PURCHASE_UNDEFINED" for values outside the enumeration.
std::string statusToString(int32_t status);

using ReceiptData = std::map<std::string, std::string>;

class PaymentTransaction;
class PaymentTransactionFSM;

class PaymentTransactionListener
{
public:
    virtual void saveTransaction(PaymentTransaction* transaction) = 0;
    virtual void finishTransaction(PaymentTransaction* transaction) = 0;
    virtual void verifyTransaction(PaymentTransaction* transaction) = 0;
    virtual void pendingTransaction(PaymentTransaction* transaction) = 0;
    virtual void closePendingTransaction(PaymentTransaction* transaction) = 0;
    virtual void transactionUpdated(PaymentTransaction* transaction) = 0;

protected:
    ~PaymentTransactionListener() = default;
};

class PaymentTransaction : public lang::Object
{
public:
    // A new purchase in Purchasing, with a new UUID id and status
    // PURCHASE_FAILED until a result is known.
    PaymentTransaction(PaymentTransactionListener* listener, const std::string& provider,
                       const catalog::Product& product);
    // Restores the JSON form under `id`. Throws the JSON reading errors for
    // a missing or mistyped member and statemap::IndexOutOfBoundsException
    // for an unknown state.
    PaymentTransaction(PaymentTransactionListener* listener, const std::string& id, const util::JSON& json);
    ~PaymentTransaction() override;
    PaymentTransaction(const PaymentTransaction&) = delete;
    PaymentTransaction& operator=(const PaymentTransaction&) = delete;

    // Events; an event the current state does not accept throws
    // statemap::TransitionUndefinedException and changes nothing.
    void accepted();
    void finished(TransactionStatus status);
    void purchaseSucceeded(TransactionStatus status, const std::string& purchaseId, const ReceiptData& receipt);
    void retry();
    void purchaseFailed(TransactionStatus status, const std::string& purchaseId, const ReceiptData& receipt);
    // After a restart: one timeout.
    void resume();
    void purchaseUIDismissed();

    const std::string& getId() const { return m_id; }
    const std::string& getProvider() const { return m_provider; }
    const std::string& getVoucherId() const { return m_voucherId; }
    const catalog::Product& getProduct() const { return m_product; }
    const std::string& getReceiptId() const { return m_receiptId; }
    TransactionStatus getStatus() const { return m_status; }
    const std::string& getPurchaseId() const { return m_purchaseId; }
    const ReceiptData& getReceipt() const { return m_receipt; }
    int getStateId() const;

    void setId(const std::string& id) { m_id = id; }
    void setVoucherId(const std::string& id) { m_voucherId = id; }
    void setReceiptId(const std::string& id) { m_receiptId = id; }
    void setPurchaseId(const std::string& id) { m_purchaseId = id; }
    void setReceipt(const ReceiptData& receipt) { m_receipt = receipt; }
    // Stores without reporting.
    void setStatus(TransactionStatus status) { m_status = status; }

    util::JSON toJSON() const;

    PaymentTransactionFSM& getFSM() { return *m_fsm; }

    // Actions of the states.
    void save();
    void finish();
    void verify();
    void pending();
    void closePending();
    void updateStatus(TransactionStatus status);
    void startTimer(float seconds);
    void stopTimer();
    void notifyWaiting();

private:
    void onTimer();

    lang::event::Event<void()> m_timerEvent;
    PaymentTransactionListener* m_listener;
    std::string m_id;
    std::string m_provider;
    std::string m_voucherId;
    catalog::Product m_product;
    std::string m_receiptId;
    std::unique_ptr<PaymentTransactionFSM> m_fsm;
    TransactionStatus m_status = PURCHASE_FAILED;
    std::string m_purchaseId;
    ReceiptData m_receipt;
    lang::Ptr<lang::event::Link> m_timerLink;
    bool m_waitingNotified = false;
};

} // namespace tmv::payment
