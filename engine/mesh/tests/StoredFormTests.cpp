/*
 * Checks the serialized layout of meshes, skinned renderers and LOD groups by building a type tree
 * from a live object and comparing its top-level field names, in order, with a written-out list.
 * Renaming or moving one of the listed fields fails the matching test. The last test works on
 * bytes instead: it writes a renderer, reads it into a second one, then patches one byte to hand
 * the reader a quality that no kernel exists for.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/mesh/tests/MeshTestSupport.h"
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <string>

namespace Orvex::mesh_test
{
namespace
{
// Names of the top-level fields after the first `skip` (the base class's).
std::vector<std::string> FieldNames(Object& object, size_t skip)
{
    TypeTree tree;
    GenerateTypeTree(object, tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.emplace_back(child.m_Name.c_str());
    // Clamped so that a skip beyond the field count empties the list instead of forming an
    // iterator past its end: 3 fields with a skip of 5 erase 3.
    names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(skip, names.size())));
    return names;
}

template <class T>
T& Make(std::vector<Object*>& created)
{
    T* object = ProduceObject<T>();
    object->Reset();
    created.push_back(object);
    return *object;
}
} // namespace

using StoredFormTest = MeshTest;

TEST_F(StoredFormTest, MeshFieldsInTheirStoredOrder)
{
    EXPECT_EQ(FieldNames(NewMesh(), 1),
              (std::vector<std::string>{"m_SubMeshes", "m_Shapes", "m_BindPose", "m_BoneNameHashes",
                                        "m_RootBoneNameHash", "m_MeshCompression", "m_StreamCompression",
                                        "m_IsReadable", "m_KeepVertices", "m_KeepIndices", "m_IndexBuffer", "m_Skin",
                                        "m_VertexData", "m_CompressedMesh", "m_LocalAABB", "m_MeshUsageFlags"}));
}

TEST_F(StoredFormTest, SkinnedRendererAndLODGroupFieldsInTheirStoredOrder)
{
    SkinnedMeshRenderer& renderer = Make<SkinnedMeshRenderer>(m_Created);
    TypeTree tree;
    GenerateTypeTree(renderer, tree);
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> names = FieldNames(renderer, 0);
    // Ends the test when there are fewer than 8 names, since names.end() - 8 would then lie before
    // the beginning. Names in front of the last 8 are dropped unchecked.
    ASSERT_GE(names.size(), 8u);
    names.erase(names.begin(), names.end() - 8);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Quality", "m_UpdateWhenOffscreen", "m_Mesh", "m_Bones",
                                               "m_BlendShapeWeights", "m_RootBone", "m_AABB", "m_DirtyAABB"}));
    LODGroup& group = Make<LODGroup>(m_Created);
    names = FieldNames(group, 0);
    names.erase(names.begin(), names.end() - 5);
    EXPECT_EQ(names, (std::vector<std::string>{"m_LocalReferencePoint", "m_Size", "m_ScreenRelativeTransitionHeight",
                                               "m_LODs", "m_Enabled"}));
}

TEST_F(StoredFormTest, SkinnedRendererRoundTripRefusesAnUnknownQuality)
{
    SkinnedMeshRenderer& source = Make<SkinnedMeshRenderer>(m_Created);
    source.SetQuality(2);
    source.SetLocalBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    SkinnedMeshRenderer& copy = Make<SkinnedMeshRenderer>(m_Created);
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetQuality(), 2);
    EXPECT_EQ(copy.GetLocalBounds().m_Extent, Vector3f(4, 5, 6));
    // Kernels exist for 1, 2 and 4 bones only: a stored 3 reads as the quality level's choice.
    source.SetQuality(4);
    std::vector<uint8_t> other;
    WriteObjectToVector(source, other);
    ASSERT_EQ(other.size(), bytes.size());
    // Both buffers come from the same object with just the quality changed from 2 to 4, so the
    // first differing byte belongs to the stored quality. Its offset is found without writing the
    // layout into the test.
    const size_t at =
        static_cast<size_t>(std::mismatch(bytes.begin(), bytes.end(), other.begin()).first - bytes.begin());
    ASSERT_LT(at, bytes.size());
    bytes[at] = 3;
    // The copy still holds 2 from the first read, so the 0 expected below shows that the reader
    // replaced the value and did not merely skip the bad one.
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetQuality(), 0);
}

} // namespace Orvex::mesh_test
