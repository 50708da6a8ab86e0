// Runs the NUnit tests of the managed network classes inside the engine's
// script host with the network module started. A native client manager in
// this process stands in for a second player on 127.0.0.1; probes connect
// it, pump both peers and read what it saw.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/network/MasterServerInterface.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/NetworkPrefabs.h"
#include "engine/network/NetworkView.h"
#include "engine/network/ObservedStates.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/network/tests/LoopbackMasterServer.h"
#include "engine/network/tests/NetworkTestSupport.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/scripthost/EngineScriptHost.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace Orvex
{
namespace
{
// Takes the transform state the server sends for one view.
struct WatchedTransform : INetworkStateSource
{
    TransformState state;
    void SerializeState(StatePacker& packer, const NetworkMessageInfo&) override
    {
        SerializeTransformState(packer, state);
    }
};

// Takes the rigidbody state the server sends for one view.
struct WatchedBody : INetworkStateSource
{
    RigidbodyStateRecord state;
    void SerializeState(StatePacker& packer, const NetworkMessageInfo&) override
    {
        SerializeRigidbodyState(packer, state);
    }
};

// One int each way, the state a test script serialises.
struct IntState : INetworkStateSource
{
    std::int32_t value = 0;
    void SerializeState(StatePacker& packer, const NetworkMessageInfo&) override { packer.Serialize(value); }
};

// The objects the server made on the client, each kept as its view IDs;
// destroying any view removes its whole object.
struct CreatedViews : INetworkPrefabs
{
    NetworkManager* manager = nullptr;
    std::vector<std::vector<NetworkViewID>> objects;
    bool Instantiate(const uint32_t (&)[4], int, const float (&)[3], const float (&)[4],
                     const std::vector<NetworkViewID>& viewIDs, int group, const NetworkMessageInfo&) override
    {
        for (const NetworkViewID& id : viewIDs)
            manager->AddView(id, group);
        objects.push_back(viewIDs);
        return true;
    }
    void Destroy(const NetworkViewID& viewID) override
    {
        std::erase_if(objects,
                      [&](const auto& views)
                      {
                          if (std::count(views.begin(), views.end(), viewID) == 0)
                              return false;
                          for (const NetworkViewID& id : views)
                              manager->RemoveView(id);
                          return true;
                      });
    }
    int ViewCount() const
    {
        size_t count = 0;
        for (const auto& views : objects)
            count += views.size();
        return int(count);
    }
};

struct Client
{
    NetworkManager manager;
    CreatedViews created;
    NoticeRecorder notices;
    WatchedTransform watched;
    WatchedBody body;
    IntState number;
};

std::unique_ptr<Client> s_Client;

// One round of both peers' updates; a short sleep lets datagrams arrive.
// A master server of the test's own, once a test asks for it.
std::unique_ptr<LoopbackMasterServer> s_Master;

std::int32_t StartMasterServer()
{
    if (!s_Master)
        s_Master = std::make_unique<LoopbackMasterServer>();
    return s_Master->Port();
}

void NetworkPump(std::int32_t rounds)
{
    for (std::int32_t i = 0; i < rounds; ++i)
    {
        // As the player loop does: the network manager, then the master-server interface.
        if (PlayerLoopHooks::Step update = GetPlayerLoopHooks().networkUpdate)
            update();
        if (s_Client)
            s_Client->manager.NetworkUpdate();
        if (s_Master)
            s_Master->Serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::int32_t ClientConnect(std::int32_t port, ScriptingStringPtr password)
{
    s_Client = std::make_unique<Client>();
    s_Client->manager.SetMessageSink(&s_Client->notices);
    s_Client->created.manager = &s_Client->manager;
    s_Client->manager.SetPrefabs(&s_Client->created);
    return s_Client->manager.ConnectToServer("127.0.0.1", std::uint16_t(port), ScriptingStringToStdString(password));
}

void ClientDisconnect()
{
    if (s_Client)
        s_Client->manager.Disconnect(100, true);
    NetworkPump(20);
    s_Client.reset();
}

std::int32_t ClientPlayerID()
{
    return s_Client ? s_Client->manager.GetPlayerID() : -1;
}

// The client's notices so far, one per line ("OnConnectedToServer").
ScriptingStringPtr ClientNotices()
{
    std::string text;
    if (s_Client)
        for (const std::string& event : s_Client->notices.events)
            text += event + "\n";
    return CreateScriptingStringFromStdString(text);
}

// The client calls a script RPC with one int argument on the server.
MonoBoolean ClientSendRPC(ScriptingStringPtr name, const ScriptViewID* view, std::int32_t value)
{
    if (!s_Client)
        return 0;
    const std::string rpc = ScriptingStringToStdString(name);
    s_Client->manager.RegisterScriptRPC(rpc);
    BitStream arguments;
    arguments.WriteInt32(value);
    return s_Client->manager.SendScriptRPC(rpc, FromScript(*view), kRPCServer, arguments) ? 1 : 0;
}

void ClientWatchView(const ScriptViewID* view)
{
    if (s_Client)
        s_Client->manager.AddView(FromScript(*view), 0, &s_Client->watched);
}

// A view of the client's int state: one the client owns sends it, another reads it.
void ClientShareInt(const ScriptViewID* view)
{
    if (s_Client)
        s_Client->manager.AddView(FromScript(*view), 0, &s_Client->number);
}

void ClientAllocateViewID(ScriptViewID* out)
{
    *out = ToScript(s_Client ? s_Client->manager.AllocateViewID() : NetworkViewID());
}

std::int32_t ClientGetInt()
{
    return s_Client ? s_Client->number.value : 0;
}

void ClientSetInt(std::int32_t value)
{
    if (s_Client)
        s_Client->number.value = value;
}

void ClientWatchBody(const ScriptViewID* view)
{
    if (s_Client)
        s_Client->manager.AddView(FromScript(*view), 0, &s_Client->body);
}

// The watched body's position (axes 0 to 2) and velocity (3 to 5) as the
// client last received them.
float ClientBodyValue(std::int32_t index)
{
    if (!s_Client || index < 0 || index >= 6)
        return 0.0f;
    const RigidbodyStateRecord& state = s_Client->body.state;
    return index < 3 ? state.position[index] : state.velocity[index - 3];
}

// The watched view's position as the client last received it.
float ClientWatchedPosition(std::int32_t axis)
{
    return s_Client && axis >= 0 && axis < 3 ? s_Client->watched.state.position[axis] : 0.0f;
}

// Makes the game object a prefab of network instantiation under a GUID of one word.
void RegisterNetworkPrefab(ScriptingObjectPtr prefab, std::int32_t word)
{
    if (NetworkPrefabs* prefabs = GetNetworkPrefabsIfExists())
        prefabs->Register({std::uint32_t(word), 0, 0, 0}, ScriptingObjectToObjectOrRaise<GameObject>(prefab));
}

std::int32_t ClientCreatedViews()
{
    return s_Client ? s_Client->created.ViewCount() : 0;
}

std::int32_t ServerPort()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    return manager != nullptr ? manager->GetExternalPort() : 0;
}

#define ORVEX_PROBE(fn)                                                                                                \
    monotest::InternalCall                                                                                             \
    {                                                                                                                  \
        "OrvexEngine.Tests.NetworkProbe::" #fn, reinterpret_cast<const void*>(&fn)                                     \
    }

const monotest::InternalCall kProbes[] = {
    ORVEX_PROBE(NetworkPump),           ORVEX_PROBE(ClientConnect),        ORVEX_PROBE(ClientDisconnect),
    ORVEX_PROBE(ClientPlayerID),        ORVEX_PROBE(ClientNotices),        ORVEX_PROBE(ServerPort),
    ORVEX_PROBE(ClientSendRPC),         ORVEX_PROBE(ClientWatchView),      ORVEX_PROBE(ClientWatchedPosition),
    ORVEX_PROBE(ClientShareInt),        ORVEX_PROBE(ClientAllocateViewID), ORVEX_PROBE(ClientGetInt),
    ORVEX_PROBE(ClientSetInt),          ORVEX_PROBE(ClientWatchBody),      ORVEX_PROBE(ClientBodyValue),
    ORVEX_PROBE(RegisterNetworkPrefab), ORVEX_PROBE(ClientCreatedViews),   ORVEX_PROBE(StartMasterServer),
};

} // namespace
} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterPlayerClassCallbacks, &RegisterNetworkClasses,
                      &RegisterPhysicsClassCallbacks});
    // Add the network and physics internal calls, registered when the runtime starts.
    StartNetworkModule();
    StartPhysicsModule();
    SetScriptServerBindHost("127.0.0.1");
    CreatePersistentManager();
    // Rigidbodies need the physics manager's scene.
    auto* physics = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
    SetManagerPtrInContext(kPhysicsManager, physics);
    physics->AwakeAfterLoad(kAwakeDefault);
    // The master-server interface, as the player makes it with the global managers.
    SetManagerPtrInContext(kMasterServerInterface, CreateGameManagerFromCode(kMasterServerInterfaceClassID));
    const engine_test::ScopedDataHome home;
    const int status =
        engine_test::RunHostedTests(home.Path() + "/Data", ORVEX_TEST_ENGINE_ASSEMBLY, kProbes, argc, argv);
    s_Client.reset();
    s_Master.reset();
    ShutdownNetworkModule();
    return status;
}
