#include "tests/fake_cloud/FakeMatchmaking.h"

#include <nlohmann/json.hpp>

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
        std::unique_lock<std::mutex> lock(m_mutex);
        Lobby* lobby = find(name);
        const int generation = lobby->generation;
        ++lobby->waiting;
        m_changed.notify_all();
        const bool ended = m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return m_stopping || find(name)->generation != generation;
        });
        lobby = find(name);
        --lobby->waiting;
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
        ++lobby->generation;
        m_changed.notify_all();
        return answer;
    });
}

void FakeMatchmaking::match(const std::string& name, const std::vector<std::string>& accounts,
                            const std::string& flowId)
{
    nlohmann::json body;
    body["accounts"] = nlohmann::json::array();
    for (const auto& account : accounts)
        body["accounts"].push_back({{"id", account}});
    if (!flowId.empty())
        body["flow"] = {{"flowId", flowId}};
    std::lock_guard<std::mutex> lock(m_mutex);
    Lobby* lobby = find(name);
    lobby->cancelled = false;
    lobby->answer = body.dump();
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
