#include "engine/render/shadows/ShadowMaps.h"

#include "engine/base/math/geometry/BoxHelpers.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/CullResults.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererScene.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kForwardLightPath = 2;
constexpr int kMinShadowMapSize = 5;

struct Bounds
{
    Vector3f min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                 std::numeric_limits<float>::infinity()};
    Vector3f max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                 -std::numeric_limits<float>::infinity()};

    bool IsEmpty() const { return min.x > max.x; }
    void Add(const AABB& box)
    {
        for (int a = 0; a < 3; ++a)
        {
            min[a] = std::min(min[a], box.m_Center[a] - box.m_Extent[a]);
            max[a] = std::max(max[a], box.m_Center[a] + box.m_Extent[a]);
        }
    }
    void Add(const Bounds& other)
    {
        if (!other.IsEmpty())
            Add(AABB((other.min + other.max) * 0.5f, (other.max - other.min) * 0.5f));
    }
    AABB ToAABB() const { return AABB((min + max) * 0.5f, (max - min) * 0.5f); }
};

struct Caster
{
    BaseRenderer* renderer;
    AABB bounds;
};

int ShadowSubShader(Shader& shader)
{
    const Veltrace::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr)
        return 0;
    return std::max(0, static_cast<int>(runtime->lightPathSubShader[kForwardLightPath]));
}

void CollectCasters(const ShadowCullData& data, std::vector<Caster>& out)
{
    const RendererScene& scene = GetRendererScene();
    const int count = scene.GetStaticCount() + scene.GetDynamicCount();
    const SceneNode* nodes = scene.GetNodes();
    const AABB* bounds = scene.GetBounds();
    for (int i = 0; i < count; ++i)
    {
        BaseRenderer* renderer = nodes[i].renderer;
        if (renderer == nullptr || !renderer->GetCastShadows() || nodes[i].pendingRemoval)
            continue;
        if (nodes[i].layer >= 32 || (data.cullingMask & (1u << nodes[i].layer)) == 0)
            continue;
        out.push_back({renderer, bounds[i]});
    }
}

void DrawCasters(const std::vector<Caster>& casters)
{
    GfxDevice& device = *GetGfxDevice();
    for (const Caster& caster : casters)
    {
        caster.renderer->RefreshTransformInfo();
        const TransformInfo& info = caster.renderer->GetTransformInfo();
        for (int slot = 0; slot < caster.renderer->GetMaterialCount(); ++slot)
        {
            Material* material = caster.renderer->GetMaterial(slot);
            Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            if (shader == nullptr)
                continue;
            const int subShader = ShadowSubShader(*shader);
            if (shader->GetShadowCasterPass(subShader) == nullptr)
                continue;
            const ChannelAssigns* channels = material->ApplyShadowCasterPass(subShader, shader);
            if (channels == nullptr)
                continue;
            device.SetInverseScale(info.invScale);
            device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
            caster.renderer->Render(caster.renderer->GetSubsetIndex(slot), *channels);
        }
    }
}

// The bounding sphere of the camera's shadowed depth range.
void ShadowSphere(const ShadowCullData& data, Vector3f& center, float& radius)
{
    Vector3f corners[8], slice[8];
    GetFrustumCorners(data.clipToWorld, corners);
    const float range = data.projectionFar - data.projectionNear;
    const float t = range > 0.0f ? (data.shadowDistance - data.projectionNear) / range : 1.0f;
    GetFrustumSlice(corners, 0.0f, std::clamp(t, 0.0f, 1.0f), slice);
    center = Vector3f(0, 0, 0);
    for (const Vector3f& p : slice)
        center = center + p * 0.125f;
    radius = 0.0f;
    for (const Vector3f& p : slice)
        radius = std::max(radius, Magnitude(p - center));
}
} // namespace

void SetupShadowCullData(Camera& camera, const CullResults& results, ShadowCullData& out)
{
    out = ShadowCullData{};
    out.camera = &camera;
    out.cullResults = &results;
    out.worldToClip = camera.GetWorldToClipMatrix();
    Matrix4x4f::InvertFull(out.worldToClip, out.clipToWorld);
    out.cameraPosition = camera.GetPosition();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f back(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(back);
    out.viewDirection = length > 0.00001f ? back * (-1.0f / length) : Vector3f(0, 0, 0);
    const Rectf rect = camera.GetPixelRect();
    out.viewWidth = rect.width;
    out.viewHeight = rect.height;
    const QualitySettings* quality = GetQualitySettings();
    const float qualityDistance = quality != nullptr ? quality->GetCurrent().shadowDistance : 0.0f;
    out.shadowDistance = std::min(camera.GetFar(), qualityDistance);
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.cullingMask = camera.GetCullingMask();
}

int CalculateDirectionalShadowMapSize(float viewWidth, float viewHeight, int resolution, int maxSize)
{
    const int shift = 3 - std::clamp(resolution, 0, 3);
    int size = NextPowerOfTwo(static_cast<int>(3.8f * std::max(viewWidth, viewHeight))) >> shift;
    const int limit = std::min(maxSize, GetGraphicsCaps().videoMemoryMB < 480.0f ? 2048 : 4096);
    return std::min(size, limit);
}

int FitShadowMapToBudget(int size, int64_t budgetBytes, int bytesPerTexel)
{
    while (int64_t(size) * size * bytesPerTexel > budgetBytes)
    {
        const bool last = size < 10;
        size /= 2;
        if (last)
            break;
    }
    return size;
}

int64_t ShadowMapMemoryBudget()
{
    const int64_t total = static_cast<int64_t>(GetGraphicsCaps().videoMemoryMB * 1024.0f * 1024.0f);
    const int64_t free = std::max<int64_t>(0, total - RenderTexture::GetTotalBytes());
    return free * 3 / 10;
}

bool RenderDirectionalShadowMap(const ShadowCullData& data, const ActiveLight& active, ShadowMapResult& out)
{
    const Light& light = *active.light;
    Bounds receivers;
    for (const VisibleNode& node : data.cullResults->nodes)
    {
        if (node.renderer->GetReceiveShadows())
            receivers.Add(node.transformInfo.worldAABB);
    }
    if (receivers.IsEmpty() || data.shadowDistance <= data.projectionNear)
        return false;
    std::vector<Caster> casters;
    CollectCasters(data, casters);
    if (casters.empty())
        return false;
    Bounds casterBounds;
    for (const Caster& caster : casters)
        casterBounds.Add(caster.bounds);

    // Colour with packed depth, and a 16-bit depth buffer.
    constexpr int kBytesPerTexel = 6;
    const int size = FitShadowMapToBudget(CalculateDirectionalShadowMapSize(data.viewWidth, data.viewHeight,
                                                                            light.GetShadowResolution(),
                                                                            GetGraphicsCaps().maxRenderTextureSize),
                                          ShadowMapMemoryBudget(), kBytesPerTexel);
    if (size < kMinShadowMapSize)
        return false;

    // The light's axes are the rows of its world-to-light rotation.
    const Matrix4x4f& w = light.GetWorldToLightMatrix();
    const Vector3f right(w.Get(0, 0), w.Get(0, 1), w.Get(0, 2));
    const Vector3f up(w.Get(1, 0), w.Get(1, 1), w.Get(1, 2));
    const Vector3f forward(w.Get(2, 0), w.Get(2, 1), w.Get(2, 2));

    const AABB casterBox = casterBounds.ToAABB();
    const Vector3f origin = casterBox.m_Center - forward * (1.2f * Magnitude(casterBox.m_Extent));
    Bounds both = casterBounds;
    both.Add(receivers);
    Vector3f corners[8];
    GetAABBCorners(both.ToAABB(), corners);
    float z0 = std::numeric_limits<float>::infinity(), z1 = -z0;
    for (const Vector3f& c : corners)
    {
        const float z = Dot(c - origin, forward);
        z0 = std::min(z0, z);
        z1 = std::max(z1, z);
    }
    const float halfDepth = (z1 - z0) * 0.5f;

    Vector3f center;
    float radius;
    ShadowSphere(data, center, radius);
    const float width = 2.0f * radius, height = 2.0f * radius;
    if (!(radius > 0.0f) || !(halfDepth > 0.0f))
        return false;
    Vector3f q =
        origin + right * Dot(center - origin, right) + up * Dot(center - origin, up) + forward * ((z0 + z1) * 0.5f);
    const double texelX = double(width) / size, texelY = double(height) / size;
    q = q - right * float(std::fmod(double(Dot(q, right)), texelX)) - up * float(std::fmod(double(Dot(q, up)), texelY));
    const Vector3f eye = q - forward * (1.1f * halfDepth);

    Matrix4x4f projection;
    projection.SetOrtho(-width / 2, width / 2, -height / 2, height / 2, 0.1f * halfDepth, 2.2f * halfDepth);
    Matrix4x4f lightToWorld;
    lightToWorld.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        lightToWorld.Get(r, 0) = right[r];
        lightToWorld.Get(r, 1) = up[r];
        lightToWorld.Get(r, 2) = -forward[r];
        lightToWorld.Get(r, 3) = eye[r];
    }
    Matrix4x4f view;
    Matrix4x4f::InvertFull(lightToWorld, view);
    Matrix4x4f scaleBias;
    scaleBias.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        scaleBias.Get(r, r) = 0.5f;
        scaleBias.Get(r, 3) = 0.5f;
    }

    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* map =
        pool != nullptr ? pool->GetTemporary(size, size, kDepthFormat16, kRTFormatARGB32, 0, 1, 1) : nullptr;
    if (map == nullptr || !map->Create())
    {
        if (map != nullptr)
            pool->Release(map);
        return false;
    }
    map->SetFilterMode(0);

    GfxDevice& device = *GetGfxDevice();
    {
        DeviceMatrixScope matrices;
        RenderTexture::SetActive(map);
        device.Clear(kGfxClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        DrawCasters(casters);
    }
    out.texture = map;
    out.worldToShadow = scaleBias * projection * view;
    out.depthBias = light.GetShadowSettings().m_Bias / (2.1f * halfDepth);
    return true;
}

} // namespace Orvex
