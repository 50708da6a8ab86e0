/*
 * Builds game objects in an engine environment and checks renderers, particle sorting, trails,
 * legacy emitters and collision messages against hand-computed numbers. The environment registers
 * the needed classes before the tests run, and the fixture makes systems and meshes and destroys
 * them at teardown. Raycast, clock and delayed call manager are process-wide settings, so a test
 * that installs one works with it and sets the raycast or clock back at its end. Objects that
 * destroy themselves are kept out of the fixture's lists.
 */
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/particles/legacy/LegacyParticles.h"
#include "engine/particles/legacy/ParticleRenderer.h"
#include "engine/particles/tests/AnalyticRaycast.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/transfer/TypeTreeTransfer.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Orvex
{
// Records the game objects named by the particle collision messages it receives.
class CollisionListener : public Component
{
    ORVEX_OBJECT_CLASS(CollisionListener, Component, 235)
public:
    CollisionListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Binds the handler to the collision message with a game object as payload. It is passed as
    // the class callback at registration, so the binding exists before a listener is added to an
    // object.
    static void InitializeClass()
    {
        RegisterMessageHandler<CollisionListener, &CollisionListener::OnParticleCollision>(kParticleCollision,
                                                                                           kGameObjectClassID);
    }
    // One entry per message in order of arrival, repeats kept. Comparing it with a one-element
    // vector therefore checks the number of messages as well as the name.
    std::vector<std::string> received;

private:
    void OnParticleCollision(MessageData& data)
    {
        GameObject* other = data.GetObject<GameObject>();
        // A message without an object still adds an entry, so it shows up in the count instead of
        // vanishing.
        received.push_back(other != nullptr ? other->GetName() : "none");
    }
};
ORVEX_TRANSFER_BASE_FIELDS_ONLY(CollisionListener)
ORVEX_IMPLEMENT_CLASS(CollisionListener)

namespace
{
// Wraps the templated registration in a plain function, so it can stand in the environment's list
// beside the module functions.
void RegisterCollisionListener()
{
    RegisterClassWithCallbacks<CollisionListener>(&CollisionListener::InitializeClass);
}

// The variable exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(
    new engine_test::EngineClassesEnvironment({&RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
                                               &RegisterParticlesClasses, &RegisterCollisionListener}));

class ParticleRendererTest : public ::testing::Test
{
protected:
    // Destroys root objects newest first, then the assets they may refer to, then lets the
    // renderer code process what became dirty. Object pointers are dereferenced unchecked, while
    // an asset slot may be null.
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            engine_test::DestroyHierarchy(**it);
        for (Object* asset : m_Assets)
            if (asset != nullptr)
                DestroySingleObject(asset);
        Renderer::UpdateDirtyRenderers();
    }

    // A game object with a system holding `particles` particles; optionally a renderer.
    ParticleSystem& MakeSystem(const char* name, uint32_t particles, bool withRenderer, Transform* parent = nullptr)
    {
        GameObject& object = engine_test::NewGameObject(name, parent);
        // Only roots are recorded. A child goes with its root's hierarchy at teardown, and listing
        // it as well would destroy it twice.
        if (parent == nullptr)
            m_Objects.push_back(&object);
        ParticleSystem& ps = engine_test::AddNew<ParticleSystem>(object);
        ps.Pause();
        // With a count of 0 no Emit call is made, so the system stays as Pause left it.
        if (particles > 0)
            ps.Emit(static_cast<int>(particles));
        if (withRenderer)
            engine_test::AddNew<ParticleSystemRenderer>(object);
        return ps;
    }

    // A one-triangle mesh with the given number of submeshes.
    Mesh* MakeMesh(int submeshes)
    {
        Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
        // Recorded before it is filled, so teardown frees it whatever the expectations below
        // report. The order of calls fixes the index: the first mesh a test makes is m_Assets[0].
        m_Assets.push_back(mesh);
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        const uint16_t triangle[3] = {0, 1, 2};
        // The submesh count has to be set before the loop, because SetIndices addresses submeshes
        // by index. The submeshes share one triangle and so differ in number only.
        mesh->SetSubMeshCount(static_cast<uint32_t>(submeshes), false);
        for (int s = 0; s < submeshes; ++s)
            EXPECT_TRUE(mesh->SetIndices(triangle, 3, static_cast<uint32_t>(s), kTopologyTriangles, kIndices16Bit));
        return mesh;
    }

    // Root objects in order of creation. Pointers must stay valid until teardown, so an object
    // that a test expects to be destroyed does not belong here.
    std::vector<GameObject*> m_Objects;
    // Meshes owned by the test. A test that destroys one early must set its slot to null, or
    // teardown would destroy it a second time.
    std::vector<Object*> m_Assets;
};

TEST_F(ParticleRendererTest, ConsistencyRepairsTheSizeLimitAndNormalDirection)
{
    ParticleSystemRenderer& renderer =
        *MakeSystem("ps", 0, true).GetGameObject().QueryComponent<ParticleSystemRenderer>();
    EXPECT_EQ(renderer.GetClassID(), 199);
    EXPECT_EQ(renderer.GetBatchRendererKind(), 8);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The direction is held to 0..1, while the size has only a lower limit of 0, as the kept 2.0
    // shows. NaN fails ordered comparisons, so its result depends on how the limits are tested:
    // the size falls to 0 and the direction to 1.
    const struct
    {
        float maxSize, normal, expectedMaxSize, expectedNormal;
    } kCases[] = {
        {-1.0f, -0.5f, 0.0f, 0.0f},
        {0.5f, 3.0f, 0.5f, 1.0f},
        {nan, nan, 0.0f, 1.0f},
        {2.0f, 0.25f, 2.0f, 0.25f},
    };
    for (const auto& c : kCases)
    {
        renderer.SetMaxParticleSize(c.maxSize);
        renderer.SetNormalDirection(c.normal);
        // The values are read back only after this call, so the cases check the repaired state and
        // not what the setters store.
        renderer.CheckConsistency();
        EXPECT_EQ(renderer.GetMaxParticleSize(), c.expectedMaxSize) << c.maxSize;
        EXPECT_EQ(renderer.GetNormalDirection(), c.expectedNormal) << c.normal;
    }
}

TEST_F(ParticleRendererTest, SerializedFieldsFollowTheRendererBaseInOrder)
{
    ParticleSystemRenderer& renderer =
        *MakeSystem("ps", 0, true).GetGameObject().QueryComponent<ParticleSystemRenderer>();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    renderer.TransferTypeTree(transfer);
    // The root node may be the tree itself or its first child. The name "Base" tells which.
    const TypeTree& root = std::string(tree.m_Name.c_str()) == "Base" ? tree : tree.m_Children.front();
    EXPECT_EQ(std::string(root.m_Type.c_str()), "ParticleSystemRenderer");
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children)
        names.push_back(child.m_Name.c_str());
    const std::vector<std::string> expected = {"m_RenderMode",      "m_MaxParticleSize", "m_CameraVelocityScale",
                                               "m_VelocityScale",   "m_LengthScale",     "m_SortingFudge",
                                               "m_NormalDirection", "m_SortMode",        "m_Mesh",
                                               "m_Mesh1",           "m_Mesh2",           "m_Mesh3"};
    // Must stop the test when there are too few names: stepping back 12 entries from the end would
    // otherwise leave the vector.
    ASSERT_GE(names.size(), expected.size());
    // Compares the last 12 names only. Fields of the renderer base come before them and may change
    // without breaking this test, but a reordered or added field at the end does break it.
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(expected.size()), names.end()), expected);
}

TEST_F(ParticleRendererTest, AHierarchyCountsChildrenWithoutTheirOwnRendererOnly)
{
    ParticleSystem& parent = MakeSystem("parent", 10, true);
    Transform* root = parent.QueryTransform();
    MakeSystem("drawn child", 7, false, root);
    MakeSystem("own renderer", 5, true, root);
    // A child without a system ends the descent: its system child is not drawn by the parent.
    GameObject& gap = engine_test::NewGameObject("no system", root);
    // Parented to the gap's transform, which makes it a grandchild of the root. Its 3 particles
    // would raise the total to 20 if the descent went through objects without a system.
    MakeSystem("behind the gap", 3, false, gap.QueryComponent<Transform>());
    // 10 from the parent plus 7 from the drawn child. The 5 with their own renderer are left out,
    // as that renderer draws them.
    EXPECT_EQ(ParticleSystemRenderer::CountParticlesInHierarchy(parent), 17);
}

TEST_F(ParticleRendererTest, BoundsOfAWorldSpaceSystemLandInTheRenderersFrame)
{
    ParticleSystem& ps = MakeSystem("ps", 0, true);
    ps.QueryTransform()->SetPosition(Vector3f(10, 0, 0));
    // Particle positions are now world coordinates, so the object's offset of 10 has to be taken
    // out again to reach the renderer's frame.
    ps.GetSettings().moveWithTransform = false;
    // Emptied first, so the particle emitted next is certain to sit at index 0.
    ps.GetParticles().Resize(0);
    ps.Emit(1);
    ps.GetParticles().position[0] = Vector3f(12, 1, 0);
    ps.Emit(0);
    // Written after the last Emit, so the box is computed from these hand-set limits.
    ps.GetState().boundsMin = Vector3f(11, 0, -1);
    ps.GetState().boundsMax = Vector3f(13, 2, 1);
    AABB box;
    ASSERT_TRUE(ParticleSystemRenderer::ComputeHierarchyBounds(ps, box));
    // World x runs from 11 to 13 with its centre at 12, and 12 - 10 = 2 in the renderer's frame.
    // The half width of 1 is not changed by the shift.
    EXPECT_NEAR(box.m_Center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.m_Center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(box.m_Extent.x, 1.0f, 1e-5f);
}

TEST_F(ParticleRendererTest, SortingOrdersByDepthAndByAge)
{
    ParticleBuffer buffer;
    buffer.Resize(3);
    const float z[3] = {-2, -10, -5};
    const float age[3] = {0.5f, 0.1f, 0.9f};
    for (uint32_t i = 0; i < 3; ++i)
    {
        buffer.position[i] = Vector3f(0, 0, z[i]);
        buffer.startLifetime[i] = 1.0f;
        // The buffer stores the remaining lifetime, so age is startLifetime - lifetime. An age of
        // 0.1 is stored as 0.9.
        buffer.lifetime[i] = 1.0f - age[i];
    }
    Matrix4x4f view;
    view.SetIdentity(); // looking down -z
    ParticleRenderData data;
    data.Resize(3);
    // The size only serves as a tag here: it repeats the particle's z, so a render data entry that
    // fails to follow its particle is noticed.
    for (uint32_t i = 0; i < 3; ++i)
        data.size[i] = z[i];
    // With the camera at the origin looking down -z, -10 is the farthest. The order -2, -10, -5
    // becomes -10, -5, -2, back to front.
    SortParticles(view, buffer, kParticleSortDepth, &data);
    EXPECT_EQ(buffer.position[0].z, -10.0f) << "the farthest first";
    EXPECT_EQ(buffer.position[1].z, -5.0f);
    EXPECT_EQ(buffer.position[2].z, -2.0f);
    EXPECT_EQ(data.size[0], -10.0f) << "render data moves with its particle";

    // The depth sort left the ages as 0.1, 0.9, 0.5, so the last two must swap to give 0.1, 0.5,
    // 0.9. Null render data is accepted; from here on `data` no longer matches the buffer's order.
    SortParticles(view, buffer, kParticleSortAgeAscending, nullptr);
    EXPECT_NEAR(1.0f - buffer.lifetime[0], 0.1f, 1e-6f) << "youngest first";
    EXPECT_NEAR(1.0f - buffer.lifetime[2], 0.9f, 1e-6f);
    SortParticles(view, buffer, kParticleSortAgeDescending, nullptr);
    EXPECT_NEAR(1.0f - buffer.lifetime[0], 0.9f, 1e-6f) << "oldest first";
    // Modes outside the table leave the order as it is.
    SortParticles(view, buffer, 7, nullptr);
    // The previous sort left the oldest first, so finding 0.9 still in slot 0 shows that mode 7
    // did not reorder the buffer.
    EXPECT_NEAR(1.0f - buffer.lifetime[0], 0.9f, 1e-6f);
}

TEST_F(ParticleRendererTest, TheMeshCacheIsPackedAndSurvivesDeletingItsFirstMesh)
{
    ParticleSystemRenderer& renderer =
        *MakeSystem("ps", 0, true).GetGameObject().QueryComponent<ParticleSystemRenderer>();
    Mesh* first = MakeMesh(1);
    Mesh* second = MakeMesh(1);
    Mesh* twoSubmeshes = MakeMesh(2);
    // Slot 0 is left unset. The references are null, first, twoSubmeshes, second, and packing
    // leaves first at cache index 0 and second at 1.
    renderer.SetMesh(1, first);
    renderer.SetMesh(2, twoSubmeshes);
    renderer.SetMesh(3, second);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
    EXPECT_EQ(renderer.GetCachedMesh(0), first) << "an empty first reference is skipped";
    EXPECT_EQ(renderer.GetCachedMesh(1), second) << "a mesh with two submeshes is never used";
    EXPECT_EQ(renderer.GetCachedMesh(2), nullptr);
    EXPECT_EQ(renderer.GetCachedIndices(1).size(), 3u);

    // Destroyed while the renderer still refers to it. The cache has to drop the mesh without
    // another call on the renderer.
    DestroySingleObject(first);
    // Index 0 is the first mesh made in this test. Clearing it keeps teardown from destroying it
    // again.
    m_Assets[0] = nullptr;
    // Packing closes the gap: second moves from index 1 to index 0, its 3 indices move with it,
    // and index 1 becomes empty.
    EXPECT_EQ(renderer.GetCachedMesh(0), second) << "the second mesh stays drawn";
    EXPECT_EQ(renderer.GetCachedIndices(0).size(), 3u);
    EXPECT_EQ(renderer.GetCachedMesh(1), nullptr);
}

TEST_F(ParticleRendererTest, TheShapeModuleEmitsFromItsMeshUntilTheMeshIsDeleted)
{
    ParticleSystem& ps = MakeSystem("ps", 0, false);
    Mesh* mesh = MakeMesh(1);
    ps.shapeModule.type = kShapeMesh;
    ps.shapeModule.placementMode = 0; // vertices
    ps.shapeModule.m_Mesh = mesh;
    ps.GetSettings().randomSeed = 5;
    // Mesh, placement mode and seed are set before this call, so the system takes them up as it
    // would after loading from a file.
    ps.AwakeAfterLoad(kAwakeFromFile);
    ps.Pause();
    ps.Emit(20);
    for (uint32_t i = 0; i < ps.GetParticleCount(); ++i)
    {
        const Vector3f& p = ps.GetParticles().position[i];
        // In vertex mode a particle may only sit on one of the three corners that MakeMesh uses,
        // (0,0,0), (1,0,0) or (0,1,0), and not between them.
        const bool onAVertex = Magnitude(p) < 1e-5f || Magnitude(p - Vector3f(1, 0, 0)) < 1e-5f ||
                               Magnitude(p - Vector3f(0, 1, 0)) < 1e-5f;
        EXPECT_TRUE(onAVertex) << p.x << ", " << p.y << ", " << p.z;
    }
    DestroySingleObject(mesh);
    m_Assets[0] = nullptr;
    // Removes the 20 particles placed on the mesh. Those at the corners away from the origin would
    // fail the check below.
    ps.Clear();
    ps.Emit(5); // no mesh any more: the particles stay at the emitter
    for (uint32_t i = 0; i < ps.GetParticleCount(); ++i)
        EXPECT_LT(Magnitude(ps.GetParticles().position[i]), 1e-5f);
}

TEST_F(ParticleRendererTest, WorldCollisionsMessageBothTheSystemAndTheCollider)
{
    ParticleSystem& ps = MakeSystem("spray", 0, false);
    CollisionListener& sprayListener = engine_test::AddNew<CollisionListener>(ps.GetGameObject());
    GameObject& wall = engine_test::NewGameObject("wall");
    m_Objects.push_back(&wall);
    CollisionListener& wallListener = engine_test::AddNew<CollisionListener>(wall);
    particles_test::AnalyticRaycast caster;
    // The plane faces up and lies at y = -5. It carries the id of the listener component, from
    // which the hit is traced to the game object named "wall".
    caster.AddPlane(Vector3f(0, 1, 0), 5.0f, wallListener.GetInstanceID());
    SetRaycastInterface(&caster);

    ps.GetSettings().randomSeed = 2;
    // Emission and shape are off and the start speed is 0, so just the five particles emitted
    // below exist and only the velocity module moves them.
    ps.emissionModule.enabled = false;
    ps.shapeModule.enabled = false;
    ps.initialModule.startSpeed.SetScalar(0.0f);
    ps.initialModule.startLifetime.SetScalar(10.0f);
    ps.velocityModule.enabled = true;
    ps.velocityModule.x.SetConstant(0.0f);
    ps.velocityModule.y.SetConstant(-1.0f);
    ps.velocityModule.z.SetConstant(0.0f);
    ps.collisionModule.enabled = true;
    ps.collisionModule.type = 1;
    ps.collisionModule.collisionMessages = true;
    ps.Play(false);
    ps.Emit(5);
    // At -1 per second a step of 0.02 s moves a particle from -4.99 to -5.01, through the plane at
    // -5. The step is below the 30 ms limit, so the frame is not split.
    for (uint32_t i = 0; i < 5; ++i)
        ps.GetParticles().position[i] = Vector3f(static_cast<float>(i), -4.99f, 0);
    // Both halves of the update are needed before the checks: the messages are expected once
    // EndUpdateAll has returned.
    ParticleSimulation::BeginUpdateAll(0.02f, nullptr);
    ParticleSimulation::EndUpdateAll();
    // The interface points at the local caster, so it has to be withdrawn before the caster goes
    // out of scope.
    SetRaycastInterface(nullptr);

    // Five collisions with one collider: one message each way.
    EXPECT_EQ(wallListener.received, std::vector<std::string>{"spray"});
    EXPECT_EQ(sprayListener.received, std::vector<std::string>{"wall"});
    // The recorded events are gone once the messages are out, so the next frame does not report
    // the same hits again.
    EXPECT_TRUE(ps.GetState().collisionEvents.empty());
}

TEST_F(ParticleRendererTest, ATrailAddsAPointOnceTheObjectMovedFartherThanTheMinimumDistance)
{
    GameObject& object = engine_test::NewGameObject("mover");
    m_Objects.push_back(&object);
    TrailRenderer& trail = engine_test::AddNew<TrailRenderer>(object);
    EXPECT_EQ(trail.GetClassID(), 96);
    Transform& transform = *object.QueryComponent<Transform>();
    std::vector<int> counts;
    for (int frame = 0; frame < 7; ++frame)
    {
        // Frame f puts the object at x = 0.04 f at time 0.1 f. Points are made at frames 0, 3 and
        // 6, at x = 0, 0.12 and 0.24.
        transform.SetPosition(Vector3f(0.04f * static_cast<float>(frame), 0, 0));
        trail.UpdateTrail(0.1f * static_cast<float>(frame));
        counts.push_back(trail.GetPointCount());
    }
    // 0.08 from the newest point is not enough, 0.12 is.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    // Index 0 is the newest point, the one nearest the object.
    EXPECT_NEAR(trail.GetPoint(0).x, 0.24f, 1e-6f);

    // A still object adds nothing; points older than m_Time go.
    trail.SetTime(2.0f);
    // The oldest point is now exactly 2 s old and stays, because only points older than the limit
    // go. At 2.01 it is removed, while the next one, made at 0.3 s, is only 1.71 s old.
    trail.UpdateTrail(2.0f);
    EXPECT_EQ(trail.GetPointCount(), 3);
    trail.UpdateTrail(2.01f); // the point of time 0 is older than 2 s
    EXPECT_EQ(trail.GetPointCount(), 2);
}

TEST_F(ParticleRendererTest, TrailStripColoursRunThroughTheTableAndEndAtOne)
{
    ColorRGBA32 colors[5] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255), ColorRGBA32(0, 0, 255, 255),
                             ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 0)};
    Matrix4x4f view;
    view.SetIdentity();
    // An inverted box, so the first vertex replaces both corners. It is not reset between the two
    // calls and keeps growing.
    Vector3f lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    const Vector3f two[2] = {Vector3f(0, 0, -5), Vector3f(2, 0, -5)};
    // Each trail point yields two vertices, one on either side. Six cover the three-point strip,
    // and the two-point strip uses the first four.
    TrailVertex strip[6];
    BuildTrailStrip(strip, two, 2, view, 1.0f, 0.5f, colors, lo, hi);
    EXPECT_EQ(strip[0].color, colors[0]) << "exactly colour 0 at the object";
    EXPECT_EQ(strip[2].color, ColorRGBA32(255, 255, 255, 1)) << "255/256 of the way: alpha ends at 1";
    EXPECT_EQ(strip[0].uv[0], 0.0f);
    EXPECT_EQ(strip[2].uv[0], 1.0f);
    // Widths: half of 1 at the object, half of 0.5 at the end, across the motion.
    EXPECT_NEAR(std::fabs(strip[0].position.y - strip[1].position.y), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(strip[2].position.y - strip[3].position.y), 0.5f, 1e-5f);
    // The trail runs along x and is seen along z, so its width extends in y only. The largest x is
    // that of the second point.
    EXPECT_EQ(hi.x, 2.0f);

    const Vector3f three[3] = {Vector3f(0, 0, -5), Vector3f(1, 0, -5), Vector3f(2, 0, -5)};
    BuildTrailStrip(strip, three, 3, view, 1.0f, 1.0f, colors, lo, hi);
    // The middle of three points is half way through the table of five, which is colour 2. It is
    // reached as the end of the stretch from colour 1, hence 1 of green left and 254 of blue.
    EXPECT_EQ(strip[2].color, ColorRGBA32(0, 1, 254, 255)) << "colour 1 blended 255/256 towards colour 2";
}

TEST_F(ParticleRendererTest, AnAutodestructTrailRemovesItsObjectOnceItShrinksBelowTwoPoints)
{
    // A fixed clock, time 10.0 and frame 1, keeps the delayed calls independent of real time.
    SetDelayedCallClock(DelayedCallClock{[] { return 10.0; }, [] { return 1; }});
    DelayedCallManager* delayed = ProduceObject<DelayedCallManager>();
    // Removal goes through the delayed call manager and is not immediate, so one must be installed
    // before the trail asks for it, and its Update must run before each check.
    SetManagerPtrInContext(kDelayedCallManager, delayed);
    GameObject& object = engine_test::NewGameObject("comet");
    // The id is taken while the object lives. Later checks look it up by id, because the
    // references to object and trail dangle once it is destroyed.
    const int id = object.GetInstanceID();
    TrailRenderer& trail = engine_test::AddNew<TrailRenderer>(object);
    trail.SetAutodestruct(true);
    trail.SetTime(1.0f);
    Transform& transform = *object.QueryComponent<Transform>();
    trail.UpdateTrail(0.0f);
    delayed->Update(kRunDynamicFrameRate);
    EXPECT_NE(InstanceIDToObject(id), nullptr) << "one point never had a trail";
    transform.SetPosition(Vector3f(1, 0, 0));
    trail.UpdateTrail(0.5f);
    EXPECT_EQ(trail.GetPointCount(), 2);
    // At 1.2 the first point is 1.2 s old and goes, while the second, made at 0.5, is 0.7 s old
    // and stays. The object has not moved, so no point is added.
    trail.UpdateTrail(1.2f); // the first point ages out: one left
    delayed->Update(kRunDynamicFrameRate);
    EXPECT_EQ(InstanceIDToObject(id), nullptr) << "destroyed";
    DestroySingleObject(delayed);
    SetDelayedCallClock(DelayedCallClock{});
}

TEST_F(ParticleRendererTest, LegacyEmitterCapacityAndCarriedEmission)
{
    GameObject& object = engine_test::NewGameObject("legacy");
    m_Objects.push_back(&object);
    EllipsoidParticleEmitter& emitter = engine_test::AddNew<EllipsoidParticleEmitter>(object);
    EXPECT_EQ(emitter.GetClassID(), 15);
    EXPECT_TRUE(emitter.IsDerivedFrom(88));
    // Capacity is emission times energy, with an upper limit: 100 x 200 = 20000 is cut to 16250,
    // 50 x 3 = 150, and 10 x 0.25 = 2.5 becomes 3. A one-shot emitter ignores the energy, so 30.4
    // gives 30, and a negative emission gives 0.
    const struct
    {
        float maxEmission, maxEnergy;
        bool oneShot;
        uint32_t capacity;
    } kCases[] = {
        {100.0f, 200.0f, false, 16250}, {50.0f, 3.0f, false, 150}, {10.0f, 0.25f, false, 3},
        {30.4f, 3.0f, true, 30},        {-5.0f, 3.0f, false, 0},
    };
    for (const auto& c : kCases)
    {
        emitter.maxEmission = c.maxEmission;
        emitter.maxEnergy = c.maxEnergy;
        emitter.m_OneShot = c.oneShot;
        // Set here as well as on the emitter, so both places agree on the longest energy when the
        // capacity is computed.
        emitter.GetInfo().maxEnergy = c.maxEnergy;
        EXPECT_EQ(emitter.ComputeCapacity(), c.capacity) << c.maxEmission << " x " << c.maxEnergy;
    }

    // Half a particle per second at 60 frames per second: one about every 120 frames, none lost.
    emitter.m_OneShot = false;
    emitter.minEmission = emitter.maxEmission = 0.5f;
    // The energy far outlasts the 250 frames, about 4.2 s, so no particle dies and a larger count
    // always means a birth.
    emitter.minEnergy = emitter.maxEnergy = 1000.0f;
    std::vector<int> births;
    for (int frame = 1; frame <= 250; ++frame)
    {
        const size_t before = emitter.GetParticles().size();
        // Each frame adds 0.5 / 60 = 1/120 of a particle. The fraction must be carried over, since
        // rounding it per frame would never emit. The sum may reach 1 a frame early or late, hence
        // the tolerance of 1.
        emitter.Update(1.0f / 60.0f);
        if (emitter.GetParticles().size() > before)
            births.push_back(frame);
    }
    // Stops the test unless there are two entries, which the next lines index directly.
    ASSERT_EQ(births.size(), 2u);
    EXPECT_NEAR(births[0], 120, 1);
    EXPECT_NEAR(births[1], 240, 1);
    // Paused frames (below 0.0001 s) change nothing.
    ParticleEmitter::UpdateAll(0.00005f);
    EXPECT_EQ(emitter.GetParticles().size(), 2u);
}

TEST_F(ParticleRendererTest, LegacyEllipsoidParticlesStartInsideTheEllipsoid)
{
    GameObject& object = engine_test::NewGameObject("legacy");
    m_Objects.push_back(&object);
    object.QueryComponent<Transform>()->SetPosition(Vector3f(10, 0, 0));
    EllipsoidParticleEmitter& emitter = engine_test::AddNew<EllipsoidParticleEmitter>(object);
    emitter.m_Ellipsoid = Vector3f(2, 1, 0.5f);
    emitter.m_MinEmitterRange = 1.0f; // on the surface
    emitter.minEmission = emitter.maxEmission = 600.0f;
    // 600 per second over 0.1 s gives 60 particles in one update.
    emitter.Update(0.1f);
    ASSERT_EQ(emitter.GetParticles().size(), 60u);
    for (const LegacyParticle& p : emitter.GetParticles())
    {
        const Vector3f o = p.position - Vector3f(10, 0, 0);
        // Dividing by the half axes 2, 1 and 0.5 maps the ellipsoid to a unit sphere, so a point
        // on its surface gives 1. The object's x of 10 is taken off first, as the positions are in
        // world space.
        const float e = (o.x / 2) * (o.x / 2) + o.y * o.y + (o.z / 0.5f) * (o.z / 0.5f);
        EXPECT_NEAR(e, 1.0f, 1e-3f);
        EXPECT_GE(p.size, 0.1f - 1e-6f);
        // A particle checked right after its birth holds its energy of 3 plus the 0.1 s step and a
        // further 0.001.
        EXPECT_NEAR(p.energy, 3.0f + 0.1f + 0.001f, 1e-5f);
    }
}

TEST_F(ParticleRendererTest, LegacyAnimatorDampingForcesAndColours)
{
    GameObject& object = engine_test::NewGameObject("legacy");
    m_Objects.push_back(&object);
    ParticleAnimator& animator = engine_test::AddNew<ParticleAnimator>(object);
    EXPECT_EQ(animator.GetClassID(), 12);
    // The velocity is multiplied by damping to the power of dt, then force x dt is added. 0.25
    // over 0.5 s gives a factor of 0.5, so 2 becomes 1. With damping 0 the old velocity vanishes
    // but the new force, 1 x 0.5, remains, which fixes the order of the two.
    const struct
    {
        const char* name;
        float damping;
        Vector3f force;
        Vector3f expectedVelocity;
    } kCases[] = {
        {"damping 1 keeps the velocity", 1.0f, {0, 0, 0}, {2, 0, 0}},
        {"damping 0 leaves this frame's force", 0.0f, {0, 1, 0}, {0, 0.5f, 0}},
        {"damping 0.25 over half a second keeps half", 0.25f, {0, 0, 0}, {1, 0, 0}},
        {"force adds force x dt", 1.0f, {0, -2, 4}, {2, -1, 2}},
    };
    for (const auto& c : kCases)
    {
        animator.damping = c.damping;
        animator.force = c.force;
        std::vector<LegacyParticle> particles(1);
        particles[0].velocity = Vector3f(2, 0, 0);
        particles[0].energy = particles[0].startEnergy = 2.0f;
        LegacyParticleInfo info;
        animator.UpdateAnimator(particles, info, 0.5f);
        ASSERT_EQ(particles.size(), 1u);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(particles[0].velocity[k], c.expectedVelocity[k], 1e-5f) << c.name;
        // The position moves by the new velocity, after damping and force, times dt.
        EXPECT_NEAR(particles[0].position.x, c.expectedVelocity.x * 0.5f, 1e-5f) << c.name;
    }

    animator.damping = 1.0f;
    animator.force = Vector3f(0, 0, 0);
    // The red values are 0, 50, 100, 150 and 200, so red alone tells which part of the table a
    // particle has reached.
    for (int k = 0; k < 5; ++k)
        animator.colorAnimation.colors[k] = ColorRGBA32(static_cast<uint8_t>(50 * k), 0, 0, 255);
    std::vector<LegacyParticle> particles(3);
    particles[0].energy = 1.5f;    // exactly 0 after the step: removed
    particles[1].energy = 2.5f;    // young: colour 0 to within a step
    particles[2].energy = 1.5001f; // nearly dead: colour 4
    // With a start energy of 1, the step of 1.5 leaves the second particle at 1.0, the start of
    // the table, and the third at 0.0001, its end.
    for (LegacyParticle& p : particles)
        p.startEnergy = 1.0f;
    LegacyParticleInfo info;
    animator.UpdateAnimator(particles, info, 1.5f);
    ASSERT_EQ(particles.size(), 2u);
    // Slot 0 now holds the nearly dead particle (moved from the end), slot 1 the young one.
    EXPECT_EQ(particles[0].color.r, 200);
    EXPECT_NEAR(particles[1].color.r, 0, 1);
}

TEST_F(ParticleRendererTest, LegacyOneShotWithAutodestructBurstsOnceThenRemovesItsObject)
{
    SetDelayedCallClock(DelayedCallClock{[] { return 10.0; }, [] { return 1; }});
    DelayedCallManager* delayed = ProduceObject<DelayedCallManager>();
    SetManagerPtrInContext(kDelayedCallManager, delayed);
    // Not added to m_Objects: the object is expected to be gone before teardown, which would
    // dereference it.
    GameObject& object = engine_test::NewGameObject("burst");
    const int id = object.GetInstanceID();
    EllipsoidParticleEmitter& emitter = engine_test::AddNew<EllipsoidParticleEmitter>(object);
    emitter.m_OneShot = true;
    emitter.minEmission = emitter.maxEmission = 20.0f;
    emitter.minEnergy = emitter.maxEnergy = 0.3f;
    ParticleAnimator& animator = engine_test::AddNew<ParticleAnimator>(object);
    animator.SetAutodestruct(true);
    int bursts = 0;
    // The id is checked before the emitter is touched, because the emitter dies with its object.
    // The limit of 20 frames ends the loop if the removal does not happen.
    for (int frame = 0; frame < 20 && InstanceIDToObject(id) != nullptr; ++frame)
    {
        const bool wasEmpty = emitter.GetParticles().empty();
        ParticleEmitter::UpdateAll(0.1f);
        // A burst is counted when an empty emitter gains particles, so a second burst after the
        // first has died would raise the count to 2.
        if (wasEmpty && !emitter.GetParticles().empty())
            ++bursts;
        // Runs last in the frame, after the final use of the emitter, since the object may be
        // destroyed in this call.
        delayed->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(InstanceIDToObject(id), nullptr);
    DestroySingleObject(delayed);
    SetDelayedCallClock(DelayedCallClock{});
}

} // namespace
} // namespace Orvex
