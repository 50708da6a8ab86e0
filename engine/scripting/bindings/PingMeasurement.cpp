/*
 * Measures ICMP echo round trips on one background thread, so the script call that starts a ping
 * does not wait for the network. Start takes an extra reference and queues the record; the thread
 * takes records in order, runs Measure and drops that reference, so a record outlives a managed
 * ping finalized in the meantime. Finish stores the result under the record's own mutex, where the
 * getters read it. The thread's separate mutex guards the queue and the stop flag.
 */
#include "engine/scripting/bindings/PingMeasurement.h"

#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <thread>

namespace Orvex
{
namespace
{
constexpr size_t kEchoSize = 64;

// The one ping thread: measurements queue while it is busy.
class PingThread
{
public:
    // Stops the thread before the queue goes away. A measurement in progress runs to its end
    // first, so the join can wait for its receive time-out.
    ~PingThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
        // After the join no other thread pops entries; each one left still holds the reference
        // Start took.
        for (PingMeasurement* ping : m_Queue)
            ping->Release();
    }

    void Add(PingMeasurement* ping)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.push_back(ping);
        // The thread starts with the first ping. Testing under the mutex keeps two callers from
        // both starting it.
        if (!m_Thread.joinable())
            m_Thread = std::thread([this] { Run(); });
        m_Wake.notify_one();
    }

private:
    void Run()
    {
        for (;;)
        {
            PingMeasurement* ping = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                // The predicate covers spurious wake-ups and entries queued before the thread
                // first waits. Stop wins over queued entries, which the destructor releases.
                m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                if (m_Stop)
                    return;
                ping = m_Queue.front();
                m_Queue.pop_front();
            }
            // Runs without the queue lock, because Measure can block and Add would otherwise stall
            // the calling script.
            ping->Measure();
            ping->Release();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<PingMeasurement*> m_Queue;
    std::thread m_Thread;
    bool m_Stop = false;
};

PingThread& GetPingThread()
{
    static PingThread thread;
    return thread;
}

// Reads errno, so it must run right after the failing call, before close or anything else can
// overwrite it.
void ReportRefused(const std::string& address, const char* step)
{
    WarningStringFormat("Ping %s: the system refused the ICMP echo (%s: %s)", address.c_str(), step,
                        std::strerror(errno));
}
} // namespace

PingMeasurement::PingMeasurement(std::string address) : m_Address(std::move(address))
{
}

void PingMeasurement::Start()
{
    // Must precede Add: the thread may finish and release at once. The count goes 1 to 2, back to
    // 1 after the measurement, and to 0 when the managed ping lets go.
    Retain();
    GetPingThread().Add(this);
}

void PingMeasurement::Retain()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_References;
}

void PingMeasurement::Release()
{
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        last = --m_References == 0;
    }
    // Deleted outside the locked block, since the mutex is a member and must be unlocked before it
    // is destroyed.
    if (last)
        delete this;
}

bool PingMeasurement::GetIsDone() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Done;
}

int PingMeasurement::GetTime() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Time;
}

void PingMeasurement::Finish(int milliseconds)
{
    // Both values change under one lock, so a caller that has seen done reads the final time.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Time = milliseconds;
    m_Done = true;
}

void PingMeasurement::Measure()
{
    if (m_Address.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        return;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Only numeric addresses pass; host names are not resolved.
    if (inet_pton(AF_INET, m_Address.c_str(), &target.sin_addr) != 1)
    {
        WarningStringFormat("Ping %s: not a dotted IPv4 address", m_Address.c_str());
        return;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
    {
        ReportRefused(m_Address, "socket");
        return;
    }
    timeval timeout{1, 0};
    std::uint8_t request[kEchoSize] = {};
    request[0] = ICMP_ECHO;
    // Bytes 0 to 7 are the ICMP header; the payload repeats its index, from 8 up to 63.
    for (size_t i = 8; i < kEchoSize; ++i)
        request[i] = static_cast<std::uint8_t>(i);
    // The kernel fills in the identifier and the checksum of a datagram ICMP socket.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
        ReportRefused(m_Address, "receive time-out");
    else if (connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
        ReportRefused(m_Address, "connect");
    else
    {
        // A steady clock keeps adjustments of the system time out of the result.
        const auto sent = std::chrono::steady_clock::now();
        if (send(fd, request, sizeof(request), 0) != static_cast<ssize_t>(sizeof(request)))
            ReportRefused(m_Address, "send");
        else
        {
            std::uint8_t answer[512];
            ssize_t received = -1;
            // Skips messages of other ICMP types; a time-out or an error makes recv negative and
            // ends the loop.
            do
                received = recv(fd, answer, sizeof(answer), 0);
            while (received > 0 && answer[0] != ICMP_ECHOREPLY);
            // The cast drops fractions: 12.9 ms is stored as 12, and an answer within 1 ms as 0.
            if (received < 0)
                Finish(-1);
            else if (received > 0)
                Finish(static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
                        .count()));
        }
    }
    // Each branch since the socket was opened ends here, so a new early return above would leak
    // the descriptor.
    close(fd);
}

} // namespace Orvex
