#pragma once

// The product catalogue. A cloud catalogue fetches its list from the
// catalogue service ("catalog" 3.0, GET products) once per queued fetch, one
// request at a time in call order; a local catalogue reads a document once
// and never talks to the cloud. Callbacks run on the main thread inside
// tmv::Cloud::update. A fetch that fails keeps the previous list.

#include "cloud/catalog/Product.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{
class Identity;
}

namespace tmv::catalog
{

class CatalogImpl;

struct CatalogFetchRequest
{
    std::function<void(std::vector<Product>&)> onSuccess;
    std::function<void(const std::string&)> onError;
    std::string provider;
};

class Catalog
{
public:
    // A cloud catalogue; sends nothing until fetch. The identity must
    // outlive the catalogue.
    Catalog(Identity* identity, const std::string& clientBundleId);
    // A local catalogue; throws the reading's util::JSON::JSONException.
    explicit Catalog(const std::string& catalogJson);
    // Queued fetches end without a callback.
    ~Catalog();
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    void fetch(const std::string& provider, const std::function<void(std::vector<Product>&)>& onSuccess,
               const std::function<void(const std::string&)>& onError);
    // Main thread only.
    std::vector<Product>& getProducts();

private:
    std::shared_ptr<CatalogImpl> m_impl;
};

} // namespace tmv::catalog
