/*
 * Builds a rectangle as a four-cornered Box2D polygon in the frame of the body it hangs on.
 * CreateShape gets that body and the mapping matrix from the base class, maps the corners, checks
 * the result and passes it to CreateFixtures. SetSize and SetCenter end in RecreateShapes, which
 * comes back to CreateShape, while an equal value costs no rebuild.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

namespace Orvex
{
namespace
{
float AtLeastMinimumSize(float value)
{
    // A NaN fails the comparison, so it also yields 0.0001.
    return value > 0.0001f ? value : 0.0001f;
}

} // namespace

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

ORVEX_IMPLEMENT_CLASS(BoxCollider2D)

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!IsFinite(m_Size))
        m_Size = Vector2f(1.0f, 1.0f);
    else
        m_Size = Vector2f(AtLeastMinimumSize(m_Size.x), AtLeastMinimumSize(m_Size.y));
    if (!IsFinite(m_Center))
        m_Center = Vector2f();
}

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f();
}

void BoxCollider2D::ResetFromOwner()
{
    GameObject* gameObject = GetGameObjectPtr();
    Vector3f centre;
    Vector3f extents;
    if (gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents))
    {
        // Extents are half sizes, so extents of (0.5, 1) give a size of (1, 2); depth is ignored.
        m_Size = Vector2f(2.0f * extents.x, 2.0f * extents.y);
        m_Center = Vector2f(centre.x, centre.y);
        return;
    }
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f();
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    if (size == m_Size)
        return;
    m_Size = Vector2f(AtLeastMinimumSize(size.x), AtLeastMinimumSize(size.y));
    RecreateShapes(true, nullptr);
}

void BoxCollider2D::SetCenter(const Vector2f& center)
{
    if (center == m_Center)
        return;
    m_Center = center;
    RecreateShapes(true, nullptr);
}

void BoxCollider2D::CreateShape(const Rigidbody2D* skip)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateColliderTransform(skip, matrix);
    const Vector2f c = m_Center, h = m_Size * 0.5f;
    const Vector2f corners[4] = {MapToBody(matrix, {c.x - h.x, c.y - h.y}), MapToBody(matrix, {c.x + h.x, c.y - h.y}),
                                 MapToBody(matrix, {c.x + h.x, c.y + h.y}), MapToBody(matrix, {c.x - h.x, c.y + h.y})};
    // Corners closer than 0.05 are welded by this test, so a 1 by 0.04 box keeps two points and
    // gets no fixture at all. The test comes first because Box2D asserts on degenerate polygons.
    if (!IsValidBox2DPolygon(corners, 4))
        return;
    const b2PolygonShape shape = MakePolygonShape(corners, 4);
    b2FixtureDef definition;
    definition.shape = &shape;
    CreateFixtures(definition, body, {});
}

} // namespace Orvex
