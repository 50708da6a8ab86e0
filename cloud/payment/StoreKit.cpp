/*
 * Puts the platform's sandbox store behind the StoreKit interface and holds the one instance the
 * process uses. Payments and restores go to the sandbox at once, but its queue is processed in a
 * posted event, so a caller has returned before observers hear of the outcome. UpdatedTransactions
 * converts what the queue reports, remembers it for transactions() and passes it on. An entry
 * stays remembered until finishTransaction removes it.
 */
#include "cloud/payment/StoreKit.h"

#include "cloud/framework/lang/Event.h"
#include "platform/store/StoreSimulator.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tmv::payment
{

namespace
{

// The platform store's sandbox behind the store interface. Its queue is
// handed to the observers from the framework's event queue, as the
// device's payment queue calls on the main thread.
class PlatformStoreKit : public StoreKit, public platform::StoreObserver
{
public:
    // The store this kit observes lives until the kit has left it, even when
    // the process's statics go before the kit at exit.
    ~PlatformStoreKit() override
    {
        // Null if no observer, payment or restore ever registered this kit, and then there is
        // nothing to leave.
        if (m_store)
            m_store->RemoveObserver(this);
    }

    bool canMakePayments() override { return true; }

    void requestProducts(const std::vector<std::string>& identifiers, const ProductsAnswer& answer) override
    {
        const platform::StoreProductsResponse response = platform::StoreSimulator::Shared().RequestProducts(identifiers);
        std::vector<StoreKitProduct> products;
        for (const platform::StoreProduct& p : response.products)
            products.push_back({p.id, p.price, p.priceLocale, p.title, p.description});
        const std::vector<std::string> invalid = response.invalidProductIdentifiers;
        // The response is already here, but the answer is posted so that it arrives after
        // requestProducts has returned. The closure owns copies of the callback and both lists,
        // since the locals are gone by then.
        lang::event::post(lang::event::EXECUTE,
                          std::function<void()>([answer, products, invalid] { answer(products, invalid); }));
    }

    void addObserver(StoreKitObserver* observer) override
    {
        ensureRegistered();
        // Adding an observer twice must not make it hear each report twice. The list does not own
        // its entries, so an observer has to be removed before it is destroyed.
        if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            m_observers.push_back(observer);
        processLater(); // unfinished purchases of earlier runs come again
    }

    void removeObserver(StoreKitObserver* observer) override { std::erase(m_observers, observer); }

    void addPayment(const std::string& productIdentifier) override
    {
        ensureRegistered();
        platform::StoreSimulator::Shared().AddPayment({productIdentifier, 1});
        processLater();
    }

    void restoreCompletedTransactions() override
    {
        ensureRegistered();
        platform::StoreSimulator::Shared().RestoreCompletedTransactions();
        processLater();
    }

    void finishTransaction(const std::string& transactionIdentifier) override
    {
        // The queue is checked first so that an unknown or already finished id raises the error
        // the interface promises.
        const auto unfinished = platform::StoreSimulator::Shared().UnfinishedTransactions();
        if (std::find(unfinished.begin(), unfinished.end(), transactionIdentifier) == unfinished.end())
            throw std::runtime_error("transaction " + transactionIdentifier + " is not in the queue");
        platform::StoreSimulator::Shared().FinishTransaction(transactionIdentifier);
        std::erase_if(m_handedOut,
                      [&](const StoreKitTransaction& t) { return t.transactionIdentifier == transactionIdentifier; });
    }

    std::vector<StoreKitTransaction> transactions() override { return m_handedOut; }

    std::string formatPrice(double price, const std::string& locale) override
    {
        return platform::FormatStorePrice(price, locale);
    }

    // platform::StoreObserver
    void UpdatedTransactions(const std::vector<platform::StoreTransaction>& transactions) override
    {
        std::vector<StoreKitTransaction> converted;
        for (const platform::StoreTransaction& t : transactions)
        {
            StoreKitTransaction out;
            out.transactionIdentifier = t.id;
            out.state = t.state;
            out.productIdentifier = t.payment.productId;
            // A restored transaction may carry no receipt of its own; the original purchase's is
            // used then. With an empty receipt and an original holding "abc", out.receipt is
            // "abc"; without an original it stays empty.
            out.receipt = t.receipt.empty() && t.original ? t.original->receipt : t.receipt;
            out.errorCode = t.errorCode;
            converted.push_back(out);
            // One still purchasing has no result to finish, so observers hear of it but
            // transactions() does not list it.
            if (t.state != platform::StoreTransactionPurchasing)
                m_handedOut.push_back(out);
        }
        // Loops over a copy, because an observer that adds or removes observers during the call
        // would invalidate iterators into m_observers.
        for (StoreKitObserver* observer : std::vector<StoreKitObserver*>(m_observers))
            observer->updatedTransactions(converted);
    }

    void RestoreCompletedTransactionsFinished() override
    {
        for (StoreKitObserver* observer : std::vector<StoreKitObserver*>(m_observers))
            observer->restoreCompletedTransactionsFinished();
    }

private:
    void ensureRegistered()
    {
        // m_store doubles as the mark of registration, so the kit joins the store once however
        // many calls come through here.
        if (m_store)
            return;
        m_store = platform::StoreSimulator::SharedHandle();
        m_store->AddObserver(this);
    }

    static void processLater()
    {
        lang::event::post(lang::event::EXECUTE,
                          std::function<void()>([] { platform::StoreSimulator::Shared().ProcessQueue(); }));
    }

    std::vector<StoreKitObserver*> m_observers;
    std::vector<StoreKitTransaction> m_handedOut;
    std::shared_ptr<platform::StoreSimulator> m_store; // the store observed, once registered
};

std::shared_ptr<StoreKit>& current()
{
    static std::shared_ptr<StoreKit> store;
    return store;
}

} // namespace

StoreKit& StoreKit::shared()
{
    // Made on first use, and again after setShared(nullptr). A reference from an earlier call does
    // not keep its store alive once setShared replaces it, so callers ask for shared() each time.
    if (!current())
        current() = std::make_shared<PlatformStoreKit>();
    return *current();
}

void StoreKit::setShared(std::shared_ptr<StoreKit> store)
{
    current() = std::move(store);
}

} // namespace tmv::payment
