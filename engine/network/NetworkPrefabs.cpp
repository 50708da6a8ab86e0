/*
 * Maps prefabs to asset GUIDs and back, and builds or destroys networked objects from them. Two
 * maps are kept in step: one turns a prefab or one of its components into a GUID and component
 * index, the other leads a received GUID back to the prefab. Instantiate then clones it, hands out
 * the view IDs, wakes the clones and notifies their scripts, in that order. The hierarchy walks
 * visit an object's own components before its children, and view IDs are matched to views by that
 * order alone.
 */
#include "engine/network/NetworkPrefabs.h"
#include "engine/core/scene/CloneObject.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/network/NetworkScriptRPC.h"
#include "engine/network/NetworkView.h"
#include "engine/network/internal/NetworkLog.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Component index that stands for the prefab itself rather than one of its components.
constexpr int kWholeGameObject = 255;

// Counts the same views that AssignViewIDs fills, so the result is the number of IDs a clone
// needs: a root with one view and two children with one each give 3.
int CountViewsIn(const Transform& transform)
{
    const GameObject& gameObject = transform.GetGameObject();
    int count = 0;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i); component && component->IsDerivedFrom(NetworkView::kClassID))
            ++count;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            count += CountViewsIn(*child);
    return count;
}
} // namespace

void NetworkPrefabs::Register(const GUID& guid, GameObject& prefab)
{
    Register(guid, PPtr<GameObject>(&prefab));
}

// Replaces whatever the GUID pointed to. A null prefab therefore just removes the registration.
void NetworkPrefabs::Register(const GUID& guid, PPtr<GameObject> prefab)
{
    if (auto old = m_AssetToPrefab.find(guid); old != m_AssetToPrefab.end())
    {
        // The old prefab's reverse entry is found through the forward one, so it must go first;
        // otherwise FindGUID would still return this GUID for the replaced prefab.
        m_PrefabToAsset.erase(old->second.GetInstanceID());
        m_AssetToPrefab.erase(old);
    }
    if (prefab.GetInstanceID() == 0)
        return;
    m_AssetToPrefab[guid] = prefab;
    m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

void NetworkPrefabs::Clear()
{
    m_AssetToPrefab.clear();
    m_PrefabToAsset.clear();
}

// For a component, the owning game object is looked up and the index is the component's position
// on it. On failure guid is left untouched, but componentIndex has already been written.
bool NetworkPrefabs::FindGUID(const Object& prefab, GUID& guid, int& componentIndex) const
{
    const GameObject* gameObject = nullptr;
    componentIndex = kWholeGameObject;
    if (prefab.IsDerivedFrom(GameObject::kClassID))
        gameObject = static_cast<const GameObject*>(&prefab);
    else if (prefab.IsDerivedFrom(Component::kClassID))
    {
        gameObject = static_cast<const Component&>(prefab).GetGameObjectPtr();
        for (int i = 0; gameObject && i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentAtIndex(i) == &prefab)
                componentIndex = i;
    }
    auto found = gameObject ? m_PrefabToAsset.find(gameObject->GetInstanceID()) : m_PrefabToAsset.end();
    if (found == m_PrefabToAsset.end())
        return false;
    guid = found->second;
    return true;
}

// Null means either an unknown GUID or a registered pointer that no longer resolves to an object.
GameObject* NetworkPrefabs::FindPrefab(const GUID& guid) const
{
    auto found = m_AssetToPrefab.find(guid);
    return found != m_AssetToPrefab.end() ? found->second.Get() : nullptr;
}

int NetworkPrefabs::CountViews(const GameObject& prefab)
{
    const Transform* root = prefab.QueryComponent<Transform>();
    return root ? CountViewsIn(*root) : 0;
}

bool NetworkPrefabs::Instantiate(const uint32_t (&guid)[4], int componentIndex, const float (&position)[3],
                                 const float (&rotation)[4], const std::vector<NetworkViewID>& viewIDs, int,
                                 const NetworkMessageInfo& info)
{
    const GUID key = {guid[0], guid[1], guid[2], guid[3]};
    // FindPrefab returns null in both cases, so the map is asked first to tell an unregistered
    // asset from one that does not resolve to a prefab.
    if (m_AssetToPrefab.find(key) == m_AssetToPrefab.end())
    {
        NET_ERROR("Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                  "project");
        return false;
    }
    GameObject* prefab = FindPrefab(key);
    if (prefab == nullptr)
    {
        NET_ERROR("Network.Instantiate sent component but found asset is not a prefab.");
        return false;
    }
    Object* source = prefab;
    if (componentIndex != kWholeGameObject)
    {
        // The index must fit this prefab's own component list: with three components, 0 to 2 are
        // accepted.
        if (componentIndex < 0 || componentIndex >= prefab->GetComponentCount())
        {
            NET_ERROR("Network.Instantiate component index is out of bounds.");
            return false;
        }
        source = prefab->GetComponentAtIndex(componentIndex);
    }

    // Collects the cloned objects so that waking them can wait until the view IDs are set.
    TempRemapTable created;
    Object* clone = InstantiateObjectWithTable(*source, Vector3f(position[0], position[1], position[2]),
                                               Quaternionf(rotation[0], rotation[1], rotation[2], rotation[3]),
                                               created);
    // The clone is of the same kind as the source, so for a component the walk below needs the
    // game object that owns it.
    GameObject* cloneObject = clone == nullptr            ? nullptr
                              : clone->IsDerivedFrom(GameObject::kClassID)   ? static_cast<GameObject*>(clone)
                              : clone->IsDerivedFrom(Component::kClassID)    ? static_cast<Component*>(clone)->GetGameObjectPtr()
                                                          : nullptr;
    Transform* root = cloneObject ? cloneObject->QueryComponent<Transform>() : nullptr;
    if (root == nullptr)
    {
        // The clones already exist at this point, so they are still woken although the call
        // reports failure.
        AwakeClonedObjects(created);
        return false;
    }
    const NetworkViewID* cursor = viewIDs.data();
    int remaining = int(viewIDs.size());
    AssignViewIDs(*root, cursor, remaining);
    // Zero means an exact fit. Three IDs for two views leave 1, and two IDs for three views end at
    // -1. Either mismatch is only logged, and the object is still created.
    if (remaining != 0)
        NET_ERROR("Network.Instantiate received non-matching number of view id's as contained in prefab");
    // Waking comes after the IDs, so the views already have them when they awake, and before the
    // script call, so the scripts are awake when notified.
    AwakeClonedObjects(created);
    CallNetworkInstantiate(*root, info);
    m_LastInstantiated = clone;
    return true;
}

// A view ID that is not found is ignored. Otherwise the whole game object holding the view is
// destroyed, not just the view.
void NetworkPrefabs::Destroy(const NetworkViewID& viewID)
{
    if (NetworkView* view = NetworkView::Find(viewID))
        DestroyObjectHighLevel(view->GetGameObjectPtr());
}

// The cursor and the remaining count are references shared by the whole recursion, so each child
// goes on where the previous subtree stopped.
void AssignViewIDs(Transform& transform, const NetworkViewID*& cursor, int& remaining)
{
    GameObject& gameObject = transform.GetGameObject();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !component->IsDerivedFrom(NetworkView::kClassID))
            continue;
        if (remaining <= 0)
        {
            // -1 marks that the IDs ran out; it ends the walk in the callers too and tells this
            // case apart from an exact fit.
            remaining = -1;
            return;
        }
        static_cast<NetworkView*>(component)->SetViewID(*cursor++);
        --remaining;
    }
    // Zero must not stop the walk: a later child may still hold a view, and only reaching it shows
    // that there were too few IDs.
    for (int i = 0; i < transform.GetChildrenCount() && remaining >= 0; ++i)
        if (Transform* child = transform.GetChild(i))
            AssignViewIDs(*child, cursor, remaining);
}

void CallNetworkInstantiate(Transform& transform, const NetworkMessageInfo& info)
{
    GameObject& gameObject = transform.GetGameObject();
    // The scripts get the sender and timestamp, but a zero view ID in place of the one in info.
    const NetworkMessageInfo message{info.senderPlayerID, info.timestamp, NetworkViewID()};
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !component->IsDerivedFrom(kMonoBehaviourClassID))
            continue;
        auto& script = static_cast<MonoBehaviour&>(*component);
        // A component without a script instance is logged and skipped; the remaining scripts and
        // children still get their call.
        if (script.GetInstance() == nullptr)
        {
            NET_ERROR("Network instantiated object, %s, has a missing script component attached", gameObject.GetName());
            continue;
        }
        if (ScriptingMethod* method = script.GetCachedMethod(kScriptNetworkInstantiate))
        {
            // The message has no arguments, so each method is given its own empty stream.
            BitStream empty;
            InvokeRPCMethod(script, *method, empty, message);
        }
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CallNetworkInstantiate(*child, info);
}

} // namespace Orvex
