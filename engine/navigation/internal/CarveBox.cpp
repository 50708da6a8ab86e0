/*
 * Turns an oriented obstacle box into planes that enclose where an agent would collide with it.
 * Points inside give normal · p + distance <= 0 for every plane. The box faces are pushed out by
 * the agent's extent along their normals, then world-axis slabs trim the result to the grown
 * bounds, which must already be in the shape.
 */
#include "engine/navigation/internal/CarveBox.h"

#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kCollapsedAxis = 1e-8f;
constexpr float kCosTenDegrees = 0.9848077f;

NavVec3 AgentSupport(NavVec3 v, float height, float radius)
{
    // The corner of the agent's volume farthest along v. It reaches down by height but not up, so
    // undersides move and tops stay.
    return {v.x < 0.0f ? -radius : radius, v.y < 0.0f ? -height : 0.0f, v.z < 0.0f ? -radius : radius};
}
float& Component(NavVec3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

float Component(const NavVec3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
} // namespace

void CarveBoxWorldBounds(const Matrix4x4f& m, const Vector3f& e, Vector3f* outMin, Vector3f* outMax)
{
    for (int i = 0; i < 3; ++i)
    {
        const float centre = m.Get(i, 3);
        // Absolute values add up each axis's reach: a unit half-extent box turned 45 degrees about
        // y spans 0.707 + 0.707 = 1.414 in x.
        const float extent = std::fabs(m.Get(i, 0)) * e.x + std::fabs(m.Get(i, 1)) * e.y + std::fabs(m.Get(i, 2)) * e.z;
        (*outMin)[i] = centre - extent;
        (*outMax)[i] = centre + extent;
    }
}

CarvePlaneList BuildCarveBoxPlanes(const CarveBoxShape& box, NavVec3 c, float g, float r)
{
    CarvePlaneList planes;
    const Matrix4x4f& m = box.transform;
    const NavVec3 o = NavVec3{m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)} - c;
    NavVec3 units[3];
    for (int k = 0; k < 3; ++k)
    {
        const NavVec3 axis{m.Get(0, k), m.Get(1, k), m.Get(2, k)};
        const float lengthSquared = navDot(axis, axis);
        // The squared length is tested, so an axis shorter than 0.0001 yields no planes and is
        // never normalised.
        if (lengthSquared < kCollapsedAxis)
            return {};
        units[k] = axis * (1.0f / std::sqrt(lengthSquared));
    }
    for (int k = 0; k < 3; ++k)
    {
        const NavVec3 axis{m.Get(0, k), m.Get(1, k), m.Get(2, k)};
        const NavVec3 u = units[k];
        const NavVec3 minusU = u * -1.0f;
        // The unnormalised axis carries the box's scale, which puts f on the real face.
        const NavVec3 f = o - axis * box.halfExtents[k];
        planes.push_back({minusU, navDot(u, f + AgentSupport(minusU, g, r))});
        const NavVec3 fp = o + axis * box.halfExtents[k];
        planes.push_back({u, -navDot(u, fp + AgentSupport(u, g, r))});
    }
    for (int w = 0; w < 3; ++w)
    {
        bool aligned = false;
        for (const NavVec3& u : units)
            aligned = aligned || std::fabs(Component(u, w)) > kCosTenDegrees;
        // A face already bounds this direction closely. A box turned 45 degrees about y skips the
        // y slab but gets those for x and z.
        if (aligned)
            continue;
        const float grow = w == 1 ? g : r;
        const float low = box.boundsMin[w] - grow - Component(c, w);
        const float high = box.boundsMax[w] + (w == 1 ? 0.0f : r) - Component(c, w);
        NavVec3 normal{0, 0, 0};
        Component(normal, w) = -1.0f;
        planes.push_back({normal, low});
        Component(normal, w) = 1.0f;
        planes.push_back({normal, -high});
    }
    return planes;
}

} // namespace Orvex
