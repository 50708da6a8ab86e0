#pragma once

// The scene side of network instantiation: the prefab map (a GUID names the
// same prefab on every peer), the clone with its network views given the
// sender's view IDs, "OnNetworkInstantiate" on its scripts, and the removal
// of a networked object.

#include "engine/core/object/PPtr.h"
#include "engine/network/NetworkManager.h"

#include <array>
#include <map>

namespace Orvex
{
class GameObject;
class Object;
class Transform;

class NetworkPrefabs : public INetworkPrefabs
{
public:
    using GUID = std::array<uint32_t, 4>;

    void Register(const GUID& guid, GameObject& prefab);
    // A saved entry: the prefab is loaded when it is first created.
    void Register(const GUID& guid, PPtr<GameObject> prefab);
    void Clear();
    // The GUID the prefab (a game object or one of its components) was registered under.
    bool FindGUID(const Object& prefab, GUID& guid, int& componentIndex) const;
    GameObject* FindPrefab(const GUID& guid) const;
    // Counts the network views of the prefab's hierarchy, in the order view IDs are given.
    static int CountViews(const GameObject& prefab);

    bool Instantiate(const uint32_t (&guid)[4], int componentIndex, const float (&position)[3],
                     const float (&rotation)[4], const std::vector<NetworkViewID>& viewIDs, int group,
                     const NetworkMessageInfo& info) override;
    void Destroy(const NetworkViewID& viewID) override;

    // The clone made by the last successful Instantiate.
    Object* GetLastInstantiated() const { return m_LastInstantiated.Get(); }

private:
    std::map<GUID, PPtr<GameObject>> m_AssetToPrefab;
    std::map<int, GUID> m_PrefabToAsset; // by the prefab's instance ID
    PPtr<Object> m_LastInstantiated;
};

// Gives the network views of the hierarchy the next IDs, components before
// children; remaining ends at -1 when there were fewer IDs than views.
void AssignViewIDs(Transform& transform, const NetworkViewID*& cursor, int& remaining);
// Runs "OnNetworkInstantiate" on every script of the hierarchy.
void CallNetworkInstantiate(Transform& transform, const NetworkMessageInfo& info);

} // namespace Orvex
