#pragma once

// The lights that can reach what one camera sees, in a fixed order by kind:
// the main directional light (when there is one), the other directional
// lights, on-screen spot and point lights, then off-screen spot and point
// lights kept for their fade. Filled once per camera before its loop runs.

#include "engine/base/math/Plane.h"
#include "engine/base/math/geometry/BoxHelpers.h"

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
};

// The distance of a sphere's centre outside the planes (0 when inside all).
float DistanceOutsidePlanes(const Vector3f& center, const Plane* planes, int count);

void CullLights(const LightCullInput& input, ActiveLights& out);

// Appends the indices of the active lights that may light a renderer.
void CullLightsForRenderer(const ActiveLights& lights, const AABB& worldAABB, uint32_t layerMask, bool lightmapped,
                           bool dualLightmaps, std::vector<int>& outIndices);

} // namespace Orvex
