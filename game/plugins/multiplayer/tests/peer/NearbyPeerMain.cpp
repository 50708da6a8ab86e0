// The other process of the nearby transport tests. It takes the host's
// settings from its environment, as the player does, reports what happens
// on its standard output one line at a time, and ends when its standard
// input closes.
//
//   bluetooth <session>          opens the Bluetooth picker; echoes every block back
//   advertise|browse <service> <name>
//                                a peer-to-peer Wi-Fi session; echoes every block back
//   hostile <service> <tcp port> <udp port>
//                                sends malformed announcements to the discovery port
//                                and malformed frames and datagrams to the session
//                                sockets, then prints "done"
//
// Input lines: "send <hex>" (reliable), "sendu <hex>" (unreliable), "stop".

#include "game/plugins/multiplayer/BluetoothDelegate.h"
#include "game/plugins/multiplayer/MultipeerSession.h"
#include "game/plugins/multiplayer/NearbyWire.h"
#include "game/plugins/multiplayer/tests/NearbyTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{
using namespace game_plugins;
using nearby_test::Bytes;

// Keeps lines whole when several threads report at once.
std::mutex g_OutputMutex;
void Say(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_OutputMutex);
    // std::endl also flushes. Standard output is a pipe here and would otherwise hold lines back
    // while the test waits for them.
    std::cout << line << std::endl;
}

std::string g_ConnectedName;
void Connected(const char* name)
{
    g_ConnectedName = name;
    Say(std::string("+") + name);
}
void Disconnected(const char* name)
{
    Say(std::string("-") + name);
}

// Reads input lines without blocking; false when the input closed.
bool ReadInput(std::string& pending, std::vector<std::string>& lines)
{
    pollfd poll{0, POLLIN, 0};
    // Waits at most 10 ms, which paces the callers' loops: they go on serving their session when
    // no input comes. A timeout is not an end, so it returns true.
    if (::poll(&poll, 1, 10) <= 0)
        return true;
    char buffer[4096];
    const ssize_t length = ::read(0, buffer, sizeof buffer);
    // Zero bytes after a successful poll means the other end closed the pipe; false then ends the
    // caller's loop.
    if (length <= 0)
        return false;
    pending.append(buffer, static_cast<std::size_t>(length));
    // Only complete lines are cut off. From "stop\nsen" the caller gets "stop", and "sen" waits in
    // `pending` for the next read.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        lines.push_back(pending.substr(0, end));
    return true;
}

int RunBluetooth(const std::string& session)
{
    BluetoothDelegate delegate(nearby::NearbySettings::FromEnvironment(),
                               [](const std::string& method, const std::string& text) { Say(method + " " + text); });
    delegate.SetGameIDString(session);
    delegate.ShowPicker();
    // There may be no node after ShowPicker, and then no line is printed. The TCP port comes
    // first, in the order the hostile mode takes them.
    if (const nearby::NearbyNode* node = delegate.Node())
        Say("ports " + std::to_string(node->TcpPort()) + " " + std::to_string(node->UdpPort()));
    std::string pending;
    std::vector<std::string> lines;
    while (ReadInput(pending, lines))
    {
        for (const std::string& line : lines)
        {
            // Ends the session but not the process, which goes on until its input closes.
            if (line == "stop")
                delegate.SessionTearDown();
            else if (line.rfind("send", 0) == 0)
            {
                // Both commands start with "send", and the data follows the first space. In "sendu
                // 0a" line[4] is 'u' and the mode is 1; in "send 0a" it is the space and the mode
                // is 0.
                const Bytes bytes = nearby_test::FromHex(line.substr(line.find(' ') + 1));
                delegate.SendBTData(bytes.data(), bytes.size(), line[4] == 'u' ? 1 : 0);
            }
        }
        lines.clear();
        Bytes block;
        // Takes every waiting block, as several can arrive in one turn. Each goes back with mode
        // 0, reliable, however it was sent.
        while (delegate.GetNextMessageFromBuffer(block))
        {
            Say("block " + nearby_test::Hex(block));
            delegate.SendBTData(block.data(), block.size(), 0);
        }
    }
    delegate.EndSession();
    return 0;
}

int RunMultipeer(bool advertise, const std::string& service, const std::string& name)
{
    // The callbacks are static, so they are set before a session exists that could report a
    // player.
    MultipeerSession::SetPlayerConnectedCallback(&Connected);
    MultipeerSession::SetPlayerDisconnectedCallback(&Disconnected);
    MultipeerSession session(nearby::NearbySettings::FromEnvironment(), name, service);
    if (advertise)
        session.StartAdvertising();
    else
        session.StartBrowsing();
    std::string pending;
    std::vector<std::string> lines;
    while (ReadInput(pending, lines))
    {
        // Only "stop" has an effect in this mode; other lines are dropped.
        for (const std::string& line : lines)
            if (line == "stop")
                session.Disconnect();
        lines.clear();
        session.DeliverConnectionChanges();
        std::uint8_t* out = nullptr;
        // The session hands over a buffer that the caller must release with std::free. The loop
        // step does so after each block, once its bytes have been copied and echoed, and a length
        // of zero or less ends the loop.
        for (std::int32_t length; (length = session.GetMessageData(&out)) > 0; std::free(out))
        {
            const Bytes block(out, out + length);
            Say("block " + nearby_test::Hex(block));
            session.SendData(block.data(), block.size(), MultipeerSession::kReliable);
        }
    }
    session.Disconnect();
    return 0;
}

// --- hostile input

void SendDatagram(std::uint16_t port, const std::string& bytes, const char* to = "127.0.0.1")
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    ::inet_pton(AF_INET, to, &target.sin_addr);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    ::close(fd);
}

void SendAnnouncement(std::uint16_t discoveryPort, const std::string& bytes)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    in_addr interface{};
    // Sends the multicast out on the loopback interface, the one the test settings name; without
    // this the system's routing would choose the interface.
    interface.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(discoveryPort);
    ::inet_pton(AF_INET, nearby::NearbySettings::kDefaultGroup, &target.sin_addr);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    ::close(fd);
}

// Connects, writes the bytes and waits for the other side to close (or a second).
void SendStream(std::uint16_t port, const std::string& bytes)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The other side may close in the middle of a write. MSG_NOSIGNAL turns that into an error
    // instead of a SIGPIPE that would end this process.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0)
    {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char buffer[1024];
        // The second is counted anew after each arrival, and what arrives is thrown away. A read
        // of zero or less means the other side has closed or reset the connection.
        for (pollfd poll{fd, POLLIN, 0}; ::poll(&poll, 1, 1000) > 0;)
            if (::read(fd, buffer, sizeof buffer) <= 0)
                break;
    }
    ::close(fd);
}

// The length is passed apart from the body so that it can lie: Frame(0x7fffffff, "") announces
// 2147483647 bytes and brings none.
std::string Frame(std::uint32_t length, const std::string& body)
{
    std::string frame(4, '\0');
    // Big-endian, each cast keeping the low eight bits: 70000 is 0x00011170 and gives 00 01 11 70.
    frame[0] = static_cast<char>(length >> 24);
    frame[1] = static_cast<char>(length >> 16);
    frame[2] = static_cast<char>(length >> 8);
    frame[3] = static_cast<char>(length);
    return frame + body;
}

std::string Greeting(const std::string& service, std::int32_t id)
{
    const std::string text = nearby::FormatGreeting({service, "Mallory", id, 9, 12345});
    // The length is one more than the text because it also counts the leading kind byte, 1.
    return Frame(static_cast<std::uint32_t>(text.size() + 1), std::string(1, '\1') + text);
}

int RunHostile(const std::string& service, std::uint16_t tcpPort, std::uint16_t udpPort)
{
    const std::uint16_t discoveryPort = nearby::NearbySettings::FromEnvironment().discoveryPort;
    const std::string valid = nearby::FormatAnnouncement({service, "Mallory", 77, 1, 1});
    // Text that is no announcement, one far too long, one cut after 40 characters, one with TCP
    // port 0, one with control characters in the name, and an empty datagram.
    for (const std::string& announcement :
         {std::string("garbage"), std::string(4000, 'A'), std::string(valid.begin(), valid.begin() + 40),
          nearby::FormatAnnouncement({service, "Mallory", 77, 0, 1}) /* port 0 */,
          valid.substr(0, valid.find("name=")) + "name=\x01\x02\nid=77\ntcp=1\nudp=1\n", std::string()})
        SendAnnouncement(discoveryPort, announcement);

    const std::string block(1, '\2');
    // Plain text has its first four bytes in the place of a length: "hell" is 0x68656c6c. The
    // blocks after a valid greeting travel in the same stream, since they are meant to reach a
    // connection that has been greeted. The last frame promises 100 bytes and brings 10.
    // SendStream returns before the next one starts, so the connections come one after another.
    for (const std::string& stream :
         {std::string("hello there, this is no greeting at all"), Frame(0x7fffffff, ""), Frame(0, ""),
          Frame(20, std::string(1, '\2') + "not greeted first"), Greeting("another service", 77),
          // a well-formed greeting, then blocks: a block above the limit and one of an unknown kind
          Greeting(service, 77) + Frame(70000, block + std::string(69999, 'x')) + Frame(3, "\x09zz"),
          Frame(100, std::string(10, '\1'))})
        SendStream(tcpPort, stream);

    // The zero bytes are built by count because a string literal would end at the first of them.
    // 60000 bytes still fit into one UDP datagram.
    for (const std::string& datagram : {std::string("x"), std::string(8, '\0') + "state", std::string(60000, 'y')})
        SendDatagram(udpPort, datagram);
    Say("done");
    std::string pending;
    std::vector<std::string> lines;
    // Stays alive after "done" until the input closes, so the test ends this mode the same way as
    // the others.
    while (ReadInput(pending, lines))
        lines.clear();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Without arguments the mode is empty, matches nothing below and leads to the usage text.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bluetooth" && argc == 3)
        return RunBluetooth(argv[2]);
    if ((mode == "advertise" || mode == "browse") && argc == 4)
        return RunMultipeer(mode == "advertise", argv[2], argv[3]);
    // The argument count is checked before argv[3] and argv[4] are read. atoi gives 0 for text
    // that is no number.
    if (mode == "hostile" && argc == 5)
        return RunHostile(argv[2], static_cast<std::uint16_t>(std::atoi(argv[3])),
                          static_cast<std::uint16_t>(std::atoi(argv[4])));
    // Goes to standard error, apart from the lines a test reads, and the status 2 differs from the
    // 0 of a finished mode.
    std::fprintf(stderr, "usage: %s bluetooth <session> | advertise|browse <service> <name> | "
                         "hostile <service> <tcp port> <udp port>\n", argv[0]);
    return 2;
}
