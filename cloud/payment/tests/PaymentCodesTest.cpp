#include "cloud/payment/tests/PaymentTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace paymenttest;
using fakecloud::FakePayment;
using tmv::payment::Payment;

class PaymentCodesTest : public PaymentFixture
{
protected:
    struct Outcome
    {
        std::vector<std::string> successes;
        std::pair<int, std::string> error{0, ""};
        bool done = false;
    };

    Payment::ErrorCallback errorInto(Outcome& out)
    {
        return [&out](int code, const std::string& text)
        {
            out.error = {code, text};
            out.done = true;
        };
    }

    // A cloud service with its wallet, initialised.
    std::unique_ptr<Payment> ready()
    {
        auto service = std::make_unique<Payment>(user(), "", "iOSStore");
        Reports reports;
        EXPECT_TRUE(initialize(*service, reports));
        return service;
    }

    Outcome verify(Payment& service, const std::string& code)
    {
        Outcome out;
        EXPECT_EQ(service.verifyRewardCode(
                      code,
                      [&out](const std::string& product)
                      {
                          out.successes.push_back(product);
                          out.done = true;
                      },
                      errorInto(out)),
                  0);
        EXPECT_TRUE(pumpUntil([&] { return out.done; }));
        return out;
    }

    Outcome redeem(Payment& service, const std::string& code)
    {
        Outcome out;
        EXPECT_EQ(service.redeem(
                      code,
                      [&out](const std::string& c, const std::string& voucher)
                      {
                          out.successes.push_back(c + "/" + voucher);
                          out.done = true;
                      },
                      errorInto(out)),
                  0);
        EXPECT_TRUE(pumpUntil([&] { return out.done; }));
        return out;
    }

    Outcome rule(Payment& service)
    {
        Outcome out;
        EXPECT_EQ(service.verifyRewardRule(
                      "rule-1",
                      [&out](const std::string& id, int next)
                      {
                          out.successes.push_back(id + "/" + std::to_string(next));
                          out.done = true;
                      },
                      errorInto(out)),
                  0);
        EXPECT_TRUE(pumpUntil([&] { return out.done; }));
        return out;
    }

    Outcome gift(Payment& service)
    {
        Outcome out;
        EXPECT_EQ(service.sendToAnotherAccount(
                      "rule-1", "friend-7",
                      [&out](const std::string& voucher)
                      {
                          out.successes.push_back(voucher);
                          out.done = true;
                      },
                      errorInto(out)),
                  0);
        EXPECT_TRUE(pumpUntil([&] { return out.done; }));
        return out;
    }
};

TEST_F(PaymentCodesTest, StateChecksInTheirOrder)
{
    Payment device(level2()->getIdentityLevel1(), "", "iOSStore");
    Payment service(user(), "", "iOSStore");
    auto text = [](const std::string&) {};
    auto pair = [](const std::string&, const std::string&) {};
    auto error = [](int, const std::string&) {};
    // Before initialisation: verify checks the provider first, redeem the wallet rights first.
    EXPECT_EQ(device.verifyRewardCode("c", text, error), Payment::NotInitialized);
    EXPECT_EQ(device.redeem("c", pair, error), Payment::NoWallet);
    EXPECT_EQ(service.redeem("c", pair, error), Payment::NotInitialized);
    EXPECT_EQ(device.sendToAnotherAccount("r", "a", nullptr, nullptr), Payment::NoWallet);
    EXPECT_EQ(service.sendToAnotherAccount("r", "a", nullptr, nullptr), Payment::NotInitialized);
    auto initialized = ready();
    EXPECT_EQ(initialized->verifyRewardCode("c", nullptr, error), Payment::EmptyCallback);
    EXPECT_EQ(initialized->redeem("c", pair, nullptr), Payment::EmptyCallback);
    EXPECT_EQ(initialized->verifyRewardRule("r", nullptr, error), Payment::EmptyCallback);
    EXPECT_TRUE(cloud.received("GET", fake.path("/codes/1.0/verify")).empty());
}

TEST_F(PaymentCodesTest, CodeAnswers)
{
    auto service = ready();
    struct Case
    {
        fakecloud::Answer answer;
        std::pair<int, std::string> verifyError; // {0, product} for success
        std::pair<int, std::string> redeemOutcome; // {0, "code/voucher"} for success
    };
    const std::string unreadable = "Can't parse JSON response from server";
    const std::string refused = "Can't verify reward code";
    const Case cases[] = {
        {FakePayment::reply(200, R"({"result":"OK","productId":"gold","voucher":{"id":"v-1","x":1}})"),
         {0, "gold"}, {0, "C-1/v-1"}},
        {FakePayment::reply(200, R"({"result":"OK"})"), {-30, unreadable}, {0, "C-1/"}},
        {FakePayment::reply(200, R"({"result":"OK","productId":3,"voucher":{}})"), {-30, unreadable}, {0, "C-1/"}},
        {FakePayment::reply(200, R"({"result":"CODE_EXPIRED"})"), {-32, refused}, {-32, "C-1"}},
        {FakePayment::reply(200, R"({"result":"RATE_LIMIT_EXCEEDED"})"), {-36, refused}, {-36, "C-1"}},
        {FakePayment::reply(200, R"({"result":"ok"})"), {-30, refused}, {-30, "C-1"}},
        {FakePayment::reply(200, R"({"result":7})"), {-30, refused}, {-30, "C-1"}},
        {FakePayment::reply(200, ""), {-30, refused}, {-30, "C-1"}},
        {FakePayment::reply(200, "{oops"), {-30, unreadable}, {-30, "C-1"}},
        {FakePayment::reply(200, R"({"result":"CODE_NOT_FOUND","voucher":{"id":5}})"), {-31, refused}, {-30, "C-1"}},
        {FakePayment::reply(500, "boom"), {-30, unreadable}, {-30, "C-1"}},
    };
    for (const Case& c : cases)
    {
        fake.answer("/codes/1.0/verify", {c.answer});
        fake.answer("/codes/1.0/redeem", {c.answer});
        const Outcome v = verify(*service, "C-1");
        if (c.verifyError.first == 0)
            EXPECT_EQ(v.successes, std::vector<std::string>{c.verifyError.second}) << c.answer.body;
        else
            EXPECT_EQ(v.error, c.verifyError) << c.answer.body;
        const Outcome r = redeem(*service, "C-1");
        if (c.redeemOutcome.first == 0)
            EXPECT_EQ(r.successes, std::vector<std::string>{c.redeemOutcome.second}) << c.answer.body;
        else
            EXPECT_EQ(r.error, c.redeemOutcome) << c.answer.body;
    }
    const auto sent = cloud.received("POST", fake.path("/codes/1.0/redeem"));
    EXPECT_EQ(sent.at(0).form(), (fakecloud::Pairs{{"code", "C-1"}}));
    EXPECT_EQ(cloud.received("GET", fake.path("/codes/1.0/verify")).at(0).query, (fakecloud::Pairs{{"code", "C-1"}}));
}

TEST_F(PaymentCodesTest, RewardAndGiftAnswers)
{
    auto service = ready();
    const std::string unreadable = "Can't parse JSON response from server";
    const std::string refused = "Can't verify reward Id";
    struct Case
    {
        fakecloud::Answer answer;
        std::pair<int, std::string> rule; // {0, "id/next"} for success
        std::pair<int, std::string> gift; // {0, voucher} for success
    };
    const Case cases[] = {
        {FakePayment::reply(200, R"({"result":"OK"})"), {0, "/-1"}, {0, ""}},
        {FakePayment::reply(200, R"({"result":"OK","id":"rule-1","nextAvailable":3600,"voucher":{"id":"v-2"}})"),
         {0, "rule-1/3600"}, {0, "v-2"}},
        {FakePayment::reply(200, R"({"result":"LIMIT_EXCEEDED","nextAvailable":120})"), {0, "/120"},
         {-42, "LIMIT_EXCEEDED"}},
        {FakePayment::reply(200, R"({"result":"LIMIT_EXCEEDED"})"), {-42, refused}, {-42, "LIMIT_EXCEEDED"}},
        {FakePayment::reply(200, R"({"result":"LIMIT_EXCEEDED","nextAvailable":-5})"), {-42, refused},
         {-42, "LIMIT_EXCEEDED"}},
        {FakePayment::reply(200, R"({"result":"LIMIT_EXCEEDED","nextAvailable":"9"})"), {-42, refused},
         {-42, "LIMIT_EXCEEDED"}},
        {FakePayment::reply(200, R"({"result":"RULE_NOT_FOUND"})"), {-43, refused}, {-43, "RULE_NOT_FOUND"}},
        {FakePayment::reply(200, R"({"result":"PRODUCT_NOT_FOUND"})"), {-101, refused}, {-41, "PRODUCT_NOT_FOUND"}},
        {FakePayment::reply(200, R"({"result":"SOMETHING"})"), {-101, refused}, {-40, "SOMETHING"}},
        {FakePayment::reply(200, ""), {-40, unreadable}, {-40, unreadable}},
        {FakePayment::reply(200, "{x"), {-40, unreadable}, {-40, unreadable}},
        {FakePayment::reply(200, R"({"id":"x"})"), {-40, unreadable}, {-40, unreadable}},
        {FakePayment::reply(404, "no rule here"), {-40, "no rule here"}, {-40, "no rule here"}},
    };
    for (const Case& c : cases)
    {
        fake.answer("/reward/1.0/verify", {c.answer});
        fake.answer("/reward/1.0/deliverGift", {c.answer});
        const Outcome r = rule(*service);
        if (c.rule.first == 0)
            EXPECT_EQ(r.successes, std::vector<std::string>{c.rule.second}) << c.answer.body;
        else
            EXPECT_EQ(r.error, c.rule) << c.answer.body;
        const Outcome g = gift(*service);
        if (c.gift.first == 0)
            EXPECT_EQ(g.successes, std::vector<std::string>{c.gift.second}) << c.answer.body;
        else
            EXPECT_EQ(g.error, c.gift) << c.answer.body;
    }
    util::JSON body;
    body.parse(cloud.received("POST", fake.path("/reward/1.0/deliverGift")).at(0).body);
    EXPECT_EQ(body.toString(), R"({"id":"rule-1","targetAccountId":"friend-7"})");
    EXPECT_EQ(cloud.received("GET", fake.path("/reward/1.0/verify")).at(0).query,
              (fakecloud::Pairs{{"id", "rule-1"}}));
}

} // namespace
