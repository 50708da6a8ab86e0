#pragma once

// The payment service: catalogue, payment provider, purchase handler,
// broker, payment queue and (for a logged-in user) the wallet, behind a
// small set of callbacks. The cloud variant verifies every purchase with
// the payment broker; the local variant (constructed from catalogue text)
// verifies nothing with a server and logs a warning saying so. Main thread
// only; every callback is posted and runs inside a later update.

#include "cloud/catalog/Product.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/payment/PaymentTransaction.h"
#include "cloud/wallet/Voucher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{
class Identity;
}

namespace tmv::payment
{

class Purchase;
class PaymentImpl;

class PurchaseInfo
{
public:
    explicit PurchaseInfo(const Purchase& purchase);
    PurchaseInfo(const PurchaseInfo& other) = default;
    PurchaseInfo& operator=(const PurchaseInfo& other) = default;
    ~PurchaseInfo();

    const std::string& getTransactionId() const;
    const std::string& getProductId() const;
    const std::string& getReceiptId() const;
    const std::string& getPurchaseId() const;
    const std::string& getVoucherId() const;
    TransactionStatus getStatus() const;
    static std::string statusToString(int32_t status) { return payment::statusToString(status); }

private:
    lang::Ptr<Purchase> m_purchase;
};

struct PurchaseCallback
{
    std::function<void(const PurchaseInfo&)> onSuccess;
    std::function<void(int, const PurchaseInfo&)> onError;
    std::function<void(const PurchaseInfo&)> onStatus;
};

class Payment
{
public:
    enum ErrorStatus
    {
        Success = 0,
        UnexpectedError = -1,
        ProviderNotAvailable = -2,
        PurchaseLimitExceeded = -3,
        NotInitialized = -4,
        CatalogError = -5,
        WalletError = -7,
        PaymentsDisabled = -10,
        ProductNotFound = -11,
        PurchaseStartFailed = -12,
        ConsumeFailed = -14,
        RestoreFailed = -15,
        MissingCallback = -16,
        Busy = -17,
        NoWallet = -19,
        EmptyCallback = -20,
        LoginCanceled = -21,
        LoginFailed = -22,
        CodeRequestFailed = -30,
        CodeNotFound = -31,
        CodeExpired = -32,
        MaxRedeemsExceeded = -33,
        MaxAccountsExceeded = -34,
        CodeNotYetValid = -35,
        RateLimitExceeded = -36,
        CodeProductNotFound = -37,
        RewardRequestFailed = -40,
        RewardProductNotFound = -41,
        RewardLimitExceeded = -42,
        RuleNotFound = -43,
        WorkerFailed = -101,
    };

    // Capability bits.
    static constexpr int CAN_RESTORE = 1;
    static constexpr int KEEPS_PURCHASES = 2;
    static constexpr int LOCAL = 4;
    static constexpr int HAS_WALLET = 8;

    using TextCallback = std::function<void(const std::string&)>;
    using ErrorCallback = std::function<void(int, const std::string&)>;
    using StatusCallback = std::function<void(const PurchaseInfo&)>;

    // Cloud variant; the identity must outlive the service.
    Payment(Identity* identity, const std::string& clientBundleId, const std::string& providerName);
    // Local variant from a catalogue document; throws the reading's
    // util::JSON::JSONException.
    Payment(const std::string& catalogJson, const std::string& clientBundleId, const std::string& providerName);
    ~Payment();
    Payment(const Payment&) = delete;
    Payment& operator=(const Payment&) = delete;

    static bool isSupported();
    static std::vector<std::string> getProviders();

    int initialize(const TextCallback& onInitialized, const ErrorCallback& onError,
                   const StatusCallback& onPurchaseStatus);
    int purchase(const catalog::Product& product, const StatusCallback& onSuccess,
                 const std::function<void(int, const PurchaseInfo&)>& onError, std::string& transactionId,
                 const StatusCallback& onStatus);
    int restore(const TextCallback& onSuccess, const ErrorCallback& onError, const StatusCallback& onPurchaseStatus);
    int fetchWallet(const TextCallback& onSuccess, const ErrorCallback& onError);
    int consumeVoucher(const wallet::Voucher& voucher, const TextCallback& onSuccess, const ErrorCallback& onError);

    int verifyRewardCode(const std::string& code, const TextCallback& onSuccess, const ErrorCallback& onError);
    int redeem(const std::string& code, const std::function<void(const std::string&, const std::string&)>& onSuccess,
               const ErrorCallback& onError);
    int verifyRewardRule(const std::string& rewardId, const std::function<void(const std::string&, int)>& onSuccess,
                         const ErrorCallback& onError);
    int sendToAnotherAccount(const std::string& rewardId, const std::string& targetAccountId,
                             const TextCallback& onSuccess, const ErrorCallback& onError);

    std::vector<catalog::Product> getProducts() const;
    std::vector<catalog::Product> getAllProducts() const;
    std::vector<wallet::Voucher> getVouchers() const;
    bool isInitialized() const;
    bool isEnabled() const;
    int getCapabilities() const;
    std::string getCurrentProvider() const;
    float getPurchaseLimit() const;

    PaymentImpl& impl() { return *m_impl; }

private:
    std::shared_ptr<PaymentImpl> m_impl;
};

// "OK" 0, "CODE_NOT_FOUND" -31 ... "PRODUCT_NOT_FOUND" -37, anything else
// (or no string "result") -30. Throws util::JSON::JSONException for a
// non-empty body that is not JSON.
int parseCodeResult(const std::string& body);
// The "voucher" object's string "id"; empty without them. Throws
// util::JSON::BadType for an "id" that is not a string.
std::string parseVoucherId(const std::string& body);
// A gift's refusal: "RULE_NOT_FOUND" -43, "PRODUCT_NOT_FOUND" -41,
// "LIMIT_EXCEEDED" -42, anything else -40.
int parseRewardResult(const std::string& result);

} // namespace tmv::payment
