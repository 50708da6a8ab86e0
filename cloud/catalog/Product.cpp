/*
 * Turns catalogue JSON into products and products back into JSON. The JSON form is also how a
 * product is copied: the copy constructor writes the source with toJSON and reads the result with
 * the parsing constructor, so a field that is missing from either side is lost on every copy.
 * Assignment builds on that copy and then swaps implementations.
 */
#include "cloud/catalog/Product.h"

#include "cloud/catalog/internal/ProductImpl.h"

namespace tmv::catalog
{

ProductType productTypeFromString(const std::string& text)
{
    if (text == "CURRENCY")
        return CURRENCY;
    if (text == "NONCONSUMABLE")
        return NONCONSUMABLE;
    if (text == "SUBSCRIPTION")
        return SUBSCRIPTION;
    // The unknown text is not kept: "GIFT" is read as CONSUMABLE and written back as "CONSUMABLE".
    return CONSUMABLE;
}

std::string productTypeToString(ProductType type)
{
    switch (type)
    {
    case CURRENCY:
        return "CURRENCY";
    case NONCONSUMABLE:
        return "NONCONSUMABLE";
    case SUBSCRIPTION:
        return "SUBSCRIPTION";
    default:
        return "CONSUMABLE";
    }
}

namespace
{

// Keeps an object twice: as JSON text, from which toJSON rebuilds it, and as a flat map for
// lookups. The map loses types, so it could not replace the text: {"tier":"gold","vip":true} gives
// gold without quotes and true as plain text. When the key is absent or not an object, both
// outputs stay as they were.
void readObject(const util::JSON& product, const char* key, std::string& text, std::map<std::string, std::string>& map)
{
    if (!product.hasObject(key))
        return;
    const util::JSON& object = product.getValue(key);
    text = object.toString();
    for (const auto& [member, value] : object.getObject())
        map[member] = value.isString() ? value.getString() : value.toString();
}

util::JSON readBack(const std::string& text)
{
    util::JSON value;
    value.parse(text);
    return value;
}

} // namespace

Product::Product(const util::JSON& product) : m_impl(std::make_unique<ProductImpl>())
{
    ProductImpl& p = *m_impl;
    p.id = product.getString("productId");
    // Without an identifier of its own at the provider, the product goes by its productId there
    // too, so p.id has to be read first.
    p.providerProductId = product.hasString("providerProductId") ? product.getString("providerProductId") : p.id;
    p.type = productTypeFromString(product.getString("productType"));
    if (product.hasString("productToken"))
        p.productToken = product.getString("productToken");
    if (product.hasString("name"))
        p.name = product.getString("name");
    if (product.hasNumber("referencePrice"))
        p.referencePrice = static_cast<float>(product.getValue("referencePrice").getDouble());
    readObject(product, "providerData", p.providerDataJson, p.providerData);
    readObject(product, "clientData", p.clientDataJson, p.clientData);
    if (product.hasObject("providerInfo"))
    {
        const util::JSON& info = product.getValue("providerInfo");
        if (info.hasString("name"))
            p.providerName = info.getString("name");
        if (info.hasString("price"))
            p.providerPrice = info.getString("price");
        if (info.hasString("description"))
            p.providerDescription = info.getString("description");
    }
}

// Product has no move constructor, so a vector that grows, or a move of a single product, also
// comes through this JSON round trip.
Product::Product(const Product& other) : Product(other.toJSON()) {}

Product& Product::operator=(const Product& other)
{
    // The copy is made before anything changes, so if it throws this product keeps its old value.
    // Self-assignment works for the same reason.
    Product copy(other);
    swap(copy);
    return *this;
}

// Defined here because unique_ptr can only delete ProductImpl where the type is complete, and the
// public header just declares it.
Product::~Product() = default;

void Product::swap(Product& other) noexcept
{
    m_impl.swap(other.m_impl);
}

util::JSON Product::toJSON() const
{
    const ProductImpl& p = *m_impl;
    util::JSON out;
    out["productId"] = p.id;
    out["providerProductId"] = p.providerProductId;
    out["productType"] = productTypeToString(p.type);
    out["productToken"] = p.productToken;
    // Both stored texts must be valid JSON, also for a product read without these objects, or
    // copying it fails.
    out["providerData"] = readBack(p.providerDataJson);
    out["clientData"] = readBack(p.clientDataJson);
    if (!p.name.empty())
        out["name"] = p.name;
    // A price of 0 is written like a missing one, by leaving the member out.
    if (p.referencePrice != 0.0f)
        out["referencePrice"] = static_cast<double>(p.referencePrice);
    if (!p.providerName.empty() || !p.providerPrice.empty() || !p.providerDescription.empty())
    {
        util::JSON& info = out["providerInfo"];
        if (!p.providerName.empty())
            info["name"] = p.providerName;
        if (!p.providerPrice.empty())
            info["price"] = p.providerPrice;
        if (!p.providerDescription.empty())
            info["description"] = p.providerDescription;
    }
    return out;
}

// The getters that return references point into the current implementation. Assigning to the
// product replaces that implementation, so a reference taken earlier must not be used afterwards.
const std::string& Product::getId() const { return m_impl->id; }
const std::string& Product::getProviderProductId() const { return m_impl->providerProductId; }
ProductType Product::getType() const { return m_impl->type; }
const std::string& Product::getProductToken() const { return m_impl->productToken; }
const std::string& Product::getName() const { return m_impl->name; }
float Product::getReferencePrice() const { return m_impl->referencePrice; }
const std::map<std::string, std::string>& Product::getProviderData() const { return m_impl->providerData; }
const std::map<std::string, std::string>& Product::getClientData() const { return m_impl->clientData; }
const std::string& Product::getProviderName() const { return m_impl->providerName; }
const std::string& Product::getProviderPrice() const { return m_impl->providerPrice; }
const std::string& Product::getProviderDescription() const { return m_impl->providerDescription; }

// Replaces all three texts together; an empty argument clears the old one, and toJSON then omits
// that member.
void Product::setProviderInfo(const std::string& name, const std::string& price, const std::string& description)
{
    m_impl->providerName = name;
    m_impl->providerPrice = price;
    m_impl->providerDescription = description;
}

std::vector<Product> parseProducts(const std::string& text)
{
    util::JSON document;
    document.parse(text);
    // Anything without a "products" array is itself taken as the list, so getArray rejects it
    // unless it is a bare array. An empty array is valid and gives an empty list, which a cloud
    // fetch then stores in place of the old one.
    const util::JSON& array = document.hasArray("products") ? document.getValue("products") : document;
    std::vector<Product> products;
    for (const util::JSON& element : array.getArray())
        products.emplace_back(element);
    return products;
}

} // namespace tmv::catalog
