/*
 * Asks a remote tester how well this machine can be reached and turns the answer into one status.
 * The constructor starts connecting, and the owner then calls Update repeatedly with the same
 * clock. Once connected, StartTest sends the request for the current phase: 1 is the NAT type
 * test, 2 the port test and 0 means finished. Results, errors and the timeout all end in Finish,
 * after which Update returns the stored status.
 */
#include "engine/network/ConnectionTester.h"

#include "engine/network/internal/NetworkLog.h"

namespace Orvex
{
namespace
{
constexpr double kTestTimeoutSeconds = 60.0;
// 12 attempts at 500 ms take about 6 seconds, so a tester that does not answer is reported long
// before the 60 second timeout.
constexpr int kConnectAttempts = 12;
constexpr int kConnectIntervalMs = 500;
constexpr int kShutdownWaitMs = 200;

int StatusOfNatType(uint8_t type)
{
    switch (type)
    {
    case 0:
        return ConnectionTester::kPublicIPIsConnectable;
    case 1:
        return ConnectionTester::kNATpunchthroughFullCone;
    case 2:
        return ConnectionTester::kNATpunchthroughAddressRestrictedCone;
    case 3:
        return ConnectionTester::kLimitedNATPunchthroughPortRestricted;
    case 4:
        return ConnectionTester::kLimitedNATPunchthroughSymmetric;
    default:
        NET_ERROR("Connection Tester returned invalid NAT type.");
        return ConnectionTester::kError;
    }
}
} // namespace

ConnectionTester::ConnectionTester(const NetAddress& tester, bool natTest, int externalPort, double nowSeconds,
                                   int debugLevel)
    : m_DebugLevel(debugLevel), m_Phase(natTest ? 1 : 2), m_ExternalPort(externalPort), m_TesterAddress(tester),
      m_StartTime(nowSeconds)
{
    const std::string host = NetworkHostText(tester);
    // A failure here does not throw. Finish sets phase 0, so the first Update already returns
    // kError.
    if (!m_Peer.Startup(0, 0) || !m_Peer.Connect(host, tester.port, "", kConnectAttempts, kConnectIntervalMs))
    {
        NET_ERROR("Failed to connect to connection tester at %s", NetworkAddressText(tester).c_str());
        Finish(kError);
    }
}

ConnectionTester::~ConnectionTester()
{
    m_Peer.Shutdown(0);
}

// Phase 0 is what stops the receive loop and the timeout check, so every outcome has to pass
// through here.
void ConnectionTester::Finish(int status)
{
    m_Status = status;
    m_Phase = 0;
    m_Peer.Shutdown(kShutdownWaitMs);
}

// The good outcome of the port test comes from outside Update. Once it is set, Update reads no
// more packets, so a later reply cannot turn it into a blocked port.
void ConnectionTester::ReachedByTester()
{
    Finish(kPublicIPIsConnectable);
}

void ConnectionTester::StartTest()
{
    BitStream message;
    if (m_Phase == 1)
    {
        NET_LOG(1, "Starting NAT connection test.");
        message.WriteUInt8(kNetNatTypeDetectionRequest);
    }
    else
    {
        message.WriteUInt8(kConnectionTestRequest);
        message.WriteInt32(m_ExternalPort);
        NET_LOG(1, "Connection Tester requesting test on external IP and port %d", m_ExternalPort);
    }
    // Sent when the tester accepts the connection or reports that one already exists.
    if (!m_Peer.Send(message, NetReliability::kReliableOrdered, 0, m_TesterAddress))
        Finish(kError);
}

int ConnectionTester::Update(double nowSeconds)
{
    if (m_Phase > 0 && nowSeconds - m_StartTime > kTestTimeoutSeconds)
    {
        NetworkLogLine(false, "Timeout during connection test");
        Finish(kError);
    }
    if (!m_Peer.IsActive() || m_Phase <= 0)
        return m_Status;
    NetPacket packet;
    // The phase is checked again for each packet because handling one may finish the test and shut
    // the peer down.
    while (m_Phase > 0 && m_Peer.Receive(packet))
    {
        const uint8_t id = packet.data.empty() ? 0 : packet.data[0];
        const std::string from = NetworkAddressText(packet.sender);
        switch (id)
        {
        case kNetConnectionAttemptFailed:
            NET_LOG(1, "Failed to connect to connection tester at %s", from.c_str());
            Finish(kError);
            break;
        case kNetAlreadyConnected:
            NET_LOG(1, "Already connected to connection tester, attempting to trigger new test.");
            StartTest();
            break;
        case kNetConnectionAccepted:
            StartTest();
            break;
        case kNetNoFreeIncomingConnections:
            NET_ERROR("The connection tester is not accepting new connections, test finished.");
            Finish(kError);
            break;
        case kNetDisconnection:
            NET_LOG(1, "Disconnected from connection tester.");
            Finish(kError);
            break;
        case kNetConnectionLost:
            NET_ERROR("Lost connection to connection tester.");
            Finish(kError);
            break;
        case kNetNatTypeDetectionResult:
            // A result without its type byte is no valid type either.
            Finish(StatusOfNatType(packet.data.size() > 1 ? packet.data[1] : 0xFF));
            break;
        // A reply over this connection means that the tester did not get through to the port.
        case kConnectionTestReply:
            Finish(kPublicIPPortBlocked);
            break;
        default:
            NET_LOG(1, "Received invalid message type %d from connection tester at %s", id, from.c_str());
            break;
        }
    }
    return m_Status;
}

} // namespace Orvex
