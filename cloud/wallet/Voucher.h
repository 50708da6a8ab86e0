#pragma once

// The wallet's value types: a voucher the account owns and a currency
// balance, as the wallet service reports them. Copies share nothing.

#include <map>
#include <memory>
#include <string>

namespace tmv::wallet
{

class Voucher
{
public:
    enum SourceType
    {
        Purchase = 0,
        Reward = 1,
        Donation = 2,
        Codes = 3,
        Other = 4,
    };

    // The map is built from the clientData text: string members as they
    // are, other members as their compact JSON text, empty keys skipped; a
    // text that is not an object gives an empty map. Throws
    // util::JSON::ParseError for malformed non-empty text.
    Voucher(const std::string& id, const std::string& productId, bool consumable, const std::string& clientData,
            SourceType sourceType, const std::string& sourceId);
    Voucher(const Voucher& other);
    Voucher& operator=(Voucher other);
    ~Voucher();
    void swap(Voucher& other) noexcept;

    const std::string& getId() const;
    const std::string& getProductId() const;
    bool isConsumable() const;
    const std::map<std::string, std::string>& getClientData() const;
    SourceType getSourceType() const;
    const std::string& getSourceId() const;

    // "purchase", "reward", "donation", "codes"; "other" for anything else.
    static std::string sourceTypeToString(SourceType type);
    // Any letter case; unknown texts give Other.
    static SourceType sourceTypeFromString(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class Balance
{
public:
    Balance(const std::string& currency, float amount);
    Balance(const Balance& other);
    Balance& operator=(Balance other);
    ~Balance();
    void swap(Balance& other) noexcept;

    const std::string& getCurrency() const;
    float getAmount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tmv::wallet
