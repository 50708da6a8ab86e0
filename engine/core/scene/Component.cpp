/*
 * Passes requests for name, activity, Transform and messages on to the component's game object,
 * and copes with there being none. Then the class name serves as the name, the component counts as
 * inactive, the Transform is null, and renames and messages are dropped. CheckConsistency covers
 * the opposite case, a game object that does not list the component pointing to it.
 */
#include "engine/core/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"

namespace Orvex
{
template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Left out when duplicating: otherwise reading the source's data would point the clone at the
    // source's game object.
    if ((transfer.GetFlags() & kTransferDuplicate) == 0)
        transfer.Transfer(m_GameObject, "m_GameObject", kMetaHierarchyLink | kMetaStrongReference | kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(Component)

void Component::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_GameObject.Get();
}

const char* Component::GetName() const
{
    if (GameObject* gameObject = GetGameObjectPtr())
        return gameObject->GetName();
    return Object::ClassIDToString(GetCachedClassID()).c_str();
}

void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
}

bool Component::HasLostGameObject() const
{
    // An ID of 0 means the component never named a game object, which does not count as lost.
    // IsUnresolved is asked before Get, since Get resolves the link.
    return m_GameObject.IsUnresolved() && m_GameObject.GetInstanceID() != 0 && m_GameObject.Get() == nullptr;
}

bool Component::IsActiveInHierarchy() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject && gameObject->IsActiveInHierarchy();
}

Transform* Component::QueryTransform() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->QueryTransform() : nullptr;
}

void Component::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageAny(message, data);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(this) >= 0)
        return;
    const std::string message =
        LogFormat("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName().c_str());
    ErrorStringObject(message.c_str(), gameObject->GetInstanceID());
    gameObject->AddComponentInternal(*this);
}

} // namespace Orvex
