/*
 * Turns a list of local points into a chain of edge fixtures on a physics body. The stored points
 * stay untouched; each shape build maps them to the body's frame, thins out near duplicates and
 * makes edges from what is left. SetPoints replaces the list and triggers that rebuild.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

namespace Orvex
{
template <class TransferFunction>
void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}

ORVEX_IMPLEMENT_CLASS(EdgeCollider2D)

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
}

void EdgeCollider2D::ResetFromOwner()
{
    // Without bounds the points stay as they are.
    GameObject* gameObject = GetGameObjectPtr();
    Vector3f centre;
    Vector3f extents;
    if (gameObject == nullptr || !GetObjectLocalBounds(*gameObject, &centre, &extents))
        return;
    if (extents.x < 5.0249997e-5f)
    {
        m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
        return;
    }
    // A horizontal line through the centre of the bounds: centre (1, 2) with extents.x 3 gives
    // (-2, 2) and (4, 2).
    const Vector2f across[2] = {Vector2f(centre.x - extents.x, centre.y), Vector2f(centre.x + extents.x, centre.y)};
    SetPoints(across, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    m_Points.assign(points, points + count);
    RecreateShapes(true, nullptr);
    return true;
}

int EdgeCollider2D::TransformPoints(const Matrix4x4f& matrix, std::vector<Vector2f>& out) const
{
    out.clear();
    for (const Vector2f& point : m_Points)
    {
        const Vector2f mapped = MapToBody(matrix, point);
        // The limit is a squared distance, measured from the last kept point, so small steps add
        // up. With x at 0, 0.005 and 0.01, the second is dropped (0.000025) and the third kept
        // (0.0001).
        if (!out.empty() && SqrMagnitude(mapped - out.back()) <= 5.0249997e-5f)
            continue;
        out.push_back(mapped);
    }
    return static_cast<int>(out.size());
}

void EdgeCollider2D::CreateShape(const Rigidbody2D* skip)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy() || m_Points.size() < 2)
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateColliderTransform(skip, matrix);
    std::vector<Vector2f> kept;
    // Checked again after mapping, because two stored points can merge into one, which leaves no
    // segment.
    if (TransformPoints(matrix, kept) < 2)
        return;
    const std::vector<b2EdgeShape> edges = MakeEdgeShapes(kept.data(), static_cast<int>(kept.size()));
    // These pointers lead into edges, which must stay alive and unresized until CreateFixtures
    // returns.
    std::vector<const b2Shape*> shapes;
    for (const b2EdgeShape& edge : edges)
        shapes.push_back(&edge);
    b2FixtureDef definition;
    CreateFixtures(definition, body, shapes);
}

} // namespace Orvex
