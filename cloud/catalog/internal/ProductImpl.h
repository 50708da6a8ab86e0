#pragma once

#include "cloud/catalog/Product.h"
#include "cloud/framework/lang/Object.h"

namespace tmv::catalog
{

class ProductImpl : public lang::Object
{
public:
    std::string id;
    std::string providerProductId;
    ProductType type = CONSUMABLE;
    std::string productToken;
    // The whole objects as they came, written back unchanged; the maps give
    // direct access to their members.
    std::string clientDataJson;
    std::string providerDataJson;
    std::string providerName;
    std::string name;
    std::string providerPrice;
    float referencePrice = 0.0f;
    std::string providerDescription;
    std::map<std::string, std::string> providerData;
    std::map<std::string, std::string> clientData;
};

} // namespace tmv::catalog
