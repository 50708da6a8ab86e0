#include "tests/fake_cloud/FakeStorage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace fakecloud
{

namespace
{

std::string field(const Pairs& pairs, const std::string& name)
{
    for (const auto& [key, value] : pairs)
    {
        if (key == name)
            return value;
    }
    return "";
}

nlohmann::json describe(const FakeStorage::State& state, bool withHash)
{
    nlohmann::json out = {{"value", state.value}};
    if (withHash)
        out["hash"] = state.hash;
    if (!state.encoding.empty())
        out["encoding"] = state.encoding;
    return out;
}

std::string hashText(int serial)
{
    std::string text = std::to_string(serial);
    text.insert(text.begin(), 'h');
    return text;
}

} // namespace

FakeStorage::FakeStorage(FakeCloud& cloud, const std::string& prefix) : m_cloud(cloud)
{
    const std::string root = (prefix.empty() ? "" : "/" + prefix) + "/storage/1.0/";
    cloud.handle("GET", root + "state", [this](const ReceivedRequest& r) { return read(r); });
    cloud.handle("POST", root + "state", [this](const ReceivedRequest& r) { return write(r); });
    cloud.handle("POST", root + "states/query", [this](const ReceivedRequest& r) { return query(r); });
}

void FakeStorage::setAccount(const std::string& accountId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_account = accountId;
}

std::string FakeStorage::put(const std::string& accountId, const std::string& key, const std::string& value,
                             const std::string& encoding)
{
    std::lock_guard<std::mutex> lock(m_lock);
    State& state = m_states[{accountId, key}];
    state = State{value, encoding, hashText(m_nextHash++)};
    return state.hash;
}

void FakeStorage::erase(const std::string& accountId, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_states.erase({accountId, key});
}

bool FakeStorage::find(const std::string& accountId, const std::string& key, State& out) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_states.find({accountId, key});
    if (found == m_states.end())
        return false;
    out = found->second;
    return true;
}

bool FakeStorage::authorised(const ReceivedRequest& request) const
{
    return m_cloud.issuer().honours(request.header("X-Access-Token"));
}

std::string FakeStorage::accountFor(const ReceivedRequest& request) const
{
    std::function<std::string(const ReceivedRequest&)> accountOf;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_accountOf)
            return m_account;
        accountOf = m_accountOf;
    }
    return accountOf(request);
}

std::map<std::pair<std::string, std::string>, FakeStorage::State> FakeStorage::states() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_states;
}

void FakeStorage::restore(const std::map<std::pair<std::string, std::string>, State>& states)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_states = states;
    // New hashes never repeat a restored one.
    for (const auto& entry : m_states)
    {
        const std::string& hash = entry.second.hash;
        if (hash.size() > 1 && hash[0] == 'h')
            m_nextHash = std::max(m_nextHash, std::atoi(hash.c_str() + 1) + 1);
    }
}

void FakeStorage::setAccountOf(std::function<std::string(const ReceivedRequest&)> accountOf)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_accountOf = std::move(accountOf);
}

void FakeStorage::setWriteListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_written = std::move(listener);
}

Answer FakeStorage::read(const ReceivedRequest& request)
{
    if (!authorised(request))
        return json(401, {{"error", "invalid access token"}});
    const std::string account = accountFor(request);
    if (account.empty())
        return json(401, {{"error", "no account"}});
    const std::string key = field(request.query, "key");
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_states.find({account, key});
    if (found == m_states.end())
        return json(404, {{"error", "no state"}, {"key", key}});
    return json(200, nlohmann::json::array({describe(found->second, true)}));
}

Answer FakeStorage::write(const ReceivedRequest& request)
{
    if (!authorised(request))
        return json(401, {{"error", "invalid access token"}});
    const Pairs form = request.form();
    const std::string key = field(form, "key");
    if (key.empty() || field(form, "value").empty())
        return json(400, {{"error", "key and value required"}});
    const std::string account = accountFor(request);
    if (account.empty())
        return json(401, {{"error", "no account"}});
    std::string hash;
    std::function<void()> written;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_states.find({account, key});
        if (found != m_states.end() && field(form, "force") != "true" && field(form, "hash") != found->second.hash)
            return json(409, {{"error", "conflict"}});
        State& state = m_states[{account, key}];
        state = State{field(form, "value"), field(form, "encoding"), hashText(m_nextHash++)};
        hash = state.hash;
        written = m_written;
    }
    if (written)
        written();
    return json(200, nlohmann::json::array({{{"hash", hash}}}));
}

Answer FakeStorage::query(const ReceivedRequest& request)
{
    if (!authorised(request))
        return json(401, {{"error", "invalid access token"}});
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("accountIds") || !body["accountIds"].is_array() ||
        !body.contains("keys") || !body["keys"].is_array() || body["keys"].size() != 1 || !body["keys"][0].is_string())
        return json(400, {{"error", "malformed query"}});
    const std::string key = body["keys"][0].get<std::string>();
    nlohmann::json result = nlohmann::json::array();
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& id : body["accountIds"])
    {
        if (!id.is_string())
            continue;
        const auto found = m_states.find({id.get<std::string>(), key});
        if (found != m_states.end())
            result.push_back({{"accountId", id}, {"states", nlohmann::json::array({describe(found->second, false)})}});
    }
    return json(200, {{"result", result}});
}

} // namespace fakecloud
