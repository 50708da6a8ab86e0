#pragma once
// Helpers of the nearby transport tests: a discovery port of the test's own
// (tests run in parallel), settings on the loopback interface, waiting for a
// condition, a node clock the test steps, and a peer process driven over its
// standard streams.

#include "game/plugins/multiplayer/NearbyNode.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nearby_test
{
using Bytes = std::vector<std::uint8_t>;

// A UDP port nothing on this machine is bound to at the moment.
std::uint16_t UnusedPort();
game_plugins::nearby::NearbySettings LoopbackSettings(std::int32_t peerId, const std::string& name,
                                                      std::uint16_t discoveryPort);
// Sets the host's settings the exported functions read.
void SetEnvironmentSettings(std::int32_t peerId, const std::string& name, std::uint16_t discoveryPort);

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A node's clock (its settings' `clock`) that moves only when stepped, so a
// test passes a node's time limits without waiting them out. It counts the
// node's reads since the last step: a test learns that the node has looked
// at the time it was stepped to.
class SteppedClock
{
public:
    SteppedClock();
    std::function<std::chrono::steady_clock::time_point()> Reader() const;
    void Step(std::chrono::steady_clock::duration by);
    // False when the clock was not read that often since the last step in time.
    bool WaitForReads(int reads) const;

private:
    struct State;
    std::shared_ptr<State> m_State;
};

std::string Hex(const Bytes& bytes);
Bytes FromHex(const std::string& text);

// Another process of the peer program; its output lines are read as they come.
class PeerProcess
{
public:
    PeerProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    void Send(const std::string& line);
    // The first output line not yet waited for that starts with `prefix`;
    // empty when none came in time.
    std::string WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    const std::vector<std::string>& Lines() const { return m_Lines; }
    bool Running();
    // Closes its input, which ends it, and waits: its exit status.
    int Finish();

private:
    bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline);

    int m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    std::string m_Pending;
    std::vector<std::string> m_Lines;
    std::vector<bool> m_Taken;
};
} // namespace nearby_test
