/*
 * Checks the wallet against a scripted fake service, from the queued request to the callback. Each
 * fixture test scripts answers for the state or consume path, makes a wallet for the signed-in
 * identity and pumps updates until a callback has run, since completions are delivered only there.
 * The tests cover how answers are read and applied, which failures are reported or retried, the
 * stored pending list and the destruction of a busy wallet. A last test checks the value types
 * without any service.
 */
#include "cloud/storage/tests/StorageTestSupport.h"
#include "cloud/wallet/Wallet.h"
#include "cloud/wallet/internal/WalletImpl.h"

#include <gtest/gtest.h>

namespace
{

using storagetest::pumpUntil;
using tmv::wallet::Balance;
using tmv::wallet::Voucher;
using tmv::wallet::Wallet;
using tmv::wallet::WalletImpl;

const char STATE[] = "/api/wallet/3.0/state";
const char CONSUME[] = "/api/wallet/3.0/consume";

// Holds one case for each reading rule: a full voucher, one without an id, one without a source
// type, a balance with both numbers, one with "amount" alone and one with no number.
const char DOCUMENT[] = R"({"vouchers":[{"id":"v1","productId":"p1","consumable":true,"sourceType":"REWARD",
  "clientData":{"k":"v","n":true,"":1}},{"productId":"no-id","consumable":false},{"id":"v2","productId":"p2",
  "consumable":false,"sourceId":"s"}],"balances":[{"currency":"gold","balance":5,"amount":9},
  {"currency":"gems","amount":3},{"currency":"none"}],"availableLimit":120.5})";

fakecloud::Answer answer(int status, const std::string& body = "")
{
    return identitytest::answer(status, body);
}

class WalletTest : public storagetest::SignedInFixture
{
protected:
    // Collects what the callbacks deliver. The lists are copies, so they stay as delivered when
    // the wallet changes later.
    struct Outcome
    {
        int successes = 0;
        std::vector<std::pair<int, std::string>> errors;
        std::vector<Balance> balances;
        std::vector<Voucher> vouchers;
    };

    // The callback keeps a reference to out, so out must live until the request has ended or its
    // wallet is gone.
    Wallet::ErrorCallback errorInto(Outcome& out)
    {
        return [&out](int code, const std::string& text) { out.errors.emplace_back(code, text); };
    }

    Outcome fetch(Wallet& wallet)
    {
        Outcome out;
        wallet.fetch(
            [&out](const std::vector<Balance>& b, const std::vector<Voucher>& v)
            {
                out.balances = b;
                out.vouchers = v;
                ++out.successes;
            },
            errorInto(out));
        // Waits for either callback, so a failed fetch ends the wait as well and the caller can
        // inspect the errors. The lambdas refer to the local out, which is why this must not
        // return earlier.
        EXPECT_TRUE(pumpUntil([&out] { return out.successes + out.errors.size() > 0; }));
        return out;
    }

    tmv::IdentityLevel2* level2() { return identity->getIdentityLevel2(); }
};

TEST_F(WalletTest, AStateAnswerReplacesVouchersBalancesAndLimit)
{
    cloud.script("GET", STATE, {answer(200, DOCUMENT)}, true);
    Wallet wallet(level2(), "store");
    EXPECT_FLOAT_EQ(wallet.getAvailableLimit(), 300.0f);
    const Outcome out = fetch(wallet);
    ASSERT_EQ(out.successes, 1);
    ASSERT_EQ(out.vouchers.size(), 2u) << "the voucher without an id is skipped";
    EXPECT_EQ(out.vouchers[0].getId(), "v1");
    EXPECT_EQ(out.vouchers[0].getSourceType(), Voucher::Reward);
    // The string is kept as it is, true becomes the text "true", and the member with the empty key
    // is dropped.
    EXPECT_EQ(out.vouchers[0].getClientData(), (std::map<std::string, std::string>{{"k", "v"}, {"n", "true"}}));
    EXPECT_EQ(out.vouchers[1].getSourceType(), Voucher::Other);
    EXPECT_EQ(out.vouchers[1].getSourceId(), "s");
    ASSERT_EQ(out.balances.size(), 2u);
    // The first balance carries 5 as "balance" and 9 as "amount"; the former is taken.
    EXPECT_FLOAT_EQ(out.balances[0].getAmount(), 5.0f);
    EXPECT_EQ(out.balances[1].getCurrency(), "gems");
    EXPECT_FLOAT_EQ(wallet.getAvailableLimit(), 120.5f);
    EXPECT_EQ(cloud.received("GET", STATE)[0].query, (fakecloud::Pairs{{"provider", "store"}}));
    // Copying parses the stored text again, so this checks that both maps come out equal.
    const Voucher copy = out.vouchers[0];
    EXPECT_EQ(copy.getClientData(), out.vouchers[0].getClientData());
}

// The worker only reads the answer: the main thread's readers see the
// wallet change when the completion runs there, and never a list half
// rebuilt or an answer that failed part-way.
TEST_F(WalletTest, AnAnswerReachesTheWalletOnlyThroughItsCompletion)
{
    cloud.script("GET", STATE, {answer(200, DOCUMENT)}, true);
    Wallet wallet(level2(), "store");
    bool done = false;
    wallet.fetch([&done](const std::vector<Balance>&, const std::vector<Voucher>&) { done = true; }, {});
    // Gives the request up to about a second (100 times 10 ms) to reach the service, without
    // calling update, which would run the completion too early.
    for (int i = 0; i < 100 && cloud.count("GET", STATE) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the worker ends, nothing is pumped
    EXPECT_TRUE(wallet.getVouchers().empty());
    EXPECT_FLOAT_EQ(wallet.getAvailableLimit(), 300.0f);
    ASSERT_TRUE(pumpUntil([&done] { return done; }));
    EXPECT_EQ(wallet.getVouchers().size(), 2u);

    // Readable vouchers followed by unreadable balances change nothing.
    cloud.script("GET", STATE, {answer(200, R"({"vouchers":[],"balances":[{"balance":1}]})")}, true);
    // The empty voucher list is read first, then the balance without a currency throws. Had the
    // vouchers been applied straight away, the count below would be 0 instead of 2.
    const Outcome out = fetch(wallet);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(wallet.getVouchers().size(), 2u);
    EXPECT_FLOAT_EQ(wallet.getAvailableLimit(), 120.5f);
}

TEST_F(WalletTest, UnreadableAnswersFailAFetchWithMinusFour)
{
    // The first two bodies are valid JSON that lacks a needed member, the third is no JSON at all;
    // all of them end in the same code and message prefix.
    const struct
    {
        const char* body;
        int code;
    } cases[] = {
        {R"({"vouchers":[{"id":"v","consumable":true}]})", -4}, // no productId
        {R"({"balances":[{"balance":1}]})", -4},                // no currency
        {"not json", -4},
    };
    for (const auto& c : cases)
    {
        cloud.script("GET", STATE, {answer(200, c.body)}, true);
        Wallet wallet(level2(), "store");
        const Outcome out = fetch(wallet);
        ASSERT_EQ(out.errors.size(), 1u) << c.body;
        EXPECT_EQ(out.errors[0].first, c.code);
        EXPECT_EQ(out.errors[0].second.rfind("Response JSON parsing failed: ", 0), 0u) << out.errors[0].second;
    }
    // A service error keeps its own code and text; only unreadable answers become -4. A fetch is
    // not retried on 500, unlike a consume.
    cloud.script("GET", STATE, {answer(500, "down")}, true);
    Wallet wallet(level2(), "store");
    const Outcome out = fetch(wallet);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], (std::pair<int, std::string>(500, "down")));
}

TEST_F(WalletTest, AServerErrorConsumeIsAskedAgainThirtySecondsLaterAtTheBack)
{
    cloud.script("POST", CONSUME, {answer(500), answer(200, R"({"vouchers":[]})")}, true);
    cloud.script("GET", STATE, {answer(200, "{}")}, true);
    Wallet wallet(level2(), "store");
    Outcome consumed;
    std::vector<std::string> order;
    wallet.consume(
        "v9",
        [&](const std::string& id, const std::vector<Voucher>&)
        {
            order.push_back("consume " + id);
            ++consumed.successes;
        },
        errorInto(consumed));
    ASSERT_TRUE(pumpUntil([&] { return cloud.count("POST", CONSUME) == 1; }));
    // Queued after the first consume was sent. Its callback shows that the consume has already
    // completed and left the queue, so the retry is waiting by then.
    wallet.fetch([&](const std::vector<Balance>&, const std::vector<Voucher>&) { order.push_back("fetch"); }, {});
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 1; }));
    // 29 seconds of update time: nothing yet.
    for (int i = 0; i < 29; ++i)
        tmv::Cloud::update(1.0f);
    EXPECT_EQ(cloud.count("POST", CONSUME), 1u);
    EXPECT_TRUE(consumed.errors.empty());
    ASSERT_TRUE(pumpUntil([&] { return consumed.successes == 1; }, 0.5f));
    EXPECT_EQ(order, (std::vector<std::string>{"fetch", "consume v9"}));
    // Index 1 is the second attempt, which must carry the same voucher id and provider as the
    // first.
    EXPECT_EQ(cloud.received("POST", CONSUME)[1].body, R"({"id":"v9","provider":"store"})");
}

TEST_F(WalletTest, ANotFoundConsumeCallsTheErrorCallbackWithTheVoucherId)
{
    cloud.script("POST", CONSUME, {answer(404, "gone")}, true);
    Wallet wallet(level2(), "store");
    Outcome out;
    // 404 lies within 200 to 406, so it is reported at once. The text is the voucher id "v3", not
    // the body "gone".
    wallet.consume("v3", {}, errorInto(out));
    ASSERT_TRUE(pumpUntil([&] { return !out.errors.empty(); }));
    EXPECT_EQ(out.errors[0], (std::pair<int, std::string>(404, "v3")));
}

TEST_F(WalletTest, PendingConsumesPersistAndHideTheirVouchers)
{
    {
        // The first wallet is destroyed at the end of this block, so what the next one reads comes
        // from the registry and not from a wallet object.
        Wallet first(level2(), "store");
        first.addPendingConsume("v1");
        first.addPendingConsume("v1");
        first.addPendingConsume("v7");
        first.removePendingConsume("absent");
    }
    // A new wallet (as after a restart) reads the same record.
    Wallet wallet(level2(), "store");
    // "v1" was added twice but appears once, the order of adding is kept, and removing an unknown
    // id changed nothing.
    EXPECT_EQ(wallet.getPendingConsumes(), (std::vector<std::string>{"v1", "v7"}));
    cloud.script("GET", STATE, {answer(200, DOCUMENT)}, true);
    const Outcome out = fetch(wallet);
    // The document has two usable vouchers; "v1" is on the pending list, which leaves "v2".
    ASSERT_EQ(out.vouchers.size(), 1u);
    EXPECT_EQ(out.vouchers[0].getId(), "v2");
    wallet.removePendingConsume("v1");
    wallet.removePendingConsume("v7");
    EXPECT_TRUE(wallet.getPendingConsumes().empty());
    // Removing the last id writes an empty array, so the result still differs from the non-array
    // value given for a missing record.
    EXPECT_TRUE(WalletImpl::readRecovery().isArray()) << "the record stays with version 1";
}

TEST_F(WalletTest, ADestroyedWalletCallsNothingForItsRequestInFlight)
{
    fakecloud::Answer slow = answer(200, DOCUMENT);
    slow.delayMs = 200;
    cloud.script("GET", STATE, {slow}, true);
    int calls = 0;
    {
        Wallet wallet(level2(), "store");
        wallet.fetch([&calls](const std::vector<Balance>&, const std::vector<Voucher>&) { ++calls; },
                     [&calls](int, const std::string&) { ++calls; });
        wallet.fetch({}, [&calls](int, const std::string&) { ++calls; });
        // The first fetch must reach the service before the wallet goes; otherwise its worker
        // could find the queue empty and send nothing, and the final count would be 0.
        ASSERT_TRUE(pumpUntil([&] { return cloud.count("GET", STATE) == 1; }));
    }
    // Runs for at least 500 ms of real time, longer than the 200 ms delay of the answer, so a
    // completion that wrongly called back would have its chance.
    for (int i = 0; i < 50; ++i)
    {
        tmv::Cloud::update(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(calls, 0);
    // Still one request: the second fetch was waiting in the queue and was dropped with the
    // wallet.
    EXPECT_EQ(cloud.count("GET", STATE), 1u);
}

TEST(WalletTypes, SourceTypesReadInAnyCase)
{
    EXPECT_EQ(Voucher::sourceTypeFromString("REWARD"), Voucher::Reward);
    EXPECT_EQ(Voucher::sourceTypeFromString("gift"), Voucher::Other);
    EXPECT_EQ(Voucher::sourceTypeToString(static_cast<Voucher::SourceType>(9)), "other");
    // "[1]" is valid JSON but not an object, so the constructor does not throw and the map stays
    // empty.
    EXPECT_EQ(Voucher("v", "p", true, "[1]", Voucher::Codes, "").getClientData().size(), 0u);
}

} // namespace
