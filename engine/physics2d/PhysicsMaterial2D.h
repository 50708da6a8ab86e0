#pragma once

// The asset colliders reference for friction and bounciness; a collider turns
// it into its fixtures' friction and restitution when the fixtures are built.

#include "engine/core/object/NamedObject.h"

#include <cstdint>

namespace Orvex
{
class PhysicsMaterial2D : public NamedObject
{
    ORVEX_OBJECT_CLASS(PhysicsMaterial2D, NamedObject, kPhysicsMaterial2DClassID)
public:
    PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;

    float GetFriction() const { return m_Friction; }
    void SetFriction(float friction) { m_Friction = friction; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness) { m_Bounciness = bounciness; }

private:
    float m_Friction = 0.4f;
    float m_Bounciness = 0.0f;
    std::uint32_t m_RuntimeTag = 0; // not serialized
};

} // namespace Orvex
