// Which renderers can throw a shadow into what a directional light's map
// covers: the shadowed part of the camera's view, widened towards the light
// by the planes that bound its shadow volume. Also the slice bookkeeping
// the shaders read.

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/shaders/BuiltinParamNames.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Corner indices (near 0-3, far 4-7, as GetFrustumCorners orders them) of each edge two planes share.
struct Edge
{
    int plane, neighbour, a, b;
};
// Side planes in the cycle left, bottom, right, top; then near and far with each side.
constexpr Edge kEdges[] = {
    {kFrustumLeft, kFrustumBottom, 0, 4}, {kFrustumBottom, kFrustumRight, 1, 5}, {kFrustumRight, kFrustumTop, 2, 6},
    {kFrustumTop, kFrustumLeft, 3, 7},    {kFrustumNear, kFrustumLeft, 0, 3},    {kFrustumNear, kFrustumRight, 1, 2},
    {kFrustumNear, kFrustumBottom, 0, 1}, {kFrustumNear, kFrustumTop, 2, 3},     {kFrustumFar, kFrustumLeft, 4, 7},
    {kFrustumFar, kFrustumRight, 5, 6},   {kFrustumFar, kFrustumBottom, 4, 5},   {kFrustumFar, kFrustumTop, 6, 7},
};

float Distance(const Plane& plane, const Vector3f& point)
{
    return Dot(plane.normal, point) + plane.distance;
}
} // namespace

void BuildShadowPlanes(const ShadowCullData& data, Plane out[kFrustumPlaneCount])
{
    ExtractProjectionPlanes(data.worldToClip, out);
    const Vector3f& v = data.viewDirection;
    const float along = Dot(v, data.cameraPosition);
    out[kFrustumNear] = Plane{v, -(along + data.projectionNear)};
    out[kFrustumFar] = Plane{v * -1.0f, along + data.shadowDistance};
}

bool MakeSilhouettePlane(const Vector3f& a, const Vector3f& b, const Vector3f& lightDirection, const Vector3f& inside,
                         Plane& out)
{
    Vector3f normal = Cross(b - a, lightDirection);
    const float length = Magnitude(normal);
    // An edge along the light bounds nothing.
    if (length < 0.001f)
        return false;
    normal = normal / length;
    out = Plane{normal, -Dot(normal, a)};
    if (Distance(out, inside) < 0.0f)
        out = Plane{normal * -1.0f, -out.distance};
    return true;
}

int BuildShadowCasterCullPlanes(const ShadowCullData& data, const Vector3f& lightDirection,
                                Plane out[kMaxShadowCasterCullPlanes])
{
    Plane planes[kFrustumPlaneCount];
    BuildShadowPlanes(data, planes);
    bool facing[kFrustumPlaneCount];
    int count = 0;
    for (int i = 0; i < kFrustumPlaneCount; ++i)
    {
        // The light leaves the volume through this plane: nothing beyond it shadows the inside.
        facing[i] = Dot(planes[i].normal, lightDirection) < 0.0f;
        if (facing[i] && count < kMaxShadowCasterCullPlanes)
            out[count++] = planes[i];
    }
    // The volume's corners over the shadowed depth range.
    Vector3f corners[8], slice[8];
    GetFrustumCorners(data.clipToWorld, corners);
    const float range = data.projectionFar - data.projectionNear;
    const float t = range > 0.0f ? std::clamp((data.shadowDistance - data.projectionNear) / range, 0.0f, 1.0f) : 1.0f;
    GetFrustumSlice(corners, 0.0f, t, slice);
    Vector3f inside(0, 0, 0);
    for (const Vector3f& corner : slice)
        inside = inside + corner * 0.125f;
    // Where exactly one of two neighbouring planes faces the light, their shared edge is part of
    // the volume's silhouette seen down the light: the plane through it along the light bounds
    // the casters sideways.
    for (const Edge& edge : kEdges)
    {
        if (facing[edge.plane] == facing[edge.neighbour] || count >= kMaxShadowCasterCullPlanes)
            continue;
        Plane plane;
        if (MakeSilhouettePlane(slice[edge.a], slice[edge.b], lightDirection, inside, plane))
            out[count++] = plane;
    }
    return count;
}

void BuildReceiverReachPlanes(const AABB& receivers, const Vector3f& right, const Vector3f& up,
                              const Vector3f& forward, Plane out[kReceiverReachPlaneCount])
{
    const Vector3f& c = receivers.m_Center;
    const Vector3f& e = receivers.m_Extent;
    // The box's half-length along a unit axis.
    const auto reach = [&](const Vector3f& axis)
    { return std::abs(axis.x) * e.x + std::abs(axis.y) * e.y + std::abs(axis.z) * e.z; };
    int count = 0;
    for (const Vector3f* axis : {&right, &up})
    {
        const float middle = Dot(*axis, c), half = reach(*axis);
        out[count++] = Plane{*axis, -(middle - half)};
        out[count++] = Plane{*axis * -1.0f, middle + half};
    }
    // Beyond the receivers along the light nothing is shadowed; before them anything may be.
    out[count] = Plane{forward * -1.0f, Dot(forward, c) + reach(forward)};
}

bool IsShadowCasterCandidate(const ShadowCullData& data, int layer, const AABB& bounds)
{
    const float distance = layer >= 0 && layer < 32 ? data.layerShadowDistances[layer] : 0.0f;
    if (distance == 0.0f)
        return true;
    if (data.sphericalLayerDistances)
        return SqrMagnitude(bounds.m_Center - data.cameraPosition) < distance * distance;
    const Plane far{data.viewDirection * -1.0f, Dot(data.viewDirection, data.cameraPosition) + distance};
    return IntersectAABBPlanes(bounds, &far, 1);
}

void CalculateCascadeSplits(float nearPlane, float farPlane, float distances[5], float fractions[5])
{
    distances[0] = nearPlane;
    distances[1] = farPlane;
    fractions[0] = 0.0f;
    fractions[1] = 1.0f;
}

void ComputeCasterCascadeMasks(const AABB* casterBounds, uint32_t* masks, int casterCount, const ShadowCascade& cascade,
                               const Matrix4x4f& lightRotation, bool stableFit)
{
    if (!stableFit || !cascade.valid)
        return;
    const Vector3f center = lightRotation.MultiplyVector3(cascade.sphereCenter);
    for (int i = 0; i < casterCount; ++i)
    {
        const Vector3f caster = lightRotation.MultiplyVector3(casterBounds[i].m_Center);
        const float dx = caster.x - center.x, dy = caster.y - center.y;
        const float reach = Magnitude(casterBounds[i].m_Extent) + cascade.sphereRadius;
        if (dx * dx + dy * dy > reach * reach)
            masks[i] &= ~1u;
    }
}

void SetCascadedShadowShaderParams(const Matrix4x4f matrices[4], const float distances[5], const Vector4f spheres[4])
{
    GfxDevice& device = *GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const auto vector = [&](const char* name, const Vector4f& v)
    {
        int index;
        if (LookupBuiltinVectorParam(name, index))
            values.SetVector(index, v.x, v.y, v.z, v.w);
    };
    const auto matrix = [&](const char* name, const Matrix4x4f& m)
    {
        int index;
        if (LookupBuiltinMatrixParam(name, index))
            values.SetMatrix(index, m);
    };
    matrix("_World2Shadow1", matrices[1]);
    matrix("_World2Shadow2", matrices[2]);
    matrix("_World2Shadow3", matrices[3]);
    vector("_LightSplitsNear", Vector4f(distances[0], distances[1], distances[2], distances[3]));
    vector("_LightSplitsFar", Vector4f(distances[1], distances[2], distances[3], distances[4]));
    static const char* const kSphereNames[4] = {"orvex_ShadowSplitSpheres0", "orvex_ShadowSplitSpheres1",
                                                "orvex_ShadowSplitSpheres2", "orvex_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        vector(kSphereNames[i], spheres[i]);
    vector("orvex_ShadowSplitSqRadii", Vector4f(spheres[0].w, spheres[1].w, spheres[2].w, spheres[3].w));
}

} // namespace Orvex
