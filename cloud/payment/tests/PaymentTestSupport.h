/*
 * Gives payment tests a ready environment. PaymentFixture drops the shared kit and simulator,
 * fills a fresh simulator with two entries and lets the fake cloud answer the product request with
 * CATALOG. A test then passes a service to initialize(), which hands it callbacks made by a
 * Reports object and pumps updates until one of them has recorded an outcome. Those callbacks
 * write into the Reports object itself, so it must live as long as the service can still call
 * them.
 */
#pragma once

// Shared by the payment tests: a signed-in identity against the fake
// cloud with its payment routes, and the platform store with a fresh
// catalogue of two of the three catalogue products.

#include "cloud/payment/Payment.h"
#include "cloud/payment/PaymentQueue.h"
#include "cloud/payment/StoreKit.h"
#include "cloud/storage/tests/StorageTestSupport.h"
#include "platform/store/StoreSimulator.h"
#include "tests/fake_cloud/FakePayment.h"

#include <optional>

namespace paymenttest
{

using storagetest::pumpUntil;

// Runs updates for a while, for what must not happen.
inline void pumpFor(int milliseconds)
{
    // The condition turns true only after this deadline, so pumpUntil gets no earlier reason to
    // stop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    pumpUntil([end] { return std::chrono::steady_clock::now() > end; });
}

// The "gems" product has no providerProductId, so the store is asked for it by its productId. It
// has no entry in the simulator either, which lets tests cover a catalogue product the store does
// not sell.
inline const char CATALOG[] = R"({"products":[
  {"productId":"gold.small","providerProductId":"store.gold.small","productType":"CURRENCY","productToken":"tok-small",
   "name":"Small gold","referencePrice":0.99},
  {"productId":"gems","productType":"CONSUMABLE","productToken":"tok-gems"},
  {"productId":"gold.big","providerProductId":"store.gold.big","productType":"CURRENCY","productToken":"tok-big",
   "referencePrice":4.99}]})";

inline platform::StoreCatalogueEntry storeEntry(const std::string& id, const std::string& title, double price,
                                                platform::StoreOutcome outcome = platform::StoreOutcome::Complete)
{
    platform::StoreCatalogueEntry entry;
    entry.product = {id, title, title + " description", price, "en_US"};
    entry.outcome = outcome;
    // A cancelled purchase is told apart from a failed one by its error code, so that outcome
    // needs the code set; the others keep the entry's default.
    if (outcome == platform::StoreOutcome::Cancel)
        entry.errorCode = platform::StoreErrorPaymentCancelled;
    return entry;
}

// What a service reported through its callbacks, in order.
struct Reports
{
    std::vector<std::string> initialized;
    std::vector<std::pair<int, std::string>> errors;
    std::vector<tmv::payment::PurchaseInfo> statuses;
    std::vector<tmv::payment::PurchaseInfo> successes;
    std::vector<std::pair<int, tmv::payment::PurchaseInfo>> failures;

    // The returned callback captures this, so a Reports object must not be copied or moved once a
    // service holds its callbacks: they would go on writing to the old one.
    tmv::payment::Payment::TextCallback onInitialized()
    {
        return [this](const std::string& name) { initialized.push_back(name); };
    }
    tmv::payment::Payment::ErrorCallback onError()
    {
        return [this](int code, const std::string& text) { errors.emplace_back(code, text); };
    }
    tmv::payment::Payment::StatusCallback onStatus()
    {
        return [this](const tmv::payment::PurchaseInfo& info) { statuses.push_back(info); };
    }
    tmv::payment::Payment::StatusCallback onSuccess()
    {
        return [this](const tmv::payment::PurchaseInfo& info) { successes.push_back(info); };
    }
    std::function<void(int, const tmv::payment::PurchaseInfo&)> onFailure()
    {
        return [this](int code, const tmv::payment::PurchaseInfo& info) { failures.emplace_back(code, info); };
    }
};

class PaymentFixture : public storagetest::SignedInFixture
{
protected:
    PaymentFixture() : fake(cloud, "api")
    {
        // The kit holds the simulator it observes, so it goes first; the reset then really ends
        // the old simulator and its transactions.
        tmv::payment::StoreKit::setShared(nullptr);
        platform::StoreSimulator::ResetShared();
        platform::StoreSimulator::Shared().SetCatalogue(
            {storeEntry("store.gold.small", "Gold", 0.99), storeEntry("store.gold.big", "Big gold", 4.99)});
        fake.answer("/catalog/3.0/products", {fakecloud::FakePayment::reply(200, CATALOG)});
    }
    ~PaymentFixture() override
    {
        // Nothing of this test may reach the next one.
        lang::event::process(1000.0f);
        // The kit goes after the queue has been drained, so calls run by the drain still find the
        // kit of this test.
        tmv::payment::StoreKit::setShared(nullptr);
    }

    // Initialises and waits for the outcome; true when initialised.
    bool initialize(tmv::payment::Payment& service, Reports& reports)
    {
        // The return value covers just the start; whether initialisation worked arrives later
        // through the callbacks.
        EXPECT_EQ(service.initialize(reports.onInitialized(), reports.onError(), reports.onStatus()), 0);
        // Waiting for either list lets a failed initialisation end the wait too, and the caller
        // then gets false with the details in reports.errors.
        EXPECT_TRUE(pumpUntil([&] { return !reports.initialized.empty() || !reports.errors.empty(); }));
        return !reports.initialized.empty();
    }

    std::vector<fakecloud::ReceivedRequest> brokerRequests(const std::string& operation)
    {
        return cloud.received("POST", fake.path("/wallet/3.0/paymentBroker/" + operation));
    }

    tmv::IdentityLevel2* level2() { return identity->getIdentityLevel2(); }

    fakecloud::FakePayment fake;
};

} // namespace paymenttest
