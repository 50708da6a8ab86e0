#pragma once

// The one TCP connection of a realtime flow: writes the buffers it is given,
// in order, on a writer thread; hands every received chunk (1-1024 bytes) to
// the data callback on a reader thread; reports a lost connection on the
// update thread. It moves bytes only; FlowFrame.h gives them their shape.

#include "cloud/core/requests/HalveryRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tmv::flow
{

struct ConnectResult
{
    std::string message; // always empty
    int status = 2;      // 1 connected, 2 not
};

class NetClient
{
public:
    enum ConnectionState : int
    {
        NotConnected = 0,
        Connected = 1,
        Disconnecting = 2,
        Disconnected = 3,
    };
    using StateCallback = std::function<void(ConnectionState)>;
    using DataCallback = std::function<void(const std::vector<uint8_t>&)>;

    NetClient();
    // Disconnects without notice and joins both threads.
    virtual ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Blocking. Refused (status 2) while connected or without a data
    // callback; any socket failure also gives status 2 and leaves the state.
    // Buffers still queued from before are written first.
    virtual ConnectResult connect(const std::string& host, int port, int timeoutMs, StateCallback onStateChanged,
                                  DataCallback onData);
    // Queues a copy; never blocks on the network; accepted in every state.
    virtual void send(const std::vector<uint8_t>& buffer);
    virtual ConnectionState getConnectionState() const;
    // Without notice; does nothing unless connected. Not from a callback of
    // this client (it joins the threads).
    virtual void disconnect();

    class Impl;

private:
    Impl* m_impl;
};

// Service "flowrouter", version "1.0".
class FlowRequest : public HalveryRequest
{
public:
    explicit FlowRequest(const std::string& path) : HalveryRequest("flowrouter", "1.0", path) {}
};

} // namespace tmv::flow
