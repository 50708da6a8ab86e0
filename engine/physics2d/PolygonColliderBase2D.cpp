/*
 * Turns the outline that a derived collider returns from GetPolygon into convex pieces and
 * attaches them as fixtures to the body found for the collider.
 */
#include "engine/physics2d/PolygonColliderBase2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/physics2d/Polygon2D.h"
#include "engine/physics2d/internal/Box2DAdapter.h"
#include "engine/physics2d/internal/PolygonDecomposition.h"

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(PolygonColliderBase2D)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(PolygonColliderBase2D)

void PolygonColliderBase2D::CreateShape(const Rigidbody2D* skip)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return;
    const Polygon2D& polygon = GetPolygon();
    // The first path decides for the whole outline: with fewer than three points there, no shape
    // is made, whatever the later paths hold.
    if (polygon.m_Paths.empty() || polygon.m_Paths.front().size() < 3)
        return;
    Matrix4x4f matrix;
    b2Body* body = CalculateColliderTransform(skip, matrix);
    const std::vector<b2PolygonShape> pieces = DecomposePolygon(polygon, matrix);
    if (pieces.empty())
        return;
    // These pointers refer into pieces, which must stay alive and unresized until CreateFixtures
    // returns.
    std::vector<const b2Shape*> shapes;
    shapes.reserve(pieces.size());
    for (const b2PolygonShape& piece : pieces)
        shapes.push_back(&piece);
    b2FixtureDef definition;
    CreateFixtures(definition, body, shapes);
}

} // namespace Orvex
