/*
 * Exercises the mesh setters and getters that scripts rely on: sizes, channels, indices, skin
 * weights, blend shapes and per-owner copies. Most tests build a small mesh from Points, make a
 * call that must be refused or converted, and read the mesh back. A refused call has to log its
 * message and leave the mesh as it was, so the tests check both the captured console and the data.
 */
#include "engine/base/math/Color.h"
#include "engine/mesh/tests/MeshTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Orvex::mesh_test
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

namespace
{
// Coordinates repeat in small ranges, so bounds stay easy to work out: three points are (0, 0, 0),
// (1, 1, 1) and (2, 2, 2).
std::vector<Vector3f> Points(uint32_t count)
{
    std::vector<Vector3f> points(count);
    for (uint32_t i = 0; i < count; ++i)
        points[i] = Vector3f(float(i % 7), float(i % 5), float(i % 3));
    return points;
}
} // namespace

using MeshScriptingTest = MeshTest;

TEST_F(MeshScriptingTest, VertexCountLimitIsTheSixteenBitIndexRange)
{
    Mesh& mesh = NewMesh();
    const std::vector<Vector3f> many = Points(65536);
    {
        ConsoleCapture capture(LogEntries::kCollect);
        // 65536 is one more than the largest count accepted. The mesh had no vertices and must
        // still have none after the refusal.
        mesh.SetVertices(many.data(), 65536);
        EXPECT_EQ(
            capture.EntriesContaining("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1u);
        EXPECT_EQ(mesh.GetVertexCount(), 0u);
    }
    mesh.SetVertices(many.data(), 65535);
    EXPECT_EQ(mesh.GetVertexCount(), 65535u);
}

TEST_F(MeshScriptingTest, ShrinkingBelowTheReferencedVerticesIsRefused)
{
    // Index 5 needs at least six vertices, so three would leave the triangle pointing past the
    // end.
    Mesh& mesh = NewMesh(Points(6), {0, 1, 5});
    ConsoleCapture capture(LogEntries::kCollect);
    mesh.SetVertices(Points(3).data(), 3);
    EXPECT_EQ(capture.EntriesContaining("Mesh.vertices is too small. The supplied vertex array has less vertices "
                                        "than are referenced by the triangles array."),
              1u);
    EXPECT_EQ(mesh.GetVertexCount(), 6u);
    // Setting as many vertices as before is accepted and keeps the triangles.
    mesh.SetVertices(Points(6).data(), 6);
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 5}));
}

TEST_F(MeshScriptingTest, GrowingGivesNewVerticesDefaultChannelValues)
{
    Mesh& mesh = NewMesh(Points(4), {0, 1, 2});
    const std::vector<Vector3f> normals(4, Vector3f(0, 1, 0));
    mesh.SetNormals(normals.data(), 4);
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32(1, 2, 3, 4));
    mesh.SetColors32(colors.data(), 4);
    // Growing from 4 to 6 keeps the channel values of vertices 0 to 3. Vertices 4 and 5 get the
    // defaults: opaque white for colours, zero for normals.
    mesh.SetVertices(Points(6).data(), 6);
    std::vector<ColorRGBA32> outColors(6);
    mesh.ExtractColorArray32(outColors.data());
    EXPECT_EQ(outColors[3], ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(outColors[4], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(outColors[5], ColorRGBA32(255, 255, 255, 255));
    const StrideIterator n = mesh.GetVertexData().GetChannelIterator(kShaderChannelNormal);
    EXPECT_EQ(n.At<Vector3f>(3), Vector3f(0, 1, 0));
    EXPECT_EQ(n.At<Vector3f>(5), Vector3f(0, 0, 0));
}

TEST_F(MeshScriptingTest, ChannelSettersRefuseArraysOfAnotherLength)
{
    Mesh& mesh = NewMesh(Points(3), {0, 1, 2});
    // Two elements against three vertices: neither empty, which would remove the channel, nor a
    // match.
    const std::vector<Vector3f> v3(2);
    const std::vector<Vector4f> v4(2);
    const std::vector<Vector2f> v2(2);
    const std::vector<ColorRGBA32> c32(2);
    const std::vector<ColorRGBAf> cf(2);
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The name is the one the message uses, so UV set 0 is "uv" and set 1 is "uv2", and both
    // colour setters report "colors".
    const Case cases[] = {
        {"normals", [&] { mesh.SetNormals(v3.data(), 2); }},  {"tangents", [&] { mesh.SetTangents(v4.data(), 2); }},
        {"uv", [&] { mesh.SetUV(0, v2.data(), 2); }},         {"uv2", [&] { mesh.SetUV(1, v2.data(), 2); }},
        {"colors", [&] { mesh.SetColors32(c32.data(), 2); }}, {"colors", [&] { mesh.SetColors(cf.data(), 2); }},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture capture(LogEntries::kCollect);
        c.call();
        EXPECT_EQ(capture.EntriesContaining(std::string("Mesh.") + c.name +
                                            " is out of bounds. The supplied array needs to be the same size as the "
                                            "Mesh.vertices array."),
                  1u)
            << c.name;
        // A refused setter must not leave an allocated channel behind. The mesh is shared by the
        // cases, so one that leaked would fail the later ones too.
        EXPECT_EQ(mesh.GetAvailableChannels(), uint32_t(kChannelMaskPosition)) << c.name;
    }
    ConsoleCapture capture(LogEntries::kCollect);
    const std::vector<BoneInfluence> skin(2);
    // Unlike the channel setters above, this one also reports the refusal through its return
    // value.
    EXPECT_FALSE(mesh.SetBoneWeights(skin.data(), 2));
    EXPECT_EQ(capture.EntriesContaining("Mesh.boneWeights is out of bounds. The supplied array needs to be the same "
                                        "size as the Mesh.vertices array."),
              1u);
    EXPECT_FALSE(mesh.HasSkin());
}

TEST_F(MeshScriptingTest, EmptyChannelArrayRemovesTheChannel)
{
    Mesh& mesh = NewMesh(Points(3), {0, 1, 2});
    const std::vector<Vector3f> normals(3, Vector3f(0, 0, 1));
    mesh.SetNormals(normals.data(), 3);
    EXPECT_TRUE(mesh.GetAvailableChannels() & kChannelMaskNormal);
    // A length of zero is exempt from the size check and drops the channel; it can be set again
    // afterwards.
    mesh.SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh.GetAvailableChannels() & kChannelMaskNormal);
    mesh.SetNormals(normals.data(), 3);
    EXPECT_TRUE(mesh.GetAvailableChannels() & kChannelMaskNormal);
}

TEST_F(MeshScriptingTest, FloatColoursClampAndRound)
{
    Mesh& mesh = NewMesh(Points(1), {});
    // Red clamps to 255 and green to 0, blue gives 0.5 x 255 = 127.5 and rounds up to 128, and the
    // NaN alpha becomes 0.
    const ColorRGBAf color{1.2f, -0.3f, 0.5f, std::numeric_limits<float>::quiet_NaN()};
    mesh.SetColors(&color, 1);
    ColorRGBA32 out;
    mesh.ExtractColorArray32(&out);
    EXPECT_EQ(out, ColorRGBA32(255, 0, 128, 0));
    ColorRGBAf back;
    mesh.ExtractColorArray(&back);
    // Colours are kept as bytes, so the float read back is 128/255, about 0.502, and not the 0.5
    // that was set.
    EXPECT_FLOAT_EQ(back.b, 128.0f / 255.0f);
}

TEST_F(MeshScriptingTest, SetIndicesRefusals)
{
    Mesh& mesh = NewMesh(Points(4), {0, 1, 2});
    const uint32_t four[] = {0, 1, 2, 3};
    const uint32_t outside[] = {0, 1, 4};
    struct Case
    {
        const uint32_t* data;
        uint32_t count, submesh;
        int topology;
        const char* message;
    };
    // Each case breaks a single rule, so it can log just one message. The last has a valid count
    // of three, but index 4 is the first past the mesh's four vertices.
    const Case cases[] = {
        {nullptr, 3, 0, kTopologyTriangles, "failed setting triangles. triangles is NULL"},
        {four, 3, 1, kTopologyTriangles, "Failed setting triangles. Submesh index is out of bounds."},
        {four, 4, 0, kTopologyTriangles,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outside, 3, 0, kTopologyTriangles,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture capture(LogEntries::kCollect);
        EXPECT_FALSE(mesh.SetIndicesFromInt32(c.data, c.count, c.submesh, c.topology));
        ASSERT_EQ(capture.Entries().size(), 1u) << c.message;
        EXPECT_EQ(capture.Entries()[0].message, c.message);
        // Submesh 0 is read back after each refusal, including the one aimed at submesh 1.
        std::vector<uint32_t> indices;
        mesh.GetIndices(indices, 0);
        EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2})) << "unchanged after: " << c.message;
    }
    EXPECT_TRUE(mesh.SetIndicesFromInt32(four, 4, 0, kTopologyQuads)) << "only triangles are counted in threes";
}

TEST_F(MeshScriptingTest, TrianglesOfStripsQuadsAndLines)
{
    Mesh& mesh = NewMesh(Points(5), {0, 1, 2});
    mesh.SetSubMeshCount(3, false);
    const uint32_t quad[] = {0, 1, 2, 3};
    ASSERT_TRUE(mesh.SetIndicesFromInt32(quad, 4, 1, kTopologyQuads));
    const uint32_t line[] = {3, 4};
    ASSERT_TRUE(mesh.SetIndicesFromInt32(line, 2, 2, kTopologyLines));
    ConsoleCapture capture(LogEntries::kCollect);
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    // Without a submesh argument the triangles of all submeshes are joined. The quad 0, 1, 2, 3
    // splits into 0, 1, 2 and 0, 2, 3, while the line submesh logs an error and adds nothing.
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(capture.EntriesContaining("Failed getting triangles. Submesh topology is lines or points."), 1u);
    std::vector<uint32_t> indices;
    mesh.GetIndices(indices, 2);
    EXPECT_EQ(indices, (std::vector<uint32_t>{3, 4}));
    // Submesh 3 is one past the last of three.
    mesh.GetIndices(indices, 3);
    EXPECT_EQ(capture.EntriesContaining("Failed getting indices. Submesh index is out of bounds."), 1u);
    mesh.GetTriangles(triangles, 3);
    EXPECT_EQ(capture.EntriesContaining("Failed getting triangles. Submesh index is out of bounds."), 1u);

    // Six strip indices make four windows. 0, 1, 2 stays; 1, 2, 3 is odd and swaps its first two
    // to keep the winding, giving 2, 1, 3; 2, 3, 3 and 3, 3, 4 repeat a vertex and are dropped.
    const uint32_t strip[] = {0, 1, 2, 3, 3, 4};
    ASSERT_TRUE(mesh.SetIndicesFromInt32(strip, 6, 0, kTopologyTriangleStrip));
    mesh.GetTriangles(triangles, 0);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
}

TEST_F(MeshScriptingTest, TwoBoneViewRenormalisesTheFirstTwoWeights)
{
    Mesh& mesh = NewMesh(Points(1), {});
    // The two-bone view takes the first two weights, not the heaviest: 0.6 is left out, and 0.3
    // and 0.1 are divided by their sum 0.4 to give 0.75 and 0.25.
    const BoneInfluence influence{{0.3f, 0.1f, 0.6f, 0}, {4, 5, 6, 0}};
    ASSERT_TRUE(mesh.SetBoneWeights(&influence, 1));
    const auto* two = static_cast<const BoneInfluence2*>(mesh.GetBoneInfluences(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two->weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two->weight[1], 0.25f);
    EXPECT_EQ(two->boneIndex[1], 5);
    // The one-bone view is a plain array of bone indices with no weights. There is no three-bone
    // view, so asking for one gives null.
    EXPECT_EQ(*static_cast<const int32_t*>(mesh.GetBoneInfluences(1)), 4);
    EXPECT_EQ(mesh.GetBoneInfluences(3), nullptr);
    // The highest index comes from the full influences, so bone 6 counts although the two-bone
    // view drops it.
    EXPECT_EQ(mesh.GetMaxBoneIndex(), 6);
    EXPECT_EQ(mesh.GetVertexData().GetStream(0).channelMask, uint32_t(kChannelMaskPosition))
        << "a skinned mesh keeps what skinning moves in a stream of its own";
}

TEST_F(MeshScriptingTest, BlendShapesThatPointOutsideTheMeshAreRefused)
{
    Mesh& mesh = NewMesh(Points(3), {0, 1, 2});
    BlendShapeData shapes;
    // The delta moves vertex 3, one past the mesh's last, by 1 along z. Correcting that index to 2
    // further down is enough for the same data to be accepted.
    shapes.vertices.push_back({{0, 0, 1}, {}, {}, 3});
    shapes.shapes.push_back({0, 1, false, false});
    shapes.channels.push_back({"a", 1, 0, 1});
    shapes.fullWeights.push_back(100);
    ConsoleCapture capture(LogEntries::kCollect);
    EXPECT_FALSE(mesh.SetBlendShapeData(shapes));
    shapes.vertices[0].index = 2;
    EXPECT_TRUE(mesh.SetBlendShapeData(shapes));
    mesh.RecalculateBounds();
    // Vertex 2 sits at z = 2 and its delta takes it to 3, so z spans 0 to 3 and the half-size is
    // 1.5.
    EXPECT_FLOAT_EQ(mesh.GetBounds().m_Extent.z, 1.5f) << "shape deltas widen the bounds (z 0..2 without)";
}

} // namespace Orvex::mesh_test

namespace Orvex::mesh_test
{
TEST_F(MeshScriptingTest, InstantiatedMeshIsCopiedOnceForItsOwner)
{
    Mesh& shared = NewMesh(Points(3), {0, 1, 2});
    shared.SetName("rock");
    Mesh& owner = NewMesh();
    // The shared mesh has vertices and doesn't belong to this owner, so a renamed copy is made
    // that records the owner's instance ID.
    Mesh* copy = Mesh::GetInstantiatedMesh(&shared, owner);
    ASSERT_NE(copy, &shared);
    // The copy wasn't made through NewMesh, so it is added to the fixture's list by hand.
    m_Created.push_back(copy);
    EXPECT_STREQ(copy->GetName(), "rock Instance");
    EXPECT_EQ(copy->GetVertexCount(), 3u);
    EXPECT_EQ(copy->GetOwnerInstanceID(), owner.GetInstanceID());
    EXPECT_EQ(Mesh::GetInstantiatedMesh(copy, owner), copy) << "asked again, the same copy";
    Mesh& empty = NewMesh();
    EXPECT_EQ(Mesh::GetInstantiatedMesh(&empty, owner), &empty) << "an empty mesh is taken over";
}
} // namespace Orvex::mesh_test
