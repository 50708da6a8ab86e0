/*
 * Writes meshes to bytes, reads them back into fresh ones and checks what survives, plain and
 * compressed, and then what the reader makes of damaged input. NewRichMesh supplies a source that
 * uses many kinds of mesh data, RoundTrip carries it through the byte form, and
 * ExpectSameStructure and Channel compare the two ends. Most damage tests search the written bytes
 * for a known pattern, patch values at offsets from it and read the result into a new mesh. Where
 * a message is expected, a ConsoleCapture has to exist before the read, since the message is
 * logged during it.
 */
#include "engine/base/math/Color.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/CompressedMesh.h"
#include "engine/mesh/tests/MeshTestSupport.h"
#include "engine/transfer/SerializeFlags.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <cmath>
#include <cstring>

namespace Orvex::mesh_test
{
namespace
{
class MeshSerializationTest : public MeshTest
{
protected:
    // Two submeshes, every channel, skin, bind poses, bone hashes and a blend shape.
    Mesh& NewRichMesh()
    {
        // The first four points form a unit square. The fifth stretches the range of coordinates
        // to -2..3, which the compressed test uses to work out its tolerance.
        const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-2, 3, 0.5f}};
        Mesh& mesh = NewMesh(positions, {0, 1, 2, 0, 2, 3});
        mesh.SetSubMeshCount(2, false);
        const uint32_t lines[] = {3, 4};
        // EXPECT is used in here because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a mesh.
        EXPECT_TRUE(mesh.SetIndicesFromInt32(lines, 2, 1, kTopologyLines));
        std::vector<Vector3f> normals = {{0, 0, 1}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0, 0.6f, -0.8f}, {1, 0, 0}};
        mesh.SetNormals(normals.data(), 5);
        std::vector<Vector4f> tangents = {
            {1, 0, 0, 1}, {0, 1, 0, -1}, {0, 0.6f, 0.8f, 1}, {1, 0, 0, -1}, {0, 0, -1, 1}};
        mesh.SetTangents(tangents.data(), 5);
        std::vector<Vector2f> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.25f}};
        mesh.SetUV(0, uv.data(), 5);
        std::vector<ColorRGBA32> colors = {
            {1, 2, 3, 4}, {255, 0, 0, 255}, {0, 255, 0, 128}, {9, 9, 9, 9}, {0, 0, 0, 0}};
        mesh.SetColors32(colors.data(), 5);
        std::vector<BoneInfluence> skin(5);
        for (int v = 0; v < 5; ++v)
            skin[v] = {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}};
        // The last vertex spreads four equal weights and names bone 1 three times, so a reader
        // that merged or reordered influences would be noticed.
        skin[4] = {{0.25f, 0.25f, 0.25f, 0.25f}, {1, 0, 1, 1}};
        EXPECT_TRUE(mesh.SetBoneWeights(skin.data(), 5));
        Matrix4x4f poses[2];
        poses[0].SetIdentity();
        // The translation of -1 along y ends up in row 1, column 3, where the plain round trip
        // looks for it.
        poses[1].SetTranslate(Vector3f(0, -1, 0));
        mesh.SetBindposes(poses, 2);
        // The second argument is the root bone's hash, here equal to the first entry of the list.
        mesh.SetBoneNameHashes({11, 22}, 11);
        BlendShapeData shapes;
        // The final 2 is the index of the mesh vertex that this delta belongs to.
        shapes.vertices.push_back({{0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 2});
        shapes.shapes.push_back({0, 1, false, false});
        shapes.channels.push_back({"smile", 1234, 0, 1});
        shapes.fullWeights.push_back(100.0f);
        EXPECT_TRUE(mesh.SetBlendShapeData(shapes));
        // Runs after the positions and both submeshes are in place, so that the bounds compared
        // later cover the fifth vertex too.
        mesh.RecalculateBounds();
        return mesh;
    }

    // The same flags go to the write and the read, as both sides must agree on the form of the
    // data. The result is a separate mesh, so the source stays available for comparison.
    Mesh& RoundTrip(Mesh& source, uint32_t flags = 0)
    {
        std::vector<uint8_t> bytes;
        WriteObjectToVector(source, bytes, flags);
        Mesh& copy = NewMesh();
        ReadObjectFromVector(copy, bytes, flags);
        return copy;
    }

    // Copies one channel into a plain vector, reading each element as T, so T has to match the
    // channel's stored format. A channel the mesh lacks gives a null iterator pointer and thus an
    // empty vector.
    template <class T>
    static std::vector<T> Channel(const Mesh& mesh, int channel)
    {
        std::vector<T> out;
        const StrideIterator it = mesh.GetVertexData().GetChannelIterator(channel);
        for (uint32_t v = 0; it.pointer != nullptr && v < mesh.GetVertexCount(); ++v)
            out.push_back(it.At<T>(v));
        return out;
    }
};

// Reads four bytes in the machine's own byte order; memcpy is used because the offset need not be
// aligned for a uint32_t. There is no range check, so at + 4 must not exceed the size.
uint32_t ReadWord(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Compares submesh records, indices, bounds, channel mask and vertex count, but no vertex values.
// The comparisons are exact and the compressed test uses them too, so these parts may not be
// quantised. A failing ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameStructure(const Mesh& a, const Mesh& b)
{
    // The loops below index both meshes by a's count, so unequal counts must stop here.
    ASSERT_EQ(a.GetSubMeshCount(), b.GetSubMeshCount());
    for (uint32_t s = 0; s < a.GetSubMeshCount(); ++s)
    {
        const SubMesh &x = a.GetSubMesh(s), &y = b.GetSubMesh(s);
        EXPECT_EQ(x.firstByte, y.firstByte);
        EXPECT_EQ(x.indexCount, y.indexCount);
        EXPECT_EQ(x.topology, y.topology);
        EXPECT_EQ(x.firstVertex, y.firstVertex);
        EXPECT_EQ(x.vertexCount, y.vertexCount);
        EXPECT_EQ(x.localAABB.m_Center, y.localAABB.m_Center);
        EXPECT_EQ(x.localAABB.m_Extent, y.localAABB.m_Extent);
    }
    std::vector<uint32_t> ia, ib;
    for (uint32_t s = 0; s < a.GetSubMeshCount(); ++s)
    {
        a.GetIndices(ia, s);
        b.GetIndices(ib, s);
        EXPECT_EQ(ia, ib);
    }
    EXPECT_EQ(a.GetBounds().m_Center, b.GetBounds().m_Center);
    EXPECT_EQ(a.GetBounds().m_Extent, b.GetBounds().m_Extent);
    EXPECT_EQ(a.GetAvailableChannels(), b.GetAvailableChannels());
    EXPECT_EQ(a.GetVertexCount(), b.GetVertexCount());
}
} // namespace

TEST_F(MeshSerializationTest, PlainRoundTripKeepsEveryField)
{
    Mesh& source = NewRichMesh();
    Mesh& copy = RoundTrip(source);
    ExpectSameStructure(source, copy);
    EXPECT_EQ(copy.GetVertexData().GetDataSize(), source.GetVertexData().GetDataSize());
    // Comparing the raw buffer covers the channels' values and their layout in one step, bit for
    // bit.
    EXPECT_EQ(0, std::memcmp(copy.GetVertexData().GetData(), source.GetVertexData().GetData(),
                             source.GetVertexData().GetDataSize()));
    ASSERT_EQ(copy.GetSkin().size(), 5u);
    EXPECT_EQ(copy.GetSkin()[4].weight[3], 0.25f);
    EXPECT_EQ(copy.GetSkin()[4].boneIndex[0], 1);
    ASSERT_EQ(copy.GetBindposes().size(), 2u);
    EXPECT_EQ(copy.GetBindposes()[1].Get(1, 3), -1.0f);
    EXPECT_EQ(copy.GetBoneNameHashes(), (std::vector<uint32_t>{11, 22}));
    EXPECT_EQ(copy.GetRootBoneNameHash(), 11u);
    ASSERT_EQ(copy.GetBlendShapeChannelCount(), 1u);
    EXPECT_EQ(copy.GetBlendShapeData().channels[0].name, "smile");
    EXPECT_EQ(copy.GetBlendShapeData().vertices[0].index, 2u);
}

TEST_F(MeshSerializationTest, CompressedRoundTripQuantisesWithinItsLevel)
{
    Mesh& source = NewRichMesh();
    // Any level above zero would compress; the tolerances below belong to level 2.
    source.SetMeshCompression(2);
    Mesh& copy = RoundTrip(source);
    ExpectSameStructure(source, copy);
    const auto inPositions = Channel<Vector3f>(source, kShaderChannelVertex);
    const auto outPositions = Channel<Vector3f>(copy, kShaderChannelVertex);
    // Positions span -2..3 over all axes at 16 bits.
    const float positionStep = 5.0f / 65535.0f;
    // One quantisation step is 5 / 65535, about 0.000076, and a value may be off by no more than
    // that.
    for (size_t v = 0; v < inPositions.size(); ++v)
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(outPositions[v][a], inPositions[v][a], positionStep) << v;
    const auto inNormals = Channel<Vector3f>(source, kShaderChannelNormal);
    const auto outNormals = Channel<Vector3f>(copy, kShaderChannelNormal);
    // Normals are held to a much wider tolerance than positions, 0.1 per component.
    for (size_t v = 0; v < inNormals.size(); ++v)
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(outNormals[v][a], inNormals[v][a], 0.1f) << v;
    const auto outTangents = Channel<Vector4f>(copy, kShaderChannelTangent);
    // The w of a tangent is only a sign, so it must come back as exactly -1 or 1.
    EXPECT_EQ(outTangents[1].w, -1.0f);
    EXPECT_EQ(outTangents[2].w, 1.0f);
    const auto outUV = Channel<Vector2f>(copy, kShaderChannelTexCoord0);
    // Over the range 0..1, a step of 1 / 1023 is what ten bits can resolve.
    EXPECT_NEAR(outUV[4].x, 0.5f, 1.0f / 1023);
    // Colours are compared as whole 32-bit words and must survive without loss.
    EXPECT_EQ(Channel<uint32_t>(copy, kShaderChannelColor), Channel<uint32_t>(source, kShaderChannelColor));
    ASSERT_EQ(copy.GetSkin().size(), 5u);
    // 0.5, 0.5 is stored as 15 and 16 thirty-firsts; four quarters as 7, 7, 7 and the implied 10.
    EXPECT_FLOAT_EQ(copy.GetSkin()[0].weight[0], 15.0f / 31);
    // 0.5 * 31 = 15.5 is cut to 15, and the second weight takes what is left of 31, which is 16.
    // The sum stays exactly one.
    EXPECT_FLOAT_EQ(copy.GetSkin()[0].weight[1], 16.0f / 31);
    EXPECT_EQ(copy.GetSkin()[0].weight[2], 0.0f);
    EXPECT_EQ(copy.GetSkin()[0].boneIndex[1], 1);
    const BoneInfluence& quarters = copy.GetSkin()[4];
    EXPECT_FLOAT_EQ(quarters.weight[0], 7.0f / 31);
    EXPECT_FLOAT_EQ(quarters.weight[2], 7.0f / 31);
    // 0.25 * 31 = 7.75 is cut to 7 three times, and the fourth weight gets 31 - 21 = 10.
    EXPECT_FLOAT_EQ(quarters.weight[3], 10.0f / 31);
    EXPECT_EQ(
        (std::vector<int>{quarters.boneIndex[0], quarters.boneIndex[1], quarters.boneIndex[2], quarters.boneIndex[3]}),
        (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(copy.GetBoneNameHashes(), (std::vector<uint32_t>{11, 22}));
}

TEST_F(MeshSerializationTest, CopiesThroughTheSerializedFormStayUncompressed)
{
    Mesh& source = NewRichMesh();
    source.SetMeshCompression(3);
    // The compression level is 3, yet the duplicate flag must override it: a copy made this way
    // has to match the source byte for byte.
    Mesh& copy = RoundTrip(source, kTransferDuplicate);
    EXPECT_EQ(0, std::memcmp(copy.GetVertexData().GetData(), source.GetVertexData().GetData(),
                             source.GetVertexData().GetDataSize()));
}

TEST_F(MeshSerializationTest, UVsOfTheSecondSetAloneAreDroppedWithAMessage)
{
    Mesh& source = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const Vector2f uv[] = {{0, 0}, {1, 0}, {0, 1}};
    // Only set 1 is filled, and set 0 is left absent on purpose.
    source.SetUV(1, uv, 3);
    source.SetMeshCompression(1);
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    Mesh& copy = RoundTrip(source);
    EXPECT_EQ(capture.EntriesContaining("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no "
                                        "UV0 channel. UVs will be dropped."),
              1u);
    // Positions are the only channel left, so the UVs are dropped and not moved into set 0.
    EXPECT_EQ(copy.GetAvailableChannels(), uint32_t(kChannelMaskPosition));
}

TEST_F(MeshSerializationTest, DamagedCompressedStreamsAreRefused)
{
    Mesh& mesh = NewMesh();
    CompressedMesh compressed;
    const float positions[] = {0, 0, 0, 1, 1, 1};
    // Two chunks of three floats, twelve bytes apart, at 16 bits each: six items in twelve bytes.
    // This is the valid base that the damaged variants are copied from.
    PackedBitVector::PackFloats(compressed.m_Vertices, positions, 3, 12, 2, 16, false);
    CompressedMesh shortData = compressed;
    // At 16 bits an item, this count would need 6,000,000 bytes.
    shortData.m_Vertices.m_NumItems = 3000000; // far more than its bytes hold
    EXPECT_FALSE(CompressedMesh::Decompress(shortData, mesh));
    CompressedMesh missingNormals = compressed;
    const float xy[] = {0, 0};
    // A normal is packed as two components plus a sign, so this is one full normal where the two
    // vertices need four components and two signs.
    PackedBitVector::PackFloats(missingNormals.m_Normals, xy, 2, 8, 1, 8, false);
    const uint32_t sign = 1;
    PackedBitVector::PackInts(missingNormals.m_NormalSigns, &sign, 1);
    EXPECT_FALSE(CompressedMesh::Decompress(missingNormals, mesh)) << "one normal for two vertices";
    // Items of bit size 0 take no bytes: a count from the data must not size an allocation.
    for (PackedBitVector CompressedMesh::*field : {&CompressedMesh::m_BindPoses, &CompressedMesh::m_Triangles})
    {
        // A fresh copy each round, so that only the field picked by the member pointer is damaged.
        // With 0 bits an item, over two billion items need no bytes at all, and comparing the
        // count with the data size would find nothing wrong.
        CompressedMesh constant = compressed;
        (constant.*field).m_NumItems = 0x7FFFFFF0u;
        (constant.*field).m_BitSize = 0;
        (constant.*field).m_Data.assign(1, 0);
        EXPECT_FALSE(CompressedMesh::Decompress(constant, mesh));
    }
    // The undamaged data is accepted by the same mesh after all the refusals, which shows that the
    // damage caused them and that they left the mesh usable.
    EXPECT_TRUE(CompressedMesh::Decompress(compressed, mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 2u);
}

TEST_F(MeshSerializationTest, UnknownSubMeshTopologyIsNotDrawn)
{
    Mesh& source = NewRichMesh();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    // The second submesh: first byte 12, two indices, lines.
    const int32_t record[] = {12, 2, kTopologyLines};
    // The record is searched for in steps of four bytes, which assumes that it is stored on a
    // four-byte boundary.
    size_t at = 0;
    for (; at + sizeof record <= bytes.size(); at += 4)
        if (std::memcmp(bytes.data() + at, record, sizeof record) == 0)
            break;
    // When nothing matches, the loop ends with at + 12 beyond the size, so this check also catches
    // a pattern that was not found.
    ASSERT_LT(at + sizeof record, bytes.size());
    // 65536 has only zeros in its low 16 bits, so a reader that cut the value down before checking
    // would miss it. The others are a negative value and the first one past kTopologyPoints.
    for (const int32_t topology : {65536, -1, kTopologyPoints + 1})
    {
        // Topology is the third int of the record, eight bytes in. Each round overwrites the last
        // value, so the bytes need no restoring.
        std::memcpy(bytes.data() + at + 8, &topology, 4);
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        Mesh& copy = NewMesh();
        ReadObjectFromVector(copy, bytes, 0);
        ASSERT_EQ(copy.GetSubMeshCount(), 2u) << topology;
        EXPECT_EQ(copy.GetSubMesh(1).topology, kTopologyTriangles) << topology;
        // The topology falls back to triangles, and the index count of 0 is what keeps the two
        // line indices from being drawn as such.
        EXPECT_EQ(copy.GetSubMesh(1).indexCount, 0u) << topology;
        EXPECT_EQ(console.EntriesContaining("Submesh topology is unknown"), 1u) << topology;
        // The damage stays confined to its own submesh.
        EXPECT_EQ(copy.GetSubMesh(0).indexCount, 6u) << topology;
    }
}

TEST_F(MeshSerializationTest, PositionsThatAreNotThreeFloatsAreNotRead)
{
    // Half-float positions take six bytes a vertex where every reader takes twelve.
    Mesh& source = NewMesh();
    // A copy of the default layout in which only the position channel is changed, from full floats
    // to three half floats.
    ChannelsLayout layout = kChannelsLayoutDefault;
    layout.channels[kShaderChannelVertex] = {kChannelFormatFloat16, 3};
    source.ResizeVertices(4, kChannelMaskPosition, kStreamsLayoutSingle, layout);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    Mesh& copy = NewMesh();
    ReadObjectFromVector(copy, bytes, 0);
    EXPECT_EQ(copy.GetVertexCount(), 0u);
    EXPECT_EQ(console.EntriesContaining("Vertex positions are not three floats"), 1u);
    // Walking the positions must also work on the emptied mesh, where there is nothing to read.
    copy.RecalculateBounds();
}

TEST_F(MeshSerializationTest, VertexCountsTheirLayoutCannotHoldAreRefused)
{
    // The vertex data's header (channel mask, vertex count), its stream
    // records and its block, found in a stored two-vertex mesh of positions.
    Mesh& source = NewMesh({{1, 2, 3}, {4, 5, 6}}, {});
    std::vector<uint8_t> stored;
    WriteObjectToVector(source, stored);
    const float positions[] = {1, 2, 3, 4, 5, 6};
    // Finds the block of raw positions: 1, 2, 3, 4, 5, 6 as six consecutive floats. The other
    // offsets are searched for relative to it.
    size_t data = 0;
    while (data + sizeof positions <= stored.size() && std::memcmp(stored.data() + data, positions, sizeof positions))
        data += 4;
    ASSERT_LT(data + sizeof positions, stored.size());
    const uint32_t header[] = {kChannelMaskPosition, 2};
    // Searches backwards from the positions, so the match nearest to the block wins over equal
    // words earlier in the file. Reaching 0 means that nothing was found.
    size_t count = data;
    while (count > 0 && std::memcmp(stored.data() + count, header, sizeof header))
        count -= 4;
    ASSERT_GT(count, 0u);
    // Skips the two header words. A stream record is recognised by the position mask followed by a
    // 0.
    size_t stream = count + 8;
    while (stream < data && !(ReadWord(stored, stream) == kChannelMaskPosition && ReadWord(stored, stream + 4) == 0))
        stream += 4;
    ASSERT_LT(stream, data);

    struct Case
    {
        const char* name;
        uint32_t vertexCount;
        bool noChannels;
    };
    // 0x40000000 vertices of twelve bytes make 12 GiB, which wraps to 0 in 32 bits;
    // vertices without any channel would be sized only when channels are added.
    for (const Case& c : {Case{"block size wraps", 0x40000000u, false}, Case{"no channels", 1400139365u, true}})
    {
        // Each case starts from the intact bytes, so the offsets found above stay valid.
        std::vector<uint8_t> bytes = stored;
        const uint32_t zero = 0;
        std::memcpy(bytes.data() + count + 4, &c.vertexCount, 4);
        // The word directly before the positions is the block's length. It becomes 0 to agree with
        // the 24 bytes erased below, so the file stays readable and only the vertex count is
        // inconsistent.
        std::memcpy(bytes.data() + data - 4, &zero, 4);
        if (c.noChannels)
        {
            // The mask is cleared in the header and in the stream record alike, so that the two
            // still agree.
            std::memcpy(bytes.data() + count, &zero, 4);
            std::memcpy(bytes.data() + stream, &zero, 4);
        }
        // Comes after the patches, which lie before the erased range, so no offset shifts under
        // them.
        bytes.erase(bytes.begin() + long(data), bytes.begin() + long(data + sizeof positions));
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        Mesh& copy = NewMesh();
        ReadObjectFromVector(copy, bytes, 0);
        EXPECT_EQ(copy.GetVertexCount(), 0u) << c.name;
        EXPECT_EQ(console.EntriesContaining("Vertex data does not match its layout"), 1u) << c.name;
        // If the large count had survived, this would walk vertices that have no memory behind
        // them.
        copy.RecalculateBounds();
    }
}

TEST_F(MeshSerializationTest, IndicesNamingVerticesOutsideTheMeshAreNotDrawn)
{
    Mesh& source = NewRichMesh();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    // Both submeshes share one buffer of 16-bit indices: six for the triangles, then 3 and 4 for
    // the line.
    const uint16_t stored[] = {0, 1, 2, 0, 2, 3, 3, 4};
    size_t at = 0;
    // Steps of two bytes, the size of one index.
    for (; at + sizeof stored <= bytes.size(); at += 2)
        if (std::memcmp(bytes.data() + at, stored, sizeof stored) == 0)
            break;
    ASSERT_LT(at + sizeof stored, bytes.size());
    const uint16_t outside = 5; // the mesh has five vertices
    // Byte 14 is the eighth index, 7 * 2, so the line's end changes from 4 to 5. Valid indices run
    // from 0 to 4, which makes 5 the smallest one outside.
    std::memcpy(bytes.data() + at + 14, &outside, 2);
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    Mesh& copy = NewMesh();
    ReadObjectFromVector(copy, bytes, 0);
    ASSERT_EQ(copy.GetSubMeshCount(), 2u);
    // The whole line submesh is emptied, not just the bad index, while the triangles before it
    // keep their six.
    EXPECT_EQ(copy.GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(copy.GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(console.EntriesContaining("Submesh indices name vertices outside the mesh"), 1u);
    copy.RecalculateBounds();
}

} // namespace Orvex::mesh_test
