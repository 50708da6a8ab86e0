/*
 * Keeps a terrain's height grid, answers height and normal queries on it, and derives the data
 * that level-of-detail selection and physics need. SetHeights fills the grid and computes an error
 * and a height range for each patch of a quadtree, which PatchIndex lays out in flat arrays from
 * the finest level to the coarsest. The physics height field is created on first request and
 * shared by the linked colliders. Changing the samples does not update it: RefreshPhysics has to
 * follow, which reloads the field and then rebuilds the colliders.
 */
#include "engine/terrain/Heightmap.h"

#include "engine/core/object/MathSerializeTraits.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainPatchRenderer.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"
#include "platform/physics/HeightField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
// Reading and writing share this one sequence, so its order defines the binary layout. The height
// field and the collider links are runtime state and are not stored.
template <class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Heights, "m_Heights");
    // An odd number of two-byte samples ends off a four-byte boundary, so the stream is aligned
    // before the float arrays.
    transfer.Align();
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale");
}

// The template body is visible only in this source file, so each transfer type used elsewhere
// needs an instantiation here or it will not link.
template void Heightmap::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void Heightmap::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void Heightmap::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void Heightmap::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);

Heightmap::~Heightmap()
{
    ReleaseHeightField();
    // The loop walks m_Colliders itself, not a copy as RefreshPhysics does, so DetachHeightmap
    // must not link or unlink colliders on this map.
    for (TerrainCollider* collider : m_Colliders)
        collider->DetachHeightmap();
    m_Colliders.clear();
}

// Does no range check: SampleHeight clamps first, and SetHeights keeps its indices on the grid.
// The index is widened before multiplying so that large grids do not overflow int.
float Heightmap::Raw(int x, int y) const
{
    return static_cast<float>(m_Heights[static_cast<size_t>(y) + static_cast<size_t>(x) * m_Height]);
}

// Coordinates outside the grid repeat the nearest edge sample, and an empty map yields 0. With a
// vertical scale of 600, a sample of 16383 gives 300.
float Heightmap::SampleHeight(int x, int y) const
{
    if (m_Width <= 0 || m_Height <= 0)
        return 0.0f;
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    return Raw(x, y) * m_Scale.y / kHeightSampleMax;
}

// Adjacent terrains share their border samples, so a step across skips the duplicate. With 33
// samples per side, x = -1 becomes 31 on the left neighbour and x = 33 becomes 1 on the right one.
// A diagonal position is reached by crossing in x first and then asking that neighbour for its own
// neighbour in y. Where no usable neighbour exists, the final SampleHeight clamps to the edge.
float Heightmap::SampleHeightAcrossNeighbours(int x, int y, const TerrainPatchRenderer* renderer) const
{
    const Heightmap* map = this;
    if (renderer != nullptr)
    {
        if (x < 0)
            if (const TerrainPatchRenderer* n = renderer->UsableNeighbour(kSideLeft))
            {
                renderer = n;
                map = n->GetHeightmap();
                // Leaving to the left or bottom needs the neighbour's size, so the map is switched
                // first. Leaving to the right or top needs the size of the map being left, so
                // there the coordinate changes first.
                x += map->m_Width - 1;
            }
        if (x >= map->m_Width)
            if (const TerrainPatchRenderer* n = renderer->UsableNeighbour(kSideRight))
            {
                x += 1 - map->m_Width;
                renderer = n;
                map = n->GetHeightmap();
            }
        if (y < 0)
            if (const TerrainPatchRenderer* n = renderer->UsableNeighbour(kSideBottom))
            {
                renderer = n;
                map = n->GetHeightmap();
                y += map->m_Height - 1;
            }
        if (y >= map->m_Height)
            if (const TerrainPatchRenderer* n = renderer->UsableNeighbour(kSideTop))
            {
                y += 1 - map->m_Height;
                map = n->GetHeightmap();
            }
    }
    return map->SampleHeight(x, y);
}

namespace
{
// The height source is a callable, so the clamped and the cross-terrain variants share one filter.
// The weights on each side add up to 4 over a span of two samples, which makes dX and dZ eight
// times the slope; the matching vertical part is 8, hence the 64 under the root. A slope of 1
// along x gives dX = 8 and the normal (-0.707, 0.707, 0).
template <class Height>
Vector3f SobelNormal(const Height& h, int x, int y, const Vector3f& scale)
{
    const float dX = (h(x + 1, y - 1) + 2.0f * h(x + 1, y) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2.0f * h(x - 1, y) -
                      h(x - 1, y + 1)) /
                     scale.x;
    const float dZ = (h(x - 1, y + 1) + 2.0f * h(x, y + 1) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2.0f * h(x, y - 1) -
                      h(x + 1, y - 1)) /
                     scale.z;
    const float inverse = 1.0f / std::sqrt(dX * dX + 64.0f + dZ * dZ);
    return Vector3f(-dX * inverse, 8.0f * inverse, -dZ * inverse);
}
} // namespace

// On the border the clamped reads make the difference span one step instead of two, so the normal
// comes out flatter there than SampleNormalAcrossNeighbours gives with a neighbour present.
Vector3f Heightmap::SampleNormal(int x, int y) const
{
    return SobelNormal([this](int i, int j) { return SampleHeight(i, j); }, x, y, m_Scale);
}

Vector3f Heightmap::SampleNormalAcrossNeighbours(int x, int y, const TerrainPatchRenderer* renderer) const
{
    return SobelNormal([this, renderer](int i, int j) { return SampleHeightAcrossNeighbours(i, j, renderer); }, x, y,
                       m_Scale);
}

// Takes u and v from 0 to 1 across the terrain. Each cell is split into two triangles along the
// diagonal from h00 to h11, and the larger fraction picks the triangle. With h00 = 0, h10 = 10,
// h11 = 20, dx = 0.75 and dz = 0.25 the result is 7.5 + 2.5 = 10. At u = 1 the cell index is the
// last sample and dx is 0, so the clamped read beyond it has no weight.
float Heightmap::InterpolateHeight(float u, float v) const
{
    const float fx = u * static_cast<float>(m_Width - 1);
    const float fz = v * static_cast<float>(m_Height - 1);
    const int i = static_cast<int>(fx);
    const int j = static_cast<int>(fz);
    const float dx = fx - static_cast<float>(i);
    const float dz = fz - static_cast<float>(j);
    const float h00 = SampleHeight(i, j);
    const float h11 = SampleHeight(i + 1, j + 1);
    if (dx > dz)
    {
        const float h10 = SampleHeight(i + 1, j);
        return h00 + dx * (h10 - h00) + dz * (h11 - h10);
    }
    const float h01 = SampleHeight(i, j + 1);
    return h00 + dx * (h11 - h01) + dz * (h01 - h00);
}

// Unlike the height, the normal blends all four cell corners bilinearly. Blending unit vectors
// shortens them, so the result is normalised again unless its length is zero.
Vector3f Heightmap::InterpolateNormal(float u, float v) const
{
    const float fx = u * static_cast<float>(m_Width - 1);
    const float fz = v * static_cast<float>(m_Height - 1);
    const int i = static_cast<int>(fx);
    const int j = static_cast<int>(fz);
    const float dx = fx - static_cast<float>(i);
    const float dz = fz - static_cast<float>(j);
    const Vector3f a = SampleNormal(i, j), b = SampleNormal(i + 1, j);
    const Vector3f c = SampleNormal(i, j + 1), d = SampleNormal(i + 1, j + 1);
    const Vector3f n = (a * (1.0f - dx) + b * dx) * (1.0f - dz) + (c * (1.0f - dx) + d * dx) * dz;
    const float length = Magnitude(n);
    return length > 0.0f ? n / length : n;
}

// A row of n samples has n - 1 steps: 513 samples at a spacing of 2 cover 1024.
Vector3f Heightmap::TerrainSize() const
{
    return Vector3f(m_Scale.x * static_cast<float>(m_Width - 1), m_Scale.y,
                    m_Scale.z * static_cast<float>(m_Height - 1));
}

// Levels are stored one after another, finest first, and each has a quarter of the patches of the
// one before. With m_Levels = 2 they hold 16, 4 and 1 patches, so patch (1, 1) of level 1 is at 16
// + 1 + 2 = 19. The single top patch comes last, which is why PatchCount is its index plus one.
int Heightmap::PatchIndex(int px, int py, int level) const
{
    int offset = 0;
    for (int i = 0; i < level; ++i)
        offset += 1 << (2 * (m_Levels - i));
    return offset + px + py * (1 << (m_Levels - level));
}

float Heightmap::PatchError(int px, int py, int level) const
{
    return m_PrecomputedError[PatchIndex(px, py, level)];
}

// The box is in terrain space, and the stored range is a fraction of the full height. At level 1 a
// patch spans 32 steps, so with a spacing of 2 patch 1 runs from 64 to 128.
AABB Heightmap::PatchBounds(int px, int py, int level) const
{
    const int index = PatchIndex(px, py, level);
    const float span = static_cast<float>(kPatchSteps << level);
    const float x0 = m_Scale.x * span * static_cast<float>(px), x1 = m_Scale.x * span * static_cast<float>(px + 1);
    const float z0 = m_Scale.z * span * static_cast<float>(py), z1 = m_Scale.z * span * static_cast<float>(py + 1);
    const float y0 = m_MinMaxPatchHeights[2 * index] * m_Scale.y;
    const float y1 = m_MinMaxPatchHeights[2 * index + 1] * m_Scale.y;
    return AABB(Vector3f((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f),
                Vector3f((x1 - x0) * 0.5f, (y1 - y0) * 0.5f, (z1 - z0) * 0.5f));
}

bool Heightmap::HasConsistentArrays() const
{
    // The level range is checked before anything shifts by it. At 14 levels the patch total is
    // about 358 million, so it and its double still fit in an int.
    if (m_Width < kPatchVertexSide || m_Height != m_Width || m_Levels < 0 || m_Levels > 14)
        return false;
    // The width must be 16 steps doubled once per level, plus the closing sample: 5 levels need
    // 513.
    if (m_Width - 1 != kPatchSteps << m_Levels)
        return false;
    const size_t patches = static_cast<size_t>(PatchCount());
    return m_Heights.size() >= static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) &&
           m_PrecomputedError.size() >= patches && m_MinMaxPatchHeights.size() >= 2 * patches;
}

// The resolution must be 16 times a power of two, plus one, such as 17, 33 or 513. The patches
// then end exactly on the last sample; with another value the loops below would index beyond the
// grid.
void Heightmap::SetHeights(int resolution, const std::vector<std::int16_t>& heights, const Vector3f& scale)
{
    m_Width = m_Height = resolution;
    m_Scale = scale;
    m_Levels = 0;
    while ((kPatchSteps << m_Levels) < resolution - 1)
        ++m_Levels;
    m_Heights = heights;
    // A short input is padded with zero samples and a long one is cut off.
    m_Heights.resize(static_cast<size_t>(resolution) * resolution);
    const int count = PatchCount();
    m_PrecomputedError.assign(count, 0.0f);
    m_MinMaxPatchHeights.assign(2 * count, 0.0f);
    // Runs from fine to coarse because each level reads the finished errors of the level below.
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int n = 1 << (m_Levels - level);
        const int step = 1 << level;
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px)
            {
                // Both loops include the far border, so neighbouring patches count their shared
                // samples in both ranges.
                const int x0 = px * kPatchSteps * step, y0 = py * kPatchSteps * step;
                float low = std::numeric_limits<float>::max(), high = -low, error = 0.0f;
                for (int x = x0; x <= x0 + kPatchSteps * step; ++x)
                    for (int y = y0; y <= y0 + kPatchSteps * step; ++y)
                    {
                        const float h = Raw(x, y);
                        low = std::min(low, h);
                        high = std::max(high, h);
                        // Height the coarse grid shows here, split along the same diagonal.
                        const int cx = x0 + (x - x0) / step * step, cy = y0 + (y - y0) / step * step;
                        // Fraction of the way through the coarse cell: with step 4 and x0 = 0, x =
                        // 6 falls in the cell starting at 4, so dx is 0.5. At level 0 both
                        // fractions are 0 and the error is zero.
                        const float dx = static_cast<float>(x - cx) / step, dz = static_cast<float>(y - cy) / step;
                        // On the map's last row or column the cell would reach past the grid. The
                        // fraction there is 0, so the clamped corner adds nothing and merely keeps
                        // the read in range.
                        const int ex = std::min(cx + step, m_Width - 1), ey = std::min(cy + step, m_Height - 1);
                        const float h00 = Raw(cx, cy), h11 = Raw(ex, ey);
                        const float coarse = dx > dz ? h00 + dx * (Raw(ex, cy) - h00) + dz * (h11 - Raw(ex, cy))
                                                     : h00 + dx * (h11 - Raw(cx, ey)) + dz * (Raw(cx, ey) - h00);
                        // The error is in scaled height units, so it depends on the vertical scale
                        // in force now, unlike the height ranges, which are stored as fractions.
                        error = std::max(error, std::fabs(coarse - h) * m_Scale.y / kHeightSampleMax);
                    }
                const int index = PatchIndex(px, py, level);
                // A patch takes over the largest error of its four children, so the error never
                // falls from a child to its parent. The two bits of child give the offsets: for
                // patch (1, 0), child 2 is patch (2, 1) one level down.
                if (level > 0)
                    for (int child = 0; child < 4; ++child)
                        error = std::max(
                            error, m_PrecomputedError[PatchIndex(2 * px + (child & 1), 2 * py + (child >> 1), level - 1)]);
                m_PrecomputedError[index] = error;
                m_MinMaxPatchHeights[2 * index] = low / kHeightSampleMax;
                m_MinMaxPatchHeights[2 * index + 1] = high / kHeightSampleMax;
            }
    }
}

// Index 0 stands in when no material is set or when the material reports a negative index.
int Heightmap::DefaultMaterialIndex() const
{
    const PhysicMaterial* material = m_DefaultPhysicMaterial.Get();
    if (material == nullptr)
        return 0;
    return std::max(material->GetMaterialIndex(), 0);
}

// Bits 0 to 15 hold the height, 16 to 22 and 24 to 30 the same material for both triangles, and
// bit 23 is set. Material 3 gives upper bits of 0x03830000. The mask limits the index to 7 bits,
// so that it cannot spill into bit 23.
void Heightmap::FillHeightFieldSamples(std::vector<std::uint32_t>& words) const
{
    const std::uint32_t m = static_cast<std::uint32_t>(DefaultMaterialIndex()) & 0x7F;
    const std::uint32_t high = (m << 16) | (1u << 23) | (m << 24);
    words.resize(m_Heights.size());
    // Going through uint16_t prevents sign extension; a height of -1 would otherwise set all the
    // upper bits and overwrite the material.
    for (size_t k = 0; k < m_Heights.size(); ++k)
        words[k] = static_cast<std::uint16_t>(m_Heights[k]) | high;
}

// Without physics, or with arrays that do not match the stated size, this returns early and leaves
// an existing field with its old samples.
void Heightmap::CreateOrReloadHeightField()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || !HasConsistentArrays())
        return;
    // The samples' words are copied by the kit: the array goes right after the call.
    std::vector<std::uint32_t> words;
    FillHeightFieldSamples(words);
    platform::physics::HeightFieldDesc desc;
    // Rows run along x and columns along y, matching the x-major storage, so the words can be
    // handed over in the order they are held.
    desc.nbRows = static_cast<std::uint32_t>(m_Width);
    desc.nbColumns = static_cast<std::uint32_t>(m_Height);
    desc.format = platform::physics::kHeightFieldS16TM;
    desc.sampleStride = 4;
    desc.samples = words.data();
    desc.verticalExtent = 0.0f;
    desc.thickness = 0.0f;
    desc.convexEdgeThreshold = 4.0f;
    desc.flags = 0;
    // Shapes on an existing field stay attached to it and see the new samples.
    if (m_HeightField != nullptr)
        m_HeightField->LoadFromDesc(desc);
    else
        m_HeightField = physics->CreateNxHeightField(desc);
}

// Can return null when creation was not possible; the next call then tries again.
platform::physics::HeightField* Heightmap::GetHeightField()
{
    if (m_HeightField == nullptr)
        CreateOrReloadHeightField();
    return m_HeightField;
}

// The field is reloaded first so that the colliders rebuild against the new samples. The loop uses
// a copy of the list because a rebuild that links or unlinks a collider would invalidate iterators
// into m_Colliders.
void Heightmap::RefreshPhysics()
{
    CreateOrReloadHeightField();
    const std::vector<TerrainCollider*> colliders = m_Colliders;
    for (TerrainCollider* collider : colliders)
        collider->RebuildFromHeightmap();
}

// The pointer is cleared even when the physics interface is already gone, so a second call does
// nothing.
void Heightmap::ReleaseHeightField()
{
    if (m_HeightField == nullptr)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(m_HeightField);
    m_HeightField = nullptr;
}

// Removing first keeps each collider in the list once; adding a linked one again just moves it to
// the front.
void Heightmap::AddCollider(TerrainCollider& collider)
{
    RemoveCollider(collider);
    m_Colliders.insert(m_Colliders.begin(), &collider);
}

// The order of the remaining colliders is kept, and a collider that is not linked is ignored.
void Heightmap::RemoveCollider(TerrainCollider& collider)
{
    m_Colliders.erase(std::remove(m_Colliders.begin(), m_Colliders.end(), &collider), m_Colliders.end());
}

} // namespace Orvex
