#pragma once

// The height field's samples as the kit keeps them, and the Bullet shape of a
// height-field kit shape: a concave shape that hands Bullet the triangles of
// the cells a query touches, with holes left out. Ray tests and contacts both
// go through that triangle walk.

#include "platform/physics/HeightField.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <cstdint>
#include <vector>

namespace platform::physics
{
class HeightFieldImpl final : public HeightField
{
public:
    // False, changing nothing, for an invalid description.
    bool Load(const HeightFieldDesc& desc);
    std::int16_t Height(std::uint32_t row, std::uint32_t column) const
    {
        return static_cast<std::int16_t>(samples[std::size_t(row) * columns + column] & 0xFFFF);
    }

    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    std::vector<std::uint32_t> samples;
    std::int16_t lowest = 0;
    std::int16_t highest = 0;
    float convexEdgeThreshold = 0.0f;
    int references = 0;
    bool released = false;

    void AddReference() { ++references; }
    void RemoveReference();
};

struct HeightFieldPlacement
{
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    std::uint16_t materialIndexHighBits = 0;
    std::uint16_t holeMaterial = kNoHoleMaterial;
};

class HeightFieldShape final : public btConcaveShape
{
public:
    HeightFieldShape(const HeightFieldImpl& field, const HeightFieldPlacement& placement);

    // Face f of cell (r, c) is 2 * (r * (columns - 1) + c) + (0 first triangle, 1 second).
    std::uint16_t FaceMaterial(std::uint32_t face) const;

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override { m_Scaling = scaling; }
    const btVector3& getLocalScaling() const override { return m_Scaling; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "KitHeightField"; }

private:
    btVector3 Vertex(std::uint32_t row, std::uint32_t column) const;
    void LocalBounds(btVector3& min, btVector3& max) const;

    const HeightFieldImpl& m_Field;
    HeightFieldPlacement m_Placement;
    btVector3 m_Scaling{1, 1, 1};
};

} // namespace platform::physics
