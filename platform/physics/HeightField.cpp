/*
 * Stores grids of packed height samples and presents them to Bullet as a concave shape whose
 * triangles are worked out on demand. Load copies the caller's words and records the lowest and
 * highest height; the shape reads these through a reference at query time, so a reload needs no
 * new shape. processAllTriangles turns a query box into a range of cells, builds two triangles per
 * cell and passes them on with a face number that FaceMaterial can decode. Once handed out, a
 * field is deleted when it is both released and free of references, whichever comes last.
 */
#include "platform/physics/HeightField.h"

#include "platform/physics/Sdk.h"
#include "platform/physics/internal/HeightFieldShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::physics
{
namespace
{
// Guards a description's counts before anything is allocated.
constexpr std::uint32_t kMaxSamples = 1u << 26;

const HeightFieldImpl& Impl(const HeightField& field)
{
    return static_cast<const HeightFieldImpl&>(field);
}

// Where a coordinate falls along one axis of spacing `scale`, clamped to the cells.
void CellRange(float low, float high, float scale, std::uint32_t cells, std::int64_t& first, std::int64_t& last)
{
    // A negative scale turns the interval round, hence the swap. With scale 2, a box from 3 to 7
    // gives 1.5 to 3.5, so cells 1 to 3. The caller must keep a scale of 0 out.
    float a = low / scale, b = high / scale;
    if (a > b)
        std::swap(a, b);
    first = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(a)), 0, std::int64_t(cells) - 1);
    last = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(b)), 0, std::int64_t(cells) - 1);
}
} // namespace

bool HeightFieldDesc::IsValid() const
{
    // The product is taken in 64 bits, since two 32-bit counts could wrap round and slip under the
    // limit.
    return format == kHeightFieldS16TM && samples != nullptr && nbRows >= 2 && nbColumns >= 2 && sampleStride >= 4 &&
           std::uint64_t(nbRows) * nbColumns <= kMaxSamples && std::isfinite(convexEdgeThreshold) &&
           std::isfinite(verticalExtent) && std::isfinite(thickness);
}

bool HeightFieldImpl::Load(const HeightFieldDesc& desc)
{
    if (!desc.IsValid())
        return false;
    rows = desc.nbRows;
    columns = desc.nbColumns;
    samples.resize(std::size_t(rows) * columns);
    const auto* bytes = static_cast<const std::uint8_t*>(desc.samples);
    // Copied with memcpy because a stride such as 5 or 6 leaves words unaligned. The source must
    // hold (count - 1) * stride + 4 readable bytes.
    for (std::size_t k = 0; k < samples.size(); ++k)
        std::memcpy(&samples[k], bytes + k * desc.sampleStride, 4);
    // Starts from a real sample, not 0, or heights from 5 to 9 would give a lowest of 0. The
    // 16-bit cast restores the sign: 0xFFFF reads as -1.
    lowest = highest = static_cast<std::int16_t>(samples[0] & 0xFFFF);
    for (std::uint32_t word : samples)
    {
        const auto h = static_cast<std::int16_t>(word & 0xFFFF);
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    convexEdgeThreshold = desc.convexEdgeThreshold;
    return true;
}

// The caller must not touch the field afterwards, as this may delete it. Without the released
// test, a field its owner still holds would vanish with its last shape.
void HeightFieldImpl::RemoveReference()
{
    if (--references == 0 && released)
        delete this;
}

bool HeightField::LoadFromDesc(const HeightFieldDesc& desc)
{
    return static_cast<HeightFieldImpl&>(*this).Load(desc);
}

std::uint32_t HeightField::GetRows() const
{
    return Impl(*this).rows;
}

std::uint32_t HeightField::GetColumns() const
{
    return Impl(*this).columns;
}

std::uint32_t HeightField::GetSample(std::uint32_t row, std::uint32_t column) const
{
    const HeightFieldImpl& self = Impl(*this);
    return row < self.rows && column < self.columns ? self.samples[std::size_t(row) * self.columns + column] : 0;
}

float HeightField::GetConvexEdgeThreshold() const
{
    return Impl(*this).convexEdgeThreshold;
}

int HeightField::GetReferenceCount() const
{
    return Impl(*this).references;
}

HeightField* Sdk::CreateHeightField(const HeightFieldDesc& desc)
{
    auto* field = new HeightFieldImpl();
    if (!field->Load(desc))
    {
        delete field;
        return nullptr;
    }
    return field;
}

// While shapes still refer to the field this just marks it, and the last RemoveReference does the
// delete.
void Sdk::ReleaseHeightField(HeightField& field)
{
    auto& impl = static_cast<HeightFieldImpl&>(field);
    impl.released = true;
    if (impl.references == 0)
        delete &impl;
}

HeightFieldShape::HeightFieldShape(const HeightFieldImpl& field, const HeightFieldPlacement& placement)
    : m_Field(field), m_Placement(placement)
{
    // A concave type Bullet gives no special path: its custom concave type is
    // taken for a distance field, the terrain type for Bullet's own height field.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
}

// Undoes the face numbering of processAllTriangles. With 5 columns there are 4 cells per row, so
// face 13 is cell 6: row 1, column 2, and being odd, the second triangle. Low bits 5 with high
// bits 2 give 5 | 256 = 261.
std::uint16_t HeightFieldShape::FaceMaterial(std::uint32_t face) const
{
    const std::uint32_t cellColumns = m_Field.columns - 1;
    const std::uint32_t cell = face / 2;
    const std::uint32_t row = cell / cellColumns, column = cell % cellColumns;
    // A face number from before a reload may lie past the last row of a smaller grid; it gets
    // material 0 instead of a read beyond the samples.
    if (row + 1 >= m_Field.rows)
        return 0;
    const std::uint32_t word = m_Field.samples[std::size_t(row) * m_Field.columns + column];
    const std::uint32_t low = (word >> ((face & 1) != 0 ? 24 : 16)) & kHeightFieldMaterialBits;
    return static_cast<std::uint16_t>(low | (std::uint32_t(m_Placement.materialIndexHighBits) << 7));
}

btVector3 HeightFieldShape::Vertex(std::uint32_t row, std::uint32_t column) const
{
    return {row * m_Placement.rowScale, m_Field.Height(row, column) * m_Placement.heightScale,
            column * m_Placement.columnScale};
}

// Scales may be negative, so the far corner can lie below the origin: 3 rows at scale -2 span x
// from -4 to 0. Likewise the lowest sample may then give the top of the box.
void HeightFieldShape::LocalBounds(btVector3& min, btVector3& max) const
{
    const btVector3 far((m_Field.rows - 1) * m_Placement.rowScale, 0, (m_Field.columns - 1) * m_Placement.columnScale);
    const float a = m_Field.lowest * m_Placement.heightScale, b = m_Field.highest * m_Placement.heightScale;
    min = btVector3(std::min<btScalar>(0, far.x()), std::min(a, b), std::min<btScalar>(0, far.z()));
    max = btVector3(std::max<btScalar>(0, far.x()), std::max(a, b), std::max<btScalar>(0, far.z()));
}

void HeightFieldShape::getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const
{
    btVector3 min, max;
    LocalBounds(min, max);
    btTransformAabb(min, max, getMargin(), transform, aabbMin, aabbMax);
}

void HeightFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const
{
    // CellRange divides by both scales and needs at least one cell per axis for its clamp range to
    // be valid.
    if (m_Field.rows < 2 || m_Field.columns < 2 || m_Placement.rowScale == 0 || m_Placement.columnScale == 0)
        return;
    btVector3 min, max;
    LocalBounds(min, max);
    // More than a shortcut: CellRange clamps to the grid, so a box wholly beside the field would
    // otherwise collect the border cells.
    if (aabbMax.x() < min.x() || aabbMin.x() > max.x() || aabbMax.z() < min.z() || aabbMin.z() > max.z() ||
        aabbMax.y() < min.y() || aabbMin.y() > max.y())
        return;
    std::int64_t r0, r1, c0, c1;
    CellRange(aabbMin.x(), aabbMax.x(), m_Placement.rowScale, m_Field.rows - 1, r0, r1);
    CellRange(aabbMin.z(), aabbMax.z(), m_Placement.columnScale, m_Field.columns - 1, c0, c1);
    const std::uint32_t cellColumns = m_Field.columns - 1;
    for (std::int64_t r = r0; r <= r1; ++r)
        for (std::int64_t c = c0; c <= c1; ++c)
        {
            const auto row = static_cast<std::uint32_t>(r), column = static_cast<std::uint32_t>(c);
            const btVector3 p00 = Vertex(row, column), p01 = Vertex(row, column + 1);
            const btVector3 p10 = Vertex(row + 1, column), p11 = Vertex(row + 1, column + 1);
            const btScalar low = std::min(std::min(p00.y(), p01.y()), std::min(p10.y(), p11.y()));
            const btScalar high = std::max(std::max(p00.y(), p01.y()), std::max(p10.y(), p11.y()));
            // The cell range covers x and z alone, so height is tested here for each cell.
            if (high < aabbMin.y() || low > aabbMax.y())
                continue;
            const bool diagonal =
                (m_Field.samples[std::size_t(row) * m_Field.columns + column] & kHeightFieldTessellationFlag) != 0;
            btVector3 triangles[2][3];
            if (diagonal)
            {
                triangles[0][0] = p00, triangles[0][1] = p11, triangles[0][2] = p10;
                triangles[1][0] = p00, triangles[1][1] = p01, triangles[1][2] = p11;
            }
            else
            {
                triangles[0][0] = p00, triangles[0][1] = p01, triangles[0][2] = p10;
                triangles[1][0] = p10, triangles[1][1] = p01, triangles[1][2] = p11;
            }
            // Holes are skipped below but still use up their number, so a face number depends on
            // the cell and half alone.
            const std::uint32_t first = 2 * (row * cellColumns + column);
            for (std::uint32_t half = 0; half < 2; ++half)
            {
                if (FaceMaterial(first + half) == m_Placement.holeMaterial)
                    continue;
                callback->processTriangle(triangles[half], 0, static_cast<int>(first + half));
            }
        }
}

} // namespace platform::physics
