/*
 * Checks mesh colliders from source mesh to shape: cooking, sharing cooked data between colliders,
 * rebuilding on changes, and failure reports. Assigning a mesh to a collider builds its shape,
 * either from data kept by the mesh in its shared slots or from a private copy when the transform
 * is scaled. Other tests call the cooking functions directly, and then own the meshes and streams
 * they get back.
 */
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/MemoryStream.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshCooking.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "engine/physics/tests/support/StandInMesh.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Sdk.h"
#include "platform/physics/Shape.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;
using platform::physics::CollisionMesh;
using platform::physics::ShapeType;

namespace
{
class MeshColliders : public PhysicsWorld
{
protected:
    // The world is taken down first, so the meshes are still alive while that runs.
    void TearDown() override
    {
        PhysicsWorld::TearDown();
        for (StandInMesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
    }

    // The fixture keeps the mesh and destroys it in TearDown; a test must not destroy it itself.
    StandInMesh& NewMesh()
    {
        auto* mesh = ProduceObject<StandInMesh>();
        m_Meshes.push_back(mesh);
        return *mesh;
    }

    // Convex is set before the mesh, so the first shape is already of the right kind. Set
    // afterwards, it causes a rebuild, which another test checks.
    MeshCollider& NewMeshCollider(GameObject& object, StandInMesh& mesh, bool convex = false)
    {
        auto& collider = AddNew<MeshCollider>(object);
        collider.SetConvex(convex);
        collider.SetSharedMesh(mesh.GetInstanceID());
        return collider;
    }

    std::vector<StandInMesh*> m_Meshes;
};

// For cooking a mesh at its own size and place.
Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
} // namespace

// The ground is a flat mesh at y = 0 and the box is 1 high, so its centre comes to rest at y =
// 0.5.
TEST_F(MeshColliders, TriangleGroundStopsAFallingBox)
{
    StandInMesh& square = NewMesh();
    square.MakeSquare(5.0f);
    GameObject& ground = NewObject("ground", Vector3f());
    MeshCollider& floor = NewMeshCollider(ground, square);
    ASSERT_NE(floor.GetShape(), nullptr);
    EXPECT_EQ(floor.GetShape()->GetType(), ShapeType::kMesh);
    GameObject& box = NewObject("box", Vector3f(0, 2, 0));
    AddNew<BoxCollider>(box);
    Rigidbody& body = AddNew<Rigidbody>(box);
    Step(150);
    EXPECT_NEAR(body.GetPosition().y, 0.5f, 0.05f);
}

// The ground box is 1 high around y = 0, so its top is at 0.5. The hull reaches 0.5 below its
// centre, which therefore rests at y = 1.
TEST_F(MeshColliders, ConvexBodyLandsOnABox)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    GameObject& ground = NewObject("ground", Vector3f());
    AddNew<BoxCollider>(ground).SetSize(Vector3f(10, 1, 10));
    GameObject& falling = NewObject("falling", Vector3f(0, 3, 0));
    MeshCollider& hull = NewMeshCollider(falling, cube, true);
    ASSERT_NE(hull.GetShape(), nullptr);
    Rigidbody& body = AddNew<Rigidbody>(falling);
    // Asked for again, since adding the body may have replaced the shape.
    ASSERT_NE(hull.GetShape(), nullptr);
    EXPECT_EQ(hull.GetShape()->GetType(), ShapeType::kConvex);
    Step(150);
    EXPECT_NEAR(body.GetPosition().y, 1.0f, 0.06f);
}

// Two colliders without scale must use the same cooked mesh. The count of 2 covers their two
// shapes and not the mesh's own slot, so it drops to 1 when one collider is destroyed.
TEST_F(MeshColliders, UnscaledCollidersShareTheMeshesCookedData)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    MeshCollider& a = NewMeshCollider(NewObject("a", Vector3f(0, 0, 0)), cube);
    MeshCollider& b = NewMeshCollider(NewObject("b", Vector3f(3, 0, 0)), cube);
    ASSERT_NE(a.GetShape(), nullptr);
    ASSERT_NE(b.GetShape(), nullptr);
    EXPECT_TRUE(a.UsesSharedMesh());
    EXPECT_EQ(a.GetShape()->GetMesh(), b.GetShape()->GetMesh());
    CollisionMesh* shared = a.GetShape()->GetMesh();
    EXPECT_EQ(shared->GetReferenceCount(), 2);
    DestroyObjectHighLevel(&b);
    EXPECT_EQ(shared->GetReferenceCount(), 1); // still alive, not released by the collider
    EXPECT_EQ(shared, cube.shared[0]);
}

// A scaled parent makes the collider cook its own copy with the scale built into the vertices: a
// corner at 0.5 moves to 1. Returning the scale to 1 must bring the shared mesh back.
TEST_F(MeshColliders, ScaleCooksAPrivateCopyAndBackSharesAgain)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    GameObject& parent = NewObject("parent", Vector3f());
    parent.QueryTransform()->SetLocalScale(Vector3f(2, 2, 2));
    GameObject& child = NewObject("child", Vector3f(), parent.QueryTransform());
    MeshCollider& collider = NewMeshCollider(child, cube);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_FALSE(collider.UsesSharedMesh());
    const CollisionMesh* mesh = collider.GetShape()->GetMesh();
    EXPECT_NE(mesh, cube.shared[0]);
    EXPECT_FLOAT_EQ(mesh->GetVertex(7).x, 1.0f); // twice as far apart
    const auto pose = collider.GetShape()->GetLocalPose();
    EXPECT_FLOAT_EQ(pose.rotation.w, 1.0f);

    // Only the parent's scale changes; the collider must follow without being told directly.
    parent.QueryTransform()->SetLocalScale(Vector3f(1, 1, 1));
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_TRUE(collider.UsesSharedMesh());
    EXPECT_EQ(collider.GetShape()->GetMesh(), cube.shared[0]);
}

// The mesh keeps two cooked versions: slot 0 for triangles and slot 1 for the convex hull. The
// switch must move the collider to slot 1.
TEST_F(MeshColliders, SwitchingConvexRebuildsFromTheSharedConvexMesh)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    MeshCollider& collider = NewMeshCollider(NewObject("a", Vector3f()), cube);
    collider.SetConvex(true);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetShape()->GetType(), ShapeType::kConvex);
    EXPECT_EQ(collider.GetShape()->GetMesh(), cube.shared[1]);
}

TEST_F(MeshColliders, NoMeshNoShapeUntilOneIsAssigned)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    auto& collider = AddNew<MeshCollider>(NewObject("a", Vector3f()));
    EXPECT_EQ(collider.GetShape(), nullptr);
    collider.SetSharedMesh(cube.GetInstanceID());
    EXPECT_NE(collider.GetShape(), nullptr);
}

// The mesh must reach its colliders when its data goes, since their shapes refer to it. Afterwards
// no user may remain registered.
TEST_F(MeshColliders, DroppedMeshDataRemovesTheShape)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    MeshCollider& collider = NewMeshCollider(NewObject("a", Vector3f()), cube);
    ASSERT_NE(collider.GetShape(), nullptr);
    cube.DropCollisionData();
    EXPECT_EQ(collider.GetShape(), nullptr);
    EXPECT_TRUE(cube.users.empty());
}

// Mirroring one axis turns triangles inside out. Cooking makes up for this by swapping the second
// and third index, so (a, b, c) becomes (a, c, b).
TEST_F(MeshColliders, MirroredTransformFlipsTheWinding)
{
    StandInMesh& square = NewMesh();
    square.MakeSquare(1.0f);
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(-1, 1, 1));
    CollisionMesh* plain = CookAndCreateMesh(square, false, Identity(), 0);
    CollisionMesh* flipped = CookAndCreateMesh(square, false, mirror, 4 | 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flipped, nullptr);
    std::uint32_t a[3], b[3];
    plain->GetTriangle(0, a);
    flipped->GetTriangle(0, b);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[2]);
    EXPECT_EQ(a[2], b[1]);
    EXPECT_FLOAT_EQ(flipped->GetVertex(1).x, -1.0f);
    // Meshes cooked directly belong to the test and not to a collider, so it has to release them.
    GetPhysicsSDK()->ReleaseTriangleMesh(*plain);
    GetPhysicsSDK()->ReleaseTriangleMesh(*flipped);
}

// A mesh with a single triangle is cooked with that triangle twice, so the count is 2.
TEST_F(MeshColliders, OneTriangleMeshCooksDoubled)
{
    StandInMesh& single = NewMesh();
    single.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    single.subMeshes = {{0, 2, 1}};
    single.topologies = {0};
    CollisionMesh* mesh = CookAndCreateMesh(single, false, Identity(), 0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetTriangleCount(), 2);
    GetPhysicsSDK()->ReleaseTriangleMesh(*mesh);
}

// In a strip, each index after the second adds a triangle, and every other one is flipped to keep
// the winding. 0, 2, 1, 3 gives (0,2,1) and then (2,1,3), stored as (1,2,3).
TEST_F(MeshColliders, StripsBecomeTrianglesAndLinesFail)
{
    StandInMesh& mesh = NewMesh();
    mesh.MakeSquare(1.0f);
    mesh.subMeshes = {{0, 2, 1, 3}};
    mesh.topologies = {1};
    std::vector<Vector3f> vertices;
    std::vector<std::uint32_t> triangles;
    ASSERT_TRUE(ExtractCollisionData(mesh, vertices, triangles));
    EXPECT_EQ(triangles, (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3}));

    mesh.topologies = {3};
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(ExtractCollisionData(mesh, vertices, triangles));
    EXPECT_EQ(capture.EntriesContaining("Failed to extract collision data: non-triangle mesh."), 1u);
    // On failure the caller still gets a stream, an empty one, and must delete it. The written
    // size tells failure from success, not the pointer.
    MemoryStream* stream = CookMeshToStream(mesh, false);
    ASSERT_NE(stream, nullptr); // returned even though cooking failed
    EXPECT_EQ(stream->GetWriteSize(), 0u);
    delete stream;
}

// The report must name the mesh and not the collider, as the mesh is where the setting has to be
// changed.
TEST_F(MeshColliders, UnreadableMeshIsReportedWithTheMeshAsContext)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    cube.readable = false;
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    MeshCollider& collider = NewMeshCollider(NewObject("a", Vector3f()), cube);
    EXPECT_EQ(collider.GetShape(), nullptr);
    const auto entries = capture.Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].message,
              "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible");
    EXPECT_EQ(entries[0].instanceID, cube.GetInstanceID());
}

// Takes the same path through the service interface: cook to a stream, then create a mesh from it.
// Creating reads the stream to its end, so a second mesh can't be made from the same stream. Both
// the mesh and the stream go back through the service.
TEST_F(MeshColliders, CookedStreamCreatesTheMeshThroughTheService)
{
    StandInMesh& cube = NewMesh();
    cube.MakeCube();
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    platform::physics::Stream* stream = physics->CookMeshToStream(cube, false);
    CollisionMesh* mesh = physics->CreateMeshFromStream(false, *stream);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetTriangleCount(), 12);
    EXPECT_EQ(physics->CreateMeshFromStream(true, *stream), nullptr); // read to its end
    physics->ReleaseTriangleMesh(mesh);
    physics->DeleteStream(stream);
}

} // namespace physics_test
} // namespace Orvex
