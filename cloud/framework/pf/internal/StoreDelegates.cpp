/*
 * Carries the store's answers over to the commerce object and its listener. A product response
 * rebuilds the item list; the queue's transactions then update those items, looked up by product
 * id, with a quantity and a receipt. Purchased, failed and restored transactions are each finished
 * in the store and reported as one event. Both classes hold a plain pointer to the commerce
 * object, which may be null: item updates and events are then skipped, but transactions are still
 * finished.
 */
#include "cloud/framework/pf/internal/StoreDelegates.h"

#include "platform/views/Alert.h"

namespace pf::internal
{

void PurchaseDelegate::productsRequestDidReceiveResponse(const platform::StoreProductsResponse& response)
{
    if (!m_storage)
        return;
    const std::size_t invalid = response.invalidProductIdentifiers.size();
    m_storage->items.clear();
    for (const platform::StoreProduct& product : response.products)
    {
        m_storage->items.push_back(new CommerceItem(product.id, CommerceItem::TYPE_PRODUCT, product.title,
                                                    product.description,
                                                    platform::FormatStorePrice(product.price, product.priceLocale)));
    }
    // One event covers the whole response. With three known ids and one unknown, the three items
    // are in the list, yet the listener gets COMMERCE_FAILED with COMMERCE_ERROR_INVALID_PRODUCTS;
    // the unknown id itself is not passed on.
    if (m_storage->listener)
    {
        if (invalid != 0)
            m_storage->listener->onCommerceEvent("", COMMERCE_FAILED, COMMERCE_ERROR_INVALID_PRODUCTS);
        else
            m_storage->listener->onCommerceEvent("", COMMERCE_SUCCEEDED, COMMERCE_ERROR_NONE);
    }
}

void MyStoreObserver::UpdatedTransactions(const std::vector<platform::StoreTransaction>& transactions)
{
    for (const platform::StoreTransaction& transaction : transactions)
    {
        switch (transaction.state)
        {
        case platform::StoreTransactionPurchased:
            completeTransaction(transaction);
            break;
        case platform::StoreTransactionFailed:
            failedTransaction(transaction);
            break;
        case platform::StoreTransactionRestored:
            restoreTransaction(transaction);
            break;
        // Any other state is passed over, neither finished nor reported.
        default:
            break;
        }
    }
}

void MyStoreObserver::RestoreCompletedTransactionsFinished()
{
    if (m_storage && m_storage->listener)
        m_storage->listener->onCommerceEvent("", COMMERCE_SUCCEEDED, COMMERCE_ERROR_NONE);
}

// The first item with this id wins. An id that matches none changes nothing, and the callers still
// send their event.
void MyStoreObserver::setQuantity(const std::string& productId, int quantity)
{
    if (!m_storage)
        return;
    for (const lang::Ptr<CommerceItem>& item : m_storage->items)
    {
        if (item->id == productId)
        {
            item->quantity = quantity;
            return;
        }
    }
}

void MyStoreObserver::completeTransaction(const platform::StoreTransaction& transaction)
{
    // Copied before FinishTransaction, so nothing below reads the transaction once it is finished.
    const int quantity = transaction.payment.quantity;
    const std::string productId = transaction.payment.productId;
    std::vector<char> receipt;
    if (transaction.state == platform::StoreTransactionPurchased)
        receipt.assign(transaction.receipt.begin(), transaction.receipt.end());
    m_store.FinishTransaction(transaction.id);
    setQuantity(productId, quantity);
    if (!m_storage)
        return;
    m_storage->setReceipt(productId, receipt);
    if (m_storage->listener)
        m_storage->listener->onCommerceEvent(productId, COMMERCE_SUCCEEDED, COMMERCE_ERROR_NONE);
}

void MyStoreObserver::restoreTransaction(const platform::StoreTransaction& transaction)
{
    // A restored transaction may point to the original purchase; that payment then supplies the
    // product id and quantity, otherwise its own does.
    const platform::StorePayment payment = transaction.original ? transaction.original->payment : transaction.payment;
    m_store.FinishTransaction(transaction.id);
    setQuantity(payment.productId, payment.quantity);
    if (!m_storage)
        return;
    m_storage->setReceipt(payment.productId, {});
    if (m_storage->listener)
        m_storage->listener->onCommerceEvent(payment.productId, COMMERCE_RESTORED, COMMERCE_ERROR_NONE);
}

void MyStoreObserver::failedTransaction(const platform::StoreTransaction& transaction)
{
    int error = COMMERCE_ERROR_UNKNOWN;
    // A cancelled payment shows no dialog. The three codes after it reach the listener with their
    // platform value unchanged; any other code also shows the dialog but is reported as
    // COMMERCE_ERROR_UNKNOWN.
    switch (transaction.errorCode)
    {
    case platform::StoreErrorPaymentCancelled:
        error = COMMERCE_ERROR_CANCELLED;
        break;
    case platform::StoreErrorClientInvalid:
    case platform::StoreErrorPaymentInvalid:
    case platform::StoreErrorPaymentNotAllowed:
        error = transaction.errorCode;
        showErrorDialog(transaction.errorDescription);
        break;
    default:
        showErrorDialog(transaction.errorDescription);
        break;
    }
    // Unlike a purchase or restore, a failure is reported before the transaction is finished, and
    // without its product id.
    if (m_storage && m_storage->listener)
        m_storage->listener->onCommerceEvent("", COMMERCE_FAILED, error);
    m_store.FinishTransaction(transaction.id);
}

void MyStoreObserver::showErrorDialog(const std::string& title, const std::string& message)
{
    platform::ShowAlert({title, message, {"OK"}}, nullptr);
}

} // namespace pf::internal
