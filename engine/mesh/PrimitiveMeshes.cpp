#include "engine/mesh/PrimitiveMeshes.h"

#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <vector>

namespace Orvex
{
namespace
{
struct Corner
{
    Vector3f position;
    Vector3f normal;
    float u, v;
};

void Fill(Mesh& mesh, const std::vector<Corner>& corners, const std::vector<uint16_t>& indices)
{
    const uint32_t count = static_cast<uint32_t>(corners.size());
    mesh.ResizeVertices(count, kChannelMaskPosition | kChannelMaskNormal | kChannelMaskUV0);
    const VertexData& data = mesh.GetVertexData();
    const StrideIterator positions = data.GetChannelIterator(kShaderChannelVertex);
    const StrideIterator normals = data.GetChannelIterator(kShaderChannelNormal);
    const StrideIterator uvs = data.GetChannelIterator(kShaderChannelTexCoord0);
    for (uint32_t i = 0; i < count; ++i)
    {
        positions.At<Vector3f>(i) = corners[i].position;
        normals.At<Vector3f>(i) = corners[i].normal;
        float* uv = &uvs.At<float>(i);
        uv[0] = corners[i].u;
        uv[1] = corners[i].v;
    }
    mesh.SetChannelsDirty(kChannelMaskAll, false);
    mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kTopologyTriangles, kIndices16Bit);
    mesh.RecalculateBoundsAndNotify();
}

// Four corners of a face seen from outside, counter-clockwise, then two triangles.
void AddFace(std::vector<Corner>& corners, std::vector<uint16_t>& indices, const Vector3f& center,
             const Vector3f& right, const Vector3f& up, const Vector3f& normal)
{
    const uint16_t base = static_cast<uint16_t>(corners.size());
    corners.push_back({center - right - up, normal, 0, 0});
    corners.push_back({center + right - up, normal, 1, 0});
    corners.push_back({center + right + up, normal, 1, 1});
    corners.push_back({center - right + up, normal, 0, 1});
    for (uint16_t k : {0, 1, 2, 0, 2, 3})
        indices.push_back(static_cast<uint16_t>(base + k));
}
} // namespace

void BuildBoxMesh(Mesh& mesh, float sizeX, float sizeY, float sizeZ)
{
    const float x = sizeX * 0.5f, y = sizeY * 0.5f, z = sizeZ * 0.5f;
    std::vector<Corner> corners;
    std::vector<uint16_t> indices;
    AddFace(corners, indices, Vector3f(0, 0, z), Vector3f(x, 0, 0), Vector3f(0, y, 0), Vector3f(0, 0, 1));
    AddFace(corners, indices, Vector3f(0, 0, -z), Vector3f(-x, 0, 0), Vector3f(0, y, 0), Vector3f(0, 0, -1));
    AddFace(corners, indices, Vector3f(x, 0, 0), Vector3f(0, 0, -z), Vector3f(0, y, 0), Vector3f(1, 0, 0));
    AddFace(corners, indices, Vector3f(-x, 0, 0), Vector3f(0, 0, z), Vector3f(0, y, 0), Vector3f(-1, 0, 0));
    AddFace(corners, indices, Vector3f(0, y, 0), Vector3f(x, 0, 0), Vector3f(0, 0, -z), Vector3f(0, 1, 0));
    AddFace(corners, indices, Vector3f(0, -y, 0), Vector3f(x, 0, 0), Vector3f(0, 0, z), Vector3f(0, -1, 0));
    Fill(mesh, corners, indices);
}

void BuildPlaneMesh(Mesh& mesh, float sizeX, float sizeZ, int divisions)
{
    std::vector<Corner> corners;
    std::vector<uint16_t> indices;
    if (divisions <= 1)
    {
        AddFace(corners, indices, Vector3f(0, 0, 0), Vector3f(sizeX * 0.5f, 0, 0), Vector3f(0, 0, -sizeZ * 0.5f),
                Vector3f(0, 1, 0));
        Fill(mesh, corners, indices);
        return;
    }
    // Rows run from +z to -z as the single face's corners do; 16-bit indices bound the count.
    const int n = std::min(divisions, 255);
    for (int row = 0; row <= n; ++row)
        for (int column = 0; column <= n; ++column)
        {
            const float u = static_cast<float>(column) / n, v = static_cast<float>(row) / n;
            corners.push_back({Vector3f((u - 0.5f) * sizeX, 0, (0.5f - v) * sizeZ), Vector3f(0, 1, 0), u, v});
        }
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
        {
            const auto a = static_cast<uint16_t>(row * (n + 1) + column), b = static_cast<uint16_t>(a + 1),
                       d = static_cast<uint16_t>(a + n + 1), c = static_cast<uint16_t>(d + 1);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    Fill(mesh, corners, indices);
}

} // namespace Orvex
