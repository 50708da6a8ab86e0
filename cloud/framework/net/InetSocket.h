#pragma once

#include "cloud/framework/lang/Object.h"

#include <atomic>
#include <functional>
#include <string>

namespace net
{

// Blocking TCP client. One thread may receive while another sends. Failures
// throw lang::Exception.
class InetSocket : public lang::Object
{
public:
    using DataHandler = std::function<void(const char* data, int count)>;

    InetSocket();
    ~InetSocket() override;

    InetSocket(const InetSocket&) = delete;
    InetSocket& operator=(const InetSocket&) = delete;

    // Receive and send time-out; with one set, connect() gives up on an
    // address after that long.
    void setTimeout(int milliseconds);
    void setBlocking(bool nonBlocking);
    // Tries every address of `host` in turn. Without a time-out set, the
    // connected socket gets 10-second receive and send time-outs.
    void connect(const std::string& host, int port);
    // Sends once; returns how many bytes the system took.
    int send(const void* data, int length);
    // Hands received bytes to `onData` until `stop` is raised (checked every
    // `pollIntervalMs`) or the peer closes the connection.
    void receive(int bufferSize, int pollIntervalMs, const std::atomic<bool>& stop, const DataHandler& onData);

    bool isConnected() const { return m_connected; }

private:
    void openDescriptor();
    void applyTimeout();
    bool connectTo(const void* address, unsigned length);

    int m_descriptor = -1;
    bool m_connected = false;
    int m_timeout = 0;
};

} // namespace net
