/*
 * Generates vertices and triangle indices for simple shapes and loads them into a mesh. Each
 * builder gathers corners and 16-bit indices in local vectors, then passes both to Fill, which
 * writes the vertex channels, the indices and the bounds. Flat faces are added directly; round
 * shapes are described as rings from bottom to top and swept about the y axis. Corners are shared
 * only where normal and texture coordinate agree, so hard edges and texture seams have their own
 * copies.
 */
#include "engine/mesh/PrimitiveMeshes.h"

#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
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

// Replaces the mesh's vertices and first submesh with the collected geometry. Indices are 16 bits
// wide, so callers must keep to 65536 corners at most.
void Fill(Mesh& mesh, const std::vector<Corner>& corners, const std::vector<uint16_t>& indices)
{
    const uint32_t count = static_cast<uint32_t>(corners.size());
    mesh.ResizeVertices(count, kChannelMaskPosition | kChannelMaskNormal | kChannelMaskUV0);
    const VertexData& data = mesh.GetVertexData();
    // The iterators are taken after the resize, since they point into the vertex storage laid out
    // there.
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
    // The loop wrote straight into vertex memory, so the mesh is told afterwards that its channels
    // changed. Bounds come last, once the positions are in place.
    mesh.SetChannelsDirty(kChannelMaskAll, false);
    mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kTopologyTriangles, kIndices16Bit);
    mesh.RecalculateBoundsAndNotify();
}

// Four corners of a face seen from outside, counter-clockwise, then two triangles.
void AddFace(std::vector<Corner>& corners, std::vector<uint16_t>& indices, const Vector3f& center,
             const Vector3f& right, const Vector3f& up, const Vector3f& normal)
{
    // right and up are half extents, so a face is twice as long as each. The index base is taken
    // before the corners are added: a second face starts at 4 and uses 4, 5, 6, 4, 6, 7.
    const uint16_t base = static_cast<uint16_t>(corners.size());
    corners.push_back({center - right - up, normal, 0, 0});
    corners.push_back({center + right - up, normal, 1, 0});
    corners.push_back({center + right + up, normal, 1, 1});
    corners.push_back({center - right + up, normal, 0, 1});
    for (uint16_t k : {0, 1, 2, 0, 2, 3})
        indices.push_back(static_cast<uint16_t>(base + k));
}
// One triangle wound as the box's faces are (the cross product of its two
// edges from the first corner points out, along its corners' normals);
// triangles without area, as at a pole, are left out.
void AddTriangle(const std::vector<Corner>& corners, std::vector<uint16_t>& indices, uint16_t a, uint16_t b,
                 uint16_t c)
{
    // The length of this cross product is twice the triangle's area; its square is compared with a
    // tiny limit, since sine and cosine rounding can leave pole corners not quite equal.
    const Vector3f facing = Cross(corners[b].position - corners[a].position, corners[c].position - corners[a].position);
    if (SqrMagnitude(facing) <= 1e-12f)
        return;
    // The sum of the three normals decides the side, so callers may pass corners in either
    // direction and the last two are swapped when needed.
    const Vector3f outward = corners[a].normal + corners[b].normal + corners[c].normal;
    if (Dot(facing, outward) >= 0)
        indices.insert(indices.end(), {a, b, c});
    else
        indices.insert(indices.end(), {a, c, b});
}

// One ring of a shape turned about the y axis: its radius and height, and
// the normal's part away from the axis and along it.
struct Ring
{
    float radius, y, normalOut, normalUp;
};

// Must stay divisible by 4: a hemisphere takes a quarter of it as latitude steps, here 6 steps of
// 15 degrees.
constexpr int kSegments = 24;
constexpr float kPi = 3.14159265358979f;

// The rings from bottom to top, each of kSegments + 1 corners (the seam is
// doubled for the texture), joined by quads; v follows the ring's height.
void AddTurnedSurface(std::vector<Corner>& corners, std::vector<uint16_t>& indices, const std::vector<Ring>& rings,
                      float bottom, float top)
{
    const uint16_t base = static_cast<uint16_t>(corners.size());
    for (const Ring& ring : rings)
        for (int j = 0; j <= kSegments; ++j)
        {
            // The last corner repeats the angle of the first but has u = 1 instead of 0. Sharing
            // one corner would squeeze the whole texture backwards into the last quad.
            const float angle = 2 * kPi * static_cast<float>(j) / kSegments;
            const float c = std::cos(angle), s = std::sin(angle);
            corners.push_back({Vector3f(ring.radius * c, ring.y, ring.radius * s),
                               Vector3f(ring.normalOut * c, ring.normalUp, ring.normalOut * s),
                               static_cast<float>(j) / kSegments, (ring.y - bottom) / (top - bottom)});
        }
    const int stride = kSegments + 1;
    for (int i = 0; i + 1 < static_cast<int>(rings.size()); ++i)
        for (int j = 0; j < kSegments; ++j)
        {
            // a and b lie on the lower ring, d and c above them. With base 0, ring 1 and segment 2
            // they are a = 27, b = 28, d = 52 and c = 53, as each ring holds 25 corners.
            const auto a = static_cast<uint16_t>(base + i * stride + j), b = static_cast<uint16_t>(a + 1),
                       d = static_cast<uint16_t>(a + stride), c = static_cast<uint16_t>(d + 1);
            // Next to a pole one ring edge shrinks to a point, so one of the two triangles has no
            // area and AddTriangle drops it.
            AddTriangle(corners, indices, a, b, c);
            AddTriangle(corners, indices, a, c, d);
        }
}

// A flat disc facing up (+y) or down at height y.
void AddDisc(std::vector<Corner>& corners, std::vector<uint16_t>& indices, float radius, float y, float facing)
{
    // The centre comes first, followed by 25 rim corners, so the last triangle ends at center +
    // 25. The texture coordinates map the disc onto a circle of radius 0.5 about (0.5, 0.5).
    const uint16_t center = static_cast<uint16_t>(corners.size());
    const Vector3f normal(0, facing, 0);
    corners.push_back({Vector3f(0, y, 0), normal, 0.5f, 0.5f});
    for (int j = 0; j <= kSegments; ++j)
    {
        const float angle = 2 * kPi * static_cast<float>(j) / kSegments;
        const float c = std::cos(angle), s = std::sin(angle);
        corners.push_back({Vector3f(radius * c, y, radius * s), normal, 0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // The same order serves both directions, because AddTriangle turns the winding towards the
    // normal.
    for (int j = 0; j < kSegments; ++j)
        AddTriangle(corners, indices, center, static_cast<uint16_t>(center + 1 + j),
                    static_cast<uint16_t>(center + 2 + j));
}

// Rings of a half sphere of the radius about height center, from its pole
// below (up = false) or its equator (up = true).
void AppendHemisphere(std::vector<Ring>& rings, float radius, float center, bool up)
{
    const int steps = kSegments / 4;
    for (int i = 0; i <= steps; ++i)
    {
        // With 6 steps the lower half runs from -90 to 0 degrees and the upper half from 0 to 90.
        // Both add 7 rings in rising height, the order in which the surface is joined.
        const float latitude = (up ? static_cast<float>(i) : static_cast<float>(i - steps)) / steps * (kPi / 2);
        const float out = std::cos(latitude), along = std::sin(latitude);
        rings.push_back({radius * out, center + radius * along, out, along});
    }
}
} // namespace

// Each face gets its own four corners, so normals stay flat at the edges. For every face the cross
// product of right and up points along the normal, which AddFace relies on because it does not
// check the winding.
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
        // The up vector is -z because x cross -z is +y, the side the plane faces; v = 0 therefore
        // lies at +z.
        AddFace(corners, indices, Vector3f(0, 0, 0), Vector3f(sizeX * 0.5f, 0, 0), Vector3f(0, 0, -sizeZ * 0.5f),
                Vector3f(0, 1, 0));
        Fill(mesh, corners, indices);
        return;
    }
    // Rows run from +z to -z as the single face's corners do; 16-bit indices bound the count.
    const int n = std::min(divisions, 255);
    // At 255 divisions this makes 256 x 256 = 65536 corners, and the highest index, 65535, just
    // fits 16 bits.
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
            // Both triangles are already wound to face +y, so they go in without AddTriangle's
            // test.
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    Fill(mesh, corners, indices);
}

// Two half spheres of 7 rings share the equator, leaving 13 rings and 325 corners.
void BuildSphereMesh(Mesh& mesh, float radius)
{
    std::vector<Ring> rings;
    AppendHemisphere(rings, radius, 0, false);
    rings.pop_back(); // the equator starts the upper half
    AppendHemisphere(rings, radius, 0, true);
    std::vector<Corner> corners;
    std::vector<uint16_t> indices;
    AddTurnedSurface(corners, indices, rings, -radius, radius);
    Fill(mesh, corners, indices);
}

void BuildCapsuleMesh(Mesh& mesh, float radius, float height)
{
    // A height below the diameter is raised to it, so the cap centres never cross. For radius 0.5
    // and height 2, half is 1 and the caps are centred at -0.5 and 0.5.
    const float half = std::max(height * 0.5f, radius);
    std::vector<Ring> rings;
    AppendHemisphere(rings, radius, radius - half, false);
    // Both equator rings stay, and the quads between them form the straight side. When the height
    // equals the diameter they coincide, and those triangles are dropped for having no area.
    AppendHemisphere(rings, radius, half - radius, true);
    std::vector<Corner> corners;
    std::vector<uint16_t> indices;
    AddTurnedSurface(corners, indices, rings, -half, half);
    Fill(mesh, corners, indices);
}

void BuildCylinderMesh(Mesh& mesh, float radius, float height)
{
    const float half = height * 0.5f;
    std::vector<Corner> corners;
    std::vector<uint16_t> indices;
    // Two rings with purely outward normals make the side. The discs bring their own rim corners
    // with vertical normals, which keeps the edge hard; 50 + 26 + 26 gives 102 corners.
    AddTurnedSurface(corners, indices, {{radius, -half, 1, 0}, {radius, half, 1, 0}}, -half, half);
    AddDisc(corners, indices, radius, half, 1);
    AddDisc(corners, indices, radius, -half, -1);
    Fill(mesh, corners, indices);
}

void BuildQuadMesh(Mesh& mesh, float sizeX, float sizeY)
{
    const float x = sizeX * 0.5f, y = sizeY * 0.5f;
    const Vector3f normal(0, 0, -1);
    std::vector<Corner> corners = {{Vector3f(-x, -y, 0), normal, 0, 0},
                                   {Vector3f(x, -y, 0), normal, 1, 0},
                                   {Vector3f(x, y, 0), normal, 1, 1},
                                   {Vector3f(-x, y, 0), normal, 0, 1}};
    std::vector<uint16_t> indices;
    // These corners run counter-clockwise seen from +z, against the normal, so AddTriangle stores
    // them as 0, 2, 1 and 0, 3, 2.
    AddTriangle(corners, indices, 0, 1, 2);
    AddTriangle(corners, indices, 0, 2, 3);
    Fill(mesh, corners, indices);
}

} // namespace Orvex
