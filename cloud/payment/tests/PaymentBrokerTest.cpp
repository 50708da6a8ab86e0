#include "cloud/payment/PaymentBroker.h"
#include "cloud/payment/PurchaseHandler.h"
#include "cloud/payment/tests/PaymentTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace paymenttest;
using fakecloud::FakePayment;
using tmv::payment::PaymentBroker;

util::JSON json(const std::string& text)
{
    util::JSON value;
    value.parse(text);
    return value;
}

class PaymentBrokerTest : public PaymentFixture
{
protected:
    struct Answer
    {
        int status = 0;
        std::string body;
        bool done = false;
    };

    PaymentBroker::Callback into(Answer& out)
    {
        return [&out](int status, const util::JSON& body)
        {
            out.status = status;
            out.body = body.toString();
            out.done = true;
        };
    }
};

TEST_F(PaymentBrokerTest, PurchaseGoesToPurchaseForAUserAndToVerifyForTheDevice)
{
    lang::Ptr<PaymentBroker> userBroker = new PaymentBroker(user());
    lang::Ptr<PaymentBroker> deviceBroker = new PaymentBroker(level2()->getIdentityLevel1());
    Answer a, b, c;
    userBroker->purchase("iOSStore", "tok", {{"receipt-data", "abc"}}, into(a));
    deviceBroker->purchase("iOSStore", "tok", {}, into(b));
    deviceBroker->pending("iOSStore", "tok", into(c));
    EXPECT_FALSE(c.done) << "never inside the call";
    ASSERT_TRUE(pumpUntil([&] { return a.done && b.done && c.done; }));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(json(a.body).getValue("receipt").getString("status"), "Purchased");
    EXPECT_EQ(json(brokerRequests("purchase").at(0).body).toString(),
              R"({"productToken":"tok","provider":"iOSStore","providerReceipt":{"receipt-data":"abc"}})");
    EXPECT_EQ(json(brokerRequests("verify").at(0).body).toString(),
              R"({"productToken":"tok","provider":"iOSStore","providerReceipt":null})");
    EXPECT_EQ(c.status, 200);
    EXPECT_EQ(c.body, "null");
    EXPECT_TRUE(brokerRequests("pending").empty());
}

TEST_F(PaymentBrokerTest, AnswersBecomeStatusesAndNullBodies)
{
    fake.answer("/wallet/3.0/paymentBroker/confirm",
                {FakePayment::reply(404, "no such receipt"), FakePayment::reply(200, "not json"),
                 FakePayment::reply(200, "")});
    lang::Ptr<PaymentBroker> broker = new PaymentBroker(user());
    const std::pair<int, const char*> expected[] = {{404, "null"}, {-1, "null"}, {200, "null"}};
    for (const auto& [status, body] : expected)
    {
        Answer out;
        broker->confirm("iOSStore", "r-1", {}, into(out));
        ASSERT_TRUE(pumpUntil([&] { return out.done; }));
        EXPECT_EQ(out.status, status);
        EXPECT_EQ(out.body, body);
    }
    EXPECT_EQ(json(brokerRequests("confirm").at(0).body).getString("receiptId"), "r-1");

    fake.answer("/wallet/3.0/paymentBroker/failPending", {FakePayment::reply(401, "")});
    Answer refused;
    broker->failPending("iOSStore", "r-1", into(refused));
    ASSERT_TRUE(pumpUntil([&] { return refused.done; }));
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(brokerRequests("failPending").size(), 2u) << "one refresh and resend";
}

TEST(CloudPurchaseHandlerTest, BrokerAnswersGiveStepResults)
{
    util::JSON product;
    product.parse(R"({"productId":"p","productType":"CURRENCY"})");
    struct Case
    {
        int status;
        const char* body;
        tmv::payment::TransactionStatus result;
        const char* voucherId;
        float limit;
    };
    const Case cases[] = {
        {200, R"({"receipt":{"status":"Purchased","receiptId":"r"},"availableLimit":50})", tmv::payment::PURCHASE_SUCCEEDED,
         "", 50.0f},
        {200, R"({"receipt":{"status":"PendingConfirmed"}})", tmv::payment::PURCHASE_SUCCEEDED, "", 300.0f},
        {200, R"({"receipt":{"status":"Initialized"}})", tmv::payment::PURCHASE_CANCELED, "", 300.0f},
        {200, R"({"receipt":{"status":"Refunded"}})", tmv::payment::PURCHASE_FAILED, "", 300.0f},
        {200, R"({"receipt":{}})", tmv::payment::PURCHASE_FAILED, "", 300.0f},
        {200, R"({"voucher":{"id":"v-1"}})", tmv::payment::PURCHASE_FAILED, "v-1", 300.0f},
        {429, "", tmv::payment::PURCHASE_PENDING, "", 300.0f},
        {404, "", tmv::payment::PURCHASE_FAILED, "", 300.0f},
        {500, "", tmv::payment::PURCHASE_CANCELED, "", 300.0f},
        {-1, "", tmv::payment::PURCHASE_CANCELED, "", 300.0f},
    };
    for (const Case& c : cases)
    {
        struct NoListener : tmv::payment::PaymentTransactionListener
        {
            void saveTransaction(tmv::payment::PaymentTransaction*) override {}
            void finishTransaction(tmv::payment::PaymentTransaction*) override {}
            void verifyTransaction(tmv::payment::PaymentTransaction*) override {}
            void pendingTransaction(tmv::payment::PaymentTransaction*) override {}
            void closePendingTransaction(tmv::payment::PaymentTransaction*) override {}
            void transactionUpdated(tmv::payment::PaymentTransaction*) override {}
        } listener;
        lang::Ptr<tmv::payment::PaymentTransaction> t =
            new tmv::payment::PaymentTransaction(&listener, "iOSStore", tmv::catalog::Product(product));
        lang::Ptr<tmv::payment::CloudPurchaseHandler> handler = new tmv::payment::CloudPurchaseHandler(nullptr);
        EXPECT_EQ(handler->readAnswer(c.status, json(c.body), *t), c.result) << c.status << " " << c.body;
        EXPECT_EQ(t->getVoucherId(), c.voucherId) << c.body;
        EXPECT_FLOAT_EQ(handler->getPurchaseLimit(), c.limit) << c.body;
    }
}

TEST_F(PaymentBrokerTest, TheLimitComesFromAvailableLimitAndAFailureKeepsTheLastOne)
{
    lang::Ptr<PaymentBroker> broker = new PaymentBroker(user());
    lang::Ptr<tmv::payment::CloudPurchaseHandler> handler = new tmv::payment::CloudPurchaseHandler(broker.get());
    std::vector<float> limits;
    fake.setLimit(12.5);
    handler->availableLimit([&](float limit) { limits.push_back(limit); });
    ASSERT_TRUE(pumpUntil([&] { return limits.size() == 1; }));
    cloud.handle("GET", fake.path("/wallet/3.0/paymentBroker/availableLimit"),
                 [](const fakecloud::ReceivedRequest&) { return FakePayment::reply(503, ""); });
    handler->availableLimit([&](float limit) { limits.push_back(limit); });
    ASSERT_TRUE(pumpUntil([&] { return limits.size() == 2; }));
    EXPECT_EQ(limits, (std::vector<float>{12.5f, 12.5f}));
}

} // namespace
