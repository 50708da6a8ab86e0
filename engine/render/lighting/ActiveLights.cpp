/*
 * Picks the lights that matter to one camera, then the ones among them that matter to one
 * renderer. CullLights drops lights that cannot contribute, splits the rest by kind and by a
 * sphere test against the camera's planes, and writes records in an order that the counts in
 * ActiveLights divide into ranges. Spots and points that pass the sphere test also go through
 * CalculateLightScreenRect, which clips their volume near the camera and projects it.
 * CullLightsForRenderer works on the finished records and reports positions in that array, so its
 * results hold only while the array stays unchanged.
 */
#include "engine/render/lighting/ActiveLights.h"

#include "engine/base/Log.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/render/lighting/Light.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Renderers of this kind are lit by every point light whose bounds they touch.
constexpr int kRendererKindWithoutPointTest = 4;

// A spot or point light while CullLights is still sorting it, reduced to a bounding sphere.
struct SphereLight
{
    Light* light;
    Vector3f center;
    float radius;
    // 1 until the sphere leaves the planes, then down towards 0 over one more radius; ends up in
    // visibilityFade.
    float fade;
};

// Ranks directional lights for the main slot. Shadows weigh sixteenfold, so a white shadowed light
// of intensity 1 scores 16 and beats a white shadowless one of intensity 10. A score of 0 bars a
// light from the slot, because CullLights takes only scores above 0.
float MainLightScore(const Light& light)
{
    if (light.GetRenderMode() == kLightRenderNotImportant || light.GetType() == kLightArea ||
        light.GetLightmappingForRender() == kLightmappingBakedOnly)
        return 0.0f;
    const ColorRGBAf& c = light.GetColor();
    const float luminance = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * light.GetIntensity();
    return luminance * (light.GetShadows() != kShadowsNone ? 16.0f : 1.0f);
}

// Fills what can be read straight from the light. Other fields keep their defaults, so a
// directional light ends up with the full-view screenRect of 0, 0, 1, 1.
ActiveLight MakeRecord(Light& light)
{
    ActiveLight record;
    record.light = &light;
    record.lightmappingForRender = light.GetLightmappingForRender();
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.GetCookie() != nullptr;
    record.renderMode = light.GetRenderMode();
    record.lightType = light.GetType();
    return record;
}

ActiveLight DirectionalRecord(Light& light)
{
    ActiveLight record = MakeRecord(light);
    record.hasShadows = true;
    record.visibleInPrepass = true;
    // Endless bounds, as the light has no position; CullLightsForRenderer accepts directional
    // lights before it would do arithmetic on them.
    record.bounds = AABB(Vector3f(0, 0, 0), Vector3f(kInfinity, kInfinity, kInfinity));
    return record;
}

// The light's axes: the rows of its world-to-light rotation.
void LightAxes(const Light& light, Vector3f& right, Vector3f& up, Vector3f& forward)
{
    const Matrix4x4f& w = light.GetWorldToLightMatrix();
    right = Vector3f(w.Get(0, 0), w.Get(0, 1), w.Get(0, 2));
    up = Vector3f(w.Get(1, 0), w.Get(1, 1), w.Get(1, 2));
    forward = Vector3f(w.Get(2, 0), w.Get(2, 1), w.Get(2, 2));
}

// Apex, then the far corners (-r -u), (+r -u), (+r +u), (-r +u).
void SpotCorners(const Light& light, Vector3f out[5])
{
    Vector3f right, up, forward;
    LightAxes(light, right, up, forward);
    const Vector3f apex = light.GetWorldPosition();
    Matrix4x4f lightToWorld;
    lightToWorld.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        // The axes are rows in the world-to-light matrix and columns here: transposing a rotation
        // inverts it, so no general matrix inverse is needed.
        lightToWorld.Get(r, 0) = right[r];
        lightToWorld.Get(r, 1) = up[r];
        lightToWorld.Get(r, 2) = forward[r];
        lightToWorld.Get(r, 3) = apex[r];
    }
    GetSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(), lightToWorld, out);
}

// Completes the record of a spot or point light. A light hidden from the pre-pass gets an empty
// rectangle but stays in the list, since renderers may still be lit by it.
ActiveLight SphereRecord(const SphereLight& sphere, bool onScreen, const float rect[4], const LightCullInput& input)
{
    const Light& light = *sphere.light;
    ActiveLight record = MakeRecord(*sphere.light);
    record.visibleInPrepass = onScreen;
    record.isOffscreen = !onScreen;
    record.visibilityFade = sphere.fade;
    for (int i = 0; i < 4; ++i)
        record.screenRect[i] = onScreen ? rect[i] : 0.0f;

    // Depth along the view direction, not straight-line distance; negative when the centre lies
    // behind the camera.
    const float dist = Dot(input.viewDirection, sphere.center - input.cameraPosition);
    const float nearLimit = input.nearClip * 1.001f;
    const float farLimit = input.farClip * 0.999f;
    float nearest;
    if (light.GetType() == kLightPoint)
    {
        record.bounds = AABB(sphere.center, Vector3f(sphere.radius, sphere.radius, sphere.radius));
        // The clip plane tests use a wider sphere than `nearest` does. With radius 10 at depth 12
        // the near test sees -0.7 and reports a crossing, while `nearest` is 2.
        record.intersectsNear = dist - 1.27f * sphere.radius <= nearLimit;
        record.intersectsFar = dist + 1.27f * sphere.radius >= farLimit;
        nearest = dist - sphere.radius;
    }
    else
    {
        Vector3f corners[5];
        SpotCorners(light, corners);
        float lo = kInfinity, hi = -kInfinity;
        Vector3f boxMin = corners[0], boxMax = corners[0];
        for (const Vector3f& c : corners)
        {
            const float d = Dot(input.viewDirection, c - input.cameraPosition);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
            for (int a = 0; a < 3; ++a)
            {
                boxMin[a] = std::min(boxMin[a], c[a]);
                boxMax[a] = std::max(boxMax[a], c[a]);
            }
        }
        // Both values are lower limits for the depth of the cone, one from its pyramid and one
        // from its sphere, so the larger is the tighter one.
        nearest = std::max(lo, dist - sphere.radius);
        record.intersectsNear = nearest <= nearLimit;
        record.intersectsFar = hi >= farLimit;
        // The sphere may touch the planes while the cone itself starts beyond the far clip.
        if (nearest > input.farClip)
        {
            record.visibleInPrepass = false;
            for (float& v : record.screenRect)
                v = 0.0f;
        }
        record.bounds = AABB((boxMin + boxMax) * 0.5f, (boxMax - boxMin) * 0.5f);
    }
    // Shadows need the light's nearest depth to be within the shadow distance, and that distance
    // to reach past the near clip; otherwise no shadowed depth is visible.
    record.hasShadows = nearest < input.shadowDistance && input.shadowDistance > input.nearClip;
    // An auto-lightmapped light beyond the shadow distance is left out of the pre-pass, though its
    // record keeps its place and still counts in its range.
    if (record.lightmappingForRender == kLightmappingAuto && !record.hasShadows)
    {
        record.visibleInPrepass = false;
        for (float& v : record.screenRect)
            v = 0.0f;
    }
    return record;
}

// Clips the polygon against the plane (keeps dot(n, p) + d >= 0), projects what remains and grows the box.
void AccumulateClippedPolygon(const Vector3f* points, int count, const Plane& plane, const Matrix4x4f& worldToClip,
                              float box[4])
{
    // Each input edge adds at most two points, so 16 entries hold polygons of up to eight corners;
    // the callers pass three or four.
    Vector3f clipped[16];
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& a = points[i];
        const Vector3f& b = points[(i + 1) % count];
        const float da = Dot(plane.normal, a) + plane.distance;
        const float db = Dot(plane.normal, b) + plane.distance;
        if (da >= 0.0f)
            clipped[kept++] = a;
        // The edge crosses the plane, so da and db differ in sign and the divisor cannot be zero.
        // With da = 1 and db = -3 the cut lies a quarter of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f))
            clipped[kept++] = a + (b - a) * (da / (da - db));
    }
    for (int i = 0; i < kept; ++i)
    {
        const Vector3f& p = clipped[i];
        float x = worldToClip.Get(0, 0) * p.x + worldToClip.Get(0, 1) * p.y + worldToClip.Get(0, 2) * p.z +
                  worldToClip.Get(0, 3);
        float y = worldToClip.Get(1, 0) * p.x + worldToClip.Get(1, 1) * p.y + worldToClip.Get(1, 2) * p.z +
                  worldToClip.Get(1, 3);
        const float w = worldToClip.Get(3, 0) * p.x + worldToClip.Get(3, 1) * p.y + worldToClip.Get(3, 2) * p.z +
                        worldToClip.Get(3, 3);
        // A point with almost no w has no usable projection and counts as the view centre, which
        // keeps infinities out of the box.
        if (std::abs(w) > 1e-7f)
        {
            x /= w;
            y /= w;
        }
        else
            x = y = 0.0f;
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
}
} // namespace

// Of the planes the centre is behind, the least violated one decides: signed distances of -5 and
// -2 give 2. This can understate how far out a sphere is, so the test leans towards keeping a
// light.
float DistanceOutsidePlanes(const Vector3f& center, const Plane* planes, int count)
{
    float closest = -kInfinity;
    bool violated = false;
    for (int i = 0; i < count; ++i)
    {
        const float d = Dot(planes[i].normal, center) + planes[i].distance;
        if (d < 0.0f && d > closest)
        {
            closest = d;
            violated = true;
        }
    }
    return violated ? -closest : 0.0f;
}

bool CalculateLightScreenRect(const LightCullInput& input, const Light& light, float outRect[4])
{
    if (input.worldToClip == nullptr)
    {
        outRect[0] = outRect[1] = 0.0f;
        outRect[2] = outRect[3] = 1.0f;
        return true;
    }
    const Vector3f& v = input.viewDirection;
    const float d = Dot(v, input.cameraPosition + v * input.projectionNear);
    // Set slightly beyond the near plane so that kept points stay in front of the camera. With the
    // camera at the origin and a near distance of 0.3, points from depth 0.30003 on remain.
    const Plane plane{v, -d - 0.0001f * std::abs(d)};
    // Starts inside out, so the first projected point sets all four sides. If clipping leaves
    // nothing, it stays inverted and the function returns false.
    float box[4] = {kInfinity, kInfinity, -kInfinity, -kInfinity};
    if (light.GetType() == kLightPoint)
    {
        const float r = light.GetRange();
        const Vector3f c = light.GetWorldPosition();
        Vector3f corners[8];
        GetAABBCorners(AABB(c, Vector3f(r, r, r)), corners);
        // Each row goes round one face of the box, neighbours differing in one bit of their index.
        // The table therefore depends on the order in which GetAABBCorners numbers the corners.
        static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& face : kFaces)
        {
            const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
            AccumulateClippedPolygon(quad, 4, plane, *input.worldToClip, box);
        }
    }
    else
    {
        Vector3f c[5];
        SpotCorners(light, c);
        const Vector3f far[4] = {c[1], c[2], c[3], c[4]};
        AccumulateClippedPolygon(far, 4, plane, *input.worldToClip, box);
        // The four sides of the pyramid, each closed at the apex; the modulo joins the last far
        // corner back to the first.
        for (int i = 0; i < 4; ++i)
        {
            const Vector3f side[3] = {c[1 + i], c[1 + (i + 1) % 4], c[0]};
            AccumulateClippedPolygon(side, 3, plane, *input.worldToClip, box);
        }
    }
    box[0] = std::max(box[0], -1.0f);
    box[1] = std::max(box[1], -1.0f);
    box[2] = std::min(box[2], 1.0f);
    box[3] = std::min(box[3], 1.0f);
    // From -1..1 to an origin and size in 0..1: a box from -0.5 to 1 in x gives origin 0.25 and
    // width 0.75.
    outRect[0] = (box[0] + 1.0f) * 0.5f;
    outRect[1] = (box[1] + 1.0f) * 0.5f;
    outRect[2] = (box[2] - box[0]) * 0.5f;
    outRect[3] = (box[3] - box[1]) * 0.5f;
    // One positive side is enough for true, so callers must also look at the width and height.
    return box[2] > box[0] || box[3] > box[1];
}

// Replaces whatever `out` held; without a light manager it stays empty.
void CullLights(const LightCullInput& input, ActiveLights& out)
{
    out = ActiveLights{};
    const LightManager* manager = GetLightManager();
    if (manager == nullptr)
        return;
    std::vector<Light*> directional;
    std::vector<SphereLight> visible[2], offscreen[2]; // [0] spot, [1] point
    for (Light* light : manager->GetAllLights())
    {
        const int type = light->GetType();
        if (type == kLightArea || light->GetLightmappingForRender() == kLightmappingBakedOnly ||
            (light->GetCullingMask() & input.cameraCullingMask) == 0 || light->GetIntensity() < 0.01f ||
            !light->IsValidToRender())
            continue;
        if (type == kLightDirectional)
        {
            directional.push_back(light);
            continue;
        }
        if (type != kLightSpot && type != kLightPoint)
        {
            ErrorStringObject("Unsupported light type", light->GetInstanceID());
            continue;
        }
        // For a spot this is the distance from the apex to the rim of the cone's far end: range 10
        // with a half angle of 60 degrees gives 20.
        const float radius =
            type == kLightSpot ? light->GetRange() * light->GetInvCosHalfSpotAngle() : light->GetRange();
        SphereLight sphere{light, light->GetWorldPosition(), radius, 1.0f};
        const float d = DistanceOutsidePlanes(sphere.center, input.planes, input.planeCount);
        const int kind = type == kLightSpot ? 0 : 1;
        if (radius > d)
            visible[kind].push_back(sphere);
        else if (d < 2.0f * radius)
        {
            // Here d lies between one and two radii, which also rules out a zero radius. With
            // radius 10 and d = 15 the fade is 0.5.
            sphere.fade = 1.0f - (d - radius) / radius;
            offscreen[kind].push_back(sphere);
        }
    }

    Light* main = nullptr;
    float best = 0.0f;
    for (Light* light : directional)
    {
        // The strict comparison lets the earliest light in the manager's order win a tie.
        const float score = MainLightScore(*light);
        if (score > best)
        {
            best = score;
            main = light;
        }
    }
    if (main != nullptr)
    {
        // The main light must go in first: hasMainLight tells readers that entry 0 is that light.
        out.lights.push_back(DirectionalRecord(*main));
        out.hasMainLight = true;
    }
    for (Light* light : directional)
    {
        if (light != main)
            out.lights.push_back(DirectionalRecord(*light));
    }
    // Taken before spots and points are added, while the array holds directional lights alone.
    out.numDirectional = static_cast<int>(out.lights.size());
    for (int kind = 0; kind < 2; ++kind)
    {
        int count = 0;
        for (const SphereLight& sphere : visible[kind])
        {
            float rect[4];
            if (!CalculateLightScreenRect(input, *sphere.light, rect))
            {
                // Its sphere touches the planes but its projection misses the view, so it joins
                // the off-screen lights unfaded. This is why the off-screen lists are written out
                // only after this loop has handled both kinds.
                offscreen[kind].push_back(SphereLight{sphere.light, sphere.center, sphere.radius, 1.0f});
                continue;
            }
            // Lights with a flat or negative side get no record at all, neither on-screen nor
            // off-screen.
            if (rect[2] <= 0.00001f || rect[3] <= 0.00001f)
                continue;
            out.lights.push_back(SphereRecord(sphere, true, rect, input));
            ++count;
        }
        (kind == 0 ? out.numOnscreenSpot : out.numOnscreenPoint) = count;
    }
    const float none[4] = {0, 0, 0, 0};
    for (int kind = 0; kind < 2; ++kind)
    {
        for (const SphereLight& sphere : offscreen[kind])
            out.lights.push_back(SphereRecord(sphere, false, none, input));
        (kind == 0 ? out.numOffscreenSpot : out.numOffscreenPoint) = static_cast<int>(offscreen[kind].size());
    }
}

// Appends without clearing `outIndices`, in ascending order. Off-screen lights are tested like the
// others, as a renderer can be lit by them too. The cheap mask and box tests come before the exact
// ones for spots and points.
void CullLightsForRenderer(const ActiveLights& lights, const LightCullRenderer& renderer, std::vector<int>& outIndices)
{
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        const ActiveLight& record = lights.lights[i];
        // Auto lights skip lightmapped renderers unless these use dual lightmaps.
        if (renderer.lightmapped && record.lightmappingForRender == kLightmappingAuto && !renderer.dualLightmaps)
            continue;
        if ((renderer.layerMask & record.cullingMask) == 0)
            continue;
        if (record.lightType == kLightDirectional)
        {
            outIndices.push_back(static_cast<int>(i));
            continue;
        }
        const Vector3f d = renderer.worldAABB.m_Center - record.bounds.m_Center;
        const Vector3f e = renderer.worldAABB.m_Extent + record.bounds.m_Extent;
        // Boxes that merely touch count as apart: centres 5 apart with half sizes 2 and 3 are
        // rejected.
        if (std::abs(d.x) >= e.x || std::abs(d.y) >= e.y || std::abs(d.z) >= e.z)
            continue;
        const Light& light = *record.light;
        if (record.lightType == kLightSpot)
        {
            // The cone as a frustum in the renderer's local space.
            Matrix4x4f projection;
            projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(),
                                           std::max(light.GetRange() * 0.00001f, 0.0001f), light.GetRange());
            Matrix4x4f flip;
            flip.SetIdentity();
            // The light shines along its positive z axis while the projection looks down negative
            // z, so z is mirrored between the two.
            flip.Get(2, 2) = -1.0f;
            const Matrix4x4f localToClip = projection * flip * light.GetWorldToLightMatrix() * renderer.localToWorld;
            Plane planes[kFrustumPlaneCount];
            ExtractProjectionPlanes(localToClip, planes);
            if (!IntersectAABBPlanes(renderer.localAABB, planes, kFrustumPlaneCount))
                continue;
        }
        else if (renderer.kind != kRendererKindWithoutPointTest)
        {
            const Matrix4x4f& m = renderer.localToWorld;
            const Vector3f offset = light.GetWorldPosition() - Vector3f(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
            // The matrix columns carry the scale, so the dot products below contain it twice and
            // need the inverse squared. At scale 2 a local offset of 3 is 6 in the world, the dot
            // product gives 12, and 12 * 0.25 is 3 again. This relies on a uniform scale.
            const float s = renderer.invScale * renderer.invScale;
            const Vector3f local(Dot(offset, Vector3f(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0))) * s,
                                 Dot(offset, Vector3f(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1))) * s,
                                 Dot(offset, Vector3f(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2))) * s);
            const float radius = light.GetRange() * renderer.invScale;
            if (SqrDistancePointAABB(local, renderer.localAABB) >= radius * radius)
                continue;
        }
        outIndices.push_back(static_cast<int>(i));
    }
}

} // namespace Orvex
