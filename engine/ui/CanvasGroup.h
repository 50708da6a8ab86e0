#pragma once

// A behaviour that gives the UI subtree under its object an opacity factor
// and two switches read by the event system (interactable, blocks raycasts).
// Opacities of enabled groups multiply down the hierarchy unless a group
// ignores the groups above it. Every change of the group structure is
// announced to the subtree as "OnCanvasGroupChanged". Scripts only read it.

#include "engine/core/scene/Behaviour.h"

namespace Orvex
{
namespace UI
{
class CanvasGroup : public Behaviour
{
    ORVEX_OBJECT_CLASS(CanvasGroup, Behaviour, kCanvasGroupClassID)
public:
    CanvasGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override { NotifyCanvasGroupChanged(); }
    void RemoveFromManager() override { NotifyCanvasGroupChanged(); }

    float GetAlpha() const { return m_Alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    // Loading stands in for setters; tests and the data builder use these.
    void SetSettingsForLoad(float alpha, bool interactable, bool blocksRaycasts, bool ignoreParentGroups);

    void NotifyCanvasGroupChanged();

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// The product of the enabled groups' opacities from start up to (not
// including) stop, times base; a group that ignores parent groups ends the
// walk with its own product and base is not applied.
float CalculateInheritedAlpha(Transform* start, Transform* stop, float base);

} // namespace UI

} // namespace Orvex
