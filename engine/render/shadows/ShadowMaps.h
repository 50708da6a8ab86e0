#pragma once

// Shadow maps of directional lights: the light's orthographic view is fitted
// around the camera's shadowed depth range (a sphere, so that the map does
// not change size while the camera turns) and the casters' bounds, snapped
// to whole texels, and the casters' shadow-caster passes draw their depth
// into a temporary texture (depth packed into the colour channels, so that
// devices without depth textures sample it too).

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>

namespace Orvex
{
class Camera;
class RenderTexture;
struct ActiveLight;
struct CullResults;

struct ShadowCullData
{
    Camera* camera = nullptr;
    Matrix4x4f worldToClip;
    Matrix4x4f clipToWorld;
    Vector3f cameraPosition;
    Vector3f viewDirection;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float shadowDistance = 0.0f; // min(camera far, quality shadow distance)
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    const CullResults* cullResults = nullptr;
};

struct ShadowMapResult
{
    RenderTexture* texture = nullptr; // a temporary; the caller releases it
    Matrix4x4f worldToShadow;         // world to texture coordinates and depth 0..1
    float depthBias = 0.0f;           // the light's bias in map depth units
};

void SetupShadowCullData(Camera& camera, const CullResults& results, ShadowCullData& out);
// The side of a directional light's map for a view size and resolution 0-3, within maxSize.
int CalculateDirectionalShadowMapSize(float viewWidth, float viewHeight, int resolution, int maxSize);
// Halves the side while a map of `bytesPerTexel` does not fit the budget, stopping once the side is
// below 10; the caller draws no shadows when the result is below 5.
int FitShadowMapToBudget(int size, int64_t budgetBytes, int bytesPerTexel);
// 30 percent of the video memory render textures leave free.
int64_t ShadowMapMemoryBudget();
// False (and no texture taken) without receivers or casters or when the map is too small.
bool RenderDirectionalShadowMap(const ShadowCullData& data, const ActiveLight& light, ShadowMapResult& out);

} // namespace Orvex
