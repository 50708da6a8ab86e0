#include "engine/render/shadows/ShadowMaps.h"

#include "engine/base/math/geometry/AABB.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/gfx/BatchRenderer.h"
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
#include "engine/render/shadows/ShadowMapRegions.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/textures/TextureFormat.h"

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
// The driver draws each scissored clear as a rectangle of its own: a few clears, and one more only
// where it spares the rasteriser more texels than the draw costs the main thread.
constexpr std::size_t kMostShadowClears = 4;
constexpr int64_t kShadowClearSlackTexels = 64 * 64;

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
    int layer;
};

int ShadowSubShader(Shader& shader)
{
    const Veltrace::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr)
        return 0;
    return std::max(0, static_cast<int>(runtime->lightPathSubShader[kForwardLightPath]));
}

// Which casters may throw a shadow into a light's map; all of them when empty.
using CasterFilter = bool (*)(const Light& light, const AABB& bounds);

// The renderers that cast shadows on the layers both the camera and the light draw.
void CollectCasters(const ShadowCullData& data, const Light& light, std::vector<Caster>& out,
                    CasterFilter filter = nullptr)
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
        if ((light.GetCullingMask() & (1u << nodes[i].layer)) == 0)
            continue;
        if (filter != nullptr && !filter(light, bounds[i]))
            continue;
        out.push_back({renderer, bounds[i], nodes[i].layer});
    }
}

struct CasterPart
{
    int slot;
    Material* material;
    Shader* shader;
    int subShader;
};

// Two materials draw a caster alike when they set the same caster pass with the same keywords and
// neither holds a value of its own that the pass reads (equal state keys are only a hash of such
// values): what it reads then comes from the globals.
bool CasterPassesDrawAlike(const CasterPart& a, const CasterPart& b)
{
    if (a.shader != b.shader || a.subShader != b.subShader)
        return false;
    if (a.material == b.material)
        return true;
    if (!(a.material->GetKeywordSet() == b.material->GetKeywordSet()))
        return false;
    const Veltrace::RuntimePass* pass = a.shader->GetShadowCasterPass(a.subShader);
    if (pass == nullptr)
        return false;
    const Veltrace::PropertySheet& first = a.material->GetProperties();
    const Veltrace::PropertySheet& second = b.material->GetProperties();
    for (const int32_t name : pass->referencedProperties.names)
        if (first.HasProperty(name) || second.HasProperty(name))
            return false;
    return true;
}

// Where a directional pass's casters may draw, and where its runs of casters did.
struct CasterScissors
{
    Matrix4x4f worldToClip;            // the light's projection and view
    int size;                          // the map's
    std::vector<ShadowMapRect>& reach; // each caster's rectangle, in caster order (made here)
    std::vector<ShadowMapRect>& drawn; // one rectangle a run of casters drawn together
};

// The rectangle a caster may draw in. The scene's box may be a step behind the renderer's own, refreshed
// for this draw: both count. Only a mesh renderer's box holds its mesh as drawn: a skinned mesh's is the
// pose it was measured in, and its limbs move beyond it, so other kinds get room around their box as
// large as the box itself.
ShadowMapRect CasterReach(const CasterScissors& scissors, BaseRenderer& renderer, const AABB& sceneBox)
{
    AABB boxes[] = {sceneBox, renderer.GetTransformInfo().worldAABB};
    const BatchableRenderer* batchable = renderer.GetBatchable();
    if (batchable == nullptr || batchable->GetBatchRendererKind() != kRendererKindMesh)
    {
        for (AABB& box : boxes)
        {
            const Vector3f& e = box.m_Extent;
            const float room = std::max(e.x, std::max(e.y, e.z));
            box.m_Extent = e + Vector3f(room, room, room);
        }
    }
    // Room of a few texels more, so that few triangles cross the scissor's edge: the driver sets up
    // and bins those against its edges as well.
    constexpr int kRoom = 8;
    ShadowMapRect rect = CasterRect(scissors.worldToClip, boxes, 2, scissors.size);
    if (rect.IsEmpty())
        return rect;
    const int last = scissors.size - 1;
    return {std::max(1, rect.x0 - kRoom), std::max(1, rect.y0 - kRoom), std::min(last, rect.x1 + kRoom),
            std::min(last, rect.y1 + kRoom)};
}

// Draws the casters' shadow-caster passes sorted by their draw keys, setting a pass only where the
// material, shader, mesh or kind of transform changes from the part before. With scissors each run
// draws scissored to the rectangle around its casters, so that only what it names can hold a caster.
void DrawCasters(const ShadowCullData& data, const std::vector<Caster>& casters, CasterScissors* scissors = nullptr)
{
    using Part = CasterPart;
    // Kept between calls (not re-entered), so that a steady frame's lists allocate nothing.
    thread_local std::vector<Part> parts;
    thread_local std::vector<ShadowDrawKey> keys;
    parts.clear();
    keys.clear();
    for (int index = 0; index < static_cast<int>(casters.size()); ++index)
    {
        BaseRenderer& renderer = *casters[size_t(index)].renderer;
        renderer.RefreshTransformInfo();
        if (scissors != nullptr)
            scissors->reach.push_back(CasterReach(*scissors, renderer, casters[size_t(index)].bounds));
        const Vector3f& center = casters[size_t(index)].bounds.m_Center;
        const Matrix4x4f& m = data.worldToClip;
        const float z = m.Get(2, 0) * center.x + m.Get(2, 1) * center.y + m.Get(2, 2) * center.z + m.Get(2, 3);
        const float w = m.Get(3, 0) * center.x + m.Get(3, 1) * center.y + m.Get(3, 2) * center.z + m.Get(3, 3);
        const float depth = w != 0.0f ? z / w : 0.0f;
        const uint32_t primary =
            MakeShadowDrawPrimaryKey(depth, renderer.GetTransformInfo().transformType, renderer.GetMeshSortKey());
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        {
            Material* material = renderer.GetMaterial(slot);
            Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            if (shader == nullptr)
                continue;
            const int subShader = ShadowSubShader(*shader);
            if (shader->GetShadowCasterPass(subShader) == nullptr)
                continue;
            // The state key is kept with the material's drawing values.
            if (!material->HasPropertySheet())
                material->BuildProperties();
            keys.push_back({primary, material->GetStateKey(), index, static_cast<int>(parts.size())});
            parts.push_back({slot, material, shader, subShader});
        }
    }
    SortShadowDrawKeys(keys);

    // A key starts a run of its own where the material, shader, mesh or kind of transform changes from
    // the key before. Materials that share a state key may still differ in shader or in values the pass
    // reads: those get their own pass.
    constexpr uint32_t kDepthBits = 0x3FFFu;
    thread_local std::vector<uint8_t> startsRun;
    startsRun.assign(keys.size(), 1);
    for (size_t i = 1; i < keys.size(); ++i)
    {
        const ShadowDrawKey& previous = keys[i - 1];
        const ShadowDrawKey& key = keys[i];
        startsRun[i] = !((previous.primary & ~kDepthBits) == (key.primary & ~kDepthBits) &&
                         previous.material == key.material &&
                         CasterPassesDrawAlike(parts[size_t(previous.part)], parts[size_t(key.part)]) &&
                         casters[size_t(previous.caster)].renderer->GetCustomPropertiesHash() ==
                             casters[size_t(key.caster)].renderer->GetCustomPropertiesHash());
    }

    GfxDevice& device = *GetGfxDevice();
    const ChannelAssigns* channels = nullptr;
    // Casters drawn with one pass join a batch: small meshes are merged and
    // the parts of one combined mesh drawn together.
    BatchRenderer batch;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const ShadowDrawKey& key = keys[i];
        const Part& part = parts[size_t(key.part)];
        BaseRenderer& renderer = *casters[size_t(key.caster)].renderer;
        if (startsRun[i])
        {
            batch.Flush();
            if (scissors != nullptr)
            {
                // One scissor a run, around all its casters: whatever its batch draws, and whenever, lies inside.
                ShadowMapRect run;
                for (size_t j = i; j < keys.size() && (j == i || !startsRun[j]); ++j)
                    run = JoinShadowMapRects(run, scissors->reach[size_t(keys[j].caster)]);
                device.SetScissorRect(run.x0, run.y0, std::max(0, run.x1 - run.x0), std::max(0, run.y1 - run.y0));
                if (!run.IsEmpty())
                    scissors->drawn.push_back(run);
            }
            renderer.ApplyCustomProperties(*part.material, part.shader, part.subShader);
            channels = part.material->ApplyShadowCasterPass(part.subShader, part.shader);
        }
        if (channels == nullptr)
            continue;
        const TransformInfo& info = renderer.GetTransformInfo();
        device.SetInverseScale(info.invScale);
        if (BatchableRenderer* batchable = renderer.GetBatchable())
        {
            batch.Add(*batchable, renderer.GetSubsetIndex(part.slot), *channels, info.worldMatrix, info.transformType);
            continue;
        }
        batch.Flush();
        device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
        renderer.Render(renderer.GetSubsetIndex(part.slot), *channels);
    }
    batch.Flush();
}

// A sphere around a slice of the view: centred on its corners' mean, reaching the farthest.
void SliceSphere(const Vector3f slice[8], Vector3f& center, float& radius)
{
    center = Vector3f(0, 0, 0);
    for (int i = 0; i < 8; ++i)
        center = center + slice[i] * 0.125f;
    radius = 0.0f;
    for (int i = 0; i < 8; ++i)
        radius = std::max(radius, Magnitude(slice[i] - center));
}

// The range of the points along two axes.
ShadowFitRect ProjectedRect(const Vector3f* points, int count, const Vector3f& right, const Vector3f& up)
{
    ShadowFitRect rect;
    rect.minX = rect.minY = std::numeric_limits<float>::infinity();
    rect.maxX = rect.maxY = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        const float x = Dot(points[i], right), y = Dot(points[i], up);
        rect.minX = std::min(rect.minX, x);
        rect.maxX = std::max(rect.maxX, x);
        rect.minY = std::min(rect.minY, y);
        rect.maxY = std::max(rect.maxY, y);
    }
    return rect;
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
    std::copy(camera.GetLayerCullDistances(), camera.GetLayerCullDistances() + 32, out.layerShadowDistances);
    out.sphericalLayerDistances = camera.GetLayerCullSpherical();
    if (quality != nullptr && quality->GetCurrent().shadowProjection == 1)
    {
        const float e = GetShadowSphereOffsetFactor(camera.GetFov());
        out.useShadowSphere = true;
        out.shadowSphereCenter = out.cameraPosition + out.viewDirection * (out.shadowDistance * e);
        out.shadowSphereRadius = (1.0f - e) * out.shadowDistance;
    }
}

void ShadowBounds::Add(const AABB& box)
{
    for (int a = 0; a < 3; ++a)
    {
        min[a] = std::min(min[a], box.m_Center[a] - box.m_Extent[a]);
        max[a] = std::max(max[a], box.m_Center[a] + box.m_Extent[a]);
    }
}

void ShadowBounds::Grow(float amount)
{
    if (IsEmpty())
        return;
    min = min - Vector3f(amount, amount, amount);
    max = max + Vector3f(amount, amount, amount);
}

uint32_t MakeShadowDrawPrimaryKey(float depth, int transformType, int meshSortKey)
{
    constexpr uint32_t kDepthBits = 0x3FFFu;
    depth = std::max(0.0f, depth);
    const uint32_t depthKey = depth > 1.0f ? kDepthBits : static_cast<uint32_t>(depth * float(kDepthBits)) & kDepthBits;
    return depthKey | ((static_cast<uint32_t>(transformType) & 3u) << 14) | (static_cast<uint32_t>(meshSortKey) << 16);
}

void SortShadowDrawKeys(std::vector<ShadowDrawKey>& keys)
{
    std::sort(keys.begin(), keys.end(),
              [](const ShadowDrawKey& a, const ShadowDrawKey& b)
              { return a.material != b.material ? a.material < b.material : a.primary < b.primary; });
}

float GetShadowSphereOffsetFactor(float fieldOfViewDegrees)
{
    const float x = 1.0f - fieldOfViewDegrees / 180.0f;
    if (x < 0.0f)
        return 0.0f;
    if (x > 1.0f)
        return 0.4f;
    return 0.4f * x;
}

bool CalculateCloseFitRect(const Vector3f slice[8], const AABB& receivers, const Vector3f& right, const Vector3f& up,
                           ShadowFitRect& out)
{
    // Seen down the light, the swept slice covers the outline of its corners; what it shares with the
    // receivers lies within both outlines. The overlap of their bounding rectangles holds it all, so
    // no shadow that falls on a receiver in view is cut off.
    Vector3f boxCorners[8];
    GetAABBCorners(receivers, boxCorners);
    const ShadowFitRect view = ProjectedRect(slice, 8, right, up);
    const ShadowFitRect box = ProjectedRect(boxCorners, 8, right, up);
    ShadowFitRect rect;
    rect.minX = std::max(view.minX, box.minX);
    rect.maxX = std::min(view.maxX, box.maxX);
    rect.minY = std::max(view.minY, box.minY);
    rect.maxY = std::min(view.maxY, box.maxY);
    // A bare edge or corner in common leaves nothing to draw.
    if (!(rect.maxX > rect.minX) || !(rect.maxY > rect.minY))
        return false;
    out = rect;
    return true;
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (data.useShadowSphere)
    {
        const float r2 = data.shadowSphereRadius * data.shadowSphereRadius;
        if (SqrMagnitude(bounds.m_Center - data.shadowSphereCenter) < r2)
            return true;
        return SqrDistancePointAABB(data.shadowSphereCenter, bounds) < r2;
    }
    // Not wholly beyond the plane at the shadow distance along the view.
    const Vector3f& v = data.viewDirection;
    const float nearest = Dot(v, bounds.m_Center - data.cameraPosition) - std::abs(v.x) * bounds.m_Extent.x -
                          std::abs(v.y) * bounds.m_Extent.y - std::abs(v.z) * bounds.m_Extent.z;
    return nearest <= data.shadowDistance;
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

int DirectionalShadowMapFormat()
{
    // A 3.0 device samples a depth texture as (depth, 0, 0, 1), which the receivers' unpacking of
    // colour-packed depth reads unchanged; a 2.0 device returns depth in every channel, so it keeps
    // the packed colour with a depth buffer.
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool depthTexture = IsGfxDevice() && GetGfxDevice()->GetRenderer() == kRendererGLES30 &&
                              caps.hasDepthRenderTexture && caps.supportsRenderTextureFormat[kRTFormatDepth];
    return depthTexture ? kRTFormatDepth : kRTFormatARGB32;
}

namespace
{
// The light's view and projection fitted around the slice of the camera's view that is shadowed.
struct CascadeFit
{
    ShadowCascade cascade;
    Matrix4x4f projection;
    Matrix4x4f view;
};

// Clip coordinates to texture coordinates and depth 0..1.
Matrix4x4f ClipToTexture()
{
    Matrix4x4f scaleBias;
    scaleBias.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        scaleBias.Get(r, r) = 0.5f;
        scaleBias.Get(r, 3) = 0.5f;
    }
    return scaleBias;
}

struct DirectionalFrame
{
    Vector3f right, up, forward; // the light's axes
    Vector3f origin;             // behind every caster along the light
    float z0 = 0.0f, z1 = 0.0f;  // depth range of casters and receivers from the origin
};

bool FitCascade(const ShadowCullData& data, const DirectionalFrame& frame, const Vector3f slice[8],
                const AABB& receivers, int mapSize, CascadeFit& out)
{
    const Vector3f& right = frame.right;
    const Vector3f& up = frame.up;
    const Vector3f& forward = frame.forward;
    ShadowFitRect rect;
    Vector3f sphereCenter(0, 0, 0);
    float sphereRadius = 0.0f;
    if (data.useShadowSphere)
    {
        SliceSphere(slice, sphereCenter, sphereRadius);
        const float x = Dot(sphereCenter, right), y = Dot(sphereCenter, up);
        rect = ShadowFitRect{x - sphereRadius, x + sphereRadius, y - sphereRadius, y + sphereRadius};
    }
    else if (!CalculateCloseFitRect(slice, receivers, right, up, rect))
        return false;
    const float width = rect.maxX - rect.minX, height = rect.maxY - rect.minY;
    const float halfDepth = (frame.z1 - frame.z0) * 0.5f;
    if (!(width > 0.0f) || !(height > 0.0f) || !(halfDepth > 0.0f))
        return false;
    const Vector3f& origin = frame.origin;
    Vector3f q = origin + right * ((rect.minX + rect.maxX) * 0.5f - Dot(origin, right)) +
                 up * ((rect.minY + rect.maxY) * 0.5f - Dot(origin, up)) + forward * ((frame.z0 + frame.z1) * 0.5f);
    if (!data.useShadowSphere)
    {
        // Close fit has no sphere of its own: the circle around the rectangle stands for it.
        sphereCenter = q;
        sphereRadius = 0.5f * std::sqrt(width * width + height * height);
    }
    const double texelX = double(width) / mapSize, texelY = double(height) / mapSize;
    q = q - right * float(std::fmod(double(Dot(q, right)), texelX)) - up * float(std::fmod(double(Dot(q, up)), texelY));
    const Vector3f eye = q - forward * (1.1f * halfDepth);

    out.projection.SetOrtho(-width / 2, width / 2, -height / 2, height / 2, 0.1f * halfDepth, 2.2f * halfDepth);
    Matrix4x4f lightToWorld;
    lightToWorld.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        lightToWorld.Get(r, 0) = right[r];
        lightToWorld.Get(r, 1) = up[r];
        lightToWorld.Get(r, 2) = -forward[r];
        lightToWorld.Get(r, 3) = eye[r];
    }
    Matrix4x4f::InvertFull(lightToWorld, out.view);
    out.cascade = ShadowCascade{true, sphereCenter, sphereRadius};
    return true;
}

} // namespace

bool RenderDirectionalShadowMap(const ShadowCullData& data, const ActiveLight& active, ShadowMapResult& out)
{
    const Light& light = *active.light;
    // The map covers only what shows the light's shadow: receivers in view that the light
    // reaches, within the shadow distance.
    Bounds receivers;
    for (const VisibleNode& node : data.cullResults->nodes)
    {
        if (!node.renderer->GetReceiveShadows())
            continue;
        const int layer = node.renderer->GetLayer();
        if (layer >= 32 || (active.cullingMask & (1u << layer)) == 0)
            continue;
        if (IsInShadowRange(data, node.transformInfo->worldAABB))
            receivers.Add(node.transformInfo->worldAABB);
    }
    if (receivers.IsEmpty() || data.shadowDistance <= data.projectionNear)
        return false;
    // Kept between frames (not re-entered), so that a steady frame's lists allocate nothing.
    thread_local std::vector<Caster> casters;
    thread_local std::vector<AABB> bounds;
    thread_local std::vector<uint32_t> masks;
    thread_local std::vector<Caster> drawn;
    casters.clear();
    CollectCasters(data, light, casters);
    // Only what can throw a shadow into the shadowed view, and onto a receiver there.
    Plane cullPlanes[kMaxShadowCasterCullPlanes];
    const int cullPlaneCount = BuildShadowCasterCullPlanes(data, light.GetForward(), cullPlanes);
    // The light's axes are the rows of its world-to-light rotation.
    const Matrix4x4f& w = light.GetWorldToLightMatrix();
    DirectionalFrame frame;
    frame.right = Vector3f(w.Get(0, 0), w.Get(0, 1), w.Get(0, 2));
    frame.up = Vector3f(w.Get(1, 0), w.Get(1, 1), w.Get(1, 2));
    frame.forward = Vector3f(w.Get(2, 0), w.Get(2, 1), w.Get(2, 2));
    Plane reachPlanes[kReceiverReachPlaneCount];
    BuildReceiverReachPlanes(receivers.ToAABB(), frame.right, frame.up, frame.forward, reachPlanes);
    std::erase_if(casters,
                  [&](const Caster& caster)
                  {
                      return !IntersectAABBPlanes(caster.bounds, cullPlanes, cullPlaneCount) ||
                             !IntersectAABBPlanes(caster.bounds, reachPlanes, kReceiverReachPlaneCount) ||
                             !IsShadowCasterCandidate(data, caster.layer, caster.bounds);
                  });
    if (casters.empty())
        return false;
    // The casters in view place the light and bound its depth range with the receivers; a caster
    // outside the view only moves the range's near end, so that its shadow falling into the view
    // is not clipped away.
    Plane cameraPlanes[kFrustumPlaneCount];
    ExtractProjectionPlanes(data.worldToClip, cameraPlanes);
    Bounds casterBounds, outOfView;
    for (const Caster& caster : casters)
    {
        if (IntersectAABBPlanes(caster.bounds, cameraPlanes, kFrustumPlaneCount))
            casterBounds.Add(caster.bounds);
        else
            outOfView.Add(caster.bounds);
    }
    if (casterBounds.IsEmpty())
        casterBounds = receivers;

    const int format = DirectionalShadowMapFormat();
    const int size = FitShadowMapToBudget(CalculateDirectionalShadowMapSize(data.viewWidth, data.viewHeight,
                                                                            light.GetShadowResolution(),
                                                                            GetGraphicsCaps().maxRenderTextureSize),
                                          ShadowMapMemoryBudget(), format == kRTFormatDepth ? 2 : 6);
    if (size < kMinShadowMapSize)
        return false;

    const AABB casterBox = casterBounds.ToAABB();
    frame.origin = casterBox.m_Center - frame.forward * (1.2f * Magnitude(casterBox.m_Extent));
    Bounds both = casterBounds;
    both.Add(receivers);
    Vector3f corners[8];
    GetAABBCorners(both.ToAABB(), corners);
    frame.z0 = std::numeric_limits<float>::infinity();
    frame.z1 = -frame.z0;
    for (const Vector3f& c : corners)
    {
        const float z = Dot(c - frame.origin, frame.forward);
        frame.z0 = std::min(frame.z0, z);
        frame.z1 = std::max(frame.z1, z);
    }
    if (!outOfView.IsEmpty())
    {
        GetAABBCorners(outOfView.ToAABB(), corners);
        for (const Vector3f& c : corners)
            frame.z0 = std::min(frame.z0, Dot(c - frame.origin, frame.forward));
    }

    // One slice, from the near plane to the shadow distance, spends the whole map on what receives shadows.
    CalculateCascadeSplits(data.projectionNear, data.shadowDistance, out.splitDistances, out.splitFractions);
    if (data.camera != nullptr && !data.camera->GetOrthographic())
    {
        for (int i = 2; i < 5; ++i)
        {
            out.splitDistances[i] = out.splitDistances[i - 1] * 1.1f;
            out.splitFractions[i] = out.splitFractions[i - 1] * 1.1f;
        }
    }
    Vector3f frustum[8], slice[8];
    GetFrustumCorners(data.clipToWorld, frustum);
    const float range = data.projectionFar - data.projectionNear;
    const float t = std::clamp(range > 0.0f ? (data.shadowDistance - data.projectionNear) / range : 1.0f, 0.0f, 1.0f);
    GetFrustumSlice(frustum, t * out.splitFractions[0], t * out.splitFractions[1], slice);
    CascadeFit fit;
    if (!FitCascade(data, frame, slice, receivers.ToAABB(), size, fit))
        return false;

    // With stable fit, casters that lie beside the slice's sphere seen down the light stay out of the map.
    bounds.clear();
    masks.assign(casters.size(), 1u);
    for (const Caster& caster : casters)
        bounds.push_back(caster.bounds);
    Matrix4x4f lightRotation;
    lightRotation.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        lightRotation.Get(0, r) = frame.right[r];
        lightRotation.Get(1, r) = frame.up[r];
        lightRotation.Get(2, r) = frame.forward[r];
    }
    ComputeCasterCascadeMasks(bounds.data(), masks.data(), static_cast<int>(casters.size()), fit.cascade, lightRotation,
                              data.useShadowSphere);
    // The drawn casters' bounds stay in the front of bounds, for the rectangle they reach.
    drawn.clear();
    size_t kept = 0;
    for (size_t i = 0; i < casters.size(); ++i)
    {
        if ((masks[i] & 1u) != 0)
        {
            drawn.push_back(casters[i]);
            bounds[kept++] = bounds[i];
        }
    }
    bounds.resize(kept);

    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* map =
        pool != nullptr ? pool->GetTemporary(size, size, kDepthFormat16, format, kTempRTKeptWhenUnused, 1, 1) : nullptr;
    // A pooled map keeps its surfaces from earlier frames (and scenes).
    if (map == nullptr || (!map->IsCreated() && !map->Create()))
    {
        if (map != nullptr)
            pool->Release(map);
        return false;
    }
    map->SetFilterMode(0);

    GfxDevice& device = *GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    {
        DeviceMatrixScope matrices;
        RenderTexture::SetActive(map);
        // Only what the last pass drew can hold anything but the clear value; this pass draws only
        // where its casters reach, so that the next one knows what to clear.
        thread_local DrawnShadowRegions regions;
        thread_local std::vector<ShadowMapRect> reach, runs, stale;
        regions.ToClear(map->GetInstanceID(), map->GetActivationCount(), size, stale);
        int scissor[4] = {};
        const bool scissored = device.IsScissorEnabled();
        if (scissored)
            device.GetScissorRect(scissor);
        for (const ShadowMapRect& rect : stale)
        {
            device.SetScissorRect(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
            device.Clear(kGfxClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
        }
        // A border texel stays cleared, so lookups clamped at the edge find no caster there.
        device.SetViewport(1, 1, size - 2, size - 2);
        device.SetProjectionMatrix(fit.projection);
        device.SetViewMatrix(fit.view);
        UpdateWorldClipPlaneParams();
        reach.clear();
        runs.clear();
        CasterScissors scissors{fit.projection * fit.view, size, reach, runs};
        DrawCasters(data, drawn, &scissors);
        if (scissored)
            device.SetScissorRect(scissor[0], scissor[1], scissor[2], scissor[3]);
        else
            device.DisableScissor();
        JoinNearShadowMapRects(runs, kMostShadowClears, kShadowClearSlackTexels);
        regions.Remember(map->GetInstanceID(), map->GetActivationCount(), runs);
    }
    device.SetWireframe(wireframe);
    out.worldToShadow[0] = ClipToTexture() * fit.projection * fit.view;
    for (int c = 1; c < 4; ++c)
        out.worldToShadow[c] = Matrix4x4f{};
    const ShadowCascade& cascade = fit.cascade;
    out.splitSpheres[0] = Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                                   cascade.sphereRadius * cascade.sphereRadius);
    for (int c = 1; c < 4; ++c)
        out.splitSpheres[c] = Vector4f(0, 0, 0, -std::numeric_limits<float>::infinity());
    out.texture = map;
    out.depthBias = light.GetShadowSettings().m_Bias / (2.1f * (frame.z1 - frame.z0) * 0.5f);
    return true;
}

namespace
{
constexpr int kCubeFaceCount = 6;

int LocalShadowMapSize(int covered, int resolution, int limit, int maxSize)
{
    const int shift = 3 - std::clamp(resolution, 0, 3);
    const int size = NextPowerOfTwo(std::max(covered, 1)) >> shift;
    if (size < 16)
        return 16;
    return std::min(size, std::min(limit, maxSize));
}

// Casters whose box reaches into the light's sphere.
bool CastsIntoPointLight(const Light& light, const AABB& bounds)
{
    return SqrDistancePointAABB(light.GetWorldPosition(), bounds) < light.GetRange() * light.GetRange();
}

// The light's view: its local axes without scale, looking down its z axis.
Matrix4x4f SpotView(const Light& light)
{
    Matrix4x4f flip;
    flip.SetIdentity();
    flip.Get(2, 2) = -1.0f;
    return flip * light.GetWorldToLightMatrix();
}

// Casters whose box is not wholly outside the cone's frustum.
bool CastsIntoSpotLight(const Light& light, const AABB& bounds)
{
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0001f, light.GetRange());
    Plane planes[kFrustumPlaneCount];
    ExtractProjectionPlanes(projection * SpotView(light), planes);
    return IntersectAABBPlanes(bounds, planes, kFrustumPlaneCount);
}

// Rows of the view rotation of each cube face, +X, -X, +Y, -Y, +Z, -Z.
const float kCubeFaceRows[kCubeFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

Matrix4x4f CubeFaceView(int face, const Vector3f& position)
{
    Matrix4x4f view;
    view.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        float t = 0.0f;
        for (int c = 0; c < 3; ++c)
        {
            view.Get(r, c) = kCubeFaceRows[face][r][c];
            t -= kCubeFaceRows[face][r][c] * position[c];
        }
        view.Get(r, 3) = t;
    }
    return view;
}

void SetGlobalVector(const char* name, const Vector4f& value)
{
    Veltrace::GetGlobalPropertySheet().SetVector(FastPropertyName(name).id, value);
}

void SetBuiltinVector(const char* name, const Vector4f& value)
{
    int index = -1;
    if (LookupBuiltinVectorParam(name, index))
        GetGfxDevice()->GetBuiltinParamValues().SetVector(index, value);
}

} // namespace

int CalculateSpotShadowMapSize(float coveredWidth, float coveredHeight, int resolution, float videoMemoryMB,
                               int maxRenderBufferSize)
{
    const int covered = static_cast<int>(2.0f * std::max(coveredWidth, coveredHeight));
    return LocalShadowMapSize(covered, resolution, videoMemoryMB >= 480.0f ? 2048 : 1024, maxRenderBufferSize);
}

int CalculatePointShadowMapSize(float coveredWidth, float coveredHeight, int resolution, float videoMemoryMB,
                                int maxCubeMapSize)
{
    const int covered = static_cast<int>(std::max(coveredWidth, coveredHeight));
    return LocalShadowMapSize(covered, resolution, videoMemoryMB >= 480.0f ? 1024 : 512, maxCubeMapSize);
}

bool RenderLocalLightShadowMap(const ShadowCullData& data, const ActiveLight& active, const ShadowBounds& receivers,
                               ShadowMapResult& out)
{
    const Light& light = *active.light;
    const bool point = active.lightType == kLightPoint;
    if (receivers.IsEmpty() || (active.lightType != kLightSpot && !point))
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (point && !caps.hasRenderToCubemap)
        return false;
    std::vector<Caster> casters;
    CollectCasters(data, light, casters, point ? CastsIntoPointLight : CastsIntoSpotLight);
    if (casters.empty())
        return false;

    const float coveredWidth = active.screenRect[2] * data.viewWidth;
    const float coveredHeight = active.screenRect[3] * data.viewHeight;
    const int resolution = light.GetShadowResolution();
    const int wanted = point ? CalculatePointShadowMapSize(coveredWidth, coveredHeight, resolution, caps.videoMemoryMB,
                                                           caps.maxCubeMapSize)
                             : CalculateSpotShadowMapSize(coveredWidth, coveredHeight, resolution, caps.videoMemoryMB,
                                                          caps.maxRenderTextureSize);
    // Colour with the packed distance, and a 16-bit depth buffer; six faces for a cube.
    const int bytesPerTexel = point ? 6 * kCubeFaceCount : 6;
    const int size = FitShadowMapToBudget(wanted, ShadowMapMemoryBudget(), bytesPerTexel);
    if (size < kMinShadowMapSize)
        return false;

    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* map =
        pool != nullptr ? pool->GetTemporary(size, size, kDepthFormat16, kRTFormatARGB32, point ? kTempRTCube : 0, 1, 1)
                        : nullptr;
    if (map == nullptr)
        return false;
    if (!map->IsCreated() && !map->Create())
    {
        pool->Release(map);
        return false;
    }
    map->SetFilterMode(0);

    const float range = light.GetRange();
    const Vector3f& position = light.GetWorldPosition();
    GfxDevice& device = *GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    {
        DeviceMatrixScope matrices;
        if (point)
        {
            const float nearPlane = std::min(0.01f, 0.01f * range), farPlane = 1.01f * range;
            SetBuiltinVector("_LightPositionRange", Vector4f(position.x, position.y, position.z, 1.0f / range));
            SetGlobalVector("_ShadowProjectionParams", Vector4f(0, nearPlane, farPlane, 0));
            Matrix4x4f projection;
            projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
            // The face views are plain rotations, without the mirror every other view carries: the
            // winding turns over, and the casters' culling must too, or they draw the faces turned
            // towards the light and the lit ground shadows itself.
            device.SetUserBackfaceMode(true);
            std::vector<Caster> faceCasters;
            for (int face = 0; face < kCubeFaceCount; ++face)
            {
                RenderTexture::SetActive(map, 0, face);
                device.Clear(kGfxClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
                const Matrix4x4f view = CubeFaceView(face, position);
                device.SetProjectionMatrix(projection);
                device.SetViewMatrix(view);
                UpdateWorldClipPlaneParams();
                // Only the casters within the face's four side planes.
                Plane planes[kFrustumPlaneCount];
                ExtractProjectionPlanes(projection * view, planes);
                faceCasters.clear();
                for (const Caster& caster : casters)
                {
                    if (IntersectAABBPlanes(caster.bounds, planes, kFrustumNear))
                        faceCasters.push_back(caster);
                }
                DrawCasters(data, faceCasters);
            }
            device.SetUserBackfaceMode(false);
            out.worldToShadow[0].SetIdentity();
        }
        else
        {
            const float nearPlane = 0.04f * range, farPlane = range;
            Matrix4x4f projection;
            projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), nearPlane, farPlane);
            const Matrix4x4f view = SpotView(light);
            RenderTexture::SetActive(map);
            device.Clear(kGfxClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
            device.SetProjectionMatrix(projection);
            device.SetViewMatrix(view);
            UpdateWorldClipPlaneParams();
            SetBuiltinVector("orvex_LightShadowBias", Vector4f(light.GetShadowSettings().m_Bias, 0, 0, 0));
            SetGlobalVector("_ShadowProjectionParams", Vector4f(0, nearPlane, farPlane, 0));
            DrawCasters(data, casters);
            out.worldToShadow[0] = ClipToTexture() * projection * view;
        }
    }
    device.SetWireframe(wireframe);
    out.texture = map;
    // Both maps store the distance from the light over its range.
    out.depthBias = light.GetShadowSettings().m_Bias / range;
    return true;
}

} // namespace Orvex
