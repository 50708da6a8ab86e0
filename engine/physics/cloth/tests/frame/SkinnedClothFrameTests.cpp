// A skinned banner with cloth drawn by a camera on a real off-screen OpenGL
// ES device: the renderer draws the vertices the cloth simulated, and the
// frame's own skinning pass leaves them alone.

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/cloth/ClothModule.h"
#include "engine/physics/cloth/SkinnedCloth.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/frames/ModuleFrameTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
// The environment is added during static initialisation, before RUN_ALL_TESTS, and googletest
// takes ownership of it. The pointer only gives the call a place at namespace scope and must not
// be deleted.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
     &RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks, &RegisterClothClassCallbacks}));

// Cull Off matters because the hanging cloth may turn either face to the camera. The red channel
// of 1.0 is what LitRowsBelowTheMiddle looks for against the black background.
const char* const kBannerShader = R"(Shader "Test/Banner" {
SubShader { Pass { Cull Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0, 0.5, 0.0, 1.0); }
#endif
" } } } } Fallback Off })";

// Quads along each side, so a row has 9 vertices and the mesh 81. Row z = 0 takes indices 0 to 8,
// which is why the tests select the held row with i <= kQuads.
constexpr int kQuads = 8;

// Starts the physics and cloth modules around a frame test. A test calls MakeBanner once, runs
// ClothFrame to simulate, and calls DrawFrame to see the result; simulating and drawing are
// separate, so either can be repeated alone.
class SkinnedClothFrameTest : public engine_test::ModuleFrameTest
{
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 96;

    SkinnedClothFrameTest() : ModuleFrameTest(kWidth, kHeight) {}

    void StartModules() override
    {
        // Both modules are up before the managers are made. The time manager is in the context
        // with a 0.02 s step already taken when the physics manager wakes.
        StartClothModule();
        InitializePhysics();
        m_Time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
        SetManagerPtrInContext(kTimeManager, m_Time);
        m_Time->SetFixedDeltaTime(0.02f);
        m_Time->StepFixedTime();
        m_Manager = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
        SetManagerPtrInContext(kPhysicsManager, m_Manager);
        m_Manager->AwakeAfterLoad(kAwakeDefault);
        ResetClothDeltaTime();
    }
    void ShutdownModules() override
    {
        // The managers go while physics is still initialised, and the cloth module, started first,
        // is shut down last.
        DestroySingleObject(m_Manager);
        DestroySingleObject(m_Time);
        CleanupPhysics();
        ShutdownClothModule();
    }

    // A flat banner two units square at eye height, its row at z = 0 held by
    // the skin; the camera looks at its edge, so only what hangs shows.
    SkinnedCloth& MakeBanner(const Quaternionf& turn = Quaternionf())
    {
        // The camera shares the banner's height, y = 0, so the flat mesh projects to a line in the
        // middle of the frame.
        AddBlackCamera(Vector3f(0, 0, -4));

        Mesh& mesh = *Asset<Mesh>(kMemGeometry);
        mesh.Reset();
        mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
        std::vector<Vector3f> positions;
        std::vector<std::uint32_t> triangles;
        // Vertices are laid out row by row: x runs from -1 to 1 and z from 0 to 2, at index z * 9
        // + x. For example x = 4, z = 2 is vertex 22 at (0, 0, 0.5).
        for (int z = 0; z <= kQuads; ++z)
            for (int x = 0; x <= kQuads; ++x)
                positions.emplace_back(2.0f * x / kQuads - 1.0f, 0.0f, 2.0f * z / kQuads);
        for (int z = 0; z < kQuads; ++z)
            for (int x = 0; x < kQuads; ++x)
            {
                // The first quad gives triangles 0, 9, 1 and 1, 9, 10. For both, the cross product
                // of the edges from the first corner points along +y, in agreement with the
                // normals set below.
                const std::uint32_t a = z * (kQuads + 1) + x, b = a + 1, c = a + kQuads + 1, d = c + 1;
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        const auto count = static_cast<std::uint32_t>(positions.size());
        mesh.SetVertices(positions.data(), count);
        const std::vector<Vector3f> up(count, Vector3f(0, 1, 0));
        mesh.SetNormals(up.data(), count);
        mesh.SetIndicesFromInt32(triangles.data(), static_cast<std::uint32_t>(triangles.size()), 0,
                                 kTopologyTriangles);
        // Every vertex has full weight on bone 0. With the identity bind pose, the skin gives back
        // the mesh's own positions in the root's space, which the turned-root test relies on.
        const std::vector<BoneInfluence> skin(count, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        mesh.SetBoneWeights(skin.data(), count);
        Matrix4x4f pose;
        pose.SetIdentity();
        mesh.SetBindposes(&pose, 1);

        GameObject& body = engine_test::NewGameObject("banner");
        m_Objects.push_back(&body);
        // The turn is applied before the bone, renderer and cloth exist, so they all start from
        // the turned root.
        body.QueryTransform()->SetRotation(turn);
        GameObject& bone = engine_test::NewGameObject("pole", body.QueryTransform());
        m_Renderer = &engine_test::AddNew<SkinnedMeshRenderer>(body);
        m_Renderer->SetBones({PPtr<Transform>(bone.QueryTransform())});
        m_Renderer->SetSharedMesh(&mesh);
        Material* material = Asset<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        Shader* shader = Asset<Shader>(kMemShader);
        shader->SetScriptText(kBannerShader);
        material->SetShader(shader);
        m_Renderer->SetMaterial(material, 0);
        m_Renderer->AwakeAfterLoad(kAwakeCreatedOrCloned);

        auto& cloth = *ProduceObject<SkinnedCloth>();
        cloth.Reset();
        body.AddComponentInternal(cloth);
        cloth.CreateCloth();
        // The first row stays on the skin, the rest may fall a long way: through the
        // skin too, so no collision spheres hold it up.
        std::vector<ClothConstrainCoefficients>& coefficients = cloth.GetCoefficients();
        for (std::size_t i = 0; i < coefficients.size(); ++i)
        {
            // A distance of 0 pins vertices 0 to 8. The others get 3, enough for the far edge to
            // swing from (x, 0, 2) to (x, -2, 0), about 2.83 away, without reaching the limit.
            coefficients[i].maxDistance = i <= kQuads ? 0.0f : 3.0f;
            coefficients[i].collisionSphereRadius = 0.0f;
        }
        // The coefficients were changed in place after CreateCloth, so the component is switched
        // off and on to start again with them.
        cloth.SetEnabled(false);
        cloth.SetEnabled(true);
        return cloth;
    }

    // Rows of the frame, top first, that hold banner pixels in the middle column.
    static int LitRowsBelowTheMiddle(const RgbaImage& frame)
    {
        // Counting starts at row 50, two below the middle, so the line of the edge-on banner is
        // not counted. Column 48 is sampled, and the offset times 4 lands on the pixel's red byte.
        int lit = 0;
        for (int y = kHeight / 2 + 2; y < kHeight; ++y)
            lit += frame.pixels[(static_cast<std::size_t>(y) * kWidth + kWidth / 2) * 4] > 128 ? 1 : 0;
        return lit;
    }

    // One frame of simulation without drawing: the component's own LateUpdate first, then the
    // module-wide update.
    void ClothFrame(SkinnedCloth& cloth)
    {
        cloth.LateUpdate();
        UpdateCloth();
    }

    // Both managers are destroyed in ShutdownModules. The renderer stays null until MakeBanner
    // sets it.
    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Manager = nullptr;
    SkinnedMeshRenderer* m_Renderer = nullptr;
};
} // namespace

TEST_F(SkinnedClothFrameTest, TheRendererDrawsTheSimulatedVerticesAndTheFramesPassLeavesThem)
{
    SkinnedCloth& cloth = MakeBanner();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(m_Renderer->GetCloth(), &cloth);
    EXPECT_EQ(LitRowsBelowTheMiddle(DrawFrame()), 0) << "seen edge on, the flat skin shows nothing below";

    for (int f = 0; f < 40; ++f)
        ClothFrame(cloth);
    // Taken as a copy, because it is compared with the live buffer after the skinning pass below.
    // A reference would compare the buffer with itself.
    const std::vector<std::uint8_t> simulated = m_Renderer->GetCPUSkinningBuffer();
    ASSERT_FALSE(simulated.empty());
    const int hanging = LitRowsBelowTheMiddle(DrawFrame());
    // More than 12 of the 46 rows counted must be lit.
    EXPECT_GT(hanging, kHeight / 8) << "the cloth hangs below its held row";

    // The frame's own skinning would put the flat skin back: renderers with a cloth sit it out.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // The picture and the bytes are both compared, so a pass that rewrote the buffer is caught
    // even if the pixels happened to match.
    EXPECT_EQ(LitRowsBelowTheMiddle(DrawFrame()), hanging);
    EXPECT_EQ(m_Renderer->GetCPUSkinningBuffer(), simulated);

    // Without its cloth the renderer goes back to the skin.
    DestroyObjectHighLevel(&cloth);
    // Destroying the cloth must also clear the renderer's pointer to it; the next skinning pass
    // then takes the renderer in again and flattens the banner.
    EXPECT_EQ(m_Renderer->GetCloth(), nullptr);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(LitRowsBelowTheMiddle(DrawFrame()), 0);
}

TEST_F(SkinnedClothFrameTest, WithATurnedRootTheHeldRowIsDrawnWhereTheSkinPutsIt)
{
    // A quarter turn about y: the drawn buffer is in the root's space, so the
    // held row keeps the mesh's own positions.
    SkinnedCloth& cloth = MakeBanner(Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    DrawFrame();
    for (int f = 0; f < 10; ++f)
        ClothFrame(cloth);
    const std::vector<std::uint8_t>& bytes = m_Renderer->GetCPUSkinningBuffer();
    const VertexData& data = m_Renderer->GetMesh()->GetVertexData();
    const std::uint32_t stride = data.GetStream(0).stride;
    // The buffer must have the layout of the mesh's stream 0, since the loop below steps through
    // it with that stride.
    ASSERT_EQ(bytes.size(), std::size_t(stride) * data.GetVertexCount());
    std::vector<Vector3f> mesh(data.GetVertexCount());
    m_Renderer->GetMesh()->ExtractVertexArray(mesh.data());
    for (int i = 0; i <= kQuads; ++i)
    {
        Vector3f drawn;
        // The position is read from the start of each vertex. memcpy avoids reading a Vector3f
        // through a byte pointer.
        std::memcpy(&drawn, bytes.data() + std::size_t(i) * stride, sizeof drawn);
        // World-space output would fail clearly: the turn takes corner (-1, 0, 0) to (0, 0, 1),
        // about 1.41 away. Only the middle vertex, at the origin, would still match.
        EXPECT_LT(Magnitude(drawn - mesh[i]), 1e-3f) << i;
    }
}

} // namespace Orvex
