/*
 * Stores the group's settings, keeps its opacity in range and broadcasts a message down the
 * hierarchy when the group may have changed. Renderers answer that message by marking their
 * inherited alpha dirty, and later call CalculateInheritedAlpha, which walks up the parents and
 * multiplies what it finds.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/ui/UIMessages.h"

#include <algorithm>

namespace Orvex
{
namespace UI
{
template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", kMetaSettingsField);
    transfer.Transfer(m_Interactable, "m_Interactable", kMetaSettingsField);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", kMetaSettingsField);
    // The three flags are transferred back to back and alignment follows the last, so the order of
    // these lines is part of the stored layout.
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", kMetaSettingsField | kMetaAlignAfter);
}

ORVEX_IMPLEMENT_CLASS(CanvasGroup)

void CanvasGroup::InitializeClass()
{
    RegisterMessageHandler<CanvasGroup, &CanvasGroup::NotifyCanvasGroupChanged>(kTransformParentChanged);
}

void CanvasGroup::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Skips the broadcast when bits 1 and 4 are both set; mode 1 or mode 4 alone still sends it.
    if ((mode & 5) != 5)
        NotifyCanvasGroupChanged();
}

void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    // 1.5 becomes 1 and -0.2 becomes 0. A NaN fails both comparisons and ends as 1.
    m_Alpha = m_Alpha < 0.0f ? 0.0f : std::min(1.0f, m_Alpha);
}

// Stores the values as given: no clamping and no message, which come from CheckConsistency and
// NotifyCanvasGroupChanged.
void CanvasGroup::SetSettingsForLoad(float alpha, bool interactable, bool blocksRaycasts, bool ignoreParentGroups)
{
    m_Alpha = alpha;
    m_Interactable = interactable;
    m_BlocksRaycasts = blocksRaycasts;
    m_IgnoreParentGroups = ignoreParentGroups;
}

void CanvasGroup::NotifyCanvasGroupChanged()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    if (Transform* transform = gameObject->QueryTransform())
    {
        MessageData empty;
        transform->BroadcastMessageToHierarchy(kCanvasGroupChanged, empty);
    }
}

// With groups of 0.5 and 0.8 on the way and base 0.5 the result is 0.2; if the 0.5 group comes
// first and ignores its parents, it is 0.5. A null start gives base.
float CalculateInheritedAlpha(Transform* start, Transform* stop, float base)
{
    float result = 1.0f;
    for (Transform* t = start; t != nullptr && t != stop; t = t->GetParent())
    {
        Component* component = t->GetGameObject().QueryComponentExactClassID(kCanvasGroupClassID);
        auto* group = static_cast<CanvasGroup*>(component);
        // A disabled group is passed over entirely, so its ignore flag does not end the walk
        // either.
        if (group == nullptr || !group->GetEnabled())
            continue;
        result *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
            return result;
    }
    return result * base;
}

} // namespace UI

} // namespace Orvex
