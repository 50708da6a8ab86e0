#pragma once

// An open chain of line segments through m_Points. Each segment is a
// two-sided edge; points closer than the library's slop to the previous
// kept point are dropped when the chain is built.

#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace Orvex
{
class EdgeCollider2D : public Collider2D
{
    ORVEX_OBJECT_CLASS(EdgeCollider2D, Collider2D, kEdgeCollider2DClassID)
public:
    EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void ResetFromOwner() override;
    void CreateShape(const Rigidbody2D* skip) override;

    // Fewer than 2 points change nothing and answer false.
    bool SetPoints(const Vector2f* points, int count);
    const std::vector<Vector2f>& GetPoints() const { return m_Points; }
    // The points in the body frame, near duplicates dropped; returns the count kept.
    int TransformPoints(const Matrix4x4f& matrix, std::vector<Vector2f>& out) const;

private:
    std::vector<Vector2f> m_Points;
};

} // namespace Orvex
