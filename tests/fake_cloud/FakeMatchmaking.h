#pragma once

// The lobby routes of the fake matchmaking service below a prefix
// ("matchmaking", "1.0"): GET "lobby" lists the lobbies; POST
// "lobby/<name>/match" waits until the test matches the lobby (200 with the
// accounts and a flow), the wait is cancelled (204) or the body's timeout
// passes (404); GET "lobby/<name>/cancel" ends a waiting join (200), or
// answers 404 when nobody waits there. Paired, the service matches the
// askers of a lobby itself, two by two: the second asker's join ends both
// waits with their two accounts and a flow made for them.

#include "tests/fake_cloud/FakeCloud.h"

#include <condition_variable>
#include <functional>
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
    // Pairs the askers by itself from now on: `accountOf` names a request's
    // account ("" refuses it, 401), `makeFlow` makes the pair's flow from
    // their accounts and answers its id. Called before any join.
    void pairAskers(std::function<std::string(const ReceivedRequest&)> accountOf,
                    std::function<std::string(const std::vector<std::string>&)> makeFlow);

private:
    struct Lobby
    {
        std::string name;
        int waiting = 0;
        int generation = 0;
        bool cancelled = false;
        std::string answer;
        std::vector<std::string> askers; // paired: the accounts waiting, in turn
    };
    static std::string matchBody(const std::vector<std::string>& accounts, const std::string& flowId);
    Lobby* find(const std::string& name);

    FakeCloud& m_cloud;
    std::string m_base;
    std::vector<Lobby> m_lobbies;
    bool m_stopping = false;
    std::function<std::string(const ReceivedRequest&)> m_accountOf;
    std::function<std::string(const std::vector<std::string>&)> m_makeFlow;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace fakecloud
