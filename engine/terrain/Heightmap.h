#pragma once

// The height samples of one terrain, x-major (sample (x, y) at y + x * height),
// with the per-patch errors and height ranges that the level-of-detail
// choice reads, and the physics height field that terrain colliders share.
// A sample s stands for s * scale.y / 32766 above the terrain's origin.

#include "engine/base/math/Vector3.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <vector>

namespace platform::physics
{
class HeightField;
}

namespace Orvex
{
class TerrainData;
class TerrainPatchRenderer;
class TerrainCollider;
class PhysicMaterial;

constexpr float kHeightSampleMax = 32766.0f;
// Samples along a patch side at every level: 16 steps.
constexpr int kPatchSteps = 16;
constexpr int kPatchVertexSide = kPatchSteps + 1;

class Heightmap
{
public:
    explicit Heightmap(TerrainData* owner) : m_Owner(owner) {}
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Heightmap"; }

    // Sets the grid from code: levels follow from the width, the error and
    // height-range arrays are computed from the samples.
    void SetHeights(int resolution, const std::vector<std::int16_t>& heights, const Vector3f& scale);
    // The stored arrays cover the stated resolution and levels; a loaded
    // asset that fails this is refused instead of being read past its end.
    bool HasConsistentArrays() const;

    float SampleHeight(int x, int y) const;
    float SampleHeightAcrossNeighbours(int x, int y, const TerrainPatchRenderer* renderer) const;
    Vector3f SampleNormal(int x, int y) const;
    Vector3f SampleNormalAcrossNeighbours(int x, int y, const TerrainPatchRenderer* renderer) const;
    float InterpolateHeight(float u, float v) const;
    Vector3f InterpolateNormal(float u, float v) const;
    Vector3f TerrainSize() const;

    int PatchIndex(int px, int py, int level) const;
    int PatchCount() const { return PatchIndex(0, 0, m_Levels) + 1; }
    float PatchError(int px, int py, int level) const;
    AABB PatchBounds(int px, int py, int level) const;

    // The kit's sample words (height, two triangle materials, tessellation bit).
    void FillHeightFieldSamples(std::vector<std::uint32_t>& words) const;
    platform::physics::HeightField* GetHeightField();
    void RefreshPhysics();
    int DefaultMaterialIndex() const;

    void AddCollider(TerrainCollider& collider);
    void RemoveCollider(TerrainCollider& collider);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    const std::vector<std::int16_t>& GetHeights() const { return m_Heights; }
    const std::vector<float>& GetPrecomputedError() const { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    std::vector<float>& GetPrecomputedError() { return m_PrecomputedError; }
    TerrainData* GetOwner() const { return m_Owner; }
    void SetDefaultPhysicMaterial(int instanceID) { m_DefaultPhysicMaterial.SetInstanceID(instanceID); }
    int GetDefaultPhysicMaterialID() const { return m_DefaultPhysicMaterial.GetInstanceID(); }

private:
    void CreateOrReloadHeightField();
    void ReleaseHeightField();
    float Raw(int x, int y) const;

    TerrainData* m_Owner;
    std::vector<std::int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    std::vector<TerrainCollider*> m_Colliders; // front is the most recently linked
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::int32_t m_Levels = 0;
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    platform::physics::HeightField* m_HeightField = nullptr;
};

} // namespace Orvex
