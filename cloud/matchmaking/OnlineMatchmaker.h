#pragma once

// Waiting in a named lobby of the matchmaking service until the service
// matches players (naming their accounts and, when it made one, a flow to
// join with a new flow client); cancelling a wait; listing the lobbies.
// Each running operation has a worker of its own (one join, one leave and
// one fetch at a time); results, refusals included, arrive inside the cloud
// update, never inside the call, and never after the instance is destroyed.

#include "cloud/core/requests/HalveryRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tmv
{
class HalveryIdentity;
}

namespace tmv::matchmaking
{

class OnlineMatchmaker
{
public:
    enum ResultCode : int32_t
    {
        Success = 0,
        Cancelled = 1,
        InvalidLobby = 2,
        NoOtherPlayers = 3,
        ServiceUnreachable = 4,
        InvalidTimeout = 5,
        AlreadyInProgress = 6,
        UnexpectedError = 7,
    };
    struct Response
    {
        std::string message;
        int32_t code = UnexpectedError;
    };
    using JoinCallback =
        std::function<void(const Response&, const std::vector<std::string>& accountIds, const std::string& flowId)>;
    using LeaveCallback = std::function<void(const Response&)>;
    using FetchCallback = std::function<void(const Response&, const std::vector<std::string>& lobbies)>;

    static constexpr long MAX_TIMEOUT_SECONDS = 30;

    explicit OnlineMatchmaker(HalveryIdentity* identity);
    // Cancels a running wait; returns at once.
    ~OnlineMatchmaker();
    OnlineMatchmaker(const OnlineMatchmaker&) = delete;
    OnlineMatchmaker& operator=(const OnlineMatchmaker&) = delete;

    // Timeout 0-30 seconds; the HTTP wait is the timeout plus 5 seconds.
    void joinLobby(const std::string& lobbyName, long timeoutSeconds, const JoinCallback& callback);
    void leaveLobby(const std::string& lobbyName, const LeaveCallback& callback);
    void fetchLobbies(const FetchCallback& callback);

    // The join request (lobby name percent-encoded as one path segment).
    static HalveryRequest makeJoinRequest(const std::string& lobbyName, long timeoutSeconds);

    class Impl;

private:
    Impl* m_impl;
};

} // namespace tmv::matchmaking
