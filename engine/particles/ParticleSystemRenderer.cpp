/*
 * Draws the particles of a system and of those descendants that have no renderer of their own, as
 * camera-facing quads or as mesh copies. Render handles one renderer, while RenderMultiple packs
 * the quads of several into one vertex chunk; both join the jobs, count the particles and hand
 * over to RenderParticles. That method merges descendants into a temporary world-space buffer when
 * there are any particles besides the root's, sorts, evaluates the modules into per-particle
 * render data and then writes quads or calls DrawMeshParticles. Mesh mode relies on a packed cache
 * of meshes and triangle lists, which waking and mesh messages keep current. The same hierarchy
 * walk serves counting, bounds and drawing, so the three agree on which systems belong to a
 * renderer.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/base/MemoryManager.h"

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstring>

namespace Orvex
{
template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    static const char* const kMeshNames[kMaxMeshes] = {"m_Mesh", "m_Mesh1", "m_Mesh2", "m_Mesh3"};
    for (int k = 0; k < kMaxMeshes; ++k)
        transfer.Transfer(m_Meshes[k], kMeshNames[k]);
}

ORVEX_IMPLEMENT_CLASS(ParticleSystemRenderer)

namespace
{
// Render and RenderMultiple set this to zero on entry, so it covers only the latest of those
// calls.
uint32_t g_LastDrawnParticles = 0;

// Visits system and its drawn descendants, parent before children. A
// descendant with a renderer of its own is drawn by that renderer; a game
// object without a system ends the descent on its branch.
template <class Fn>
void VisitHierarchy(ParticleSystem& system, bool isRoot, Fn&& fn)
{
    GameObject* object = system.GetGameObjectPtr();
    // The root is exempt from this test, since its own renderer is the one doing the drawing.
    if (!isRoot && object != nullptr && object->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    fn(system);
    Transform* transform = object != nullptr ? system.QueryTransform() : nullptr;
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childObject == nullptr)
            continue;
        if (ParticleSystem* childSystem = childObject->QueryComponent<ParticleSystem>())
            VisitHierarchy(*childSystem, false, fn);
    }
}

ParticleSystem* SystemOf(const Component& component)
{
    GameObject* object = component.GetGameObjectPtr();
    return object != nullptr ? object->QueryComponent<ParticleSystem>() : nullptr;
}

// The emitter's position and rotation: the transform's when there is one.
Matrix4x4f EmitterMatrix(ParticleSystem& system)
{
    if (system.GetGameObjectPtr() != nullptr)
        if (Transform* transform = system.QueryTransform())
            return transform->GetLocalToWorldMatrixNoScale();
    return system.GetState().localToWorld;
}

// Callback handed to DrawParticleQuads together with the device as its untyped argument, so the
// pointer must be a GfxDevice.
void SetDeviceView(const Matrix4x4f& view, void* device)
{
    static_cast<GfxDevice*>(device)->SetViewMatrix(view);
}

// The stable-seed draw that picks a particle's mesh.
float MeshChoice(uint32_t seed)
{
    const uint32_t t = seed - 1135456673u;
    const uint32_t w = t * 1790253981u + 1900727103u;
    const uint32_t x = t ^ (t << 11);
    // The shifted term has only 13 bits, so v stays within 23 bits. The factor below is 1 /
    // 8388607, which makes the result run from 0 to 1 with both ends possible; meshOf has to cope
    // with exactly 1.
    const uint32_t v = ((x ^ w ^ (x >> 8)) & 0x7FFFFFu) ^ (w >> 19);
    return static_cast<float>(v) * 1.1920930376163597e-07f;
}

// Triangle-list indices of a strip; odd triangles turned to keep the winding, degenerate ones dropped.
void StripToList(const uint16_t* strip, uint32_t count, std::vector<uint16_t>& out)
{
    out.clear();
    // Writing the test as i + 2 < count keeps it right for strips of fewer than three indices,
    // where an unsigned count - 2 would wrap. The strip 0, 1, 2, 3 gives the triangles 0, 1, 2 and
    // 2, 1, 3. Parity follows the strip position, so dropped triangles do not upset the winding of
    // later ones.
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        uint16_t a = strip[i], b = strip[i + 1];
        const uint16_t c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        if ((i & 1) != 0)
            std::swap(a, b);
        out.insert(out.end(), {a, b, c});
    }
}

// One mesh of mesh mode: where its channels are (a stride of 0 repeats a constant).
struct MeshEntry
{
    uint32_t vertexCount = 0;
    StrideIterator position, normal, tangent, uv, color;
    const std::vector<uint16_t>* indices = nullptr;
};

// Answers the mesh's channel if it is float and wide enough, otherwise an iterator of stride 0
// that yields the fallback for every vertex. The fallback must outlive the iterator and hold at
// least minDimension floats; it is only read, despite the cast.
StrideIterator FloatChannel(const VertexData& data, int channel, int minDimension, const void* fallback)
{
    const ChannelInfo& info = data.GetChannel(channel);
    if (info.IsValid() && info.format == kChannelFormatFloat && info.dimension >= minDimension)
        return data.GetChannelIterator(channel);
    return StrideIterator{static_cast<uint8_t*>(const_cast<void*>(fallback)), 0};
}

// Fills the entry with pointers into the mesh and into the given index list, so both must stay
// unchanged while the entry is in use. Positions of at least three floats and a non-empty index
// list are required; the other channels fall back to zeros or white.
bool MakeMeshEntry(Mesh& mesh, const std::vector<uint16_t>& indices, MeshEntry& entry)
{
    static const float kZero[4] = {0, 0, 0, 0};
    static const ColorRGBA32 kWhite(255, 255, 255, 255);
    if (!mesh.HasVertexData() || indices.empty())
        return false;
    const VertexData& data = mesh.GetVertexData();
    const ChannelInfo& positionInfo = data.GetChannel(kShaderChannelVertex);
    if (!positionInfo.IsValid() || positionInfo.format != kChannelFormatFloat || positionInfo.dimension < 3)
        return false;
    entry.vertexCount = mesh.GetVertexCount();
    entry.position = data.GetChannelIterator(kShaderChannelVertex);
    entry.normal = FloatChannel(data, kShaderChannelNormal, 3, kZero);
    entry.tangent = FloatChannel(data, kShaderChannelTangent, 4, kZero);
    entry.uv = FloatChannel(data, kShaderChannelTexCoord0, 2, kZero);
    const ChannelInfo& colorInfo = data.GetChannel(kShaderChannelColor);
    entry.color = colorInfo.IsValid() && colorInfo.format == kChannelFormatColor
                      ? data.GetChannelIterator(kShaderChannelColor)
                      : StrideIterator{reinterpret_cast<uint8_t*>(const_cast<ColorRGBA32*>(&kWhite)), 0};
    entry.indices = &indices;
    return true;
}

uint8_t ModulateByte(uint8_t meshByte, uint8_t particleByte)
{
    // Adding 1 lets a white mesh byte leave the particle's byte unchanged: 256 * 200 >> 8 is 200.
    // A mesh byte of 127 gives 128 * 200 >> 8 = 100, and 0 gives 0.
    return static_cast<uint8_t>(((static_cast<uint32_t>(meshByte) + 1) * particleByte) >> 8);
}

// Writes one particle's copy of the mesh; answers the advanced output pointer.
uint8_t* WriteMeshParticle(uint8_t* out, const MeshEntry& mesh, int normalTangentMask, const ParticleBuffer& buffer,
                           const ParticleRenderData& renderData, uint32_t i)
{
    Vector3f axis = buffer.UsesAxisOfRotation() ? buffer.axisOfRotation[i] : Vector3f(0, 1, 0);
    const float length = Magnitude(axis);
    // An axis too short to normalize is replaced by the Y axis, which avoids a division by zero
    // and still gives a valid rotation.
    axis = length > 1e-05f ? axis / length : Vector3f(0, 1, 0);
    const float half = buffer.rotation[i] * 0.5f;
    const float s = std::sin(half);
    const Quaternionf q(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    Matrix4x4f rotation;
    rotation.SetTR(buffer.position[i], q);
    Matrix4x4f scaled = rotation;
    const float size = renderData.size[i];
    // The first twelve elements are the three basis columns. Leaving the translation alone scales
    // the mesh about the particle's position instead of moving it.
    for (int k = 0; k < 12; ++k)
        scaled[k] *= size;
    const ColorRGBA32 c = renderData.color[i];
    // Copies bytes and advances the output, so the packed vertices need no particular alignment.
    // The order of the calls below is the vertex layout: position, normal if asked for, colour,
    // texture coordinates, then tangent. It has to match the channel mask that DrawMeshParticles
    // passes to GetChunk.
    auto put = [&out](const void* data, size_t bytes)
    {
        std::memcpy(out, data, bytes);
        out += bytes;
    };
    for (uint32_t v = 0; v < mesh.vertexCount; ++v)
    {
        const Vector3f p = scaled.MultiplyPoint3(mesh.position.At<Vector3f>(v));
        put(&p, sizeof(p));
        if (normalTangentMask != 0)
        {
            // Normals and tangents use the unscaled matrix, so the particle's size does not change
            // their length.
            const Vector3f n = rotation.MultiplyVector3(mesh.normal.At<Vector3f>(v));
            put(&n, sizeof(n));
        }
        const ColorRGBA32 m = mesh.color.At<ColorRGBA32>(v);
        const ColorRGBA32 colour(ModulateByte(m.r, c.r), ModulateByte(m.g, c.g), ModulateByte(m.b, c.b),
                                 ModulateByte(m.a, c.a));
        put(&colour, sizeof(colour));
        const float* uv = &mesh.uv.At<float>(v);
        put(uv, 2 * sizeof(float));
        if (normalTangentMask == 34)
        {
            const float* t = &mesh.tangent.At<float>(v);
            const Vector3f tr = rotation.MultiplyVector3(Vector3f(t[0], t[1], t[2]));
            // The fourth tangent component is carried over unrotated, because it is not part of
            // the direction.
            const float tangent[4] = {tr.x, tr.y, tr.z, t[3]};
            put(tangent, sizeof(tangent));
        }
    }
    return out;
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererKindParticle)
{
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // Removes this renderer's user entries, so that no mesh is left pointing at a destroyed
    // object.
    ClearMeshCache();
}

void ParticleSystemRenderer::InitializeClass()
{
    RegisterMessageHandler<ParticleSystemRenderer, &ParticleSystemRenderer::OnMeshDeleted>(kDidModifyMeshDelete,
                                                                                           kMeshClassID);
    RegisterMessageHandler<ParticleSystemRenderer, &ParticleSystemRenderer::OnMeshChanged>(kDidModifyMesh,
                                                                                           kMessageNoParameter);
}

void ParticleSystemRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The cache is built from the mesh references, which may have changed with the loaded data.
    RebuildMeshCache();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;                 // NaN too
    m_NormalDirection = m_NormalDirection < 0.0f ? 0.0f : std::min(1.0f, m_NormalDirection); // NaN gives 1
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kParticleBillboard;
    m_SortMode = kParticleSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void ParticleSystemRenderer::SetStretchScales(float cameraVelocityScale, float velocityScale, float lengthScale)
{
    m_CameraVelocityScale = cameraVelocityScale;
    m_VelocityScale = velocityScale;
    m_LengthScale = lengthScale;
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = SystemOf(*this))
        system->BecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = SystemOf(*this))
        system->BecameInvisible();
}

void ParticleSystemRenderer::SetLocalAABB(const AABB& box)
{
    // The box is kept in its own member and the transform marked dirty; UpdateLocalAABB is what
    // copies it into the transform info.
    m_LocalAABB = box;
    SetTransformDirty();
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = m_LocalAABB;
}

void ParticleSystemRenderer::ClearMeshCache()
{
    for (int k = 0; k < kMaxMeshes; ++k)
    {
        Mesh* mesh = m_CachedMeshes[k];
        // The slot is emptied before the search below, so the mesh is found only if a later slot
        // still holds it. With A, A, B cached, the first A is found again and skipped, and the
        // second one removes the user entry.
        m_CachedMeshes[k] = nullptr;
        m_CachedIndices[k].clear();
        // A mesh cached twice holds one user entry.
        if (mesh != nullptr &&
            std::find(m_CachedMeshes, m_CachedMeshes + kMaxMeshes, mesh) == m_CachedMeshes + kMaxMeshes)
            mesh->RemoveObjectUser(*this);
    }
}

// Packs the usable meshes to the front of the cache, so an empty reference or a mesh without
// exactly one submesh leaves no gap. Indices are copied and strips turned into lists here, while
// vertices are read from the mesh at draw time; a changed mesh therefore needs a rebuild.
// Topologies other than triangles and strips leave an empty index list.
void ParticleSystemRenderer::RebuildMeshCache()
{
    ClearMeshCache();
    int k = 0;
    for (const PPtr<Mesh>& reference : m_Meshes)
    {
        Mesh* mesh = reference.Get();
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        const SubMesh& sub = mesh->GetSubMesh(0);
        const uint16_t* indices = mesh->GetSubMeshIndexPointer(0);
        std::vector<uint16_t>& out = m_CachedIndices[k];
        out.clear();
        if (indices != nullptr && sub.topology == kTopologyTriangles)
            out.assign(indices, indices + sub.indexCount);
        else if (indices != nullptr && sub.topology == kTopologyTriangleStrip)
            StripToList(indices, sub.indexCount, out);
        // Only the slots already filled are searched, so a mesh referenced twice is registered
        // once, which is what ClearMeshCache expects.
        if (std::find(m_CachedMeshes, m_CachedMeshes + k, mesh) == m_CachedMeshes + k)
            mesh->AddObjectUser(*this);
        m_CachedMeshes[k++] = mesh;
    }
}

void ParticleSystemRenderer::OnMeshDeleted(MessageData& data)
{
    // The remaining meshes move up so that the ones after a deleted mesh stay drawn.
    Mesh* deleted = data.GetObject<Mesh>();
    int kept = 0;
    for (int k = 0; k < kMaxMeshes; ++k)
    {
        if (m_CachedMeshes[k] == nullptr || m_CachedMeshes[k] == deleted)
            continue;
        m_CachedMeshes[kept] = m_CachedMeshes[k];
        // The index list has to travel with its mesh. With A, B, C cached and B deleted, C and its
        // indices move to slot 1, and what was swapped into slot 2 is cleared below.
        if (kept != k)
            m_CachedIndices[kept].swap(m_CachedIndices[k]);
        ++kept;
    }
    for (int k = kept; k < kMaxMeshes; ++k)
    {
        m_CachedMeshes[k] = nullptr;
        m_CachedIndices[k].clear();
    }
    if (deleted != nullptr)
        deleted->RemoveObjectUser(*this);
}

void ParticleSystemRenderer::OnMeshChanged(MessageData&)
{
    RebuildMeshCache();
}

// The walk matches the one that merges particles in RenderParticles, so the total is the exact
// capacity that draw needs.
int ParticleSystemRenderer::CountParticlesInHierarchy(const ParticleSystem& system)
{
    int total = 0;
    VisitHierarchy(const_cast<ParticleSystem&>(system), true,
                   [&total](ParticleSystem& ps) { total += static_cast<int>(ps.GetParticleCount()); });
    return total;
}

bool ParticleSystemRenderer::ComputeHierarchyBounds(const ParticleSystem& root, AABB& out)
{
    ParticleSystem& rootSystem = const_cast<ParticleSystem&>(root);
    Matrix4x4f worldToRoot;
    // The box is wanted in the root emitter's frame, so whatever is known in world space is
    // brought back through this inverse.
    Matrix4x4f::InvertAffine(EmitterMatrix(rootSystem), worldToRoot);
    Vector3f lo, hi;
    bool any = false;
    VisitHierarchy(
        rootSystem, true,
        [&](ParticleSystem& ps)
        {
            const ParticleSystemRunState& s = ps.GetState();
            if (ps.GetParticleCount() == 0)
                return;
            // The stored minimum and maximum become a centre and half-size: a range of -1 to 3
            // gives centre 1 and extent 2.
            AABB box((s.boundsMin + s.boundsMax) * 0.5f, (s.boundsMax - s.boundsMin) * 0.5f);
            // Every box goes through world space into the root's frame, so world-space
            // and local-space descendants land where they are drawn.
            if (ps.GetSettings().moveWithTransform && &ps != &rootSystem)
                box = TransformAABB(box, EmitterMatrix(ps));
            // A root that moves with its transform is already in the right frame and skips both
            // steps. A world-space system needs only this one. For a local descendant at x = 12
            // under an unrotated root at x = 10, a box centred on 0 goes to 12 in world space and
            // then to 2.
            if (!ps.GetSettings().moveWithTransform || &ps != &rootSystem)
                box = TransformAABB(box, worldToRoot);
            const Vector3f bmin = box.m_Center - box.m_Extent, bmax = box.m_Center + box.m_Extent;
            // lo and hi mean nothing until the first non-empty system sets them, which is why any
            // is tested before they are combined.
            lo = any ? Vector3f(std::min(lo.x, bmin.x), std::min(lo.y, bmin.y), std::min(lo.z, bmin.z)) : bmin;
            hi = any ? Vector3f(std::max(hi.x, bmax.x), std::max(hi.y, bmax.y), std::max(hi.z, bmax.z)) : bmax;
            any = true;
        });
    out = any ? AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return any;
}

uint32_t ParticleSystemRenderer::GetLastDrawnParticleCount()
{
    return g_LastDrawnParticles;
}

void ParticleSystemRenderer::Render(int, const ChannelAssigns& channels)
{
    // Jobs may still be writing the particles that are counted and drawn below, so they have to
    // finish first.
    ParticleSimulation::SyncJobs();
    g_LastDrawnParticles = 0;
    ParticleSystem* system = SystemOf(*this);
    if (system == nullptr || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    const int total = CountParticlesInHierarchy(*system);
    if (total == 0)
        return;
    if (const CustomPropertyBlock* block = GetCustomProperties())
        GetGfxDevice()->SetMaterialProperties(*block);
    RenderParticles(*system, channels, nullptr, static_cast<uint32_t>(total));
}

// Draws the hierarchy itself when vertexOut is null; in the quad modes a non-null vertexOut
// receives four vertices per particle and the caller draws them. total must be the current count
// of the whole hierarchy, as it sizes the render data and the merge block.
void ParticleSystemRenderer::RenderParticles(ParticleSystem& system, const ChannelAssigns& channels,
                                             ParticleQuadVertex* vertexOut, uint32_t total)
{
    GfxDevice& device = *GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const bool meshMode = m_RenderMode == kParticleMeshParticles;
    ParticleBuffer& own = system.GetParticles();
    // If the root alone holds fewer particles than the total, descendants contribute and
    // everything has to be merged.
    const bool merged = own.GetParticleCount() < total;
    // The merged particles live in one temporary block for this draw only.
    std::optional<TempMemory> mergeBlock;
    // Declared after mergeBlock, so it is destroyed before the memory it points into. Both live
    // outside the branch below because the draw at the end still reads them.
    ParticleBuffer mergedBuffer;
    ParticleBuffer* buffer = &own;
    ParticleRenderData renderData;
    renderData.Resize(total);
    Matrix4x4f particleToWorld;
    particleToWorld.SetIdentity();
    if (meshMode)
    {
        // Mesh drawing reads a rotation axis for each particle, so every contributing system needs
        // that array before its particles are copied or drawn.
        VisitHierarchy(system, true,
                       [](ParticleSystem& ps)
                       {
                           if (!ps.GetParticles().UsesAxisOfRotation())
                               ps.GetParticles().SetUsesAxisOfRotation();
                       });
    }
    if (merged)
    {
        // Turned on before the block is assigned, since the merge below writes into the axis
        // array.
        if (meshMode)
            mergedBuffer.SetUsesAxisOfRotation();
        mergeBlock.emplace(size_t(ParticleBuffer::GetMaxBytesPerParticle()) * total, 16);
        mergedBuffer.AssignExternal(mergeBlock->Data(), total);
        uint32_t index = 0;
        VisitHierarchy(system, true,
                       [&](ParticleSystem& ps)
                       {
                           // index never passes total, so the subtraction cannot wrap and the copy
                           // cannot run past the merged block.
                           const uint32_t n = std::min(ps.GetParticleCount(), total - index);
                           mergedBuffer.CopyParticles(ps.GetParticles(), 0, index, n);
                           if (ps.GetSettings().moveWithTransform)
                           {
                               // Merged particles are drawn in world space.
                               const Matrix4x4f m = EmitterMatrix(ps);
                               for (uint32_t i = index; i < index + n; ++i)
                               {
                                   mergedBuffer.position[i] = m.MultiplyPoint3(mergedBuffer.position[i]);
                                   // Velocities and axes are directions: they take the emitter's
                                   // rotation but not its position. Only the copies are changed;
                                   // the system's own particles keep their local values.
                                   mergedBuffer.velocity[i] = m.MultiplyVector3(mergedBuffer.velocity[i]);
                                   mergedBuffer.animatedVelocity[i] =
                                       m.MultiplyVector3(mergedBuffer.animatedVelocity[i]);
                                   if (meshMode)
                                       mergedBuffer.axisOfRotation[i] =
                                           m.MultiplyVector3(mergedBuffer.axisOfRotation[i]);
                               }
                           }
                           // Each system evaluates its own modules over just its range of the
                           // merged buffer. This must happen before sorting, which mixes the
                           // ranges; the sort then swaps the render data along with the particles.
                           ps.UpdateModulesNonIncremental(mergedBuffer, renderData, index, index + n);
                           index += n;
                       });
        buffer = &mergedBuffer;
        if (m_SortMode != kParticleSortNone)
            SortParticles(view, mergedBuffer, m_SortMode, &renderData);
    }
    else
    {
        if (system.GetSettings().moveWithTransform)
            particleToWorld = EmitterMatrix(system);
        if (m_SortMode != kParticleSortNone)
        {
            // Particles here are still in the system's own space, so the sort needs the combined
            // matrix; merged ones are already in world space and use the view alone.
            Matrix4x4f sortMatrix = view;
            sortMatrix *= particleToWorld;
            // This reorders the system's own buffer in place. The render data is filled only
            // afterwards, in the sorted order, so there is nothing to swap with it yet.
            SortParticles(sortMatrix, own, m_SortMode, nullptr);
        }
        system.UpdateModulesNonIncremental(own, renderData, 0, total);
    }

    ParticleDrawParams params;
    // A stored mode outside the known range is drawn as billboards.
    const int renderMode = m_RenderMode >= kParticleBillboard && m_RenderMode <= kParticleMeshParticles
                               ? m_RenderMode
                               : kParticleBillboard;
    SetupParticleDrawParams(params, view, particleToWorld, renderMode, m_NormalDirection);
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
    {
        // The largest size is a fraction of the view width. With a far plane 120 wide at distance
        // 100 and a maximum of 0.5, limit is 60 and the perspective slope -0.6; at view depth -10
        // that gives 6, half of the 12 units visible there. An orthographic view is equally wide
        // at every depth, so a constant is enough.
        const float limit = camera->GetFarPlaneWidth() * m_MaxParticleSize;
        if (camera->GetOrthographic())
        {
            params.maxSizeSlope = 0.0f;
            params.maxSizeOffset = limit;
        }
        else
        {
            params.maxSizeSlope = -limit / camera->GetFar();
            params.maxSizeOffset = 0.0f;
        }
        params.cameraVelocityView = view.MultiplyVector3(camera->GetVelocity());
    }
    params.cameraVelocityScale = m_CameraVelocityScale;
    params.velocityScale = m_VelocityScale;
    params.lengthScale = m_LengthScale;
    // The tile counts come from the root system and apply to merged descendants as well.
    system.GetUVTiles(params.tilesX, params.tilesY);
    params.hasSheetFrames = !renderData.sheetFrame.empty();
    g_LastDrawnParticles += total;

    if (meshMode)
        DrawMeshParticles(channels, particleToWorld, *buffer, renderData);
    else if (vertexOut != nullptr)
        GenerateParticleQuads(vertexOut, params, *buffer, renderData, 0, total);
    else
        DrawParticleQuads(device.GetDynamicVBO(), channels, view, &SetDeviceView, &device, params, *buffer, renderData);
}

void ParticleSystemRenderer::DrawMeshParticles(const ChannelAssigns& channels, const Matrix4x4f& particleToWorld,
                                               const ParticleBuffer& buffer, const ParticleRenderData& renderData)
{
    MeshEntry meshes[kMaxMeshes];
    int n = 0;
    while (n < kMaxMeshes && m_CachedMeshes[n] != nullptr &&
           MakeMeshEntry(*m_CachedMeshes[n], m_CachedIndices[n], meshes[n]))
        ++n;
    if (n == 0)
        return;
    GfxDevice& device = *GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const uint32_t mask = channels.GetSourceMap();
    // Tangents bring normals with them: 34 contains the bit of 2, and WriteMeshParticle writes
    // normals for any non-zero mask.
    const int normalTangentMask = (mask & (1u << kShaderChannelTangent)) != 0  ? 34
                                  : (mask & (1u << kShaderChannelNormal)) != 0 ? 2
                                                                               : 0;
    const float invN = 1.0f / static_cast<float>(n);
    // Splits 0 to 1 into n equal shares, with a value on a border going to the lower mesh: for n =
    // 4, a draw of 0.5 picks mesh 1. The last return covers rounding near 1. The answer depends
    // only on the particle's seed, so the sizing and writing passes below agree on the mesh.
    auto meshOf = [&](uint32_t i)
    {
        const float r = MeshChoice(buffer.randomSeed[i]);
        for (int m = 0; m < n; ++m)
            if (static_cast<float>(m) * invN <= r && r <= static_cast<float>(m + 1) * invN)
                return m;
        return n - 1;
    };
    const uint32_t count = buffer.GetParticleCount();
    for (uint32_t first = 0; first < count;)
    {
        uint32_t vertices = 0, indices = 0, end = first;
        for (; end < count; ++end)
        {
            // Both sums start at zero, so each round takes at least one particle and the outer
            // loop moves on.
            if (vertices >= 65536 || indices >= 32000)
                break;
            const MeshEntry& mesh = meshes[meshOf(end)];
            vertices += mesh.vertexCount;
            indices += static_cast<uint32_t>(mesh.indices->size());
        }
        void* vertexChunk = nullptr;
        void* indexChunk = nullptr;
        if (!vbo.GetChunk(static_cast<uint32_t>(normalTangentMask) | 13u, vertices, indices, kDynamicChunkTriangles,
                          &vertexChunk, &indexChunk))
            return;
        uint8_t* out = static_cast<uint8_t*>(vertexChunk);
        uint16_t* outIndices = static_cast<uint16_t*>(indexChunk);
        uint16_t base = 0;
        for (uint32_t i = first; i < end; ++i)
        {
            const MeshEntry& mesh = meshes[meshOf(i)];
            out = WriteMeshParticle(out, mesh, normalTangentMask, buffer, renderData, i);
            for (uint16_t index : *mesh.indices)
                *outIndices++ = static_cast<uint16_t>(index + base);
            base = static_cast<uint16_t>(base + mesh.vertexCount);
        }
        // The amounts are those requested from GetChunk, because the second pass has written the
        // same meshes that the first one counted.
        vbo.ReleaseChunk(vertices, indices);
        device.SetViewMatrix(savedView);
        device.SetWorldMatrix(particleToWorld);
        vbo.DrawChunk(channels);
        first = end;
    }
}

void ParticleSystemRenderer::RenderMultiple(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    ParticleSimulation::SyncJobs();
    g_LastDrawnParticles = 0;
    struct Node
    {
        ParticleSystemRenderer* renderer;
        ParticleSystem* system;
        uint32_t particles;
    };
    // Recounts the hierarchy on every call. Batching relies on the counts staying the same between
    // planning and drawing, which is why the jobs are joined at the top.
    auto nodeOf = [&](int p)
    {
        auto* renderer = dynamic_cast<ParticleSystemRenderer*>(entries[p].renderer);
        ParticleSystem* system = renderer != nullptr ? SystemOf(*renderer) : nullptr;
        const uint32_t c = system != nullptr ? static_cast<uint32_t>(CountParticlesInHierarchy(*system)) : 0;
        return Node{renderer, system, c};
    };
    auto renderBatch = [&](int from, int to, uint32_t particles)
    {
        uint32_t drawn = 0;
        GfxDevice& device = *GetGfxDevice();
        Node first = nodeOf(from);
        // The first entry's property block is set once for the whole range.
        if (first.renderer != nullptr)
            if (const CustomPropertyBlock* block = first.renderer->GetCustomProperties())
                device.SetMaterialProperties(*block);
        const Matrix4x4f savedView = device.GetViewMatrix();
        // Only a single entry that exceeds the limit by itself gets here; it draws directly
        // instead of sharing a chunk.
        if (particles > kMaxParticlesPerQuadBatch)
        {
            for (int p = from; p < to; ++p)
                if (Node node = nodeOf(p); node.system != nullptr && node.particles > 0)
                {
                    node.renderer->RenderParticles(*node.system, channels, nullptr, node.particles);
                    drawn += node.particles;
                }
            g_LastDrawnParticles += drawn;
            return;
        }
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleQuadChannelMask, 4 * particles, 0, kDynamicChunkQuads, &vertices, &indices))
            return;
        auto* out = static_cast<ParticleQuadVertex*>(vertices);
        const uint32_t before = g_LastDrawnParticles;
        for (int p = from; p < to; ++p)
            if (Node node = nodeOf(p); node.system != nullptr && node.particles > 0)
            {
                // Each entry writes behind the earlier ones, four vertices per particle: after 600
                // particles the next one starts at vertex 2400.
                node.renderer->RenderParticles(*node.system, channels, out + 4 * drawn, node.particles);
                drawn += node.particles;
            }
        g_LastDrawnParticles = before + drawn;
        vbo.ReleaseChunk(4 * particles, 0);
        Matrix4x4f identity;
        identity.SetIdentity();
        // The quads were generated with the view already applied, so they are drawn with an
        // identity view. It can be set only after the loop, because RenderParticles reads the
        // device's view for each entry; the saved view is put back afterwards.
        device.SetViewMatrix(identity);
        vbo.DrawChunk(channels);
        if (to - from >= 2)
            device.AddBatchingStats(static_cast<int>(2 * particles), static_cast<int>(4 * particles), to - from);
        device.SetViewMatrix(savedView);
    };
    int q = 0;
    uint32_t a = 0;
    // Gathers neighbouring entries until the next would exceed the limit. If the limit were 1000,
    // counts of 600, 300, 200 and 1500 would give batches of 900 and 200, and then the last entry
    // alone. Flushing does not advance p, so the entry that did not fit is looked at again with an
    // empty batch. Entries without a system may lie inside a range; renderBatch skips them.
    for (int p = 0; p < count;)
    {
        const Node node = nodeOf(p);
        if (node.system == nullptr)
        {
            ++p;
            continue;
        }
        if (a + node.particles <= kMaxParticlesPerQuadBatch)
        {
            a += node.particles;
            ++p;
        }
        else if (a > 0)
        {
            renderBatch(q, p, a);
            q = p;
            a = 0;
        }
        else
        {
            renderBatch(p, p + 1, node.particles);
            q = ++p;
        }
    }
    // The loop flushes only when an entry does not fit, so the last batch is still waiting here.
    if (q < count && a > 0)
        renderBatch(q, count, a);
}

// Sorts the buffer in place by an integer key, and the render data with it if given. Unknown modes
// and buffers of fewer than two particles are left untouched. Equal keys end up in no particular
// order.
void SortParticles(const Matrix4x4f& matrix, ParticleBuffer& buffer, int sortMode, ParticleRenderData* renderData)
{
    const uint32_t count = buffer.GetParticleCount();
    if (count < 2 || sortMode < kParticleSortDepth || sortMode > kParticleSortAgeDescending)
        return;
    struct Item
    {
        int32_t index;
        int32_t key;
    };
    std::vector<Item> items(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        float key;
        if (sortMode == kParticleSortDepth)
        {
            const Vector3f& p = buffer.position[i];
            // This is the view-space z without the translation, which is the same for all
            // particles and cannot change the order. Points in front of the camera have negative
            // z, so the farthest come first: -10 gives -400000 and sorts before -2 with -80000.
            // The factor keeps small differences alive in the integer key.
            key = (matrix[2] * p.x + matrix[6] * p.y + matrix[10] * p.z) * 40000.0f;
        }
        else
            key = (buffer.startLifetime[i] - buffer.lifetime[i]) *
                  (sortMode == kParticleSortAgeAscending ? 40000.0f : -40000.0f);
        // Out-of-range keys (huge depths, NaN) clamp so the order stays a permutation.
        key = std::isnan(key) ? 0.0f : std::clamp(key, -2147483520.0f, 2147483520.0f);
        // The clamp bound is the largest float below 2^31, so the conversion always fits. NaN is
        // handled before clamping because std::clamp would pass it through.
        items[i] = Item{static_cast<int32_t>(i), static_cast<int32_t>(key)};
    }
    std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.key < y.key; });
    // From here key no longer holds the sort value but the final position of the particle at that
    // index. Only index is read from the sorted items, so overwriting keys in any order is fine.
    for (uint32_t i = 0; i < count; ++i)
        items[items[i].index].key = static_cast<int32_t>(i);
    // Applies the order by swaps, without a second buffer. Sort keys 30, 10, 20 give the targets
    // 2, 0, 1: swapping 0 with 2 and then 0 with 1 puts all three in place. Each swap brings at
    // least one particle to its final slot, so the inner loop ends.
    for (uint32_t i = 0; i < count; ++i)
        while (items[i].key != static_cast<int32_t>(i))
        {
            const uint32_t a = static_cast<uint32_t>(items[i].key);
            std::swap(items[i], items[a]);
            buffer.SwapParticles(i, a);
            if (renderData != nullptr)
                renderData->Swap(i, a);
        }
}

} // namespace Orvex
