#pragma once

// Draws the particles of its game object's system and of every descendant
// system without a renderer of its own, as camera-facing quads written into
// the device's dynamic buffer (or one small mesh per particle in mesh mode).
// Runs of these renderers drawn with one pass share quad batches.

#include "engine/base/math/geometry/AABB.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/Renderer.h"
#include "engine/particles/ParticleGeometry.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class ParticleSystem;
struct BatchInstance;

enum ParticleSortMode : int32_t
{
    kParticleSortNone = 0,
    kParticleSortDepth = 1,
    kParticleSortAgeAscending = 2,
    kParticleSortAgeDescending = 3,
};

class ParticleSystemRenderer : public Renderer
{
    ORVEX_OBJECT_CLASS(ParticleSystemRenderer, Renderer, kParticleSystemRendererClassID)
public:
    static constexpr int kMaxMeshes = 4;

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    float GetSortingFudge() const override { return m_SortingFudge; }
    int GetBatchRenderMode() const override { return m_RenderMode; }

    // Bounds of the drawn particles in the renderer's frame (position and
    // rotation of its transform, no scale).
    void SetLocalAABB(const AABB& box);
    const AABB& GetLocalAABB() const { return m_LocalAABB; }

    // Draws a run of batch-list entries of particle renderers with one pass.
    static void RenderMultiple(const BatchInstance* entries, int count, const ChannelAssigns& channels);

    // The hierarchy a renderer draws: the system, then depth first every
    // descendant system reached through game objects that have a system and
    // no renderer of their own.
    static int CountParticlesInHierarchy(const ParticleSystem& system);
    static bool ComputeHierarchyBounds(const ParticleSystem& root, AABB& out);

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetNormalDirection() const { return m_NormalDirection; }
    void SetNormalDirection(float value) { m_NormalDirection = value; }
    void SetStretchScales(float cameraVelocityScale, float velocityScale, float lengthScale);
    float GetVelocityScale() const { return m_VelocityScale; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetMesh(int index, PPtr<Mesh> mesh) { m_Meshes[index] = mesh; }
    // The usable meshes, packed from index 0 (null after the last).
    Mesh* GetCachedMesh(int index) const { return m_CachedMeshes[index]; }
    const std::vector<uint16_t>& GetCachedIndices(int index) const { return m_CachedIndices[index]; }

    // Number of particles the last Render or RenderMultiple drew; for tests.
    static uint32_t GetLastDrawnParticleCount();

private:
    friend struct ParticleDrawContext;
    void RebuildMeshCache();
    void ClearMeshCache();
    void OnMeshDeleted(MessageData& data);
    void OnMeshChanged(MessageData& data);
    // Fills (at vertexOut, when given) or draws the particles of the hierarchy of system.
    void RenderParticles(ParticleSystem& system, const ChannelAssigns& channels, ParticleQuadVertex* vertexOut,
                         uint32_t total);
    void DrawMeshParticles(const ChannelAssigns& channels, const Matrix4x4f& particleToWorld,
                           const ParticleBuffer& buffer, const ParticleRenderData& renderData);

    int32_t m_RenderMode = kParticleBillboard;
    int32_t m_SortMode = kParticleSortNone;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    Mesh* m_CachedMeshes[kMaxMeshes] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<uint16_t> m_CachedIndices[kMaxMeshes];
    AABB m_LocalAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};

// Orders the particles (and the render data, when given) for drawing:
// depth (farthest first under the matrix), or age either way.
void SortParticles(const Matrix4x4f& matrix, ParticleBuffer& buffer, int sortMode, ParticleRenderData* renderData);

} // namespace Orvex
