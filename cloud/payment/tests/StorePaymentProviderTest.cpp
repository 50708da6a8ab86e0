/*
 * Checks how StorePaymentProvider turns a store's products and transactions into catalogue
 * products and purchase results. A ScriptedStore is installed as the shared kit; it answers the
 * product request through the event queue and keeps the observer that the provider registers.
 * Tests push transactions through that observer and read what reached the Purchases listener. The
 * last test puts the same store under a complete Payment service to follow a restore.
 */
#include "cloud/payment/StorePaymentProvider.h"
#include "cloud/payment/tests/PaymentTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace paymenttest;
using namespace tmv::payment;

// A store that answers product requests with a list of its own and keeps
// what it is asked.
class ScriptedStore : public StoreKit
{
public:
    bool canMakePayments() override { return true; }
    void requestProducts(const std::vector<std::string>& identifiers, const ProductsAnswer& answer) override
    {
        asked = identifiers;
        // Copied at the time of the request, so a test that changes products afterwards does not
        // change an answer already on its way.
        const auto list = products;
        // The answer is posted and not called here, so it arrives after requestProducts() has
        // returned, as with a real store. The lambda holds copies because the reference parameter
        // is gone by then.
        lang::event::post(lang::event::EXECUTE, std::function<void()>([answer, list] { answer(list, {}); }));
    }
    void addObserver(StoreKitObserver* o) override { observer = o; }
    void removeObserver(StoreKitObserver* o) override
    {
        // The check keeps an observer that is leaving late from removing the one registered after
        // it.
        if (observer == o)
            observer = nullptr;
    }
    void addPayment(const std::string& id) override { payments.push_back(id); }
    void restoreCompletedTransactions() override
    {
        // The counter rises before the test, so the failing call is counted too: the first call
        // throws and the second goes on to report completion.
        if (++restores == 1 && failFirstRestore)
            throw std::runtime_error("store unavailable");
        if (observer)
            observer->restoreCompletedTransactionsFinished();
    }
    void finishTransaction(const std::string& id) override { finished.push_back(id); }
    std::vector<StoreKitTransaction> transactions() override { return {}; }
    std::string formatPrice(double price, const std::string& locale) override
    {
        // Puts the locale and the price in hundredths into the text, so a test can see that both
        // came from the store: 4.99 with de_DE gives "de_DE:499".
        return locale + ":" + std::to_string(static_cast<int>(price * 100));
    }

    std::vector<StoreKitProduct> products;
    std::vector<std::string> asked;
    std::vector<std::string> payments;
    std::vector<std::string> finished;
    StoreKitObserver* observer = nullptr;
    int restores = 0;
    bool failFirstRestore = false;
};

struct Purchases : PaymentProviderPurchaseListener
{
    void onProviderPurchaseUIDismissed(PaymentProvider*, const std::string&) override {}
    void onProviderPurchase(PaymentProvider*, const ProviderPurchase& purchase) override
    {
        // Copies the parts it needs, since the purchase is only lent for the length of the call.
        received.push_back({purchase.getStatus(), purchase.getProduct().getId(), purchase.getId(),
                            purchase.getReceipt()});
    }
    struct Result
    {
        int status;
        std::string productId;
        std::string id;
        ReceiptData receipt;
    };
    std::vector<Result> received;
};

class StorePaymentProviderTest : public ::testing::Test
{
protected:
    StorePaymentProviderTest() : catalog(CATALOG), store(std::make_shared<ScriptedStore>())
    {
        // The store must be shared before a test creates the provider, which would otherwise work
        // with another kit.
        StoreKit::setShared(store);
    }
    ~StorePaymentProviderTest() override
    {
        // The provider goes first, while the store, the catalogue and the listener it uses still
        // exist. The queue is drained next, and the kit is dropped last.
        provider = nullptr;
        lang::event::process(1000.0f);
        StoreKit::setShared(nullptr);
    }

    PaymentProvider::Status initialize()
    {
        std::optional<PaymentProvider::Status> status;
        provider = new StorePaymentProvider(&catalog);
        // Set before the start, so that a transaction reported during initialisation already has a
        // receiver.
        provider->setPurchaseListener(&purchases);
        provider->initialize(nullptr, [&](PaymentProvider*, PaymentProvider::Status s) { status = s; });
        pumpUntil([&] { return status.has_value(); });
        // If no answer came, -1 stands for the missing status and makes the caller's comparison
        // fail instead of reading an empty optional.
        return status.value_or(PaymentProvider::Status(-1));
    }

    tmv::catalog::Catalog catalog;
    std::shared_ptr<ScriptedStore> store;
    Purchases purchases;
    lang::Ptr<StorePaymentProvider> provider;
};

TEST_F(StorePaymentProviderTest, KeepsTheKnownProductsInTheStoresOrder)
{
    // The store's order differs from the catalogue's, and one product is unknown to the catalogue.
    // The result follows the store's order, drops the unknown product and also drops gems, which
    // the store did not return.
    store->products = {{"store.gold.big", 4.99, "de_DE", "Big", "Big gold"},
                       {"store.unknown", 1.0, "en_US", "X", "Y"},
                       {"store.gold.small", 0.99, "en_US", "Small", "Small gold"}};
    EXPECT_EQ(initialize(), PaymentProviderListener::Initialized);
    EXPECT_EQ(store->asked, (std::vector<std::string>{"store.gold.small", "gems", "store.gold.big"}));
    const auto& products = provider->getProducts();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].getId(), "gold.big");
    EXPECT_EQ(products[0].getProviderPrice(), "de_DE:499");
    EXPECT_EQ(products[0].getProviderDescription(), "Big gold");
    EXPECT_EQ(products[1].getId(), "gold.small");
}

TEST_F(StorePaymentProviderTest, ANilPriceIsAProductError)
{
    store->products = {{"store.gold.small", 0.99, "en_US", "Small", "Small gold"},
                       {"store.gold.big", std::nullopt, "en_US", "Big", "Big gold"}};
    // A product without a price makes the whole initialisation fail. The store product read before
    // it stays known, but the provider's list is not replaced and keeps all three catalogue
    // products.
    EXPECT_EQ(initialize(), PaymentProviderListener::ProductError);
    EXPECT_TRUE(provider->hasStoreProduct("gold.small"));
    EXPECT_EQ(provider->getProducts().size(), 3u) << "the catalogue's list stays";
}

TEST_F(StorePaymentProviderTest, TransactionStatesBecomePurchaseResults)
{
    store->products = {{"store.gold.small", 0.99, "en_US", "Small", "Small gold"}};
    ASSERT_EQ(initialize(), PaymentProviderListener::Initialized);
    ASSERT_NE(store->observer, nullptr);
    // Six transactions give four results: t1 to t4 are reported, while t5 is still in progress and
    // t6 belongs to no known product. For the two failures the last number decides, 2 being a
    // cancellation and 5 a plain failure.
    store->observer->updatedTransactions({{"t1", StoreKitPurchased, "store.gold.small", "bytes", 0},
                                          {"t2", StoreKitFailed, "store.gold.small", "", 2},
                                          {"t3", StoreKitFailed, "store.gold.small", "", 5},
                                          {"t4", StoreKitDeferred, "store.gold.small", "", 0},
                                          {"t5", StoreKitPurchasing, "store.gold.small", "", 0},
                                          {"t6", StoreKitPurchased, "store.other", "", 0}});
    ASSERT_EQ(purchases.received.size(), 4u);
    EXPECT_EQ(purchases.received[0].status, PURCHASE_SUCCEEDED);
    EXPECT_EQ(purchases.received[0].receipt.count("receipt-data"), 1u);
    EXPECT_EQ(purchases.received[1].status, PURCHASE_CANCELED);
    EXPECT_TRUE(purchases.received[1].receipt.empty());
    EXPECT_EQ(purchases.received[2].status, PURCHASE_FAILED);
    EXPECT_EQ(purchases.received[3].status, PURCHASE_PENDING);
    // The purchased t1 and the deferred t4 are left open in the store, as their outcome is not
    // settled by this report.
    EXPECT_EQ(store->finished, (std::vector<std::string>{"t2", "t3"})) << "failed ones are finished at once";
}

class StoreRestoreTest : public PaymentFixture
{
};

// A restore that could not start must not block the next one.
TEST_F(StoreRestoreTest, ARestoreThatFailedToStartLeavesTheNextOneFree)
{
    auto store = std::make_shared<ScriptedStore>();
    store->products = {{"store.gold.small", 0.99, "en_US", "Small", "Small gold"}};
    store->failFirstRestore = true;
    // Replaces the kit that the fixture cleared; it has to be in place before the service is
    // initialised.
    StoreKit::setShared(store);
    Payment service(user(), "", "iOSStore");
    Reports reports;
    ASSERT_TRUE(initialize(service, reports));
    std::vector<std::string> restored;
    auto done = [&restored](const std::string& name) { restored.push_back(name); };
    // The store throws on this first call, and the service turns the exception into a return code.
    EXPECT_EQ(service.restore(done, reports.onError(), reports.onStatus()), Payment::RestoreFailed);
    // Success here shows that the failed start left no restore marked as running. The same
    // callbacks are used, and done fires once the store reports completion.
    EXPECT_EQ(service.restore(done, reports.onError(), reports.onStatus()), Payment::Success);
    ASSERT_TRUE(pumpUntil([&] { return !restored.empty(); }));
    EXPECT_EQ(restored, std::vector<std::string>{"iOSStore"});
}

} // namespace
