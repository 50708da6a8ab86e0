#pragma once

// Shadow maps of directional lights: the light's orthographic view is fitted
// around the camera's shadowed depth range (stable fit: a sphere, so that the
// map does not change size while the camera turns; close fit: only where that
// range meets the receivers, for sharper shadows that shimmer as the camera
// moves) and the casters' bounds, snapped to whole texels, and the casters' shadow-caster passes draw their depth
// into a temporary texture (a 16-bit depth texture on the 3.0 device; depth
// packed into colour channels on the 2.0 device). The pool keeps the map, so
// a steady frame makes no new storage for it. Spot lights draw one
// perspective map down their cone and point lights a cube map around them;
// both store the distance from the light over its range.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/FrustumGeometry.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Camera;
class RenderTexture;
struct AABB;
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
    float layerShadowDistances[32] = {}; // the camera's per-layer cull distances (0: no limit)
    bool sphericalLayerDistances = false;
    const CullResults* cullResults = nullptr;
    // Stable fit: what receives shadows is what lies within this sphere.
    bool useShadowSphere = false;
    Vector3f shadowSphereCenter{0, 0, 0};
    float shadowSphereRadius = 1e15f;
};

// Receiver bounds as a min/max box; empty until something is added.
struct ShadowBounds
{
    Vector3f min{1e30f, 1e30f, 1e30f};
    Vector3f max{-1e30f, -1e30f, -1e30f};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Add(const AABB& box);
    void Grow(float amount);
};

struct ShadowMapResult
{
    RenderTexture* texture = nullptr; // a temporary; the caller releases it
    // World to texture coordinates and depth 0..1. The receivers read the first; the shaders' other three
    // stay zero, since a directional light's map is one slice of the view.
    Matrix4x4f worldToShadow[4] = {};
    float depthBias = 0.0f; // the light's bias in map depth units
    // Directional lights: the slice runs from splitDistances[0] (the near plane) to splitDistances[1]
    // (the shadow distance), fractions 0 .. 1 of it; a perspective camera's later entries go on by 1.1 each.
    // Only the first sphere is set (stable fit: the slice's); the rest have a radius squared of -infinity.
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    Vector4f splitSpheres[4];
};

// The rectangle of a directional light's map, as distances along the light's right and up axes.
struct ShadowFitRect
{
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
};

// One material of a shadow caster, in the order casters draw: by material, then by mesh and kind of
// transform (so that one pass serves a run of them), then front to back.
struct ShadowDrawKey
{
    uint32_t primary = 0;  // bits 0-13 depth, 14-15 transform type, 16-31 mesh
    uint32_t material = 0; // the material's state key
    int caster = 0;
    int part = 0;
};
// The primary key of a caster whose box centre lies at `depth` (0 near .. 1 far) from the camera.
uint32_t MakeShadowDrawPrimaryKey(float depth, int transformType, int meshSortKey);
void SortShadowDrawKeys(std::vector<ShadowDrawKey>& keys);

void SetupShadowCullData(Camera& camera, const CullResults& results, ShadowCullData& out);
// The side of a directional light's map for a view size and resolution 0-3, within maxSize.
int CalculateDirectionalShadowMapSize(float viewWidth, float viewHeight, int resolution, int maxSize);
// Halves the side while a map of `bytesPerTexel` does not fit the budget, stopping once the side is
// below 10; the caller draws no shadows when the result is below 5.
int FitShadowMapToBudget(int size, int64_t budgetBytes, int bytesPerTexel);
// 30 percent of the video memory render textures leave free.
int64_t ShadowMapMemoryBudget();
// A 16-bit depth texture where the device samples one as the receivers expect, else colour with packed depth.
int DirectionalShadowMapFormat();
// False (and no texture taken) without receivers or casters or when the map is too small.
bool RenderDirectionalShadowMap(const ShadowCullData& data, const ActiveLight& light, ShadowMapResult& out);

// The side of a spot light's map from the pixels its screen rectangle covers (width x W, height x H),
// the resolution 0-3, the video memory estimate in MB and the largest render buffer.
int CalculateSpotShadowMapSize(float coveredWidth, float coveredHeight, int resolution, float videoMemoryMB,
                               int maxRenderBufferSize);
// The same for the faces of a point light's cube map, within the largest cube map.
int CalculatePointShadowMapSize(float coveredWidth, float coveredHeight, int resolution, float videoMemoryMB,
                                int maxCubeMapSize);
// How far ahead of the camera the stable-fit sphere sits, as a fraction of the shadow distance.
float GetShadowSphereOffsetFactor(float fieldOfViewDegrees);
// Close fit: where the slice of the view (its eight corners), swept along the light, meets the receivers'
// box, seen down the light (unit `right` and `up` axes). False when they do not meet.
bool CalculateCloseFitRect(const Vector3f slice[8], const AABB& receivers, const Vector3f& right, const Vector3f& up,
                           ShadowFitRect& out);
// Whether a receiver's bounds lie where shadows are drawn: inside the stable-fit sphere, or not wholly
// beyond the shadow distance along the view.
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);
// Spot (one perspective map down the cone) and point (a cube map) lights; the receivers are the bounds
// of what the light's shadow falls on. False, and no texture kept, without receivers or casters, on a
// device without cube render textures (point), or when the map would be too small.
bool RenderLocalLightShadowMap(const ShadowCullData& data, const ActiveLight& light, const ShadowBounds& receivers,
                               ShadowMapResult& out);

// Caster culling for directional lights.
constexpr int kMaxShadowCasterCullPlanes = 10;
// The camera's side planes with a near plane at its near clip distance and a far plane at the
// shadow distance, in FrustumPlane order, facing in.
void BuildShadowPlanes(const ShadowCullData& data, Plane out[kFrustumPlaneCount]);
// The plane through the edge a-b that contains the light direction, with `inside` in front; false
// for an edge along the light.
bool MakeSilhouettePlane(const Vector3f& a, const Vector3f& b, const Vector3f& lightDirection, const Vector3f& inside,
                         Plane& out);
// The planes outside which nothing throws a shadow into the shadowed view: the shadow planes the
// light leaves through, and the silhouette planes along the light. Returns how many (at most 10).
int BuildShadowCasterCullPlanes(const ShadowCullData& data, const Vector3f& lightDirection,
                                Plane out[kMaxShadowCasterCullPlanes]);

// The planes around the receivers' box swept towards a directional light (unit axes `right`, `up` and
// `forward`, the way it shines): a caster wholly outside one throws no shadow on a receiver.
constexpr int kReceiverReachPlaneCount = 5;
void BuildReceiverReachPlanes(const AABB& receivers, const Vector3f& right, const Vector3f& up,
                              const Vector3f& forward, Plane out[kReceiverReachPlaneCount]);

// Whether a caster on `layer` with these bounds lies within its layer's distance: always without one;
// else its centre within that distance of the camera (spherical), or not wholly beyond the plane at
// that distance along the view.
bool IsShadowCasterCandidate(const ShadowCullData& data, int layer, const AABB& bounds);

// The one slice of the view a directional light's map covers: entries 0 and 1 of the distances (near, far)
// and of the fractions (0, 1); the others are left as they are.
void CalculateCascadeSplits(float nearPlane, float farPlane, float distances[5], float fractions[5]);
struct ShadowCascade
{
    bool valid = false;
    Vector3f sphereCenter{0, 0, 0};
    float sphereRadius = -1e9f;
};
// Stable fit: clears bit 0 of a caster's mask when, seen down the light (rotation only), it lies too far
// beside the cascade's sphere to shadow anything in it. Close fit changes nothing.
void ComputeCasterCascadeMasks(const AABB* casterBounds, uint32_t* masks, int casterCount, const ShadowCascade& cascade,
                               const Matrix4x4f& lightRotation, bool stableFit);
// "_World2Shadow1".."3", "_LightSplitsNear"/"Far" and the split spheres (centre, radius squared).
void SetCascadedShadowShaderParams(const Matrix4x4f matrices[4], const float distances[5], const Vector4f spheres[4]);

} // namespace Orvex
