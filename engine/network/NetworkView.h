#pragma once

// The component that gives a game object a network identity: its view ID,
// group, the observed component whose state is synchronised and how. While
// enabled and active it is known to the network manager, which sends and
// applies its state and routes RPCs for its ID to its game object's scripts.

#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/Component.h"
#include "engine/network/NetworkManager.h"

#include <span>

namespace Orvex
{
class NetworkView : public Behaviour, public INetworkStateSource
{
    ORVEX_OBJECT_CLASS(NetworkView, Behaviour, kNetworkViewClassID)
public:
    NetworkView(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkView() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& viewID);
    int GetGroup() const { return m_Group; }
    void SetGroup(int group);
    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode);
    Component* GetObserved() const { return m_Observed.Get(); }
    void SetObserved(Component* observed);

    void SerializeState(StatePacker& packer, const NetworkMessageInfo& info) override;
    bool ReceiveStateInPlace(BitStream::Reader& reader, KeptState& kept, bool overEmpty,
                             const NetworkMessageInfo& info) override;

    // The enabled, active view with this ID, or null.
    static NetworkView* Find(const NetworkViewID& viewID);

    // Scene views of content being edited or built must have distinct scene
    // IDs: the next one is the highest scene ID among the views plus 1; an ID
    // that is no scene ID, is 0 or another view's is replaced by it.
    static NetworkViewID NextSceneViewID(std::span<NetworkView* const> views);
    static NetworkViewID ValidateSceneViewID(const NetworkView& view, const NetworkViewID& viewID,
                                             std::span<NetworkView* const> views);
    // A new view (zero ID) gets the next scene ID, any other one is validated.
    void AssignSceneViewID(std::span<NetworkView* const> views);
    // The views of one scene, in order (the data builder).
    static void AssignSceneViewIDs(std::span<NetworkView* const> views);

private:
    // The built-in kinds a received state goes to in place, known once per
    // observed object rather than asked of its class on every message.
    enum class ReceiveKind : uint8_t
    {
        kThroughPacker,
        kRigidbody,
        kTransform,
    };
    void Reregister();
    ReceiveKind ReceiveKindOf(Component& observed);

    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    int m_Group = 0;
    int m_StateSynchronization = NetworkManager::kSyncReliableDeltaCompressed;
    bool m_Registered = false;
    ReceiveKind m_ReceiveKind = ReceiveKind::kThroughPacker;
    int m_ReceiveKindFor = 0; // the observed object's instance ID it was chosen for
};

// Registers the class with the object model (module start).
void RegisterNetworkClasses();

// Calls the observed script's "OnSerializeNetworkView"; installed by the
// script side, null without scripts.
using SerializeNetworkViewHook = void (*)(NetworkView& view, Component& script, StatePacker& packer,
                                          const NetworkMessageInfo& info);
void SetSerializeNetworkViewHook(SerializeNetworkViewHook hook);

} // namespace Orvex
