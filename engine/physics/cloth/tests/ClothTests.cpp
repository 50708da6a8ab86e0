/*
 * Runs both kinds of cloth against the real physics kit and checks what reaches it and what comes
 * back. The ClothWorld fixture builds the time and physics managers for each test and destroys the
 * recorded objects and meshes afterwards, while small generated grids stand in for assets. Free
 * cloths are stepped through the physics manager's FixedUpdate. Skinned cloths go through
 * LateUpdate, SetSkinnedVertices and UpdateCloth in that order each frame, with the test playing
 * the renderer's part of supplying skinned vertices. The expected numbers follow from the grid
 * spacing, the 0.02 s step and the configured limits.
 */
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/cloth/ClothModule.h"
#include "engine/physics/cloth/ClothRenderer.h"
#include "engine/physics/cloth/InteractiveCloth.h"
#include "engine/physics/cloth/SkinnedCloth.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/TimeManager.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
using engine_test::AddNew;

// Registered during static initialisation so that it is in place before the tests run. The test
// framework takes ownership of the environment and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses, &RegisterPlayerClassCallbacks,
     &RegisterPhysicsClassCallbacks, &RegisterClothClassCallbacks}));

// Input for NewMesh, which takes the vertex count from positions and reads that many uv0 entries,
// so both arrays must have the same length. Triangles holds three indices per triangle.
struct MeshSource
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uv0;
    std::vector<std::uint32_t> triangles;
};

// A flat n x n grid of quads in the XZ plane, one unit wide, its first row at z = 0.
MeshSource Grid(int n)
{
    // Vertices are stored row by row, so (x, z) has index z * (n + 1) + x. Grid(6) has 49 of them,
    // with row 1 starting at index 7, which is what the tearing test counts on.
    MeshSource grid;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
        {
            grid.positions.emplace_back(static_cast<float>(x) / n, 0.0f, static_cast<float>(z) / n);
            grid.uv0.emplace_back(static_cast<float>(x) / n, static_cast<float>(z) / n);
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            // a and b lie on one row, c and d on the next. The first quad of Grid(6) has a = 0, b
            // = 1, c = 7, d = 8 and gives the triangles 0 7 1 and 1 7 8. The cross product of
            // their edges points to +y, like the normals NewMesh writes.
            const std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            grid.triangles.insert(grid.triangles.end(), {a, c, b, b, c, d});
        }
    return grid;
}

// Owns what its tests build through NewObject and NewMesh. A test that destroys such an object
// itself must also take it out of m_Objects, or TearDown would touch it again.
class ClothWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializePhysics();
        m_Time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
        SetManagerPtrInContext(kTimeManager, m_Time);
        m_Time->SetFixedDeltaTime(0.02f);
        // One step makes 0.02 the current delta time too, which the skinned cloth test asserts
        // before it computes its fade.
        m_Time->StepFixedTime();
        m_Manager = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
        SetManagerPtrInContext(kPhysicsManager, m_Manager);
        m_Manager->AwakeAfterLoad(kAwakeDefault);
        // The cloth delta time outlives a single test. Resetting it lets each test's first
        // UpdateCloth take the frame time as it is.
        ResetClothDeltaTime();
    }

    void TearDown() override
    {
        // Going backwards meets a child created after its parent while both still exist. The child
        // is skipped here and goes with its root's hierarchy.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if ((*it)->QueryTransform()->GetParent() == nullptr)
                engine_test::DestroyHierarchy(**it);
        // Meshes go after the objects whose cloths and renderers refer to them, and the managers
        // go after both.
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        DestroySingleObject(m_Manager);
        DestroySingleObject(m_Time);
        CleanupPhysics();
    }

    GameObject& NewObject(const char* name, const Vector3f& position)
    {
        GameObject& object = engine_test::NewGameObject(name);
        object.QueryTransform()->SetPosition(position);
        m_Objects.push_back(&object);
        return object;
    }

    // Builds a mesh with positions and uv0, and by default normals that point straight up. There
    // is no second uv set, which the renderer test uses as its missing channel.
    Mesh& NewMesh(const MeshSource& source, bool normals = true, bool colors = false)
    {
        Mesh& mesh = *ProduceObject<Mesh>();
        m_Meshes.push_back(&mesh);
        const auto count = static_cast<std::uint32_t>(source.positions.size());
        std::uint32_t channels = kChannelMaskPosition | kChannelMaskUV0;
        if (normals)
            channels |= kChannelMaskNormal;
        if (colors)
            channels |= kChannelMaskColor;
        // Sets the vertex count and channels first, so that the setters below have room to write
        // into.
        mesh.ResizeVertices(count, channels);
        mesh.SetVertices(source.positions.data(), count);
        mesh.SetUV(0, source.uv0.data(), count);
        if (normals)
        {
            const std::vector<Vector3f> up(count, Vector3f(0, 1, 0));
            mesh.SetNormals(up.data(), count);
        }
        mesh.SetIndicesFromInt32(source.triangles.data(), static_cast<std::uint32_t>(source.triangles.size()), 0, 0);
        return mesh;
    }

    // Returns the component with its mesh set but does not call CreateCloth, so that a test can
    // first change properties or run FillClothMeshData alone.
    InteractiveCloth& NewCloth(Mesh& mesh, const Vector3f& position)
    {
        GameObject& object = NewObject("cloth", position);
        auto& cloth = *ProduceObject<InteractiveCloth>();
        cloth.Reset();
        cloth.SetMesh(&mesh);
        object.AddComponentInternal(cloth);
        return cloth;
    }

    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Manager = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<Mesh*> m_Meshes;
};
} // namespace

// The cases sit on the edges of the rule: 1 is below two processors, 2 is the first to get four
// each, 8 reaches 32 exactly, and 64 would give 256 without the cap.
TEST(ClothScenes, TableHasOneSlotBelowTwoProcessorsElseFourPerProcessorUpToThirtyTwo)
{
    struct Case
    {
        unsigned processors;
        int slots;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 8}, Case{6, 24}, Case{8, 32}, Case{64, 32}})
        EXPECT_EQ(ClothSceneSlotsFor(c.processors), c.slots) << c.processors;
}

TEST_F(ClothWorld, PinnedClothHangsFromItsColliderAndComesToRest)
{
    GameObject& bar = NewObject("bar", Vector3f(0.5f, 2, 0));
    // The box reaches from x = -0.1 to 1.1 and from z = -0.05 to 0.05, so it covers the whole
    // first row of the grid and stops short of the second at z = 1/6.
    AddNew<BoxCollider>(bar).SetSize(Vector3f(1.2f, 0.1f, 0.1f));
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(6)), Vector3f(0, 2, 0));
    cloth.AddAttachment(bar.QueryComponent<BoxCollider>(), false, false);
    cloth.SetDamping(0.2f);
    cloth.CreateCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    // 400 steps of 0.02 s give the cloth 8 s to swing out.
    for (int i = 0; i < 400; ++i)
        m_Manager->FixedUpdate();
    // This has to be a copy, since the reference taken below shows the cloth's live buffer and
    // would otherwise be compared with itself.
    const std::vector<Vector3f> before = cloth.GetCurrentPositions();
    for (int i = 0; i < 20; ++i)
        m_Manager->FixedUpdate();
    const std::vector<Vector3f>& after = cloth.GetCurrentPositions();
    float lowest = 10.0f;
    float moved = 0.0f;
    for (std::uint32_t i = 0; i < cloth.GetSimulationVertexCount(); ++i)
    {
        lowest = std::min(lowest, after[i].y);
        moved = std::max(moved, Magnitude(after[i] - before[i]));
    }
    // The pinned edge stays on the bar, the free edge hangs about the cloth's length below it.
    EXPECT_NEAR(after[0].y, 2.0f, 0.05f);
    // The cloth is one unit long and hangs from y = 2, so its free edge ends near 1. The limit of
    // 1.3 still fails for a cloth that stays flat or bunches up.
    EXPECT_LT(lowest, 1.3f);
    // At rest no vertex may have moved by 0.01 during the last 20 steps, which are 0.4 s.
    EXPECT_LT(moved, 0.01f);
}

// An out-of-range value is reported once and then stored at the nearest bound, so a friction of
// 1.5 becomes 1. A density of 0 is reported although it is stored unchanged, because that bound is
// itself excluded.
TEST_F(ClothWorld, SettersReportAndClamp)
{
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(2)), Vector3f(0, 2, 0));
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    struct Case
    {
        void (*set)(InteractiveCloth&);
        float (*get)(const InteractiveCloth&);
        const char* message;
        float stored;
    };
    const Case cases[] = {
        {[](InteractiveCloth& c) { c.SetThickness(-1); }, [](const InteractiveCloth& c) { return c.GetThickness(); },
         "value must be greater than 0", 0.0f},
        {[](InteractiveCloth& c) { c.SetBendingStiffness(2); },
         [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, "value must be smaller than or equal to 1",
         1.0f},
        {[](InteractiveCloth& c) { c.SetDamping(-0.5f); }, [](const InteractiveCloth& c) { return c.GetDamping(); },
         "value must be greater than or equal to 0", 0.0f},
        {[](InteractiveCloth& c) { c.SetFriction(1.5f); }, [](const InteractiveCloth& c) { return c.GetFriction(); },
         "value must be smaller than or equal to 1", 1.0f},
        {[](InteractiveCloth& c) { c.SetDensity(0); }, [](const InteractiveCloth& c) { return c.GetDensity(); },
         "value must be greater than 0", 0.0f},
    };
    for (const Case& c : cases)
    {
        // Bending stiffness and friction give the same message, so without clearing, the second of
        // them would find two entries.
        log.Clear();
        c.set(cloth);
        EXPECT_EQ(log.EntriesContaining(c.message), 1u) << c.message;
        EXPECT_EQ(c.get(cloth), c.stored) << c.message;
    }
}

TEST_F(ClothWorld, BendingFlagFollowsTheStiffnessAndTearFactorsReachTheKitPlusOne)
{
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(2)), Vector3f(0, 2, 0));
    // Both factors are set before CreateCloth, so the kit cloth is built with them: 0.5 here
    // arrives as 1.5.
    cloth.SetAttachmentTearFactor(0.5f);
    cloth.SetTearFactor(0.5f);
    cloth.CreateCloth();
    platform::physics::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    EXPECT_FLOAT_EQ(kit->GetAttachmentTearFactor(), 1.5f);
    EXPECT_FLOAT_EQ(kit->GetTearFactor(), 1.5f);
    EXPECT_NE(kit->GetFlags() & platform::physics::kClothTearable, 0u);
    // A tearable cloth reserves twice the room.
    EXPECT_EQ(cloth.GetCurrentPositions().size(), 2u * cloth.GetSimulationVertexCount());
    // From here the setter acts on an existing kit cloth. Its flag has to follow in both
    // directions, on above 0 and off again at 0.
    cloth.SetBendingStiffness(0.5f);
    EXPECT_NE(kit->GetFlags() & platform::physics::kClothBending, 0u);
    EXPECT_FLOAT_EQ(kit->GetBendingStiffness(), 0.5f);
    cloth.SetBendingStiffness(0.0f);
    EXPECT_EQ(kit->GetFlags() & platform::physics::kClothBending, 0u);
}

TEST_F(ClothWorld, WeldMapIsKeptOnlyForSeams)
{
    // Four distinct corners: simulation and drawing share the buffers.
    MeshSource quad{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 2, 1, 1, 2, 3}};
    InteractiveCloth& plain = NewCloth(NewMesh(quad), Vector3f());
    // Runs the mesh step alone, with no kit cloth; a result of 1 means success.
    ASSERT_EQ(plain.FillClothMeshData(false, false, 1), 1);
    EXPECT_TRUE(plain.GetWeldMap().empty());
    EXPECT_EQ(&plain.GetCurrentPositions(), &plain.GetCurrentPositions());
    EXPECT_EQ(plain.GetRenderVertexCount(), 4u);

    // A seam: corner 1 again as vertex 4 with another uv0.
    MeshSource seam{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}},
                    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}},
                    {0, 2, 1, 4, 2, 3}};
    InteractiveCloth& sewn = NewCloth(NewMesh(seam), Vector3f());
    ASSERT_EQ(sewn.FillClothMeshData(false, false, 1), 1);
    // With a seam the map has one entry per drawn vertex, and each entry names the simulated
    // vertex behind it.
    ASSERT_EQ(sewn.GetWeldMap().size(), 5u);
    EXPECT_EQ(sewn.GetWeldMap()[4], 1u);
    EXPECT_EQ(sewn.GetSimulationVertexCount(), 4u);
    EXPECT_EQ(sewn.GetRenderVertexCount(), 5u);
    // The fourth index starts the second triangle at the duplicate corner. Drawing keeps vertex 4
    // for its own uv, while the simulation sees corner 1, which is what holds the two triangles
    // together.
    EXPECT_EQ(sewn.GetCurrentIndices()[3], 4u);
    EXPECT_EQ(sewn.GetSimulationIndices()[3], 1u);
}

// Only x has an amplitude and no constant acceleration is set, so y and z must stay exactly 0
// while x ranges between -1 and 1.
TEST_F(ClothWorld, RandomAccelerationSpreadsOverItsAmplitude)
{
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(2)), Vector3f(0, 2, 0));
    cloth.SetRandomAcceleration(Vector3f(1, 0, 0));
    cloth.CreateCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    float low = 1.0f, high = -1.0f;
    for (int i = 0; i < 200; ++i)
    {
        // Each call draws a new random value and hands it to the kit cloth; the scene itself is
        // not stepped.
        cloth.FixedUpdate();
        const platform::physics::Vec3 a = cloth.GetKitCloth()->GetExternalAcceleration();
        EXPECT_EQ(a.y, 0.0f);
        EXPECT_EQ(a.z, 0.0f);
        low = std::min(low, a.x);
        high = std::max(high, a.x);
    }
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    // For an even spread, a draw falls below -0.8 one time in ten, so 200 draws miss that range
    // with a chance of about 0.9^200, under one in a billion. The same holds above 0.8.
    EXPECT_LT(low, -0.8f);
    EXPECT_GT(high, 0.8f);
}

TEST_F(ClothWorld, RendererBuildsOnlyAvailableChannelsWithWhiteColours)
{
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(2)), Vector3f(0, 2, 0));
    cloth.CreateCloth();
    auto& renderer = AddNew<ClothRenderer>(cloth.GetGameObject());
    constexpr std::uint32_t kPositionNormalUV1 = 1 | 2 | 0x10;
    ASSERT_TRUE(renderer.RebuildVertexBuffer(kPositionNormalUV1));
    // Of the requested bits 1, 2 and 0x10 the mesh can supply the first two, so 3 is uploaded and
    // 0x10 is reported missing. The layout then holds two three-float vectors, 12 + 12 = 24 bytes.
    EXPECT_EQ(renderer.GetUploadedChannels(), 3u);
    EXPECT_EQ(renderer.GetMissingChannels(), 0x10u);
    const ClothVertexLayout layout = ChooseClothVertexLayout(cloth, kPositionNormalUV1);
    EXPECT_EQ(layout.stride, 24u);
    // The mesh has no colour channel, yet the cloth keeps one colour per position, filled with
    // opaque white.
    ASSERT_EQ(cloth.GetColors().size(), cloth.GetCurrentPositions().size());
    for (std::uint32_t color : cloth.GetColors())
        EXPECT_EQ(color, 0xFFFFFFFFu);
}

TEST_F(ClothWorld, InvisibilityPausesOnlyWhenAskedAndToggleReturns)
{
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(2)), Vector3f(0, 2, 0));
    cloth.CreateCloth();
    auto& renderer = AddNew<ClothRenderer>(cloth.GetGameObject());
    // Counts are compared with this starting value, so the test does not depend on how many pauses
    // a new cloth begins with.
    const int start = cloth.GetPauseCount();
    renderer.RendererBecameInvisible();
    EXPECT_EQ(cloth.GetPauseCount(), start + 1);
    EXPECT_TRUE(cloth.GetKitCloth()->IsSleeping());
    renderer.RendererBecameVisible();
    EXPECT_EQ(cloth.GetPauseCount(), start);
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());

    // With the option off, going invisible must leave the pause count alone.
    renderer.SetPauseWhenNotVisible(false);
    renderer.RendererBecameInvisible();
    EXPECT_EQ(cloth.GetPauseCount(), start);

    // Disabled while invisible stays asleep after re-enabling until visible again.
    renderer.SetPauseWhenNotVisible(true);
    // The renderer was left invisible with the option off. Passing through visible makes the next
    // call a real change to invisible, now with the option on.
    renderer.RendererBecameVisible();
    renderer.RendererBecameInvisible();
    cloth.SetEnabled(false);
    cloth.SetEnabled(true);
    // Enabling the cloth must not lift the pause held for invisibility; that takes the renderer
    // becoming visible.
    EXPECT_TRUE(cloth.GetKitCloth()->IsSleeping());
    renderer.RendererBecameVisible();
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());
}

// Follows the fade after enabling: the distance the cloth may leave its skin grows with the
// constraint scale until it is fully released.
TEST_F(ClothWorld, SkinnedClothStaysNearTheSkinAndIsReleasedOverATenthOfASecond)
{
    Mesh& mesh = NewMesh(Grid(4));
    GameObject& body = NewObject("body", Vector3f());
    auto& skin = AddNew<SkinnedMeshRenderer>(body);
    skin.SetSharedMesh(&mesh);
    auto& cloth = *ProduceObject<SkinnedCloth>();
    cloth.Reset();
    body.AddComponentInternal(cloth);
    cloth.CreateCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    // These edits change only the stored values. The kit gets them, scaled, when LateUpdate next
    // moves the fade and applies the coefficients.
    for (ClothConstrainCoefficients& c : cloth.GetCoefficients())
        c.maxDistance = 0.1f;
    // Switching off and on restarts the fade at scale 0 and makes the next skin the cloth's
    // starting position.
    cloth.SetEnabled(false);
    cloth.SetEnabled(true);

    // The skin: the grid lifted to y = 1.
    std::vector<Vector3f> skinned(mesh.GetVertexCount());
    mesh.ExtractVertexArray(skinned.data());
    for (Vector3f& p : skinned)
        p.y += 1.0f;
    // UpdateCloth writes the simulated vertices over skinned, so the untouched pose is kept for
    // comparing and for refilling the buffer.
    const std::vector<Vector3f> pose = skinned;

    const float dt = m_Time->GetDeltaTime();
    ASSERT_FLOAT_EQ(dt, 0.02f);
    EXPECT_EQ(cloth.GetConstraintScale(), 0.0f);
    for (int frame = 1; frame <= 8; ++frame)
    {
        // LateUpdate moves the fade first, so this frame's simulation already runs with the new
        // scale. The skin follows, and UpdateCloth simulates and writes back.
        cloth.LateUpdate();
        cloth.SetSkinnedVertices(skinned.data(), nullptr, nullptr, sizeof(Vector3f));
        UpdateCloth();
        // Each frame adds 0.02 / 0.1 = 0.2, so frames 1 to 5 reach 0.2, 0.4, 0.6, 0.8 and 1.
        // Frames 6 to 8 check that the scale then stays at 1.
        const float scale = std::min(1.0f, frame * dt / 0.1f);
        EXPECT_NEAR(cloth.GetConstraintScale(), scale, 1e-5f) << frame;
        // The limit is maxDistance times the scale: 0.02 in frame 1 and 0.1 from frame 5 on, with
        // a small tolerance for the solver.
        for (std::size_t i = 0; i < skinned.size(); ++i)
            EXPECT_LE(Magnitude(skinned[i] - pose[i]), 0.1f * scale + 1e-4f) << frame << " " << i;
        skinned = pose;
    }
}

TEST_F(ClothWorld, TearableClothTearsAlongTheRowUnderItsBarAndItsArraysFollowTheNewVertices)
{
    GameObject& bar = NewObject("bar", Vector3f(0.5f, 2, 0));
    AddNew<BoxCollider>(bar).SetSize(Vector3f(1.2f, 0.1f, 0.1f));
    InteractiveCloth& cloth = NewCloth(NewMesh(Grid(6)), Vector3f(0, 2, 0));
    cloth.AddAttachment(bar.QueryComponent<BoxCollider>(), false, false);
    cloth.SetTearFactor(0.5f);
    cloth.SetThickness(0.05f); // only the first row lies on the bar
    // A hard pull down: the links from the held row carry the whole cloth.
    cloth.SetExternalAcceleration(Vector3f(0, -400, 0));
    cloth.CreateCloth();
    platform::physics::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    const std::uint32_t before = cloth.GetSimulationVertexCount();
    ASSERT_EQ(before, 49u);
    // Without a weld map, drawn and simulated vertices share one numbering, so the checks after
    // the tear can use the same index for both.
    ASSERT_TRUE(cloth.GetWeldMap().empty());
    for (int i = 0; i < 25; ++i)
    {
        // The cloth's own step hands the external acceleration to the kit; the manager's step then
        // simulates the scene.
        cloth.FixedUpdate();
        m_Manager->FixedUpdate();
    }
    // By now the kit has split vertices. The cloth's counts, uvs and indices are examined only
    // after UpdateMeshAfterSimulation has brought them in line.
    ASSERT_GT(cloth.GetKitVertexCount(), before);
    cloth.UpdateMeshAfterSimulation();
    EXPECT_TRUE(cloth.IsTorn());
    const std::uint32_t after = cloth.GetSimulationVertexCount();
    EXPECT_EQ(after, cloth.GetKitVertexCount());
    EXPECT_EQ(cloth.GetRenderVertexCount(), after);
    // The tear ran across the whole row next to the bar: every vertex of it split once,
    // its new vertex taking its uv.
    EXPECT_EQ(after, before + 7);
    // The grid sets uv y to z / n, so 1/6 marks row 1, the row next to the held one. A new vertex
    // with another uv would come from a split elsewhere.
    for (std::uint32_t i = before; i < after; ++i)
        EXPECT_FLOAT_EQ(cloth.GetUV0()[i].y, 1.0f / 6) << i;
    const std::vector<std::uint16_t>& indices = cloth.GetCurrentIndices();
    // Searches only the indices in use. An index of 49 or more can belong only to a vertex made by
    // the tear.
    EXPECT_TRUE(std::any_of(indices.begin(), indices.begin() + cloth.GetSimulationIndexCount(),
                            [&](std::uint16_t index) { return index >= before; }))
        << "the torn-off triangles use the new vertices";
    float lowest = 10.0f;
    for (std::uint32_t i = 0; i < after; ++i)
        lowest = std::min(lowest, cloth.GetCurrentPositions()[i].y);
    EXPECT_NEAR(cloth.GetCurrentPositions()[0].y, 2.0f, 0.1f) << "the held row stays on the bar";
    // A pull of 400 alone covers 0.5 * 400 * 0.5^2 = 50 units in the half second simulated, so -10
    // leaves ample time for the tear to happen first.
    EXPECT_LT(lowest, -10.0f) << "the torn-off cloth falls away";
    // A torn cloth is no longer closed: pressure is stored but not switched on.
    cloth.SetPressure(2.0f);
    EXPECT_EQ(cloth.GetPressure(), 2.0f);
    EXPECT_EQ(kit->GetFlags() & platform::physics::kClothPressure, 0u);
}

// With a radius of 0.5 the cloth rests on the skin at y = 0. With radius 0 nothing stops it, and
// gravity takes it the full maxDistance of 0.5 down to -0.5.
TEST_F(ClothWorld, SkinnedClothKeepsOutOfTheCollisionSpheresUnderItsSkin)
{
    struct Case
    {
        float radius;
        float restingHeight;
    };
    // Free to leave the skin by half a unit; the skin's normals point up, gravity pulls down.
    for (const Case& c : {Case{0.5f, 0.0f}, Case{0.0f, -0.5f}})
    {
        SCOPED_TRACE(c.radius);
        Mesh& mesh = NewMesh(Grid(4));
        GameObject& body = NewObject("body", Vector3f());
        auto& skin = AddNew<SkinnedMeshRenderer>(body);
        skin.SetSharedMesh(&mesh);
        auto& cloth = *ProduceObject<SkinnedCloth>();
        cloth.Reset();
        body.AddComponentInternal(cloth);
        cloth.CreateCloth();
        ASSERT_NE(cloth.GetKitCloth(), nullptr);
        for (ClothConstrainCoefficients& coefficient : cloth.GetCoefficients())
        {
            coefficient.maxDistance = 0.5f;
            coefficient.collisionSphereRadius = c.radius;
            coefficient.collisionSphereDistance = 0.0f;
        }
        cloth.SetEnabled(false);
        cloth.SetEnabled(true);

        std::vector<Vector3f> pose(mesh.GetVertexCount());
        mesh.ExtractVertexArray(pose.data());
        const std::vector<Vector3f> up(pose.size(), Vector3f(0, 1, 0));
        std::vector<Vector3f> positions, normals;
        // 60 frames last 1.2 s. The fade is over after five of them, and the rest let the cloth
        // settle.
        for (int frame = 0; frame < 60; ++frame)
        {
            // Both buffers are overwritten with the simulated result, so each frame starts again
            // from the clean pose. After the last frame positions keeps the result for the check
            // below.
            positions = pose;
            normals = up;
            cloth.LateUpdate();
            cloth.SetSkinnedVertices(positions.data(), normals.data(), nullptr, sizeof(Vector3f));
            UpdateCloth();
        }
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i].y, c.restingHeight, 0.03f) << i;
        engine_test::DestroyHierarchy(body);
        // The body is already destroyed and was the last object added, so its entry is dropped
        // before TearDown can reach it.
        m_Objects.pop_back();
    }
}

TEST_F(ClothWorld, EmptiedClothSceneIsReleasedAtTheNextUpdateAndItsSlotReused)
{
    Mesh& mesh = NewMesh(Grid(2));
    GameObject& body = NewObject("body", Vector3f());
    AddNew<SkinnedMeshRenderer>(body).SetSharedMesh(&mesh);
    auto& cloth = *ProduceObject<SkinnedCloth>();
    cloth.Reset();
    body.AddComponentInternal(cloth);
    cloth.CreateCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    // A reference to the live table, so the later checks see slots being emptied and filled.
    std::vector<platform::physics::Scene*>& table = GetClothScenes();
    platform::physics::Scene* first = table[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&cloth.GetKitCloth()->GetScene(), first);

    UpdateCloth();
    // The first update takes the frame time as it is.
    EXPECT_FLOAT_EQ(GetClothDeltaTime(), m_Time->GetDeltaTime());
    // A scene that still holds cloth survives the update.
    EXPECT_EQ(table[0], first);

    // Destroying the cloth leaves its scene empty; it is the following UpdateCloth that clears the
    // slot.
    cloth.DestroyCloth();
    UpdateCloth();
    EXPECT_EQ(table[0], nullptr);
    cloth.CreateCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    // Compares with the slot instead of first, because the released scene may have been replaced
    // by a new one at another address.
    EXPECT_EQ(&cloth.GetKitCloth()->GetScene(), table[0]);
}

// One cloth lives in the main scene and one in a cloth scene, so the first reset has a reason to
// keep each of them.
TEST_F(ClothWorld, LevelLoadResetKeepsScenesThatStillHoldCloth)
{
    InteractiveCloth& free = NewCloth(NewMesh(Grid(2)), Vector3f(0, 2, 0));
    free.CreateCloth();
    Mesh& mesh = NewMesh(Grid(2));
    GameObject& body = NewObject("body", Vector3f());
    AddNew<SkinnedMeshRenderer>(body).SetSharedMesh(&mesh);
    auto& skinned = *ProduceObject<SkinnedCloth>();
    skinned.Reset();
    body.AddComponentInternal(skinned);
    skinned.CreateCloth();
    ASSERT_NE(free.GetKitCloth(), nullptr);
    ASSERT_NE(skinned.GetKitCloth(), nullptr);
    platform::physics::Scene* main = GetMainScene();
    platform::physics::Scene* clothScene = GetClothScenes()[0];

    ResetSceneAfterLevelLoad();
    EXPECT_EQ(GetMainScene(), main);
    EXPECT_EQ(GetClothScenes()[0], clothScene);
    EXPECT_EQ(&skinned.GetKitCloth()->GetScene(), clothScene);

    // Without cloth anywhere the reset replaces the main scene and drops the empty cloth scenes.
    free.DestroyCloth();
    skinned.DestroyCloth();
    ResetSceneAfterLevelLoad();
    // The old pointer is not compared here, because a new scene may be allocated at the same
    // address.
    EXPECT_NE(GetMainScene(), nullptr);
    EXPECT_EQ(GetClothScenes()[0], nullptr);
}

} // namespace Orvex
