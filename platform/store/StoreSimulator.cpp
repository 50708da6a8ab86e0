/*
 * Plays the part of an application store on local files: a JSON catalogue decides how a payment
 * ends, and completed purchases go to a second JSON file. A payment is settled as soon as it is
 * added, but observers hear of it only when ProcessQueue runs. The purchases have no copy in
 * memory, so restoring, listing and recording each read the file again. A batch leaves the queue
 * even when nobody is registered, so observers have to be added before ProcessQueue. Ids of
 * settled and restored transactions then stay on the unfinished list until FinishTransaction.
 */
#include "platform/store/StoreSimulator.h"

#include "platform/foundation/DataHome.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <optional>

namespace platform
{

namespace
{

using Json = nlohmann::json;

// A member of the wanted kind, `fallback` when absent, nothing when it has
// another kind (reading it as is would throw).
std::optional<std::string> TextMember(const Json& object, const char* key, const std::string& fallback)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// Only whole JSON numbers count: 2.0 is stored as a floating value and is refused.
std::optional<int> IntMember(const Json& object, const char* key, int fallback)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_number_integer())
        return std::nullopt;
    // Read wide first, so that 3000000000 is refused by the range check instead of being cut down
    // to an int.
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Takes whole numbers too, so a price written as 1 reads as 1.0.
std::optional<double> NumberMember(const Json& object, const char* key, double fallback)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_number())
        return std::nullopt;
    return it->get<double>();
}

// A static inside a function is built on first use, so code running during static initialisation
// can already ask for the store.
std::shared_ptr<StoreSimulator>& SharedSlot()
{
    static std::shared_ptr<StoreSimulator> shared;
    return shared;
}

std::filesystem::path& ApplicationCatalogue()
{
    static std::filesystem::path file;
    return file;
}

// The data home's own catalogue wins, an empty or broken one too: it is how
// a tester sets up the device's store.
std::filesystem::path CatalogueFile()
{
    std::filesystem::path own = DataHome() / "Store" / "Catalogue.json";
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    // With no application catalogue set, the own path is returned even if there is no such file,
    // which leads to an empty store.
    if (ApplicationCatalogue().empty() || std::filesystem::exists(own, error))
        return own;
    return ApplicationCatalogue();
}

// The default branch serves StoreErrorUnknown and any code outside the enum, since a catalogue may
// hold any int.
std::string DefaultErrorText(int code)
{
    switch (code)
    {
    case StoreErrorClientInvalid:
        return "This client is not allowed to make the payment.";
    case StoreErrorPaymentCancelled:
        return "The payment was cancelled.";
    case StoreErrorPaymentInvalid:
        return "The payment is not valid.";
    case StoreErrorPaymentNotAllowed:
        return "This device is not allowed to make payments.";
    default:
        return "Cannot connect to the store.";
    }
}

// A missing file, broken JSON or a root that is not an array gives an empty list, while a bad
// entry is skipped on its own. The state is not stored: what is in the file was purchased.
std::vector<StoreTransaction> LoadPurchases(const std::filesystem::path& file)
{
    std::vector<StoreTransaction> purchases;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return purchases;
    // With exceptions turned off, a syntax error yields a discarded value, which fails the
    // is_array test below.
    const Json root = Json::parse(in, nullptr, false);
    if (!root.is_array())
        return purchases;
    for (const Json& entry : root)
    {
        if (!entry.is_object())
            continue;
        const auto id = TextMember(entry, "id", "");
        const auto productId = TextMember(entry, "productId", "");
        const auto quantity = IntMember(entry, "quantity", 1);
        const auto receipt = TextMember(entry, "receipt", "");
        if (!id || !productId || !quantity || !receipt)
            continue; // not a purchase this store wrote
        StoreTransaction t;
        t.id = *id;
        t.state = StoreTransactionPurchased;
        t.payment.productId = *productId;
        t.payment.quantity = *quantity;
        t.receipt = *receipt;
        purchases.push_back(std::move(t));
    }
    return purchases;
}

} // namespace

// All or nothing: one bad product refuses the whole file, and `entries` keeps its old content on
// failure. `error` may be null.
bool ReadStoreCatalogue(const std::filesystem::path& file, std::vector<StoreCatalogueEntry>& entries,
                        std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        if (error)
            *error = "cannot read " + file.string();
        return false;
    }
    const Json root = Json::parse(in, nullptr, false);
    // The order of the tests matters: operator[] on a const object needs the key to exist, so
    // contains comes first.
    if (!root.is_object() || !root.contains("products") || !root["products"].is_array())
    {
        if (error)
            *error = "no \"products\" list in " + file.string();
        return false;
    }
    // Collected apart from `entries`, which is replaced only after the last product has passed.
    std::vector<StoreCatalogueEntry> read;
    for (const Json& item : root["products"])
    {
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string())
        {
            if (error)
                *error = "a product without an \"id\" in " + file.string();
            return false;
        }
        const auto title = TextMember(item, "title", "");
        const auto description = TextMember(item, "description", "");
        const auto price = NumberMember(item, "price", 0.0);
        const auto priceLocale = TextMember(item, "priceLocale", "en_US");
        const auto outcome = TextMember(item, "outcome", "complete");
        const auto errorCode = IntMember(item, "errorCode", 0);
        const auto errorMessage = TextMember(item, "errorMessage", "");
        StoreCatalogueEntry entry;
        // Set before the type check, because the message below names the product.
        entry.product.id = item["id"].get<std::string>();
        if (!title || !description || !price || !priceLocale || !outcome || !errorCode || !errorMessage)
        {
            if (error)
                *error = "a field of " + entry.product.id + " has the wrong type in " + file.string();
            return false;
        }
        entry.product.title = *title;
        entry.product.description = *description;
        entry.product.price = *price;
        entry.product.priceLocale = *priceLocale;
        // An absent outcome was read as "complete"; any other unknown word refuses the file.
        if (*outcome == "complete")
            entry.outcome = StoreOutcome::Complete;
        else if (*outcome == "fail")
            entry.outcome = StoreOutcome::Fail;
        else if (*outcome == "cancel")
            entry.outcome = StoreOutcome::Cancel;
        else
        {
            if (error)
                *error = "unknown outcome \"" + *outcome + "\" of " + entry.product.id;
            return false;
        }
        entry.errorCode = *errorCode;
        entry.errorMessage = *errorMessage;
        read.push_back(std::move(entry));
    }
    entries = std::move(read);
    return true;
}

StoreSimulator::StoreSimulator() : StoreSimulator(CatalogueFile(), DataHome() / "Store" / "Purchases.json")
{
}

// The result can be ignored because a failed read leaves m_Catalogue empty, for a malformed file
// as well as a missing one.
StoreSimulator::StoreSimulator(std::filesystem::path catalogueFile, std::filesystem::path purchasesFile)
    : m_PurchasesFile(std::move(purchasesFile))
{
    // A missing catalogue is an empty store: every product is unknown.
    ReadStoreCatalogue(catalogueFile, m_Catalogue, nullptr);
}

// The reference stays valid while the slot or a holder of the handle keeps the store; do not keep
// it across ResetShared.
StoreSimulator& StoreSimulator::Shared()
{
    return *SharedHandle();
}

std::shared_ptr<StoreSimulator> StoreSimulator::SharedHandle()
{
    std::shared_ptr<StoreSimulator>& shared = SharedSlot();
    if (!shared)
        shared = std::make_shared<StoreSimulator>();
    return shared;
}

void StoreSimulator::ResetShared()
{
    SharedSlot().reset();
}

void StoreSimulator::SetApplicationCatalogue(std::filesystem::path file)
{
    ApplicationCatalogue() = std::move(file);
}

void StoreSimulator::SetCatalogue(std::vector<StoreCatalogueEntry> entries)
{
    m_Catalogue = std::move(entries);
}

// With duplicate ids the first entry wins. The pointer leads into m_Catalogue, so SetCatalogue
// invalidates it.
const StoreCatalogueEntry* StoreSimulator::Find(const std::string& id) const
{
    for (const StoreCatalogueEntry& entry : m_Catalogue)
    {
        if (entry.product.id == id)
            return &entry;
    }
    return nullptr;
}

// Each identifier lands in exactly one of the two lists; one asked for twice is answered twice.
StoreProductsResponse StoreSimulator::RequestProducts(const std::vector<std::string>& identifiers) const
{
    StoreProductsResponse response;
    for (const std::string& id : identifiers)
    {
        if (const StoreCatalogueEntry* entry = Find(id))
            response.products.push_back(entry->product);
        else
            response.invalidProductIdentifiers.push_back(id);
    }
    return response;
}

// Null and repeated registrations are ignored, so an observer is told once per batch. The pointer
// is not owned: the observer must be removed before it is destroyed.
void StoreSimulator::AddObserver(StoreObserver* observer)
{
    if (observer && std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
        m_Observers.push_back(observer);
}

void StoreSimulator::RemoveObserver(StoreObserver* observer)
{
    std::erase(m_Observers, observer);
}

// The serial, shared by the process's stores, separates ids made in the same millisecond; the time
// separates those of different runs. An id looks like "sim-1700000000000-1".
std::string StoreSimulator::NextTransactionId()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    static unsigned serial = 0;
    return "sim-" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
           std::to_string(++serial);
}

// Decides the payment's end from the catalogue as it is now, so a later SetCatalogue does not
// change a queued result. A completed purchase is recorded here, before any observer hears of it.
StoreTransaction StoreSimulator::Settle(const StorePayment& payment)
{
    StoreTransaction t;
    t.id = NextTransactionId();
    t.payment = payment;
    const StoreCatalogueEntry* entry = Find(payment.productId);
    // A quantity of 0 or less fails just as an unknown product does.
    if (!entry || payment.quantity < 1)
    {
        t.state = StoreTransactionFailed;
        t.errorCode = StoreErrorPaymentInvalid;
        t.errorDescription = DefaultErrorText(t.errorCode);
        return t;
    }
    switch (entry->outcome)
    {
    case StoreOutcome::Complete:
    {
        t.state = StoreTransactionPurchased;
        const Json receipt = {
            {"transaction-id", t.id},
            {"product-id", payment.productId},
            {"quantity", payment.quantity},
            {"purchase-date-ms", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::system_clock::now().time_since_epoch())
                                                    .count())},
            {"environment", "Sandbox"}};
        t.receipt = receipt.dump();
        // Comes after the receipt is set, because the receipt is stored with the purchase.
        RecordPurchase(t);
        break;
    }
    case StoreOutcome::Cancel:
        t.state = StoreTransactionFailed;
        t.errorCode = StoreErrorPaymentCancelled;
        t.errorDescription = DefaultErrorText(t.errorCode);
        break;
    case StoreOutcome::Fail:
        t.state = StoreTransactionFailed;
        t.errorCode = entry->errorCode;
        // The catalogue's own message wins; without one the text follows the code, so a "fail"
        // entry with neither reports code 0 and "Cannot connect to the store."
        t.errorDescription = entry->errorMessage.empty() ? DefaultErrorText(entry->errorCode) : entry->errorMessage;
        break;
    }
    return t;
}

// Reads the list back, appends the new purchase and writes the whole file again; appending is what
// keeps the oldest first.
void StoreSimulator::RecordPurchase(const StoreTransaction& transaction)
{
    Json list = Json::array();
    for (const StoreTransaction& old : LoadPurchases(m_PurchasesFile))
        list.push_back({{"id", old.id},
                        {"productId", old.payment.productId},
                        {"quantity", old.payment.quantity},
                        {"receipt", old.receipt}});
    list.push_back({{"id", transaction.id},
                    {"productId", transaction.payment.productId},
                    {"quantity", transaction.payment.quantity},
                    {"receipt", transaction.receipt}});
    if (!EnsureFolder(m_PurchasesFile.parent_path()))
        return;
    // By default dump throws on text that is not valid UTF-8; the replace handler writes a
    // substitute character instead.
    const std::string text = list.dump(1, ' ', false, Json::error_handler_t::replace);
    WritePrivateFile(m_PurchasesFile, text.data(), text.size());
}

// Queues two batches, so that observers see the purchasing state first and the outcome in a call
// of its own.
void StoreSimulator::AddPayment(const StorePayment& payment)
{
    Pending pending;
    StoreTransaction purchasing;
    purchasing.id = NextTransactionId();
    purchasing.payment = payment;
    pending.transactions.push_back(purchasing);
    m_Queue.push_back(std::move(pending));
    Pending settled;
    settled.transactions.push_back(Settle(payment));
    m_Queue.push_back(std::move(settled));
}

// Each stored purchase becomes a new transaction with its own id that points to a copy of the
// original. They travel as one batch.
void StoreSimulator::RestoreCompletedTransactions()
{
    Pending pending;
    for (const StoreTransaction& purchase : LoadPurchases(m_PurchasesFile))
    {
        StoreTransaction restored;
        restored.id = NextTransactionId();
        restored.state = StoreTransactionRestored;
        restored.payment = purchase.payment;
        restored.original = std::make_shared<StoreTransaction>(purchase);
        pending.transactions.push_back(std::move(restored));
    }
    // Set even when nothing was bought: observers then get the finished call without a preceding
    // update.
    pending.restoreFinished = true;
    m_Queue.push_back(std::move(pending));
}

void StoreSimulator::ProcessQueue()
{
    // The queue is taken out first, so a payment added by an observer waits for the next
    // ProcessQueue and does not disturb this loop.
    std::vector<Pending> queue = std::move(m_Queue);
    m_Queue.clear();
    for (const Pending& pending : queue)
    {
        for (const StoreTransaction& t : pending.transactions)
        {
            // Noted before the observers are called, so that they can finish a transaction from
            // within the callback. The purchasing notice needs no finishing.
            if (t.state != StoreTransactionPurchasing)
                m_Unfinished.push_back(t.id);
        }
        // Observers may remove themselves while being told.
        const std::vector<StoreObserver*> observers = m_Observers;
        for (StoreObserver* observer : observers)
        {
            // An earlier observer may have removed this one during the same batch, and it may be
            // gone by now. One added meanwhile is told from the next batch on.
            if (std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
                continue;
            if (!pending.transactions.empty())
                observer->UpdatedTransactions(pending.transactions);
            // The finished call follows the batch's transactions, so an observer has its restored
            // purchases by then.
            if (pending.restoreFinished)
                observer->RestoreCompletedTransactionsFinished();
        }
    }
}

// An id that is not on the list changes nothing; the purchases file is not touched.
void StoreSimulator::FinishTransaction(const std::string& transactionId)
{
    std::erase(m_Unfinished, transactionId);
}

std::vector<StoreTransaction> StoreSimulator::Purchases() const
{
    return LoadPurchases(m_PurchasesFile);
}

} // namespace platform
