#pragma once

// The account's wallet with one payment provider (service "wallet", "3.0"):
// vouchers, balances and the available limit as the service last reported
// them. Requests run one at a time per wallet, in call order, each on a
// worker of its own; callbacks run on the main thread inside
// tmv::Cloud::update. A consume that fails without a definite answer (code
// below 200 or above 406) is not reported: it is asked again 30 seconds of
// update time later, at the back of the queue, while the wallet lives.
//
// The pending-consume list (voucher ids whose consumption is under way) is
// process-wide and persists in the registry; vouchers on it are left out
// of every answer applied.

#include "cloud/wallet/Voucher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{
class IdentityLevel2;
}

namespace tmv::wallet
{

class WalletImpl;

class Wallet
{
public:
    using FetchCallback = std::function<void(const std::vector<Balance>&, const std::vector<Voucher>&)>;
    using ConsumeCallback = std::function<void(const std::string& voucherId, const std::vector<Voucher>&)>;
    using ErrorCallback = std::function<void(int code, const std::string& text)>;

    // Sends nothing. The identity must outlive the wallet.
    Wallet(IdentityLevel2* identity, const std::string& provider);
    // Requests not yet started are dropped; the one in flight ends without
    // a callback.
    ~Wallet();
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    void fetch(const FetchCallback& onSuccess, const ErrorCallback& onError);
    // The error text of a consume is the voucher id.
    void consume(const std::string& voucherId, const ConsumeCallback& onSuccess, const ErrorCallback& onError);

    // Unlocked reads: call them from a wallet callback or while idle.
    const std::vector<Voucher>& getVouchers() const;
    const std::string& getProvider() const;
    // 300 until an answer gives "availableLimit".
    float getAvailableLimit() const;

    std::vector<std::string> getPendingConsumes();
    void addPendingConsume(const std::string& voucherId);
    void removePendingConsume(const std::string& voucherId);

private:
    std::shared_ptr<WalletImpl> m_impl;
};

} // namespace tmv::wallet
