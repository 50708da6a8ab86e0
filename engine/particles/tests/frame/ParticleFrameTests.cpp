// Particle systems drawn by a camera on a real off-screen OpenGL ES device,
// compared with stored reference pictures, and the draws they cost. Each run
// leaves its frames (and, when they differ, the differences marked) in the
// build's frames folder; after a deliberate change of the picture, copy the
// frame over the reference in tests/frame/.

#include "engine/base/Files.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/particles/legacy/LegacyParticles.h"
#include "engine/particles/legacy/ParticleRenderer.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tests/support/frames/ModuleFrameTest.h"
#include "tools/imagecompare/ImageCompare.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// The variable exists for its initializer, which registers the environment before main runs the
// tests. GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
     &RegisterParticlesClasses, &RegisterPlayerClassCallbacks}));

// Vertex colour, blended over the background.
const char* const kParticleShader = R"(Shader "Test/Particle" {
SubShader { Pass { ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 color;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; color = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() { gl_FragColor = color; }
#endif
" } } } } Fallback Off })";

// Each channel within this many levels of the reference's: room for
// rounding between drivers, far below a missing or moved particle.
constexpr int kTolerance = 8;
// Pixels allowed beyond the tolerance: edges of many overlapping quads,
// fewer than one particle covers (two to nine), so a missing one fails.
constexpr std::size_t kStrayPixels = 2;

// Draws small scenes through the module frame fixture. A test makes the camera and its systems,
// calls DrawFrame, then checks the image or m_Stats, which is read right after the frame it
// describes. All renderers share m_Material, so draw counts depend on batching and not on material
// changes.
class ParticleFrameTest : public engine_test::ModuleFrameTest
{
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    ParticleFrameTest() : ModuleFrameTest(kWidth, kHeight) {}

    void StartModules() override { StartParticlesModule(); }
    void ShutdownModules() override { ShutdownParticlesModule(); }

    void SetUp() override
    {
        ModuleFrameTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before assets are made without a device.
        if (HasFatalFailure())
            return;
        m_Material = Asset<Material>(kMemShader);
        m_Material->Reset();
        m_Material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        Shader* shader = Asset<Shader>(kMemShader);
        shader->SetScriptText(kParticleShader);
        m_Material->SetShader(shader);
    }

    // A perspective camera above and behind the origin, looking down +z.
    void MakeCamera()
    {
        GameObject& object = engine_test::NewGameObject("camera");
        m_Objects.push_back(&object);
        object.QueryComponent<Transform>()->SetPosition(Vector3f(0, 3, -12));
        Camera& camera = engine_test::AddNew<Camera>(object);
        camera.SetClearFlags(kClearSolidColor);
        // Red and green clear to about 13 of 255. The lit-pixel test in the child renderer case
        // relies on this staying below its threshold of 40.
        camera.SetBackgroundColor(ColorRGBAf{0.05f, 0.05f, 0.15f, 1});
    }

    // A paused system with a renderer: no emission of its own, particles come from Emit or Simulate.
    ParticleSystem& MakeSystem(const Vector3f& position, int maxParticles,
                               ParticleSystemRenderer** rendererOut = nullptr)
    {
        GameObject& object = engine_test::NewGameObject("particles");
        m_Objects.push_back(&object);
        Transform& transform = *object.QueryComponent<Transform>();
        transform.SetPosition(position);
        transform.SetLocalEulerAngles(Vector3f(-90, 0, 0)); // the cone opens upwards
        ParticleSystem& ps = engine_test::AddNew<ParticleSystem>(object);
        // The fixed seed makes random directions and colours repeat, without which no stored
        // picture could match.
        ps.GetSettings().randomSeed = 1234;
        ps.initialModule.maxNumParticles = maxParticles;
        ps.initialModule.startSize.SetScalar(0.25f);
        ps.initialModule.startLifetime.SetScalar(2.0f);
        ps.initialModule.startSpeed.SetScalar(4.0f);
        ps.initialModule.startColor.minMaxState = 2; // random between two colours
        ps.initialModule.startColor.minColor = ColorRGBA32(255, 200, 40, 200);
        ps.initialModule.startColor.maxColor = ColorRGBA32(60, 140, 255, 160);
        // With the 2 s lifetime this sustains 1000 particles, unless maxParticles is lower.
        ps.emissionModule.rate.SetScalar(500.0f);
        ParticleSystemRenderer& renderer = engine_test::AddNew<ParticleSystemRenderer>(object);
        renderer.SetMaterial(m_Material, 0);
        // Optional: only a test that changes the renderer, such as the mesh one, asks for it.
        if (rendererOut != nullptr)
            *rendererOut = &renderer;
        return ps;
    }

    // Hides the base version to fix the folders and tolerances, so that every picture in these
    // tests is judged alike.
    void ExpectMatchesReference(const RgbaImage& frame, const std::string& name)
    {
        ModuleFrameTest::ExpectMatchesReference(frame, ORVEX_PARTICLES_REFERENCE_DIR, ORVEX_PARTICLES_FRAME_DIR, name,
                                                kTolerance, kStrayPixels);
    }

    Material* m_Material = nullptr;
};

TEST_F(ParticleFrameTest, AThousandBillboardsInAFixedStateMatchTheReference)
{
    MakeCamera();
    ParticleSystem& ps = MakeSystem(Vector3f(0, 0, 0), 1000);
    // Longer than the 2 s lifetime, so the first particles have died and been replaced, and the
    // count stands at its full 500 * 2 = 1000.
    ps.Simulate(2.5f, true);
    ASSERT_EQ(ps.GetParticleCount(), 1000u);
    ExpectMatchesReference(DrawFrame(), "fountain-1000.png");
    EXPECT_EQ(m_Stats.drawCalls, 1);
    EXPECT_EQ(ParticleSystemRenderer::GetLastDrawnParticleCount(), 1000u);
}

// Walks across the batch limit: 5333 fits one draw, 5334 spills a single particle into a second,
// and 10000 splits into 5333 and 4667.
TEST_F(ParticleFrameTest, QuadBatchesHoldAtMost5333Particles)
{
    MakeCamera();
    ParticleSystem& ps = MakeSystem(Vector3f(0, 0, 0), 10000);
    // Long enough that no particle dies between Emit and the draw, which keeps the counts exact.
    // Set before Emit so that the new particles get it.
    ps.initialModule.startLifetime.SetScalar(100.0f);
    ps.Pause();
    const struct
    {
        int particles;
        int draws;
    } kCases[] = {{5333, 1}, {5334, 2}, {10000, 2}};
    for (const auto& c : kCases)
    {
        // Emit adds to what is there, so without clearing the second case would hold both its own
        // particles and those of the first.
        ps.Clear();
        ps.Emit(c.particles);
        ASSERT_EQ(ps.GetParticleCount(), static_cast<uint32_t>(c.particles));
        DrawFrame();
        EXPECT_EQ(m_Stats.drawCalls, c.draws) << c.particles << " particles";
    }
}

// The limit counts particles across renderers: twice 2000 makes 4000 and fits one draw, while
// twice 3000 makes 6000 and needs two, although each system alone would fit.
TEST_F(ParticleFrameTest, RenderersDrawnWithOnePassShareBatchesUpToTheLimit)
{
    MakeCamera();
    ParticleSystem& left = MakeSystem(Vector3f(-2, 0, 0), 5000);
    ParticleSystem& right = MakeSystem(Vector3f(2, 0, 0), 5000);
    left.initialModule.startLifetime.SetScalar(100.0f);
    right.initialModule.startLifetime.SetScalar(100.0f);
    const struct
    {
        int each;
        int draws;
    } kCases[] = {{2000, 1}, {3000, 2}};
    for (const auto& c : kCases)
    {
        for (ParticleSystem* ps : {&left, &right})
        {
            ps->Pause();
            ps->Clear();
            ps->Emit(c.each);
        }
        DrawFrame();
        EXPECT_EQ(m_Stats.drawCalls, c.draws) << "two renderers of " << c.each;
    }
}

TEST_F(ParticleFrameTest, AChildWithoutARendererIsDrawnByItsParentsInWorldSpace)
{
    MakeCamera();
    ParticleSystem& parent = MakeSystem(Vector3f(-3, 0, 0), 400);
    // Built by hand, since MakeSystem would give the child a renderer of its own.
    GameObject& childObject = engine_test::NewGameObject("child", parent.GetGameObjectPtr()->QueryTransform());
    // Placed at x = 3, across the centre from the parent at x = -3. If its particles were drawn
    // with the parent's transform, they would not light the right half on their own.
    childObject.QueryTransform()->SetPosition(Vector3f(3, 0, 0));
    ParticleSystem& child = engine_test::AddNew<ParticleSystem>(childObject);
    child.GetSettings().randomSeed = 99;
    child.initialModule.maxNumParticles = 300;
    child.initialModule.startSize.SetScalar(0.25f);
    child.initialModule.startLifetime.SetScalar(100.0f);
    // No speed here or on the parent, so both clouds stay at their emitters and leave a gap
    // between them.
    child.initialModule.startSpeed.SetScalar(0.0f);
    parent.initialModule.startLifetime.SetScalar(100.0f);
    parent.initialModule.startSpeed.SetScalar(0.0f);
    for (ParticleSystem* ps : {&parent, &child})
    {
        ps->Pause();
        ps->Clear();
    }
    parent.Emit(400);
    child.Emit(300);
    const RgbaImage frame = DrawFrame();
    EXPECT_EQ(ParticleSystemRenderer::GetLastDrawnParticleCount(), 700u);
    // The parent's particles sit left of the centre, the child's right of it, each under its own emitter.
    auto litColumns = [&frame](int from, int to)
    {
        int lit = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < frame.height; ++y)
            {
                // Four bytes a pixel, rows packed without padding.
                const std::uint8_t* p = &frame.pixels[(std::size_t(y) * frame.width + x) * 4];
                // Above the background's 13 in red and green. Blue is left out because it clears
                // to about 38, too near the threshold to tell a particle from the background.
                if (p[0] > 40 || p[1] > 40)
                {
                    ++lit;
                    break;
                }
            }
        return lit;
    };
    EXPECT_GT(litColumns(0, kWidth / 2 - 4), 0);
    EXPECT_GT(litColumns(kWidth / 2 + 4, kWidth), 0);
    // The middle four columns, 78 to 81, must stay dark, which proves two separate clouds and not
    // one wide one.
    EXPECT_EQ(litColumns(kWidth / 2 - 2, kWidth / 2 + 2), 0);
    // The child was never added to m_Objects, unlike the objects made by the helpers, so the test
    // destroys it itself.
    engine_test::DestroyHierarchy(childObject);
}

TEST_F(ParticleFrameTest, MeshModeKeepsDrawingTheSecondMeshAfterTheFirstIsDeleted)
{
    MakeCamera();
    ParticleSystemRenderer* renderer = nullptr;
    ParticleSystem& ps = MakeSystem(Vector3f(0, 0, 0), 100, &renderer);
    ps.initialModule.startLifetime.SetScalar(100.0f);
    Mesh* meshes[2];
    for (Mesh*& mesh : meshes)
    {
        mesh = Asset<Mesh>(kMemGeometry);
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        // One triangle a mesh, so the triangle count equals the number of particles drawn,
        // whichever of the two meshes each one uses.
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        const uint16_t triangle[3] = {0, 1, 2};
        mesh->SetSubMeshCount(1, false);
        ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kTopologyTriangles, kIndices16Bit));
    }
    renderer->SetRenderMode(kParticleMeshParticles);
    renderer->SetMesh(0, meshes[0]);
    renderer->SetMesh(1, meshes[1]);
    // Called once mode and meshes are set, so that the renderer wakes with both in place.
    renderer->AwakeAfterLoad(kAwakeCreatedOrCloned);
    ps.Pause();
    ps.Emit(50);
    DrawFrame();
    EXPECT_EQ(m_Stats.drawCalls, 1);
    EXPECT_EQ(m_Stats.triangles, 50);

    DestroySingleObject(meshes[0]);
    // The mesh is destroyed, so its pointer must leave the fixture's list too, or the list would
    // keep a dangling entry.
    m_Assets.erase(std::find(m_Assets.begin(), m_Assets.end(), meshes[0]));
    DrawFrame();
    EXPECT_EQ(m_Stats.drawCalls, 1) << "the second mesh still draws every particle";
    // Still 50: particles that used the deleted mesh must be drawn with the remaining one and not
    // dropped.
    EXPECT_EQ(m_Stats.triangles, 50);
}

TEST_F(ParticleFrameTest, LegacyBillboardsMatchTheReference)
{
    MakeCamera();
    // The legacy generators are shared, not seeded per system, so they are reset here to make the
    // picture independent of the tests that ran before.
    ParticleEmitter::ReseedGenerators();
    GameObject& object = engine_test::NewGameObject("legacy");
    m_Objects.push_back(&object);
    object.QueryComponent<Transform>()->SetPosition(Vector3f(0, 2, 0));
    EllipsoidParticleEmitter& emitter = engine_test::AddNew<EllipsoidParticleEmitter>(object);
    emitter.m_Ellipsoid = Vector3f(2.5f, 1.5f, 0.5f);
    emitter.minSize = 0.2f;
    emitter.maxSize = 0.6f;
    emitter.minEnergy = 1.0f;
    emitter.maxEnergy = 2.0f;
    // Equal ends leave no random spread in the emission rate.
    emitter.minEmission = emitter.maxEmission = 150.0f;
    emitter.rndVelocity = Vector3f(0.5f, 0.5f, 0.5f);
    ParticleAnimator& animator = engine_test::AddNew<ParticleAnimator>(object);
    animator.colorAnimation.colors[0] = ColorRGBA32(255, 240, 120, 255);
    animator.colorAnimation.colors[1] = ColorRGBA32(255, 160, 60, 230);
    animator.colorAnimation.colors[2] = ColorRGBA32(230, 80, 40, 200);
    animator.colorAnimation.colors[3] = ColorRGBA32(140, 40, 120, 140);
    animator.colorAnimation.colors[4] = ColorRGBA32(60, 30, 160, 40);
    animator.force = Vector3f(0, 0.8f, 0);
    ParticleRenderer& renderer = engine_test::AddNew<ParticleRenderer>(object);
    renderer.SetMaterial(m_Material, 0);
    // Fixed steps, 45 of 1/30 s, reach 1.5 s whatever the machine's speed, so the picture repeats.
    for (int frame = 0; frame < 45; ++frame)
        ParticleEmitter::UpdateAll(1.0f / 30.0f);
    // Stops before the comparison if emission failed, which explains the fault better than a
    // picture mismatch would.
    ASSERT_GT(emitter.GetParticles().size(), 100u);
    ExpectMatchesReference(DrawFrame(), "legacy-billboards.png");
    EXPECT_EQ(m_Stats.drawCalls, 1);
}

TEST_F(ParticleFrameTest, ATrailBehindAMovingObjectMatchesTheReference)
{
    MakeCamera();
    GameObject& object = engine_test::NewGameObject("comet");
    m_Objects.push_back(&object);
    Transform& transform = *object.QueryComponent<Transform>();
    TrailRenderer& trail = engine_test::AddNew<TrailRenderer>(object);
    trail.SetMaterial(m_Material, 0);
    trail.SetWidths(0.6f, 0.05f);
    trail.SetColor(0, ColorRGBA32(255, 255, 200, 255));
    trail.SetColor(1, ColorRGBA32(255, 200, 80, 255));
    trail.SetColor(2, ColorRGBA32(240, 90, 40, 220));
    trail.SetColor(3, ColorRGBA32(150, 40, 160, 160));
    // Zero alpha at the last of the five colours, so with the shader's alpha blending that end of
    // the trail fades into the background.
    trail.SetColor(4, ColorRGBA32(40, 40, 200, 0));
    // Half a turn of a rising spiral in front of the camera, 30 frames a second.
    for (int frame = 0; frame <= 45; ++frame)
    {
        // Derived from the frame number and not summed up, so no rounding error builds up. The
        // last frame is at t = 1.5 and an angle of 3 radians, at about (-2.97, 2.5, 0.42).
        const float t = static_cast<float>(frame) / 30.0f;
        const float a = t * 2.0f;
        transform.SetPosition(Vector3f(3.0f * std::cos(a), 1.0f + t, 3.0f * std::sin(a)));
        // Called after the move, so that the trail sees the new position. The time is passed in,
        // which leaves the result independent of any real clock.
        trail.UpdateTrail(t);
    }
    // Makes sure there is a real trail to compare, since 46 updates over a moving path must leave
    // more than a few points.
    ASSERT_GT(trail.GetPointCount(), 10);
    ExpectMatchesReference(DrawFrame(), "trail.png");
    EXPECT_EQ(m_Stats.drawCalls, 1);
}

} // namespace
} // namespace Orvex
