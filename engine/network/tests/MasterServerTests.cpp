#include "engine/core/managers/ManagerContext.h"
#include "engine/network/MasterServerInterface.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/tests/LoopbackMasterServer.h"
#include "engine/network/tests/NetworkTestSupport.h"
#include "engine/player/PlayerLoopHooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace Orvex;

TEST(MasterServer, RegisterQueryAndRemoveAgainstALocalMaster)
{
    LoopbackMasterServer fake;
    NetworkManager host, player;
    NoticeRecorder hostEvents, playerEvents;
    host.SetMessageSink(&hostEvents);
    player.SetMessageSink(&playerEvents);
    MasterServerInterface hostMaster(host), playerMaster(player);
    hostMaster.SetMasterServerAddress("127.0.0.1", fake.Port());
    playerMaster.SetMasterServerAddress("127.0.0.1", fake.Port());

    hostMaster.RegisterHost("race", "Room", "fast");
    EXPECT_TRUE(hostEvents.Has("OnMasterServerEvent(2)")); // not running yet
    ASSERT_TRUE(host.InitializeServer(4, 0));
    hostMaster.RegisterHost("race", "Room", "fast");
    auto step = [&]
    {
        host.NetworkUpdate();
        hostMaster.NetworkUpdate();
        player.NetworkUpdate();
        playerMaster.NetworkUpdate();
        fake.Serve();
    };
    ASSERT_TRUE(PumpUntil(step, [&] { return hostMaster.GetRowIdentifier() == 7; }));
    EXPECT_TRUE(hostEvents.Has("OnMasterServerEvent(3)"));
    ASSERT_EQ(fake.rows.size(), 1u);

    // A row whose address data is 20 bytes, and one without a port.
    MasterRow badIP = fake.rows[0], noPort = fake.rows[0];
    badIP[9].binary.assign(20, '1');
    noPort[10].number = 0;
    fake.rows.push_back(badIP);
    fake.rows.push_back(noPort);

    playerMaster.QueryHostList("race");
    ASSERT_TRUE(PumpUntil(step, [&] { return playerEvents.Has("OnMasterServerEvent(4)"); }));
    const std::vector<HostData>& hosts = playerMaster.GetHostList();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].gameName, "Room");
    EXPECT_EQ(hosts[0].comment, "fast");
    EXPECT_EQ(hosts[0].connectedPlayers, 1);
    EXPECT_EQ(hosts[0].playerLimit, 5);
    EXPECT_EQ(hosts[0].port, host.GetExternalPort());
    EXPECT_EQ(hosts[0].ip, (std::vector<std::string>{"127.0.0.1"}));
    EXPECT_EQ(hosts[0].hostTag, "tag");
    EXPECT_TRUE(hosts[1].ip.empty()); // the malformed address data

    hostMaster.UnregisterHost();
    EXPECT_TRUE(PumpUntil(step, [&] { return fake.removed == std::vector<int32_t>{7}; }));
    EXPECT_FALSE(hostMaster.IsRegistered());
}

TEST(MasterServer, RedirectionComesOnlyFromTheMasterServer)
{
    LoopbackMasterServer fake, other;
    NetworkManager host;
    MasterServerInterface master(host);
    master.SetMasterServerAddress("127.0.0.1", fake.Port());
    ASSERT_TRUE(host.InitializeServer(4, 0));
    NetAddress before;
    ASSERT_TRUE(NetPeer::ResolveAddress("127.0.0.1", fake.Port(), before));

    // Another connected peer sends a redirection: it is not the master server.
    NetPeer stranger;
    ASSERT_TRUE(stranger.Startup(0, 0));
    ASSERT_TRUE(stranger.Connect("127.0.0.1", host.GetExternalPort(), "", 4, 250));
    NetPacket accepted;
    ASSERT_TRUE(PumpUntil([&] { host.NetworkUpdate(); },
                          [&] { return stranger.Receive(accepted) && accepted.data[0] == kNetConnectionAccepted; }));
    BitStream redirect;
    redirect.WriteUInt8(kMsgMasterRedirect);
    redirect.WriteAddress({0x0100007F, other.Port()});
    redirect.WriteAddress({0x0100007F, 50005});
    ASSERT_TRUE(stranger.Send(redirect, NetReliability::kReliableOrdered, 0, accepted.sender));
    PumpUntil([&] { host.NetworkUpdate(); }, [] { return false; });
    EXPECT_EQ(master.GetAddress(), before);

    // The same message straight from the master server is followed.
    NetPacket fromMaster;
    fromMaster.data.assign(redirect.Data(), redirect.Data() + redirect.BytesUsed());
    fromMaster.sender = before;
    master.ProcessPacket(fromMaster);
    EXPECT_EQ(master.GetAddress().port, other.Port());
}

// The interface as the player makes it: produced from the class registry,
// in manager slot 14, driven by the module's network update over the
// module's manager.
TEST(MasterServer, GlobalManagerRegistersAndListsAHost)
{
    LoopbackMasterServer fake;
    StartNetworkModule();
    Object* made = Object::Produce(kMasterServerInterfaceClassID, 0, kMemNetwork, kCreateObjectDefault);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Object::ClassIDToString(made->GetClassID()), "MasterServerInterface");
    SetManagerPtrInContext(kMasterServerInterface, made);
    MasterServerInterface* master = GetMasterServerInterface();
    ASSERT_EQ(master, made);
    NetworkManager& manager = *GetNetworkManagerIfExists();
    NoticeRecorder events;
    manager.SetMessageSink(&events);
    ASSERT_TRUE(manager.InitializeServer(4, 0));
    master->SetMasterServerAddress("127.0.0.1", fake.Port());

    master->RegisterHost("race", "Room", "fast");
    auto step = [&]
    {
        GetPlayerLoopHooks().networkUpdate();
        fake.Serve();
    };
    ASSERT_TRUE(PumpUntil(step, [&] { return master->GetRowIdentifier() == 7; }));
    EXPECT_TRUE(events.Has("OnMasterServerEvent(3)"));
    master->QueryHostList("race");
    ASSERT_TRUE(PumpUntil(step, [&] { return events.Has("OnMasterServerEvent(4)"); }));
    ASSERT_EQ(master->GetHostList().size(), 1u);
    EXPECT_EQ(master->GetHostList()[0].gameName, "Room");
    EXPECT_EQ(master->GetHostList()[0].port, manager.GetExternalPort());

    DestroySingleObject(made);
    EXPECT_EQ(GetMasterServerInterface(), nullptr);
    EXPECT_EQ(manager.GetMasterServer(), nullptr);
    ShutdownNetworkModule();
}
