/*
 * Runs quads through CombineMeshes, and through the separate steps CombineMeshVertices and
 * CombineMeshIndices, then reads the target's index lists and vertex channels back. Each record
 * pairs a source mesh with a transform; the two flags passed along choose one merged submesh or
 * one per record, and whether the transforms move the vertices. Several tests combine into the
 * same target twice, so a second call has to replace what the first left there. Console messages
 * are captured to check the null and oversize cases.
 */
#include "engine/mesh/MeshCombiner.h"
#include "engine/mesh/tests/MeshTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <cstring>

namespace Orvex::mesh_test
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

namespace
{
// Corners run counterclockwise seen from +z, and the two triangles share the 0-2 diagonal. The
// expected lists below depend on this exact order.
const std::vector<Vector3f> kQuad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<uint32_t> kQuadTriangles = {0, 1, 2, 0, 2, 3};

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

CombineInstanceRecord Record(Mesh* mesh, const Matrix4x4f& transform = Identity())
{
    CombineInstanceRecord record;
    record.mesh = mesh;
    record.transform = transform;
    return record;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

std::vector<uint32_t> Triangles(const Mesh& mesh, uint32_t submesh)
{
    std::vector<uint32_t> out;
    mesh.GetTriangles(out, submesh);
    return out;
}

// Steps by the stride because a channel may be interleaved with others. The channel asked for must
// hold three floats per vertex.
std::vector<Vector3f> Channel3(const Mesh& mesh, int channel)
{
    std::vector<Vector3f> out(mesh.GetVertexCount());
    const StrideIterator it = mesh.GetVertexData().GetChannelIterator(channel);
    for (size_t v = 0; v < out.size(); ++v)
        std::memcpy(&out[v], it.pointer + v * it.stride, sizeof(Vector3f));
    return out;
}
} // namespace

using MeshCombinerTest = MeshTest;

TEST_F(MeshCombinerTest, TwoQuadsMergeIntoTwelveIndicesOrStayTwoSubmeshes)
{
    Mesh& quad = NewMesh(kQuad, kQuadTriangles);
    Mesh& target = NewMesh();
    const std::vector<CombineInstanceRecord> records = {Record(&quad), Record(&quad)};

    ASSERT_TRUE(CombineMeshes(records, target, true, true));
    EXPECT_EQ(target.GetVertexCount(), 8u);
    ASSERT_EQ(target.GetSubMeshCount(), 1u);
    // The second quad's vertices follow the first's four, so each of its indices grows by 4: 0, 2,
    // 3 becomes 4, 6, 7.
    EXPECT_EQ(Triangles(target, 0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

    ASSERT_TRUE(CombineMeshes(records, target, false, true));
    ASSERT_EQ(target.GetSubMeshCount(), 2u);
    EXPECT_EQ(Triangles(target, 0), kQuadTriangles);
    // Unmerged submeshes still share one vertex buffer, so the second list keeps its offset of 4
    // and doesn't restart at 0.
    EXPECT_EQ(Triangles(target, 1), (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
}

TEST_F(MeshCombinerTest, MirroringTransformReversesWindingEvenWithoutMatrices)
{
    Mesh& quad = NewMesh(kQuad, kQuadTriangles);
    Mesh& target = NewMesh();
    // Scale(-1, 1, 1) has determinant -1, which turns the triangles inside out unless their order
    // is reversed.
    const std::vector<CombineInstanceRecord> records = {Record(&quad), Record(&quad, Scale(-1, 1, 1))};
    for (const bool useMatrices : {true, false})
    {
        ASSERT_TRUE(CombineMeshes(records, target, true, useMatrices));
        // The second quad's list 4, 5, 6, 4, 6, 7 comes out back to front. The transform's sign
        // decides this even when its matrix isn't applied to the vertices.
        EXPECT_EQ(Triangles(target, 0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 7, 6, 4, 6, 5, 4}));
        // Vertex 5 is the second quad's corner (1, 0, 0), so x shows whether the mirror reached
        // the positions.
        const float x = Channel3(target, kShaderChannelVertex)[5].x;
        EXPECT_FLOAT_EQ(x, useMatrices ? -1.0f : 1.0f);
    }
}

TEST_F(MeshCombinerTest, MissingChannelsGetDefaultsAndNonUniformScaleKeepsNormalsPerpendicular)
{
    Mesh& plain = NewMesh(kQuad, kQuadTriangles);
    Mesh& lit = NewMesh(kQuad, kQuadTriangles);
    const Vector3f slanted(0.70710678f, 0.70710678f, 0);
    const std::vector<Vector3f> normals(4, slanted);
    lit.SetNormals(normals.data(), 4);
    Mesh& target = NewMesh();
    // Normals go through the inverse transpose: x is halved, (0.7071, 0.7071) becomes (0.3536,
    // 0.7071), and dividing by its length 0.7906 gives (0.4472, 0.8944).
    ASSERT_TRUE(CombineMeshes({Record(&plain), Record(&lit, Scale(2, 1, 1))}, target, true, true));
    const std::vector<Vector3f> out = Channel3(target, kShaderChannelNormal);
    EXPECT_FLOAT_EQ(out[0].y, 1.0f);
    // (1,1) scaled by (2,1) as a surface: the normal leans towards y, unit length.
    EXPECT_NEAR(out[4].x, 0.4472136f, 1e-5f);
    EXPECT_NEAR(out[4].y, 0.8944272f, 1e-5f);
}

TEST_F(MeshCombinerTest, NullRecordWarnsAndOwnsAnEmptySubmeshWhenNotMerging)
{
    Mesh& quad = NewMesh(kQuad, kQuadTriangles);
    Mesh& target = NewMesh();
    ConsoleCapture capture(LogEntries::kCollect);
    // The null record adds no vertices but keeps its place in the submesh numbering, so the quad
    // stays at submesh 1 with unshifted indices.
    ASSERT_TRUE(CombineMeshes({Record(nullptr), Record(&quad)}, target, false, true));
    EXPECT_EQ(capture.EntriesContaining("Combine mesh instance 0 is null."), 1u);
    ASSERT_EQ(target.GetSubMeshCount(), 2u);
    EXPECT_TRUE(Triangles(target, 0).empty());
    EXPECT_EQ(Triangles(target, 1), kQuadTriangles);
}

TEST_F(MeshCombinerTest, MoreVerticesThanSixteenBitIndicesAddressIsRefusedAndLeavesTheTarget)
{
    // One such mesh is fine, as 39999 fits in sixteen bits; two make 80000 vertices, which don't.
    // The target starts with content so that a partial write would show.
    std::vector<Vector3f> points(40000, Vector3f(0, 0, 0));
    Mesh& big = NewMesh(points, {0, 1, 39999});
    Mesh& target = NewMesh(kQuad, kQuadTriangles);
    ConsoleCapture capture(LogEntries::kCollect);
    EXPECT_FALSE(CombineMeshes({Record(&big), Record(&big)}, target, true, true));
    EXPECT_EQ(capture.EntriesContaining("Cannot combine 80000 vertices"), 1u);
    EXPECT_EQ(target.GetVertexCount(), 4u);
    EXPECT_EQ(Triangles(target, 0), kQuadTriangles);
}

TEST_F(MeshCombinerTest, InstanceOffsetsPlaceIndicesForStaticBatches)
{
    Mesh& quad = NewMesh(kQuad, kQuadTriangles);
    Mesh& target = NewMesh();
    std::vector<CombineInstanceRecord> records = {Record(&quad), Record(&quad)};
    ASSERT_TRUE(CombineMeshVertices(records, "Batch", target, true));
    EXPECT_STREQ(target.GetName(), "Batch");
    // The offsets are swapped on purpose: a running vertex count would give 0 and 4, so the result
    // proves that the index step uses the record's own offset.
    records[0].vertexOffset = 4;
    records[1].vertexOffset = 0;
    CombineMeshIndices(records, target, false, true);
    EXPECT_EQ(Triangles(target, 0), (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(Triangles(target, 1), kQuadTriangles);
}

} // namespace Orvex::mesh_test
