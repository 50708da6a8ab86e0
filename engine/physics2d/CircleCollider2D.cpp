/*
 * Builds a Box2D circle from a local radius and centre. CreateShape takes the body and matrix from
 * the base class, maps the centre through the matrix, scales the radius separately and hands the
 * shape to CreateFixtures. Loading, fitting to the owner's bounds and shape creation each hold the
 * radius between 0.0001 and 1000000.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/Clamp.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_CLASS(CircleCollider2D)

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampRange(m_Radius, 0.0001f, 1000000.0f);
    if (!IsFinite(m_Center))
        m_Center = Vector2f();
}

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f();
}

void CircleCollider2D::ResetFromOwner()
{
    GameObject* gameObject = GetGameObjectPtr();
    Vector3f centre;
    Vector3f extents;
    if (gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents))
    {
        // The larger half extent wins, so extents of (1, 3) give a radius of 3 that reaches the
        // longer sides.
        m_Radius = ClampRange(std::max(extents.x, extents.y), 0.0001f, 1000000.0f);
        m_Center = Vector2f(centre.x, centre.y);
        return;
    }
    m_Radius = 0.5f;
    m_Center = Vector2f();
}

void CircleCollider2D::CreateShape(const Rigidbody2D* skip)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateColliderTransform(skip, matrix);
    const Vector3f scale = QueryTransform()->GetWorldScaleLossy();
    // Absolute values keep a mirrored transform from giving a negative radius: 0.5 under scale (2,
    // -3) becomes 1.5. A zero scale is lifted to 0.0001 by the next line.
    float radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    radius = std::min(std::max(radius, 0.0001f), 1000000.0f);
    // The shape may live on the stack because Box2D clones it when a fixture is created.
    b2CircleShape shape;
    shape.m_p = ToB2(MapToBody(matrix, m_Center));
    shape.m_radius = radius;
    b2FixtureDef definition;
    definition.shape = &shape;
    CreateFixtures(definition, body, {});
}

} // namespace Orvex
