// A nearby node's session sockets against a peer that speaks the protocol by
// hand: what a greeted peer may send, and what it may not.

#include "game/plugins/multiplayer/NearbyNode.h"
#include "game/plugins/multiplayer/tests/NearbyTestSupport.h"

#include "engine/base/Log.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
using namespace game_plugins::nearby;
using nearby_test::Bytes;
using nearby_test::WaitFor;
using namespace std::chrono_literals;

struct Recorder
{
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<Bytes> blocks;

    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
    std::size_t BlockCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return blocks.size();
    }
};

// A hand-made peer: a TCP connection and a UDP socket on the loopback.
struct RawPeer
{
    explicit RawPeer(std::uint16_t tcpPort)
    {
        stream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(tcpPort);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(stream, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
        datagrams = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(datagrams, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    ~RawPeer()
    {
        ::close(stream);
        ::close(datagrams);
    }
    void Write(const Bytes& bytes) { ::send(stream, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void Greet(const std::string& service, std::int32_t id)
    {
        const std::string text = FormatGreeting({service, "Raw", id, 9, 4242});
        Write(MakeFrame(kFrameGreeting, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // The node's greeting to this peer.
    std::optional<Greeting> ReadGreeting()
    {
        std::uint8_t header[4];
        pollfd poll{stream, POLLIN, 0};
        if (::poll(&poll, 1, 5000) <= 0 || ::recv(stream, header, 4, MSG_WAITALL) != 4)
            return std::nullopt;
        const std::size_t size = (std::size_t(header[2]) << 8) | header[3];
        Bytes body(size);
        if (::recv(stream, body.data(), size, MSG_WAITALL) != static_cast<ssize_t>(size))
            return std::nullopt;
        return ParseGreeting(body.data() + 1, size - 1);
    }
    void Datagram(std::uint16_t port, std::uint64_t token, const Bytes& block)
    {
        Bytes bytes(kTokenSize);
        WriteToken(token, bytes.data());
        bytes.insert(bytes.end(), block.begin(), block.end());
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(datagrams, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }
    int stream = -1;
    int datagrams = -1;
    bool connected = false;
};

struct NearbyNodeTest : ::testing::Test
{
    void SetUp() override
    {
        NearbyNode::Events events;
        events.admit = [](const PeerInfo&, bool) { return true; };
        events.connected = [this](const PeerInfo& peer) { recorder.Add("+" + std::to_string(peer.peerId)); };
        events.disconnected = [this](const PeerInfo& peer) { recorder.Add("-" + std::to_string(peer.peerId)); };
        events.received = [this](const PeerInfo&, const std::uint8_t* bytes, std::size_t length)
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            recorder.blocks.emplace_back(bytes, bytes + length);
        };
        NearbySettings settings = nearby_test::LoopbackSettings(20, "Ann", nearby_test::UnusedPort());
        settings.clock = clock.Reader();
        node = std::make_unique<NearbyNode>(settings, "race", "Ann", std::move(events));
        ASSERT_TRUE(node->Start());
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(recorder.mutex);
        return recorder.events;
    }
    Recorder recorder;
    // The node's time: it moves when a test steps it.
    nearby_test::SteppedClock clock;
    std::unique_ptr<NearbyNode> node;
};

TEST_F(NearbyNodeTest, BadBlocksOfAGreetedPeerAreDroppedAndTheStreamStaysInStep)
{
    RawPeer peer(node->TcpPort());
    ASSERT_TRUE(peer.connected);
    ASSERT_TRUE(peer.ReadGreeting());
    peer.Greet("race", 10);
    ASSERT_TRUE(WaitFor([&] { return Events() == std::vector<std::string>{"+10"}; }));

    const Bytes oversized(NearbyNode::kMaxBlockSize + 1, 0xAB);
    const Bytes unknownKind{0, 0, 0, 3, 9, 1, 2};
    const Bytes good{14, 0, 0, 128, 63};
    Bytes stream = MakeFrame(kFrameBlock, oversized.data(), oversized.size());
    stream.insert(stream.end(), unknownKind.begin(), unknownKind.end());
    const Bytes goodFrame = MakeFrame(kFrameBlock, good.data(), good.size());
    stream.insert(stream.end(), goodFrame.begin(), goodFrame.end());
    // A second greeting is not a block either.
    const Bytes again = MakeFrame(kFrameGreeting, good.data(), good.size());
    stream.insert(stream.end(), again.begin(), again.end());
    stream.insert(stream.end(), goodFrame.begin(), goodFrame.end());
    peer.Write(stream);
    ASSERT_TRUE(WaitFor([&] { return recorder.BlockCount() == 2; }));
    EXPECT_EQ(good, recorder.blocks[0]);
    EXPECT_EQ(good, recorder.blocks[1]);
    EXPECT_EQ(1u, node->Peers().size());
}

TEST_F(NearbyNodeTest, DatagramsCountOnlyWithTheTokenGivenToThePeer)
{
    RawPeer peer(node->TcpPort());
    auto greeting = peer.ReadGreeting();
    ASSERT_TRUE(greeting);
    peer.Greet("race", 10);
    ASSERT_TRUE(WaitFor([&] { return node->Peers().size() == 1; }));
    peer.Datagram(node->UdpPort(), greeting->token + 1, {1});
    peer.Datagram(node->UdpPort(), 4242, {2});
    peer.Datagram(node->UdpPort(), greeting->token, {3});
    ASSERT_TRUE(WaitFor([&] { return recorder.BlockCount() == 1; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ((std::vector<Bytes>{{3}}), recorder.blocks);
}

TEST_F(NearbyNodeTest, ALaterConnectionClaimingAConnectedPeerIsRefused)
{
    RawPeer peer(node->TcpPort());
    ASSERT_TRUE(peer.ReadGreeting());
    peer.Greet("race", 10);
    ASSERT_TRUE(WaitFor([&] { return node->Peers().size() == 1; }));
    std::this_thread::sleep_for(100ms);
    // Opened by the same id again: not the tie of two connections opened at once.
    RawPeer impostor(node->TcpPort());
    ASSERT_TRUE(impostor.ReadGreeting());
    impostor.Greet("race", 10);
    char byte;
    pollfd poll{impostor.stream, POLLIN, 0};
    ASSERT_EQ(1, ::poll(&poll, 1, 5000));
    EXPECT_EQ(0, ::recv(impostor.stream, &byte, 1, 0));
    const Bytes block{5};
    EXPECT_TRUE(node->Send(10, block.data(), block.size(), true));
    EXPECT_EQ((std::vector<std::string>{"+10"}), Events());

    // The peer that goes is reported once.
    ::shutdown(peer.stream, SHUT_RDWR);
    ASSERT_TRUE(WaitFor([&] { return Events().size() == 2; }));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ((std::vector<std::string>{"+10", "-10"}), Events());
    EXPECT_FALSE(node->Send(10, block.data(), block.size(), true));
}

// Two connections of one pair at once, the first ending before the second
// greets: the session moves over without a word, or ends once when the
// second never greets.
TEST_F(NearbyNodeTest, ASessionWhoseFirstConnectionEndsWaitsForTheSecondToGreet)
{
    for (bool secondGreets : {true, false})
    {
        SCOPED_TRACE(secondGreets ? "the second greets" : "the second never greets");
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            recorder.events.clear();
        }
        auto first = std::make_unique<RawPeer>(node->TcpPort());
        ASSERT_TRUE(first->ReadGreeting());
        first->Greet("race", 10);
        ASSERT_TRUE(WaitFor([&] { return node->Peers().size() == 1; }));
        RawPeer second(node->TcpPort());
        ASSERT_TRUE(second.ReadGreeting());
        first.reset();
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ((std::vector<std::string>{"+10"}), Events());
        if (secondGreets)
        {
            second.Greet("race", 10);
            ASSERT_TRUE(WaitFor([&] { return node->Peers().size() == 1; }));
            const Bytes block{6};
            EXPECT_TRUE(node->Send(10, block.data(), block.size(), true));
            ::shutdown(second.stream, SHUT_RDWR);
        }
        else
            clock.Step(6s);
        ASSERT_TRUE(WaitFor([&] { return Events().size() == 2; }));
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ((std::vector<std::string>{"+10", "-10"}), Events());
    }
}

TEST_F(NearbyNodeTest, AConnectionThatNeverGreetsIsClosed)
{
    RawPeer silent(node->TcpPort());
    ASSERT_TRUE(silent.ReadGreeting());
    clock.Step(6s);
    char byte;
    pollfd poll{silent.stream, POLLIN, 0};
    ASSERT_EQ(1, ::poll(&poll, 1, 10000));
    EXPECT_EQ(0, ::recv(silent.stream, &byte, 1, 0));
    EXPECT_TRUE(Events().empty());
}

// The peer chose this node and connected while the node's player was being
// asked about it (the node had accepted the connection and then heard the
// peer; the peer's greeting waited unread). The player takes the peer later
// than a greeting may take: that connection becomes the session, and no
// second one is opened.
// Binds `socket` to a free loopback port and returns the address it took.
sockaddr_in BindLoopback(int socket)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(0, ::bind(socket, reinterpret_cast<sockaddr*>(&at), sizeof at));
    socklen_t size = sizeof at;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&at), &size);
    return at;
}

// Announces the hand-made peer "Raw" (id 10, taking connections at
// `tcpPort`) from `socket` to the node's discovery port.
void AnnounceRawPeer(int socket, std::uint16_t discoveryPort, std::uint16_t tcpPort)
{
    const std::string announcement = FormatAnnouncement({"race", "Raw", 10, tcpPort, 9});
    sockaddr_in discovery{};
    discovery.sin_family = AF_INET;
    discovery.sin_port = htons(discoveryPort);
    discovery.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(socket, announcement.data(), announcement.size(), 0, reinterpret_cast<sockaddr*>(&discovery),
             sizeof discovery);
}

TEST(NearbyAskedTest, APeerTakenLongAfterItConnectedKeepsItsConnection)
{
    Recorder recorder;
    std::atomic<bool> asked{false};
    std::atomic<bool> greeted{false};
    nearby_test::SteppedClock clock;
    NearbyNode::Events events;
    events.found = [&](const DiscoveredPeer&)
    {
        asked = true;
        WaitFor([&] { return greeted.load(); });
        // The player answers after longer than a greeting may take.
        clock.Step(6s);
        return true;
    };
    events.admit = [](const PeerInfo&, bool) { return true; };
    events.connected = [&](const PeerInfo& peer) { recorder.Add("+" + std::to_string(peer.peerId)); };
    events.disconnected = [&](const PeerInfo& peer) { recorder.Add("-" + std::to_string(peer.peerId)); };
    const std::uint16_t discoveryPort = nearby_test::UnusedPort();
    NearbySettings settings = nearby_test::LoopbackSettings(20, "Ann", discoveryPort);
    settings.clock = clock.Reader();
    NearbyNode node(settings, "race", "Ann", std::move(events));
    ASSERT_TRUE(node.Start());
    node.SetListening(true);

    // Where the peer takes connections: a second one would arrive here.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = BindLoopback(listener);
    ASSERT_EQ(0, ::listen(listener, 4));

    RawPeer peer(node.TcpPort());
    ASSERT_TRUE(peer.connected);
    ASSERT_TRUE(peer.ReadGreeting());
    AnnounceRawPeer(peer.datagrams, discoveryPort, ntohs(at.sin_port));
    ASSERT_TRUE(WaitFor([&] { return asked.load(); }));
    peer.Greet("race", 10);
    greeted = true;

    ASSERT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            return !recorder.events.empty();
        },
        15s));
    std::this_thread::sleep_for(300ms);
    {
        std::lock_guard<std::mutex> lock(recorder.mutex);
        EXPECT_EQ(std::vector<std::string>{"+10"}, recorder.events);
    }
    pollfd second{listener, POLLIN, 0};
    EXPECT_EQ(0, ::poll(&second, 1, 0)) << "a second connection was opened";
    const Bytes block{5, 6};
    ASSERT_TRUE(node.Send(10, block.data(), block.size(), true));
    std::uint8_t frame[7] = {};
    EXPECT_EQ(7, ::recv(peer.stream, frame, sizeof frame, MSG_WAITALL));
    EXPECT_EQ((Bytes{0, 0, 0, 3, kFrameBlock, 5, 6}), Bytes(frame, frame + sizeof frame));
    ::close(listener);
}

// The peer's player took this node while this node's player was still
// asked: its connection waits unanswered (nothing greets it before this
// player answers), and once taken the session goes on it, not on a second.
TEST(NearbyAskedTest, APeerThatConnectedWhileThePlayerWasAskedIsMetOnThatConnection)
{
    Recorder recorder;
    std::atomic<bool> asked{false};
    std::atomic<bool> connectedMeanwhile{false};
    NearbyNode::Events events;
    events.found = [&](const DiscoveredPeer&)
    {
        asked = true;
        WaitFor([&] { return connectedMeanwhile.load(); });
        return true;
    };
    events.admit = [](const PeerInfo&, bool) { return true; };
    events.connected = [&](const PeerInfo& peer) { recorder.Add("+" + std::to_string(peer.peerId)); };
    events.disconnected = [&](const PeerInfo& peer) { recorder.Add("-" + std::to_string(peer.peerId)); };
    const std::uint16_t discoveryPort = nearby_test::UnusedPort();
    NearbyNode node(nearby_test::LoopbackSettings(20, "Ann", discoveryPort), "race", "Ann", std::move(events));
    ASSERT_TRUE(node.Start());
    node.SetListening(true);

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = BindLoopback(listener);
    ASSERT_EQ(0, ::listen(listener, 4));
    const int announcer = ::socket(AF_INET, SOCK_DGRAM, 0);
    AnnounceRawPeer(announcer, discoveryPort, ntohs(at.sin_port));
    ASSERT_TRUE(WaitFor([&] { return asked.load(); }));
    RawPeer peer(node.TcpPort());
    ASSERT_TRUE(peer.connected);
    peer.Greet("race", 10);
    pollfd early{peer.stream, POLLIN, 0};
    EXPECT_EQ(0, ::poll(&early, 1, 200)) << "greeted before the player answered";
    connectedMeanwhile = true;

    ASSERT_TRUE(peer.ReadGreeting());
    EXPECT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            return recorder.events == std::vector<std::string>{"+10"};
        }));
    std::this_thread::sleep_for(300ms);
    pollfd second{listener, POLLIN, 0};
    EXPECT_EQ(0, ::poll(&second, 1, 0)) << "a second connection was opened";
    ::close(announcer);
    ::close(listener);
}

// Both players were asked at once: this node's player took the peer, whose
// own player answers later, so the peer neither takes nor greets the
// connection this node opened until then. The connection waits for it.
TEST(NearbyAskedTest, APeerWhosePlayerIsStillAskedIsGivenTimeToGreet)
{
    Recorder recorder;
    NearbyNode::Events events;
    events.found = [](const DiscoveredPeer&) { return true; };
    events.admit = [](const PeerInfo&, bool) { return true; };
    events.connected = [&](const PeerInfo& peer) { recorder.Add("+" + std::to_string(peer.peerId)); };
    events.disconnected = [&](const PeerInfo& peer) { recorder.Add("-" + std::to_string(peer.peerId)); };
    const std::uint16_t discoveryPort = nearby_test::UnusedPort();
    nearby_test::SteppedClock clock;
    NearbySettings settings = nearby_test::LoopbackSettings(20, "Ann", discoveryPort);
    settings.clock = clock.Reader();
    NearbyNode node(settings, "race", "Ann", std::move(events));
    ASSERT_TRUE(node.Start());
    node.SetListening(true);

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = BindLoopback(listener);
    ASSERT_EQ(0, ::listen(listener, 4));
    const int announcer = ::socket(AF_INET, SOCK_DGRAM, 0);
    AnnounceRawPeer(announcer, discoveryPort, ntohs(at.sin_port));

    // The node connected and greeted; the peer answers once its player did,
    // after longer than a greeting may take. The node's loop reads the time
    // at each turn and for each connection it judges: a few reads after the
    // step, it has judged this one at the stepped time.
    pollfd waiting{listener, POLLIN, 0};
    ASSERT_EQ(1, ::poll(&waiting, 1, 5000));
    const int stream = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(stream, 0);
    pollfd greeted{stream, POLLIN, 0};
    ASSERT_EQ(1, ::poll(&greeted, 1, 5000));
    clock.Step(6s);
    ASSERT_TRUE(clock.WaitForReads(6));
    std::uint8_t header[4];
    ASSERT_EQ(4, ::recv(stream, header, 4, MSG_WAITALL));
    Bytes greeting((std::size_t(header[2]) << 8) | header[3]);
    ASSERT_EQ(static_cast<ssize_t>(greeting.size()), ::recv(stream, greeting.data(), greeting.size(), MSG_WAITALL));
    const std::string text = FormatGreeting({"race", "Raw", 10, 9, 4242});
    const Bytes frame = MakeFrame(kFrameGreeting, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ::send(stream, frame.data(), frame.size(), MSG_NOSIGNAL);

    EXPECT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            return recorder.events == std::vector<std::string>{"+10"};
        },
        5s));
    ASSERT_EQ(1u, node.Peers().size());
    EXPECT_EQ("Raw", node.Peers()[0].displayName);
    ::close(stream);
    ::close(announcer);
    ::close(listener);
}

// While this node's player is asked about a peer, the node goes on
// announcing itself (the peer, whose own player may be asked, hears it) and
// hearing the peer: once the peer stops looking it is heard of no more
// within three announcements, and offered afresh when it looks again.
TEST(NearbyAskedTest, WhileThePlayerIsAskedTheNodeAnnouncesAndHearsAPeerStopLooking)
{
    const std::uint16_t port = nearby_test::UnusedPort();
    nearby_test::SteppedClock clock;
    std::atomic<int> annOffered{0};
    std::atomic<bool> annAnswers{false};
    std::atomic<int> benHeardAnn{0};
    std::mutex offeredMutex;
    DiscoveredPeer offered;

    NearbyNode::Events annEvents;
    annEvents.found = [&](const DiscoveredPeer& peer)
    {
        {
            std::lock_guard<std::mutex> lock(offeredMutex);
            offered = peer;
        }
        ++annOffered;
        WaitFor([&] { return annAnswers.load(); }, 30s);
        return false;
    };
    NearbySettings annSettings = nearby_test::LoopbackSettings(2, "Ann", port);
    annSettings.interfaceAddress = "127.0.0.2";
    annSettings.clock = clock.Reader();
    NearbyNode ann(annSettings, "race", "Ann", std::move(annEvents));

    NearbyNode::Events benEvents;
    benEvents.found = [&](const DiscoveredPeer&)
    {
        ++benHeardAnn;
        return false;
    };
    NearbySettings benSettings = nearby_test::LoopbackSettings(1, "Ben", port);
    benSettings.interfaceAddress = "127.0.0.3";
    NearbyNode ben(benSettings, "race", "Ben", std::move(benEvents));
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ben.Start());
    ann.SetListening(true);
    ben.SetAnnouncing(true);
    ASSERT_TRUE(WaitFor([&] { return annOffered.load() == 1; }));
    // Ann starts announcing only now, her player asked: Ben hears her all the same.
    ann.SetAnnouncing(true);
    ben.SetListening(true);
    EXPECT_TRUE(WaitFor([&] { return benHeardAnn.load() == 1; }));
    DiscoveredPeer benAsOffered;
    {
        std::lock_guard<std::mutex> lock(offeredMutex);
        benAsOffered = offered;
    }
    EXPECT_EQ("Ben", benAsOffered.announcement.displayName);
    EXPECT_TRUE(ann.StillHeard(benAsOffered));

    // Ben stops looking; Ann's clock passes three announcements (again, while
    // one of his last ones was still on its way).
    ben.SetAnnouncing(false);
    EXPECT_TRUE(WaitFor(
        [&]
        {
            clock.Step(4s);
            return !ann.StillHeard(benAsOffered);
        }));
    annAnswers = true;

    ben.SetAnnouncing(true);
    EXPECT_TRUE(WaitFor([&] { return annOffered.load() == 2; })) << "Ben, looking again, is offered again";
    EXPECT_TRUE(ann.StillHeard(benAsOffered));
}

// The peer stopped looking while this node's player was asked about it:
// taking it finds nobody at its port, which is logged, not warned of, and
// told once (the player is to hear of it).
TEST(NearbyAskedTest, APeerThatStoppedLookingIsNotWarnedOf)
{
    Orvex::engine_test::ConsoleCapture log(Orvex::engine_test::LogEntries::kCollect);
    std::atomic<int> asked{0};
    std::mutex unreachedMutex;
    std::vector<std::string> unreached;
    NearbyNode::Events events;
    events.found = [&](const DiscoveredPeer&)
    {
        ++asked;
        return true;
    };
    events.unreached = [&](const std::string& name)
    {
        std::lock_guard<std::mutex> lock(unreachedMutex);
        unreached.push_back(name);
    };
    events.admit = [](const PeerInfo&, bool) { return true; };
    const std::uint16_t discoveryPort = nearby_test::UnusedPort();
    NearbyNode node(nearby_test::LoopbackSettings(20, "Ann", discoveryPort), "race", "Ann", std::move(events));
    ASSERT_TRUE(node.Start());
    node.SetListening(true);

    // A port that was the peer's and that nobody takes connections on now.
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = BindLoopback(closed);
    ::close(closed);
    const int announcer = ::socket(AF_INET, SOCK_DGRAM, 0);
    AnnounceRawPeer(announcer, discoveryPort, ntohs(at.sin_port));
    ::close(announcer);

    ASSERT_TRUE(WaitFor([&] { return log.EntriesContaining("Nearby: 127.0.0.1 takes no connections any more") == 1; }));
    EXPECT_EQ(1, asked.load());
    EXPECT_TRUE(node.Peers().empty());
    for (const auto& entry : log.Entries())
        EXPECT_NE(Orvex::kLogTypeWarning, entry.type) << entry.message;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(unreachedMutex);
            return unreached == std::vector<std::string>{"Raw"};
        }));
}
} // namespace

// Two nodes that find each other connect to each other at once; each sends
// its first blocks the moment its session starts, whichever connection
// carries it then. Every block arrives once and in order, whichever
// connection the tie-break keeps.
TEST(NearbyPairTest, BlocksSentWhileBothConnectAtOnceArriveOnceInOrder)
{
    const std::vector<Bytes> sent{{1}, {2}, {3}};
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint16_t port = nearby_test::UnusedPort();
        Recorder received[2];
        std::unique_ptr<NearbyNode> nodes[2];
        for (int side = 0; side < 2; ++side)
        {
            NearbyNode::Events events;
            events.found = [](const DiscoveredPeer&) { return true; };
            events.admit = [](const PeerInfo&, bool) { return true; };
            events.connected = [&, side](const PeerInfo& peer)
            {
                for (const Bytes& block : sent)
                    nodes[side]->Send(peer.peerId, block.data(), block.size(), true);
            };
            events.received = [&, side](const PeerInfo&, const std::uint8_t* bytes, std::size_t length)
            {
                std::lock_guard<std::mutex> lock(received[side].mutex);
                received[side].blocks.emplace_back(bytes, bytes + length);
            };
            const std::string name = side == 0 ? "Ann" : "Ben";
            nodes[side] = std::make_unique<NearbyNode>(nearby_test::LoopbackSettings(10 + 10 * side, name, port),
                                                       "race", name, std::move(events));
        }
        for (auto& node : nodes)
            ASSERT_TRUE(node->Start());
        for (auto& node : nodes)
        {
            node->SetListening(true);
            node->SetAnnouncing(true);
        }
        for (Recorder& recorder : received)
            ASSERT_TRUE(WaitFor([&] { return recorder.BlockCount() >= sent.size(); }, 8s));
        // Room for a late duplicate to show.
        std::this_thread::sleep_for(50ms);
        for (Recorder& recorder : received)
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            EXPECT_EQ(sent, recorder.blocks);
        }
    }
}

// Sends keep going while the pair settles on one of its two connections:
// every reliable block is taken and arrives once, in order.
TEST(NearbyPairTest, BlocksSentWithoutPauseWhileThePairSettlesAreAllTakenInOrder)
{
    constexpr auto kSending = 1200ms;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint16_t port = nearby_test::UnusedPort();
        struct Received
        {
            std::atomic<std::uint32_t> next{0};
            std::atomic<int> outOfOrder{0};
        } received[2];
        std::unique_ptr<NearbyNode> nodes[2];
        for (int side = 0; side < 2; ++side)
        {
            NearbyNode::Events events;
            events.found = [](const DiscoveredPeer&) { return true; };
            events.admit = [](const PeerInfo&, bool) { return true; };
            events.received = [&, side](const PeerInfo&, const std::uint8_t* bytes, std::size_t length)
            {
                std::uint32_t index = 0;
                if (length == sizeof index)
                    std::memcpy(&index, bytes, sizeof index);
                if (length != sizeof index || index != received[side].next)
                    ++received[side].outOfOrder;
                received[side].next = index + 1;
            };
            const std::string name = side == 0 ? "Ann" : "Ben";
            nodes[side] = std::make_unique<NearbyNode>(nearby_test::LoopbackSettings(10 + 10 * side, name, port),
                                                       "race", name, std::move(events));
            ASSERT_TRUE(nodes[side]->Start());
        }
        for (auto& node : nodes)
        {
            node->SetListening(true);
            node->SetAnnouncing(true);
        }
        std::uint32_t sent[2] = {0, 0};
        int refused[2] = {0, 0};
        std::thread senders[2];
        for (int side = 0; side < 2; ++side)
            senders[side] = std::thread(
                [&, side]
                {
                    // Spun, not slept, to be sending when the other connection greets.
                    NearbyNode& node = *nodes[side];
                    const auto deadline = std::chrono::steady_clock::now() + 8s;
                    std::vector<PeerInfo> peers;
                    while ((peers = node.Peers()).empty())
                        if (std::chrono::steady_clock::now() > deadline)
                            return;
                    const std::int32_t peer = peers[0].peerId;
                    const auto end = std::chrono::steady_clock::now() + kSending;
                    while (std::chrono::steady_clock::now() < end)
                    {
                        std::uint8_t block[sizeof sent[side]];
                        std::memcpy(block, &sent[side], sizeof block);
                        if (node.Send(peer, block, sizeof block, true))
                            ++sent[side];
                        else
                            ++refused[side];
                    }
                });
        for (std::thread& sender : senders)
            sender.join();
        for (int side = 0; side < 2; ++side)
        {
            const Received& other = received[1 - side];
            EXPECT_GT(sent[side], 0u);
            EXPECT_EQ(0, refused[side]) << "side " << side;
            EXPECT_TRUE(WaitFor([&] { return other.next == sent[side]; }, 8s))
                << "side " << side << " sent " << sent[side] << ", " << other.next << " arrived";
            EXPECT_EQ(0, other.outOfOrder.load());
        }
    }
}

// Two processes on loopback addresses of their own (as two players on one
// machine are) connect to each other at once: the pair settles on one
// session on each side, which never ends by itself, and blocks arrive once,
// reliable and unreliable ones.
TEST(NearbyPairTest, NodesOnLoopbackAddressesOfTheirOwnKeepOneSessionWhenBothConnectAtOnce)
{
    const std::vector<Bytes> sent{{7}, {8}};
    const char* addresses[2] = {"127.0.0.2", "127.0.0.3"};
    for (int round = 0; round < 8; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint16_t port = nearby_test::UnusedPort();
        Recorder received[2];
        std::unique_ptr<NearbyNode> nodes[2];
        for (int side = 0; side < 2; ++side)
        {
            NearbyNode::Events events;
            events.found = [](const DiscoveredPeer&) { return true; };
            events.admit = [](const PeerInfo&, bool) { return true; };
            events.connected = [&, side](const PeerInfo& peer)
            {
                received[side].Add("connected " + std::to_string(peer.peerId));
                for (const Bytes& block : sent)
                    nodes[side]->Send(peer.peerId, block.data(), block.size(), true);
            };
            events.disconnected = [&, side](const PeerInfo& peer)
            { received[side].Add("disconnected " + std::to_string(peer.peerId)); };
            events.received = [&, side](const PeerInfo&, const std::uint8_t* bytes, std::size_t length)
            {
                std::lock_guard<std::mutex> lock(received[side].mutex);
                received[side].blocks.emplace_back(bytes, bytes + length);
            };
            const std::string name = side == 0 ? "Ann" : "Ben";
            NearbySettings settings = nearby_test::LoopbackSettings(2 - side, name, port);
            settings.interfaceAddress = addresses[side];
            nodes[side] = std::make_unique<NearbyNode>(settings, "race", name, std::move(events));
        }
        for (auto& node : nodes)
            ASSERT_TRUE(node->Start());
        for (auto& node : nodes)
        {
            node->SetListening(true);
            node->SetAnnouncing(true);
        }
        for (Recorder& recorder : received)
            ASSERT_TRUE(WaitFor([&] { return recorder.BlockCount() >= sent.size(); }, 8s));
        // Room for a late duplicate or a lost session to show.
        std::this_thread::sleep_for(300ms);
        for (int side = 0; side < 2; ++side)
        {
            std::lock_guard<std::mutex> lock(received[side].mutex);
            EXPECT_EQ(sent, received[side].blocks);
            EXPECT_EQ(std::vector<std::string>{"connected " + std::to_string(1 + side)}, received[side].events);
        }
        EXPECT_EQ(1u, nodes[0]->Peers().size());
        EXPECT_EQ(1u, nodes[1]->Peers().size());
        // Unreliable blocks come from the address the peer knows too.
        const Bytes datagram{9};
        ASSERT_TRUE(nodes[0]->Send(1, datagram.data(), datagram.size(), false));
        ASSERT_TRUE(WaitFor([&] { return received[1].BlockCount() > sent.size(); }, 4s));
        std::lock_guard<std::mutex> lock(received[1].mutex);
        EXPECT_EQ(datagram, received[1].blocks.back());
    }
}
