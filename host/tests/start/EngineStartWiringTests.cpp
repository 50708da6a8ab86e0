// The player's engine start joins the modules together: after it, delayed
// calls run on game time, unreferenced assets are collected by the streaming
// side's collection step, and the script runtime answers the engine's
// component rules. The script runtime starts once per process, so these run
// in an executable of their own.

#include "engine/base/TimeSinceStartup.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/PrimitiveObjects.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "engine/text/FontTextureDevice.h"
#include "host/display/DisplaySurface.h"
#include "host/display/EngineHostInterface.h"
#include "host/display/LowerResBlitTexture.h"
#include "tests/support/playerstart/StartedPlayer.h"

#include <GLES3/gl3.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// A run-time asset that nothing refers to unless a test keeps it.
class StartTestAsset : public NamedObject
{
    ORVEX_OBJECT_CLASS(StartTestAsset, NamedObject, 227)
public:
    StartTestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(StartTestAsset)
ORVEX_IMPLEMENT_CLASS(StartTestAsset)

namespace
{

// Registered before the engine start registers the player's classes.
const bool kAssetRegistered = (RegisterClassWithCallbacks<StartTestAsset>(), true);

double& g_Clock = host_test::StartedPlayer::clock;

// The player's start as the application delegate runs it, on a headless surface.
class StartedPlayerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(kAssetRegistered);
        std::string error;
        ASSERT_TRUE(m_Player.Start(ORVEX_PLAYER_APPLICATION_FOLDER, 96, 64, &error)) << error;
    }

    void TearDown() override
    {
        m_Player.Stop();
        EXPECT_TRUE(IsFontTextureCPUSide()) << "the device's glyph upload went with the device";
        // A second start in this process would find no registration of the first.
        for (int i = 0; i < kGlobalCallbackArrayCount; ++i)
            EXPECT_EQ(GetGlobalCallbackArrays()[i].Count(), 0) << "callback array " << i;
    }

private:
    host_test::StartedPlayer m_Player;
};

const auto* const kStartedPlayer = ::testing::AddGlobalTestEnvironment(new StartedPlayerEnvironment);

std::vector<double> g_FiredAt;

void RecordGameTime(Object*, void*)
{
    g_FiredAt.push_back(GetTimeManager()->GetCurTime());
}

// Green in the top left quarter of the rendered frame, red elsewhere.
void DrawQuarterFrame(int width, int height)
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height / 2, width / 2, height / 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    GetGfxDevice()->InvalidateState();
}

TEST(EngineStartWiring, AFrameBelowTheScreenSizeIsDrawnOverTheScreenThroughTheBlitTexture)
{
    ASSERT_NE(host_test::StartedPlayer::surface, nullptr);
    // The device's own back buffer comes back after the surface made here goes.
    GfxDevice& device = *GetGfxDevice();
    RenderSurfaceBase* const color = device.GetBackBufferColorSurface();
    RenderSurfaceBase* const depth = device.GetBackBufferDepthSurface();
    struct Restore
    {
        GfxDevice& device;
        RenderSurfaceBase* color;
        RenderSurfaceBase* depth;
        ~Restore()
        {
            device.SetBackBufferColorSurface(color);
            device.SetBackBufferDepthSurface(depth);
            device.SetBackBufferActive();
        }
    } restore{device, color, depth};
    auto owned = std::make_unique<DisplaySurface>(*host_test::StartedPlayer::surface);
    DisplaySurface* surface = owned.get();
    const int api = surface->Drawable().ApiVersion();
    surface->Configure({48, 32, 0, true}, api);
    if (surface->TargetWidth() != 48)
        GTEST_FAIL() << "cannot run here: the OpenGL ES 2.0 surface renders at the drawable's size";
    ASSERT_TRUE(CanBlitTargetToBackBuffer());
    surface->SetAsBackBuffer();
    DrawQuarterFrame(48, 32);
    ASSERT_TRUE(surface->Present());

    LowerResBlitTexture& blit = GetLowerResBlitTexture();
    EXPECT_EQ(blit.GetDataWidth(), 48);
    EXPECT_EQ(blit.GetDataHeight(), 32);
    EXPECT_FLOAT_EQ(blit.GetTexelSizeX(), 1.0f / 48.0f);
    EXPECT_NE(GetGfxDevice()->GetNativeTextureID(blit.GetTextureID()), 0u);
    EXPECT_EQ(blit.GetHideFlags(), 13);

    // The whole screen (96 x 64), top row first: green top left, red elsewhere.
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(surface->ReadSystemPixels(pixels));
    const auto at = [&](int x, int y)
    {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * 96 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(10, 10), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(at(80, 10), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(10, 50), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(95, 63), (std::vector<int>{255, 0, 0}));
}

TEST(EngineStartWiring, DelayedCallsFireAtTheirGameTime)
{
    TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    // Past the first frames' fixed pause steps, onto the real clock.
    for (int i = 0; i < 3; ++i)
    {
        g_Clock += 0.1;
        ASSERT_TRUE(PlayerLoop());
    }
    const double start = time->GetCurTime();
    g_FiredAt.clear();
    CallDelayed(&RecordGameTime, time, 0.5f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);

    std::vector<double> frameTimes;
    for (int i = 0; i < 10; ++i)
    {
        g_Clock += 0.1;
        ASSERT_TRUE(PlayerLoop());
        frameTimes.push_back(time->GetCurTime());
    }
    ASSERT_EQ(g_FiredAt.size(), 1u);
    // The first frame whose game time is due runs the call; none before it.
    EXPECT_GE(g_FiredAt[0] - start, 0.5 - 1e-4);
    for (double frameTime : frameTimes)
    {
        if (frameTime < g_FiredAt[0])
        {
            EXPECT_LT(frameTime - start, 0.5 + 1e-4);
        }
    }
    EXPECT_LT(g_FiredAt[0] - start, 0.6 + 1e-3);
}

TEST(EngineStartWiring, UnusedAssetsAreCollected)
{
    StartTestAsset* unused = ProduceObject<StartTestAsset>();
    StartTestAsset* kept = ProduceObject<StartTestAsset>();
    kept->SetHideFlags(kHideFlagDontUnload);
    const int unusedID = unused->GetInstanceID();
    const int keptID = kept->GetInstanceID();

    // Queued as scripts queue it; the frame's preload update runs it.
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation();
    for (int frame = 0; frame < 100 && !operation->IsDone(); ++frame)
    {
        g_Clock += 0.02;
        ASSERT_TRUE(PlayerLoop());
    }
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_EQ(InstanceIDToObjectNoLoad(unusedID), nullptr);
    EXPECT_EQ(InstanceIDToObjectNoLoad(keptID), kept);
    DestroySingleObject(kept);
    // A level's load collects the whole script heap after the unused assets.
    EXPECT_EQ(GetScriptHeapCollector(), &CollectWholeScriptHeap);
}

// A replacing level load's clean-up has each module's step, and the render
// textures' step lets go of a temporary one the scene before released.
TEST(EngineStartWiring, EveryStepOfALevelLoadsCleanUpIsFilledIn)
{
    const StreamingHostHooks& hooks = GetStreamingHostHooks();
    EXPECT_NE(hooks.clearTextMeshCache, nullptr);
    EXPECT_NE(hooks.invalidateDeviceState, nullptr);
    EXPECT_NE(hooks.updateParticles, nullptr);
    EXPECT_NE(hooks.reapplyQualityLevel, nullptr);
    ASSERT_NE(hooks.collectUnusedTemporaryRenderTextures, nullptr);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    ASSERT_NE(pool, nullptr);
    RenderTexture* texture = pool->GetTemporary(64, 32, 2, kRTFormatARGB32, 0, 1, 1);
    ASSERT_NE(texture, nullptr);
    const int id = texture->GetInstanceID();
    pool->Release(texture);
    hooks.collectUnusedTemporaryRenderTextures();
    EXPECT_EQ(InstanceIDToObjectNoLoad(id), nullptr);
}

TEST(EngineStartWiring, ScriptRuntimeAnswersTheComponentRules)
{
    const ScriptComponentHooks& rules = GetScriptComponentHooks();
    ASSERT_NE(rules.getClassForClassID, nullptr);
    // Engine classes map to their nearest managed class.
    ScriptClassHandle component = rules.getClassForClassID(kComponentClassID);
    ScriptClassHandle transform = rules.getClassForClassID(kTransformClassID);
    ScriptClassHandle object = rules.getClassForClassID(kObjectClassID);
    ASSERT_NE(component, nullptr);
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(GetScriptClassName(component), "Component");
    EXPECT_STREQ(rules.getClassNamespace(component), "OrvexEngine");
    EXPECT_TRUE(ScriptClassIsSubclassOf(transform, component));
    EXPECT_TRUE(ScriptClassIsSubclassOf(component, object));
    EXPECT_FALSE(ScriptClassIsSubclassOf(object, component));
}

// The data build compiles the player's assemblies and the class library ahead
// of time; the player runs that code rather than compiling it again.
TEST(EngineStartWiring, ScriptsRunTheCodeCompiledWhenTheDataWasBuilt)
{
    MonoManager& scripts = GetMonoManager();
    ASSERT_GT(scripts.GetAssemblyCount(), 0);
    ScriptingClassPtr engineClass = mono_class_from_name(scripts.GetAssemblyImage(0), "OrvexEngine", "Vector3");
    ScriptingClassPtr libraryClass = mono_class_from_name(mono_get_corlib(), "System", "Math");
    ASSERT_NE(engineClass, nullptr);
    ASSERT_NE(libraryClass, nullptr);
    for (MonoMethod* method : {mono_class_get_method_from_name(engineClass, "Dot", 2),
                               mono_class_get_method_from_name(libraryClass, "Clamp", 3)})
    {
        ASSERT_NE(method, nullptr);
        EXPECT_TRUE(IsAheadOfTimeCode(mono_compile_method(method))) << mono_method_get_name(method);
    }
}

// Every primitive finds its mesh among the player's built-in resources.
TEST(EngineStartWiring, PrimitivesShowTheirBuiltinMeshes)
{
    const struct
    {
        int type;
        const char* mesh;
    } kinds[] = {{kPrimitiveSphere, "Sphere"}, {kPrimitiveCapsule, "Capsule"}, {kPrimitiveCylinder, "Cylinder"},
                 {kPrimitiveCube, "Cube"},     {kPrimitivePlane, "Plane"},     {kPrimitiveQuad, "Quad"}};
    for (const auto& kind : kinds)
    {
        GameObject* primitive = CreatePrimitive(kind.type);
        ASSERT_NE(primitive, nullptr) << kind.mesh;
        const auto* filter = static_cast<MeshFilter*>(primitive->QueryComponentDerivedFrom(kMeshFilterClassID));
        ASSERT_NE(filter, nullptr) << kind.mesh;
        const Mesh* mesh = filter->GetSharedMesh();
        ASSERT_NE(mesh, nullptr) << kind.mesh;
        EXPECT_STREQ(mesh->GetName(), kind.mesh);
        EXPECT_GT(mesh->GetVertexCount(), 0u) << kind.mesh;
        EXPECT_GT(mesh->GetIndexCount(), 0u) << kind.mesh;
        DestroyObjectHighLevel(primitive);
    }
}

TEST(EngineStartWiring, DynamicFontGlyphsGoToTheGraphicsDevice)
{
    EXPECT_FALSE(IsFontTextureCPUSide());
}

void CountGraphicsStarts()
{
}

// Left registered: the engine's shutdown clears it (checked after the run).
TEST(EngineStartWiring, ModulesHookEngineEventsThroughTheCallbackArrays)
{
    CallbackArray& graphics = GetGlobalCallbackArrays()[kCallbackGraphicsInitialized];
    ASSERT_TRUE(graphics.Register(&CountGraphicsStarts));
    EXPECT_GE(graphics.Count(), 1);
}

} // namespace

} // namespace Orvex
