#pragma once

// The client of one realtime flow. An instance serves one attempt: it
// creates a flow for a list of accounts and joins it, or joins a flow by
// id; then it sends and receives byte blocks, keeps the connection alive,
// follows the router's switchovers and reports participants joining and
// leaving. Everything runs and answers on the thread that pumps the cloud
// update; time limits count update time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tmv
{
class HalveryIdentity;
}

namespace tmv::flow
{

class Flow
{
public:
    enum ConnectionState : int32_t
    {
        Idle = 0,
        Connecting = 1,
        Connected = 2,
        Disconnected = 3,
    };

    struct Participant
    {
        std::string accountId;
        ConnectionState connectionState = Idle;
    };

    struct Response
    {
        enum Code : int32_t
        {
            Success = 0,
            FlowNotFound = 1,
            Busy = 2,
            InstanceUsed = 3,
            Forbidden = 4,
            HandshakeRejected = 5,
            ConnectionFailed = 6,
            Failed = 7,
        };
        std::string message;
        int32_t code = Success;
    };

    using StateCallback = std::function<void(ConnectionState)>;
    using DataCallback = std::function<void(const std::vector<uint8_t>&)>;
    using ParticipantCallback = std::function<void(const Participant&)>;
    using CreatedCallback = std::function<void(const Response&, const std::string& flowId)>;
    using JoinedCallback = std::function<void(const Response&)>;

    // Throws CloudServiceException "identity is a mandatory parameter".
    Flow(HalveryIdentity* identity, const StateCallback& onConnectionStateChanged);
    // Returns at once; no callback of this instance runs afterwards.
    ~Flow();
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    void setDataReceivedHandler(const DataCallback& handler);
    void setParticipantStateChangedHandler(const ParticipantCallback& handler);

    void create(const std::vector<std::string>& participants, long ttlSeconds, const CreatedCallback& onCreated);
    void join(const std::string& flowId, const JoinedCallback& onJoined);

    // Data frames; held back in order during a switchover.
    void send(const std::vector<uint8_t>& data);
    // Account ids become participant positions; unknown ids are skipped.
    void setRecipients(const std::vector<std::string>& accountIds);
    void clearRecipients();

    std::string getFlowId() const;
    // Without the own account.
    std::vector<Participant> getParticipants() const;
    ConnectionState getConnectionState() const;

    class Impl;

private:
    Impl* m_impl;
};

} // namespace tmv::flow
