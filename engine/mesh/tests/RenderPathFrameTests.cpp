// The pre-pass and vertex-lit rendering paths and the forward loop's
// batching, on a real headless device.

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/mesh/tests/LitSceneSupport.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/RenderSettings.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace Orvex::render_test
{
namespace
{
// The tests build one scene, render it under one path, read the pixels back, then switch the same
// camera to another path and render again. Scene, camera and device stay the same between the two
// frames, so a difference comes from the path. The helpers share m_Settings, which must be
// registered before MakeScene sets the ambient light through it.
class RenderPathFrameTest : public LightingFrameTest
{
protected:
    // The pre-pass path needs the 3.0 device's capabilities.
    int ApiVersion() const override { return 3; }

    void SetUp() override
    {
        // An ASSERT failing inside the base SetUp returns from that function alone, so the failure
        // state has to be checked before going on with a half-built device.
        LightingFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // Checked before the settings exist: if this assertion fails, SetUp returns with
        // m_Settings still null, which TearDown allows for.
        Shader* lighting = MakeContentShader("Internal-PrePassLighting.shader");
        ASSERT_TRUE(lighting != nullptr && lighting->IsSupported());
        m_Settings = ProduceObject<RenderSettings>(kMemManager);
        m_Settings->Reset();
        // The context is handed the raw pointer while the fixture stays responsible for destroying
        // the object.
        SetManagerPtrInContext(kRenderSettingsManager, m_Settings);
    }

    // GoogleTest calls this even when SetUp failed fatally, so the settings may never have been
    // created.
    void TearDown() override
    {
        if (m_Settings != nullptr)
        {
            // Cleared before the object is destroyed, so that the context does not hold a dangling
            // pointer in between. The base teardown comes last, the reverse of SetUp.
            SetManagerPtrInContext(kRenderSettingsManager, nullptr);
            DestroySingleObject(m_Settings);
        }
        LightingFrameTest::TearDown();
    }

    // Reads the framebuffer bound at the time of the call, so it has to follow the render it is
    // meant to capture. The result holds four bytes per pixel, bottom row first. Rows are kSize *
    // 4 bytes long, a multiple of four, so the default GL pack alignment adds no padding.
    std::vector<uint8_t> Frame() const
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The largest channel difference between two frames.
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        // Both frames must have the same size, because b is indexed by the length of a. Alpha
        // bytes are compared along with the colours. The worst byte is reported instead of an
        // average, so one wrong pixel is enough to fail a test.
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        return worst;
    }

    // Draw calls of one frame, with the frame's pixels.
    size_t RenderCountingDraws(std::vector<uint8_t>& pixels)
    {
        // The recorder has to exist before the frame is rendered. Indexed and non-indexed draws
        // are summed, so a pass counts whichever call it uses; shadow map draws would count too,
        // which is why the counting tests use a sun without shadows. Reading the pixels back is
        // not a draw and leaves the count alone.
        GlCallRecorder recorder;
        RenderFrameCameras();
        pixels = Frame();
        return recorder.CountOf("DrawElements") + recorder.CountOf("DrawArrays");
    }

    // A ground plane, a lit box on it and an unlit box whose shader has only
    // an always-pass (drawn by the forward loop on every path).
    void MakeScene()
    {
        MakeGround();
        MakeBox("lit", Vector3f(-1.5f, 0.5f, 0), MakeLitMaterial(0.8f));
        MakeBox("unlit", Vector3f(2, 0.5f, 1), MakeColorMaterial(0.2f, 0.9f, 0.3f));
        m_Settings->SetAmbientLight(ColorRGBAf{0.1f, 0.1f, 0.15f, 1});
    }

    // The scene above, seen from the top camera and lit by an unshadowed sun.
    Camera& MakeSunlitScene()
    {
        Camera& camera = MakeTopCamera();
        MakeScene();
        MakeSun(Vector3f(60, 30, 0), kShadowsNone);
        return camera;
    }

    // Null until SetUp has passed its shader check, and destroyed in TearDown.
    RenderSettings* m_Settings = nullptr;
};

bool IsLit(const std::vector<int>& pixel, int minimum)
{
    // The scale is not that of a single 0 to 255 channel: a test below expects a value above 300.
    return Brightness(pixel) >= minimum;
}
} // namespace

TEST_F(RenderPathFrameTest, PrePassRendersTheSameImageAsForward)
{
    Camera& camera = MakeSunlitScene();
    // The setting is a request and GetRenderingPath gives the path that will really be used.
    // Without this check a device lacking the pre-pass would render both frames with the forward
    // path, and the comparison would pass without testing anything.
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";

    camera.SetRenderingPathSetting(kRenderPathForward);
    RenderFrameCameras();
    const std::vector<uint8_t> forward = Frame();
    // Two black frames would also match each other, so the reference frame must first show lit
    // ground.
    const std::vector<int> ground = PixelAt(camera, Vector3f(0, 0, -2));
    EXPECT_TRUE(IsLit(ground, 100)) << Brightness(ground);

    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    // Taken after the forward frame, so textures which that frame created are not credited to the
    // pre-pass.
    const int createdBefore = pool.GetCreatedCount();
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    RenderFrameCameras();
    const std::vector<uint8_t> prePass = Frame();
    EXPECT_LE(MaxDifference(forward, prePass), 4);
    // The normals and light buffers came from the pool and went back to it.
    EXPECT_GE(pool.GetCreatedCount(), createdBefore + 2);
    // Equal counts mean that no pooled texture is still held once the frame is over.
    EXPECT_EQ(pool.GetFreeCount(), pool.GetCreatedCount());
    // The object without a pre-pass subshader was drawn by the forward loop.
    const std::vector<int> unlit = PixelAt(camera, Vector3f(2, 1, 1));
    // The box is one unit high around y 0.5, so y 1 is its top face. Its green of 0.9 gives 0.9 *
    // 255 = 229.5, hence 230, untouched by sun or ambient.
    EXPECT_NEAR(unlit[1], 230, 3);
}

TEST_F(RenderPathFrameTest, PrePassPointAndSpotLightsMatchForwardPixelLights)
{
    Camera& camera = MakeTopCamera();
    MakeScene();
    GameObject& lampObject = engine_test::NewGameObject("lamp");
    m_Objects.push_back(&lampObject);
    // The lamp hangs 1.5 above the ground with a range of 4. The corner probed below, (4, 0, 4),
    // is about 6 units away and so out of reach.
    lampObject.QueryComponent<Transform>()->SetPosition(Vector3f(1, 1.5f, -1));
    Light& lamp = engine_test::AddNew<Light>(lampObject);
    lamp.SetType(kLightPoint);
    lamp.SetRange(4.0f);
    GameObject& spotObject = engine_test::NewGameObject("spot");
    m_Objects.push_back(&spotObject);
    spotObject.QueryComponent<Transform>()->SetPosition(Vector3f(-2, 3, 2));
    // A quarter turn about X points the light's forward axis straight down. From height 3, half of
    // the 50 degree cone covers a ground radius of about 3 * tan(25) = 1.4, well away from the
    // probed corner.
    spotObject.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(90, 0, 0));
    Light& spot = engine_test::AddNew<Light>(spotObject);
    spot.SetType(kLightSpot);
    spot.SetRange(6.0f);
    spot.SetSpotAngle(50.0f);
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";

    camera.SetRenderingPathSetting(kRenderPathForward);
    RenderFrameCameras();
    const std::vector<uint8_t> forward = Frame();
    // Both lights reach the ground; the corner far from both stays at ambient.
    const int underLamp = Brightness(PixelAt(camera, Vector3f(1, 0, -1)));
    const int underSpot = Brightness(PixelAt(camera, Vector3f(-2, 0, 2)));
    const int unlitCorner = Brightness(PixelAt(camera, Vector3f(4, 0, 4)));
    // These margins prove that each light contributes in the reference frame; otherwise the
    // comparison below could succeed on two frames showing ambient alone.
    EXPECT_GT(underLamp, unlitCorner + 150);
    EXPECT_GT(underSpot, unlitCorner + 100);

    camera.SetRenderingPathSetting(kRenderPathPrePass);
    RenderFrameCameras();
    EXPECT_LE(MaxDifference(forward, Frame()), 6);
    // The probes under the lights are checked on their own as well, so a failure tells which light
    // is off. Their tolerance is wider because Brightness is on a larger scale than one channel.
    EXPECT_NEAR(Brightness(PixelAt(camera, Vector3f(1, 0, -1))), underLamp, 9);
    EXPECT_NEAR(Brightness(PixelAt(camera, Vector3f(-2, 0, 2))), underSpot, 9);
}

TEST_F(RenderPathFrameTest, PrePassMainLightCastsTheSameHardShadowAsForward)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    // Pitch 45 and yaw 90 send the light down and towards +X at equal rates, so a point at height
    // y casts its shadow y units further along X. The cube spans x -0.5 to 0.5 and y 0.5 to 1.5,
    // which shades the ground from x 0 to x 2. The probe at 1.4 lies inside that span, the one at
    // -2 on the sunlit side.
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";

    camera.SetRenderingPathSetting(kRenderPathForward);
    RenderFrameCameras();
    const std::vector<uint8_t> forward = Frame();
    const int shadowed = Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0)));
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    ASSERT_LT(shadowed, lit / 2) << "the forward path drew no shadow to compare with";

    camera.SetRenderingPathSetting(kRenderPathPrePass);
    RenderFrameCameras();
    const std::vector<uint8_t> prePass = Frame();
    EXPECT_NEAR(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0))), shadowed, 6);
    EXPECT_NEAR(Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0))), lit, 6);
    // Only pixels along the shadow's edge may land on the other side.
    int differing = 0;
    // The loop counts bytes, not pixels: a grey edge pixel that flips between lit and shadowed
    // adds three, one each for red, green and blue. The limit of 40 therefore leaves room for
    // about 13 such pixels.
    for (size_t i = 0; i < forward.size(); ++i)
        differing += std::abs(int(forward[i]) - int(prePass[i])) > 6;
    EXPECT_LT(differing, 40);
}

TEST_F(RenderPathFrameTest, PrePassWithoutLightsShowsOnlyAmbient)
{
    Camera& camera = MakeTopCamera();
    MakeScene();
    camera.SetRenderingPathSetting(kRenderPathForward);
    RenderFrameCameras();
    const std::vector<uint8_t> forward = Frame();
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    RenderFrameCameras();
    EXPECT_LE(MaxDifference(forward, Frame()), 3);
    // Grey 0.5 under ambient (0.1, 0.1, 0.15) alone.
    const std::vector<int> ground = PixelAt(camera, Vector3f(0, 0, -2));
    // Expected values are 0.5 * 0.1 * 255 = 12.75 for red and 0.5 * 0.15 * 255 = 19.1 for blue.
    // The bluish ambient also shows up a swap of the two channels.
    EXPECT_NEAR(ground[0], 13, 3);
    EXPECT_NEAR(ground[2], 19, 3);
}

TEST_F(RenderPathFrameTest, PrePassLightLeavesOutTheLayersItsCullingMaskExcludes)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MeshRenderer& box = MakeBox("box", Vector3f(-2, 0.5f, 0), MakeLitMaterial(0.8f));
    box.GetGameObject().SetLayer(9);
    Light& sun = MakeSun(Vector3f(90, 0, 0), kShadowsNone);
    // All layer bits are set except bit 9, the box's layer, so the ground on its own layer is
    // still lit.
    sun.SetCullingMask(~(1u << 9));
    // With black ambient an excluded object must come out as exactly 0, which allows an equality
    // check instead of a tolerance.
    m_Settings->SetAmbientLight(ColorRGBAf{0, 0, 0, 1});
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";

    RenderFrameCameras();
    // Shows that the sun works at all; without it the black box would prove nothing.
    EXPECT_GT(Brightness(PixelAt(camera, Vector3f(1, 0, 0))), 300);
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(-2, 1, 0))), 0);
    // The forward path agrees.
    camera.SetRenderingPathSetting(kRenderPathForward);
    RenderFrameCameras();
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(-2, 1, 0))), 0);
}

TEST_F(RenderPathFrameTest, PrePassCameraDrawsEveryObjectWithAReplacementShader)
{
    Camera& camera = MakeSunlitScene();
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    // The pre-pass draws into a texture that reaches the back buffer through this copy.
    ASSERT_NE(MakeContentShader("Internal-BlitCopy.shader"), nullptr);
    Shader* flat = MakeShader("Shader \"Test/FlatReplacement\" { SubShader { Pass { Color (0, 1, 0, 1) } } }");
    struct Case
    {
        const char* name;
        Shader* replacement;
        // An empty tag replaces the shader on all objects, while a named tag picks the subshader
        // by matching its value, and objects without the tag are not drawn.
        const char* tag;
        std::vector<int> groundPixel; // empty: only compared with the forward picture
    };
    // A replacement subshader without pre-pass passes goes through the forward loop; the lit
    // shader's own pre-pass subshader through the pre-pass, with the unlit box (no tag) left out.
    const Case cases[] = {
        {"flat, no tag", flat, "", {0, 255, 0, 255}},
        {"lit, RenderType", m_LitShader, "RenderType", {}},
    };
    for (const Case& c : cases)
    {
        camera.SetRenderingPathSetting(kRenderPathForward);
        camera.StandaloneRender(kRenderFlagSetRenderTarget, c.replacement, c.tag);
        // Returns to the back buffer, so that the pixel reads below take the screen and not a
        // target left active by the render.
        RenderTexture::SetActive(nullptr);
        const std::vector<uint8_t> forward = Frame();
        // Kept now, because the next render overwrites the framebuffer that PixelAt reads.
        const std::vector<int> forwardBox = PixelAt(camera, Vector3f(-1.5f, 1, 0));

        camera.SetRenderingPathSetting(kRenderPathPrePass);
        camera.StandaloneRender(kRenderFlagSetRenderTarget, c.replacement, c.tag);
        RenderTexture::SetActive(nullptr);
        EXPECT_LE(MaxDifference(forward, Frame()), 4) << c.name;
        // The lit box must match exactly at this point, while the frame as a whole is allowed a
        // difference of 4.
        EXPECT_EQ(PixelAt(camera, Vector3f(-1.5f, 1, 0)), forwardBox) << c.name;
        EXPECT_TRUE(IsLit(forwardBox, 100)) << c.name << ": " << Brightness(forwardBox);
        if (!c.groundPixel.empty())
        {
            EXPECT_EQ(PixelAt(camera, Vector3f(0, 0, -2)), c.groundPixel) << c.name;
        }
    }
}

TEST_F(RenderPathFrameTest, PrePassMakesTheDepthNormalsTextureFromItsBuffers)
{
    Shader* combine = MakeContentShader("Internal-CombineDepthNormals.shader");
    ASSERT_TRUE(combine != nullptr && combine->IsSupported());
    Camera& camera = MakeTopCamera();
    // Depth is stored as a fraction of the far plane. A near value such as 20 keeps heights one
    // unit apart many steps apart in 8 bits; with a distant far plane they would nearly merge.
    camera.SetFar(20);
    camera.SetDepthTextureMode(kDepthTextureModeDepthNormals);
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    MakeGround();
    MakeBox("lit", Vector3f(-2, 0.5f, 0), MakeLitMaterial(0.8f));
    // Drawn by the forward loop after the pre-pass, over everything: the texture on screen.
    Material* show = ProduceObject<Material>(kMemShader);
    show->Reset();
    show->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // The vertex stage passes on (xy + w) * 0.5 together with w, and the fragment stage divides by
    // w, which maps clip positions -1, 0 and 1 to texture coordinates 0, 0.5 and 1. Dividing per
    // fragment keeps the lookup exact under perspective. Each screen pixel thus shows the texel
    // lying at its own place, and with ZTest Always the box is not hidden by the scene.
    show->SetShader(MakeShader(R"(Shader "Test/ShowDepthNormals" { SubShader { Tags { "Queue"="Overlay" } Pass {
  ZTest Always ZWrite Off Cull Off
  Program "vp" { SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 vScreen;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vScreen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
uniform sampler2D _CameraDepthNormalsTexture;
in highp vec4 vScreen;
void main() { _glesFragColor = texture(_CameraDepthNormalsTexture, vScreen.xy / vScreen.w); }
#endif
"
  } } } } })"));
    // The box sits between the camera and the scene and is stretched flat to cover the view.
    // Having no pre-pass pass, it stays out of the buffers the texture is made from, so PixelAt on
    // a ground point reads the encoded value of the ground beneath it.
    MeshRenderer& screen = MakeBox("screen", Vector3f(0, 4, 0), show);
    screen.GetGameObject().QueryComponent<Transform>()->SetLocalScale(Vector3f(30, 0.1f, 30));

    RenderFrameCameras();
    // The ground faces the camera: view normal (0, 0, 1) encodes as (0.5, 0.5);
    // its depth is 8 of the far 20, the box top's 7.
    const std::vector<int> ground = PixelAt(camera, Vector3f(2, 0, 2));
    EXPECT_NEAR(ground[0], 128, 2);
    EXPECT_NEAR(ground[1], 128, 2);
    // 8 / 20 * 255 = 102 for the ground; the box top further down gives 7 / 20 * 255 = 89.25,
    // hence 89. The tolerance of 1 keeps the two clearly apart.
    EXPECT_NEAR(ground[2], 102, 1);
    const std::vector<int> top = PixelAt(camera, Vector3f(-2, 1, 0));
    EXPECT_NEAR(top[2], 89, 1);
}

TEST_F(RenderPathFrameTest, RenderingPathFallsBackWhereThePathCannotRun)
{
    Camera& camera = MakeTopCamera();
    camera.SetRenderingPathSetting(kRenderPathVertexLit);
    EXPECT_EQ(camera.GetRenderingPath(), kRenderPathVertexLit);
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    // The expectation follows the device's capabilities, so the test holds both where the pre-pass
    // is offered and where the request falls back to forward.
    const int expected = GetGraphicsCaps().hasPrePassLighting ? kRenderPathPrePass : kRenderPathForward;
    EXPECT_EQ(camera.GetRenderingPath(), expected);
    // An orthographic camera never takes the pre-pass path.
    camera.SetOrthographic(true);
    EXPECT_EQ(camera.GetRenderingPath(), kRenderPathForward);
}

TEST_F(RenderPathFrameTest, VertexLitPathLightsPerVertexAndSkipsForwardOnlyShaders)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    Material* forwardOnly = ProduceObject<Material>(kMemShader);
    forwardOnly->Reset();
    forwardOnly->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // The sole pass carries a ForwardBase tag, which the vertex-lit path does not draw. Its plain
    // red makes it easy to tell from the grey ground.
    forwardOnly->SetShader(MakeShader("Shader \"Test/ForwardOnly\" { SubShader { Pass { Tags { \"LightMode\" = "
                                      "\"ForwardBase\" } Cull Off Color (1, 0, 0, 1) } } }"));
    MakeBox("forward only", Vector3f(2, 0.5f, 2), forwardOnly);
    camera.SetRenderingPathSetting(kRenderPathVertexLit);
    m_Settings->SetAmbientLight(ColorRGBAf{0, 0, 0, 1});

    RenderFrameCameras();
    // Rendered before the sun exists and with black ambient, so the brightness measured afterwards
    // can come from the sun alone.
    const int dark = Brightness(PixelAt(camera, Vector3f(0, 0, -2)));
    EXPECT_EQ(dark, 0);

    MakeSun(Vector3f(90, 0, 0), kShadowsNone);
    RenderFrameCameras();
    // Expected is 0.5 * 0.5 * 255 = 63.75, hence 64. Equal red and green confirm that the grey
    // ground takes no tint.
    const std::vector<int> lit = PixelAt(camera, Vector3f(0, 0, -2));
    // Grey 0.5 lit by 0.5 straight down, per vertex.
    EXPECT_NEAR(lit[0], 64, 4);
    EXPECT_EQ(lit[0], lit[1]);
    // The shader without a vertex-lit pass draws nothing on this path.
    const std::vector<int> box = PixelAt(camera, Vector3f(2, 1, 2));
    // The sun shines straight down on flat ground, so the ground has the same colour at both
    // points. Finding that colour where the box stands means the box was not drawn.
    EXPECT_EQ(box, PixelAt(camera, Vector3f(0, 0, -2)));

    camera.SetRenderingPathSetting(kRenderPathForward);
    RenderFrameCameras();
    // The forward path does show the red box, so its absence above was due to the path and not to
    // a bad position or a broken material.
    EXPECT_GT(PixelAt(camera, Vector3f(2, 1, 2))[0], 200);
}

TEST_F(RenderPathFrameTest, ForwardLoopBatchesSmallMeshesSharingAMaterial)
{
    MakeTopCamera();
    MakeSun(Vector3f(70, 20, 0), kShadowsNone);
    Material* shared = MakeLitMaterial(0.6f);
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 16; ++i)
    {
        // A four by four grid: i % 4 picks the column and the integer division i / 4 the row, so i
        // = 6 lands at (1, 0, -1). Two units between centres keep the unit boxes from overlapping,
        // so the order in which they are drawn cannot change the image.
        const Vector3f place(-3.0f + 2.0f * float(i % 4), 0.2f * float(i % 3), -3.0f + 2.0f * float(i / 4));
        boxes.push_back(&MakeBox("small", place, shared));
    }
    std::vector<uint8_t> batchedPixels;
    const size_t batched = RenderCountingDraws(batchedPixels);

    // Each box with a material of its own (same colour) cannot share a batch.
    for (MeshRenderer* box : boxes)
        box->SetMaterial(MakeLitMaterial(0.6f), 0);
    std::vector<uint8_t> singlePixels;
    const size_t single = RenderCountingDraws(singlePixels);
    // There is no ground in this scene, so the count is exactly one draw per box. The batched
    // limit below still lets the boxes be split over up to three draws.
    EXPECT_EQ(single, 16u);
    EXPECT_LT(batched, 4u);
    EXPECT_LE(MaxDifference(batchedPixels, singlePixels), 1);
}

TEST_F(RenderPathFrameTest, StaticBatchIsOneDrawInTheForwardAndPrePassPasses)
{
    Camera& camera = MakeTopCamera();
    MakeSun(Vector3f(70, 20, 0), kShadowsNone);
    // One combined mesh: three upward squares in submeshes of their own.
    Mesh* combined = ProduceObject<Mesh>(kMemGeometry);
    combined->Reset();
    combined->AwakeAfterLoad(kAwakeCreatedOrCloned);
    const float xs[3] = {-3, 0, 3};
    combined->ResizeVertices(12, kChannelMaskPosition | kChannelMaskNormal);
    // Taken after ResizeVertices, since the iterators point into the storage that call lays out.
    const StrideIterator positions = combined->GetVertexData().GetChannelIterator(kShaderChannelVertex);
    const StrideIterator normals = combined->GetVertexData().GetChannelIterator(kShaderChannelNormal);
    for (int s = 0; s < 3; ++s)
    {
        // Seen from above the corners run clockwise from the lower left, so both triangles built
        // from them face up towards the camera. The reverse order would turn them away.
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int c = 0; c < 4; ++c)
        {
            // Square s owns vertices s * 4 to s * 4 + 3. For s = 2 and c = 1 this writes vertex 9
            // at (2, 0, 1). The squares are two wide and three apart, so they do not overlap.
            positions.At<Vector3f>(uint32_t(s * 4 + c)) = Vector3f(xs[s] + corners[c][0], 0, corners[c][1]);
            normals.At<Vector3f>(uint32_t(s * 4 + c)) = Vector3f(0, 1, 0);
        }
    }
    // The vertices were written straight through the iterators, so the mesh has to be told that
    // its channels changed.
    combined->SetChannelsDirty(kChannelMaskAll, false);
    combined->SetSubMeshCount(3, false);
    for (int s = 0; s < 3; ++s)
    {
        // Indices count from the start of the whole mesh, not of the submesh: for s = 2 the base
        // is 8 and the list is 8, 9, 10, 8, 10, 11.
        const uint16_t b = uint16_t(s * 4);
        const uint16_t indices[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
        ASSERT_TRUE(combined->SetIndices(indices, 6, uint32_t(s), kTopologyTriangles, kIndices16Bit));
    }
    // Done once vertices and indices are both in place, because the bounds are derived from them
    // and decide whether a renderer is in view.
    combined->RecalculateBoundsAndNotify();
    Material* shared = MakeLitMaterial(0.7f);
    std::vector<MeshRenderer*> parts;
    for (int s = 0; s < 3; ++s)
    {
        GameObject& object = engine_test::NewGameObject("static part");
        m_Objects.push_back(&object);
        engine_test::AddNew<MeshFilter>(object).SetSharedMesh(combined);
        MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(object);
        renderer.SetMaterial(shared, 0);
        // The three renderers share one mesh, and the subset index makes material slot 0 of each
        // draw its own square.
        renderer.SetSubsetIndex(0, s);
        // A key of zero would mean no static batch, and the single draw expected below could not
        // be reached.
        ASSERT_NE(renderer.GetStaticBatchKey(), 0);
        parts.push_back(&renderer);
    }
    std::vector<uint8_t> batchedPixels;
    EXPECT_EQ(RenderCountingDraws(batchedPixels), 1u);
    for (MeshRenderer* part : parts)
        part->SetMaterial(MakeLitMaterial(0.7f), 0);
    std::vector<uint8_t> singlePixels;
    EXPECT_EQ(RenderCountingDraws(singlePixels), 3u);
    // Batched or not, the same vertices of the same mesh are drawn, so not even rounding may
    // differ.
    EXPECT_EQ(MaxDifference(batchedPixels, singlePixels), 0);

    // The pre-pass base and final passes batch the same way and the light
    // adds one quad; the depth texture is a copy of the base pass's depth.
    camera.SetRenderingPathSetting(kRenderPathPrePass);
    if (camera.GetRenderingPath() != kRenderPathPrePass)
        GTEST_FAIL() << "cannot run here: the device offers no pre-pass lighting";
    std::vector<uint8_t> prePassSingle;
    // The parts still have materials of their own here: three base draws, three final draws and
    // one light quad make 7. With the shared material below, each group of three becomes one draw,
    // giving 1 + 1 + 1 = 3.
    EXPECT_EQ(RenderCountingDraws(prePassSingle), 7u);
    for (MeshRenderer* part : parts)
        part->SetMaterial(shared, 0);
    std::vector<uint8_t> prePassBatched;
    EXPECT_EQ(RenderCountingDraws(prePassBatched), 3u);
    EXPECT_EQ(MaxDifference(prePassBatched, prePassSingle), 0);
    // Ties the pre-pass picture back to the forward one, since equal pre-pass frames could both be
    // wrong in the same way.
    EXPECT_LE(MaxDifference(prePassBatched, batchedPixels), 4);
}

} // namespace Orvex::render_test
