#pragma once

// The application's in-app goods through the platform store: product
// requests, payments, restores and receipts. Every outcome reaches one
// listener as (product identifier, status, error); failures the user must
// see are also shown as a dialog. Main thread only.

#include "cloud/framework/lang/Object.h"

#include <string>
#include <vector>

namespace pf
{

class CommerceItem : public lang::Object
{
public:
    enum ItemType
    {
        TYPE_UNKNOWN = 0,
        TYPE_PRODUCT = 1,
    };

    CommerceItem(const std::string& id, ItemType type, const std::string& title, const std::string& description,
                 const std::string& price)
        : id(id), type(type), title(title), description(description), price(price)
    {
    }

    std::string id;
    ItemType type;
    int32_t quantity = 0;
    std::string title;
    std::string description;
    std::string price; // formatted in the product's price locale
    std::vector<char> receipt;
};

enum CommerceStatus
{
    COMMERCE_SUCCEEDED = 1,
    COMMERCE_FAILED = 2,
    COMMERCE_RESTORED = 3,
};

enum CommerceError
{
    COMMERCE_ERROR_NONE = 0,
    COMMERCE_ERROR_CLIENT_INVALID = 1,
    COMMERCE_ERROR_CANCELLED = 2,
    COMMERCE_ERROR_PAYMENT_INVALID = 3,
    COMMERCE_ERROR_NOT_ALLOWED = 4,
    COMMERCE_ERROR_INVALID_PRODUCTS = 5,
    COMMERCE_ERROR_UNKNOWN = 6,
};

class CommerceListener
{
public:
    virtual ~CommerceListener() = default;
    virtual void onCommerceEvent(const std::string& productId, int status, int error) = 0;
};

class Commerce : public lang::Object
{
public:
    class CommerceImpl : public lang::Object
    {
    public:
        // Replaces the receipt of the first item with this identifier.
        void setReceipt(const std::string& productId, const std::vector<char>& receipt);

        void* storeObject = nullptr; // the store's observer of this object
        CommerceListener* listener = nullptr;
        void* userData = nullptr;
        std::vector<lang::Ptr<CommerceItem>> items;
    };

    Commerce();
    ~Commerce() override;

    void setListener(CommerceListener* listener);
    // The answer replaces the item list and reaches the listener on a
    // later pass of the main queue.
    void requestProducts(const std::vector<std::string>& productIds);
    void purchase(const std::string& productId, int quantity = 1);
    void restorePurchases();
    const std::vector<lang::Ptr<CommerceItem>>& getItems() const { return m_impl->items; }

    CommerceImpl& implementation() { return *m_impl; }

private:
    lang::Ptr<CommerceImpl> m_impl;
};

} // namespace pf
