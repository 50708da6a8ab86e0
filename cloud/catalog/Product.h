#pragma once

// A product the game can sell, as the catalogue service describes it, and
// its JSON object form. Copies are deep: they share nothing.

#include "cloud/framework/util/JSON.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tmv::catalog
{

enum ProductType : int32_t
{
    CURRENCY = 0,
    CONSUMABLE = 1,
    NONCONSUMABLE = 2,
    SUBSCRIPTION = 3,
};

// Exact (case-sensitive) match; every unknown text is CONSUMABLE.
ProductType productTypeFromString(const std::string& text);
std::string productTypeToString(ProductType type);

class ProductImpl;

class Product
{
public:
    // Throws util::JSON::KeyNotFound / BadType when "productId" or
    // "productType" is missing or not a string. Optional members of another
    // type are treated as absent.
    explicit Product(const util::JSON& product);
    Product(const Product& other);
    Product& operator=(const Product& other);
    ~Product();
    void swap(Product& other) noexcept;

    util::JSON toJSON() const;

    const std::string& getId() const;
    const std::string& getProviderProductId() const;
    ProductType getType() const;
    const std::string& getProductToken() const;
    const std::string& getName() const;
    float getReferencePrice() const;
    const std::map<std::string, std::string>& getProviderData() const;
    const std::map<std::string, std::string>& getClientData() const;
    const std::string& getProviderName() const;
    const std::string& getProviderPrice() const;
    const std::string& getProviderDescription() const;

    // The store's presentation of the product.
    void setProviderInfo(const std::string& name, const std::string& price, const std::string& description);

private:
    std::unique_ptr<ProductImpl> m_impl;
};

// Reads a catalogue document: {"products": [...]} or a bare array. Empty
// text, an object without a "products" array, or any unreadable product
// throws util::JSON::JSONException and gives no list.
std::vector<Product> parseProducts(const std::string& text);

} // namespace tmv::catalog
