// Meshes written by the data builder from generated geometry and read back.
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/generators/MeshContent.h"

#include "engine/base/Files.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/Mesh.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/textures/Texture2D.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/SerializeFlags.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Orvex
{
namespace
{
// Sizes are full widths, in the order x and z for a plane and x, y, z for a box. The optional last
// number of a plane is how many quads it has along each side.
const char* const kMeshes = R"(file "sharedassets0.assets"
object 3 Mesh
  m_Name = "Ground"
  generated = "plane 20 10"
object 4 Mesh
  m_Name = "Box"
  generated = "box 1 2 3"
object 6 Mesh
  m_Name = "Banner"
  generated = "plane 2 1 4"
)";

// The stored object read into a fresh Mesh, as the player reads it.
std::unique_ptr<Mesh, void (*)(Mesh*)> ReadMesh(const std::string& path, int localID)
{
    SerializedFile file;
    EXPECT_TRUE(
        file.InitializeReadFromReader(std::make_unique<FileCacherRead>(path, 7168, 2), 0, kTransferReadFromFile));
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(kMeshClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    std::vector<std::uint8_t> bytes;
    file.ReadObjectBytes(localID, bytes);
    ReadObjectFromVector(*mesh, bytes);
    // The deleter comes with the pointer because the Mesh was made by Object::Produce and has to
    // be destroyed through DestroySingleObject.
    return {mesh, [](Mesh* m) { DestroySingleObject(m); }};
}

TEST(MeshContentTest, GeneratedMeshesSurviveTheBuiltFile)
{
    const engine_test::ScopedTempFolder folder{"orvex-mesh-content"};
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(kMeshes, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    ASSERT_TRUE(builder.WriteAll(folder.Path(), error)) << error;
    const std::string path = folder.Path() + "/sharedassets0.assets";

    const auto plane = ReadMesh(path, 3);
    EXPECT_EQ(plane->GetName(), std::string("Ground"));
    EXPECT_EQ(plane->GetVertexCount(), 4u);
    // One quad is two triangles of three indices.
    EXPECT_EQ(plane->GetIndexCount(), 6u);
    // Bounds store half sizes: 20 by 10 gives 10 and 5, and a plane has no height.
    EXPECT_EQ(plane->GetBounds().m_Extent, Vector3f(10, 0, 5));
    const auto divided = ReadMesh(path, 6);
    // Four quads along a side need five vertices, so 5 x 5 = 25. The indices are 4 x 4 x 6 = 96.
    EXPECT_EQ(divided->GetVertexCount(), 25u) << "4 x 4 quads";
    EXPECT_EQ(divided->GetIndexCount(), 96u);
    EXPECT_EQ(divided->GetBounds().m_Extent, Vector3f(1, 0, 0.5f));

    const auto box = ReadMesh(path, 4);
    // Six faces with four vertices each, as corners are not shared between faces, which lets each
    // face have its own normals. Two triangles per face give 6 x 6 = 36 indices.
    EXPECT_EQ(box->GetVertexCount(), 24u);
    EXPECT_EQ(box->GetIndexCount(), 36u);
    EXPECT_EQ(box->GetSubMeshCount(), 1u);
    EXPECT_EQ(box->GetBounds().m_Extent, Vector3f(0.5f, 1, 1.5f));
    // The builder still holds the mesh it wrote, so the copy read from the file can be compared
    // with it byte by byte.
    const Mesh& built = *static_cast<Mesh*>(builder.FindObject("sharedassets0.assets", 4));
    // The sizes must match before memcmp, which would otherwise read past the end of the shorter
    // buffer.
    ASSERT_EQ(box->GetVertexData().GetDataSize(), built.GetVertexData().GetDataSize());
    EXPECT_EQ(0, std::memcmp(box->GetVertexData().GetData(), built.GetVertexData().GetData(),
                             built.GetVertexData().GetDataSize()));
}

// The round primitives and the quad: their sizes, one closed (or flat)
// surface wound as the box is, every triangle facing out.
TEST(MeshContentTest, PrimitiveShapesAreGeneratedFacingOut)
{
    struct Shape
    {
        const char* generator;
        // Half the full size on each axis. The capsule's 2 is its whole height with both caps,
        // hence 1; if the caps came on top of it, this would be 1.5.
        Vector3f extent;
    };
    const Shape shapes[] = {
        {"sphere 0.5", Vector3f(0.5f, 0.5f, 0.5f)},
        {"capsule 0.5 2", Vector3f(0.5f, 1, 0.5f)},
        {"cylinder 0.5 2", Vector3f(0.5f, 1, 0.5f)},
        {"quad 1 2", Vector3f(0.5f, 1, 0)},
    };
    for (const Shape& shape : shapes)
    {
        // Filled directly by the generator, with no description or file in between.
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(kMeshClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        std::string error;
        ASSERT_TRUE(FillMeshFromGenerator(*mesh, shape.generator, error)) << error;
        EXPECT_EQ(mesh->GetSubMeshCount(), 1u) << shape.generator;
        EXPECT_NEAR(mesh->GetBounds().m_Extent.x, shape.extent.x, 1e-4f) << shape.generator;
        EXPECT_NEAR(mesh->GetBounds().m_Extent.y, shape.extent.y, 1e-4f) << shape.generator;
        EXPECT_NEAR(mesh->GetBounds().m_Extent.z, shape.extent.z, 1e-4f) << shape.generator;
        // The shape must be centred on the origin, because the test for outward triangles below
        // measures directions from there.
        EXPECT_NEAR(Magnitude(mesh->GetBounds().m_Center), 0, 1e-4f) << shape.generator;
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        // Two triangles, as in the quad, are the least a shape may have. With an empty list the
        // loop would find nothing wrong.
        ASSERT_GE(triangles.size(), 6u) << shape.generator;
        const StrideIterator positions = mesh->GetVertexData().GetChannelIterator(kShaderChannelVertex);
        const StrideIterator normals = mesh->GetVertexData().GetChannelIterator(kShaderChannelNormal);
        int inward = 0;
        for (std::size_t t = 0; t < triangles.size(); t += 3)
        {
            const Vector3f a = positions.At<Vector3f>(triangles[t]);
            const Vector3f b = positions.At<Vector3f>(triangles[t + 1]);
            const Vector3f c = positions.At<Vector3f>(triangles[t + 2]);
            // The cross product of two edges points to the side given by the order of the corners,
            // so swapping two indices would turn it round.
            const Vector3f facing = Cross(b - a, c - a);
            // Away from the middle for the closed shapes, along the normals for the flat one.
            const Vector3f out = shape.extent.z == 0 ? normals.At<Vector3f>(triangles[t]) : (a + b + c) / 3.0f;
            // Zero counts as wrong too, so a triangle that has collapsed to a line or a point,
            // with a zero cross product, also fails the test.
            if (Dot(facing, out) <= 0)
                ++inward;
        }
        EXPECT_EQ(inward, 0) << shape.generator;
        DestroySingleObject(mesh);
    }
}

// A dump lists every field of the stored meshes; building it again gives the
// same file, and the meshes read from it equal the ones first built. The
// third mesh has an index buffer of six bytes, so the fields after it start
// only after the padding.
TEST(MeshContentTest, ADumpOfBuiltMeshesBuildsTheSameMeshes)
{
    const engine_test::ScopedTempFolder folder{"orvex-mesh-content"};
    // kMeshes ends inside its only file, so the added object joins the same file. Its index bytes
    // are pairs with the low byte first: 0 0, 1 0 and 2 0 are the indices 0, 1 and 2. The second
    // submesh starts at byte 6, just behind them, and has no indices.
    const std::string text = std::string(kMeshes) + R"(object 5 Mesh
  m_Name = "Triangle"
  m_IndexBuffer = [0, 0, 1, 0, 2, 0]
  m_SubMeshes[0].indexCount = 3
  m_SubMeshes[0].vertexCount = 3
  m_SubMeshes[1].firstByte = 6
  m_SubMeshes[1].topology = 5
  m_LocalAABB.m_Extent.y = 2.5
)";
    std::string error;
    // Builds a description into its own subfolder and returns the path of the written file. Both
    // builds use a new builder, so the second can take nothing from the first but the dumped text.
    auto buildInto = [&](const std::string& description, const std::string& subFolder)
    {
        DataDescription parsed;
        EXPECT_TRUE(ParseDataDescription(description, parsed, error)) << error;
        DataBuilder builder;
        EXPECT_TRUE(builder.Build(parsed, error)) << error;
        EXPECT_TRUE(builder.WriteAll(folder / subFolder, error)) << error;
        return folder / subFolder + "/sharedassets0.assets";
    };
    const std::string first = buildInto(text, "first");

    DataDescription dumped;
    dumped.files.emplace_back();
    ASSERT_TRUE(DescribeSerializedFile(first, "sharedassets0.assets", dumped.files.back(), error)) << error;
    const std::string dump = FormatDataDescription(dumped);
    EXPECT_NE(dump.find("  m_VertexData.m_VertexCount = 24\n"), std::string::npos) << dump;
    // m_Skin directly after the index buffer must read as an empty list. A reader that did not
    // skip the padding would take its length from the wrong bytes.
    EXPECT_NE(dump.find("  m_IndexBuffer = [0, 0, 1, 0, 2, 0]\n  m_Skin = []\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  m_SubMeshes[1].topology = 5\n"), std::string::npos) << dump;
    const std::string second = buildInto(dump, "second");

    std::string firstBytes;
    std::string secondBytes;
    ASSERT_TRUE(ReadFileToString(firstBytes, first));
    ASSERT_TRUE(ReadFileToString(secondBytes, second));
    // Equal bytes already show that nothing was lost in the dump. The comparison of the loaded
    // meshes below tells which object and which part differ when something does.
    EXPECT_EQ(firstBytes, secondBytes);

    for (int localID : {3, 4, 5})
    {
        const auto before = ReadMesh(first, localID);
        const auto after = ReadMesh(second, localID);
        EXPECT_EQ(after->GetName(), std::string(before->GetName())) << localID;
        // ASSERT is used for the sizes and counts that the later memcmp and the submesh loop rely
        // on, EXPECT for the values that merely have to agree.
        ASSERT_EQ(after->GetVertexCount(), before->GetVertexCount()) << localID;
        EXPECT_EQ(after->GetAvailableChannels(), before->GetAvailableChannels()) << localID;
        ASSERT_EQ(after->GetVertexData().GetDataSize(), before->GetVertexData().GetDataSize()) << localID;
        EXPECT_EQ(0, std::memcmp(after->GetVertexData().GetData(), before->GetVertexData().GetData(),
                                 before->GetVertexData().GetDataSize()))
            << localID;
        ASSERT_EQ(after->GetIndexCount(), before->GetIndexCount()) << localID;
        ASSERT_EQ(after->GetSubMeshCount(), before->GetSubMeshCount()) << localID;
        for (uint32_t s = 0; s < before->GetSubMeshCount(); ++s)
        {
            EXPECT_EQ(after->GetSubMesh(s).firstByte, before->GetSubMesh(s).firstByte) << localID;
            EXPECT_EQ(after->GetSubMesh(s).indexCount, before->GetSubMesh(s).indexCount) << localID;
            EXPECT_EQ(after->GetSubMesh(s).topology, before->GetSubMesh(s).topology) << localID;
            EXPECT_EQ(after->GetSubMesh(s).localAABB.m_Extent, before->GetSubMesh(s).localAABB.m_Extent) << localID;
        }
        EXPECT_EQ(after->GetBounds().m_Center, before->GetBounds().m_Center) << localID;
        EXPECT_EQ(after->GetBounds().m_Extent, before->GetBounds().m_Extent) << localID;
    }
    const auto triangle = ReadMesh(second, 5);
    ASSERT_EQ(triangle->GetSubMeshCount(), 2u);
    // The 5 written in the description is the stored number of the points topology.
    EXPECT_EQ(triangle->GetSubMesh(1).topology, kTopologyPoints);
    // Only y was given, so x and z stay 0. The bounds are kept as described, although this mesh
    // has no vertex data to support them.
    EXPECT_EQ(triangle->GetBounds().m_Extent, Vector3f(0, 2.5f, 0));
    const uint16_t* indices = triangle->GetSubMeshIndexPointer(0);
    ASSERT_NE(indices, nullptr);
    // The third index is the byte pair 2 0 read as one 16 bit number.
    EXPECT_EQ(indices[2], 2);
}

struct BadGenerator
{
    // The class name of the object that gets the generated field.
    const char* object;
    const char* generator;
    const char* error;
};

TEST(MeshContentTest, BadGeneratorsAreRefused)
{
    // Wrong counts of numbers, sizes that are zero, negative or no number, unknown commands,
    // missing or repeated bones, and classes that cannot be generated. A plane of 256 quads a side
    // would need 257 x 257 = 66049 vertices, more than a 16 bit index can reach.
    const BadGenerator cases[] = {
        {"Mesh", "sphere 1 1", "unknown generated mesh 'sphere 1 1'"},
        {"Mesh", "capsule 1", "unknown generated mesh 'capsule 1'"},
        {"Mesh", "cylinder 0.5 -2", "must be positive numbers"},
        {"Mesh", "quad 1", "unknown generated mesh 'quad 1'"},
        {"Mesh", "box 1 1", "unknown generated mesh 'box 1 1'"},
        {"Mesh", "plane 1 0", "must be positive numbers"},
        {"Mesh", "plane 1 1 2.5", "unknown generated mesh 'plane 1 1 2.5'"},
        {"Mesh", "plane 1 1 256", "unknown generated mesh 'plane 1 1 256'"},
        {"Mesh", "box 1 x 1", "must be positive numbers"},
        {"GameObject", "box 1 1 1",
         "only a Mesh, a Texture2D, an AnimationClip, an AnimatorController, an Avatar or a TerrainData can be generated"},
        {"Mesh", "box 1 1 1\"\n  m_IsReadable = \"0", "takes only m_Name, not m_IsReadable"},
        {"Texture2D", "badge 2 1 2 3", "is generated as"},
        {"Texture2D", "badge 64 1 2 300", "is generated as"},
        {"Mesh", "bone Hips . 0 1 0; box Knee 1 1 1 0 0 0", "box needs a described bone"},
        {"Mesh", "bone Hips . 0 1 0; box Hips 1 0 1 0 0 0", "box needs a described bone, three positive sizes"},
        {"Mesh", "bone Hips Spine 0 1 0; box Hips 1 1 1 0 0 0", "unknown parent 'Spine'"},
        {"Mesh", "bone Hips . 0 1 0", "needs at least one box"},
        {"Mesh", "bone Hips . 0 1 0; cone Hips", "unknown skinned mesh command 'cone'"},
        {"Avatar", "bone Hips . 0 1 0; bone Hips . 0 2 0", "bone 'Hips' is described twice"},
        {"Avatar", "bone Hips . 0 1", "bone needs a name, a parent and three numbers"},
        {"Avatar", "bone Hips . 0 1 0; box Hips 1 1 1 0 0 0", "unknown avatar command 'box'"},
    };
    for (const BadGenerator& bad : cases)
    {
        // The generator text is put between quotes. The case with m_IsReadable uses this: it
        // closes the quote itself and starts a second field, whose open quote is then closed by
        // the one added here. The object thus has a further field beside the generated one.
        const std::string text =
            std::string("file \"a\"\nobject 1 ") + bad.object + "\n  generated = \"" + bad.generator + "\"\n";
        DataDescription description;
        std::string error;
        // The text is well formed in all cases; the generator is judged only when the object is
        // built.
        ASSERT_TRUE(ParseDataDescription(text, description, error)) << error;
        DataBuilder builder;
        EXPECT_FALSE(builder.Build(description, error)) << bad.generator;
        EXPECT_NE(error.find(bad.error), std::string::npos) << error;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// The badge command takes the side length in pixels and then red, green and blue, so this is a 16
// pixel square coloured 10, 20, 30.
TEST(MeshContentTest, GeneratedBadgeTexture)
{
    DataDescription description;
    std::string error;
    ASSERT_TRUE(
        ParseDataDescription("file \"a\"\nobject 1 Texture2D\n  m_Name = \"Logo\"\n  generated = \"badge 16 10 20 "
                             "30\"\n",
                             description, error))
        << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    // dynamic_cast gives null both for a missing object and for one of another class, so the next
    // check covers both.
    auto* texture = dynamic_cast<Texture2D*>(builder.FindObject("a", 1));
    ASSERT_NE(texture, nullptr);
    // The offset of the centre pixel below relies on a row of 16 pixels.
    ASSERT_EQ(texture->GetDataWidth(), 16);
    const std::uint8_t* pixels = texture->GetRawImageData();
    // Row 8, column 8, at four bytes a pixel: (8 x 16 + 8) x 4 = byte 544. The four bytes are red,
    // green, blue and alpha.
    const std::uint8_t* centre = pixels + (8 * 16 + 8) * 4;
    EXPECT_EQ(centre[0], 10);
    EXPECT_EQ(centre[2], 30);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(pixels[3], 0) << "transparent corner";
}

} // namespace
} // namespace Orvex
