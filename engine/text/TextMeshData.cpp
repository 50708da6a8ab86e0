#include "engine/text/TextMeshData.h"

#include <cmath>

namespace Orvex
{
void TextMeshData::Clear()
{
    vertices.clear();
    subMeshes.assign(1, {});
    bounds = AABB();
}

int TextMeshData::GetTotalIndexCount() const
{
    std::size_t total = 0;
    for (const auto& list : subMeshes)
        total += list.size();
    return static_cast<int>(total);
}

void TextMeshData::CopyTransformed(const TextMeshData& source, const Matrix4x4f& matrix)
{
    vertices = source.vertices;
    for (TextMeshVertex& vertex : vertices)
        vertex.position = matrix.MultiplyPoint3(vertex.position);
    subMeshes = source.subMeshes;
    bounds = source.bounds;
}

AABB TransformAABB(const AABB& box, const Matrix4x4f& matrix)
{
    AABB out;
    out.m_Center = matrix.MultiplyPoint3(box.m_Center);
    for (int row = 0; row < 3; ++row)
        out.m_Extent[row] = std::fabs(matrix.Get(row, 0)) * box.m_Extent.x +
                            std::fabs(matrix.Get(row, 1)) * box.m_Extent.y +
                            std::fabs(matrix.Get(row, 2)) * box.m_Extent.z;
    return out;
}

} // namespace Orvex
