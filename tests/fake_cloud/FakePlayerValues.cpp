/*
 * Keeps one JSON object of values per account and serves it over a GET and a POST route, while
 * tests change the same data directly through set() and count(). Both ways meet in State, where
 * one lock covers the accounts. Each change is saved before the lock is released, so the file
 * follows the order of the changes. The state file is read once, before the routes exist.
 */
#include "tests/fake_cloud/FakePlayerValues.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fakecloud
{

namespace fs = std::filesystem;

// load(), save() and valuesOf() don't lock by themselves. The caller holds the lock, except for
// load(), which runs in the constructor before any handler can reach the state.
struct FakePlayerValues::State
{
    mutable std::mutex lock;
    fs::path file;
    std::function<std::string(const ReceivedRequest&)> accountOf;
    // Account id to its object of values.
    nlohmann::json accounts = nlohmann::json::object();

    void load()
    {
        if (file.empty() || !fs::exists(file))
            return;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
        // Parsing is told not to throw, so broken text arrives here as a discarded value. Indexing
        // a missing "accounts" gives null, which fails the object test too. Throwing keeps a
        // damaged file from being taken for an empty one and overwritten by the next save.
        if (value.is_discarded() || !value.is_object() || !value["accounts"].is_object())
            throw std::runtime_error("the local cloud's state file " + file.filename().string() + " is damaged");
        accounts = value["accounts"];
    }

    // Written whole beside the old file, then moved over it.
    void save() const
    {
        if (file.empty())
            return;
        const fs::path partial = file.string() + ".partial";
        {
            // The inner block closes the stream before the rename below.
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            if (!out)
                throw std::runtime_error("cannot write " + partial.string());
            // The mode is narrowed while the file is still empty, before any values go in.
            chmod(partial.c_str(), S_IRUSR | S_IWUSR);
            out << nlohmann::json{{"accounts", accounts}}.dump();
            // Buffered output may fail only when flushed, for example on a full disk. Throwing
            // here leaves the old file in place.
            if (!out.flush())
                throw std::runtime_error("cannot write " + partial.string());
        }
        fs::rename(partial, file);
    }

    nlohmann::json valuesOf(const std::string& account) const
    {
        const auto found = accounts.find(account);
        return found != accounts.end() ? *found : nlohmann::json::object();
    }
};

FakePlayerValues::FakePlayerValues(FakeCloud& cloud, const std::string& prefix,
                                   std::function<std::string(const ReceivedRequest&)> accountOf,
                                   const std::string& stateFile)
    : m_state(std::make_shared<State>())
{
    m_state->file = stateFile;
    m_state->accountOf = std::move(accountOf);
    m_state->load();
    const std::string path = (prefix.empty() ? "" : "/" + prefix) + "/matchmaking/1.0/attributes";
    std::shared_ptr<State> state = m_state;
    cloud.handle("GET", path, [state](const ReceivedRequest& request) {
        const std::string account = state->accountOf(request);
        if (account.empty())
            return json(401, {{"error", "no account"}});
        std::lock_guard<std::mutex> lock(state->lock);
        return json(200, {{"attributes", state->valuesOf(account)}});
    });
    cloud.handle("POST", path, [state](const ReceivedRequest& request) {
        const std::string account = state->accountOf(request);
        if (account.empty())
            return json(401, {{"error", "no account"}});
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.contains("attributes") || !body["attributes"].is_object())
            return json(400, {{"error", "no attributes object"}});
        std::lock_guard<std::mutex> lock(state->lock);
        // A new account starts as null and becomes an object even if the request names no members.
        // Members are then merged: {"a":1,"b":2} with {"b":3} posted becomes {"a":1,"b":3}.
        nlohmann::json& values = state->accounts[account];
        if (!values.is_object())
            values = nlohmann::json::object();
        for (const auto& [key, value] : body["attributes"].items())
            values[key] = value;
        state->save();
        return json(200, nlohmann::json::object());
    });
}

void FakePlayerValues::set(const std::string& account, const std::string& key, const nlohmann::json& value)
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->accounts[account][key] = value;
    m_state->save();
}

void FakePlayerValues::count(const std::string& account, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    nlohmann::json& value = m_state->accounts[account][key];
    // A new key is null and so becomes 1; 4 becomes 5, while 2.5 or a text is replaced by 1.
    value = value.is_number_integer() ? value.get<std::int64_t>() + 1 : 1;
    m_state->save();
}

std::string FakePlayerValues::valuesOf(const std::string& account) const
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->valuesOf(account).dump();
}

} // namespace fakecloud
