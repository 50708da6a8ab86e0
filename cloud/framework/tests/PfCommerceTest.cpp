#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/Commerce.h"
#include "cloud/framework/tests/TempFolder.h"
#include "platform/store/StoreSimulator.h"
#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using Call = std::tuple<std::string, int, int>;

struct Recorder : pf::CommerceListener
{
    std::vector<Call> calls;
    void onCommerceEvent(const std::string& productId, int status, int error) override
    {
        calls.emplace_back(productId, status, error);
    }
};

class PfCommerce : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::StoreSimulator::ResetShared();
        std::ofstream(home.path() + "/Store/Catalogue.json", std::ios::trunc);
        platform::StoreSimulator::Shared().SetCatalogue({
            {{"coins.small", "Coins", "A few coins", 0.99, "en_US"}, platform::StoreOutcome::Complete, 0, ""},
            {{"coins.large", "Chest", "Many coins", 4.99, "de_DE"}, platform::StoreOutcome::Complete, 0, ""},
            {{"coins.cancel", "C", "", 1, "en_US"}, platform::StoreOutcome::Cancel, 0, ""},
            {{"coins.denied", "D", "", 1, "en_US"}, platform::StoreOutcome::Fail, 4, "Purchases are off"},
            {{"coins.odd", "O", "", 1, "en_US"}, platform::StoreOutcome::Fail, 5, ""},
        });
        platform::SetAlertResponder(
            [this](const platform::AlertRequest& request)
            {
                dialogs.push_back(request);
                return 0;
            });
        commerce = new pf::Commerce;
        commerce->setListener(&listener);
    }
    void TearDown() override
    {
        commerce = nullptr;
        platform::SetAlertResponder(nullptr);
        lang::event::process(0.0f);
        platform::StoreSimulator::ResetShared();
    }

    void loadProducts()
    {
        commerce->requestProducts({"coins.small", "coins.large"});
        lang::event::process(0.0f);
        listener.calls.clear();
    }

    orvex::test::TempFolder home;
    std::vector<platform::AlertRequest> dialogs;
    Recorder listener;
    lang::Ptr<pf::Commerce> commerce;
};

TEST_F(PfCommerce, AProductResponseReplacesTheItems)
{
    commerce->requestProducts({"coins.small", "nope", "coins.large"});
    EXPECT_TRUE(listener.calls.empty());
    lang::event::process(0.0f);
    ASSERT_EQ(commerce->getItems().size(), 2u);
    const pf::CommerceItem& small = *commerce->getItems()[0];
    EXPECT_EQ(small.id, "coins.small");
    EXPECT_EQ(small.type, pf::CommerceItem::TYPE_PRODUCT);
    EXPECT_EQ(small.title, "Coins");
    EXPECT_EQ(small.price, "$0.99");
    EXPECT_EQ(commerce->getItems()[1]->price, "4,99 \xe2\x82\xac");
    EXPECT_EQ(listener.calls, std::vector<Call>{Call("", 2, 5)});

    listener.calls.clear();
    commerce->requestProducts({"coins.small"});
    lang::event::process(0.0f);
    EXPECT_EQ(commerce->getItems().size(), 1u);
    EXPECT_EQ(listener.calls, std::vector<Call>{Call("", 1, 0)});
}

TEST_F(PfCommerce, APurchaseRaisesTheQuantityAndWritesAReceipt)
{
    loadProducts();
    commerce->purchase("coins.small", 3);
    lang::event::process(0.0f);
    EXPECT_EQ(listener.calls, std::vector<Call>{Call("coins.small", 1, 0)});
    const pf::CommerceItem& item = *commerce->getItems()[0];
    EXPECT_EQ(item.quantity, 3);
    const std::string receipt(item.receipt.begin(), item.receipt.end());
    EXPECT_NE(receipt.find("\"product-id\":\"coins.small\""), std::string::npos);
    EXPECT_TRUE(platform::StoreSimulator::Shared().UnfinishedTransactions().empty());
    EXPECT_TRUE(dialogs.empty());
}

// The purchases are kept for the user alone, whatever the umask.
TEST_F(PfCommerce, ThePurchasesFileIsTheUsersAlone)
{
    loadProducts();
    const mode_t previous = ::umask(0);
    commerce->purchase("coins.small", 1);
    lang::event::process(0.0f);
    ::umask(previous);
    struct stat info = {};
    ASSERT_EQ(::stat((home.path() + "/Store/Purchases.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PfCommerce, RestoreGivesEveryPurchaseBack)
{
    loadProducts();
    commerce->purchase("coins.large", 2);
    lang::event::process(0.0f);
    listener.calls.clear();

    commerce->restorePurchases();
    lang::event::process(0.0f);
    EXPECT_EQ(listener.calls, (std::vector<Call>{Call("coins.large", 3, 0), Call("", 1, 0)}));
    const pf::CommerceItem& item = *commerce->getItems()[1];
    EXPECT_EQ(item.quantity, 2);
    EXPECT_TRUE(item.receipt.empty()); // a restore carries no receipt of its own
}

TEST_F(PfCommerce, FailedPaymentsReportTheirErrorAndShowWhatTheUserMustSee)
{
    loadProducts();
    const struct
    {
        const char* product;
        int error;
        bool dialog;
    } cases[] = {
        {"coins.cancel", pf::COMMERCE_ERROR_CANCELLED, false},
        {"coins.denied", pf::COMMERCE_ERROR_NOT_ALLOWED, true},
        {"coins.odd", pf::COMMERCE_ERROR_UNKNOWN, true},
        {"coins.unknown", pf::COMMERCE_ERROR_PAYMENT_INVALID, true},
    };
    for (const auto& c : cases)
    {
        listener.calls.clear();
        dialogs.clear();
        commerce->purchase(c.product);
        lang::event::process(0.0f);
        EXPECT_EQ(listener.calls, std::vector<Call>{Call("", 2, c.error)}) << c.product;
        EXPECT_EQ(dialogs.size(), c.dialog ? 1u : 0u) << c.product;
        if (c.dialog)
        {
            EXPECT_EQ(dialogs[0].buttons, std::vector<std::string>{"OK"});
        }
    }
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(commerce->getItems()[0]->quantity, 0);
}

TEST_F(PfCommerce, OnlyTheFirstItemOfAnIdentifierChanges)
{
    pf::Commerce::CommerceImpl& impl = commerce->implementation();
    impl.items.push_back(new pf::CommerceItem("a", pf::CommerceItem::TYPE_PRODUCT, "", "", ""));
    impl.items.push_back(new pf::CommerceItem("a", pf::CommerceItem::TYPE_PRODUCT, "", "", ""));
    impl.setReceipt("a", {'r'});
    impl.setReceipt("missing", {'x'});
    EXPECT_EQ(impl.items[0]->receipt, std::vector<char>{'r'});
    EXPECT_TRUE(impl.items[1]->receipt.empty());
}

TEST(PfStoreSimulator, KeepsPurchasesWithReceiptsAcrossRuns)
{
    orvex::test::TempFolder home;
    const std::string catalogue = home.path() + "/catalogue.json";
    std::ofstream(catalogue)
        << R"({"products": [{"id": "gem", "title": "Gem", "price": 120, "priceLocale": "ja_JP"}]})";
    struct Observer : platform::StoreObserver
    {
        std::vector<platform::StoreTransaction> seen;
        bool finished = false;
        void UpdatedTransactions(const std::vector<platform::StoreTransaction>& t) override
        {
            seen.insert(seen.end(), t.begin(), t.end());
        }
        void RestoreCompletedTransactionsFinished() override { finished = true; }
    } observer;
    std::string receipt;
    {
        platform::StoreSimulator store(catalogue, home.path() + "/purchases.json");
        EXPECT_EQ(platform::FormatStorePrice(store.Catalogue()[0].product.price, "ja_JP"), "\xc2\xa5"
                                                                                           "120");
        store.AddObserver(&observer);
        store.AddPayment({"gem", 1});
        store.ProcessQueue();
        ASSERT_EQ(observer.seen.size(), 2u);
        EXPECT_EQ(observer.seen[0].state, platform::StoreTransactionPurchasing);
        EXPECT_EQ(observer.seen[1].state, platform::StoreTransactionPurchased);
        receipt = observer.seen[1].receipt;
        EXPECT_FALSE(receipt.empty());
    }
    observer.seen.clear();
    platform::StoreSimulator later(catalogue, home.path() + "/purchases.json");
    later.AddObserver(&observer);
    later.RestoreCompletedTransactions();
    later.ProcessQueue();
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(observer.seen[0].state, platform::StoreTransactionRestored);
    ASSERT_TRUE(observer.seen[0].original);
    EXPECT_EQ(observer.seen[0].original->receipt, receipt);
    EXPECT_TRUE(observer.finished);
}

TEST(PfStoreSimulator, RejectsABadCatalogue)
{
    orvex::test::TempFolder home;
    const std::string file = home.path() + "/bad.json";
    std::ofstream(file) << R"({"products": [{"id": "x", "outcome": "maybe"}]})";
    std::vector<platform::StoreCatalogueEntry> entries;
    std::string error;
    EXPECT_FALSE(platform::ReadStoreCatalogue(file, entries, &error));
    EXPECT_NE(error.find("maybe"), std::string::npos);
}

TEST(PfStoreSimulator, RejectsACatalogueFieldOfAnotherKind)
{
    orvex::test::TempFolder home;
    const std::string file = home.path() + "/bad.json";
    const char* const cases[] = {
        R"({"products": [{"id": "x", "title": 240}]})",     R"({"products": [{"id": "x", "price": "0.99"}]})",
        R"({"products": [{"id": "x", "errorCode": 1.5}]})", R"({"products": [{"id": "x", "errorCode": 99999999999}]})",
        R"({"products": [{"id": "x", "outcome": null}]})",
    };
    for (const char* text : cases)
    {
        std::ofstream(file, std::ios::trunc) << text;
        std::vector<platform::StoreCatalogueEntry> entries;
        std::string error;
        EXPECT_FALSE(platform::ReadStoreCatalogue(file, entries, &error)) << text;
        EXPECT_NE(error.find("wrong type"), std::string::npos) << text;
    }
}

TEST(PfStoreSimulator, PurchasesOfAnotherKindAreSkippedOnRestore)
{
    orvex::test::TempFolder home;
    const std::string catalogue = home.path() + "/catalogue.json";
    const std::string purchases = home.path() + "/purchases.json";
    std::ofstream(catalogue) << R"({"products": [{"id": "gem"}]})";
    std::ofstream(purchases) << R"([{"id": "t1", "productId": "gem", "quantity": "one"},)"
                                R"( {"id": "t2", "productId": "gem", "receipt": "r"}])";
    struct Observer : platform::StoreObserver
    {
        std::vector<platform::StoreTransaction> seen;
        void UpdatedTransactions(const std::vector<platform::StoreTransaction>& t) override
        {
            seen.insert(seen.end(), t.begin(), t.end());
        }
        void RestoreCompletedTransactionsFinished() override {}
    } observer;
    platform::StoreSimulator store(catalogue, purchases);
    store.AddObserver(&observer);
    store.RestoreCompletedTransactions();
    store.ProcessQueue();
    ASSERT_EQ(observer.seen.size(), 1u);
    ASSERT_TRUE(observer.seen[0].original);
    EXPECT_EQ(observer.seen[0].original->id, "t2");
}

} // namespace

TEST(PfStoreSimulator, SellsWhatTheApplicationShipsUnlessTheDataHomeSaysOtherwise)
{
    orvex::test::TempFolder home;
    const std::filesystem::path shipped = std::filesystem::path(home.path()) / "game" / "Store" / "Catalogue.json";
    std::filesystem::create_directories(shipped.parent_path());
    std::ofstream(shipped) << R"({"products": [{"id": "store.gem", "title": "Gem", "price": 1.99}]})";
    platform::StoreSimulator::SetApplicationCatalogue(shipped);

    const platform::StoreProductsResponse fromGame =
        platform::StoreSimulator().RequestProducts({"store.gem", "store.coins"});
    ASSERT_EQ(fromGame.products.size(), 1u);
    EXPECT_EQ(fromGame.products[0].title, "Gem");
    EXPECT_EQ(fromGame.invalidProductIdentifiers, std::vector<std::string>{"store.coins"});

    // A tester's own store set up in the data home replaces it, an empty one too.
    std::filesystem::create_directories(std::filesystem::path(home.path()) / "Store");
    std::ofstream(home.path() + "/Store/Catalogue.json") << R"({"products": [{"id": "store.coins"}]})";
    const platform::StoreProductsResponse fromHome =
        platform::StoreSimulator().RequestProducts({"store.gem", "store.coins"});
    ASSERT_EQ(fromHome.products.size(), 1u);
    EXPECT_EQ(fromHome.products[0].id, "store.coins");
    std::ofstream(home.path() + "/Store/Catalogue.json", std::ios::trunc);
    EXPECT_EQ(platform::StoreSimulator().RequestProducts({"store.gem"}).invalidProductIdentifiers.size(), 1u);

    // A shipped catalogue gone missing is an empty store.
    std::filesystem::remove(home.path() + "/Store/Catalogue.json");
    std::filesystem::remove(shipped);
    EXPECT_EQ(platform::StoreSimulator().RequestProducts({"store.gem"}).invalidProductIdentifiers.size(), 1u);
    platform::StoreSimulator::SetApplicationCatalogue({});
}
