/*
 * Holds a friction and a bounciness value, transfers them by name, and brings them into range in
 * CheckConsistency.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/physics2d/internal/Clamp.h"

namespace Orvex
{
PhysicsMaterial2D::PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    (void)m_RuntimeTag;
}

template <class TransferFunction>
void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Friction, "friction");
    transfer.Transfer(m_Bounciness, "bounciness");
}

ORVEX_IMPLEMENT_CLASS(PhysicsMaterial2D)

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Only this check limits the values, as the setters store what they are given: a friction of
    // -0.5 becomes 0, while a bounciness above 1 passes.
    m_Friction = ClampRange(m_Friction, 0.0f, 100000.0f);
    m_Bounciness = ClampRange(m_Bounciness, 0.0f, 100000.0f);
}

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0.0f;
}

} // namespace Orvex
