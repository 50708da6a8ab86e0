#include "cloud/payment/PurchaseHandler.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/payment/PaymentProvider.h"

namespace tmv::payment
{

namespace
{

constexpr float LOCAL_LIMIT = 300.0f;

} // namespace

// --- cloud

void CloudPurchaseHandler::availableLimit(const std::function<void(float)>& callback)
{
    lang::Ptr<CloudPurchaseHandler> self(this);
    m_broker->availableLimit(
        [self, callback](int status, const util::JSON& body)
        {
            if (status == 200 && body.hasNumber("availableLimit"))
                self->m_purchaseLimit = body.getFloat("availableLimit");
            if (callback)
                callback(self->m_purchaseLimit);
        });
}

TransactionStatus CloudPurchaseHandler::readAnswer(int status, const util::JSON& body, PaymentTransaction& transaction)
{
    if (status == 429)
        return PURCHASE_PENDING;
    if (status == 200)
    {
        TransactionStatus result = PURCHASE_FAILED;
        if (body.hasObject("receipt"))
        {
            const util::JSON& receipt = body.getValue("receipt");
            const std::string state = receipt.hasString("status") ? receipt.getString("status") : std::string();
            if (state == "Purchased" || state == "PendingConfirmed")
                result = PURCHASE_SUCCEEDED;
            else if (state == "Initialized")
                result = PURCHASE_CANCELED;
            if (receipt.hasString("receiptId"))
                transaction.setReceiptId(receipt.getString("receiptId"));
        }
        if (body.hasObject("voucher") && body.getValue("voucher").hasString("id"))
            transaction.setVoucherId(body.getValue("voucher").getString("id"));
        if (body.hasNumber("availableLimit"))
            m_purchaseLimit = body.getFloat("availableLimit");
        return result;
    }
    if (status > 200 && status < 429)
        return PURCHASE_FAILED;
    return PURCHASE_CANCELED;
}

PaymentBroker::Callback CloudPurchaseHandler::answerTo(PaymentTransaction& transaction,
                                                       const TransactionCallback& callback)
{
    lang::Ptr<CloudPurchaseHandler> self(this);
    lang::Ptr<PaymentTransaction> kept(&transaction);
    return [self, kept, callback](int status, const util::JSON& body)
    {
        const TransactionStatus result = self->readAnswer(status, body, *kept);
        if (callback)
            callback(kept, result, self->m_purchaseLimit);
    };
}

void CloudPurchaseHandler::verify(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    m_broker->purchase(transaction.getProvider(), transaction.getProduct().getProductToken(),
                       transaction.getReceipt(), answerTo(transaction, callback));
}

void CloudPurchaseHandler::pending(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    m_broker->pending(transaction.getProvider(), transaction.getProduct().getProductToken(),
                      answerTo(transaction, callback));
}

void CloudPurchaseHandler::confirm(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    m_broker->confirm(transaction.getProvider(), transaction.getReceiptId(), transaction.getReceipt(),
                      answerTo(transaction, callback));
}

void CloudPurchaseHandler::fail(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    m_broker->failPending(transaction.getProvider(), transaction.getReceiptId(), answerTo(transaction, callback));
}

// --- local

LocalPurchaseHandler::LocalPurchaseHandler()
{
    lang::log::log("LocalPurchaseHandler", "cloud/payment/LocalPurchaseHandler", "LocalPurchaseHandler", __LINE__,
                   lang::log::WARNING, "Purchases are not verified with the server: local purchase handler in use");
}

void LocalPurchaseHandler::availableLimit(const std::function<void(float)>& callback)
{
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [callback]
                                                {
                                                    if (callback)
                                                        callback(LOCAL_LIMIT);
                                                }));
}

void LocalPurchaseHandler::validateTransaction(lang::Ptr<PaymentTransaction> transaction,
                                               const TransactionCallback& callback)
{
    PaymentProvider* provider = PaymentProvider::getProvider(transaction->getProvider(), nullptr);
    TransactionStatus result = PURCHASE_SUCCEEDED;
    if (!provider || !provider->isTransactionValid(*transaction))
    {
        lang::log::log("LocalPurchaseHandler", "cloud/payment/LocalPurchaseHandler", "validateTransaction", __LINE__,
                       lang::log::ERROR, "provider '%s' not found", transaction->getProvider().c_str());
        result = PURCHASE_FAILED;
    }
    if (callback)
        callback(transaction, result, LOCAL_LIMIT);
}

void LocalPurchaseHandler::verify(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    lang::Ptr<PaymentTransaction> kept(&transaction);
    // Joined when the last reference goes, here.
    lang::Ptr<lang::Thread> worker = new lang::Thread(
        lang::Functor(lang::heldFromNow([kept, callback] { validateTransaction(kept, callback); })), true);
}

void LocalPurchaseHandler::accept(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    lang::Ptr<PaymentTransaction> kept(&transaction);
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [kept, callback]
                                                {
                                                    if (callback)
                                                        callback(kept, PURCHASE_SUCCEEDED, LOCAL_LIMIT);
                                                }));
}

void LocalPurchaseHandler::pending(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    accept(transaction, callback);
}

void LocalPurchaseHandler::confirm(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    accept(transaction, callback);
}

void LocalPurchaseHandler::fail(PaymentTransaction& transaction, const TransactionCallback& callback)
{
    accept(transaction, callback);
}

} // namespace tmv::payment
