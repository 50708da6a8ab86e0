#pragma once

// The local cloud's wallet service below a prefix ("wallet" 3.0 "state" and
// "consume"): each account's vouchers and currency balances, which the
// service owns; the client only reads them and consumes vouchers. Answers
// are the wallet document ({"vouchers": [...], "balances": [...],
// "availableLimit": n}). A consumed voucher is gone for good; consuming one
// the account does not hold answers 404. Requests need a signed-in
// account's access token (401 otherwise).

#include "tests/fake_cloud/FakeCloud.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakecloud
{

class FakeWallet
{
public:
    using AccountOf = std::function<std::string(const ReceivedRequest&)>;

    FakeWallet(FakeCloud& cloud, const std::string& prefix, AccountOf accountOf);

    // Gives the account a voucher (a grant: {"id", "productId",
    // "consumable", ...} as the document carries it).
    void grant(const std::string& account, const nlohmann::json& voucher);
    // A store receipt bought its voucher once: the first time the voucher
    // joins the account's wallet; the same receipt again (a restore, or a
    // purchase the device delivers once more) grants nothing and answers
    // the id it bought. Returns the voucher's id.
    std::string redeem(const std::string& account, const std::string& receipt, const nlohmann::json& voucher);
    void setBalance(const std::string& account, const std::string& currency, double amount);
    nlohmann::json walletOf(const std::string& account) const;

    // Every account's wallet as one JSON object, and back (a state folder).
    std::string stateJson() const;
    void loadStateJson(const std::string& text);
    // The receipts each account redeemed ({account: {receipt: voucher id}}),
    // and back: kept beside the wallets, which hold only what is owned.
    std::string receiptsJson() const;
    void loadReceiptsJson(const std::string& text);
    // Called after each change, outside the service's lock.
    void setWriteListener(std::function<void()> listener) { m_written = std::move(listener); }
    // Answers every consume 503 and keeps the voucher: the acknowledgement
    // of a grant that never reached the service.
    void setRefuseConsume(bool refuse) { m_refuseConsume = refuse; }
    // Answers the state reads after the first `answered` ones 503 (a
    // negative count: never): a wallet that goes away once the payment
    // service has started, so its vouchers cannot be fetched.
    void setRefuseStateAfter(int answered) { m_refuseStateAfter = answered; }
    // A purchase made on another device while this one plays: the voucher
    // joins the account's wallet after the account's first `reads` state
    // reads have been answered without it.
    void grantAfterReads(const std::string& account, const nlohmann::json& voucher, int reads);

private:
    Answer state(const ReceivedRequest& request);
    Answer consume(const ReceivedRequest& request);
    nlohmann::json document(const std::string& account) const;
    void written();

    AccountOf m_accountOf;
    std::function<void()> m_written;
    bool m_refuseConsume = false;
    int m_refuseStateAfter = -1;
    int m_stateReads = 0;
    struct LaterVoucher
    {
        std::string account;
        nlohmann::json voucher;
        int reads;
    };
    std::vector<LaterVoucher> m_later;
    std::map<std::string, int> m_readsOf;
    mutable std::mutex m_lock;
    // account -> {"vouchers": [...], "balances": {currency: amount}}
    nlohmann::json m_wallets = nlohmann::json::object();
    // account -> {receipt: voucher id}
    nlohmann::json m_receipts = nlohmann::json::object();
};

} // namespace fakecloud
