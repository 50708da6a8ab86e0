#pragma once

// The application store's sandbox: product requests answered from a local
// catalogue, payments that complete, fail or are cancelled as configured,
// receipts for completed purchases and a restore of everything bought.
// Main thread only; transactions wait in a queue until ProcessQueue.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform
{

struct StoreProduct
{
    std::string id;
    std::string title;
    std::string description;
    double price = 0;
    std::string priceLocale; // "en_US", "de_DE" ...
};

enum class StoreOutcome
{
    Complete,
    Fail,
    Cancel,
};

struct StoreCatalogueEntry
{
    StoreProduct product;
    StoreOutcome outcome = StoreOutcome::Complete;
    int errorCode = 0; // the store's error code of a failing payment
    std::string errorMessage;
};

enum StoreTransactionState : int
{
    StoreTransactionPurchasing = 0,
    StoreTransactionPurchased = 1,
    StoreTransactionFailed = 2,
    StoreTransactionRestored = 3,
};

// The store's error codes.
enum StoreErrorCode : int
{
    StoreErrorUnknown = 0,
    StoreErrorClientInvalid = 1,
    StoreErrorPaymentCancelled = 2,
    StoreErrorPaymentInvalid = 3,
    StoreErrorPaymentNotAllowed = 4,
};

struct StorePayment
{
    std::string productId;
    int quantity = 1;
};

struct StoreTransaction
{
    std::string id;
    int state = StoreTransactionPurchasing;
    StorePayment payment;
    std::string receipt; // bytes; purchased transactions only
    int errorCode = 0;   // failed transactions only
    std::string errorDescription;
    // Restored transactions: the purchase they restore.
    std::shared_ptr<StoreTransaction> original;
};

struct StoreProductsResponse
{
    std::vector<StoreProduct> products; // in the order asked
    std::vector<std::string> invalidProductIdentifiers;
};

class StoreObserver
{
public:
    virtual void UpdatedTransactions(const std::vector<StoreTransaction>& transactions) = 0;
    virtual void RestoreCompletedTransactionsFinished() = 0;

protected:
    ~StoreObserver() = default;
};

class StoreSimulator
{
public:
    // Catalogue and purchases in <data home>/Store; without a catalogue
    // there, the one the application ships.
    StoreSimulator();
    StoreSimulator(std::filesystem::path catalogueFile, std::filesystem::path purchasesFile);

    // The process's store, on the data home's files.
    static StoreSimulator& Shared();
    // The same store, kept alive while the caller holds it: an observer that
    // unregisters in its destructor holds the store it registered with, which
    // then outlives it whatever order the statics go in at exit.
    static std::shared_ptr<StoreSimulator> SharedHandle();
    // Forgets the process's store (a holder keeps its own); the next use makes a new one.
    static void ResetShared();

    // The catalogue the running application ships (its products as the
    // store sells them); empty for none. Read by stores made afterwards.
    static void SetApplicationCatalogue(std::filesystem::path file);

    // Replaces the catalogue (not written to disk).
    void SetCatalogue(std::vector<StoreCatalogueEntry> entries);
    const std::vector<StoreCatalogueEntry>& Catalogue() const { return m_Catalogue; }

    StoreProductsResponse RequestProducts(const std::vector<std::string>& identifiers) const;

    void AddObserver(StoreObserver* observer);
    void RemoveObserver(StoreObserver* observer);

    // Queues the payment; unknown products fail with "payment invalid".
    void AddPayment(const StorePayment& payment);
    // Queues every purchase ever completed as a restored transaction.
    void RestoreCompletedTransactions();
    // Hands the queued transactions to the observers.
    void ProcessQueue();
    // Takes a transaction off the list of unfinished ones.
    void FinishTransaction(const std::string& transactionId);
    // Transactions handed out and not finished yet.
    std::vector<std::string> UnfinishedTransactions() const { return m_Unfinished; }

    // Every completed purchase, oldest first.
    std::vector<StoreTransaction> Purchases() const;

private:
    struct Pending
    {
        std::vector<StoreTransaction> transactions;
        bool restoreFinished = false;
    };

    const StoreCatalogueEntry* Find(const std::string& id) const;
    StoreTransaction Settle(const StorePayment& payment);
    std::string NextTransactionId();
    void RecordPurchase(const StoreTransaction& transaction);

    std::filesystem::path m_PurchasesFile;
    std::vector<StoreCatalogueEntry> m_Catalogue;
    std::vector<StoreObserver*> m_Observers;
    std::vector<Pending> m_Queue;
    std::vector<std::string> m_Unfinished;
};

// "$0.99", "0,99 €", "£0.99", "¥120": the price as the product's price
// locale writes currency; unknown locales give the number and the code.
std::string FormatStorePrice(double price, const std::string& locale);

// Reads a catalogue file; false with the reason when it cannot.
bool ReadStoreCatalogue(const std::filesystem::path& file, std::vector<StoreCatalogueEntry>& entries,
                        std::string* error);

} // namespace platform
