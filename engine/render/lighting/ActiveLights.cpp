#include "engine/render/lighting/ActiveLights.h"

#include "engine/base/Log.h"
#include "engine/render/lighting/Light.h"

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
struct SphereLight
{
    Light* light;
    Vector3f center;
    float radius;
    float fade;
};

float Luminance(const Light& light)
{
    const ColorRGBAf& c = light.GetColor();
    return (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * light.GetIntensity();
}

float MainLightScore(const Light& light)
{
    if (light.GetRenderMode() == kLightRenderNotImportant || light.GetType() == kLightArea ||
        light.GetLightmappingForRender() == kLightmappingBakedOnly)
        return 0.0f;
    return Luminance(light) * (light.GetShadows() != kShadowsNone ? 16.0f : 1.0f);
}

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
    const float inf = std::numeric_limits<float>::infinity();
    record.bounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
    return record;
}

ActiveLight SphereRecord(const SphereLight& sphere, bool onScreen, const LightCullInput& input)
{
    ActiveLight record = MakeRecord(*sphere.light);
    record.visibleInPrepass = onScreen;
    record.isOffscreen = !onScreen;
    record.visibilityFade = sphere.fade;
    if (!onScreen)
        for (float& v : record.screenRect)
            v = 0.0f;
    record.bounds = AABB(sphere.center, Vector3f(sphere.radius, sphere.radius, sphere.radius));
    record.hasShadows = input.shadowDistance > input.nearClip;
    if (record.lightmappingForRender == kLightmappingAuto && !record.hasShadows)
        record.visibleInPrepass = false;
    return record;
}
} // namespace

float DistanceOutsidePlanes(const Vector3f& center, const Plane* planes, int count)
{
    float closest = -std::numeric_limits<float>::infinity();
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
        const float radius =
            type == kLightSpot ? light->GetRange() * light->GetInvCosHalfSpotAngle() : light->GetRange();
        SphereLight sphere{light, light->GetWorldPosition(), radius, 1.0f};
        const float d = DistanceOutsidePlanes(sphere.center, input.planes, input.planeCount);
        const int kind = type == kLightSpot ? 0 : 1;
        if (radius > d)
            visible[kind].push_back(sphere);
        else if (d < 2.0f * radius)
        {
            sphere.fade = 1.0f - (d - radius) / radius;
            offscreen[kind].push_back(sphere);
        }
    }

    Light* main = nullptr;
    float best = 0.0f;
    for (Light* light : directional)
    {
        const float score = MainLightScore(*light);
        if (score > best)
        {
            best = score;
            main = light;
        }
    }
    if (main != nullptr)
    {
        out.lights.push_back(DirectionalRecord(*main));
        out.hasMainLight = true;
    }
    for (Light* light : directional)
    {
        if (light != main)
            out.lights.push_back(DirectionalRecord(*light));
    }
    out.numDirectional = static_cast<int>(out.lights.size());
    for (int kind = 0; kind < 2; ++kind)
    {
        for (const SphereLight& sphere : visible[kind])
            out.lights.push_back(SphereRecord(sphere, true, input));
        (kind == 0 ? out.numOnscreenSpot : out.numOnscreenPoint) = static_cast<int>(visible[kind].size());
    }
    for (int kind = 0; kind < 2; ++kind)
    {
        for (const SphereLight& sphere : offscreen[kind])
            out.lights.push_back(SphereRecord(sphere, false, input));
        (kind == 0 ? out.numOffscreenSpot : out.numOffscreenPoint) = static_cast<int>(offscreen[kind].size());
    }
}

void CullLightsForRenderer(const ActiveLights& lights, const AABB& worldAABB, uint32_t layerMask, bool lightmapped,
                           bool dualLightmaps, std::vector<int>& outIndices)
{
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        const ActiveLight& light = lights.lights[i];
        if (lightmapped && light.lightmappingForRender == kLightmappingAuto && !dualLightmaps)
            continue;
        if ((layerMask & light.cullingMask) == 0)
            continue;
        if (light.lightType != kLightDirectional)
        {
            const Vector3f d = worldAABB.m_Center - light.bounds.m_Center;
            const Vector3f e = worldAABB.m_Extent + light.bounds.m_Extent;
            if (std::abs(d.x) >= e.x || std::abs(d.y) >= e.y || std::abs(d.z) >= e.z)
                continue;
        }
        outIndices.push_back(static_cast<int>(i));
    }
}

} // namespace Orvex
