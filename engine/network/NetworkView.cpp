/*
 * Ties a component to a network view ID and moves that component's state to and from the stream.
 * Awake views stand in one list, used to hand out scene IDs; registered views stand in a map from
 * ID to view, used by Find. A view can be in the first without being in the second. State goes
 * through SerializeState in both directions, or through ReceiveStateInPlace for arriving
 * transforms and rigid bodies. The manager learns the ID, group and synchronization mode only at
 * registration, so their setters take a registered view out and put it back.
 */
#include "engine/network/NetworkView.h"

#include "engine/core/GlobalModeFlag.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/network/AnimationStateNetworkProvider.h"
#include "engine/network/MasterServerInterface.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/ObservedStates.h"
#include "engine/network/internal/NetworkLog.h"
#include "engine/player/InstalledInterfaces.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Orvex
{
namespace
{
struct ViewIDLess
{
    bool operator()(const NetworkViewID& a, const NetworkViewID& b) const
    {
        // The level prefix is part of the key, so the same number under two prefixes makes two
        // separate entries.
        return std::tie(a.type, a.id, a.levelPrefix) < std::tie(b.type, b.id, b.levelPrefix);
    }
};

std::map<NetworkViewID, NetworkView*, ViewIDLess>& Registry()
{
    static std::map<NetworkViewID, NetworkView*, ViewIDLess> views;
    return views;
}

// Every awake view (main thread), for the scene view-ID checks.
std::vector<NetworkView*>& AwakeViews()
{
    static std::vector<NetworkView*> views;
    return views;
}

SerializeNetworkViewHook s_SerializeHook = nullptr;

void ApplyTransformState(Transform& transform, const TransformState& state)
{
    transform.SetLocalPositionIfChanged(Vector3f(state.position[0], state.position[1], state.position[2]));
    transform.SetLocalRotationIfChanged(
        Quaternionf(state.rotation[0], state.rotation[1], state.rotation[2], state.rotation[3]));
    transform.SetLocalScaleIfChanged(Vector3f(state.scale[0], state.scale[1], state.scale[2]));
    // Renderers and colliders follow only once told.
    transform.SendPendingChanges();
}

void SerializeTransform(Transform& transform, StatePacker& packer)
{
    TransformState state;
    if (packer.IsWriting())
    {
        const Vector3f& p = transform.GetLocalPosition();
        const Quaternionf& q = transform.GetLocalRotation();
        const Vector3f& s = transform.GetLocalScale();
        state = {{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {s.x, s.y, s.z}};
    }
    SerializeTransformState(packer, state);
    // The values stay in the local record until this test, so a failed read leaves the transform
    // as it was.
    if (packer.IsReading() && packer.ReadOK())
        ApplyTransformState(transform, state);
}

void ApplyRigidbodyState(IPhysics& physics, Object& body, const RigidbodyStateRecord& record)
{
    const float* p = record.position;
    const float* q = record.rotation;
    const float* v = record.velocity;
    const float* w = record.angularVelocity;
    physics.SetRigidbodyState(reinterpret_cast<Rigidbody&>(body),
                              {Vector3f(p[0], p[1], p[2]), Quaternionf(q[0], q[1], q[2], q[3]),
                               Vector3f(v[0], v[1], v[2]), Vector3f(w[0], w[1], w[2])});
}

// Through the physics module's interface; nothing moves without it.
void SerializeRigidbody(Object& body, StatePacker& packer)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // Rigidbody is known here only by name; it derives from Object alone.
    auto& rigidbody = reinterpret_cast<Rigidbody&>(body);
    RigidbodyStateRecord record;
    if (packer.IsWriting())
    {
        RigidbodyState state;
        physics->GetRigidbodyState(rigidbody, state);
        record = {{state.position.x, state.position.y, state.position.z},
                  {state.rotation.x, state.rotation.y, state.rotation.z, state.rotation.w},
                  {state.velocity.x, state.velocity.y, state.velocity.z},
                  {state.angularVelocity.x, state.angularVelocity.y, state.angularVelocity.z}};
    }
    SerializeRigidbodyState(packer, record);
    // As with transforms, a failed read must not reach the body.
    if (packer.IsReading() && packer.ReadOK())
        ApplyRigidbodyState(*physics, body, record);
}
} // namespace

NetworkView::NetworkView(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

NetworkView::~NetworkView()
{
    // The map and the awake list hold plain pointers, so a destroyed view has to leave both, or
    // Find and the ID checks would reach freed memory.
    RemoveFromManager();
    std::vector<NetworkView*>& awake = AwakeViews();
    awake.erase(std::remove(awake.begin(), awake.end(), this), awake.end());
}

// The group and the registration flag are not transferred, so a loaded view does not get them from
// its data.
template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", 16);
}

ORVEX_IMPLEMENT_CLASS(NetworkView)

void NetworkView::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    std::vector<NetworkView*>& awake = AwakeViews();
    // Waking can happen again for the same view; the search keeps it from being listed twice.
    if (std::find(awake.begin(), awake.end(), this) == awake.end())
        awake.push_back(this);
    // Only while content is edited or built: a playing world keeps the IDs its peers agreed on.
    if (GetGlobalModeFlag() == 0 && GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy())
        AssignSceneViewID(awake);
    // A scene view loaded from a file takes the level prefix of the level
    // being loaded (the prefix is not saved).
    const NetworkManager* manager = GetNetworkManagerIfExists();
    if ((mode & kAwakeFromFile) != 0 && m_ViewID.IsScene() && manager != nullptr &&
        m_ViewID.levelPrefix != uint32_t(manager->GetLevelPrefix()))
    {
        NetworkViewID prefixed = m_ViewID;
        prefixed.levelPrefix = uint32_t(manager->GetLevelPrefix());
        // A plain assignment would not do for a registered view, which has to leave the map and
        // the manager under its old ID first.
        SetViewID(prefixed);
    }
    if (m_Observed.Get() == nullptr)
        Reset();
}

NetworkViewID NetworkView::NextSceneViewID(std::span<NetworkView* const> views)
{
    // Starting at zero makes the first scene ID 1, which keeps 0 free as the invalid number. With
    // scene views 3 and 7 the result is 8; gaps are not filled, and views with other kinds of ID
    // are passed over.
    uint32_t highest = 0;
    for (const NetworkView* view : views)
        if (view != nullptr && view->m_ViewID.IsScene())
            highest = std::max(highest, view->m_ViewID.id);
    return NetworkViewID::Scene(highest + 1);
}

NetworkViewID NetworkView::ValidateSceneViewID(const NetworkView& view, const NetworkViewID& viewID,
                                               std::span<NetworkView* const> views)
{
    // The view is normally in the list itself, so it must be left out of the comparison or its own
    // ID would count as taken.
    const bool taken = std::any_of(views.begin(), views.end(),
                                   [&](const NetworkView* other)
                                   { return other != nullptr && other != &view && other->m_ViewID == viewID; });
    // An ID that is not a scene ID, has the number 0 or is held by another view is replaced;
    // otherwise the view keeps what it has.
    if (viewID.IsScene() && viewID.id != 0 && !taken)
        return viewID;
    NetworkLogLine(false, "Fixing invalid scene view ID %s", viewID.ToString().c_str());
    return NextSceneViewID(views);
}

void NetworkView::AssignSceneViewID(std::span<NetworkView* const> views)
{
    NetworkViewID viewID;
    if (m_ViewID.IsZero())
    {
        const NetworkManager* manager = GetNetworkManagerIfExists();
        if (manager != nullptr && manager->GetDebugLevel() >= 1)
            NetworkLogLine(false, "Allocating scene view ID to new object");
        viewID = NextSceneViewID(views);
    }
    else
        viewID = ValidateSceneViewID(*this, m_ViewID, views);
    // An unchanged ID is not set again, which spares a registered view a needless removal and
    // return.
    if (viewID != m_ViewID)
        SetViewID(viewID);
}

void NetworkView::AssignSceneViewIDs(std::span<NetworkView* const> views)
{
    // Each new ID is stored before the next view is checked. With IDs 5, 5 and 7, the first view
    // moves to 8, and the second then finds 5 free and keeps it.
    for (NetworkView* view : views)
        if (view != nullptr)
            view->AssignSceneViewID(views);
}

void NetworkView::Reset()
{
    // Only an empty reference is filled, so a component chosen earlier is kept. A view without a
    // game object goes on observing nothing.
    if (m_Observed.Get() == nullptr && GetGameObjectPtr() != nullptr)
        m_Observed = GetGameObject().QueryComponent<Transform>();
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    // A view with a zero ID stays unregistered for now; SetViewID tries again once it is given a
    // real one.
    if (m_Registered || manager == nullptr || m_ViewID.IsZero())
        return;
    auto [it, added] = Registry().emplace(m_ViewID, this);
    // The flag stays false for the second view, so its later removal cannot erase the entry that
    // belongs to the first.
    if (!added)
    {
        NET_ERROR("Two network views share the view ID '%s'; the second one is ignored", m_ViewID.ToString().c_str());
        return;
    }
    manager->AddView(m_ViewID, m_Group, this, m_StateSynchronization);
    m_Registered = true;
}

void NetworkView::RemoveFromManager()
{
    if (!m_Registered)
        return;
    m_Registered = false;
    // Erases by the current ID, so the ID must not change while the view is registered. The map
    // entry goes even when the manager no longer exists.
    Registry().erase(m_ViewID);
    if (NetworkManager* manager = GetNetworkManagerIfExists())
        manager->RemoveView(m_ViewID);
}

void NetworkView::Reregister()
{
    // An unregistered view needs nothing here, as AddToManager will pass the current values when
    // it runs.
    if (!m_Registered)
        return;
    RemoveFromManager();
    AddToManager();
}

void NetworkView::SetViewID(const NetworkViewID& viewID)
{
    NetworkManager* manager = GetNetworkManagerIfExists();
    if (manager != nullptr && manager->GetDebugLevel() >= 2)
        NetworkLogLine(false, "Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
                       viewID.ToString().c_str());
    // Noted before the removal, which clears the flag.
    const bool wasRegistered = m_Registered;
    // Has to come before the assignment, because the removal looks the view up under the old ID.
    RemoveFromManager();
    m_ViewID = viewID;
    // The second test admits a view that AddToManager had turned away earlier, for example because
    // its ID was zero.
    if (wasRegistered || IsAddedToManager())
        AddToManager();
}

void NetworkView::SetGroup(int group)
{
    m_Group = group;
    Reregister();
}

void NetworkView::SetStateSynchronization(int mode)
{
    m_StateSynchronization = mode;
    Reregister();
}

void NetworkView::SetObserved(Component* observed)
{
    // No new registration is needed: the manager is not given the observed component, and
    // ReceiveKindOf notices the change by its instance ID.
    m_Observed = observed;
}

void NetworkView::SerializeState(StatePacker& packer, const NetworkMessageInfo& info)
{
    Component* observed = m_Observed.Get();
    // Nothing is written or read in this case, nor for a component of a class that is not handled
    // below.
    if (observed == nullptr)
        return;
    if (observed->IsDerivedFrom(kRigidbodyClassID))
        SerializeRigidbody(*observed, packer);
    else if (observed->IsDerivedFrom(kTransformClassID))
        SerializeTransform(static_cast<Transform&>(*observed), packer);
    else if (observed->IsDerivedFrom(kAnimationClassID))
        SerializeObservedAnimation(*observed, packer);
    else if (observed->IsDerivedFrom(kMonoBehaviourClassID) && s_SerializeHook != nullptr)
        s_SerializeHook(*this, *observed, packer, info);
}

NetworkView::ReceiveKind NetworkView::ReceiveKindOf(Component& observed)
{
    const int id = observed.GetInstanceID();
    // The class tests run only when the observed component has changed since the last call;
    // otherwise the kind found then is reused.
    if (m_ReceiveKindFor == id) [[likely]]
        return m_ReceiveKind;
    m_ReceiveKindFor = id;
    m_ReceiveKind = observed.IsDerivedFrom(kRigidbodyClassID)   ? ReceiveKind::kRigidbody
                    : observed.IsDerivedFrom(kTransformClassID) ? ReceiveKind::kTransform
                                                                : ReceiveKind::kThroughPacker;
    return m_ReceiveKind;
}

bool NetworkView::ReceiveStateInPlace(BitStream::Reader& reader, KeptState& kept, bool overEmpty,
                                      const NetworkMessageInfo&)
{
    Component* observed = m_Observed.Get();
    if (observed == nullptr)
        return false;
    switch (ReceiveKindOf(*observed))
    {
    case ReceiveKind::kRigidbody:
    {
        IPhysics* physics = GetIPhysics();
        RigidbodyStateRecord record;
        // Physics is tested first, so without it the reader is left untouched. The body is changed
        // only after the whole record has been received.
        if (physics == nullptr || !ReceiveRigidbodyStateInPlace(reader, kept, overEmpty, record))
            return false;
        ApplyRigidbodyState(*physics, *observed, record);
        return true;
    }
    case ReceiveKind::kTransform:
    {
        TransformState state;
        if (!ReceiveTransformStateInPlace(reader, kept, overEmpty, state))
            return false;
        ApplyTransformState(static_cast<Transform&>(*observed), state);
        return true;
    }
    case ReceiveKind::kThroughPacker:
        // Animations, scripts and other classes have no in-place form; the reader has not been
        // touched when false is returned for them.
        break;
    }
    return false;
}

NetworkView* NetworkView::Find(const NetworkViewID& viewID)
{
    // Sees registered views only, so one that is awake but was refused by AddToManager is not
    // found.
    auto it = Registry().find(viewID);
    return it != Registry().end() ? it->second : nullptr;
}

void SetSerializeNetworkViewHook(SerializeNetworkViewHook hook)
{
    // There is a single hook for all views. With null, SerializeState skips observed scripts while
    // the built-in kinds go on working.
    s_SerializeHook = hook;
}

void RegisterNetworkClasses()
{
    RegisterClassWithCallbacks<NetworkManager>();
    RegisterClassWithCallbacks<NetworkView>();
    RegisterClassWithCallbacks<MasterServerInterface>();
}

} // namespace Orvex
