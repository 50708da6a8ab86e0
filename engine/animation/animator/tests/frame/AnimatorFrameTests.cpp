// An Animator clip on a renderer's material colour, drawn by a camera on a
// real off-screen OpenGL ES device: the pixels take the animated colour.

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/ClipMuscleConstant.h"
#include "engine/animation/legacy/GenericValueBinding.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/animation/legacy/RendererAnimationBindings.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/frames/ModuleFrameTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest takes ownership of the environment and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterTextClasses, &RegisterShadersClasses, &RegisterRenderClasses,
     &RegisterMeshClasses, &RegisterPlayerClassCallbacks, &RegisterLegacyAnimationClasses,
     &RegisterAnimatorControllerClasses, &RegisterAnimatorClasses}));

// Only the red of _Color reaches the screen; green and blue are fixed at 0 and alpha at 1, so a
// pixel's red byte is the animated value. The property defaults to white, which gives 255 until a
// clip writes to it.
const char* const kTintShader = R"(Shader "Test/Tint" {
Properties { _Color ("Color", Color) = (1,1,1,1) }
SubShader { Pass { Cull Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = vec4(_Color.r, 0.0, 0.0, 1.0); }
#endif
" } } } } Fallback Off })";

// A clip holding the renderer's material red at one value.
AnimationClip& NewRedClip(const char* name, float red)
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName(name);
    clip->SetAnimationType(AnimationClip::kGeneric);
    GenericBinding binding;
    // The path is relative to the object that carries the animator, so "Quad" must stay the name
    // of the child made in MakeScene, and the property must be one that kTintShader declares.
    GenerateGenericBinding("Quad", kMeshRendererClassID, "material._Color.r", false, binding);
    clip->GetBindingConstant().genericBindings = {binding};
    auto muscle = std::make_unique<ClipMuscleConstant>();
    MuscleClipData& data = muscle->m_Clip;
    data.m_CurveCount = 1;
    data.m_FrameCount = 2;
    data.m_SampleRate = 1.0f;
    // One curve times two frames makes two samples. At one sample a second they cover the whole
    // clip, and as both are equal the result does not depend on the time at which the clip is
    // sampled.
    data.m_SampleArray = {red, red};
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    clip->SetMuscleClip(std::move(muscle), 1);
    return *clip;
}

class AnimatorFrameTest : public engine_test::ModuleFrameTest
{
protected:
    static constexpr int kSize = 32;

    AnimatorFrameTest() : ModuleFrameTest(kSize, kSize) {}

    // Registered for the time the modules run and taken back in ShutdownModules; the clips here
    // address a renderer's material, which needs these bindings.
    void StartModules() override { RegisterRendererAnimationBindings(); }
    void ShutdownModules() override { UnregisterRendererAnimationBindings(); }

    // A two-unit quad facing the camera, under a root the animator plays on.
    GameObject& MakeScene()
    {
        AddBlackCamera(Vector3f(0, 0, -4));

        Mesh& mesh = *Asset<Mesh>(kMemGeometry);
        mesh.Reset();
        mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
        const Vector3f corners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
        const Vector3f normals[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        // Both triangles wind the same way and share the edge between corners 1 and 2, so together
        // they cover the full square.
        const std::uint32_t triangles[] = {0, 2, 1, 1, 2, 3};
        mesh.SetVertices(corners, 4);
        mesh.SetNormals(normals, 4);
        mesh.SetIndicesFromInt32(triangles, 6, 0, kTopologyTriangles);

        GameObject& root = engine_test::NewGameObject("Rider");
        m_Objects.push_back(&root);
        GameObject& quad = engine_test::NewGameObject("Quad", root.QueryTransform());
        engine_test::AddNew<MeshFilter>(quad).SetSharedMesh(&mesh);
        auto& renderer = engine_test::AddNew<MeshRenderer>(quad);
        Material* material = Asset<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        Shader* shader = Asset<Shader>(kMemShader);
        // The script text goes in before the material gets the shader, so that the material is
        // given a shader whose _Color is already declared.
        shader->SetScriptText(kTintShader);
        material->SetShader(shader);
        renderer.SetMaterial(material, 0);
        renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return root;
    }

    static void Frame(Animator& animator, float delta)
    {
        Animator* list[] = {&animator};
        Animator::UpdateAnimators(list, 1, delta, true, true, delta);
    }

    static int CentreRed(const RgbaImage& frame)
    {
        // Four bytes a pixel, red first: row 16 and column 16 of a 32 by 32 image give (16 * 32 +
        // 16) * 4 = 2112. The quad covers the middle of the view, so this pixel shows its colour
        // and not the black background.
        return frame.pixels[(static_cast<std::size_t>(kSize / 2) * kSize + kSize / 2) * 4];
    }
};
} // namespace

TEST_F(AnimatorFrameTest, AClipOnTheMaterialColourChangesThePixels)
{
    AnimationClip& dim = NewRedClip("Idle", 0.25f);
    AnimationClip& bright = NewRedClip("Run", 1.0f);
    AnimatorController& controller = animation_test::NewRiderController(dim, bright);
    GameObject& root = MakeScene();
    // Drawn before an animator exists, to prove that the scene itself renders and starts at full
    // red.
    EXPECT_EQ(CentreRed(DrawFrame()), 255) << "the material's own colour before the animator plays";

    Animator& animator = engine_test::AddNew<Animator>(root);
    animator.SetController(&controller);
    animator.AwakeAfterLoad(kAwakeDefault);
    ASSERT_TRUE(animator.IsValid());
    Frame(animator, 0.25f);
    // 0.25 * 255 is 63.75, so 64 is expected, with a little room for the rounding of low precision
    // shaders. This step also gives the last check its meaning: the run clip's 255 equals the
    // starting colour, and only the drop to 64 in between shows that the later value came from a
    // clip.
    EXPECT_NEAR(CentreRed(DrawFrame()), 64, 2) << "the idle clip's red";

    animator.SetBool(Animator::StringToHash("Run"), true);
    // Two steps pass before the pixels are read, so the check looks at the settled Run state and
    // not at the frame in which the bool is first seen.
    Frame(animator, 0.25f);
    Frame(animator, 0.25f);
    EXPECT_EQ(CentreRed(DrawFrame()), 255) << "the run clip's red";

    // The animator lives on with the scene root, so it must let go of the controller before the
    // controller and its clips are destroyed.
    animator.SetController(nullptr);
    for (Object* object : std::initializer_list<Object*>{&controller, &dim, &bright})
        DestroySingleObject(object);
}

} // namespace Orvex
