#pragma once

#include "engine/core/object/IntrusiveList.h"
#include "engine/core/object/SharedString.h"
#include "engine/core/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class AwakeFromLoadQueue;
class Transform;
class MessageIdentifier;
struct MessageData;

// Bits of the wanted-message mask.
enum WantedMessages : int
{
    kWantsCollisionStay = 1,
    kWantsCollisionEnterExit = 2,
    kWantsTransformChanged = 8,
    kWantsWillRender = 16,
    kWantsAnimatorMove = 64,
    kWantsAnimatorIK = 128,
    kWantsCollision2D = 256,
};

// A named entity with a layer, a tag and an active flag owning an ordered list of components.
class GameObject : public EditorExtension
{
    ORVEX_OBJECT_CLASS(GameObject, EditorExtension, kGameObjectClassID)
public:
    struct ComponentPair
    {
        std::int32_t classID = 0;
        LazyObjectRef<Component> component;

        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(classID, "first");
            transfer.Transfer(component, "second");
        }
    };
    using ComponentList = std::vector<ComponentPair>;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;

    // Component list.
    int GetComponentCount() const { return static_cast<int>(m_Components.size()); }
    Component* GetComponentAtIndex(int index) const { return m_Components[index].component.Get(); }
    int GetComponentClassIDAtIndex(int index) const { return m_Components[index].classID; }
    int GetComponentIndex(const Component* component) const;
    Component* QueryComponentExactClassID(int classID) const;
    Component* QueryComponentDerivedFrom(int classID) const;
    template <class T>
    T* QueryComponent() const
    {
        return static_cast<T*>(QueryComponentDerivedFrom(T::kClassID));
    }
    Transform* QueryTransform() const;
    int CountDerivedComponents(int classID) const;
    const ComponentList& GetComponentList() const { return m_Components; }

    // Attaches a created component: hide flags, owner, awake, "OnDidAddComponent", wanted messages.
    void AddComponentInternal(Component& component);
    // Appends the entry and sets the owner, nothing else.
    void AppendComponentEntry(Component& component);
    void RemoveComponentAtIndex(int index);

    // Activation.
    bool IsActive() const { return m_IsActive; }
    bool IsActiveInHierarchy() const;
    bool IsActivating() const { return m_IsActivating; }
    bool IsDestroying() const { return m_IsDestroying; }
    void Activate();
    void Deactivate(DeactivateOperation operation);
    void SetActive(bool active);
    void SetActiveRecursively(bool active);
    void ActivateAwakeRecursively(DeactivateOperation operation);
    void ReevaluateActivation();
    void WillDestroyGameObject();

    // Properties.
    unsigned GetLayer() const { return m_Layer; }
    void SetLayer(unsigned layer);
    std::uint16_t GetTag() const { return m_Tag; }
    void SetTag(std::uint16_t tag);
    // Static flags are not kept: setting has no effect and the queries answer false.
    bool IsStatic() const { return false; }
    void SetIsStatic(bool) {}
    bool IsStaticBatchable() const { return false; }
    int GetWantedMessages() const { return m_WantedMessages; }
    void UpdateWantedMessages();
    void UpdateActiveListMembership();
    bool IsInActiveList() const { return m_ActiveListNode.IsInList(); }

    // Messages.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    bool WillHandleMessage(const MessageIdentifier& message);

    // Makes the list hold exactly one transform, in entry 0.
    void EnsureSingleTransform(bool newerWins, bool evenIfPersistent);
    // Hands from's hierarchy place and children over to to, with or without its local state.
    static void ReplaceTransform(Transform& from, Transform& to, bool copyState);

private:
    void ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue);
    void SetActiveFlagRecursively(bool active);
    void RemoveEntryAt(int index);
    // Consistency repair: drops an entry whose component is not of the entry's class.
    void RefuseMismatchedEntry(int index, Component& component);

    // Read with the component list by every message send: kept beside it.
    std::uint32_t m_WantedMessages = 0;
    ComponentList m_Components;
    std::uint32_t m_Layer = 0;
    std::uint16_t m_Tag = 0;
    bool m_IsActive = false;
    mutable std::uint8_t m_ActiveInHierarchyCache = kActiveNotComputed; // filled by the first query
    bool m_IsDestroying = false;
    bool m_IsActivating = false;
    SharedString m_Name;
    ListNode<GameObject> m_ActiveListNode;

    static constexpr std::uint8_t kActiveNotComputed = 255;
};

// The game objects that are active in hierarchy, tagged and untagged, in order of activation.
IntrusiveList<GameObject>& GetTaggedActiveGameObjects();
IntrusiveList<GameObject>& GetUntaggedActiveGameObjects();

} // namespace Orvex
