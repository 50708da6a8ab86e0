#pragma once

// Asks a connection tester server how reachable this peer is, on a peer of
// its own: either the kind of address translation in front of it (the
// tester answers 108 with the NAT type in byte 1) or whether the tester can
// reach the main peer's external port (request 253 with the port; the
// tester answers 254, or connects to the main peer, which ends the test
// with status 2). A test that hears nothing for 60 seconds fails.

#include "platform/network/NetPeer.h"

#include <cstdint>

namespace Orvex
{
enum ConnectionTesterMessage : uint8_t
{
    kNetNatTypeDetectionRequest = 107,
    kNetNatTypeDetectionResult = 108,
    kConnectionTestRequest = 253,
    kConnectionTestReply = 254,
};

class ConnectionTester
{
public:
    enum Status
    {
        kError = -2,
        kUndetermined = -1,
        kPublicIPIsConnectable = 2,
        kPublicIPPortBlocked = 3,
        kLimitedNATPunchthroughPortRestricted = 5,
        kLimitedNATPunchthroughSymmetric = 6,
        kNATpunchthroughFullCone = 7,
        kNATpunchthroughAddressRestrictedCone = 8,
    };

    // natTest: the NAT-type test, else the external-port test of `externalPort`.
    // The test fails at once when its peer cannot start or connect.
    ConnectionTester(const NetAddress& tester, bool natTest, int externalPort, double nowSeconds, int debugLevel = 0);
    ~ConnectionTester();

    // Handles the tester's packets; the status so far.
    int Update(double nowSeconds);
    // The tester reached the main peer: the public address accepts connections.
    void ReachedByTester();

    int GetStatus() const { return m_Status; }
    bool IsFinished() const { return m_Phase == 0; }
    const NetAddress& GetTesterAddress() const { return m_TesterAddress; }
    int GetDebugLevel() const { return m_DebugLevel; }

private:
    void StartTest();
    void Finish(int status);

    int m_DebugLevel;
    int m_Status = kUndetermined;
    int m_Phase;
    int m_ExternalPort;
    NetPeer m_Peer;
    NetAddress m_TesterAddress;
    double m_StartTime;
};

} // namespace Orvex
