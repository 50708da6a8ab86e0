/*
 * Drives purchases between the provider, the transactions and the purchase handler. A provider
 * result is matched to a transaction and passed on as an event; the transaction asks back through
 * the listener methods for saving, server steps or finishing, and the handler's answer returns as
 * the next event. Answers for transactions no longer in the list change nothing but the purchase
 * limit. The list and the recovery record are separate: saving writes the record, and removal
 * clears both.
 */
#include "cloud/payment/PaymentQueue.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/RegistryAccessor.h"
#include "cloud/payment/PaymentTransactionFSM.h"

#include <algorithm>

namespace tmv::payment
{

namespace
{

const char TAG[] = "PaymentQueue";
const char SOURCE[] = "cloud/payment/PaymentQueue";
const char ROOT_KEY[] = "com.norvash.payment";
const char RECOVERY_KEY[] = "recovery";

// Tells whether a provider result may still be assigned to this transaction. Confirming counts as
// well, but onProviderPurchase then just reports the transaction again.
bool isAccepting(const PaymentTransaction& transaction)
{
    const int state = transaction.getStateId();
    return state == static_cast<int>(StateId::Purchasing) || state == static_cast<int>(StateId::Pending) ||
           state == static_cast<int>(StateId::PendingAccepted) || state == static_cast<int>(StateId::Confirming);
}

} // namespace

// Listener, provider and handler are held as plain pointers, so they must stay valid while the
// queue uses them; detach lets go of the provider and silences the listener.
PaymentQueue::PaymentQueue(PaymentQueueListener* listener, PaymentProvider* provider, PurchaseHandler* handler)
    : m_listener(listener), m_handler(handler), m_provider(provider)
{
}

PaymentQueue::~PaymentQueue()
{
    *m_alive = false;
}

// Final for this queue: the flag is never set back to true, so no listener call gets through
// afterwards. Timers are stopped before the list is cleared because a pending handler answer can
// still keep a transaction alive.
void PaymentQueue::detach()
{
    *m_alive = false;
    // Answers still to come find nothing; no timer fires again.
    for (const auto& transaction : m_transactions)
        transaction->stopTimer();
    // With the list empty, contains() turns away each late handler answer.
    m_transactions.clear();
    m_provider = nullptr;
}

const std::string& PaymentQueue::buy(PaymentProvider* provider, const catalog::Product& product)
{
    lang::Ptr<PaymentTransaction> transaction = new PaymentTransaction(this, provider->getName(), product);
    // Must come before startPurchase, which may report a failure before it returns. That report
    // searches this list and would otherwise create a second transaction.
    m_transactions.push_back(transaction);
    const std::string id = provider->startPurchase(*transaction);
    // Taking over the provider's id lets a provider that matches by transaction id find this entry
    // later. With an empty answer the generated UUID stays.
    if (!id.empty())
        transaction->setId(id);
    // The reference points into the transaction. Copy it if it is needed beyond the next event
    // processing, when a finished transaction may be removed.
    return transaction->getId();
}

void PaymentQueue::loadTransactions()
{
    m_transactions.clear();
    const util::JSON transactions = readRecoveryTransactions();
    // Without a valid record the JSON is null and the queue simply stays empty.
    if (!transactions.isObject())
        return;
    for (const auto& [id, json] : transactions.getObject())
    {
        // The member's key becomes the transaction id, so an entry with an empty key is skipped.
        if (!id.empty())
            m_transactions.push_back(new PaymentTransaction(this, id, json));
    }
}

void PaymentQueue::start()
{
    // Resuming may close and remove transactions; go over a copy.
    const auto transactions = m_transactions;
    for (const auto& transaction : transactions)
        transaction->resume();
    lang::Ptr<PaymentQueue> self(this);
    m_handler->availableLimit(
        [self](float limit)
        {
            // The limit is stored at once, while the listener hears of it at the next event
            // processing. A limit of 25 reports true, a limit of 0 reports false.
            self->purchaseLimit = limit;
            self->postToListener([limit](PaymentQueueListener& l) { l.onPaymentQueueReady(limit > 0); });
        });
}

void PaymentQueue::postToListener(std::function<void(PaymentQueueListener&)> call)
{
    // The closure holds neither the queue nor a pointer to it. The flag and the copied listener
    // pointer are enough to decide at run time whether the call may still be made.
    std::weak_ptr<bool> alive = m_alive;
    PaymentQueueListener* listener = m_listener;
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [alive, listener, call]
                                                {
                                                    auto live = alive.lock();
                                                    if (live && *live && listener)
                                                        call(*listener);
                                                }));
}

bool PaymentQueue::contains(const PaymentTransaction* transaction) const
{
    // Compares object identity, not ids: a transaction reloaded from the record is a different
    // object from the one an older answer carries.
    return std::any_of(m_transactions.begin(), m_transactions.end(),
                       [transaction](const auto& t) { return t.get() == transaction; });
}

// --- provider results

void PaymentQueue::onProviderPurchase(PaymentProvider* provider, const ProviderPurchase& purchase)
{
    const std::string name = provider->getName();
    const std::string& purchaseId = purchase.getId();
    lang::Ptr<PaymentTransaction> found;
    // Here the provider's purchase id is the transaction id, so only an exact match counts and
    // there is no fallback to the product.
    if (provider->matchesByTransactionId() && !purchaseId.empty())
    {
        for (const auto& t : m_transactions)
        {
            if (t->getId() == purchaseId && t->getProvider() == name)
            {
                // A repeated report for a transaction already past these states is dropped; going
                // on would create a new transaction for the same purchase.
                if (!isAccepting(*t))
                    return;
                found = t;
                break;
            }
        }
    }
    else
    {
        for (const auto& t : m_transactions)
        {
            if (t->getPurchaseId() == purchaseId && t->getProvider() == name)
            {
                found = t;
                break;
            }
        }
        // No transaction carries this purchase id yet, so the first one of this provider still
        // open for the same product takes the result.
        if (!found)
        {
            for (const auto& t : m_transactions)
            {
                if (isAccepting(*t) && t->getProvider() == name &&
                    t->getProduct().getId() == purchase.getProduct().getId())
                {
                    found = t;
                    break;
                }
            }
        }
    }
    // The result was taken earlier and the server is being asked to confirm it. Repeating the
    // update keeps the stored status and sends no second event to the state.
    if (found && found->getStateId() == static_cast<int>(StateId::Confirming))
    {
        transactionUpdated(found.get());
        return;
    }
    if (!found)
    {
        // A result can arrive without a buy in this run. The new transaction starts in Purchasing,
        // so it takes the result like any other.
        found = new PaymentTransaction(this, name, purchase.getProduct());
        m_transactions.push_back(found);
    }
    const auto status = static_cast<TransactionStatus>(purchase.getStatus());
    // Set before the event, so the state's handling already sees the new status.
    found->setStatus(status);
    // A pending purchase is only reported and waits for a later result. Statuses other than
    // succeeded, restored and pending go down the failure path.
    if (status == PURCHASE_SUCCEEDED || status == PURCHASE_RESTORED)
        found->purchaseSucceeded(status, purchaseId, purchase.getReceipt());
    else if (status == PURCHASE_PENDING)
        transactionUpdated(found.get());
    else
        found->purchaseFailed(status, purchaseId, purchase.getReceipt());
}

void PaymentQueue::onProviderPurchaseUIDismissed(PaymentProvider* provider, const std::string& productId)
{
    const std::string name = provider->getName();
    for (const auto& t : m_transactions)
    {
        if (t->getStateId() == static_cast<int>(StateId::Purchasing) && t->getProvider() == name &&
            t->getProduct().getId() == productId)
        {
            // The loop variable refers into the list, which the event may change. The counted copy
            // keeps the transaction alive, and the return avoids using the iterator again.
            lang::Ptr<PaymentTransaction> keep = t;
            keep->purchaseUIDismissed();
            return;
        }
    }
    lang::log::log(TAG, SOURCE, "onProviderPurchaseUIDismissed", __LINE__, lang::log::WARNING,
                   "onProviderPurchaseUIDismissed: transaction (%s, %s) not found", name.c_str(), productId.c_str());
}

// --- server steps

void PaymentQueue::verifyTransaction(PaymentTransaction* transaction)
{
    // The captured pointer keeps the queue alive until the handler answers, even if its owner has
    // released it.
    lang::Ptr<PaymentQueue> self(this);
    m_handler->verify(*transaction, [self](lang::Ptr<PaymentTransaction> t, TransactionStatus r, float l)
                      { self->onTransactionResult(t, r, l); });
}

void PaymentQueue::pendingTransaction(PaymentTransaction* transaction)
{
    lang::Ptr<PaymentQueue> self(this);
    m_handler->pending(*transaction, [self](lang::Ptr<PaymentTransaction> t, TransactionStatus r, float l)
                       { self->onPendingResult(t, r, l); });
}

void PaymentQueue::closePendingTransaction(PaymentTransaction* transaction)
{
    lang::Ptr<PaymentQueue> self(this);
    auto answer = [self](lang::Ptr<PaymentTransaction> t, TransactionStatus r, float l)
    { self->onTransactionResult(t, r, l); };
    const TransactionStatus status = transaction->getStatus();
    // A purchase that failed or was cancelled is closed as failed at the server, any other status
    // is confirmed. Both answers end in onTransactionResult.
    if (status == PURCHASE_FAILED || status == PURCHASE_CANCELED)
        m_handler->fail(*transaction, answer);
    else
        m_handler->confirm(*transaction, answer);
}

void PaymentQueue::onTransactionResult(lang::Ptr<PaymentTransaction> transaction, TransactionStatus result,
                                       float limit)
{
    // The limit belongs to the queue, so it is taken over even when the transaction is already
    // gone.
    purchaseLimit = limit;
    if (!contains(transaction.get()))
        return;
    // The result describes the server step, not the purchase: PURCHASE_CANCELED asks for a retry,
    // and values not named here finish the transaction as failed.
    if (result == PURCHASE_SUCCEEDED || result == PURCHASE_PENDING)
    {
        // Waiting is an interim status and must not become the final one. Others are kept, so a
        // restored purchase finishes as PURCHASE_RESTORED.
        if (transaction->getStatus() == PURCHASE_WAITING)
            transaction->setStatus(PURCHASE_SUCCEEDED);
        transaction->finished(transaction->getStatus());
        if (!(limit > 0))
            postToListener([](PaymentQueueListener& l) { l.onPurchaseLimitExceeded(); });
    }
    else if (result == PURCHASE_CANCELED)
        transaction->retry();
    else
        transaction->finished(PURCHASE_FAILED);
}

void PaymentQueue::onPendingResult(lang::Ptr<PaymentTransaction> transaction, TransactionStatus result, float limit)
{
    purchaseLimit = limit;
    if (!contains(transaction.get()))
        return;
    // Unlike in onTransactionResult, any result other than failed or cancelled counts as accepted.
    if (result == PURCHASE_FAILED)
        transaction->finished(PURCHASE_FAILED);
    else if (result == PURCHASE_CANCELED)
        transaction->retry();
    else
    {
        transaction->accepted();
        if (!(limit > 0))
            postToListener([](PaymentQueueListener& l) { l.onPurchaseLimitExceeded(); });
    }
}

void PaymentQueue::transactionUpdated(PaymentTransaction* t)
{
    // A snapshot by value: the listener runs later and sees the status of this moment, even if the
    // transaction has moved on.
    const Purchase purchase(t->getStatus(), t->getProduct().getId(), t->getId(), t->getReceiptId(),
                            t->getPurchaseId(), t->getVoucherId());
    postToListener([purchase](PaymentQueueListener& l) { l.onPaymentTransactionUpdated(purchase); });
}

// --- finishing and the record

void PaymentQueue::finishTransaction(PaymentTransaction* transaction)
{
    if (m_provider)
        m_provider->finishTransaction(*transaction);
    else
        lang::log::log(TAG, SOURCE, "finishTransaction", __LINE__, lang::log::ERROR, "provider '%s' not found",
                       transaction->getProvider().c_str());
    // Never removed inside its own transition.
    std::weak_ptr<bool> alive = m_alive;
    // After a detach the posted removal is skipped, so the recovery entry stays and a later queue
    // can load it again.
    lang::Ptr<PaymentQueue> self(this);
    lang::Ptr<PaymentTransaction> kept(transaction);
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [alive, self, kept]
                                                {
                                                    auto live = alive.lock();
                                                    if (live && *live)
                                                        self->removeTransaction(kept);
                                                }));
}

void PaymentQueue::removeTransaction(const lang::Ptr<PaymentTransaction>& transaction)
{
    util::JSON transactions = readRecoveryTransactions();
    // A transaction that was never saved has no entry, and then the registry is not rewritten.
    if (transactions.hasObject(transaction->getId()))
    {
        transactions.getObject().erase(transaction->getId());
        storeRecoveryTransactions(transactions);
    }
    // The list may have been reloaded or cleared since the removal was posted, so a missing entry
    // is normal.
    auto found = std::find(m_transactions.begin(), m_transactions.end(), transaction);
    if (found != m_transactions.end())
        m_transactions.erase(found);
}

void PaymentQueue::saveTransaction(PaymentTransaction* transaction)
{
    util::JSON transactions = readRecoveryTransactions();
    if (!transactions.isObject())
        transactions = util::JSON(util::JSON::ObjectType());
    // Keyed by id, so saving again replaces the earlier entry instead of adding one.
    transactions[transaction->getId()] = transaction->toJSON();
    storeRecoveryTransactions(transactions);
}

util::JSON PaymentQueue::readRecoveryTransactions()
{
    util::RegistryAccessor accessor;
    const util::JSON& root = accessor.getRegistry();
    if (!root.hasObject(ROOT_KEY) || !root.getValue(ROOT_KEY).hasObject(RECOVERY_KEY))
        return util::JSON();
    const util::JSON& recovery = root.getValue(ROOT_KEY).getValue(RECOVERY_KEY);
    // A record of another version, say 2, is treated as absent rather than read with the wrong
    // layout.
    if (!recovery.hasNumber("version") || !recovery.hasObject("transactions") || recovery.getInt("version") != 1)
        return util::JSON();
    // Returned by value; edits reach the registry only through storeRecoveryTransactions.
    return recovery.getValue("transactions");
}

void PaymentQueue::storeRecoveryTransactions(const util::JSON& transactions)
{
    util::RegistryAccessor accessor;
    util::JSON& recovery = accessor.getRegistry()[ROOT_KEY][RECOVERY_KEY];
    // A record of another version is emptied first, so none of its members survive under version
    // 1. In a version 1 record, other members are left alone.
    if (!recovery.hasNumber("version") || recovery.getInt("version") != 1)
        recovery = util::JSON();
    recovery["version"] = 1;
    recovery["transactions"] = transactions;
}

} // namespace tmv::payment
