/*
 * Implements a blocking IPv4 TCP client on POSIX sockets. The constructor opens a descriptor,
 * connect() tries the resolved addresses on it, and send() and receive() refuse to run until that
 * has succeeded. With a time-out set, the socket is non-blocking only while connecting, so that
 * poll() can bound the wait. Since a failed attempt replaces the descriptor, socket options have
 * to be applied again to the new one.
 */
#include "cloud/framework/net/InetSocket.h"

#include "cloud/framework/lang/Exception.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace net
{

namespace
{

constexpr int DEFAULT_TIMEOUT_MS = 10000;

// Takes a format whose {0} is the error number and {1} its text. errno is saved first because the
// calls that build the message may overwrite it.
[[noreturn]] void failWithErrno(const char* message)
{
    const int error = errno;
    throw lang::Exception(lang::Format(message, static_cast<double>(error), std::strerror(error)));
}

} // namespace

InetSocket::InetSocket()
{
    openDescriptor();
}

InetSocket::~InetSocket()
{
    close(m_descriptor);
}

void InetSocket::openDescriptor()
{
    // Broken pipes are reported by send() (MSG_NOSIGNAL), not by a signal.
    m_descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_descriptor < 0)
        failWithErrno("Failed to create socket, error: {0} ({1})");
}

void InetSocket::applyTimeout()
{
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 µs. Zero
    // means no limit to the system.
    const timeval limit{m_timeout / 1000, (m_timeout % 1000) * 1000};
    setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(m_descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

void InetSocket::setTimeout(int milliseconds)
{
    m_timeout = milliseconds;
    applyTimeout();
}

// The argument is true for non-blocking mode and false for blocking mode. The other status flags
// are read first and kept.
void InetSocket::setBlocking(bool nonBlocking)
{
    const int flags = fcntl(m_descriptor, F_GETFL);
    const int wanted = nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
    if (flags < 0 || fcntl(m_descriptor, F_SETFL, wanted) < 0)
        throw lang::Exception(lang::Format("Failed to set the socket into {0}blocking mode", nonBlocking ? "non" : ""));
}

bool InetSocket::connectTo(const void* address, unsigned length)
{
    if (::connect(m_descriptor, static_cast<const sockaddr*>(address), length) == 0)
        return true;
    // Without a time-out the connect was a blocking one, so its failure is final. On a
    // non-blocking socket EINPROGRESS only means that the attempt is still running.
    if (m_timeout <= 0 || errno != EINPROGRESS)
        return false;
    pollfd wait{m_descriptor, POLLOUT, 0};
    if (poll(&wait, 1, m_timeout) <= 0)
        return false;
    // Writable also means "failed": the outcome is in the socket's error.
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// The time-out applies to each address separately: with 2000 ms and three unresponsive addresses,
// the call can take about six seconds, plus the name lookup.
void InetSocket::connect(const std::string& host, int port)
{
    if (m_timeout > 0)
        setBlocking(true);

    addrinfo hints{};
    hints.ai_family = AF_INET; // the socket is IPv4
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        throw lang::Exception(lang::Format("Failed to resolve address for {0}", host));
    // Frees the address list on every way out, including the exceptions thrown below.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);

    bool connected = false;
    for (addrinfo* address = found; address && !connected; address = address->ai_next)
    {
        connected = connectTo(address->ai_addr, address->ai_addrlen);
        if (!connected)
        {
            // A failed or abandoned attempt leaves the socket unusable for
            // the next one.
            close(m_descriptor);
            // The new descriptor starts in blocking mode with no time-outs, so both settings are
            // restored before the next address is tried.
            openDescriptor();
            if (m_timeout > 0)
            {
                applyTimeout();
                setBlocking(true);
            }
        }
    }
    if (!connected)
    {
        if (m_timeout > 0)
            setBlocking(false);
        // The socket left behind is a fresh one, so connect() may be called again on the same
        // object.
        throw lang::Exception(lang::Format("Could not connect to host {0}", host));
    }
    // Back to blocking mode, since the send and receive time-outs have no effect on a non-blocking
    // socket.
    if (m_timeout > 0)
        setBlocking(false);
    else
    {
        m_timeout = DEFAULT_TIMEOUT_MS;
        applyTimeout();
    }
    m_connected = true;
}

int InetSocket::send(const void* data, int length)
{
    if (!m_connected)
        throw lang::Exception(lang::Format("Trying to send to unconnected socket"));
    // May take fewer bytes than asked for, so callers must send the rest themselves. When the send
    // time-out passes with nothing taken, the call fails and throws.
    const ssize_t sent = ::send(m_descriptor, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
    if (sent < 0)
        failWithErrno("Send failed, error: {0} ({1})");
    return static_cast<int>(sent);
}

void InetSocket::receive(int bufferSize, int pollIntervalMs, const std::atomic<bool>& stop, const DataHandler& onData)
{
    if (!m_connected)
        throw lang::Exception(lang::Format("Trying to recv from unconnected socket"));
    if (!onData)
        throw lang::Exception(lang::Format("Missing data received handler"));
    // At least one byte, because recv() into an empty buffer returns 0, which the loop would take
    // for a closed connection.
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 1));
    while (!stop)
    {
        pollfd wait{m_descriptor, POLLIN, 0};
        const int ready = poll(&wait, 1, pollIntervalMs);
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            failWithErrno("Select failed, error: {0} ({1})");
        }
        // Checked again after the wait, so data that arrives once stop is raised is not handed on.
        if (stop)
            break;
        if (ready == 0)
            continue;
        const ssize_t got = recv(m_descriptor, buffer.data(), buffer.size(), 0);
        if (got < 1)
            break;
        // Runs on the receiving thread; the bytes are valid only during the call, as the next
        // round reuses the buffer.
        onData(buffer.data(), static_cast<int>(got));
    }
}

} // namespace net
