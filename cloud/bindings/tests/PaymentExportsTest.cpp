/*
 * Checks the payment exports against a local service whose catalogue is a JSON text written in the
 * test. The callbacks are plain functions, so they gather texts and errors in two vectors at file
 * level. A test starts the service through initializeLocal, which empties the vectors and pumps
 * until one of them has an entry. The fixture's destructor ends the service, so the next test
 * begins without one.
 */
#include "cloud/bindings/PaymentExports.h"
#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/payment/Payment.h"
#include "cloud/payment/PaymentQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_texts;
std::vector<std::pair<int, std::string>> g_errors;

void onText(const char* text)
{
    g_texts.emplace_back(text);
}

void onError(int32_t code, const char* text)
{
    g_errors.emplace_back(code, text);
}

std::string catalogue(const std::string& padding)
{
    // Each 'x' of padding lengthens the client data by one byte, as it needs no escaping, so a
    // test can choose the exact length of the products text.
    return R"({"products":[{"productId":"gold","productType":"CURRENCY","clientData":{"p":")" + padding +
           R"("}},{"productId":"gems","productType":"CONSUMABLE"}]})";
}

class PaymentExportsTest : public ::testing::Test
{
protected:
    PaymentExportsTest()
    {
        g_texts.clear();
        g_errors.clear();
    }
    ~PaymentExportsTest() override { _halvery_payment_destroy(); }

    bool initializeLocal(const std::string& catalogJson)
    {
        g_texts.clear();
        g_errors.clear();
        if (!_halvery_payment_initialize_local(onText, onError, nullptr, catalogJson.c_str(), "", "Simulator"))
            return false;
        // An error, or no answer before the pump gives up, counts as a failed start even though
        // the call itself was accepted.
        return cloudtest::pumpUntil([] { return !g_texts.empty() || !g_errors.empty(); }) && !g_texts.empty();
    }

    cloudtest::TempHome home;
};

TEST_F(PaymentExportsTest, ProductsTextFollowsTheTwoCallProtocol)
{
    char untouched[8] = "keep";
    EXPECT_EQ(_halvery_payment_get_products(untouched, sizeof untouched, false), 0) << "no service";
    EXPECT_STREQ(untouched, "keep");
    EXPECT_EQ(_halvery_payment_get_capabilities(), -1);
    EXPECT_FALSE(_halvery_payment_is_initialized());

    ASSERT_TRUE(initializeLocal(catalogue("")));
    // One byte is too small, so the call returns the length of the text without its ending zero.
    // If that were 150 for no padding, 9850 'x' would bring the text to exactly 10000.
    const int32_t base = _halvery_payment_get_products(untouched, 1, false);
    ASSERT_GT(base, 0);
    ASSERT_TRUE(initializeLocal(catalogue(std::string(10000 - base, 'x'))));

    std::vector<char> buffer(10001, '#');
    // The characters would fit but the ending zero would not, so the length comes back again; one
    // byte more gives 0 and the text.
    EXPECT_EQ(_halvery_payment_get_products(buffer.data(), 10000, false), 10000);
    EXPECT_EQ(buffer[0], '#') << "nothing copied";
    EXPECT_EQ(_halvery_payment_get_products(buffer.data(), 10001, false), 0);
    const std::string text(buffer.data());
    EXPECT_EQ(text.size(), 10000u);
    util::JSON json;
    json.parse(text);
    ASSERT_EQ(json.getArray("products").size(), 2u);
    EXPECT_EQ(json.getArray("products")[1].getString("productId"), "gems");

    std::vector<char> small(64);
    EXPECT_EQ(_halvery_payment_get_products(small.data(), 64, true), 0);
    EXPECT_STREQ(small.data(), R"({"products":[]})") << "the local form has no full catalogue";
    EXPECT_EQ(_halvery_payment_get_capabilities(), 7);
    char providers[128] = "";
    _halvery_payment_get_providers(providers, sizeof providers);
    EXPECT_STREQ(providers, R"({"providers":["iOSStore","Simulator"]})");
}

TEST_F(PaymentExportsTest, RefusalsReportNothing)
{
    EXPECT_FALSE(_halvery_payment_initialize_local(onText, onError, nullptr, "{not json", "", "Simulator"));
    EXPECT_FALSE(_halvery_payment_fetch(onText, onError)) << "no service";
    ASSERT_TRUE(initializeLocal(catalogue("")));
    // The products text from the start is still held here and would spoil the check for silence
    // below.
    g_texts.clear();
    EXPECT_FALSE(_halvery_payment_purchase_product("unknown", onText, onError, nullptr));
    EXPECT_FALSE(_halvery_payment_consume_voucher("v-1", onText, onError));
    EXPECT_TRUE(_halvery_payment_fetch(onText, onError)) << "the service refuses later, silently";
    // Silence cannot be waited for, so the pump ends at the first error or after 300 ms.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    cloudtest::pumpUntil([end] { return !g_errors.empty() || std::chrono::steady_clock::now() > end; });
    EXPECT_TRUE(g_texts.empty());
    EXPECT_TRUE(g_errors.empty());
}

TEST(PurchaseJsonTest, StatusNamesAndUndefinedStatuses)
{
    for (const auto& [status, name] : std::vector<std::pair<int, std::string>>{
             {0, "PURCHASE_SUCCEEDED"}, {6, "PURCHASE_WAITING"}, {9, "PURCHASE_UNDEFINED"}})
    {
        // For 9 the number is written as it came, beside the name PURCHASE_UNDEFINED; p-1 and v-1
        // stay out of the JSON.
        const tmv::payment::Purchase purchase(static_cast<tmv::payment::TransactionStatus>(status), "gold", "t-1",
                                              "r-1", "p-1", "v-1");
        EXPECT_EQ(Halvery::Orvex::purchaseJson(tmv::payment::PurchaseInfo(purchase)),
                  R"({"productId":"gold","receiptId":"r-1","status":)" + std::to_string(status) +
                      R"(,"statusString":")" + name + R"(","transactionId":"t-1"})");
    }
}

} // namespace
