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

// A parsed answer, built on the worker and published by the completion on
// the main thread, so readers never see the lists half rebuilt. Absent
// members leave the wallet's values as they were.
struct WalletUpdate
{
    bool hasVouchers = false;
    bool hasBalances = false;
    bool hasAvailableLimit = false;
    std::vector<Voucher> vouchers;
    std::vector<Balance> balances;
    float availableLimit = 0;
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

    // Reading an answer on the worker; JSON errors propagate.
    static WalletUpdate parseState(const std::string& body);
    static std::vector<Voucher> parseVouchers(const util::JSON::ArrayType& elements);
    static std::vector<Balance> parseBalances(const util::JSON::ArrayType& elements);
    // Publishing it, on the main thread.
    void apply(const WalletUpdate& update);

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
    WalletUpdate requestState();
    WalletUpdate requestConsume(const std::string& voucherId);
    void complete(bool succeeded, int code, const std::string& message, const WalletUpdate& update);

    std::recursive_mutex m_mutex;
    std::deque<std::pair<WalletAsyncRequest, WalletCallbacks>> m_queue;
    bool m_released = false;
};

} // namespace tmv::wallet
