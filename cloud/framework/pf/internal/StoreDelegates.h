#pragma once

// The store's two callers of the commerce object: the answer to a product
// request and the observer of the payment queue.

#include "cloud/framework/pf/Commerce.h"
#include "platform/store/StoreSimulator.h"

namespace pf::internal
{

class PurchaseDelegate
{
public:
    void setCommerce(Commerce::CommerceImpl* commerce) { m_storage = commerce; }
    void productsRequestDidReceiveResponse(const platform::StoreProductsResponse& response);

private:
    Commerce::CommerceImpl* m_storage = nullptr; // not owned
};

class MyStoreObserver final : public platform::StoreObserver
{
public:
    explicit MyStoreObserver(platform::StoreSimulator& store) : m_store(store) {}

    void setCommerce(Commerce::CommerceImpl* commerce) { m_storage = commerce; }
    void UpdatedTransactions(const std::vector<platform::StoreTransaction>& transactions) override;
    void RestoreCompletedTransactionsFinished() override;

    void completeTransaction(const platform::StoreTransaction& transaction);
    void restoreTransaction(const platform::StoreTransaction& transaction);
    void failedTransaction(const platform::StoreTransaction& transaction);
    void showErrorDialog(const std::string& title, const std::string& message = "");

private:
    void setQuantity(const std::string& productId, int quantity);

    platform::StoreSimulator& m_store;
    Commerce::CommerceImpl* m_storage = nullptr; // not owned
};

} // namespace pf::internal
