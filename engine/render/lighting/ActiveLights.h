#pragma once

// The lights that can reach what one camera sees, in a fixed order by kind:
// the main directional light (when there is one), the other directional
// lights, on-screen spot and point lights, then off-screen spot and point
// lights kept for their fade. Filled once per camera before its loop runs.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Plane.h"
#include "engine/base/math/geometry/AABB.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Light;

struct ActiveLight
{
    Light* light = nullptr;
    void* shadowInfo = nullptr;
    bool hasShadows = false;
    bool visibleInPrepass = false;
    int32_t lightmappingForRender = 0;
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    float screenRect[4] = {0, 0, 1, 1};
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t lightType = 0;
    bool isOffscreen = false;
    float visibilityFade = 1.0f;
};

struct ActiveLights
{
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    int numDirectional = 0;
    int numOnscreenSpot = 0;
    int numOnscreenPoint = 0;
    int numOffscreenSpot = 0;
    int numOffscreenPoint = 0;
};

struct LightCullInput
{
    const Plane* planes = nullptr;
    int planeCount = 0;
    uint32_t cameraCullingMask = 0xFFFFFFFFu;
    float shadowDistance = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float projectionNear = 0.3f;
    Vector3f cameraPosition{0, 0, 0};
    Vector3f viewDirection{0, 0, 1};
    // Without a matrix every light counts as covering the whole view.
    const Matrix4x4f* worldToClip = nullptr;
};

// What the per-renderer light test reads of the renderer.
struct LightCullRenderer
{
    AABB worldAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    AABB localAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    Matrix4x4f localToWorld;
    float invScale = 1.0f;
    int kind = 0;
    uint32_t layerMask = 1; // 1 << layer, 0 for layers 32 and up
    bool lightmapped = false;
    bool dualLightmaps = false;
};

// The distance of a sphere's centre outside the planes (0 when inside all).
float DistanceOutsidePlanes(const Vector3f& center, const Plane* planes, int count);

void CullLights(const LightCullInput& input, ActiveLights& out);

// The part of the view (0..1) a spot or point light's volume covers; false when none of it is in front.
bool CalculateLightScreenRect(const LightCullInput& input, const Light& light, float outRect[4]);

// Appends the indices of the active lights that may light a renderer.
void CullLightsForRenderer(const ActiveLights& lights, const LightCullRenderer& renderer, std::vector<int>& outIndices);

} // namespace Orvex
