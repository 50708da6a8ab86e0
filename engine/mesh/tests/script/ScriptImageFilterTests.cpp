// Script components with "OnRenderImage" as the image filters of the camera
// on their game object, drawing a real frame. The script runtime starts once
// per process, so this executable has its own main.

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace Orvex
{
namespace
{
using namespace render_test;
using Pixel = std::vector<int>;

// The index, counted from 0, of "ImageFilterScripts.dll" in the list that main passes to
// SetAssemblyNames; the empty name there fills slot 1. Reordering that list without changing this
// value makes FilterClass search the wrong image.
constexpr int kTestScriptsAssembly = 2;

// Replaced by SetUp before each test. InvertProbe is a plain function called from script and has
// no access to the fixture, so it reads the material here.
Material* g_InvertMaterial = nullptr;
std::vector<std::pair<RenderTexture*, RenderTexture*>> g_Inverted;

// FilterTests.Probe::Invert: the native textures behind the script's arguments.
void InvertProbe(ScriptingObjectPtr source, ScriptingObjectPtr destination)
{
    RenderTexture* from = ScriptingObjectToObject<RenderTexture>(source);
    RenderTexture* to = ScriptingObjectToObject<RenderTexture>(destination);
    g_Inverted.push_back({from, to});
    Graphics::BlitMaterial(from, to, g_InvertMaterial, -1, true);
}

ScriptingClassPtr FilterClass(const char* name)
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(kTestScriptsAssembly), "FilterTests", name);
}

// Tests compare the result with the entries of one frame even after drawing several, so they count
// on Take emptying the log as it returns it.
std::string TakeFilterLog()
{
    ScriptingInvocation invocation(FilterClass("FilterLog"), "Take");
    return ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(invocation.Invoke()));
}

// Lets each channel be off by 2: for an expected 255, 253 passes and 252 does not. The loop runs
// over the expected channels, so actual must hold at least as many.
void ExpectNear(const Pixel& actual, const Pixel& expected)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LE(std::abs(actual[i] - expected[i]), 2) << "channel " << i;
}

// Tests put scripts on objects with AddScript, draw with RenderFrame, then check the log the
// scripts wrote and, where the colour matters, the pixel at the centre.
class ScriptImageFilterTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_NE(MakeContentShader("Internal-BlitCopy.shader"), nullptr);
        // Inverts the colour and forces alpha to 1: the camera's blue (0, 0, 1) becomes (1, 1, 0),
        // read back as 255, 255, 0, 255.
        g_InvertMaterial = MakeFilterMaterial("Test/Invert", "vec4(1.0 - c.rgb, 1.0)");
        g_Inverted.clear();
        // The script runtime outlives each test, so entries left by an earlier one are thrown away
        // here.
        TakeFilterLog();
    }

    // A script component of the test class, added to the game object's managers.
    MonoBehaviour& AddScript(GameObject& gameObject, const char* className)
    {
        MonoBehaviour* behaviour = ProduceObject<MonoBehaviour>();
        behaviour->Reset();
        // The class is set before AddComponentInternal, so the component already has its script
        // when it joins the object; tests look for the filter right after this helper returns.
        behaviour->SetScriptClass(FilterClass(className), nullptr);
        gameObject.AddComponentInternal(*behaviour);
        // This has to be an EXPECT: a gtest ASSERT returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(behaviour->IsInstanceAlive()) << className;
        return *behaviour;
    }

    // The screen is red before the frame: a camera that draws into a filter texture leaves it so.
    void RenderFrame()
    {
        // Clear works on the current target, so the screen is selected first; otherwise a target
        // left active by earlier drawing would be cleared instead.
        RenderTexture::SetActive(nullptr);
        GetGfxDevice()->Clear(kGfxClearAll, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
        RenderFrameCameras();
    }
};

TEST_F(ScriptImageFilterTest, ScriptsFilterTheCameraImageInComponentOrder)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    GameObject& gameObject = camera.GetGameObject();
    AddScript(gameObject, "InvertFilter");
    AddScript(gameObject, "CopyFilter");
    ASSERT_EQ(camera.GetImageFilters().GetNormal().size(), 2u);

    RenderFrame();

    // The camera clears to blue; inverted that is yellow, copied to the screen.
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{255, 255, 0, 255});
    // The first filter writes to an intermediate texture and the last one to the screen, which is
    // why the destinations of the two entries differ.
    EXPECT_EQ(TakeFilterLog(), "invert texture>texture;copy texture>screen;");
    ASSERT_EQ(g_Inverted.size(), 1u);
    EXPECT_NE(g_Inverted[0].first, nullptr);
    EXPECT_NE(g_Inverted[0].second, nullptr);
    EXPECT_NE(g_Inverted[0].first, g_Inverted[0].second);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // Equal counts mean that the temporary textures created for the chain are all back in the pool
    // once the frame has ended.
    EXPECT_EQ(pool->GetFreeCount(), pool->GetCreatedCount());
}

// The logging behaviour sits on an object without a camera, yet it is expected once per camera:
// two cameras give two object entries in one frame, and none while it is disabled.
TEST_F(ScriptImageFilterTest, OnRenderObjectRunsAfterEachCamerasSceneWhileEnabled)
{
    Camera& first = MakeCamera("first", Vector3f(0, 0, -3), 0);
    Camera& second = MakeCamera("second", Vector3f(0, 0, -3), 1);
    AddScript(first.GetGameObject(), "PostRenderLog");
    AddScript(second.GetGameObject(), "PostRenderLog");
    GameObject& elsewhere = engine_test::NewGameObject("elsewhere");
    m_Objects.push_back(&elsewhere);
    MonoBehaviour& logger = AddScript(elsewhere, "RenderObjectLog");

    RenderFrame();
    // Each camera's scene, its OnPostRender, then the OnRenderObject behaviours.
    EXPECT_EQ(TakeFilterLog(), "post screen>screen;object screen>screen;post screen>screen;object screen>screen;");

    logger.SetEnabled(false);
    RenderFrame();
    EXPECT_EQ(TakeFilterLog(), "post screen>screen;post screen>screen;");
    logger.SetEnabled(true);
    RenderFrame();
    EXPECT_EQ(TakeFilterLog(), "post screen>screen;object screen>screen;post screen>screen;object screen>screen;");
}

// Blue means the camera's image reached the screen unfiltered, yellow that the inversion ran. The
// filter list is checked before the next frame is drawn, so a script has to leave it at the moment
// of disabling or destruction, not during drawing.
TEST_F(ScriptImageFilterTest, ADisabledOrDestroyedScriptLeavesTheCameraFilters)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MonoBehaviour& invert = AddScript(camera.GetGameObject(), "InvertFilter");

    invert.SetEnabled(false);
    EXPECT_FALSE(camera.GetImageFilters().HasFilters());
    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{0, 0, 255, 255});
    EXPECT_EQ(TakeFilterLog(), "");

    invert.SetEnabled(true);
    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{255, 255, 0, 255});
    // A lone filter is both first and last in the chain, so it writes directly to the screen.
    EXPECT_EQ(TakeFilterLog(), "invert texture>screen;");

    DestroyObjectHighLevel(&invert);
    EXPECT_FALSE(camera.GetImageFilters().HasFilters());
    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{0, 0, 255, 255});
    EXPECT_EQ(TakeFilterLog(), "");
}

// OneShotFilter leaves the list while the chain is still running. The yellow pixel shows that the
// next filter was neither skipped nor run twice, since a second inversion would give blue again.
TEST_F(ScriptImageFilterTest, AFilterThatSwitchesItselfOffMidChainLeavesTheRestRunning)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    AddScript(camera.GetGameObject(), "OneShotFilter");
    AddScript(camera.GetGameObject(), "InvertFilter");

    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{255, 255, 0, 255});
    EXPECT_EQ(TakeFilterLog(), "once texture>texture;invert texture>screen;");
    ASSERT_EQ(camera.GetImageFilters().GetNormal().size(), 1u);

    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{255, 255, 0, 255});
    EXPECT_EQ(TakeFilterLog(), "invert texture>screen;");
}

// Takes each condition alone: a script with the method but no camera, then a camera whose script
// lacks the method.
TEST_F(ScriptImageFilterTest, OnlyAScriptWithTheMethodBesideACameraBecomesAFilter)
{
    GameObject& plain = engine_test::NewGameObject("no camera");
    m_Objects.push_back(&plain);
    AddScript(plain, "InvertFilter");
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    AddScript(camera.GetGameObject(), "NoFilter");
    EXPECT_FALSE(camera.GetImageFilters().HasFilters());

    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{0, 0, 255, 255});
    EXPECT_EQ(TakeFilterLog(), "");
}

// The two scripts land in separate lists, and the log shows the opaque one running first. Both
// pass the colour through, so the pixel stays blue.
TEST_F(ScriptImageFilterTest, TheMethodAttributesMakeAnOpaqueFilterThatTransformsToLowRange)
{
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    MonoBehaviour& marked = AddScript(camera.GetGameObject(), "MarkedFilter");
    AddScript(camera.GetGameObject(), "CopyFilter");

    const ImageFilters& filters = camera.GetImageFilters();
    ASSERT_EQ(filters.GetOpaque().size(), 1u);
    EXPECT_EQ(filters.GetOpaque()[0].object, &marked);
    EXPECT_TRUE(filters.GetOpaque()[0].transformsToLDR);
    ASSERT_EQ(filters.GetNormal().size(), 1u);
    EXPECT_FALSE(filters.GetNormal()[0].transformsToLDR);

    RenderFrame();
    ExpectNear(ReadPixel(kSize / 2, kSize / 2), Pixel{0, 0, 255, 255});
    EXPECT_EQ(TakeFilterLog(), "marked texture>texture;copy texture>screen;");
}

} // namespace

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no scripts, so it ends before the runtime starts and works even
    // where that start would fail.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
                      &render_test::RegisterRenderTestClasses, &RegisterPlayerClassCallbacks});

    const engine_test::ScopedDataHome home;
    const std::string dataFolder = home.Path() + "/Data";
    const std::string managedFolder = dataFolder + "/Managed";
    if (!engine_test::CopyAssemblies(managedFolder, {{ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                                     {ORVEX_TEST_SCRIPTS_ASSEMBLY, "ImageFilterScripts.dll"}}))
        return 1;
    if (!InitializeScriptRuntime({managedFolder}, managedFolder))
    {
        std::fprintf(stderr, "the script runtime did not start\n");
        return 1;
    }
    // The render module's internal calls (Graphics.Blit) join when each test starts the module.
    mono_add_internal_call("FilterTests.Probe::Invert", reinterpret_cast<const void*>(&InvertProbe));
    MonoManager* manager = ProduceObject<MonoManager>();
    manager->SetAssemblyNames({"OrvexEngine.dll", "", "ImageFilterScripts.dll"});
    SetWorkingDirectory(dataFolder);
    manager->AwakeAfterLoad(kAwakeDefault);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();

    // No runtime shutdown: it waits for the runtime's threads; the process ends here.
    return RUN_ALL_TESTS();
}
