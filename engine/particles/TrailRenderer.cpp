/*
 * Records where a moving object has been and draws the path as a triangle strip. Positions and
 * times sit in two parallel deques, newest at the front, which must be pushed and popped together.
 * A transform message sets a flag; the frame update then drops expired points, may add one and
 * widens the bounds. Render builds the strip anew for the current camera and replaces the bounds
 * with exact ones. Updates reach a trail through a shared list that it enters on awake and leaves
 * on deactivation or destruction.
 */
#include "engine/particles/TrailRenderer.h"

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Orvex
{
template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", kMetaSettingsField);
    transfer.Transfer(m_StartWidth, "m_StartWidth", kMetaSettingsField);
    transfer.Transfer(m_EndWidth, "m_EndWidth", kMetaSettingsField);
    transfer.Transfer(m_Colors, "m_Colors", kMetaSettingsField);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // Reading data with autodestruct off forgets the earlier trail. If it is switched on later,
    // the object goes only after an update has seen two points again.
    if constexpr (TransferFunction::kIsReading)
        if (!m_Autodestruct)
            m_HadTrail = false;
}

ORVEX_IMPLEMENT_CLASS(TrailRenderer)

namespace
{
constexpr int kTrailRendererKind = 3;
// Position, colour and uv0.
constexpr uint32_t kTrailChannelMask = 13;

// Holds plain pointers without owning them; the list is created on first use.
std::vector<TrailRenderer*>& ActiveTrails()
{
    static std::vector<TrailRenderer*> trails;
    return trails;
}
} // namespace

// Scales t to 18 bits: the top two pick the segment, the next eight the blend fraction. For t =
// 0.5, x is 131071 (0x1FFFF), so k = 1 and f = 255, just short of colors[2].
ColorRGBA32 EvaluateTrailColor(const ColorRGBA32 (&colors)[5], float t)
{
    const uint32_t x = static_cast<uint32_t>(t * 262143.0f);
    // The limit keeps k + 1 inside the five entries even if t is above 1.
    const uint32_t k = std::min<uint32_t>(x >> 16, 3);
    const uint32_t f = (x & 0xFFFFu) >> 8;
    const ColorRGBA32 a = colors[k], b = colors[k + 1];
    // The packed blend truncates toward zero, so a fall from 255 to 0 ends at 1.
    auto blend = [f](uint8_t from, uint8_t to)
    {
        // Signed, because a falling channel gives a negative difference.
        const int32_t diff = static_cast<int32_t>(to) - static_cast<int32_t>(from);
        return static_cast<uint8_t>(static_cast<int32_t>(from) + diff * static_cast<int32_t>(f) / 256);
    };
    return ColorRGBA32(blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b), blend(a.a, b.a));
}

// Writes 2 * n vertices, so out must have room for them. The side direction is the cross product
// of the sight line c and the segment d. With c = (0, 0, -10), d = (1, 0, 0) and w = 0.5, the two
// vertices lie at y = 0.5 and y = -0.5.
void BuildTrailStrip(TrailVertex* out, const Vector3f* points, int n, const Matrix4x4f& view, float startWidth,
                     float endWidth, const ColorRGBA32 (&colors)[5], Vector3f& boundsMin, Vector3f& boundsMax)
{
    Vector3f d(0, 0, 0);
    Vector3f next = n > 0 ? view.MultiplyPoint3(points[0]) : Vector3f(0, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        const Vector3f c = next;
        // The last point has no successor and keeps the direction of the segment before it.
        if (i + 1 < n)
        {
            next = view.MultiplyPoint3(points[i + 1]);
            d = c - next;
        }
        const Vector3f cr = Cross(c, d);
        float sx = cr.x, sy = cr.y;
        const float length = std::sqrt(sx * sx + sy * sy);
        // Coinciding points, or a segment along the sight line, give length 0. The side then stays
        // zero and both vertices fall on the point.
        if (length > 0.0f)
        {
            sx /= length;
            sy /= length;
        }
        // Runs by point index, not by distance: three points get 0, 0.5 and 1. A single point gets
        // 0 instead of a division by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float w = ((1.0f - t) * startWidth + t * endWidth) * 0.5f;
        const ColorRGBA32 colour = EvaluateTrailColor(colors, t);
        out[0] = TrailVertex{Vector3f(c.x - w * sx, c.y - w * sy, c.z), colour, {t, 1.0f}};
        out[1] = TrailVertex{Vector3f(c.x + w * sx, c.y + w * sy, c.z), colour, {t, 0.0f}};
        out += 2;
        const Vector3f& p = points[i];
        // The raw world points, without the width; the caller pads the box.
        boundsMin = Vector3f(std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z));
        boundsMax = Vector3f(std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z));
    }
}

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(label, mode, kTrailRendererKind)
{
}

TrailRenderer::~TrailRenderer()
{
    // Without this, UpdateAll would go on using a pointer to a dead object.
    Register(false);
}

void TrailRenderer::InitializeClass()
{
    RegisterMessageHandler<TrailRenderer, &TrailRenderer::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    for (int k = 0; k < 4; ++k)
        m_Colors.m_Color[k] = ColorRGBA32(255, 255, 255, 255);
    // With the default colours the trail stays opaque up to t = 0.75 and fades over the last
    // quarter.
    m_Colors.m_Color[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    // Lets the first update lay a point even if the object has not moved yet.
    m_Moved = true;
    m_Points.clear();
    m_PointTimes.clear();
}

void TrailRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    GameObject* object = GetGameObjectPtr();
    Register(object != nullptr && object->IsActiveInHierarchy());
}

void TrailRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Register(false);
}

void TrailRenderer::Register(bool active)
{
    // m_Listed mirrors membership in the list. This check prevents double entries and ensures that
    // the find below succeeds before the erase.
    if (active == m_Listed)
        return;
    std::vector<TrailRenderer*>& trails = ActiveTrails();
    if (active)
        trails.push_back(this);
    else
        trails.erase(std::find(trails.begin(), trails.end(), this));
    m_Listed = active;
}

void TrailRenderer::OnTransformChanged(MessageData&)
{
    SetTransformDirty();
    // Just a flag: several moves between two updates yield at most one point.
    m_Moved = true;
}

void TrailRenderer::GrowBounds(const Vector3f& lo, const Vector3f& hi)
{
    m_BoundsMin = Vector3f(std::min(m_BoundsMin.x, lo.x), std::min(m_BoundsMin.y, lo.y), std::min(m_BoundsMin.z, lo.z));
    m_BoundsMax = Vector3f(std::max(m_BoundsMax.x, hi.x), std::max(m_BoundsMax.y, hi.y), std::max(m_BoundsMax.z, hi.z));
}

void TrailRenderer::UpdateTrail(float t)
{
    // The oldest point is at the back, so the loop can stop at the first one still young enough.
    // With m_Time = 5, a point stored at 2 goes once t exceeds 7.
    while (!m_PointTimes.empty() && t > m_Time + m_PointTimes.back())
    {
        m_PointTimes.pop_back();
        m_Points.pop_back();
    }
    Transform* transform = GetGameObjectPtr() != nullptr ? QueryTransform() : nullptr;
    if (m_Moved && transform != nullptr)
    {
        const Vector3f p = transform->GetPosition();
        // Measured from the last stored point, so small steps add up until they pass the distance.
        // Both sides are squared, which saves a root.
        if (m_Points.empty() || SqrMagnitude(p - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(p);
            m_PointTimes.push_front(t);
        }
        const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
        const Vector3f pad(h, h, h);
        GrowBounds(m_Points.front() - pad, m_Points.front() + pad);
        MarkSceneNodeDirty();
    }
    // Autodestruct needs a trail that once had two points and has shrunk below that; an object
    // that never moved is kept.
    if (m_Points.size() >= 2)
        m_HadTrail = true;
    else if (m_Autodestruct && m_HadTrail && GetGameObjectPtr() != nullptr)
        DestroyObjectDelayed(GetGameObjectPtr(), -100.0f);
    m_Moved = false;
}

void TrailRenderer::UpdateAll(float t)
{
    // A copy: an update may destroy its object.
    const std::vector<TrailRenderer*> trails = ActiveTrails();
    // Looks the pointer up again before using it, since an earlier update in this pass may have
    // removed that trail.
    for (TrailRenderer* trail : trails)
        if (std::find(ActiveTrails().begin(), ActiveTrails().end(), trail) != ActiveTrails().end())
            trail->UpdateTrail(t);
}

void TrailRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return;
    // The points are in world space: the bounds are the world box.
    const AABB world((m_BoundsMin + m_BoundsMax) * 0.5f, (m_BoundsMax - m_BoundsMin) * 0.5f);
    // Replaces what the base class call above has set, so it must come after it.
    m_TransformInfo.worldAABB = world;
    m_TransformInfo.localAABB = InverseTransformAABBPosRot(world, transform->GetPosition(), transform->GetRotation());
}

void TrailRenderer::Render(int, const ChannelAssigns& channels)
{
    const int n = static_cast<int>(m_Points.size());
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Transform* transform = QueryTransform();
    if (n < 2 || camera == nullptr || transform == nullptr)
        return;
    // A copy, as the builder needs contiguous points and the first is overwritten without touching
    // the stored one.
    std::vector<Vector3f> points(m_Points.begin(), m_Points.end());
    points[0] = transform->GetPosition(); // the strip starts exactly at the object
    GfxDevice& device = *GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kTrailChannelMask, static_cast<uint32_t>(2 * n), 0, kDynamicChunkTriangleStrip, &vertices,
                      &indices))
        return;
    const Matrix4x4f view = camera->GetWorldToCameraMatrix();
    const float inf = std::numeric_limits<float>::infinity();
    // An inverted box, so the first point sets both corners.
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    BuildTrailStrip(static_cast<TrailVertex*>(vertices), points.data(), n, view, m_StartWidth, m_EndWidth,
                    m_Colors.m_Color, lo, hi);
    vbo.ReleaseChunk(static_cast<uint32_t>(2 * n), 0);
    const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const Vector3f newMin = lo - Vector3f(h, h, h), newMax = hi + Vector3f(h, h, h);
    // Marks the node only on a real change; this is also where the box can shrink after points
    // expire.
    if (!(newMin == m_BoundsMin) || !(newMax == m_BoundsMax))
    {
        m_BoundsMin = newMin;
        m_BoundsMax = newMax;
        MarkSceneNodeDirty();
    }
    Matrix4x4f cameraToWorld;
    Matrix4x4f::InvertFull(view, cameraToWorld);
    // The vertices are in camera space, so the inverse view serves as their world matrix.
    device.SetWorldMatrix(cameraToWorld);
    if (const CustomPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(*block);
    vbo.DrawChunk(channels);
}

} // namespace Orvex
