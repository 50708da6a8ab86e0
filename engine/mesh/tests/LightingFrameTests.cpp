/*
 * Renders small lit scenes and checks the pixels read back, along with the device state, keywords
 * and counters left behind. A test builds its scene with the fixture's helpers, calls
 * RenderFrameCameras and then samples chosen world points, so a change to the scene shows in a
 * reading after the next frame. Other tests call a setup function directly and look at the
 * built-in shader values without a frame. Managers, shader keywords, the fog mode and the host
 * clock outlive a single test body, so the tests that set them also put them back.
 */
#include "engine/base/Files.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/mesh/tests/LitSceneSupport.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/GrabTextures.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderWarmup.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightSetup.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvex;
using namespace Orvex::render_test;

namespace
{

TEST_F(LightingFrameTest, DirectionalLightLightsTheGroundByItsAngleAndIntensity)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    RenderFrameCameras();
    // No light and no ambient: black.
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(0, 0, 0))), 0);

    // The black reading above shows that nothing else lights the ground, so this sun accounts for
    // the whole value.
    MakeSun(Vector3f(90, 0, 0), kShadowsNone);
    RenderFrameCameras();
    // Grey 0.5 x light 0.5 x 2, straight down.
    const std::vector<int> lit = PixelAt(camera, Vector3f(0, 0, 0));
    // 0.5 x 255 is 127.5, and three steps either way leave room for rounding.
    EXPECT_NEAR(lit[0], 128, 3);
    EXPECT_NEAR(lit[1], 128, 3);
}

TEST_F(LightingFrameTest, HardShadowOfACubeDarkensTheGroundBesideIt)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f)).GetGameObject();
    // Under this 45 degree sun a point at height h throws its shadow h units along +x. On the
    // ground the cube's shadow therefore runs from x = -0.5 + 0.5 = 0 to x = 0.5 + 1.5 = 2.
    Light& sun = MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    const Vector3f forward = sun.GetForward();
    // The sample points below rest on this direction, so a wrong one ends the test here and not as
    // a puzzling pixel mismatch.
    ASSERT_NEAR(forward.x, 0.7071f, 0.01f);
    ASSERT_NEAR(forward.y, -0.7071f, 0.01f);

    RenderFrameCameras();

    // The cube (0.5 .. 1.5 high) throws its shadow 0.5 .. 1.5 units further along +x.
    const int shadowed = Brightness(PixelAt(camera, Vector3f(1.4f, 0, 0)));
    // From 8 units up, the cube's top edge hides the ground out to x = 0.5 x 8 / 6.5, about 0.62,
    // so the sample at 1.4 sees ground and not the cube. The one at -2 lies on the side the sun
    // comes from.
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    EXPECT_LT(shadowed, lit / 2) << shadowed << " vs " << lit;
    // Rules out a frame that is dark everywhere. The slanted sun gives about 128 x 0.71 = 90 a
    // channel, or 270 in sum.
    EXPECT_GT(lit, 100);
    // Beside the shadow, and the cube's own top, stay lit.
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(1.4f, 0, 2.5f))), lit);
    EXPECT_GT(Brightness(PixelAt(camera, Vector3f(0, 1.5f, 0))), 100);
    // The map went back to the pool after the frame.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // At least one texture must have been made, or the equality below would hold with 0 on both
    // sides.
    EXPECT_GE(pool->GetCreatedCount(), 1);
    EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
}

TEST_F(LightingFrameTest, PointLightLightsPerPixelWithinTheBudgetAndPerVertexBeyondIt)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 0.5f, 0), MakeLitMaterial(0.5f));
    GameObject& object = engine_test::NewGameObject("lamp");
    m_Objects.push_back(&object);
    // The lamp hangs 0.5 above the cube's top and 1.5 above the ground. The ground point (2, 0, 0)
    // is then 2.5 away, inside the range of 4, while (3, 0, 3) is 4.5 away and must stay black.
    object.QueryComponent<Transform>()->SetPosition(Vector3f(0, 1.5f, 0));
    Light& lamp = engine_test::AddNew<Light>(object);
    lamp.SetType(kLightPoint);
    lamp.SetRange(4.0f);
    lamp.SetIntensity(1.0f);
    // A reference into the settings in use, so a new budget counts from the next frame without
    // registering anything again.
    QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));

    // A pixel light: the ground is lit within its range, not beyond.
    level.pixelLightCount = 1;
    RenderFrameCameras();
    EXPECT_GT(Brightness(PixelAt(camera, Vector3f(0, 1, 0))), 150);
    // Kept for the second half of the test, where the same spot has to come out darker.
    const int near = Brightness(PixelAt(camera, Vector3f(2, 0, 0)));
    EXPECT_GT(near, 30);
    EXPECT_LT(near, Brightness(PixelAt(camera, Vector3f(0, 1, 0))));
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(3, 0, 3))), 0);

    // No pixel budget: a vertex light, lighting the cube's top at its corners.
    level.pixelLightCount = 0;
    // The corners of the cube's top are about 0.87 from the lamp, so the colour interpolated
    // between them is still bright in the middle. The ground point now gets its light from the
    // vertices of the ground mesh and must fall below its per-pixel value.
    RenderFrameCameras();
    EXPECT_GT(Brightness(PixelAt(camera, Vector3f(0, 1, 0))), 150);
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(2, 0, 0))), near);
}

// A sky shader of `passes` passes, pass i drawing the red value i / 8.
std::string SkyShader(int passes)
{
    // Red tells the passes apart in steps of 1/8, about 32 of 255, while green and blue are the
    // same in all of them. The six decimals of to_string hold an eighth exactly, as in 0.625000
    // for pass 5.
    std::string text = "Shader \"Test/Sky\" { SubShader {\n";
    for (int i = 0; i < passes; ++i)
        text += "Pass { Cull Off ZWrite Off Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(" +
                std::to_string(i / 8.0) + ", 1.0, 0.5, 1.0); }\n#endif\n\" } } }\n";
    return text + "} Fallback Off }";
}

TEST_F(LightingFrameTest, SkyboxDrawsOneFacePerPassOrTheWholeBoxInEveryPass)
{
    RenderSettings* settings = ProduceObject<RenderSettings>(kMemManager);
    settings->Reset();
    // The camera is not handed these settings, so it can reach the sky material only through the
    // manager context.
    SetManagerPtrInContext(kRenderSettingsManager, settings);
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, 0), 0);
    camera.SetClearFlags(kClearSkybox);
    Transform& transform = *camera.GetGameObject().QueryComponent<Transform>();
    // The centre pixel shows the face the camera looks at straight on, so turning the camera picks
    // the pass to be checked.
    auto red = [&]() { return ReadPixel(kSize / 2, kSize / 2)[0]; };
    // Adding 0.5 rounds to the nearest step: pass 1 gives 31.875 and becomes 32. Neighbouring
    // passes lie about 32 apart, so a tolerance of 2 cannot mistake one for another.
    auto faceRed = [](int pass) { return static_cast<int>(pass / 8.0 * 255.0 + 0.5); };

    Material* six = ProduceObject<Material>(kMemShader);
    six->Reset();
    six->AwakeAfterLoad(kAwakeCreatedOrCloned);
    six->SetShader(MakeShader(SkyShader(6)));
    settings->SetSkyboxMaterial(six);
    // Faces in pass order: +Z, -Z, +X, -X, +Y, -Y.
    struct Case
    {
        Vector3f euler;
        int pass;
    } cases[] = {{Vector3f(0, 0, 0), 0},   {Vector3f(0, 180, 0), 1}, {Vector3f(0, 90, 0), 2},
                 {Vector3f(0, -90, 0), 3}, {Vector3f(-90, 0, 0), 4}, {Vector3f(90, 0, 0), 5}};
    // A turn of -90 about x points the camera up at +Y, pass 4, and 90 points it down at -Y, pass
    // 5.
    for (const Case& c : cases)
    {
        transform.SetLocalEulerAngles(c.euler);
        RenderFrameCameras();
        EXPECT_NEAR(red(), faceRed(c.pass), 2) << "pass " << c.pass;
    }

    // Five passes are too few for one per face, so each draws the full box over the one before.
    // Pass 4 comes last and leaves 4 / 8 x 255, about 128, in red.
    Material* five = ProduceObject<Material>(kMemShader);
    five->Reset();
    five->AwakeAfterLoad(kAwakeCreatedOrCloned);
    five->SetShader(MakeShader(SkyShader(5)));
    settings->SetSkyboxMaterial(five);
    transform.SetLocalEulerAngles(Vector3f(0, 0, 0));
    RenderFrameCameras();
    EXPECT_NEAR(red(), faceRed(4), 2) << "the last pass covers the whole box";

    // Scripts draw the sky themselves over a camera that clears to a colour.
    camera.SetClearFlags(kClearSolidColor);
    // Black, so that a red of 0 means no sky was drawn; the five-pass sky would leave 128.
    camera.SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
    RenderFrameCameras();
    EXPECT_EQ(red(), 0);
    // Draws straight over the pixels of the finished frame, which is why the reading follows
    // without another RenderFrameCameras.
    camera.ClearWithSkybox(true);
    EXPECT_NEAR(red(), faceRed(4), 2);
    settings->SetSkyboxMaterial(nullptr);
    // A new frame wipes the sky drawn by hand above. Without it the old 128 would still be there
    // to read.
    RenderFrameCameras();
    camera.ClearWithSkybox(true);
    EXPECT_EQ(red(), 0) << "nothing without a sky";

    // Taken out of the context before it is destroyed, so the context does not keep a pointer to a
    // dead object.
    SetManagerPtrInContext(kRenderSettingsManager, nullptr);
    DestroySingleObject(settings);
}

TEST_F(LightingFrameTest, SkyboxFollowsACamerasExplicitProjection)
{
    RenderSettings* settings = ProduceObject<RenderSettings>(kMemManager);
    settings->Reset();
    SetManagerPtrInContext(kRenderSettingsManager, settings);
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, 0), 0);
    camera.SetClearFlags(kClearSkybox);
    auto red = [&]() { return ReadPixel(kSize / 2, kSize / 2)[0]; };
    auto faceRed = [](int pass) { return static_cast<int>(pass / 8.0 * 255.0 + 0.5); };
    Material* six = ProduceObject<Material>(kMemShader);
    six->Reset();
    six->AwakeAfterLoad(kAwakeCreatedOrCloned);
    six->SetShader(MakeShader(SkyShader(6)));
    settings->SetSkyboxMaterial(six);

    // A frustum shifted far to the right: the middle of the screen looks along (2, 0, 1).
    const float n = camera.GetNear(), f = camera.GetFar();
    Matrix4x4f shifted;
    // Clears the matrix first, so the six elements set below are the only ones that differ from
    // zero.
    for (float& element : shifted.m_Data)
        element = 0.0f;
    shifted.Get(0, 0) = 1.0f;
    // View space looks along -z, so the direction (2, 0, -1) gives x = 2 - 2 = 0 and w = 1, the
    // middle of the screen. Its x part is the largest, so the sky seen there is the +X face, pass
    // 2.
    shifted.Get(0, 2) = 2.0f;
    shifted.Get(1, 1) = 1.0f;
    shifted.Get(2, 2) = -(f + n) / (f - n);
    shifted.Get(2, 3) = -2.0f * f * n / (f - n);
    shifted.Get(3, 2) = -1.0f;
    camera.SetProjectionMatrix(shifted);
    // Just the terms for scale and sideways shift are compared, since the depth terms of the sky's
    // matrix may differ from the camera's.
    const Matrix4x4f sky = camera.GetSkyboxProjectionMatrix(n * 0.01f);
    EXPECT_FLOAT_EQ(1.0f, sky.Get(0, 0));
    EXPECT_FLOAT_EQ(2.0f, sky.Get(0, 2));
    EXPECT_FLOAT_EQ(1.0f, sky.Get(1, 1));
    RenderFrameCameras();
    EXPECT_NEAR(red(), faceRed(2), 2) << "the sky is seen through the camera's own frustum";

    // With the projection reset, the middle of the screen looks along +Z again, and pass 0 has a
    // red of 0.
    camera.ResetProjectionMatrix();
    RenderFrameCameras();
    EXPECT_NEAR(red(), faceRed(0), 2);

    SetManagerPtrInContext(kRenderSettingsManager, nullptr);
    DestroySingleObject(settings);
}

TEST_F(LightingFrameTest, WarmupDrawsEveryVariantOfEveryPassOnce)
{
    engine_test::ConsoleCapture console;
    const ShaderWarmupCounts counts = WarmupAllShaders();
    // A lower bound, because the call covers the shaders that happen to be loaded and this test
    // does not fix their number.
    EXPECT_GE(counts.shaders, 1);
    // The lit shader alone: six base variants, three additive ones, the caster and the collector.
    EXPECT_GE(counts.combinations, 11);
    // The expected text is built from the returned counts, so the report and the result have to
    // agree. Whatever follows the word combinations is left unchecked.
    EXPECT_TRUE(console.Contains("Shader warmup: " + std::to_string(counts.shaders) + " shaders " +
                                 std::to_string(counts.combinations) + " combinations "));
}

TEST_F(LightingFrameTest, ShadersCompiledSinceTheLastPreparationAreDrawnOnceWithoutAPixel)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeSun(Vector3f(90, 0, 0), kShadowsNone);
    // The fixture's own shaders.
    EXPECT_GE(PrepareNewlyParsedShaders().shaders, 1);
    RenderFrameCameras();
    // The reference colour that the pixel checks further down compare with.
    const std::vector<int> lit = PixelAt(camera, Vector3f(0, 0, 0));

    engine_test::ConsoleCapture console;
    MakeShader("Shader \"Test/PreparedTwoPasses\" { SubShader {\n"
               "Pass { Color (1, 0, 0, 1) }\n"
               "Pass { Blend One One Color (0, 1, 0, 1) }\n"
               "} }");
    Shader* gone = MakeShader("Shader \"Test/PreparedGone\" { SubShader { Pass { Color (0, 0, 1, 1) } } }");
    DestroySingleObject(gone);
    // Had the destroyed shader been drawn as well, the counts would be 2 and 3.
    const ShaderWarmupCounts counts = PrepareNewlyParsedShaders();
    EXPECT_EQ(counts.shaders, 1) << "a shader destroyed before its preparation is skipped";
    EXPECT_EQ(counts.combinations, 2);
    EXPECT_EQ(PrepareNewlyParsedShaders().shaders, 0) << "each shader once";

    EXPECT_FALSE(console.Contains("Shader warmup:")) << "only the script call reports";

    // A grab pass copies nothing outside a camera; the pass after it is drawn.
    MakeShader("Shader \"Test/PreparedGrab\" { SubShader { GrabPass { }\n"
               "Pass { SetTexture [_GrabTexture] { combine one - texture } } } }");
    // The grab pass is not counted, so this shader of two passes gives one combination.
    const ShaderWarmupCounts grab = PrepareNewlyParsedShaders();
    EXPECT_EQ(grab.shaders, 1);
    EXPECT_EQ(grab.combinations, 1);
    EXPECT_EQ(GetGrabTextureCount(), 0);
    // No frame has been rendered since the reference was taken, so a preparation draw that touched
    // this pixel would show up here.
    EXPECT_EQ(PixelAt(camera, Vector3f(0, 0, 0)), lit) << "the zero triangle covers no pixel";
    RenderFrameCameras();
    EXPECT_EQ(PixelAt(camera, Vector3f(0, 0, 0)), lit);

    // A mesh without vertex colours finds the fixed-function program of its
    // pass made before its first draw.
    Material* unlit = ProduceObject<Material>(kMemShader);
    unlit->Reset();
    unlit->AwakeAfterLoad(kAwakeCreatedOrCloned);
    unlit->SetShader(MakeShader("Shader \"Test/PreparedUnlit\" { SubShader { Pass { Cull Off\n"
                                "SetTexture [_MainTex] { constantColor (0.5, 0.25, 1, 1) combine texture + constant, "
                                "constant } } } }"));
    // Prepared before the recorder exists, so the recorder sees the calls of the frame and not
    // those of the preparation.
    EXPECT_EQ(PrepareNewlyParsedShaders().shaders, 1);
    MakeBox("unlit", Vector3f(0, 0.5f, 0), unlit);
    GlCallRecorder recorder;
    RenderFrameCameras();
    // A link at this point would mean that the first draw had to build its program in the middle
    // of the frame.
    EXPECT_EQ(recorder.CountOf("LinkProgram"), 0u);
    // The camera looks straight down the y axis, so the box's top at (0, 1, 0) falls on the same
    // pixel as the ground point stored in lit. A different colour there can come only from the
    // box.
    EXPECT_NE(PixelAt(camera, Vector3f(0, 1, 0)), lit) << "the box is drawn";
}

// The host clock as the preparation reads it: each draw the recorder saw
// took 20 ms, ten times a frame's share.
const GlCallRecorder* g_DrawClockRecorder = nullptr;

// Adds indexed and plain draws, so the count does not depend on which of the two calls a draw goes
// through.
size_t DrawsSeen(const GlCallRecorder& recorder)
{
    return recorder.CountOf("DrawElements") + recorder.CountOf("DrawArrays");
}

// Time moves only when something is drawn: after 3 draws the clock reads 0.06 seconds. The clock
// is a plain function that cannot capture the recorder, so it reaches it through the global, which
// must be set before the clock is installed.
double TwentyMillisecondsADraw()
{
    return 0.02 * static_cast<double>(DrawsSeen(*g_DrawClockRecorder));
}

TEST_F(LightingFrameTest, AFramesShareOfThePreparationEndsAtTheDrawThatUsedItUp)
{
    MakeTopCamera();
    // Called without a time share to clear what is pending, so the frames below deal with the
    // three shaders made next.
    PrepareNewlyParsedShaders(); // the fixture's own
    // Four draws: each pass also without vertex colours.
    MakeShader("Shader \"Test/PreparedSlowFirst\" { SubShader {\n"
               "Pass { Color (1, 1, 0, 1) }\n"
               "Pass { Blend One One Color (0, 1, 1, 1) }\n"
               "} }");
    Shader* gone = MakeShader("Shader \"Test/PreparedSlowGone\" { SubShader {\n"
                              "Pass { Color (1, 0, 1, 1) }\n"
                              "Pass { Blend One One Color (1, 1, 1, 1) }\n"
                              "} }");
    MakeShader("Shader \"Test/PreparedSlowLast\" { SubShader { Pass { Color (0, 0, 1, 1) } } }");

    GlCallRecorder recorder;
    g_DrawClockRecorder = &recorder;
    SetHostClockSource(&TwentyMillisecondsADraw);
    // What one call should do: shaders finished, passes begun and draws issued. A pass counts with
    // its first draw and a shader with its last, so two passes of two draws each, spread over four
    // frames, read 0 1, 0 0, 0 1 and 1 0.
    struct Frame
    {
        int shaders;
        int combinations;
        size_t draws;
    };
    const auto prepareFrames = [&recorder](const std::vector<Frame>& frames, const char* when) {
        for (size_t i = 0; i < frames.size(); ++i)
        {
            // The recorder counts from its creation, so the difference gives the draws of this
            // call alone.
            const size_t before = DrawsSeen(recorder);
            // A frame's share; every draw here takes ten of them.
            const ShaderWarmupCounts counts = PrepareNewlyParsedShaders(0.002);
            EXPECT_EQ(DrawsSeen(recorder) - before, frames[i].draws) << when << " frame " << i;
            EXPECT_EQ(counts.shaders, frames[i].shaders) << when << " frame " << i;
            EXPECT_EQ(counts.combinations, frames[i].combinations) << when << " frame " << i;
        }
    };
    // One draw a frame, in the order the shaders were loaded: the first
    // shader's passes with and without colours, then the second's first pass.
    prepareFrames({{0, 1, 1}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {0, 1, 1}}, "before");
    // A shader destroyed halfway leaves the next one its place.
    DestroySingleObject(gone);
    // The last shader has one pass and so two draws, which leaves nothing for the third frame.
    prepareFrames({{0, 1, 1}, {1, 0, 1}, {0, 0, 0}}, "after the destroyed shader");
    // The clock is removed before the pointer is cleared, because the clock function reads through
    // it, and before the recorder goes out of scope.
    SetHostClockSource(nullptr);
    g_DrawClockRecorder = nullptr;
}

TEST_F(LightingFrameTest, PassesThatRequireSoftVegetationRunOnlyWhenTheQualityLevelHasIt)
{
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(MakeShader("Shader \"Test/Vegetation\" { SubShader {\n"
                                   "Pass { Color (1, 1, 1, 1) }\n"
                                   "Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } Color (1, 1, 1, 1) }\n"
                                   "} }"));
    QualitySetting& level = m_Quality->EditLevels().at(static_cast<size_t>(m_Quality->GetCurrentIndex()));
    // Pass 0 carries no requirement and is accepted at both settings. Pass 1 follows the level's
    // current value, so the change made in the loop is seen at once.
    for (bool soft : {false, true})
    {
        level.softVegetation = soft;
        EXPECT_TRUE(CheckPassRequiredOptions(0, *material));
        EXPECT_EQ(CheckPassRequiredOptions(1, *material), soft);
    }
}

TEST_F(LightingFrameTest, ScissorFollowsTheLightRectangleInsideTheViewport)
{
    // Makes the window the target, so the result does not depend on a render texture left active
    // earlier.
    RenderTexture::SetActive(nullptr);
    GfxDevice& device = *GetGfxDevice();
    const int viewport[4] = {8, 4, 40, 20};
    const float rect[4] = {0.25f, 0.5f, 0.5f, 0.25f};
    // The light rectangle is given in fractions of the viewport: x = 0.25 x 40 = 10, y = 0.5 x 20
    // = 10, width 20 and height 5. The first case adds the viewport's corner (8, 4) and gets 18
    // and 14; the relative case leaves the corner out.
    struct Case
    {
        bool relative;
        int expected[4];
    } cases[] = {{false, {18, 14, 20, 5}}, {true, {10, 10, 20, 5}}};
    for (const Case& c : cases)
    {
        SetScissorToLightRect(rect, viewport, c.relative);
        int scissor[4];
        device.GetScissorRect(scissor);
        EXPECT_TRUE(device.IsScissorEnabled());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scissor[i], c.expected[i]) << i;
    }
    // Switched off again, so the rectangle does not clip what is drawn on the device afterwards.
    SetScissorMode(false, nullptr);
    EXPECT_FALSE(device.IsScissorEnabled());
}

// Finds a built-in vector by name and returns a copy of what the device holds at that moment, so a
// test sees the state left by the latest frame or setup call.
Vector4f Builtin(const char* name)
{
    int index = -1;
    EXPECT_TRUE(LookupBuiltinVectorParam(name, index)) << name;
    return GetGfxDevice()->GetBuiltinParamValues().GetVector(index);
}

TEST_F(LightingFrameTest, ShadowMapOffsetsAreHalfATexelOfTheMap)
{
    MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    MakeSun(Vector3f(45, 90, 0), kShadowsHard);
    RenderFrameCameras();
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    ASSERT_GE(pool->GetCreatedCount(), 1);
    // The frame is over, but the built-in values still hold what it set for the shadow map.
    const Vector4f first = Builtin("_ShadowOffsets0");
    const Vector4f last = Builtin("_ShadowOffsets3");
    // Keeps the division below away from zero and fixes the sign of the first offset.
    ASSERT_LT(first.x, 0.0f);
    // Half a texel is 0.5 / side, so a map with a side of 1024 stores -0.00048828125, and the
    // division gives 1024 back.
    const float texels = 0.5f / -first.x; // the map's side
    // Rounds the logarithm and shifts back. A side of 1024 gives 10 and matches 1 << 10; a side of
    // 1000 also rounds to 10 and would fail.
    EXPECT_EQ(texels, float(1 << int(std::lround(std::log2(texels))))) << "a power-of-two map";
    // The first and last offsets are opposite corners of a square one texel wide, centred on the
    // sample.
    EXPECT_FLOAT_EQ(first.y, first.x);
    EXPECT_FLOAT_EQ(last.x, -first.x);
    EXPECT_FLOAT_EQ(last.y, -first.y);
}

TEST_F(LightingFrameTest, WindowPixelMatrixMapsPixelsOntoTheWindow)
{
    // The window rectangle comes first because the matrix has to span it: pixel (0, 0) must land
    // on (-1, -1) and (kSize, kSize) on (1, 1).
    GetRenderManager().SetWindowRect(Rectf{0, 0, kSize, kSize});
    SetWindowPixelMatrix();
    GfxDevice& device = *GetGfxDevice();
    // No half-texel shift on the OpenGL ES devices.
    EXPECT_EQ(GetHalfTexelOffset(false).x, 0.0f);
    EXPECT_EQ(GetHalfTexelOffset(true).y, 0.0f);
    const Matrix4x4f& projection = device.GetProjectionMatrix();
    const Vector3f low = projection.MultiplyPoint3(Vector3f(0, 0, 0));
    const Vector3f high = projection.MultiplyPoint3(Vector3f(kSize, kSize, 0));
    EXPECT_NEAR(low.x, -1, 1e-5f);
    EXPECT_NEAR(low.y, -1, 1e-5f);
    EXPECT_NEAR(high.x, 1, 1e-5f);
    EXPECT_NEAR(high.y, 1, 1e-5f);
    // Elements 0, 5, 10 and 15 form the diagonal, so this asks for an identity view matrix that
    // hands pixel positions to the projection unchanged.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(device.GetViewMatrix()[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[2], kSize);
    EXPECT_EQ(viewport[3], kSize);
    // The world clip planes follow the pixel matrix: the window's left edge faces +x.
    const Vector4f left = Builtin("orvex_CameraWorldClipPlanes0");
    EXPECT_GT(left.x, 0.9f);
}

TEST_F(LightingFrameTest, FogModesPushTheirBuiltInValues)
{
    RenderSettings* settings = ProduceObject<RenderSettings>(kMemManager);
    settings->Reset();
    settings->SetLinearFogStart(5);
    settings->SetLinearFogEnd(50);
    settings->SetFogDensity(0.25f);
    settings->SetFogColor(ColorRGBAf{0.5f, 0.25f, 1.0f, 1.0f});
    // Fog is off when the flag is clear and also when the mode is 0. The first and last rows then
    // expect 10000, 20000 and a density of 0 in place of the stored 5, 50 and 0.25.
    struct Case
    {
        bool fog;
        int mode;
        int globalMode;
        float start, end, density;
    } cases[] = {
        {true, 0, 0, 10000, 20000, 0}, {true, 1, 1, 5, 50, 0.25f},     {true, 2, 2, 5, 50, 0.25f},
        {true, 3, 3, 5, 50, 0.25f},    {false, 3, 0, 10000, 20000, 0},
    };
    for (const Case& c : cases)
    {
        // The setters push the values to the device themselves, so no frame is rendered and the
        // settings are not registered as a manager.
        settings->SetFogMode(c.mode);
        settings->SetUseFog(c.fog);
        EXPECT_EQ(Veltrace::GetRenderLoopState().sceneFogMode, c.globalMode) << c.mode;
        // The start is expected in both x and w, the end is read from y and the density from z, so
        // a value written to x alone would fail.
        EXPECT_EQ(Builtin("orvex_FogStart").x, c.start) << c.mode;
        EXPECT_EQ(Builtin("orvex_FogStart").w, c.start) << c.mode;
        EXPECT_EQ(Builtin("orvex_FogEnd").y, c.end) << c.mode;
        EXPECT_EQ(Builtin("orvex_FogDensity").z, c.density) << c.mode;
        EXPECT_EQ(Builtin("orvex_FogColor").y, 0.25f);
    }
    // A script may store a density out of range; the next check clamps it.
    settings->SetFogDensity(2.0f);
    EXPECT_EQ(settings->GetFogDensity(), 2.0f);
    settings->CheckConsistency();
    EXPECT_EQ(settings->GetFogDensity(), 1.0f);
    DestroySingleObject(settings);
    // The fog mode sits in the render loop's own state and outlasts the settings object, so it is
    // cleared by hand.
    Veltrace::GetRenderLoopState().sceneFogMode = 0;
}

TEST_F(LightingFrameTest, LightmappedRendererGetsTheOnKeywordsAndItsTextures)
{
    InitializeBuiltinTextures();
    LightmapSettings* settings = ProduceObject<LightmapSettings>(kMemManager);
    LightmapData data;
    data.m_Lightmap = GetWhiteTexture();
    settings->SetLightmaps({data});
    ASSERT_NE(settings->GetLightmapTextures().at(0)[0], 0);
    EXPECT_EQ(settings->GetLightmapTextures().at(0)[2], 0); // never set from data

    // The directional pair of keywords has to flip between the two modes while the LIGHTMAP pair
    // stays as it is. The second round starts with the first round's keywords still set, so it
    // also shows that the opposite keyword gets switched off.
    for (auto [mode, directional] : {std::pair{1, false}, {2, true}})
    {
        settings->SetLightmapsMode(mode);
        EXPECT_TRUE(SetupObjectLightmaps(*settings, 0, Vector4f(0.5f, 0.25f, 0.1f, 0.2f), true));
        const ShaderKeywordSet& keywords = GlobalShaderKeywords();
        EXPECT_TRUE(keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_ON")));
        EXPECT_FALSE(keywords.IsEnabled(GetShaderKeywordIndex("LIGHTMAP_OFF")));
        EXPECT_EQ(keywords.IsEnabled(GetShaderKeywordIndex("DIRLIGHTMAP_ON")), directional);
        EXPECT_EQ(keywords.IsEnabled(GetShaderKeywordIndex("DIRLIGHTMAP_OFF")), !directional);
    }
    // The vector holds the x and y scale and then the x and y offset. The matrix repeats them,
    // with the x scale 0.5 at (0, 0) and the y offset 0.2 at (1, 3).
    EXPECT_EQ(Builtin("orvex_LightmapST").y, 0.25f);
    int matrix = -1;
    ASSERT_TRUE(LookupBuiltinMatrixParam("orvex_LightmapMatrix", matrix));
    const Matrix4x4f& m = GetGfxDevice()->GetBuiltinParamValues().GetMatrix(matrix);
    EXPECT_EQ(m.Get(0, 0), 0.5f);
    EXPECT_EQ(m.Get(1, 3), 0.2f);
    // Keywords are global, so lightmapping left on would carry over into whatever is drawn next.
    GlobalShaderKeywords().Reset();
    DestroySingleObject(settings);
    CleanupBuiltinTextures();
    std::vector<int> textures;
    Object::FindAllDerivedObjects(kTextureClassID, &textures, false);
    // The list holds ids and not pointers, so a texture that has gone by the time its turn comes
    // is found as null and skipped.
    for (int id : textures)
    {
        if (Object* texture = InstanceIDToObjectNoLoad(id))
            DestroySingleObject(texture);
    }
}

TEST_F(LightingFrameTest, AnAddedLevelsLightmapsJoinTheSceneAndLightItsObjects)
{
    InitializeBuiltinTextures();
    Camera& camera = MakeTopCamera();
    LightmapSettings* current = ProduceObject<LightmapSettings>(kMemManager);
    LightmapData dark;
    dark.m_Lightmap = GetBlackTexture();
    current->SetLightmaps({dark});
    // The merge below is handed just the queue, so the current settings must be in the context
    // before it runs.
    SetManagerPtrInContext(kLightmapSettingsManager, current);

    // The added level: its own settings with one white lightmap, and a quad baked into it.
    LightmapSettings* loaded = ProduceObject<LightmapSettings>(kMemManager);
    LightmapData bright;
    bright.m_Lightmap = GetWhiteTexture();
    loaded->SetLightmaps({bright});
    loaded->SetLightmapsMode(kLightmapsSingle);
    MakeGround();
    // MakeGround appends its object to the list, so back() is the quad just made.
    auto& renderer = *m_Objects.back()->QueryComponent<MeshRenderer>();
    Material* baked = ProduceObject<Material>(kMemShader);
    baked->Reset();
    baked->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // Outputs the lightmap texel with no lighting of its own, so the pixel read at the end tells
    // which lightmap was bound.
    baked->SetShader(MakeShader(R"(Shader "Test/Lightmapped" { SubShader { Pass {
  ZTest Always Cull Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D orvex_Lightmap;
void main() { gl_FragColor = texture2D(orvex_Lightmap, vec2(0.5, 0.5)); }
#endif
" } } } } Fallback Off })"));
    renderer.SetMaterial(baked, 0);
    // Index 0 refers to the added level's own list. The current scene already holds one lightmap,
    // so the merge has to turn it into 0 + 1 = 1.
    renderer.SetLightmapIndex(0);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*loaded);
    queue.Add(renderer);

    engine_test::ConsoleCapture console;
    MergeAdditiveLightmaps(queue);
    EXPECT_TRUE(console.Contains("The loaded level has a different lightmaps mode than the current one. Current: "
                                 "Dual Lightmaps. Loaded: Single Lightmaps. Will use: Dual Lightmaps."));
    EXPECT_EQ(2u, current->GetLightmaps().size());
    EXPECT_EQ(1, renderer.GetLightmapIndex());
    EXPECT_EQ(kLightmapsDual, current->GetLightmapsMode());
    RenderFrameCameras();
    // White sums to 765 and the current scene's black lightmap to 0, so an index left at 0 would
    // fail by a wide margin.
    EXPECT_GE(Brightness(PixelAt(camera, Vector3f(0, 0, 0))), 3 * 250) << "lit by its own white lightmap";

    SetManagerPtrInContext(kLightmapSettingsManager, nullptr);
    DestroySingleObject(current);
    GlobalShaderKeywords().Reset();
    CleanupBuiltinTextures();
    std::vector<int> textures;
    Object::FindAllDerivedObjects(kTextureClassID, &textures, false);
    for (int id : textures)
    {
        if (Object* texture = InstanceIDToObjectNoLoad(id))
            DestroySingleObject(texture);
    }
}

// Soft shadows need the OpenGL ES 3.0 device: they are collected on screen and blurred.
class SoftShadowFrameTest : public LightingFrameTest
{
protected:
    int ApiVersion() const override { return 3; }

    void SetUp() override
    {
        LightingFrameTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked before going on.
        if (HasFatalFailure())
            return;
        for (const char* file : {"Internal-ShadowScreenBlur.shader", "Internal-ShadowScreenBlurRotated.shader"})
            ASSERT_NE(MakeContentShader(file), nullptr);
    }

    // Brightness along the ground across the shadow's far edge.
    std::vector<int> EdgeProfile(Camera& camera)
    {
        // The far edge of the shadow lies at x = 0.5 + 1.5 = 2, so the samples cross from shade
        // into light in steps of 0.05.
        std::vector<int> profile;
        for (float x = 1.6f; x <= 2.6f; x += 0.05f)
            profile.push_back(Brightness(PixelAt(camera, Vector3f(x, 0, 0))));
        return profile;
    }

    // Looks for a value strictly between a tenth and nine tenths of the lit one, which for 270
    // means 28 to 242. Values close to black or to full light do not count, so rounding is not
    // taken for blur.
    static bool HasPartialShade(const std::vector<int>& profile, int lit)
    {
        for (int value : profile)
        {
            if (value > lit / 10 && value < lit * 9 / 10)
                return true;
        }
        return false;
    }
};

TEST_F(SoftShadowFrameTest, SoftShadowsPassThroughTheScreenSpaceBlur)
{
    Camera& camera = MakeTopCamera();
    MakeGround();
    MakeBox("cube", Vector3f(0, 1, 0), MakeLitMaterial(0.5f));
    Light& sun = MakeSun(Vector3f(45, 90, 0), kShadowsHard);

    RenderFrameCameras();
    const int lit = Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0)));
    const std::vector<int> hard = EdgeProfile(camera);
    EXPECT_FALSE(HasPartialShade(hard, lit)) << "hard shadows have a sharp edge";

    // This is a copy, so the light changes only with SetShadowSettings. The rest of the scene
    // stays as it was, and the two edge profiles differ through the shadow settings alone.
    ShadowSettings soft = sun.GetShadowSettings();
    soft.m_Type = kShadowsSoft;
    soft.m_Softness = 2.0f;
    sun.SetShadowSettings(soft);
    RenderFrameCameras();

    // At 0.8 inside the edge the ground must still be dark, and far outside it must keep the exact
    // value of the hard frame, so the blur may not spread over the whole picture.
    EXPECT_LT(Brightness(PixelAt(camera, Vector3f(1.2f, 0, 0))), lit / 2);
    EXPECT_EQ(Brightness(PixelAt(camera, Vector3f(-2.0f, 0, 0))), lit);
    EXPECT_TRUE(HasPartialShade(EdgeProfile(camera), lit)) << "the blur softens the edge";
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // The textures used for the blur have to be handed back as well, or the two counts would
    // differ.
    EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
}

} // namespace
