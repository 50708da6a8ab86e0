/*
 * Drives net::InetSocket over real loopback TCP, with the test itself acting as the server. A
 * Listener supplies a port that is known to be open, or known to be closed once the Listener is
 * gone. Error cases go through messageOf, which turns a thrown lang::Exception into text to
 * compare. The receive cases need another party to end them: either a stop flag raised from a
 * second thread or a peer that closes its end.
 */
#include "cloud/framework/net/InetSocket.h"
#include "cloud/framework/lang/Exception.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

// A listening socket on 127.0.0.1 with an ephemeral port.
class Listener
{
public:
    Listener()
    {
        descriptor = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, which makes the kernel pick a free one; getsockname must
        // follow to learn which.
        bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The backlog lets a client's connect complete before accept is called, so one thread can
        // do both in turn.
        listen(descriptor, 4);
        socklen_t size = sizeof address;
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Listener() { close(descriptor); }

    int accept() { return ::accept(descriptor, nullptr, nullptr); }

    int descriptor;
    int port;
};

// Other exception types pass through and fail the test. The fallback text makes a missing throw
// show up as a plain mismatch.
std::string messageOf(const std::function<void()>& operation)
{
    try
    {
        operation();
    }
    catch (const lang::Exception& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(InetSocket, RefusesUseBeforeConnectAndBadHosts)
{
    net::InetSocket socket;
    EXPECT_EQ(messageOf([&] { socket.send("x", 1); }), "Trying to send to unconnected socket");
    std::atomic<bool> stop{false};
    EXPECT_EQ(messageOf([&] { socket.receive(16, 10, stop, [](const char*, int) {}); }),
              "Trying to recv from unconnected socket");
    EXPECT_EQ(messageOf([&] { socket.connect("bad host!", 80); }), "Failed to resolve address for bad host!");
}

TEST(InetSocket, RefusedConnectionWithTimeoutFails)
{
    int closedPort = 0;
    {
        Listener listener;
        // The port outlives its listener: once the block ends nothing listens there, so the
        // connect below is refused.
        closedPort = listener.port;
    }
    net::InetSocket socket;
    socket.setTimeout(2000);
    EXPECT_EQ(messageOf([&] { socket.connect("127.0.0.1", closedPort); }), "Could not connect to host 127.0.0.1");
    EXPECT_FALSE(socket.isConnected());

    // The fresh descriptor still connects.
    Listener listener;
    socket.connect("127.0.0.1", listener.port);
    EXPECT_TRUE(socket.isConnected());
}

TEST(InetSocket, SendsReceivesAndStopsWithinOnePoll)
{
    Listener listener;
    net::InetSocket socket;
    socket.connect("127.0.0.1", listener.port);
    const int peer = listener.accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(socket.send("ping", 4), 4);
    char buffer[8] = {};
    EXPECT_EQ(read(peer, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");

    std::atomic<bool> stop{false};
    std::string received;
    std::atomic<int> count{0};
    // receive blocks its caller, so it runs on its own thread while this one plays the peer and
    // later raises stop.
    std::thread reader(
        [&]
        {
            socket.receive(1024, 100, stop,
                           [&](const char* data, int size)
                           {
                               received.append(data, size);
                               count += size;
                           });
        });
    ASSERT_EQ(write(peer, "pong", 4), 4);
    // Waits at most 200 * 5 ms = 1 s. Only the atomic count is read while the reader runs; the
    // plain string is read after join.
    for (int i = 0; i < 200 && count < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto raised = std::chrono::steady_clock::now();
    // The peer is still open, so only the flag can end receive here.
    stop = true;
    reader.join();
    EXPECT_LT(std::chrono::steady_clock::now() - raised, std::chrono::milliseconds(300));
    EXPECT_EQ(received, "pong");
    close(peer);
}

TEST(InetSocket, PeerCloseEndsReceive)
{
    Listener listener;
    net::InetSocket socket;
    socket.setTimeout(1000);
    socket.connect("127.0.0.1", listener.port);
    const int peer = listener.accept();
    ASSERT_EQ(write(peer, "bye", 3), 3);
    // Bytes written before the close still arrive, followed by end of stream. That end returns
    // from receive without a zero-sized call to the handler.
    close(peer);
    std::atomic<bool> stop{false};
    int calls = 0;
    socket.receive(1024, 100, stop,
                   [&](const char*, int count)
                   {
                       ++calls;
                       EXPECT_GT(count, 0);
                   });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(messageOf([&] { socket.receive(16, 10, stop, nullptr); }), "Missing data received handler");
}

} // namespace
