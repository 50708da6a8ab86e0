#pragma once

// The geometry of laid-out text as the text code hands it on: interleaved
// vertices (position, colour, first texture coordinate: the 24-byte layout
// of the device's dynamic buffer), one 16-bit triangle list per rich-text
// material, and local bounds. It stands where an engine Mesh will: the mesh
// and renderer code, once it exists, copies it into a Mesh and draws it.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/base/math/geometry/BoxMath.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct TextMeshVertex
{
    Vector3f position; // 12 bytes
    ColorRGBA32 color; // 4 bytes, red first
    Vector2f uv;       // 8 bytes
};
static_assert(sizeof(TextMeshVertex) == 24, "the device's position, colour, texture coordinate layout");

struct TextMeshData
{
    std::vector<TextMeshVertex> vertices;
    std::vector<std::vector<std::uint16_t>> subMeshes; // triangle lists, submesh k = material k
    AABB bounds;

    void Clear();
    int GetTotalIndexCount() const;
    // This mesh becomes the source with positions transformed by the matrix (bounds copied untransformed).
    void CopyTransformed(const TextMeshData& source, const Matrix4x4f& matrix);
};

} // namespace Orvex
