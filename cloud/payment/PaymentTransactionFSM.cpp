#include "cloud/payment/PaymentTransactionFSM.h"

namespace tmv::payment
{

namespace
{

using Context = PaymentTransactionFSM;

// Exit, actions with the state cleared, end state, entry. An action that
// throws still leaves the end state set but skips the entry.
template <class Actions>
void transition(Context& context, PaymentTransactionState& end, Actions actions)
{
    context.getState().Exit(context);
    context.clearState();
    try
    {
        actions(context.getOwner());
    }
    catch (...)
    {
        context.setState(end);
        throw;
    }
    context.setState(end);
    end.Entry(context);
}

void transition(Context& context, PaymentTransactionState& end)
{
    context.getState().Exit(context);
    context.setState(end);
    end.Entry(context);
}

// Actions without leaving the state: no exit, no entry.
template <class Actions>
void stay(Context& context, Actions actions)
{
    PaymentTransactionState& same = context.getState();
    context.clearState();
    try
    {
        actions(context.getOwner());
    }
    catch (...)
    {
        context.setState(same);
        throw;
    }
    context.setState(same);
}

// The state objects are complete only at the end of this file.
PaymentTransactionState& state(StateId id)
{
    return PaymentTransactionFSM::stateById(static_cast<int>(id));
}

auto setResult(const std::string& purchaseId, const ReceiptData& receipt)
{
    return [&](PaymentTransaction& t)
    {
        t.setPurchaseId(purchaseId);
        t.setReceipt(receipt);
    };
}

auto reportAndSetResult(TransactionStatus status, const std::string& purchaseId, const ReceiptData& receipt)
{
    return [=, &purchaseId, &receipt](PaymentTransaction& t)
    {
        t.updateStatus(status);
        t.setPurchaseId(purchaseId);
        t.setReceipt(receipt);
    };
}

} // namespace

// --- defaults

void PaymentTransactionState::accepted(Context& c) { Default(c); }
void PaymentTransactionState::finished(Context& c, TransactionStatus) { Default(c); }
void PaymentTransactionState::purchaseSucceeded(Context& c, TransactionStatus, const std::string&, const ReceiptData&)
{
    Default(c);
}
void PaymentTransactionState::retry(Context& c) { Default(c); }
void PaymentTransactionState::purchaseFailed(Context& c, TransactionStatus, const std::string&, const ReceiptData&)
{
    Default(c);
}
void PaymentTransactionState::timeout(Context& c) { Default(c); }
void PaymentTransactionState::purchaseUIDismissed(Context& c) { Default(c); }

void PaymentTransactionState::Default(Context& context)
{
    throw statemap::TransitionUndefinedException(context.getState().getName(), context.getTransition());
}

// --- the seven states

class Transaction_Purchasing : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Exit(Context& c) override { c.getOwner().stopTimer(); }
    void purchaseSucceeded(Context& c, TransactionStatus, const std::string& p, const ReceiptData& r) override
    {
        transition(c, state(StateId::Confirming), setResult(p, r));
    }
    void purchaseFailed(Context& c, TransactionStatus s, const std::string& p, const ReceiptData& r) override
    {
        transition(c, state(StateId::Closed), reportAndSetResult(s, p, r));
    }
    void timeout(Context& c) override { transition(c, state(StateId::Pending)); }
    void purchaseUIDismissed(Context& c) override
    {
        stay(c, [](PaymentTransaction& t) { t.startTimer(6.0f); });
    }
};

class Transaction_Pending : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Entry(Context& c) override
    {
        c.getOwner().save();
        c.getOwner().pending();
    }
    void accepted(Context& c) override
    {
        transition(c, state(StateId::PendingAccepted),
                   [](PaymentTransaction& t)
                   {
                       t.updateStatus(PURCHASE_PENDING);
                       t.stopTimer();
                   });
    }
    void finished(Context& c, TransactionStatus s) override
    {
        transition(c, state(StateId::Closed), [s](PaymentTransaction& t) { t.updateStatus(s); });
    }
    void purchaseSucceeded(Context& c, TransactionStatus s, const std::string& p, const ReceiptData& r) override
    {
        transition(c, state(StateId::WaitingAccept), reportAndSetResult(s, p, r));
    }
    void retry(Context& c) override
    {
        stay(c,
             [](PaymentTransaction& t)
             {
                 t.startTimer(5.0f);
                 t.notifyWaiting();
             });
    }
    void purchaseFailed(Context& c, TransactionStatus s, const std::string& p, const ReceiptData& r) override
    {
        transition(c, state(StateId::WaitingAccept), reportAndSetResult(s, p, r));
    }
    void timeout(Context& c) override { transition(c, state(StateId::Pending)); }
};

class Transaction_PendingAccepted : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Entry(Context& c) override { c.getOwner().save(); }
    void purchaseSucceeded(Context& c, TransactionStatus, const std::string& p, const ReceiptData& r) override
    {
        transition(c, state(StateId::ClosingPending), setResult(p, r));
    }
    void purchaseFailed(Context& c, TransactionStatus, const std::string& p, const ReceiptData& r) override
    {
        transition(c, state(StateId::ClosingPending), setResult(p, r));
    }
    void timeout(Context&) override {}
};

class Transaction_WaitingAccept : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Entry(Context& c) override { c.getOwner().save(); }
    void Exit(Context& c) override { c.getOwner().stopTimer(); }
    void accepted(Context& c) override { transition(c, state(StateId::ClosingPending)); }
    void finished(Context& c, TransactionStatus) override { transition(c, state(StateId::Closed)); }
    void retry(Context& c) override
    {
        stay(c, [](PaymentTransaction& t) { t.startTimer(5.0f); });
    }
    void timeout(Context& c) override
    {
        transition(c, state(StateId::WaitingAccept), [](PaymentTransaction& t) { t.pending(); });
    }
};

class Transaction_ClosingPending : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Entry(Context& c) override
    {
        c.getOwner().save();
        c.getOwner().closePending();
    }
    void Exit(Context& c) override { c.getOwner().stopTimer(); }
    void finished(Context& c, TransactionStatus) override { transition(c, state(StateId::Closed)); }
    void retry(Context& c) override
    {
        stay(c, [](PaymentTransaction& t) { t.startTimer(5.0f); });
    }
    void timeout(Context& c) override { transition(c, state(StateId::ClosingPending)); }
};

class Transaction_Confirming : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Entry(Context& c) override
    {
        c.getOwner().save();
        c.getOwner().verify();
    }
    void Exit(Context& c) override { c.getOwner().stopTimer(); }
    void finished(Context& c, TransactionStatus s) override
    {
        transition(c, state(StateId::Closed), [s](PaymentTransaction& t) { t.updateStatus(s); });
    }
    void retry(Context& c) override
    {
        stay(c,
             [](PaymentTransaction& t)
             {
                 t.startTimer(5.0f);
                 t.notifyWaiting();
             });
    }
    void timeout(Context& c) override { transition(c, state(StateId::Confirming)); }
};

class Transaction_Closed : public Transaction_Default
{
public:
    using Transaction_Default::Transaction_Default;
    void Entry(Context& c) override { c.getOwner().finish(); }
    void timeout(Context&) override {}
};

Transaction_Purchasing Transaction::Purchasing("Transaction::Purchasing", 0);
Transaction_Pending Transaction::Pending("Transaction::Pending", 1);
Transaction_PendingAccepted Transaction::PendingAccepted("Transaction::PendingAccepted", 2);
Transaction_WaitingAccept Transaction::WaitingAccept("Transaction::WaitingAccept", 3);
Transaction_ClosingPending Transaction::ClosingPending("Transaction::ClosingPending", 4);
Transaction_Confirming Transaction::Confirming("Transaction::Confirming", 5);
Transaction_Closed Transaction::Closed("Transaction::Closed", 6);

PaymentTransactionState& PaymentTransactionFSM::getState() const
{
    if (!currentState())
        throw statemap::StateUndefinedException();
    return static_cast<PaymentTransactionState&>(*currentState());
}

PaymentTransactionState& PaymentTransactionFSM::stateById(int id)
{
    static PaymentTransactionState* const states[] = {
        &Transaction::Purchasing,    &Transaction::Pending,   &Transaction::PendingAccepted,
        &Transaction::WaitingAccept, &Transaction::ClosingPending, &Transaction::Confirming,
        &Transaction::Closed,
    };
    if (id < 0 || id > 6)
        throw statemap::IndexOutOfBoundsException(id, 0, 6);
    return *states[id];
}

} // namespace tmv::payment
