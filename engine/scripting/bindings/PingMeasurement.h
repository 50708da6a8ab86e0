#pragma once

// One ICMP echo measurement for a script's Ping: a reference-counted record
// the ping thread fills. The thread sends one 64-byte echo request over an
// unprivileged datagram ICMP socket and waits one second for the answer.
// An answer stores the milliseconds and marks the record done; a lost or
// late answer marks it done with -1; when the system refuses the socket, or
// the address is empty or not a dotted IPv4 address, the refusal is logged
// and the record never becomes done.

#include <mutex>
#include <string>

namespace Orvex
{
class PingMeasurement
{
public:
    // One reference for the caller; nothing is measured until Start.
    explicit PingMeasurement(std::string address);
    PingMeasurement(const PingMeasurement&) = delete;
    PingMeasurement& operator=(const PingMeasurement&) = delete;

    // Queues the measurement on the ping thread, which holds a reference until it ends.
    void Start();
    void Retain();
    // Frees the record with its last reference.
    void Release();

    bool GetIsDone() const;
    int GetTime() const;
    const std::string& GetAddress() const { return m_Address; }

    // The ping thread's work, on the calling thread.
    void Measure();

private:
    ~PingMeasurement() = default;
    void Finish(int milliseconds);

    const std::string m_Address;
    mutable std::mutex m_Mutex;
    int m_References = 1;
    int m_Time = -1;
    bool m_Done = false;
};

} // namespace Orvex
