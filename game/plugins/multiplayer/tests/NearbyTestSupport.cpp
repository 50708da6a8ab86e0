/*
 * Gives the nearby tests their ports, settings, waits, clock and child processes. WaitFor polls a
 * condition, and SteppedClock builds on it: its readers and the test share one locked state, so a
 * test can step the time and then wait until it was read. PeerProcess runs a child over two pipes.
 * Its output passes from the pipe into m_Pending, is cut into whole lines in m_Lines, and is
 * handed out by WaitForLine. Finish closes the child's input before it waits, and the destructor
 * kills a child that was not finished.
 */
#include "game/plugins/multiplayer/tests/NearbyTestSupport.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <thread>

extern char** environ;

namespace nearby_test
{
std::uint16_t UnusedPort()
{
    // The port in the address stays zero, so bind lets the kernel pick a free one and getsockname
    // tells which. The socket is closed before returning, so the caller can bind the port itself.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

game_plugins::nearby::NearbySettings LoopbackSettings(std::int32_t peerId, const std::string& name,
                                                      std::uint16_t discoveryPort)
{
    game_plugins::nearby::NearbySettings settings;
    settings.peerId = peerId;
    settings.displayName = name;
    settings.interfaceAddress = "127.0.0.1";
    settings.discoveryPort = discoveryPort;
    return settings;
}

void SetEnvironmentSettings(std::int32_t peerId, const std::string& name, std::uint16_t discoveryPort)
{
    ::setenv("ORVEX_PEER_ID", std::to_string(peerId).c_str(), 1);
    ::setenv("ORVEX_PEER_NAME", name.c_str(), 1);
    ::setenv("ORVEX_NEARBY_INTERFACE", "127.0.0.1", 1);
    ::setenv("ORVEX_NEARBY_PORT", std::to_string(discoveryPort).c_str(), 1);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is tested before the clock, so it runs at least once even with a timeout of
    // zero. It runs on the calling thread, about every 5 ms.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Held by shared pointer from the clock and from each reader, so a reader stays usable after its
// SteppedClock is gone.
struct SteppedClock::State
{
    std::mutex mutex;
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    int reads = 0;
};

SteppedClock::SteppedClock() : m_State(std::make_shared<State>())
{
}

std::function<std::chrono::steady_clock::time_point()> SteppedClock::Reader() const
{
    return [state = m_State]
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        ++state->reads;
        return state->now;
    };
}

void SteppedClock::Step(std::chrono::steady_clock::duration by)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->now += by;
    // Reset under the same lock that moves the time, so each read counted from here on returned
    // the stepped time.
    m_State->reads = 0;
}

bool SteppedClock::WaitForReads(int reads) const
{
    // The lock is held for one check at a time and not across the sleep, or the awaited reads
    // could not happen.
    return WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(m_State->mutex);
            return m_State->reads >= reads;
        });
}

std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes)
    {
        // High half first: 0xaf gives digits[10] and digits[15], "af".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

Bytes FromHex(const std::string& text)
{
    Bytes bytes;
    // Takes whole pairs only: "0a1" gives the single byte 0x0a and the last digit is dropped. A
    // pair that does not start with a hex digit makes stoi throw.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

PeerProcess::PeerProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    int in[2], out[2];
    // Close-on-exec keeps the test's pipe ends out of the child. Holding the write end of its own
    // input, the child would never see it close. The dup2 copies on 0 and 1 do not carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Inherited ORVEX_ variables are left out, so the child sees only those passed in, whatever
    // SetEnvironmentSettings put into this process.
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string(*variable).rfind("ORVEX_", 0) != 0)
            variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        m_Pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_In = in[1];
    m_Out = out[0];
}

PeerProcess::~PeerProcess()
{
    if (m_Pid > 0)
    {
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
    if (m_In >= 0)
        ::close(m_In);
    if (m_Out >= 0)
        ::close(m_Out);
}

void PeerProcess::Send(const std::string& line)
{
    const std::string text = line + "\n";
    [[maybe_unused]] ssize_t written = ::write(m_In, text.data(), text.size());
}

bool PeerProcess::ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline)
{
    while (true)
    {
        // Buffered text comes first, as one read can bring several lines or part of one:
        // "+Bo\nblo" yields "+Bo" and keeps "blo" for the next read.
        const std::size_t end = m_Pending.find('\n');
        if (end != std::string::npos)
        {
            line = m_Pending.substr(0, end);
            m_Pending.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                               std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd poll{m_Out, POLLIN, 0};
        if (::poll(&poll, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t length = ::read(m_Out, buffer, sizeof buffer);
        if (length <= 0)
            return false;
        m_Pending.append(buffer, static_cast<std::size_t>(length));
    }
}

std::string PeerProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (std::size_t i = 0;; ++i)
    {
        // Lines that do not match stay untaken for a later call. After "+Bo" and "block 01",
        // waiting for "block" returns the second, and waiting for "+" still finds the first.
        if (i == m_Lines.size())
        {
            std::string line;
            if (!ReadLine(line, deadline))
                return {};
            m_Lines.push_back(line);
            m_Taken.push_back(false);
        }
        if (!m_Taken[i] && m_Lines[i].rfind(prefix, 0) == 0)
        {
            m_Taken[i] = true;
            return m_Lines[i];
        }
    }
}

bool PeerProcess::Running()
{
    return m_Pid > 0 && ::waitpid(m_Pid, nullptr, WNOHANG) == 0;
}

int PeerProcess::Finish()
{
    if (m_In >= 0)
        ::close(m_In);
    m_In = -1;
    // Stays -1 when there is nothing to wait for, which WIFEXITED does not take for an exit, so
    // the result is -1, as for a child ended by a signal.
    int status = -1;
    if (m_Pid > 0 && ::waitpid(m_Pid, &status, 0) == m_Pid)
        m_Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace nearby_test
