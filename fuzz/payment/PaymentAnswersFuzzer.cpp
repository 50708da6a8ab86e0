// Server answers of the payment service: a catalogue document gives a list
// or throws the JSON reader's exception, and every product it gives writes
// an object that reads back into the same text; a broker answer gives one
// of the four step results; a code or reward answer maps to a code or
// throws the JSON reader's exception. Nothing else.
#include "cloud/catalog/Product.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/payment/Payment.h"
#include "cloud/payment/PurchaseHandler.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

struct NoListener : tmv::payment::PaymentTransactionListener
{
    void saveTransaction(tmv::payment::PaymentTransaction*) override {}
    void finishTransaction(tmv::payment::PaymentTransaction*) override {}
    void verifyTransaction(tmv::payment::PaymentTransaction*) override {}
    void pendingTransaction(tmv::payment::PaymentTransaction*) override {}
    void closePendingTransaction(tmv::payment::PaymentTransaction*) override {}
    void transactionUpdated(tmv::payment::PaymentTransaction*) override {}
};

void catalogue(const std::string& text)
{
    try
    {
        for (const tmv::catalog::Product& product : tmv::catalog::parseProducts(text))
        {
            const std::string written = product.toJSON().toString();
            if (tmv::catalog::Product(product.toJSON()).toJSON().toString() != written)
                std::abort();
        }
    }
    catch (const util::JSON::JSONException&)
    {
    }
}

void broker(const std::string& text)
{
    util::JSON body;
    try
    {
        body.parse(text);
    }
    catch (const util::JSON::JSONException&)
    {
        return;
    }
    static NoListener listener;
    util::JSON product;
    product.parse(R"({"productId":"p","productType":"CURRENCY"})");
    lang::Ptr<tmv::payment::PaymentTransaction> transaction =
        new tmv::payment::PaymentTransaction(&listener, "iOSStore", tmv::catalog::Product(product));
    lang::Ptr<tmv::payment::CloudPurchaseHandler> handler = new tmv::payment::CloudPurchaseHandler(nullptr);
    const int result = handler->readAnswer(200, body, *transaction);
    if (result < 0 || result > 3)
        std::abort();
}

void codes(const std::string& text)
{
    try
    {
        const int value = tmv::payment::parseCodeResult(text);
        if (value > 0 || value < -37)
            std::abort();
        tmv::payment::parseVoucherId(text);
    }
    catch (const util::JSON::JSONException&)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    catalogue(text);
    broker(text);
    codes(text);
    return 0;
}
