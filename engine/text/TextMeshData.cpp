/*
 * Empties text geometry, counts its indices and copies it with the positions put through a matrix.
 */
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
    // Index order is kept, so a mirroring matrix reverses the triangles' winding.
    subMeshes = source.subMeshes;
    bounds = source.bounds;
}

} // namespace Orvex
