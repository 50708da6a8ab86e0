/*
 * Keeps a behaviour's manager membership in step with its enabled flag and its game object's
 * activity. Awaking and SetEnabled both go through UpdateEnabledState, which acts just on a
 * change. Deactivate leaves the manager directly, whatever the flag says.
 */
#include "engine/core/scene/Behaviour.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"

namespace Orvex
{
template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaToggle | kMetaInternalField);
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Behaviour)

void Behaviour::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    UpdateEnabledState(IsActiveInHierarchy());
}

void Behaviour::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (m_IsAddedToManager)
    {
        m_IsAddedToManager = false;
        RemoveFromManager();
    }
}

void Behaviour::UpdateEnabledState(bool active)
{
    const bool shouldBeAdded = active && GetEnabled();
    if (shouldBeAdded && !m_IsAddedToManager)
    {
        // Set before the virtual call, so an UpdateEnabledState made from inside AddToManager sees
        // the new state and does not add a second time.
        m_IsAddedToManager = true;
        AddToManager();
    }
    else if (!shouldBeAdded && m_IsAddedToManager)
    {
        m_IsAddedToManager = false;
        RemoveFromManager();
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsActiveInHierarchy());
}

} // namespace Orvex
