#include "engine/particles/legacy/ParticleRenderer.h"

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/particles/legacy/LegacyParticles.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", kMetaSettingsField);
    transfer.Transfer(m_LengthScale, "m_LengthScale", kMetaSettingsField);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_UVAnimation, "UV Animation");
}

ORVEX_IMPLEMENT_CLASS(ParticleRenderer)

namespace
{
constexpr int kLegacyRendererKind = 5;
// Position, normal, colour and uv0.
constexpr uint32_t kLegacyChannelMask = 15;

struct CornerOffset
{
    float dx, dy;
};

std::vector<float>& SortKeys()
{
    static std::vector<float> keys;
    return keys;
}
} // namespace

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(label, mode, kLegacyRendererKind)
{
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_StretchParticles = kLegacyBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_UVAnimation = LegacyUVAnimation();
    m_CameraVelocityScale = 0.0f;
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_UVAnimation.xTile = std::max(m_UVAnimation.xTile, 1);
    m_UVAnimation.yTile = std::max(m_UVAnimation.yTile, 1);
    m_UVAnimation.cycles = m_UVAnimation.cycles > 0.0f ? m_UVAnimation.cycles : 0.0f;
}

void ParticleRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    BuildUVFrames();
}

void ParticleRenderer::BuildUVFrames()
{
    m_UVAnimation.xTile = std::max(m_UVAnimation.xTile, 1);
    m_UVAnimation.yTile = std::max(m_UVAnimation.yTile, 1);
    const int n = m_UVAnimation.xTile * m_UVAnimation.yTile;
    m_UVFrames.clear();
    if (n == 1)
        return;
    const float ix = 1.0f / static_cast<float>(m_UVAnimation.xTile);
    const float iy = 1.0f / static_cast<float>(m_UVAnimation.yTile);
    for (int i = 0; i < n; ++i)
    {
        const int column = i % m_UVAnimation.xTile, row = i / m_UVAnimation.xTile;
        m_UVFrames.push_back(
            UVFrame{{static_cast<float>(column) * ix, 1.0f - iy - static_cast<float>(row) * iy, ix, iy}});
    }
}

ParticleEmitter* ParticleRenderer::FindEmitter() const
{
    GameObject* object = GetGameObjectPtr();
    return object != nullptr ? object->QueryComponent<ParticleEmitter>() : nullptr;
}

void ParticleRenderer::RefreshFromEmitter()
{
    if (ParticleEmitter* emitter = FindEmitter(); emitter != nullptr && !emitter->GetParticles().empty())
        MarkSceneNodeDirty();
}

void ParticleRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    ParticleEmitter* emitter = FindEmitter();
    Transform* transform = QueryTransform();
    if (emitter == nullptr || transform == nullptr || emitter->GetParticles().empty())
    {
        m_TransformInfo.worldAABB = m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    const LegacyParticleInfo& info = emitter->GetInfo();
    Vector3f lo = info.aabbMin, hi = info.aabbMax;
    if (m_StretchParticles == kLegacyStretchedBehind)
        for (const LegacyParticle& p : emitter->GetParticles())
        {
            const float speed2 = SqrMagnitude(p.velocity);
            if (speed2 <= 0.00001f)
                continue;
            const Vector3f tail =
                p.position - p.velocity * (m_VelocityScale + m_LengthScale * p.size / std::sqrt(speed2));
            lo = Vector3f(std::min(lo.x, tail.x), std::min(lo.y, tail.y), std::min(lo.z, tail.z));
            hi = Vector3f(std::max(hi.x, tail.x), std::max(hi.y, tail.y), std::max(hi.z, tail.z));
        }
    const float pad = info.maxGrownParticleSize * 0.70710677f;
    lo -= Vector3f(pad, pad, pad);
    hi += Vector3f(pad, pad, pad);
    const AABB box((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    if (info.useWorldSpace)
    {
        m_TransformInfo.worldAABB = box;
        m_TransformInfo.localAABB = InverseTransformAABBPosRot(box, transform->GetPosition(), transform->GetRotation());
    }
    else
    {
        m_TransformInfo.localAABB = box;
        m_TransformInfo.worldAABB = TransformAABBPosRot(box, transform->GetPosition(), transform->GetRotation());
    }
}

void ParticleRenderer::Render(int, const ChannelAssigns& channels)
{
    ParticleEmitter* emitter = FindEmitter();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Transform* transform = QueryTransform();
    if (emitter == nullptr || emitter->GetParticles().empty() || camera == nullptr || transform == nullptr)
        return;
    std::vector<LegacyParticle>& particles = emitter->GetParticles();
    const LegacyParticleInfo& info = emitter->GetInfo();
    const int mode = m_StretchParticles;

    Vector3f axisA(1, 0, 0), axisB(0, 0, 1);
    if (mode == kLegacyVertical)
    {
        // The camera's world forward (its local +z).
        const Transform* cameraTransform = camera->QueryTransform();
        const Vector3f F =
            cameraTransform != nullptr ? cameraTransform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
        const float length = std::sqrt(F.z * F.z + F.x * F.x);
        axisA = length > 0.00001f ? Vector3f(F.z, 0, -F.x) / length : Vector3f(0, 0, 0);
        axisB = Vector3f(0, 1, 0);
    }
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f mv = device.GetViewMatrix();
    Vector3f cameraVelocity = camera->GetVelocity();
    if (!info.useWorldSpace)
    {
        mv *= transform->GetLocalToWorldMatrixNoScale();
        cameraVelocity = transform->InverseTransformDirection(cameraVelocity);
    }
    const float k = camera->GetFarPlaneWidth() * m_MaxParticleSize;
    const bool ortho = camera->GetOrthographic();
    const float far = camera->GetFar();
    auto cap = [&](float z) { return ortho ? k : -z * k / far; };

    const uint32_t count = static_cast<uint32_t>(particles.size());
    if (mode == kLegacySortedBillboard)
    {
        std::vector<float>& keys = SortKeys();
        if (keys.size() < count)
            keys.resize(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            const Vector3f& p = particles[i].position;
            keys[i] = mv.Get(2, 0) * p.x + mv.Get(2, 1) * p.y + mv.Get(2, 2) * p.z;
        }
        // Farthest (most negative depth) first; the order stays in the emitter's array.
        for (uint32_t i = 0; i + 1 < count;)
        {
            if (keys[i] > keys[i + 1])
            {
                std::swap(keys[i], keys[i + 1]);
                std::swap(particles[i], particles[i + 1]);
                i = i > 0 ? i - 1 : 1;
            }
            else
                ++i;
        }
    }
    const float total =
        static_cast<float>(static_cast<int>(static_cast<float>(m_UVFrames.size()) * m_UVAnimation.cycles));

    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kLegacyChannelMask, 4 * count, 0, kDynamicChunkQuads, &vertices, &indices))
        return;
    auto* out = static_cast<LegacyParticleVertex*>(vertices);
    bool rotated = false;
    for (uint32_t i = 0; i < count; ++i, out += 4)
    {
        const LegacyParticle& p = particles[i];
        Vector3f c[4] = {};
        float s = p.size;
        const float rot = p.rotation;
        rotated = rotated || rot != 0.0f;
        const float co = std::cos(rot), si = std::sin(rot);
        // Corner v of a square of half size h, turned once a rotated particle was met.
        auto corner = [&](int v, float h) {
            static const float kOffsets[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
            const float dx = kOffsets[v][0] * h, dy = kOffsets[v][1] * h;
            return rotated ? CornerOffset{dx * co + dy * si, -dx * si + dy * co} : CornerOffset{dx, dy};
        };
        if (mode == kLegacyBillboard || mode == kLegacySortedBillboard)
        {
            const Vector3f q = mv.MultiplyPoint3(p.position);
            s = std::min(s, cap(q.z));
            const float h = s * 0.5f;
            for (int v = 0; v < 4; ++v)
            {
                const CornerOffset o = corner(v, h);
                c[v] = q + Vector3f(o.dx, o.dy, 0);
            }
        }
        else if (mode == kLegacyHorizontal || mode == kLegacyVertical)
        {
            const float depth = mv.MultiplyPoint3(p.position).z;
            s = std::min(s, cap(rotated ? depth : depth - 0.70710677f * s));
            const float h = s * 0.5f;
            for (int v = 0; v < 4; ++v)
            {
                const CornerOffset o = corner(v, h);
                c[v] = mv.MultiplyPoint3(p.position + axisA * o.dx + axisB * o.dy);
            }
        }
        else if (mode == kLegacyStretchedAhead || mode == kLegacyStretchedBehind)
        {
            const Vector3f v = p.velocity - cameraVelocity * m_CameraVelocityScale;
            const float speed2 = SqrMagnitude(v);
            const float L = speed2 > 0.00001f ? m_VelocityScale + m_LengthScale * s / std::sqrt(speed2) : 0.0f;
            const Vector3f tail = mode == kLegacyStretchedAhead ? p.position + v * L : p.position - v * L;
            const Vector3f H = mv.MultiplyPoint3(p.position), T = mv.MultiplyPoint3(tail);
            float dx = T.x - H.x, dy = T.y - H.y;
            float d2 = dx * dx + dy * dy;
            float widthScale = 1.0f;
            if (mode == kLegacyStretchedAhead && d2 < 0.00001f)
            {
                dx = 1.0f;
                dy = 0.0f;
                d2 = 1.0f;
            }
            else if (mode == kLegacyStretchedBehind && d2 == 0.0f)
                widthScale = 0.0f;
            const float dl = d2 > 0.0f ? std::sqrt(d2) : 1.0f;
            dx /= dl;
            dy /= dl;
            s = std::min(s, cap(T.z));
            const float h = s * 0.5f * widthScale;
            const Vector3f w(-dy * h, dx * h, 0);
            c[0] = H + w;
            c[1] = T + w;
            c[2] = T - w;
            c[3] = H - w;
        }
        float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        if (!m_UVFrames.empty())
        {
            float t = p.energy / p.startEnergy;
            t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
            const int frame = static_cast<int>((1.0f - t) * total) % static_cast<int>(m_UVFrames.size());
            const float* r = m_UVFrames[frame].rect;
            const float cell[4][2] = {
                {r[0], r[1] + r[3]}, {r[0] + r[2], r[1] + r[3]}, {r[0] + r[2], r[1]}, {r[0], r[1]}};
            std::copy(&cell[0][0], &cell[0][0] + 8, &uv[0][0]);
        }
        for (int v = 0; v < 4; ++v)
            out[v] = LegacyParticleVertex{c[v], Vector3f(0, 0, 1), p.color, {uv[v][0], uv[v][1]}};
    }
    vbo.ReleaseChunk(4 * count, 0);
    const Matrix4x4f savedView = device.GetViewMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    if (const CustomPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(*block);
    vbo.DrawChunk(channels);
    device.SetViewMatrix(savedView);
}

} // namespace Orvex
