#include "tests/fake_cloud/FakeMatchmaking.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace fakecloud
{

FakeMatchmaking::FakeMatchmaking(FakeCloud& cloud, const std::string& prefix)
    : m_cloud(cloud), m_base((prefix.empty() ? "" : "/" + prefix) + "/matchmaking/1.0/lobby")
{
    m_lobbies.reserve(64);
    cloud.handle("GET", m_base, [this](const ReceivedRequest&) {
        nlohmann::json rooms = nlohmann::json::array();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& lobby : m_lobbies)
            rooms.push_back({{"name", lobby.name}});
        Answer answer;
        answer.body = nlohmann::json{{"lobbyRooms", rooms}}.dump();
        return answer;
    });
}

FakeMatchmaking::~FakeMatchmaking()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_changed.notify_all();
    // Waiting exchanges still use this object: let them answer first.
    m_changed.wait(lock, [this] {
        for (const auto& lobby : m_lobbies)
            if (lobby.waiting > 0)
                return false;
        return true;
    });
}

FakeMatchmaking::Lobby* FakeMatchmaking::find(const std::string& name)
{
    for (auto& lobby : m_lobbies)
        if (lobby.name == name)
            return &lobby;
    return nullptr;
}

void FakeMatchmaking::addLobby(const std::string& name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Lobby lobby;
        lobby.name = name;
        m_lobbies.push_back(lobby);
    }
    m_cloud.handle("POST", m_base + "/" + name + "/match", [this, name](const ReceivedRequest& request) {
        Answer answer;
        long long timeoutMs = 0;
        try
        {
            timeoutMs = nlohmann::json::parse(request.body).at("timeout").get<long long>();
        }
        catch (const std::exception&)
        {
            answer.status = 400;
            return answer;
        }
        std::string account;
        if (m_accountOf)
        {
            account = m_accountOf(request);
            if (account.empty())
            {
                answer.status = 401;
                return answer;
            }
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        Lobby* lobby = find(name);
        const int generation = lobby->generation;
        ++lobby->waiting;
        if (m_accountOf)
        {
            lobby->askers.push_back(account);
            if (lobby->askers.size() == 2)
            {
                const std::vector<std::string> pair = lobby->askers;
                lobby->askers.clear();
                lobby->cancelled = false;
                lobby->answer = matchBody(pair, m_makeFlow ? m_makeFlow(pair) : std::string());
                ++lobby->generation;
            }
        }
        m_changed.notify_all();
        const bool ended = m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return m_stopping || find(name)->generation != generation;
        });
        lobby = find(name);
        --lobby->waiting;
        if (!ended || m_stopping || lobby->cancelled)
        {
            // A wait that ends unpaired is no longer an asker.
            const auto mine = std::find(lobby->askers.begin(), lobby->askers.end(), account);
            if (mine != lobby->askers.end() && lobby->generation == generation)
                lobby->askers.erase(mine);
        }
        m_changed.notify_all();
        if (!ended || m_stopping)
            answer.status = 404;
        else if (lobby->cancelled)
            answer.status = 204;
        else
            answer.body = lobby->answer;
        return answer;
    });
    m_cloud.handle("GET", m_base + "/" + name + "/cancel", [this, name](const ReceivedRequest&) {
        Answer answer;
        std::lock_guard<std::mutex> lock(m_mutex);
        Lobby* lobby = find(name);
        if (lobby->waiting == 0)
        {
            answer.status = 404;
            answer.body = "not waiting";
            return answer;
        }
        lobby->cancelled = true;
        lobby->askers.clear();
        ++lobby->generation;
        m_changed.notify_all();
        return answer;
    });
}

std::string FakeMatchmaking::matchBody(const std::vector<std::string>& accounts, const std::string& flowId)
{
    nlohmann::json body;
    body["accounts"] = nlohmann::json::array();
    for (const auto& account : accounts)
        body["accounts"].push_back({{"id", account}});
    if (!flowId.empty())
        body["flow"] = {{"flowId", flowId}};
    return body.dump();
}

void FakeMatchmaking::pairAskers(std::function<std::string(const ReceivedRequest&)> accountOf,
                                 std::function<std::string(const std::vector<std::string>&)> makeFlow)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accountOf = std::move(accountOf);
    m_makeFlow = std::move(makeFlow);
}

void FakeMatchmaking::match(const std::string& name, const std::vector<std::string>& accounts,
                            const std::string& flowId)
{
    const std::string body = matchBody(accounts, flowId);
    std::lock_guard<std::mutex> lock(m_mutex);
    Lobby* lobby = find(name);
    lobby->cancelled = false;
    lobby->answer = body;
    ++lobby->generation;
    m_changed.notify_all();
}

size_t FakeMatchmaking::waiting(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& lobby : m_lobbies)
        if (lobby.name == name)
            return size_t(lobby.waiting);
    return 0;
}

} // namespace fakecloud
