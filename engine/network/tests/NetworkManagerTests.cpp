#include "engine/network/NetworkManager.h"
#include "engine/network/ObservedStates.h"
#include "engine/network/tests/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Orvex;

namespace
{
// Records the manager's script notices and the RPCs it invokes, in order.
struct Recorder : NoticeRecorder
{
    static void Invoke(void* user, const std::string& name, BitStream& arguments, const NetworkMessageInfo& info)
    {
        int32_t value = 0;
        arguments.ReadInt32(value);
        static_cast<Recorder*>(user)->events.push_back(name + "[" + std::to_string(value) + " from " +
                                                       std::to_string(info.senderPlayerID) + "]");
    }
};

struct TransformSource : INetworkStateSource
{
    TransformState state;
    void SerializeState(StatePacker& packer, const NetworkMessageInfo&) override
    {
        SerializeTransformState(packer, state);
    }
};

// Reads every other update in place over the view's kept state and the
// rest through a packer, so that the kept state changes hands each time.
struct AlternatingTransformSource : TransformSource
{
    int received = 0;
    bool ReceiveStateInPlace(BitStream::Reader& reader, KeptState& kept, bool overEmpty,
                             const NetworkMessageInfo&) override
    {
        if (received % 2 == 1 || !ReceiveTransformStateInPlace(reader, kept, overEmpty, state))
            return false;
        ++received;
        return true;
    }
    void SerializeState(StatePacker& packer, const NetworkMessageInfo& info) override
    {
        TransformSource::SerializeState(packer, info);
        received += packer.IsReading();
    }
};

struct AnimationSource : INetworkStateSource
{
    std::vector<AnimationStateRecord> states = std::vector<AnimationStateRecord>(2);
    void SerializeState(StatePacker& packer, const NetworkMessageInfo&) override
    {
        SerializeAnimationStates(packer, states);
    }
};

// Keeps "created objects" as their view IDs and registers their views.
struct Prefabs : INetworkPrefabs
{
    NetworkManager* manager = nullptr;
    std::vector<NetworkViewID> objects;
    float lastPosition[3] = {};

    bool Instantiate(const uint32_t (&guid)[4], int, const float (&position)[3], const float (&)[4],
                     const std::vector<NetworkViewID>& viewIDs, int group, const NetworkMessageInfo&) override
    {
        if (guid[0] != 0xCAFE)
            return false;
        for (const NetworkViewID& id : viewIDs)
        {
            manager->AddView(id, group);
            objects.push_back(id);
        }
        std::copy(position, position + 3, lastPosition);
        return true;
    }

    void Destroy(const NetworkViewID& viewID) override
    {
        manager->RemoveView(viewID);
        objects.erase(std::remove(objects.begin(), objects.end(), viewID), objects.end());
    }
};

struct Node
{
    NetworkManager manager;
    Recorder recorder;
    Prefabs prefabs;

    Node()
    {
        prefabs.manager = &manager;
        manager.SetPrefabs(&prefabs);
        manager.SetMessageSink(&recorder);
        manager.SetScriptRPCInvoker(&Recorder::Invoke, &recorder);
        manager.RegisterScriptRPC("Shout");
    }
};

// Updates every node until the condition holds, for at most three seconds.
bool Pump(std::vector<Node*> nodes, const std::function<bool()>& done)
{
    for (int i = 0; i < 600; ++i)
    {
        for (Node* n : nodes)
            n->manager.NetworkUpdate();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

const NetworkViewID kView = NetworkViewID::Scene(1);

BitStream Argument(int32_t value)
{
    BitStream s;
    s.WriteInt32(value);
    return s;
}

class NetworkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.manager.InitializeServer(4, 0));
        port = server.manager.GetPeer().GetExternalAddress().port;
        for (Node* n : {&server, &a, &b, &late})
            n->manager.AddView(kView, 0);
    }

    void Join(Node& client)
    {
        ASSERT_EQ(client.manager.ConnectToServer("127.0.0.1", port, ""), 0);
        ASSERT_TRUE(Pump({&server, &a, &b, &late}, [&] { return client.recorder.Has("OnConnectedToServer"); }));
    }

    Node server, a, b, late;
    uint16_t port = 0;
};
} // namespace

TEST_F(NetworkManagerTest, ServerHandsOutPlayerIDsAndViewIDBatches)
{
    Join(a);
    Join(b);
    EXPECT_TRUE(server.recorder.Has("OnPlayerConnected(1)"));
    EXPECT_TRUE(server.recorder.Has("OnPlayerConnected(2)"));
    EXPECT_EQ(a.manager.GetPlayerID(), 1);
    EXPECT_EQ(b.manager.GetPlayerID(), 2);
    EXPECT_TRUE(a.manager.IsClient());
    // Minimum 100 IDs in batches of 50: two batches each, after the server's own.
    EXPECT_EQ(a.manager.GetViewIDAllocator().GetReceivedBatches(), (std::vector<int>{1, 2}));
    EXPECT_EQ(b.manager.GetViewIDAllocator().GetReceivedBatches(), (std::vector<int>{3, 4}));
    EXPECT_EQ(server.manager.FindViewIDOwner(NetworkViewID::Allocated(160)), 2);
    EXPECT_TRUE(b.manager.IsViewIDMine(NetworkViewID::Allocated(160)));
    EXPECT_EQ(a.manager.FindViewIDOwner(NetworkViewID::Allocated(160)), 0);
}

TEST_F(NetworkManagerTest, BufferedRpcReachesOthersAndLaterPlayersBeforeTheirConnectNotice)
{
    Join(a);
    Join(b);
    a.manager.SendScriptRPC("Shout", kView, kRPCAll | kRPCBuffered, Argument(7));
    ASSERT_TRUE(Pump({&server, &a, &b},
                     [&] { return server.recorder.Has("Shout[7 from 1]") && b.recorder.Has("Shout[7 from 0]"); }));
    EXPECT_TRUE(a.recorder.Has("Shout[7 from 1]")); // mode all includes the caller
    EXPECT_EQ(server.manager.GetRPCBufferSize(), 1u);

    Join(late);
    ASSERT_TRUE(Pump({&server, &late}, [&] { return late.recorder.Has("Shout[7 from 0]"); }));
    // The buffered call goes out before the server announces the new player.
    const auto& events = server.recorder.events;
    EXPECT_EQ(events.back(), "OnPlayerConnected(3)");

    // A group the mask lacks keeps its entry; (-1, zero view, all groups) empties the buffer.
    a.manager.RemoveRPCs(-1, NetworkViewID(), ~1u);
    Pump({&server, &a}, [] { return false; });
    EXPECT_EQ(server.manager.GetRPCBufferSize(), 1u);
    a.manager.RemoveRPCs(-1, NetworkViewID(), ~0u);
    EXPECT_TRUE(Pump({&server, &a}, [&] { return server.manager.GetRPCBufferSize() == 0; }));
}

TEST_F(NetworkManagerTest, TargetedRpcIsForwardedButNotRunOnTheServer)
{
    Join(a);
    Join(b);
    a.manager.SendScriptRPC("Shout", kView, kRPCTarget, Argument(3), 2);
    ASSERT_TRUE(Pump({&server, &a, &b}, [&] { return b.recorder.Has("Shout[3 from 0]"); }));
    EXPECT_FALSE(server.recorder.Has("Shout[3 from 1]"));
    EXPECT_FALSE(a.recorder.Has("Shout[3 from 1]"));
}

TEST_F(NetworkManagerTest, WrongPasswordAndShutdownReachScripts)
{
    server.manager.SetIncomingPassword("pw");
    ASSERT_EQ(a.manager.ConnectToServer("127.0.0.1", port, "wrong"), 0);
    EXPECT_TRUE(Pump({&server, &a}, [&] { return a.recorder.Has("OnFailedToConnect(23)"); }));

    ASSERT_EQ(b.manager.ConnectToServer("127.0.0.1", port, "pw"), 0);
    ASSERT_TRUE(Pump({&server, &b}, [&] { return b.recorder.Has("OnConnectedToServer"); }));
    server.manager.Disconnect(200, true);
    EXPECT_TRUE(server.recorder.Has("OnDisconnectedFromServer(19)"));
    EXPECT_TRUE(Pump({&b}, [&] { return b.recorder.Has("OnDisconnectedFromServer(19)"); }));
    EXPECT_EQ(b.manager.GetRole(), NetworkManager::kNotConnected);
}

TEST_F(NetworkManagerTest, LeavingPlayerIsAnnouncedAndNumberingContinues)
{
    Join(a);
    a.manager.Disconnect(200, true);
    ASSERT_TRUE(Pump({&server}, [&] { return server.recorder.Has("OnPlayerDisconnected(1)"); }));
    EXPECT_EQ(server.manager.GetPlayerCount(), 0);
    Join(b);
    EXPECT_EQ(b.manager.GetPlayerID(), 2);
}

TEST_F(NetworkManagerTest, ObservedStatesConvergeOnClients)
{
    const NetworkViewID cube = NetworkViewID::Scene(2), animated = NetworkViewID::Scene(3);
    TransformSource serverCube, clientCube;
    AnimationSource serverAnimation, clientAnimation;
    server.manager.AddView(cube, 0, &serverCube);
    server.manager.AddView(animated, 0, &serverAnimation);
    a.manager.AddView(cube, 0, &clientCube);
    a.manager.AddView(animated, 0, &clientAnimation);
    server.manager.SetSendRate(100);
    Join(a);

    serverCube.state.position[0] = 4;
    serverAnimation.states[1] = {true, 0.75f, 1.5f};
    ASSERT_TRUE(
        Pump({&server, &a}, [&] { return clientCube.state.position[0] == 4 && clientAnimation.states[1].enabled; }));
    EXPECT_FLOAT_EQ(clientAnimation.states[1].weight, 0.75f);
    // Later moves travel as deltas over the initial state.
    serverCube.state.position[1] = -2;
    serverAnimation.states[1].time = 2.0f;
    ASSERT_TRUE(Pump({&server, &a},
                     [&] { return clientCube.state.position[1] == -2 && clientAnimation.states[1].time == 2.0f; }));
    EXPECT_EQ(clientCube.state.position[0], 4);
}

// Each delta goes over the state the last receive kept, whichever way that
// one was read.
TEST_F(NetworkManagerTest, DeltasConvergeWhetherEachIsReadInPlaceOrThroughAPacker)
{
    const NetworkViewID cube = NetworkViewID::Scene(2);
    TransformSource serverCube;
    AlternatingTransformSource clientCube;
    server.manager.AddView(cube, 0, &serverCube);
    a.manager.AddView(cube, 0, &clientCube);
    server.manager.SetSendRate(100);
    Join(a);
    for (int move = 1; move <= 6; ++move)
    {
        SCOPED_TRACE(move);
        // One value a move, each on a value the last move left alone.
        serverCube.state.position[move % 3] = float(move);
        serverCube.state.scale[(move + 1) % 3] = float(move) * 0.5f;
        ASSERT_TRUE(Pump({&server, &a}, [&] {
            return std::memcmp(&clientCube.state, &serverCube.state, sizeof(TransformState)) == 0;
        }));
    }
    EXPECT_GE(clientCube.received, 6);
}

TEST_F(NetworkManagerTest, PlayerOutOfAViewsScopeGetsNoStateUntilBackInScope)
{
    const NetworkViewID cube = NetworkViewID::Scene(2);
    TransformSource serverCube, cubeOnA, cubeOnB;
    server.manager.AddView(cube, 0, &serverCube);
    a.manager.AddView(cube, 0, &cubeOnA);
    b.manager.AddView(cube, 0, &cubeOnB);
    server.manager.SetSendRate(100);
    Join(a);
    Join(b);
    const int playerB = b.manager.GetPlayerID();
    EXPECT_TRUE(server.manager.InScope(cube, playerB)); // in scope until taken out
    ASSERT_TRUE(server.manager.SetScope(cube, playerB, false));
    EXPECT_FALSE(server.manager.SetScope(cube, 99, false)); // no such player

    serverCube.state.position[0] = 4;
    ASSERT_TRUE(Pump({&server, &a, &b}, [&] { return cubeOnA.state.position[0] == 4; }));
    Pump({&server, &a, &b}, [] { return false; });
    EXPECT_EQ(cubeOnB.state.position[0], 0);

    // Re-registering the view (a changed setting) keeps its scope.
    server.manager.AddView(cube, 0, &serverCube);
    EXPECT_FALSE(server.manager.InScope(cube, playerB));
    ASSERT_TRUE(server.manager.SetScope(cube, playerB, true));
    ASSERT_TRUE(Pump({&server, &a, &b}, [&] { return cubeOnB.state.position[0] == 4; }));
}

TEST_F(NetworkManagerTest, ServerTakesStateOnlyFromTheViewsOwner)
{
    const NetworkViewID serverOwned = NetworkViewID::Scene(2);
    TransformSource onServer, onClient, mineOnServer, mine;
    server.manager.AddView(serverOwned, 0, &onServer);
    a.manager.AddView(serverOwned, 0, &onClient);
    server.manager.SetSendRate(100);
    a.manager.SetSendRate(100);
    Join(a);
    NetworkViewID clientOwned = NetworkViewID::Allocated(60); // in the client's first batch
    ASSERT_TRUE(a.manager.IsViewIDMine(clientOwned));
    server.manager.AddView(clientOwned, 0, &mineOnServer);
    a.manager.AddView(clientOwned, 0, &mine);

    // A forged complete state for the server's view.
    BitStream forged;
    forged.WriteUInt8(kNetTimestamp);
    forged.WriteUInt64(0);
    forged.WriteUInt8(kMsgInitialState);
    WriteNetworkViewID(forged, serverOwned);
    TransformState fake;
    fake.position[0] = 99;
    const std::vector<uint8_t> noBase;
    std::vector<uint8_t> ignored;
    StatePacker packer(forged, false, &noBase, &ignored);
    SerializeTransformState(packer, fake);
    ASSERT_TRUE(
        a.manager.GetPeer().Send(forged, NetReliability::kReliableOrdered, 0, a.manager.CopyPlayers().front().address));

    mine.state.position[2] = 7;
    ASSERT_TRUE(Pump({&server, &a}, [&] { return mineOnServer.state.position[2] == 7; }));
    EXPECT_EQ(onServer.state.position[0], 0);
}

TEST_F(NetworkManagerTest, InstantiateCreatesOnEveryPeerAndDestroyRemovesEverywhere)
{
    Join(a);
    const uint32_t guid[4] = {0xCAFE, 1, 2, 3};
    const float position[3] = {1, 2, 3}, rotation[4] = {0, 0, 0, 1};
    NetworkViewID id = a.manager.AllocateViewID();
    ASSERT_EQ(id, NetworkViewID::Allocated(50)); // the first of the client's batches
    ASSERT_TRUE(a.manager.NetworkInstantiate(guid, 255, position, rotation, {id}, 0));
    EXPECT_EQ(a.prefabs.objects, std::vector<NetworkViewID>{id});
    ASSERT_TRUE(Pump({&server, &a}, [&] { return server.prefabs.objects.size() == 1; }));
    EXPECT_EQ(server.prefabs.objects[0], id);
    EXPECT_EQ(server.prefabs.lastPosition[2], 3);

    Join(b); // a later player gets it from the buffer
    ASSERT_TRUE(Pump({&server, &a, &b}, [&] { return b.prefabs.objects.size() == 1; }));
    EXPECT_EQ(b.prefabs.objects[0], id);

    a.manager.NetworkDestroy(id);
    EXPECT_TRUE(a.prefabs.objects.empty());
    EXPECT_TRUE(Pump({&server, &a, &b}, [&] { return server.prefabs.objects.empty() && b.prefabs.objects.empty(); }));
    EXPECT_FALSE(b.manager.HasView(id));
}

TEST_F(NetworkManagerTest, DestroyedObjectIsNotCreatedForLaterPlayers)
{
    const uint32_t guid[4] = {0xCAFE, 1, 2, 3};
    const float position[3] = {1, 2, 3}, rotation[4] = {0, 0, 0, 1};
    Join(a);
    // One object made by the server, one by a client; each gets a buffered RPC.
    NetworkViewID byServer = server.manager.AllocateViewID(), byClient = a.manager.AllocateViewID();
    ASSERT_TRUE(server.manager.NetworkInstantiate(guid, 255, position, rotation, {byServer}, 0));
    ASSERT_TRUE(a.manager.NetworkInstantiate(guid, 255, position, rotation, {byClient}, 0));
    ASSERT_TRUE(Pump({&server, &a}, [&] { return server.prefabs.objects.size() == 2; }));
    ASSERT_TRUE(server.manager.SendScriptRPC("Shout", byClient, kRPCOthers | kRPCBuffered, Argument(4)));
    EXPECT_EQ(server.manager.GetRPCBufferSize(), 3u);

    server.manager.NetworkDestroy(byServer);
    a.manager.NetworkDestroy(byClient);
    ASSERT_TRUE(Pump({&server, &a}, [&] { return server.prefabs.objects.empty(); }));
    EXPECT_EQ(server.manager.GetRPCBufferSize(), 0u);

    Join(late);
    Pump({&server, &a, &late}, [] { return false; }); // give any buffered RPC time to arrive
    EXPECT_TRUE(late.prefabs.objects.empty());
    EXPECT_FALSE(late.recorder.Has("Shout[4 from 0]"));
}

TEST_F(NetworkManagerTest, ClientCannotDestroyAViewItDoesNotOwn)
{
    const uint32_t guid[4] = {0xCAFE, 1, 2, 3};
    const float position[3] = {1, 2, 3}, rotation[4] = {0, 0, 0, 1};
    Join(a);
    Join(b);
    const NetworkViewID byServer = server.manager.AllocateViewID();
    ASSERT_TRUE(server.manager.NetworkInstantiate(guid, 255, position, rotation, {byServer}, 0));
    ASSERT_TRUE(Pump({&server, &a, &b}, [&] { return a.prefabs.objects.size() == 1 && b.prefabs.objects.size() == 1; }));

    a.manager.NetworkDestroy(byServer);
    Pump({&server, &a, &b}, [] { return false; }); // give the destroy time to arrive
    EXPECT_EQ(server.prefabs.objects, std::vector<NetworkViewID>{byServer});
    EXPECT_EQ(b.prefabs.objects, std::vector<NetworkViewID>{byServer});
    EXPECT_EQ(server.manager.GetRPCBufferSize(), 1u); // later players still get it
}

TEST_F(NetworkManagerTest, ClientRunningLowOnViewIDsGetsAnotherBatch)
{
    Join(a);
    Join(b);
    // 100 IDs in two batches; the first use drops below the minimum.
    EXPECT_EQ(a.manager.AllocateViewID(), NetworkViewID::Allocated(50));
    ASSERT_TRUE(Pump({&server, &a}, [&] { return a.manager.GetViewIDAllocator().GetReceivedBatches().size() == 3; }));
    EXPECT_EQ(a.manager.GetViewIDAllocator().GetReceivedBatches().back(), 5); // after b's batches 3 and 4
    EXPECT_EQ(server.manager.FindViewIDOwner(NetworkViewID::Allocated(5 * 50)), 1);
}
