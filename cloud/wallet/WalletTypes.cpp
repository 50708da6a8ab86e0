// The wallet's value types, the wallet document and the pending-consume
// list.

#include "cloud/framework/util/RegistryAccessor.h"
#include "cloud/wallet/internal/WalletImpl.h"

#include <algorithm>
#include <cctype>

namespace tmv::wallet
{

namespace
{

// The two keys under which the pending-consume list lives in the registry. Changing either would
// leave lists stored earlier unread.
const char RECORD[] = "com.norvash.wallet";
const char RECOVERY[] = "recovery";

} // namespace

// Keeps the client data twice: as the map that callers read and as the original text, from which
// the copy constructor builds the map again.
struct Voucher::Impl
{
    std::string id;
    std::string productId;
    bool consumable = false;
    std::map<std::string, std::string> clientData;
    std::string clientDataText;
    SourceType sourceType = Other;
    std::string sourceId;
};

// The braces fill Impl in the order of its fields: the map starts empty and the raw text goes to
// clientDataText. Reordering the fields means reordering this list.
Voucher::Voucher(const std::string& id, const std::string& productId, bool consumable, const std::string& clientData,
                 SourceType sourceType, const std::string& sourceId)
    : m_impl(new Impl{id, productId, consumable, {}, clientData, sourceType, sourceId})
{
    util::JSON parsed;
    parsed.parse(clientData);
    if (!parsed.isObject())
        return;
    for (const auto& [key, value] : parsed.getObject())
    {
        if (key.empty())
            continue;
        m_impl->clientData[key] = value.isString() ? value.getString() : value.toString();
    }
}

// Runs the main constructor again on the stored text, so each copy parses the client data anew.
// The class declares no move operations, so a growing vector copies its vouchers this way too.
Voucher::Voucher(const Voucher& other)
    : Voucher(other.m_impl->id, other.m_impl->productId, other.m_impl->consumable, other.m_impl->clientDataText,
              other.m_impl->sourceType, other.m_impl->sourceId)
{
}

// The parameter is already a full copy, so a copy that throws leaves this voucher unchanged, and
// assigning a voucher to itself works.
Voucher& Voucher::operator=(Voucher other)
{
    swap(other);
    return *this;
}

// Defaulted here rather than in the header because unique_ptr can delete Impl only where the type
// is complete.
Voucher::~Voucher() = default;

// Exchanges the pointers alone, so it cannot throw. Both sides hold an Impl before and after,
// which lets the getters use m_impl unchecked.
void Voucher::swap(Voucher& other) noexcept
{
    m_impl.swap(other.m_impl);
}

const std::string& Voucher::getId() const
{
    return m_impl->id;
}
const std::string& Voucher::getProductId() const
{
    return m_impl->productId;
}
bool Voucher::isConsumable() const
{
    return m_impl->consumable;
}
const std::map<std::string, std::string>& Voucher::getClientData() const
{
    return m_impl->clientData;
}
Voucher::SourceType Voucher::getSourceType() const
{
    return m_impl->sourceType;
}
const std::string& Voucher::getSourceId() const
{
    return m_impl->sourceId;
}

std::string Voucher::sourceTypeToString(SourceType type)
{
    switch (type)
    {
    case Purchase:
        return "purchase";
    case Reward:
        return "reward";
    case Donation:
        return "donation";
    case Codes:
        return "codes";
    // Also takes numbers outside the enum, such as a cast 9.
    default:
        return "other";
    }
}

Voucher::SourceType Voucher::sourceTypeFromString(const std::string& text)
{
    std::string lower = text;
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Compares with the names from sourceTypeToString, so the spellings are kept in one place:
    // "REWARD" becomes "reward" and matches Reward. A new source type must be added to this list
    // as well as to the switch.
    for (SourceType type : {Purchase, Reward, Donation, Codes})
    {
        if (lower == sourceTypeToString(type))
            return type;
    }
    return Other;
}

struct Balance::Impl
{
    std::string currency;
    float amount = 0;
};

Balance::Balance(const std::string& currency, float amount) : m_impl(new Impl{currency, amount})
{
}
// Impl holds plain values here, so its own copy constructor is enough and nothing is parsed again.
Balance::Balance(const Balance& other) : m_impl(new Impl(*other.m_impl))
{
}
Balance& Balance::operator=(Balance other)
{
    swap(other);
    return *this;
}
Balance::~Balance() = default;
void Balance::swap(Balance& other) noexcept
{
    m_impl.swap(other.m_impl);
}
const std::string& Balance::getCurrency() const
{
    return m_impl->currency;
}
float Balance::getAmount() const
{
    return m_impl->amount;
}

// --- the wallet document

WalletUpdate WalletImpl::parseState(const std::string& body)
{
    // Everything is read into a local update before it is returned, so an exception from a later
    // member, such as a balance without a currency, discards the vouchers already read.
    util::JSON document;
    document.parse(body);
    WalletUpdate update;
    update.hasVouchers = document.hasArray("vouchers");
    if (update.hasVouchers)
        update.vouchers = parseVouchers(document.getArray("vouchers"));
    update.hasBalances = document.hasArray("balances");
    if (update.hasBalances)
        update.balances = parseBalances(document.getArray("balances"));
    update.hasAvailableLimit = document.hasNumber("availableLimit");
    if (update.hasAvailableLimit)
        update.availableLimit = document.getFloat("availableLimit");
    return update;
}

// The flags tell an absent member from an empty one: {"vouchers":[]} clears the list, while {}
// leaves it as it was. complete calls this with the wallet's lock held.
void WalletImpl::apply(const WalletUpdate& update)
{
    if (update.hasVouchers)
        vouchers = update.vouchers;
    if (update.hasBalances)
        balances = update.balances;
    if (update.hasAvailableLimit)
        availableLimit = update.availableLimit;
}

std::vector<Voucher> WalletImpl::parseVouchers(const util::JSON::ArrayType& elements)
{
    std::vector<Voucher> vouchers;
    // Read once per answer. An id added or removed afterwards changes what the wallet shows only
    // when a later answer is parsed.
    const std::vector<std::string> pending = loadPendingConsumes();
    for (const util::JSON& element : elements)
    {
        // An element without a string id is passed over, but one with an id and no productId
        // throws and fails the whole answer.
        if (!element.hasString("id"))
            continue;
        const std::string& id = element.getString("id");
        if (std::find(pending.begin(), pending.end(), id) != pending.end())
            continue;
        const std::string& productId = element.getString("productId");
        const bool consumable = element.getBool("consumable");
        // Turned back into text because the Voucher constructor takes text and does the parsing
        // itself.
        const std::string clientData = element.hasObject("clientData") ? element.getValue("clientData").toString() : "";
        const Voucher::SourceType source = element.hasString("sourceType")
                                               ? Voucher::sourceTypeFromString(element.getString("sourceType"))
                                               : Voucher::Other;
        const std::string sourceId = element.hasString("sourceId") ? element.getString("sourceId") : "";
        vouchers.emplace_back(id, productId, consumable, clientData, source, sourceId);
    }
    return vouchers;
}

std::vector<Balance> WalletImpl::parseBalances(const util::JSON::ArrayType& elements)
{
    std::vector<Balance> balances;
    for (const util::JSON& element : elements)
    {
        // "balance" wins over "amount": with balance 5 and amount 9 the result is 5. An element
        // with neither number is skipped before its currency is read, so a missing currency fails
        // the answer only when a number is present.
        if (element.hasNumber("balance"))
            balances.emplace_back(element.getString("currency"), element.getFloat("balance"));
        else if (element.hasNumber("amount"))
            balances.emplace_back(element.getString("currency"), element.getFloat("amount"));
    }
    return balances;
}

// --- the pending-consume list

util::JSON WalletImpl::readRecovery()
{
    util::RegistryAccessor accessor;
    const util::JSON& registry = accessor.getRegistry();
    // Each level is checked before it is entered. A missing or unsuitable record comes back as a
    // default JSON value, which callers tell from a stored list, even an empty one, with isArray.
    if (!registry.hasObject(RECORD) || !registry.getValue(RECORD).hasObject(RECOVERY))
        return util::JSON();
    const util::JSON& record = registry.getValue(RECORD).getValue(RECOVERY);
    if (!record.hasNumber("version") || !record.hasArray("consume") || record.getInt("version") != 1)
        return util::JSON();
    return record.getValue("consume");
}

void WalletImpl::writeRecovery(const util::JSON::ArrayType& ids)
{
    util::RegistryAccessor accessor;
    util::JSON& record = accessor.getRegistry()[RECORD][RECOVERY];
    // A record without version 1 is discarded whole before writing; one with version 1 keeps its
    // other members and has only the list replaced.
    if (!record.hasNumber("version") || record.getInt("version") != 1)
        record = util::JSON();
    record["version"] = 1;
    record["consume"] = ids;
}

std::vector<std::string> WalletImpl::loadPendingConsumes()
{
    std::vector<std::string> ids;
    const util::JSON stored = readRecovery();
    if (!stored.isArray())
        return ids;
    for (const util::JSON& element : stored.getArray())
    {
        if (!element.getString().empty())
            ids.push_back(element.getString());
    }
    return ids;
}

// Adds the id at the end unless it is already there, so adding "v1" twice stores it once and
// writes once.
void WalletImpl::addPendingConsume(const std::string& voucherId)
{
    util::RegistryAccessor hold; // one read-modify-write
    const util::JSON stored = readRecovery();
    util::JSON::ArrayType ids = stored.isArray() ? stored.getArray() : util::JSON::ArrayType();
    for (const util::JSON& element : ids)
    {
        if (element.getString() == voucherId)
            return;
    }
    ids.emplace_back(voucherId);
    writeRecovery(ids);
}

void WalletImpl::removePendingConsume(const std::string& voucherId)
{
    util::RegistryAccessor hold;
    const util::JSON stored = readRecovery();
    if (!stored.isArray())
        return;
    util::JSON::ArrayType ids = stored.getArray();
    for (auto it = ids.begin(); it != ids.end(); ++it)
    {
        if (it->getString() == voucherId)
        {
            // erase invalidates the iterator, so the loop has to end here. One removal is enough
            // because addPendingConsume stores no duplicates. An id that is not found leaves the
            // record unwritten.
            ids.erase(it);
            writeRecovery(ids);
            return;
        }
    }
}

} // namespace tmv::wallet
