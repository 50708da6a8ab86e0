#pragma once

// The shared shape building of polygon colliders: the polygon's paths are
// decomposed into convex pieces in the body frame, one fixture per piece.

#include "engine/physics2d/Collider2D.h"

namespace Orvex
{
struct Polygon2D;

class PolygonColliderBase2D : public Collider2D
{
    ORVEX_OBJECT_CLASS(PolygonColliderBase2D, Collider2D, kPolygonColliderBase2DClassID)
public:
    PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CreateShape(const Rigidbody2D* skip) override;
    virtual const Polygon2D& GetPolygon() const = 0;
};

} // namespace Orvex
