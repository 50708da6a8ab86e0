#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/payment/internal/PaymentImpl.h"
#include "cloud/payment/tests/PaymentTestSupport.h"
#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace paymenttest;
using tmv::payment::Payment;
using tmv::payment::PaymentQueue;

util::JSON json(const std::string& text)
{
    util::JSON value;
    value.parse(text);
    return value;
}

struct LogRecorder : lang::log::Listener
{
    LogRecorder() { lang::log::addListener(this); }
    ~LogRecorder() override { lang::log::removeListener(this); }
    void onLog(const lang::log::Entry& entry) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back(entry);
    }
    bool contains(int level, const std::string& part)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& e : entries)
        {
            if (e.level == level && e.message.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    bool anyContains(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& e : entries)
        {
            if (e.message.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    std::mutex mutex;
    std::vector<lang::log::Entry> entries;
};

class PaymentServiceTest : public PaymentFixture
{
};

TEST_F(PaymentServiceTest, AStorePurchaseIsVerifiedByTheBrokerThenFinishedAtTheStore)
{
    LogRecorder logs;
    Payment service(user(), "bundle.x", "iOSStore");
    Reports reports;
    ASSERT_TRUE(initialize(service, reports)) << (reports.errors.empty() ? "" : reports.errors[0].second);
    EXPECT_EQ(reports.initialized, std::vector<std::string>{"iOSStore"});
    EXPECT_EQ(service.getCapabilities(), Payment::HAS_WALLET | Payment::CAN_RESTORE | Payment::KEEPS_PURCHASES);
    const auto products = service.getProducts();
    ASSERT_EQ(products.size(), 2u) << "the store knows two of the three";
    EXPECT_EQ(products[0].getId(), "gold.small");
    EXPECT_EQ(products[0].getProviderName(), "Gold");
    EXPECT_EQ(products[0].getProviderPrice(), platform::FormatStorePrice(0.99, "en_US"));
    EXPECT_EQ(products[1].getId(), "gold.big");
    EXPECT_EQ(cloud.received("GET", fake.path("/catalog/3.0/products")).at(0).query,
              (fakecloud::Pairs{{"provider", "iOSStore"}, {"clientBundleId", "bundle.x"}}));

    std::string transactionId;
    ASSERT_EQ(service.purchase(products[0], reports.onSuccess(), reports.onFailure(), transactionId, nullptr), 0);
    ASSERT_TRUE(pumpUntil([&] { return !reports.successes.empty() || !reports.failures.empty(); }));
    ASSERT_EQ(reports.successes.size(), 1u);
    const auto& info = reports.successes[0];
    EXPECT_EQ(info.getStatus(), tmv::payment::PURCHASE_SUCCEEDED);
    EXPECT_EQ(info.getProductId(), "gold.small");
    EXPECT_EQ(info.getVoucherId(), "voucher-1");
    EXPECT_EQ(info.getReceiptId(), "receipt-1");
    EXPECT_EQ(info.getTransactionId(), transactionId);

    const auto purchases = brokerRequests("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    const util::JSON body = json(purchases[0].body);
    EXPECT_EQ(body.getString("provider"), "iOSStore");
    EXPECT_EQ(body.getString("productToken"), "tok-small");
    const std::string receipt = body.getValue("providerReceipt").getString("receipt-data");
    EXPECT_FALSE(receipt.empty());
    EXPECT_TRUE(brokerRequests("confirm").empty()) << "the ordinary path sends no confirm";
    EXPECT_TRUE(brokerRequests("verify").empty());

    ASSERT_TRUE(pumpUntil([] { return platform::StoreSimulator::Shared().UnfinishedTransactions().empty(); }));
    ASSERT_TRUE(pumpUntil([] { return PaymentQueue::readRecoveryTransactions().getObject().empty(); }));
    EXPECT_FALSE(logs.anyContains(receipt)) << "receipts never reach the log";
}

TEST_F(PaymentServiceTest, ADeviceLevelIdentityVerifiesWithoutAWallet)
{
    Payment service(level2()->getIdentityLevel1(), "", "iOSStore");
    Reports reports;
    ASSERT_TRUE(initialize(service, reports));
    EXPECT_EQ(service.getCapabilities(), Payment::CAN_RESTORE | Payment::KEEPS_PURCHASES);
    EXPECT_EQ(service.fetchWallet(reports.onInitialized(), reports.onError()), Payment::NoWallet);
    std::string id;
    ASSERT_EQ(service.purchase(service.getProducts()[1], reports.onSuccess(), reports.onFailure(), id, nullptr), 0);
    ASSERT_TRUE(pumpUntil([&] { return !reports.successes.empty(); }));
    EXPECT_EQ(brokerRequests("verify").size(), 1u);
    EXPECT_TRUE(brokerRequests("purchase").empty());
}

TEST_F(PaymentServiceTest, ACancelledOrRefusedPurchaseReachesTheErrorCallback)
{
    platform::StoreSimulator::Shared().SetCatalogue(
        {storeEntry("store.gold.small", "Gold", 0.99, platform::StoreOutcome::Cancel),
         storeEntry("store.gold.big", "Big gold", 4.99)});
    fake.answer("/wallet/3.0/paymentBroker/purchase", {fakecloud::FakePayment::reply(200, R"({"voucher":{"id":"v-9"}})")});
    Payment service(user(), "", "iOSStore");
    Reports reports;
    ASSERT_TRUE(initialize(service, reports));
    std::string id;
    const auto products = service.getProducts();
    ASSERT_EQ(service.purchase(products[0], reports.onSuccess(), reports.onFailure(), id, nullptr), 0);
    ASSERT_TRUE(pumpUntil([&] { return reports.failures.size() == 1; }));
    EXPECT_EQ(reports.failures[0].first, tmv::payment::PURCHASE_CANCELED);
    EXPECT_TRUE(brokerRequests("purchase").empty());

    // A 200 answer without a receipt is no purchase.
    ASSERT_EQ(service.purchase(products[1], reports.onSuccess(), reports.onFailure(), id, nullptr), 0);
    ASSERT_TRUE(pumpUntil([&] { return reports.failures.size() == 2; }));
    EXPECT_EQ(reports.failures[1].first, tmv::payment::PURCHASE_FAILED);
    EXPECT_EQ(reports.failures[1].second.getVoucherId(), "v-9");
    EXPECT_TRUE(reports.successes.empty());

    // Not in the provider's list: -11 and a FAILED status report.
    tmv::catalog::Product unknown(json(R"({"productId":"gems","productType":"CONSUMABLE"})"));
    const size_t before = reports.statuses.size();
    EXPECT_EQ(service.purchase(unknown, reports.onSuccess(), reports.onFailure(), id, nullptr),
              Payment::ProductNotFound);
    ASSERT_TRUE(pumpUntil([&] { return reports.statuses.size() > before; }));
    EXPECT_EQ(reports.statuses.back().getProductId(), "gems");
    EXPECT_EQ(reports.statuses.back().getStatus(), tmv::payment::PURCHASE_FAILED);
}

TEST_F(PaymentServiceTest, InitialisationCodes)
{
    Reports reports;
    {
        Payment service(user(), "", "iOSStore");
        std::string id;
        const tmv::catalog::Product product(json(R"({"productId":"gold.small","productType":"CURRENCY"})"));
        EXPECT_EQ(service.purchase(product, reports.onSuccess(), reports.onFailure(), id, nullptr),
                  Payment::NotInitialized);
        EXPECT_EQ(service.initialize(nullptr, reports.onError(), reports.onStatus()), Payment::MissingCallback);
        EXPECT_EQ(service.initialize(reports.onInitialized(), reports.onError(), reports.onStatus()), 0);
        EXPECT_EQ(service.initialize(reports.onInitialized(), reports.onError(), reports.onStatus()), Payment::Busy);
        ASSERT_TRUE(pumpUntil([&] { return !reports.initialized.empty(); }));
    }

    const std::pair<tmv::payment::PaymentProvider::Status, std::pair<int, const char*>> statuses[] = {
        {tmv::payment::PaymentProviderListener::LoginCanceled, {-21, "Login canceled by user."}},
        {tmv::payment::PaymentProviderListener::LoginFailed, {-22, "Login failed"}},
        {tmv::payment::PaymentProviderListener::CatalogError, {-5, "Failed to load catalog."}},
        {tmv::payment::PaymentProviderListener::ProductError, {-1, "Failed to select an initialized provider."}},
    };
    for (const auto& [status, expected] : statuses)
    {
        Payment service(user(), "", "Simulator");
        Reports r;
        service.impl().onError = r.onError();
        service.impl().onProviderStatus(nullptr, status);
        ASSERT_TRUE(pumpUntil([&] { return !r.errors.empty(); }));
        EXPECT_EQ(r.errors[0], std::make_pair(expected.first, std::string(expected.second)));
    }

    Payment unknown(user(), "", "NoSuchStore");
    Reports r;
    EXPECT_EQ(unknown.initialize(r.onInitialized(), r.onError(), r.onStatus()), 0);
    ASSERT_TRUE(pumpUntil([&] { return !r.errors.empty(); }));
    EXPECT_EQ(r.errors[0], std::make_pair(-2, std::string("Payment provider is not available.")));

    fake.answer("/catalog/3.0/products", {fakecloud::FakePayment::reply(500, "down")});
    Payment noCatalog(user(), "", "iOSStore");
    Reports c;
    EXPECT_FALSE(initialize(noCatalog, c));
    EXPECT_EQ(c.errors[0], std::make_pair(-5, std::string("Failed to load catalog.")));
}

TEST_F(PaymentServiceTest, AUsedUpLimitStillInitialisesAndReportsIt)
{
    fake.setLimit(0.0);
    Payment service(user(), "", "iOSStore");
    Reports reports;
    ASSERT_EQ(service.initialize(reports.onInitialized(), reports.onError(), reports.onStatus()), 0);
    ASSERT_TRUE(pumpUntil([&] { return !reports.initialized.empty() && !reports.errors.empty(); }));
    EXPECT_EQ(reports.errors[0], std::make_pair(-3, std::string("User purchase limit exceeded")));
    EXPECT_FLOAT_EQ(service.getPurchaseLimit(), 0.0f);
}

TEST_F(PaymentServiceTest, TheLocalVariantWarnsAndConfirmsThroughTheSimulatorAlert)
{
    LogRecorder logs;
    std::vector<std::string> alerts;
    platform::SetAlertResponder(
        [&alerts](const platform::AlertRequest& request)
        {
            alerts.push_back(request.title + ": " + request.message);
            return 0; // "Ok"
        });
    {
        Payment service(CATALOG, "", "Simulator");
        EXPECT_TRUE(logs.contains(lang::log::WARNING, "not verified"));
        Reports reports;
        ASSERT_TRUE(initialize(service, reports));
        EXPECT_EQ(service.getCapabilities(), Payment::LOCAL | Payment::CAN_RESTORE | Payment::KEEPS_PURCHASES);
        EXPECT_EQ(service.consumeVoucher(tmv::wallet::Voucher("v", "p", true, "", tmv::wallet::Voucher::Reward, ""),
                                         reports.onInitialized(), reports.onError()),
                  Payment::NoWallet);
        EXPECT_TRUE(service.getAllProducts().empty());
        const auto products = service.getProducts();
        ASSERT_EQ(products.size(), 3u);
        EXPECT_EQ(products[0].getProviderPrice(), "0.99");
        std::string id;
        ASSERT_EQ(service.purchase(products[2], reports.onSuccess(), reports.onFailure(), id, reports.onStatus()), 0);
        ASSERT_TRUE(pumpUntil([&] { return !reports.successes.empty(); }));
        EXPECT_EQ(alerts, std::vector<std::string>{"Payment Simulator: Confirm purchase of gold.big"});
        EXPECT_TRUE(cloud.received("POST", fake.path("/wallet/3.0/paymentBroker/purchase")).empty());
    }
    platform::SetAlertResponder(nullptr);
}

// A purchase whose verification never answered: the process is killed
// with the transaction in the recovery record and the next run finishes it.
// Not under the thread sanitizer, which cannot start threads in a child
// forked from a threaded process.
#if defined(__SANITIZE_THREAD__)
#define PAYMENT_TEST_FORKS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PAYMENT_TEST_FORKS 0
#endif
#endif
#ifndef PAYMENT_TEST_FORKS
#define PAYMENT_TEST_FORKS 1
#endif
#if PAYMENT_TEST_FORKS
TEST_F(PaymentServiceTest, AKilledPurchaseResumesFromTheRecoveryRecordAndFinishesOnce)
{
    fakecloud::Answer never = fakecloud::FakePayment::reply(200, "");
    never.never = true;
    // The parent must not open the registry while the child writes it: every
    // accessor writes back what it read, which would lose the child's record.
    // The child says over a pipe when its record is on disk.
    const auto killedRun = [&](int& status)
    {
        fake.answer("/wallet/3.0/paymentBroker/purchase", {never});
        int ready[2];
        if (pipe(ready) != 0)
            return false;
        const pid_t child = fork();
        if (child < 0)
            return false;
        if (child == 0)
        {
            close(ready[0]);
            Payment service(user(), "", "iOSStore");
            Reports reports;
            service.initialize(reports.onInitialized(), reports.onError(), reports.onStatus());
            pumpUntil([&] { return !reports.initialized.empty(); });
            std::string id;
            service.purchase(service.getProducts()[0], reports.onSuccess(), reports.onFailure(), id, nullptr);
            if (pumpUntil(
                    []
                    {
                        const util::JSON record = PaymentQueue::readRecoveryTransactions();
                        return record.isObject() && !record.getObject().empty();
                    }))
            {
                const char byte = 1;
                (void)!write(ready[1], &byte, 1);
            }
            pumpUntil([] { return false; });
            _exit(0);
        }
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char byte = 0;
        const bool saved = poll(&wait, 1, 60000) == 1 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        // The child's purchase request, which the fake never answers, is counted
        // before the child dies, so the resumed run's request is the only new one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (saved && brokerRequests("purchase").empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return saved;
    };
    // A child forked from this threaded process can inherit state another
    // thread was changing at that moment and die early; such a run proves
    // nothing about the payment code, so it is tried again from a clean record.
    int status = 0;
    bool saved = false;
    for (int attempt = 0; attempt < 3 && !saved; ++attempt)
    {
        if (attempt > 0)
            PaymentQueue::storeRecoveryTransactions(util::JSON(util::JSON::ObjectType()));
        saved = killedRun(status);
    }
    ASSERT_TRUE(saved) << "the child ended with status " << status;
    const util::JSON record = PaymentQueue::readRecoveryTransactions();
    ASSERT_EQ(record.getObject().size(), 1u);
    const util::JSON& saved1 = record.getObject().begin()->second;
    EXPECT_EQ(saved1.getValue("fsm").getString("name"), "Transaction::Confirming");

    fake.answer("/wallet/3.0/paymentBroker/purchase", {});
    const size_t before = brokerRequests("purchase").size();
    Payment service(user(), "", "iOSStore");
    Reports reports;
    ASSERT_TRUE(initialize(service, reports));
    ASSERT_TRUE(pumpUntil([&] { return !reports.statuses.empty(); }));
    EXPECT_EQ(reports.statuses[0].getStatus(), tmv::payment::PURCHASE_SUCCEEDED);
    EXPECT_EQ(reports.statuses[0].getProductId(), "gold.small");
    ASSERT_TRUE(pumpUntil([] { return PaymentQueue::readRecoveryTransactions().getObject().empty(); }));
    pumpFor(250);
    EXPECT_EQ(brokerRequests("purchase").size(), before + 1) << "finished once";
    EXPECT_EQ(reports.statuses.size(), 1u);
}
#endif

} // namespace
