#pragma once

// The lobby routes of the fake matchmaking service below a prefix
// ("matchmaking", "1.0"): GET "lobby" lists the lobbies; POST
// "lobby/<name>/match" waits until the test matches the lobby (200 with the
// accounts and a flow), the wait is cancelled (204) or the body's timeout
// passes (404); GET "lobby/<name>/cancel" ends a waiting join (200), or
// answers 404 when nobody waits there.

#include "tests/fake_cloud/FakeCloud.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace fakecloud
{

class FakeMatchmaking
{
public:
    FakeMatchmaking(FakeCloud& cloud, const std::string& prefix);
    ~FakeMatchmaking();

    void addLobby(const std::string& name);
    // Ends the waits in the lobby with these accounts and flow ("" for none).
    void match(const std::string& lobby, const std::vector<std::string>& accounts, const std::string& flowId);
    size_t waiting(const std::string& lobby) const;

private:
    struct Lobby
    {
        std::string name;
        int waiting = 0;
        int generation = 0;
        bool cancelled = false;
        std::string answer;
    };
    Lobby* find(const std::string& name);

    FakeCloud& m_cloud;
    std::string m_base;
    std::vector<Lobby> m_lobbies;
    bool m_stopping = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace fakecloud
