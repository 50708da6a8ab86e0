/*
 * Holds one purchase and passes events to the current state of its state machine, whose follow-up
 * work leaves through the listener. Restart and timer both enter through resume, which the state
 * sees as a timeout. toJSON and the restoring constructor form a pair: a member renamed in one
 * must be renamed in the other, or saved purchases no longer load correctly.
 */
#include "cloud/payment/PaymentTransaction.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/UUID.h"
#include "cloud/payment/PaymentTransactionFSM.h"

namespace tmv::payment
{

std::string statusToString(int32_t status)
{
    // Indexed by the numeric status, so the order must follow the values of TransactionStatus.
    static const char* const names[] = {
        "PURCHASE_SUCCEEDED", "PURCHASE_FAILED",   "PURCHASE_CANCELED",   "PURCHASE_PENDING", "PURCHASE_REFUNDED",
        "PURCHASE_RESTORED",  "PURCHASE_WAITING",  "PURCHASE_DELIVERING", "PURCHASE_VERIFIED",
    };
    // The bound is the table's last index: 8 gives PURCHASE_VERIFIED, while 9 and -1 give
    // PURCHASE_UNDEFINED.
    if (status < 0 || status > 8)
        return "PURCHASE_UNDEFINED";
    return names[status];
}

PaymentTransaction::PaymentTransaction(PaymentTransactionListener* listener, const std::string& provider,
                                       const catalog::Product& product)
    : m_listener(listener), m_id(pf::UUID().generateUUID()), m_provider(provider), m_product(product),
      m_fsm(std::make_unique<PaymentTransactionFSM>(
          *this, PaymentTransactionFSM::stateById(static_cast<int>(StateId::Purchasing))))
{
}

// The id comes from the record's key; the "id" member written by toJSON is not read back.
PaymentTransaction::PaymentTransaction(PaymentTransactionListener* listener, const std::string& id,
                                       const util::JSON& json)
    : m_listener(listener), m_id(id), m_provider(json.getString("provider")),
      m_product(json.getValue("product")), m_receiptId(json.getString("receiptId")),
      m_status(static_cast<TransactionStatus>(json.getInt("status"))), m_purchaseId(json.getString("purchaseId"))
{
    const util::JSON& receipt = json.getValue("receipt");
    // The id inside the receipt wins over the top-level one. toJSON writes the same value to both.
    if (receipt.hasString("id"))
        m_receiptId = receipt.getString("id");
    // toJSON stores null for an empty receipt, so the data need not be an object.
    if (receipt.hasObject("data"))
    {
        for (const auto& [key, value] : receipt.getObject("data"))
            m_receipt[key] = value.getString();
    }
    // Built last, when the restored fields are complete. The state number alone decides where the
    // purchase goes on; the saved state name is ignored.
    m_fsm = std::make_unique<PaymentTransactionFSM>(
        *this, PaymentTransactionFSM::stateById(json.getValue("fsm").getInt("state")));
}

PaymentTransaction::~PaymentTransaction()
{
    // Cut first, so no timer event reaches an object being destroyed. The state machine goes next,
    // while the members it refers to through this transaction still exist.
    m_timerLink = nullptr;
    m_fsm.reset();
}

// These calls hand the event to the current state along with the machine, so the effect of the
// same call depends on the state.
void PaymentTransaction::accepted() { m_fsm->getState().accepted(*m_fsm); }
void PaymentTransaction::finished(TransactionStatus status) { m_fsm->getState().finished(*m_fsm, status); }
void PaymentTransaction::purchaseSucceeded(TransactionStatus status, const std::string& purchaseId,
                                           const ReceiptData& receipt)
{
    m_fsm->getState().purchaseSucceeded(*m_fsm, status, purchaseId, receipt);
}
void PaymentTransaction::retry() { m_fsm->getState().retry(*m_fsm); }
void PaymentTransaction::purchaseFailed(TransactionStatus status, const std::string& purchaseId,
                                        const ReceiptData& receipt)
{
    m_fsm->getState().purchaseFailed(*m_fsm, status, purchaseId, receipt);
}
void PaymentTransaction::resume() { m_fsm->getState().timeout(*m_fsm); }
void PaymentTransaction::purchaseUIDismissed() { m_fsm->getState().purchaseUIDismissed(*m_fsm); }

int PaymentTransaction::getStateId() const
{
    return m_fsm->getState().getId();
}

util::JSON PaymentTransaction::toJSON() const
{
    util::JSON out;
    out["id"] = m_id;
    out["provider"] = m_provider;
    out["product"] = m_product.toJSON();
    out["receiptId"] = m_receiptId;
    out["status"] = static_cast<int32_t>(m_status);
    out["purchaseId"] = m_purchaseId;
    const PaymentTransactionState& state = m_fsm->getState();
    util::JSON& fsm = out["fsm"];
    fsm["state"] = state.getId();
    fsm["name"] = state.getName();
    util::JSON& receipt = out["receipt"];
    receipt["id"] = m_receiptId;
    receipt["data"] = m_receipt.empty() ? util::JSON() : util::JSON(m_receipt);
    return out;
}

// The listener is called without a null check, so it must be set and still alive whenever one of
// these runs.
void PaymentTransaction::save() { m_listener->saveTransaction(this); }
void PaymentTransaction::finish() { m_listener->finishTransaction(this); }
void PaymentTransaction::verify() { m_listener->verifyTransaction(this); }
void PaymentTransaction::pending() { m_listener->pendingTransaction(this); }
void PaymentTransaction::closePending() { m_listener->closePendingTransaction(this); }

void PaymentTransaction::updateStatus(TransactionStatus status)
{
    // Assigned before the call because the queue copies the status while handling it.
    m_status = status;
    m_listener->transactionUpdated(this);
}

void PaymentTransaction::startTimer(float seconds)
{
    // The new link replaces (and so disconnects) the previous listener; a
    // delay posted earlier still comes due and reaches the new one.
    m_timerLink = lang::event::listen(m_timerEvent, [this] { onTimer(); });
    // With startTimer(10) and, two seconds later, startTimer(30), onTimer runs at 10 and again at
    // 32 seconds if the link still stands.
    lang::event::postDelay(seconds, m_timerEvent);
}

void PaymentTransaction::stopTimer()
{
    // The posted delay is not withdrawn; it comes due without a listener unless startTimer has
    // linked a new one by then.
    m_timerLink = nullptr;
}

void PaymentTransaction::notifyWaiting()
{
    // Reports waiting once per object. The flag is not saved, so a restored transaction may report
    // it again.
    if (m_waitingNotified)
        return;
    m_waitingNotified = true;
    m_status = PURCHASE_WAITING;
    m_listener->transactionUpdated(this);
}

void PaymentTransaction::onTimer()
{
    // Resuming may release the last other reference, and this one keeps the object valid until the
    // method ends.
    lang::Ptr<PaymentTransaction> keep(this);
    try
    {
        resume();
    }
    catch (const std::exception& e)
    {
        // Nobody waits for a timer's outcome; the next event decides.
        LANG_LOG("payment", lang::log::ERROR, "Transaction timer: %s", e.what());
    }
}

} // namespace tmv::payment
