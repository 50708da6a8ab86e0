#include "tests/fake_cloud/FakeWallet.h"

#include <stdexcept>

namespace fakecloud
{

namespace
{
constexpr double kAvailableLimit = 300.0;

nlohmann::json emptyWallet()
{
    return {{"vouchers", nlohmann::json::array()}, {"balances", nlohmann::json::object()}};
}
} // namespace

FakeWallet::FakeWallet(FakeCloud& cloud, const std::string& prefix, AccountOf accountOf)
    : m_accountOf(std::move(accountOf))
{
    const std::string root = (prefix.empty() ? "" : "/" + prefix) + "/wallet/3.0/";
    cloud.handle("GET", root + "state", [this](const ReceivedRequest& r) { return state(r); });
    cloud.handle("POST", root + "consume", [this](const ReceivedRequest& r) { return consume(r); });
}

void FakeWallet::grant(const std::string& account, const nlohmann::json& voucher)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_wallets.contains(account))
            m_wallets[account] = emptyWallet();
        m_wallets[account]["vouchers"].push_back(voucher);
    }
    written();
}

std::string FakeWallet::redeem(const std::string& account, const std::string& receipt, const nlohmann::json& voucher)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_receipts.contains(account) && m_receipts[account].contains(receipt))
            return m_receipts[account][receipt].get<std::string>();
        if (!m_wallets.contains(account))
            m_wallets[account] = emptyWallet();
        m_wallets[account]["vouchers"].push_back(voucher);
        m_receipts[account][receipt] = voucher["id"];
    }
    written();
    return voucher["id"].get<std::string>();
}

void FakeWallet::grantAfterReads(const std::string& account, const nlohmann::json& voucher, int reads)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_later.push_back({account, voucher, reads});
}

void FakeWallet::setBalance(const std::string& account, const std::string& currency, double amount)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_wallets.contains(account))
            m_wallets[account] = emptyWallet();
        m_wallets[account]["balances"][currency] = amount;
    }
    written();
}

nlohmann::json FakeWallet::walletOf(const std::string& account) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return document(account);
}

std::string FakeWallet::stateJson() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_wallets.dump();
}

void FakeWallet::loadStateJson(const std::string& text)
{
    nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    if (state.is_discarded() || !state.is_object())
        throw std::runtime_error("the wallet state is damaged");
    for (const auto& [account, wallet] : state.items())
    {
        if (!wallet.is_object() || !wallet.value("vouchers", nlohmann::json()).is_array() ||
            !wallet.value("balances", nlohmann::json()).is_object())
            throw std::runtime_error("the wallet state is damaged");
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_wallets = std::move(state);
}

std::string FakeWallet::receiptsJson() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_receipts.dump();
}

void FakeWallet::loadReceiptsJson(const std::string& text)
{
    nlohmann::json receipts = nlohmann::json::parse(text, nullptr, false);
    if (receipts.is_discarded() || !receipts.is_object())
        throw std::runtime_error("the wallet's receipts are damaged");
    for (const auto& [account, redeemed] : receipts.items())
    {
        if (!redeemed.is_object())
            throw std::runtime_error("the wallet's receipts are damaged");
        for (const auto& [receipt, voucher] : redeemed.items())
            if (!voucher.is_string())
                throw std::runtime_error("the wallet's receipts are damaged");
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_receipts = std::move(receipts);
}

// Called with the lock held.
nlohmann::json FakeWallet::document(const std::string& account) const
{
    nlohmann::json balances = nlohmann::json::array();
    nlohmann::json vouchers = nlohmann::json::array();
    const auto found = m_wallets.find(account);
    if (found != m_wallets.end())
    {
        vouchers = (*found)["vouchers"];
        for (const auto& [currency, amount] : (*found)["balances"].items())
            balances.push_back({{"currency", currency}, {"balance", amount}});
    }
    return {{"vouchers", vouchers}, {"balances", balances}, {"availableLimit", kAvailableLimit}};
}

Answer FakeWallet::state(const ReceivedRequest& request)
{
    const std::string account = m_accountOf(request);
    if (account.empty())
        return json(401, {{"error", "invalid access token"}});
    bool granted = false;
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_refuseStateAfter >= 0 && m_stateReads++ >= m_refuseStateAfter)
            return json(503, {{"error", "the wallet is unavailable"}});
        const int reads = m_readsOf[account]++;
        for (auto it = m_later.begin(); it != m_later.end();)
        {
            if (it->account == account && reads >= it->reads)
            {
                if (!m_wallets.contains(account))
                    m_wallets[account] = emptyWallet();
                m_wallets[account]["vouchers"].push_back(it->voucher);
                it = m_later.erase(it);
                granted = true;
            }
            else
                ++it;
        }
        answer = json(200, document(account));
    }
    if (granted)
        written();
    return answer;
}

Answer FakeWallet::consume(const ReceivedRequest& request)
{
    const std::string account = m_accountOf(request);
    if (account.empty())
        return json(401, {{"error", "invalid access token"}});
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("id") || !body["id"].is_string())
        return json(400, {{"error", "voucher id required"}});
    const std::string id = body["id"].get<std::string>();
    if (m_refuseConsume)
        return json(503, {{"error", "the wallet is unavailable"}});
    nlohmann::json answer;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_wallets.find(account);
        if (found == m_wallets.end())
            return json(404, {{"error", "no such voucher"}});
        nlohmann::json& vouchers = (*found)["vouchers"];
        bool removed = false;
        for (auto it = vouchers.begin(); it != vouchers.end(); ++it)
        {
            if (it->is_object() && it->value("id", "") == id)
            {
                vouchers.erase(it);
                removed = true;
                break;
            }
        }
        if (!removed)
            return json(404, {{"error", "no such voucher"}});
        answer = document(account);
    }
    written();
    return json(200, answer);
}

void FakeWallet::written()
{
    if (m_written)
        m_written();
}

} // namespace fakecloud
