#pragma once

#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/PPtr.h"

namespace Orvex
{
class Transform;
class MessageIdentifier;
struct MessageData;

// How a component is being deactivated.
enum DeactivateOperation : int
{
    kDeactivateNormal = 0,
    kDeactivateDestroyingGameObject = 3,
};

class GameObject;
template <>
struct ReferenceClassID<GameObject>
{
    static constexpr int value = kGameObjectClassID;
};

// An object attached to exactly one game object.
class Component : public EditorExtension
{
    ORVEX_OBJECT_CLASS(Component, EditorExtension, kComponentClassID)
public:
    Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Which engine notifications this component wants its game object to produce.
    virtual int QueryWantedMessages() { return 0; }
    // The game object's new union of wanted messages.
    virtual void WantedMessagesChanged(int) {}
    virtual void WillDestroyComponent() {}
    virtual void Deactivate(DeactivateOperation) {}

    GameObject* GetGameObjectPtr() const { return m_GameObject.Get(); }
    GameObject& GetGameObject() const { return *m_GameObject.Get(); }
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }
    // Read from data naming a game object that cannot be loaded (resolves the link).
    bool HasLostGameObject() const;
    bool IsActiveInHierarchy() const;
    Transform* QueryTransform() const;

    // Sends the message to every component of this component's game object.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);

private:
    LazyObjectRef<GameObject> m_GameObject;
};

} // namespace Orvex
