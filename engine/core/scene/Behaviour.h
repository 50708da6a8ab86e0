#pragma once

#include "engine/core/scene/Component.h"

#include <cstdint>

namespace Orvex
{
// A component that can be switched on and off and takes part in per-frame
// processing while enabled on an active game object.
class Behaviour : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Behaviour, Orvex::Component, kBehaviourClassID)
public:
    Behaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    void SetEnabled(bool enabled);
    // Joins the manager that serves the subclass; RemoveFromManager undoes it.
    virtual void AddToManager() {}
    virtual void RemoveFromManager() {}

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager; }
    // Registers or unregisters according to (enabled AND active).
    void UpdateEnabledState(bool active);

private:
    std::uint8_t m_Enabled = 1;
    bool m_IsAddedToManager = false;
};

} // namespace Orvex
