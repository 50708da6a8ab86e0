#pragma once

// The wallet's queue, workers and completions, and the application of the
// wallet document. Held through shared_ptr by the handle, every running
// worker and every completion; the handle's destruction empties the queue
// and marks the wallet gone, so late completions and waiting retries drop
// out without a callback.

#include "cloud/framework/util/JSON.h"
#include "cloud/wallet/Wallet.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tmv::wallet
{

enum WalletAsyncRequest
{
    Fetch = 0,
    Consume = 1,
    Move = 2, // part of the queue's model; no operation queues one
};

struct WalletCallbacks
{
    Wallet::FetchCallback fetchCallback;
    Wallet::ConsumeCallback consumeCallback;
    Wallet::ErrorCallback errorCallback;
    std::string voucherId;
};

class WalletImpl : public std::enable_shared_from_this<WalletImpl>
{
public:
    static constexpr float CONSUME_RETRY_SECONDS = 30.0f;

    WalletImpl(IdentityLevel2* identity, const std::string& provider);

    void fetch(const Wallet::FetchCallback& onSuccess, const Wallet::ErrorCallback& onError);
    void consume(const std::string& voucherId, const Wallet::ConsumeCallback& onSuccess,
                 const Wallet::ErrorCallback& onError);
    // The handle went: drop the queue; the request in flight ends silently.
    void release();

    // Applying an answer (under the wallet lock); JSON errors propagate.
    void applyState(const std::string& body);
    void applyVouchers(const util::JSON::ArrayType& elements);
    void applyBalances(const util::JSON::ArrayType& elements);

    // The pending-consume record registry["com.norvash.wallet"]["recovery"].
    static util::JSON readRecovery();
    static void writeRecovery(const util::JSON::ArrayType& ids);
    static std::vector<std::string> loadPendingConsumes();
    static void addPendingConsume(const std::string& voucherId);
    static void removePendingConsume(const std::string& voucherId);

    std::vector<Balance> balances;
    std::vector<Voucher> vouchers;
    std::string provider;
    IdentityLevel2* identity;
    float availableLimit = 300.0f;

private:
    void enqueue(WalletAsyncRequest kind, const WalletCallbacks& callbacks);
    void startNextRequest();
    void doNext(WalletAsyncRequest kind, const std::string& voucherId);
    void requestState();
    void requestConsume(const std::string& voucherId);
    void complete(bool succeeded, int code, const std::string& message);

    std::recursive_mutex m_mutex;
    std::deque<std::pair<WalletAsyncRequest, WalletCallbacks>> m_queue;
    bool m_released = false;
};

} // namespace tmv::wallet
