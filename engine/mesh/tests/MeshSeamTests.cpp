// What the mesh module gives modules below it: meshes as collision sources
// for physics, the text mesh's renderer hooks and object bounds for
// navigation.
#include "engine/base/Files.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/mesh/TextMeshRendering.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/physics/MemoryStream.h"
#include "engine/render/RenderManager.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{
// The new object goes through Reset and then AwakeAfterLoad before anything fills it. The caller
// owns the result and must destroy it with DestroySingleObject; Box does so by putting it in
// m_Meshes.
Mesh* NewMesh()
{
    Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return mesh;
}

// Physics as the mesh sees it: cooks stand-in meshes and counts releases.
class RecordingPhysics : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    void GetRigidbodyState(Rigidbody&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return {}; }
    Vector3f GetGravity() override { return {}; }
    platform::physics::CollisionMesh* CreateMeshFromStream(bool convex, platform::physics::Stream&) override
    {
        ++fromStream;
        // The two handles tell the kinds apart: a convex request answers Handle(1), a triangle
        // request Handle(0). CookAndCreateMesh follows the same rule, so a test can check the kind
        // whichever way the mesh was made.
        return convex ? Handle(1) : Handle(0);
    }
    // Both release calls append to one list, so its size is the total over triangle and convex
    // meshes together.
    void ReleaseTriangleMesh(platform::physics::CollisionMesh* mesh) override { released.push_back(mesh); }
    void ReleaseConvexMesh(platform::physics::CollisionMesh* mesh) override { released.push_back(mesh); }
    void SetCapsuleHeight(CapsuleCollider&, float) override {}
    int GetColliderMaterial(Collider&) override { return 0; }
    int GetMeshColliderMesh(MeshCollider&) override { return 0; }
    bool CookMesh(ICollisionMesh&, bool, const Matrix4x4f&, int, platform::physics::Stream&) override { return false; }
    platform::physics::CollisionMesh* CookAndCreateMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f&,
                                                        int transformFlags) override
    {
        // The mesh is recorded by instance ID rather than by pointer, so the entry can be compared
        // even after the mesh is gone.
        cooked.push_back({mesh.GetCollisionMeshInstanceID(), convex, transformFlags});
        return convex ? Handle(1) : Handle(0);
    }
    platform::physics::Stream* CookMeshToStream(ICollisionMesh&, bool convex) override
    {
        streamKinds.push_back(convex);
        // The caller gets a real heap object, because it comes back through DeleteStream, which
        // deletes it. It may be empty since CreateMeshFromStream here looks only at the convex
        // flag.
        return new MemoryStream(nullptr, 0);
    }
    void DeleteStream(platform::physics::Stream* stream) override
    {
        // A null stream may be passed: it is not counted, and deleting null does nothing.
        deletedStreams += stream != nullptr ? 1 : 0;
        delete stream;
    }

    // Never dereferenced: the mesh only keeps and returns them.
    platform::physics::CollisionMesh* Handle(int index)
    {
        // The address of one byte in the handles array serves as the pointer. It is distinct for
        // each index, the same on every call and unequal to null. Only 0 and 1 are valid indices.
        return reinterpret_cast<platform::physics::CollisionMesh*>(&handles[index]);
    }

    // The arguments of one CookAndCreateMesh call; the order of entries in cooked is the order of
    // the calls.
    struct Cook
    {
        int meshID;
        bool convex;
        int transformFlags;
    };
    std::vector<Cook> cooked;
    std::vector<platform::physics::CollisionMesh*> released;
    // One entry per CookMeshToStream call, true for convex, kept in order so that a test can
    // compare the whole sequence.
    std::vector<bool> streamKinds;
    int fromStream = 0;
    int deletedStreams = 0;
    char handles[2] = {};
};

// The mesh module started over the object model, without a graphics device.
class MeshSeamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartMeshModule();
        // The module gets a pointer to a fixture member, so it has to be withdrawn again in
        // TearDown before the fixture is destroyed.
        SetIPhysics(&m_Physics);
    }
    void TearDown() override
    {
        // Game objects go first and in reverse order of creation, so that filters and renderers
        // are gone before the meshes they refer to.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            engine_test::DestroyHierarchy(**it);
        // The recorder is still installed at this point, so a mesh that holds cooked collision
        // meshes can still hand them back to it.
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        Renderer::UpdateDirtyRenderers();
        SetIPhysics(nullptr);
        ShutdownMeshModule();
    }
    // The sizes are full edge lengths: Box(2, 4, 6) has its corners at ±1, ±2 and ±3. The mesh
    // lives on the heap, so the returned reference stays valid when a later Box call makes
    // m_Meshes grow.
    Mesh& Box(float x, float y, float z)
    {
        m_Meshes.push_back(NewMesh());
        BuildBoxMesh(*m_Meshes.back(), x, y, z);
        return *m_Meshes.back();
    }
    // The object is registered for TearDown, so a test must not destroy it itself.
    GameObject& MakeObject(const char* name)
    {
        m_Objects.push_back(&engine_test::NewGameObject(name));
        return *m_Objects.back();
    }

    RecordingPhysics m_Physics;
    std::vector<Mesh*> m_Meshes;
    std::vector<GameObject*> m_Objects;
};

TEST_F(MeshSeamTest, PhysicsReadsVerticesAndEachSubmeshThroughTheInterface)
{
    Mesh& mesh = Box(2, 4, 6);
    // Physics finds the interface on the object itself, as its collider resolves it.
    ICollisionMesh* source = dynamic_cast<ICollisionMesh*>(static_cast<Object*>(&mesh));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetCollisionMeshInstanceID(), mesh.GetInstanceID());
    EXPECT_TRUE(source->IsReadable());
    // A box has six faces with four corners each and shares no corner between faces: 6 * 4 = 24.
    EXPECT_EQ(source->GetCollisionVertexCount(), 24);

    std::vector<Vector3f> vertices;
    source->GetVertices(vertices);
    ASSERT_EQ(vertices.size(), 24u);
    for (const Vector3f& v : vertices)
        EXPECT_TRUE(std::fabs(v.x) == 1 && std::fabs(v.y) == 2 && std::fabs(v.z) == 3) << v.x << v.y << v.z;

    const std::uint16_t strip[] = {0, 1, 2, 2, 2, 3};
    // The submesh has to exist before SetIndices can fill number 1. The box's own triangles stay
    // in submesh 0, as the checks below show.
    mesh.SetSubMeshCount(2, false);
    ASSERT_TRUE(mesh.SetIndices(strip, 6, 1, kTopologyTriangleStrip, kIndices16Bit));
    EXPECT_EQ(source->GetCollisionSubMeshCount(), 2);
    EXPECT_EQ(source->GetSubMeshTopology(0), kTopologyTriangles);
    EXPECT_EQ(source->GetSubMeshTopology(1), kTopologyTriangleStrip);
    // The box gives 36 / 3 = 12 triangles. A strip of six indices has 6 - 2 = 4 windows of three,
    // (0,1,2), (1,2,2), (2,2,2) and (2,2,3), and those with a repeated corner count too.
    EXPECT_EQ(source->GetPrimitiveCount(), 12 + 4);
    // The stray 99 shows that GetSubMeshIndices replaces the content of the vector: an appending
    // version would return 37 indices with a maximum of 99.
    std::vector<std::uint32_t> indices{99};
    source->GetSubMeshIndices(0, indices);
    EXPECT_EQ(indices.size(), 36u);
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 23u);
    source->GetSubMeshIndices(1, indices);
    // A strip comes back as stored and is not unrolled into triangles, so the reader has to look
    // at GetSubMeshTopology to interpret it.
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 2, 3}));

    // An empty submesh gives no indices.
    mesh.SetSubMeshCount(3, false);
    source->GetSubMeshIndices(2, indices);
    EXPECT_TRUE(indices.empty());
}

TEST_F(MeshSeamTest, CleaningDropsTrianglesWithARepeatedCorner)
{
    Mesh& mesh = Box(1, 1, 1);
    // Read in threes: (0,1,2) stays, (3,3,4) and (5,6,5) repeat a corner and go, (7,8,9) stays.
    // The last two indices, 10 and 11, make no full triangle and are dropped as well.
    std::vector<std::uint32_t> indices{0, 1, 2, 3, 3, 4, 5, 6, 5, 7, 8, 9, 10, 11};
    mesh.CleanTriangles(indices);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 7, 8, 9}));
}

TEST_F(MeshSeamTest, AMeshThatHasLostItsVerticesGivesPhysicsNone)
{
    Mesh& mesh = Box(1, 1, 1);
    // Only the vertex buffer is freed and the count remains 24. GetVertices therefore cannot rely
    // on the count alone and has to notice that there is no data behind it.
    mesh.GetVertexDataForWriting().FreeData();
    // The vector starts with one element, so an early return that left it untouched would fail the
    // check.
    std::vector<Vector3f> vertices{Vector3f(1, 1, 1)};
    mesh.GetVertices(vertices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_EQ(mesh.GetCollisionVertexCount(), 24) << "the count stays";
}

TEST_F(MeshSeamTest, SharedCollisionMeshesAreCookedOnceAndReleasedWithTheMesh)
{
    Mesh& mesh = Box(1, 1, 1);
    EXPECT_EQ(mesh.GetSharedCollisionMesh(false), m_Physics.Handle(0));
    EXPECT_EQ(mesh.GetSharedCollisionMesh(false), m_Physics.Handle(0));
    EXPECT_EQ(mesh.GetSharedCollisionMesh(true), m_Physics.Handle(1));
    // Three requests make two cooks: the second triangle request is answered from the mesh's own
    // copy, while the convex one needs a cook of its own.
    ASSERT_EQ(m_Physics.cooked.size(), 2u);
    EXPECT_EQ(m_Physics.cooked[0].meshID, mesh.GetInstanceID());
    EXPECT_EQ(m_Physics.cooked[0].transformFlags, 0);
    EXPECT_TRUE(m_Physics.cooked[1].convex);

    // A collision user hears of the release (a renderer lets go of its own
    // mesh on that message); both cooked meshes go back to physics.
    GameObject& holder = MakeObject("collider");
    // The holder draws a second box and not the mesh under test. If its cached mesh becomes null,
    // that can only come from the message sent to collision users.
    engine_test::AddNew<MeshFilter>(holder).SetSharedMesh(&Box(1, 1, 1));
    MeshRenderer& user = engine_test::AddNew<MeshRenderer>(holder);
    // Establishes that the renderer holds a mesh beforehand; otherwise the null check after the
    // release would prove nothing.
    ASSERT_NE(user.GetCachedMesh(), nullptr);
    mesh.AddCollisionUser(user);
    mesh.ReleaseResources();
    EXPECT_EQ(user.GetCachedMesh(), nullptr);
    EXPECT_EQ(m_Physics.released.size(), 2u);
    // TearDown destroys the holder before the mesh, so the registration is ended here while both
    // still exist.
    mesh.RemoveCollisionUser(user);
}

TEST_F(MeshSeamTest, ChangedPositionsOrIndicesMakeCollidersCookTheirOwn)
{
    // One kind of edit and whether it should rule out the shared mesh once a shared mesh exists.
    struct Change
    {
        const char* name;
        uint32_t channels;
        bool indices;
        bool forbids;
    };
    const Change changes[] = {
        {"positions", kChannelMaskPosition, false, true},
        {"indices", 0, true, true},
        {"normals and uvs only", kChannelMaskNormal | kChannelMaskUV0, false, false},
    };
    for (const Change& change : changes)
    {
        // Each round takes a fresh box, because a mesh that already forbids sharing would carry
        // that state into the next case.
        Mesh& mesh = Box(1, 1, 1);
        // The same position change that counts below has no effect here: without a cooked mesh
        // there is nothing that could be out of date.
        mesh.SetChannelsDirty(kChannelMaskPosition, true);
        EXPECT_FALSE(mesh.ForbidsSharedCollisionMesh()) << "no cooked mesh yet: " << change.name;
        ASSERT_NE(mesh.GetSharedCollisionMesh(false), nullptr);
        mesh.SetChannelsDirty(change.channels, change.indices);
        EXPECT_EQ(mesh.ForbidsSharedCollisionMesh(), change.forbids) << change.name;
    }
}

TEST_F(MeshSeamTest, LoadedMeshesPrepareWhatTheirUsageFlagsAskForAndWakeWithPhysicsMeshes)
{
    struct Case
    {
        // In these cases bit 4 asks for the triangle mesh and bit 2 for the convex one. With both
        // set, as in 6, the triangle mesh is cooked first.
        int usage;
        std::vector<bool> streams; // convex or not, in cooking order
    };
    for (const Case& c : {Case{0, {}}, Case{4, {false}}, Case{2, {true}}, Case{6, {false, true}}})
    {
        // The recorder lives for the whole test, so its counts must return to zero before the next
        // round.
        m_Physics.streamKinds.clear();
        m_Physics.fromStream = m_Physics.deletedStreams = 0;
        Mesh& mesh = Box(1, 1, 1);
        // The flags have to be set before AwakeAfterLoad, which is the call that acts on them.
        mesh.SetMeshUsageFlags(c.usage);
        mesh.AwakeAfterLoad(kAwakeFromFileThreaded);
        EXPECT_EQ(m_Physics.streamKinds, c.streams) << c.usage;
        // Each prepared stream became a physics mesh and went.
        EXPECT_EQ(m_Physics.fromStream, static_cast<int>(c.streams.size())) << c.usage;
        EXPECT_EQ(m_Physics.deletedStreams, static_cast<int>(c.streams.size())) << c.usage;
        // Asked only if bit 4 prepared the triangle mesh. With usage 0 or 2 the request itself
        // would cook one, and the check that cooked is empty would fail.
        if (c.usage & 4)
        {
            EXPECT_EQ(mesh.GetSharedCollisionMesh(false), m_Physics.Handle(0));
        }
        EXPECT_TRUE(m_Physics.cooked.empty());
        EXPECT_FALSE(mesh.ForbidsSharedCollisionMesh());
    }
}

TEST_F(MeshSeamTest, WithoutPhysicsNothingIsCooked)
{
    // The recorder is detached but still alive, so its list can show that no call reached it.
    // TearDown clears the pointer once more, which does no harm.
    SetIPhysics(nullptr);
    Mesh& mesh = Box(1, 1, 1);
    EXPECT_EQ(mesh.GetSharedCollisionMesh(false), nullptr);
    EXPECT_TRUE(m_Physics.cooked.empty());
}

TEST_F(MeshSeamTest, NavigationGetsTheRendererBoundsElseTheFilterMesh)
{
    Vector3f centre;
    Vector3f extents;
    GameObject& bare = MakeObject("bare");
    EXPECT_FALSE(GetObjectLocalBounds(bare, &centre, &extents));
    EXPECT_EQ(extents, Vector3f(0, 0, 0));

    GameObject& filtered = MakeObject("filtered");
    MeshFilter& filter = engine_test::AddNew<MeshFilter>(filtered);
    EXPECT_FALSE(GetObjectLocalBounds(filtered, &centre, &extents)) << "a filter without a mesh";
    // Extents are half lengths, so a box of 2, 4, 6 gives 1, 2, 3.
    filter.SetSharedMesh(&Box(2, 4, 6));
    ASSERT_TRUE(GetObjectLocalBounds(filtered, &centre, &extents));
    EXPECT_EQ(extents, Vector3f(1, 2, 3));

    // The renderer draws the filter's mesh; its bounds come first (here: the
    // mesh's, not scaled by the transform).
    filtered.QueryComponent<Transform>()->SetLocalScale(Vector3f(5, 5, 5));
    engine_test::AddNew<MeshRenderer>(filtered);
    Mesh& other = Box(8, 8, 8);
    // The centre is set by hand to a place the box's vertices would not give. Getting (0, 1, 0)
    // back shows that the stored bounds are used; with the scale of 5 applied, the extents would
    // be 20 instead of 4.
    other.SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(4, 4, 4)));
    filter.SetSharedMesh(&other);
    ASSERT_TRUE(GetObjectLocalBounds(filtered, &centre, &extents));
    EXPECT_EQ(centre, Vector3f(0, 1, 0));
    EXPECT_EQ(extents, Vector3f(4, 4, 4));
}

TEST_F(MeshSeamTest, TheModuleWithdrawsItsSeamsAtShutdown)
{
    EXPECT_NE(GetNavigationSeams().getObjectLocalBounds, nullptr);
    // The object below has a filter with a mesh, which normally yields bounds, so the false result
    // comes from the withdrawn hook and not from an object without geometry.
    ShutdownMeshModule();
    EXPECT_EQ(GetNavigationSeams().getObjectLocalBounds, nullptr);
    GameObject& filtered = MakeObject("filtered");
    engine_test::AddNew<MeshFilter>(filtered).SetSharedMesh(&Box(1, 1, 1));
    Vector3f centre;
    Vector3f extents;
    EXPECT_FALSE(GetObjectLocalBounds(filtered, &centre, &extents));
    // TearDown shuts the module down itself, after destroying the objects, so the module has to be
    // running again by then.
    StartMeshModule();
}

// A dynamic DejaVu font with its own texture, or nothing when the font is not installed.
struct SystemFont
{
    // If the file is missing or cannot be read, both pointers stay null, and the user must check
    // font before going on.
    SystemFont()
    {
        std::vector<std::string> files;
        FindSystemFontFiles(files);
        // Only the last path component is compared, so the font is found in whichever directory
        // the system keeps it.
        auto found =
            std::find_if(files.begin(), files.end(),
                         [](const std::string& path) { return GetLastPathNameComponent(path) == "DejaVuSans.ttf"; });
        std::string bytes;
        if (found == files.end() || !ReadFileToString(bytes, *found))
            return;
        // The texture is created first because the font is given a pointer to it before it wakes.
        texture = ProduceObject<Texture2D>(kMemTexture);
        font = ProduceObject<Font>(kMemFont);
        font->Reset();
        font->SetConvertCase(kFontDynamic);
        font->SetFontNamesDirect({"DejaVu Sans"});
        font->SetFontSize(32);
        font->SetLineSpacingValue(32);
        font->SetFontData(std::vector<char>(bytes.begin(), bytes.end()));
        font->SetTexture(texture);
        font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    }
    // Flush runs while the font still exists, and the font goes before the texture it points to.
    // The null checks cover a font that was not found.
    ~SystemFont()
    {
        TextMeshGenerator::Flush();
        if (font != nullptr)
            DestroySingleObject(font);
        if (texture != nullptr)
            DestroySingleObject(texture);
    }
    Font* font = nullptr;
    Texture2D* texture = nullptr;
};

using TextMeshRenderTest = RenderFrameTest;

TEST_F(TextMeshRenderTest, ATextMeshDrawsThroughItsMeshRenderer)
{
    // Being a local, this is destroyed at the end of the test body, before the fixture's TearDown.
    // The text mesh that uses the font is therefore destroyed inside the test.
    SystemFont system;
    if (system.font == nullptr)
        GTEST_FAIL() << "DejaVuSans.ttf is not installed";
    GameObject& object = engine_test::NewGameObject("label");
    m_Objects.push_back(&object);
    MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(object);
    renderer.SetMaterial(MakeColorMaterial(1, 0, 0), 0);
    TextMesh& text = engine_test::AddNew<TextMesh>(object);
    text.SetFont(system.font);
    text.SetAnchor(4); // middle centre
    text.SetCharacterSize(1);
    // A full block: the glyph covers the middle of the picture.
    text.SetText("\xE2\x96\x88");

    Mesh* own = FindTextMeshMesh(text);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(renderer.GetSharedMesh().Get(), own);
    EXPECT_EQ(own->GetHideFlags(), kHideFlagsEngineInternal);
    const TextMeshData& data = text.GetMesh();
    // The counts must agree before the loop below, which uses the mesh's count to index
    // data.vertices.
    ASSERT_EQ(own->GetVertexCount(), data.vertices.size());
    EXPECT_EQ(own->GetIndexCount(), static_cast<uint32_t>(data.GetTotalIndexCount()));
    EXPECT_EQ(own->GetBounds().m_Extent, data.bounds.m_Extent);
    const StrideIterator positions = own->GetVertexData().GetChannelIterator(kShaderChannelVertex);
    for (uint32_t i = 0; i < own->GetVertexCount(); ++i)
        EXPECT_EQ(positions.At<Vector3f>(i), data.vertices[i].position) << i;

    // The camera looks at the middle of the glyph's quad from in front of it.
    BoxMinMax glyph = BoxMinMax::Empty();
    // The text has one character, so the first four vertices are the corners of its quad.
    for (int i = 0; i < 4; ++i)
        glyph.Encapsulate(data.vertices[i].position);
    MakeCamera("camera", glyph.ToAABB().m_Center - Vector3f(0, 0, 3), 0);
    RenderFrameCameras();
    // Red is the material's colour. The corner pixel in the next check is blue, which shows that
    // the glyph does not fill the whole picture.
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(1, 1), (std::vector<int>{0, 0, 255, 255}));

    // New text refills the same mesh; the text mesh takes it along when it goes.
    text.SetText("\xE2\x96\x88\xE2\x96\x88");
    EXPECT_EQ(FindTextMeshMesh(text), own);
    EXPECT_EQ(own->GetVertexCount(), text.GetMesh().vertices.size());
    // The ID is saved beforehand because own dangles once the text mesh is gone; looking up the ID
    // tells whether the mesh still exists without touching it.
    const int ownID = own->GetInstanceID();
    DestroyObjectHighLevel(&text);
    EXPECT_EQ(InstanceIDToObject(ownID), nullptr);
    // The renderer outlives the text mesh and must not keep a pointer to the destroyed mesh.
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
}

} // namespace
