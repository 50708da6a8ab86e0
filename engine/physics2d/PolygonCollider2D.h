#pragma once

// A collider outlined by one or more closed paths (concave, overlapping,
// with holes by the odd winding rule), stored in its Polygon2D.

#include "engine/physics2d/Polygon2D.h"
#include "engine/physics2d/PolygonColliderBase2D.h"

namespace Orvex
{
class PolygonCollider2D : public PolygonColliderBase2D
{
    ORVEX_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D, kPolygonCollider2DClassID)
public:
    PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void ResetFromOwner() override;
    const Polygon2D& GetPolygon() const override { return m_Poly; }

    // One path of the points, then a rebuild (what the script setter does).
    void SetPoints(const Vector2f* points, int count);
    // Replaces the paths and rebuilds.
    void SetPaths(std::vector<Polygon2D::Path> paths);
    // n points clockwise from straight above the centre; becomes the only path.
    void CreateRegularPolygon(int sides, const Vector2f& radii, const Vector2f& centre);

private:
    Polygon2D m_Poly;
};

} // namespace Orvex
