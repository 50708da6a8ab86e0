/*
 * Keeps a game object's component list, its activity state and its place in the tagged or untagged
 * active list in step with one another. Each list entry pairs a class ID with a component
 * reference, so type queries and message delivery can pass over entries by ID without resolving
 * them. An activation change walks the transform children, recomputes the cached state of each
 * game object, and gathers newly active components for one awake pass after the walk. Consistency
 * checking first weeds out entries that cannot be used, then settles which transform the game
 * object keeps.
 */
#include "engine/core/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"

#include <string>

namespace Orvex
{
namespace
{
// Null until CreateActiveLists runs, and null again after CleanupClass. A game object's node is in
// at most one of the two lists, and in neither while it is inactive.
IntrusiveList<GameObject>* gTaggedActive = nullptr;
IntrusiveList<GameObject>* gUntaggedActive = nullptr;

// Compares exact IDs, so a rect transform has to be named beside the plain one to count.
bool IsTransformClass(int classID)
{
    return classID == kTransformClassID || classID == kRectTransformClassID;
}

// Each list is tested on its own, so a repeat call leaves an existing list and its nodes alone.
void CreateActiveLists()
{
    if (gTaggedActive == nullptr)
        gTaggedActive = NewWithLabel<IntrusiveList<GameObject>>(kMemBaseObject);
    if (gUntaggedActive == nullptr)
        gUntaggedActive = NewWithLabel<IntrusiveList<GameObject>>(kMemBaseObject);
}

// The entry's instance ID without resolving it.
int EntryInstanceID(const GameObject::ComponentPair& entry)
{
    return entry.component.GetInstanceID();
}
} // namespace

// Creates the lists on demand, so it also works before InitializeClass.
IntrusiveList<GameObject>& GetTaggedActiveGameObjects()
{
    CreateActiveLists();
    return *gTaggedActive;
}

IntrusiveList<GameObject>& GetUntaggedActiveGameObjects()
{
    CreateActiveLists();
    return *gUntaggedActive;
}

void GameObject::InitializeClass()
{
    CreateActiveLists();
}

void GameObject::CleanupClass()
{
    DeleteWithLabel(gTaggedActive, kMemBaseObject); // unlinks every node
    DeleteWithLabel(gUntaggedActive, kMemBaseObject);
    // Without this reset the null tests in CreateActiveLists would take the freed lists for live
    // ones.
    gTaggedActive = gUntaggedActive = nullptr;
    DestroyMessageRegistry();
}

GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_ActiveListNode(this)
{
}

GameObject::~GameObject() = default; // the node unlinks itself, the name releases itself

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    // A duplicating transfer leaves the component list out, so reading a copy does not fill
    // m_Components here.
    if ((transfer.GetFlags() & kTransferDuplicate) == 0)
        transfer.Transfer(m_Components, "m_Component", kMetaHierarchyLink | kMetaStrongReference | kMetaInternalField);
    transfer.Transfer(m_Layer, "m_Layer");
    if constexpr (TransferFunction::kIsReading)
    {
        // Layers select bits of 32-bit masks everywhere they are used.
        if (m_Layer > 31)
        {
            ErrorStringObject("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                              GetInstanceID());
            // SetLayer can keep the previous layer when it refuses a value; here the bad value has
            // already overwritten it, so a stored 40 becomes 0.
            m_Layer = 0;
        }
    }
    // The name travels through a temporary string: filled from m_Name before the transfer when
    // writing, copied back under this object's memory label when reading.
    std::string name;
    if constexpr (!TransferFunction::kIsReading)
        name = m_Name.c_str();
    transfer.Transfer(name, "m_Name");
    if constexpr (TransferFunction::kIsReading)
        m_Name.Assign(name.c_str(), GetMemoryLabel());
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
}

ORVEX_IMPLEMENT_CLASS(GameObject)

void GameObject::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    UpdateWantedMessages();
    // Asks IsActiveInHierarchy, which fills the activity cache if it is still empty. From then on
    // ReevaluateActivation has a state to compare with.
    UpdateActiveListMembership();
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    m_Name.Assign(name, GetMemoryLabel());
}

void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags);
    // Components follow the game object's flags; AddComponentInternal gives the same flags to
    // those that join later.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->SetHideFlags(flags);
    }
}

// --- Component list ---------------------------------------------------------

int GameObject::GetComponentIndex(const Component* component) const
{
    // Returns the first match: a component listed at 1 and 3 yields 1, which is how
    // CheckConsistency recognises the entry at 3 as the extra one.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (GetComponentAtIndex(i) == component)
            return i;
    }
    return -1;
}

// The first entry with the ID decides. Null therefore means either that no entry matches or that
// the matching one does not resolve.
Component* GameObject::QueryComponentExactClassID(int classID) const
{
    for (const ComponentPair& entry : m_Components)
    {
        if (entry.classID == classID)
            return entry.component.Get();
    }
    return nullptr;
}

Component* GameObject::QueryComponentDerivedFrom(int classID) const
{
    for (const ComponentPair& entry : m_Components)
    {
        if (Object::IsDerivedFromClassID(entry.classID, classID))
            return entry.component.Get();
    }
    return nullptr;
}

Transform* GameObject::QueryTransform() const
{
    for (const ComponentPair& entry : m_Components)
    {
        // The cast trusts the entry's class ID, which is one reason CheckConsistency drops entries
        // whose component is not of the listed class.
        if (IsTransformClass(entry.classID))
            return static_cast<Transform*>(entry.component.Get());
    }
    return nullptr;
}

// Counts entries, not resolved components, so one that would resolve to null is included.
int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Components)
        count += Object::IsDerivedFromClassID(entry.classID, classID) ? 1 : 0;
    return count;
}

// Only links the two sides: no awake, no hide flags, no message. The wanted-message mask stays as
// it was until UpdateWantedMessages next runs, for instance from AwakeAfterLoad.
void GameObject::AppendComponentEntry(Component& component)
{
    ComponentPair entry;
    entry.classID = component.GetCachedClassID();
    entry.component = &component;
    m_Components.push_back(entry);
    component.SetGameObjectInternal(this);
}

// The entry and the back pointer are in place before the awake, so the component can reach its
// game object and siblings from there. It is also listed by the time kDidAddComponent goes out, so
// it can receive the message about itself.
void GameObject::AddComponentInternal(Component& component)
{
    ComponentPair entry;
    entry.classID = component.GetCachedClassID();
    entry.component = &component;
    m_Components.push_back(entry);
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    component.AwakeAfterLoad(IsActiveInHierarchy() ? kAwakeActivated : kAwakeDefault);
    MessageData data = MessageData::ObjectOf(&component, kComponentClassID);
    SendMessageAny(kDidAddComponent, data);
    UpdateWantedMessages();
}

// Erases the entry only; the component's back pointer is left to the caller. Later entries move
// down by one, so loops that remove must not advance their index afterwards.
void GameObject::RemoveEntryAt(int index)
{
    m_Components.erase(m_Components.begin() + index);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    // Resolved before the erase, since the index then names the next entry or none. The component
    // is unlinked, not destroyed, and the index must be valid.
    Component* component = GetComponentAtIndex(index);
    RemoveEntryAt(index);
    if (component)
        component->SetGameObjectInternal(nullptr);
    UpdateWantedMessages();
}

// --- Activation ---------------------------------------------------------------

bool GameObject::IsActiveInHierarchy() const
{
    // The cache has three states: not computed, 0 and 1. A computed value is returned as it
    // stands, so whoever changes the own flag or the parent must have it recomputed.
    if (m_ActiveInHierarchyCache != kActiveNotComputed)
        return m_ActiveInHierarchyCache != 0;
    // Persistent objects count as inactive whatever their flag says. For others the own flag comes
    // first and the parent can only lower it: flag on under an inactive parent gives 1 here, then
    // 0 below.
    m_ActiveInHierarchyCache = m_IsActive && !IsPersistent() ? 1 : 0;
    if (m_ActiveInHierarchyCache == 1)
    {
        Transform* transform = QueryTransform();
        Transform* parent = transform ? transform->GetParent() : nullptr;
        GameObject* parentObject = parent ? parent->GetGameObjectPtr() : nullptr;
        if (parentObject)
            m_ActiveInHierarchyCache = parentObject->IsActiveInHierarchy() ? 1 : 0;
    }
    return m_ActiveInHierarchyCache != 0;
}

void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    AwakeFromLoadQueue queue(kMemBaseObject);
    ActivateAwakeRecursivelyInternal(operation, queue);
    // Awakes run after the whole walk, when every visited game object has its new state and
    // m_IsActivating is cleared again, so awake code may itself change activation.
    queue.AwakeInQueueOrder(kAwakeActivated);
}

void GameObject::ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue)
{
    // Stops a component that is being deactivated from starting a second walk over the same game
    // object while its list is being iterated.
    if (m_IsActivating)
    {
        ErrorStringObject("GameObject is already being activated or deactivated.", GetInstanceID());
        return;
    }
    m_IsActivating = true;

    bool changed;
    bool active;
    if (m_ActiveInHierarchyCache == kActiveNotComputed)
    {
        active = IsActiveInHierarchy();
        // With no earlier state to compare, the first computation counts as a change even when the
        // result is inactive, so components get either an awake or a Deactivate.
        changed = true;
    }
    else
    {
        const bool wasActive = m_ActiveInHierarchyCache != 0;
        // Must be cleared first, or IsActiveInHierarchy would return the old value. It also has to
        // be settled before the children are visited, because each child reads its parent's cache.
        // A child whose own flag is off goes from 0 to 0 when its parent is switched on, so its
        // components are left alone.
        m_ActiveInHierarchyCache = kActiveNotComputed;
        active = IsActiveInHierarchy();
        changed = active != wasActive;
    }

    // Children first, whether or not this game object changed.
    if (Transform* transform = QueryTransform())
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChild(i);
            if (GameObject* childObject = child ? child->GetGameObjectPtr() : nullptr)
                childObject->ActivateAwakeRecursivelyInternal(operation, queue);
        }
    }

    if (changed)
    {
        for (int i = 0; i < GetComponentCount(); ++i)
        {
            Component* component = GetComponentAtIndex(i);
            if (component == nullptr)
                continue;
            if (active)
            {
                component->SetGameObjectInternal(this);
                queue.Add(*component);
            }
            else
            {
                component->Deactivate(operation);
            }
        }
        if (active)
            UpdateActiveListMembership();
        else
            m_ActiveListNode.RemoveFromList();
    }
    m_IsActivating = false;
}

// Under an inactive parent the flag is set but the state stays 0, so no component is awakened;
// that happens when a later walk from the parent reaches this game object.
void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    m_IsActive = true;
    ActivateAwakeRecursively(kDeactivateNormal);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    // Asked before the flag is cleared, so the cache holds 1 and the walk sees a change from 1 to
    // 0. If the game object is already inactive, clearing the flag cannot alter the effective
    // state of anything below it, and no walk is needed.
    if (IsActiveInHierarchy())
    {
        m_IsActive = false;
        ActivateAwakeRecursively(operation);
    }
    else
    {
        m_IsActive = false;
    }
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kDeactivateNormal);
}

// Writes flags only; caches, components and active lists stay as they were until an activation
// walk follows.
void GameObject::SetActiveFlagRecursively(bool active)
{
    if (Transform* transform = QueryTransform())
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChild(i);
            if (GameObject* childObject = child ? child->GetGameObjectPtr() : nullptr)
                childObject->SetActiveFlagRecursively(active);
        }
    }
    m_IsActive = active;
}

void GameObject::SetActiveRecursively(bool active)
{
    // All flags are set before the single walk, so a parent and child that were both off go from 0
    // to 1 together and their components share one awake queue.
    SetActiveFlagRecursively(active);
    ActivateAwakeRecursively(kDeactivateNormal);
}

void GameObject::ReevaluateActivation()
{
    // An empty cache needs no walk: the next query computes it from the current parent.
    if (m_ActiveInHierarchyCache != kActiveNotComputed)
        ActivateAwakeRecursively(kDeactivateNormal);
}

void GameObject::WillDestroyGameObject()
{
    // Set before the components are told, so an UpdateWantedMessages call during teardown, such as
    // the one in RemoveComponentAtIndex, clears the mask and returns without notifying the
    // remaining components.
    m_IsDestroying = true;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->WillDestroyComponent();
    }
}

// --- Properties -----------------------------------------------------------------

void GameObject::SetLayer(unsigned layer)
{
    // The parameter is unsigned, so a caller's -1 arrives as a huge value and is refused too. A
    // refusal keeps the old layer and sends no message.
    if (layer > 31)
    {
        ErrorStringObject("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                          GetInstanceID());
        return;
    }
    m_Layer = layer;
    MessageData empty;
    SendMessageAny(kLayersChanged, empty);
}

void GameObject::SetTag(std::uint16_t tag)
{
    m_Tag = tag;
    // Moves the node between the lists before the message goes out, so handlers find the game
    // object under its new tag.
    UpdateActiveListMembership();
    MessageData empty;
    SendMessageAny(kLayersChanged, empty);
}

void GameObject::UpdateWantedMessages()
{
    const std::uint32_t old = m_WantedMessages;
    // The mask is the union of what the components want: 0b0011 and 0b0100 give 0b0111. It is
    // rebuilt from zero because a removed component's bits may still be wanted by another.
    m_WantedMessages = 0;
    if (m_IsDestroying)
        return;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            m_WantedMessages |= static_cast<std::uint32_t>(component->QueryWantedMessages());
    }
    // Components hear about the mask only when it differs from the old one.
    if (m_WantedMessages == old)
        return;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->WantedMessagesChanged(static_cast<int>(m_WantedMessages));
    }
}

void GameObject::UpdateActiveListMembership()
{
    // Unlinking first lets this be called in any state: the node never sits in both lists, and an
    // inactive game object ends up in neither.
    m_ActiveListNode.RemoveFromList();
    if (!IsActiveInHierarchy())
        return;
    if (m_Tag != 0)
        GetTaggedActiveGameObjects().PushBack(m_ActiveListNode);
    else
        GetUntaggedActiveGameObjects().PushBack(m_ActiveListNode);
}

// --- Messages -------------------------------------------------------------------

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    const MessageHandler& handler = GetMessageHandler();
    const int messageID = message.messageID;
    // The length is read again after every delivery: handlers may add components.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        // The entry's class ID picks the handler, and entries whose class has none for this
        // message are not resolved. The same data object is passed to each handler in turn, so one
        // can see what an earlier one wrote.
        const int classID = m_Components[i].classID;
        if (!handler.HasMessageCallback(classID, messageID))
            continue;
        if (Component* component = GetComponentAtIndex(i))
            handler.HandleMessage(component, classID, messageID, data);
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const MessageHandler& handler = GetMessageHandler();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const int classID = m_Components[i].classID;
        if (!handler.HasMessageCallback(classID, message.messageID))
            continue;
        Component* component = GetComponentAtIndex(i);
        // A registered callback is not enough; the handler is also asked about this particular
        // component, and the first yes ends the search.
        if (component && handler.WillHandleMessage(component, classID, message.messageID))
            return true;
    }
    return false;
}

// --- Consistency ------------------------------------------------------------------

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    // First pass: drops entries by instance ID alone, before anything is resolved. The index
    // advances only when the entry stays, since a removal brings the next entry into the same
    // slot.
    for (int i = 0; i < GetComponentCount();)
    {
        const int instanceID = EntryInstanceID(m_Components[i]);
        if (!IsObjectAvailable(instanceID))
        {
            const std::string message =
                LogFormat("Component %s could not be loaded when loading game object. Cleaning up!",
                          Object::ClassIDToString(m_Components[i].classID).c_str());
            ErrorStringObject(message.c_str(), GetInstanceID());
            RemoveEntryAt(i);
            continue;
        }
        ++i;
    }
    // Resolves the remaining entries before the checks below judge any of them; the results are
    // not needed here.
    for (int i = 0; i < GetComponentCount(); ++i)
        GetComponentAtIndex(i);

    // The order of the tests matters. Null comes first because the others use the component, and
    // the class check precedes the owner repair so that a component of the wrong class is not
    // adopted.
    for (int i = 0; i < GetComponentCount();)
    {
        Component* component = GetComponentAtIndex(i);
        if (component == nullptr)
        {
            const std::string message =
                "Failed to load component (" + Object::ClassIDToString(m_Components[i].classID) + ")! Removing it!";
            ErrorStringObject(message.c_str(), GetInstanceID());
            RemoveEntryAt(i);
            continue;
        }
        if (GetComponentIndex(component) < i)
        {
            // One entry per component: a second would make this game object
            // own it twice, and the transform repair below destroy it.
            const std::string message =
                "Component (" + component->GetClassName() + ") is listed more than once. Removing the extra entry!";
            ErrorStringObject(message.c_str(), GetInstanceID());
            RemoveEntryAt(i);
            continue;
        }
        GameObject* owner = component->GetGameObjectPtr();
        if (!component->IsDerivedFrom(m_Components[i].classID))
        {
            // Messages and queries take the slot's class for the component's own.
            RefuseMismatchedEntry(i, *component);
            continue;
        }
        if (owner == nullptr)
        {
            const std::string message =
                "Component (" + component->GetClassName() + ") has a broken GameObject reference. Fixing!";
            ErrorStringObject(message.c_str(), GetInstanceID());
            component->SetGameObjectInternal(this);
        }
        else if (owner != this)
        {
            // The component belongs to another game object, so only the entry goes and its back
            // pointer stays with that owner.
            const std::string message = "Failed to load component (" + component->GetClassName() + ")! Removing it!";
            ErrorStringObject(message.c_str(), GetInstanceID());
            component->SetHideFlags(13);
            RemoveEntryAt(i);
            continue;
        }
        ++i;
    }
    EnsureSingleTransform(false, false);
}

void GameObject::RefuseMismatchedEntry(int index, Component& component)
{
    // Built before the removal, because it reads the class ID from the entry about to go. The
    // search below in turn needs the entry gone: a component still found is listed elsewhere under
    // another entry and keeps its owner.
    const std::string message =
        "Failed to load component (" + Object::ClassIDToString(m_Components[index].classID) + ")! Removing it!";
    ErrorStringObject(message.c_str(), GetInstanceID());
    RemoveEntryAt(index);
    // A component left claiming this game object without being listed would
    // keep its address past the game object's destruction.
    if (component.GetGameObjectPtr() == this && GetComponentIndex(&component) == -1)
    {
        component.SetHideFlags(13);
        component.SetGameObjectInternal(nullptr);
        // Left in the hierarchy, a transform without its game object is met by every walk of it.
        if (component.IsDerivedFrom(kTransformClassID))
            static_cast<Transform&>(component).DetachFromHierarchy();
    }
}

// Between two transforms of the same class the earlier stays. Between a plain and a rect transform
// the rect one stays, except that newerWins lets a plain one listed after a rect replace it. The
// survivor ends up in slot 0.
void GameObject::EnsureSingleTransform(bool newerWins, bool evenIfPersistent)
{
    int kept = -1;
    bool mergedOnce = false;
    for (int i = 0; i < GetComponentCount();)
    {
        if (!IsTransformClass(m_Components[i].classID))
        {
            ++i;
            continue;
        }
        if (kept < 0)
        {
            kept = i++;
            continue;
        }
        // Without evenIfPersistent, a persistent game object keeps its second transform and the
        // order of its entries.
        if (!evenIfPersistent && IsPersistent())
            return;
        auto* keptTransform = static_cast<Transform*>(GetComponentAtIndex(kept));
        auto* duplicate = static_cast<Transform*>(GetComponentAtIndex(i));
        if (duplicate == keptTransform)
        {
            // The same transform listed again is one transform, not a second to destroy.
            RemoveEntryAt(i);
            continue;
        }
        // Only the first merge of two classes copies position, rotation and scale. Later extras,
        // and extras of the same class, hand over just their hierarchy links.
        if (mergedOnce || m_Components[i].classID == m_Components[kept].classID)
        {
            // The links are moved before the loser is destroyed, so its children already hang
            // under the survivor, and its entry is erased so the list does not refer to a
            // destroyed object.
            if (duplicate && keptTransform)
                ReplaceTransform(*duplicate, *keptTransform, false);
            RemoveEntryAt(i);
            DestroySingleObject(duplicate);
            continue;
        }
        mergedOnce = true;
        if (m_Components[kept].classID == kRectTransformClassID && !newerWins)
        {
            if (duplicate && keptTransform)
                ReplaceTransform(*duplicate, *keptTransform, true);
            RemoveEntryAt(i);
            DestroySingleObject(duplicate);
        }
        else
        {
            if (duplicate && keptTransform)
                ReplaceTransform(*keptTransform, *duplicate, true);
            RemoveEntryAt(kept);
            DestroySingleObject(keptTransform);
            // For [plain, other, rect] with kept 0 and i 2, the erase leaves [other, rect]: kept
            // becomes 1, and i stays 2, already the next unvisited slot.
            kept = i - 1; // the duplicate moved down into the removed slot's wake
        }
    }
    if (kept < 0)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!", GetInstanceID());
        auto* transform =
            static_cast<Transform*>(Object::Produce(kTransformClassID, 0, GetMemoryLabel(), kCreateObjectDefault));
        if (transform == nullptr)
            return;
        // Reset comes before the add because AddComponentInternal awakens the transform at once.
        transform->Reset();
        AddComponentInternal(*transform);
        kept = GetComponentCount() - 1;
    }
    // A swap, not a shift: [A, B, transform] becomes [transform, B, A]. QueryTransform then finds
    // it at the first entry.
    if (kept != 0)
        std::swap(m_Components[kept], m_Components[0]);
}

// Hands the place of one transform in the hierarchy to another: first its slot under the parent,
// then its children, and its local state if asked. Neither transform is destroyed here.
void GameObject::ReplaceTransform(Transform& from, Transform& to, bool copyState)
{
    to.m_NotifyTransformChanged = from.m_NotifyTransformChanged;
    if (Transform* parent = from.GetParent())
    {
        from.SetParentInternal(nullptr);
        // The survivor takes over the exact sibling slot, so [X, from, Y] becomes [X, to, Y]. If
        // it already has a parent, the slot is removed instead, giving [X, Y], since a transform
        // has one parent.
        auto& siblings = parent->GetChildrenInternal();
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
        {
            if (it->Get() != &from)
                continue;
            if (to.GetParent())
                siblings.erase(it);
            else
            {
                *it = &to;
                to.SetParentInternal(parent);
            }
            // The erase above invalidates the iterator, so the loop must end here.
            break;
        }
    }
    for (auto& childRef : from.GetChildrenInternal())
    {
        Transform* child = childRef.Get();
        // A child that already names the survivor as its parent is skipped, so it is not added to
        // the survivor's children a second time.
        if (child == nullptr || child->GetParent() == &to)
            continue;
        to.GetChildrenInternal().push_back(child);
        child->SetParentInternal(&to);
    }
    // Cleared only after the loop that iterates it; from here on no child is listed under both
    // transforms.
    from.GetChildrenInternal().clear();
    if (copyState)
    {
        to.m_LocalPosition = from.m_LocalPosition;
        to.m_LocalRotation = from.m_LocalRotation;
        to.m_LocalScale = from.m_LocalScale;
        // The fields are written directly, so what depends on them follows by hand: the scale kind
        // after the scale, then the 2D position, where (3, 4, 5) passes on 3 and 4, and the change
        // notice last, once all values are in place.
        to.UpdateLocalScaleKind();
        to.SetPosition2D(from.m_LocalPosition.x, from.m_LocalPosition.y);
        to.SendTransformChanged(kPositionRotationScaleChanged);
    }
}

} // namespace Orvex
