#pragma once

// The states of a purchase and the context that holds the current one.
// One class per state, one operation per event; an event a state does not
// override runs Default, which throws statemap::TransitionUndefinedException.

#include "cloud/payment/PaymentTransaction.h"
#include "cloud/payment/StateMap.h"

namespace tmv::payment
{

class PaymentTransactionFSM;

// Identifiers of the seven states, as kept in the recovery record.
enum class StateId : int
{
    Purchasing = 0,
    Pending = 1,
    PendingAccepted = 2,
    WaitingAccept = 3,
    ClosingPending = 4,
    Confirming = 5,
    Closed = 6,
};

class PaymentTransactionState : public statemap::State
{
public:
    using statemap::State::State;

    virtual void Entry(PaymentTransactionFSM&) {}
    virtual void Exit(PaymentTransactionFSM&) {}
    virtual void accepted(PaymentTransactionFSM& context);
    virtual void finished(PaymentTransactionFSM& context, TransactionStatus status);
    virtual void purchaseSucceeded(PaymentTransactionFSM& context, TransactionStatus status,
                                   const std::string& purchaseId, const ReceiptData& receipt);
    virtual void retry(PaymentTransactionFSM& context);
    virtual void purchaseFailed(PaymentTransactionFSM& context, TransactionStatus status, const std::string& purchaseId,
                                const ReceiptData& receipt);
    virtual void timeout(PaymentTransactionFSM& context);
    virtual void purchaseUIDismissed(PaymentTransactionFSM& context);

protected:
    [[noreturn]] virtual void Default(PaymentTransactionFSM& context);
};

class Transaction_Default : public PaymentTransactionState
{
public:
    using PaymentTransactionState::PaymentTransactionState;
};

class Transaction_Purchasing;
class Transaction_Pending;
class Transaction_PendingAccepted;
class Transaction_WaitingAccept;
class Transaction_ClosingPending;
class Transaction_Confirming;
class Transaction_Closed;

// The process-wide state objects.
struct Transaction
{
    static Transaction_Purchasing Purchasing;
    static Transaction_Pending Pending;
    static Transaction_PendingAccepted PendingAccepted;
    static Transaction_WaitingAccept WaitingAccept;
    static Transaction_ClosingPending ClosingPending;
    static Transaction_Confirming Confirming;
    static Transaction_Closed Closed;
};

class PaymentTransactionFSM : public statemap::FSMContext
{
public:
    PaymentTransactionFSM(PaymentTransaction& owner, PaymentTransactionState& state) : m_owner(owner)
    {
        setState(state);
    }

    // Throws statemap::StateUndefinedException while a transition runs.
    PaymentTransactionState& getState() const;
    PaymentTransaction& getOwner() { return m_owner; }
    void enterCurrentState() override { getState().Entry(*this); }

    // Throws statemap::IndexOutOfBoundsException outside 0..6.
    static PaymentTransactionState& stateById(int id);

private:
    PaymentTransaction& m_owner;
};

} // namespace tmv::payment
