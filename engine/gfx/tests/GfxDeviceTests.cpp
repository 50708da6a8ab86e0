/*
 * Exercises the graphics device layer, from the free functions and the statistics object to a live
 * OpenGL ES device. Plain tests at the top need no device; the TEST_P cases run against the one
 * the fixture holds in m_Device. These drive a setter and then read the effect back from the
 * built-in shader values, the captured console text or the recorded GL calls. Device and shader
 * language table are global state, so a test that swaps either has to put a working one back
 * before it ends.
 */
#include "GfxTestContext.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/HostServices.h"
#include "engine/gfx/ShaderLanguageHooks.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <thread>

namespace Orvex
{
namespace
{

using Call = GlCallRecorder;

TEST(GfxDeviceLifetime, NoDeviceBeforeCreationOrAfterAFailedOne)
{
    // An assertion rather than an expectation: with a device already alive, the null checks below
    // would mean nothing, so the test stops here.
    ASSERT_FALSE(IsGfxDevice());
    EXPECT_EQ(nullptr, GetGfxDevice());
    // A refused device type must leave both global pointers null, not pointing at a half-built
    // device.
    EXPECT_FALSE(CreateGraphicsDevice(1));
    EXPECT_EQ(nullptr, GetGfxDevice());
    EXPECT_EQ(nullptr, GetRealGfxDevice());
}

TEST(GfxDeviceStats, ScreenParamsKeepUnsetSizes)
{
    GfxDeviceStats stats;
    // Memory is width * height * (front + samples * (back + depth)) bytes. The defaults give 4096
    // * (4 + 1 * 8) = 49152.
    EXPECT_EQ(64 * 64 * (4 + 1 * (4 + 4)), stats.GetScreenMemory());
    stats.SetScreenParams(100, 50, 2, 3, 4, 4);
    // A -1 keeps the earlier value, so only width and height change here. Back 2, front 3, depth 4
    // and 4 samples survive, giving 200 * (3 + 4 * 6) = 5400 bytes.
    stats.SetScreenParams(10, 20, -1, -1, -1, -1);
    EXPECT_EQ(10, stats.GetScreenParams().width);
    EXPECT_EQ(2, stats.GetScreenParams().backBytesPerPixel);
    EXPECT_EQ(4, stats.GetScreenParams().samples);
    EXPECT_EQ(10 * 20 * (3 + 4 * (2 + 4)), stats.GetScreenMemory());
}

TEST(GfxDeviceStats, PrimitiveCountsByTopology)
{
    EXPECT_EQ(2, GetPrimitiveCount(6, kPrimitiveTriangles));
    EXPECT_EQ(4, GetPrimitiveCount(6, kPrimitiveTriangleStrip));
    // Quads are counted as the triangles they turn into: 8 vertices make 2 quads, hence 4.
    EXPECT_EQ(4, GetPrimitiveCount(8, kPrimitiveQuads));
    EXPECT_EQ(3, GetPrimitiveCount(6, kPrimitiveLines));
    EXPECT_EQ(5, GetPrimitiveCount(6, kPrimitiveLineStrip));
    EXPECT_EQ(6, GetPrimitiveCount(6, kPrimitivePoints));
    // A topology value outside the known ones counts as 0 primitives instead of falling back to
    // triangles.
    EXPECT_EQ(0, GetPrimitiveCount(6, 9));
}

TEST(DeviceProjection, MapsDepthToZeroToW)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 100.0f);
    const Matrix4x4f same = CalculateDeviceProjectionMatrix(projection, true, true);
    EXPECT_TRUE(MatricesNearlyEqual(projection, same, 1e-6f));

    // With the second argument false the matrix is converted: the Y scale changes sign and X is
    // left alone, while depth moves from the -w..w range to 0..w.
    const Matrix4x4f device = CalculateDeviceProjectionMatrix(projection, false, true);
    EXPECT_EQ(-projection[5], device[5]);
    EXPECT_EQ(projection[0], device[0]);
    // A point on the near plane lands at depth 0, one on the far plane at w.
    for (float z : {-1.0f, -100.0f})
    {
        // Multiplies the point (0, 0, z, 1) by the column-major matrix, keeping only the z and w
        // rows. The view looks down negative Z, so the planes at distance 1 and 100 are z = -1 and
        // z = -100.
        const float clipZ = device[2] * 0 + device[6] * 0 + device[10] * z + device[14];
        const float clipW = device[3] * 0 + device[7] * 0 + device[11] * z + device[15];
        EXPECT_NEAR(z == -1.0f ? 0.0f : clipW, clipZ, 1e-3f);
    }
}

class GfxDeviceBaseTest : public GfxDeviceTest
{
protected:
    // The cast is unchecked and holds only while the device under test really is a GfxDeviceGLES.
    GfxDeviceGLES& Gles() { return static_cast<GfxDeviceGLES&>(*m_Device); }
    // Looks the values up through m_Device on every call, so it follows the pointer when a test
    // replaces the device.
    const BuiltinShaderParamValues& Values() { return m_Device->GetBuiltinParamValues(); }
};

TEST_P(GfxDeviceBaseTest, IsCreatedForTheContextVersion)
{
    EXPECT_TRUE(IsGfxDevice());
    EXPECT_TRUE(m_Device->IsThreadable());
    EXPECT_TRUE(m_Device->UsesOpenGLTextureCoords());
    EXPECT_FALSE(m_Device->UsesHalfTexelOffset());
    EXPECT_FALSE(m_Device->IsRecording());
    EXPECT_TRUE(m_Console.Contains(ApiVersion() == 3 ? "Creating OpenGL ES 3.0 graphics device\n"
                                                     : "Creating OpenGLES2.0 graphics device\n"));
    // Ties the test to Mesa's software rasterizer; on another GL renderer this line fails.
    EXPECT_TRUE(m_Console.Contains("Renderer: llvmpipe"));
    EXPECT_TRUE(CheckGPUSupported().empty());
}

TEST_P(GfxDeviceBaseTest, StartsWithLightsPointingDownZAndEverythingElseZero)
{
    // All eight light slots begin with x = 1, more than the four that SetLight accepts. Later
    // tests use that start value to tell an untouched slot from a rewritten one.
    for (int light = 0; light < 8; ++light)
        EXPECT_EQ(1.0f, Values().GetVector(kBuiltinLightPosition0 + light).x);
    EXPECT_EQ(0.0f, Values().GetVector(kBuiltinLightPosition0).y);
    EXPECT_EQ(0.0f, Values().GetVector(kBuiltinLightColor0).x);
    EXPECT_EQ(0.0f, Values().GetVector(63).x); // "_Time"
}

TEST_P(GfxDeviceBaseTest, TextureIdsAreUniqueAcrossThreads)
{
    const TextureID first = m_Device->CreateTextureID();
    EXPECT_GE(first, 11);
    EXPECT_EQ(first + 1, m_Device->CreateTextureID());

    // Each thread writes its own block of 1000 elements, thread 2 filling 2000 to 2999, so the
    // vector needs no lock and only the device's id counter is contended.
    std::vector<TextureID> ids(4000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [this, t, &ids]
            {
                for (int i = 0; i < 1000; ++i)
                    ids[t * 1000 + i] = m_Device->CreateTextureID();
            });
    for (auto& thread : threads)
        thread.join();
    // Sorting puts equal ids side by side, so adjacent_find reaches the end only if all 4000
    // differ. The threads must be joined before this reads the vector.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.end(), std::adjacent_find(ids.begin(), ids.end()));
    const int buffer = m_Device->CreateComputeBufferID();
    EXPECT_GE(buffer, 1);
    EXPECT_EQ(buffer + 1, m_Device->CreateComputeBufferID());
}

TEST_P(GfxDeviceBaseTest, StatisticsAreSavedAndRestoredWithoutTheScreen)
{
    GfxDeviceStats& stats = m_Device->GetFrameStats();
    stats.AddDrawCall(10, 30);
    // Batches have counters of their own: the triangle count checked below is 10, not 20, though
    // 10 is passed here too.
    stats.AddBatch(2, 10, 30);
    m_Device->BeginFrameStats();
    m_Device->EndFrameStats();
    const float frameTime = stats.GetFrameTime();
    m_Device->SaveStats();

    m_Device->ResetFrameStats();
    // Uses numbers unlike the saved ones, so a restored triangle count of 10 cannot be mistaken
    // for this 1.
    stats.AddDrawCall(1, 3);
    stats.SetScreenParams(320, 200, 4, 4, 4, 1);
    m_Device->BeginFrameStats();
    // Restoring happens inside an open frame and must bring back counters and frame time without
    // closing that frame or undoing the new screen size.
    m_Device->RestoreStats();
    EXPECT_EQ(1, stats.GetCounters().drawCalls);
    EXPECT_EQ(10, stats.GetCounters().triangles);
    EXPECT_EQ(1, stats.GetCounters().batches);
    EXPECT_EQ(2, stats.GetCounters().batchedObjects);
    EXPECT_EQ(frameTime, stats.GetFrameTime());
    EXPECT_EQ(320, stats.GetScreenParams().width);
    EXPECT_TRUE(stats.IsInFrame());
}

TEST_P(GfxDeviceBaseTest, BaseAnswersAndRecordingSlots)
{
    const int maximum = GetGraphicsCaps().maxRenderTextureSize;
    EXPECT_TRUE(m_Device->IsRenderTargetSizeSupported(maximum, maximum));
    // Each dimension is checked against the limit by itself; one texel too many in either is
    // enough to refuse.
    EXPECT_FALSE(m_Device->IsRenderTargetSizeSupported(maximum + 1, 1));
    EXPECT_FALSE(m_Device->IsRenderTargetSizeSupported(1, maximum + 1));
    int settings[2] = {};
    m_Device->GetDefaultTextureSettings(settings);
    EXPECT_EQ(1, settings[0]);
    EXPECT_EQ(1, settings[1]);

    // Drops earlier output so that the messages found below can only come from the three calls
    // that follow.
    m_Console.Clear();
    m_Device->RecordSetBlendState();
    m_Device->RecordEnableFog();
    m_Device->SetShadersMainThread();
    EXPECT_TRUE(m_Console.Contains("GfxDevice does not support recording"));
    EXPECT_TRUE(m_Console.Contains("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));

    m_Device->RegisterNativeTexture(4242, 17);
    // An id maps to the GL name registered for it, and an id that was never registered gives 0.
    EXPECT_EQ(17u, m_Device->GetNativeTextureID(4242));
    EXPECT_EQ(0u, m_Device->GetNativeTextureID(4243));
}

// A stand-in for the shader language: what reaches it through the device.
struct LanguageCalls
{
    // The device holds pointers to these elements, so the vector must neither reallocate nor be
    // cleared while a device made with these hooks is alive.
    std::vector<int> liveRecords;
    int destroyedRecords = 0;
    int createdStageCount = -1;
    const void* stages = nullptr;
    const void* sheet = nullptr;
    uintptr_t setHandle = 0;
    uintptr_t deletedHandle = 0;
};
// The hook lambdas capture nothing, so a global is the only place where they can leave what they
// saw.
LanguageCalls g_Language;

ShaderLanguageHooks RecordingLanguage()
{
    ShaderLanguageHooks hooks;
    hooks.createTextureRecord = []() -> void*
    {
        g_Language.liveRecords.push_back(static_cast<int>(g_Language.liveRecords.size()));
        return &g_Language.liveRecords.back(); // reserved: stays where it is
    };
    // Only counts, because the vector owns the records and there is nothing to free.
    hooks.destroyTextureRecord = [](void*) { ++g_Language.destroyedRecords; };
    hooks.createTextureCombiners = [](int count, const void* stages, const void* sheet, bool, bool) -> uintptr_t
    {
        g_Language.createdStageCount = count;
        g_Language.stages = stages;
        g_Language.sheet = sheet;
        return 77;
    };
    hooks.setTextureCombiners = [](uintptr_t handle, const void* sheet)
    {
        g_Language.setHandle = handle;
        g_Language.sheet = sheet;
    };
    // Takes the handle by reference and zeroes it, which is how the caller's variable ends up 0
    // after the delete.
    hooks.deleteTextureCombiners = [](uintptr_t& handle)
    {
        g_Language.deletedHandle = handle;
        handle = 0;
    };
    return hooks;
}

TEST_P(GfxDeviceBaseTest, CombinersAndBuiltinTextureRecordsAreTheLanguages)
{
    // Made before the table is filled: no records, and no combiners.
    for (int i = 0; i < kBuiltinTextureCount; ++i)
        EXPECT_EQ(m_Device->GetBuiltinTextureRecord(i), nullptr);
    uintptr_t none = m_Device->CreateTextureCombiners(1, nullptr, nullptr, false, false);
    EXPECT_EQ(none, 0u);

    const ShaderLanguageHooks saved = GetShaderLanguageHooks();
    GetShaderLanguageHooks() = RecordingLanguage();
    g_Language = LanguageCalls{};
    // Must come after the assignment above, which replaces the vector and its capacity, and before
    // the device is created, since creation already asks for the records.
    g_Language.liveRecords.reserve(kBuiltinTextureCount);
    // Records are requested while a device is being created, so the filled table takes effect only
    // for a new device.
    DestroyGraphicsDevice();
    ASSERT_TRUE(CreateGraphicsDevice(GetParam()));
    // The fixture's old pointer died with the destroyed device and must be replaced before its
    // next use.
    m_Device = GetGfxDevice();

    // One empty record per built-in texture name, and none outside them.
    EXPECT_EQ(g_Language.liveRecords.size(), static_cast<size_t>(kBuiltinTextureCount));
    for (int i = 0; i < kBuiltinTextureCount; ++i)
        EXPECT_NE(m_Device->GetBuiltinTextureRecord(i), nullptr) << i;
    EXPECT_EQ(m_Device->GetBuiltinTextureRecord(-1), nullptr);
    EXPECT_EQ(m_Device->GetBuiltinTextureRecord(kBuiltinTextureCount), nullptr);

    // The device hands the language's records on untouched.
    const int stages[2] = {1, 2};
    const int sheet = 3;
    uintptr_t combiners = m_Device->CreateTextureCombiners(2, stages, &sheet, true, false);
    EXPECT_EQ(combiners, 77u);
    EXPECT_EQ(g_Language.createdStageCount, 2);
    // Compares addresses, not contents: the stages must reach the hook as the very pointer the
    // caller passed.
    EXPECT_EQ(g_Language.stages, stages);
    m_Device->SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(g_Language.setHandle, 77u);
    EXPECT_EQ(g_Language.sheet, &sheet);
    m_Device->DeleteTextureCombiners(combiners);
    EXPECT_EQ(g_Language.deletedHandle, 77u);
    EXPECT_EQ(combiners, 0u);

    // The records go with the device, also when the table was emptied meanwhile.
    GetShaderLanguageHooks() = saved;
    // The table no longer holds the recording hooks here, yet every record must still reach the
    // destroy hook that was in place when the device was made.
    DestroyGraphicsDevice();
    EXPECT_EQ(g_Language.destroyedRecords, kBuiltinTextureCount);
    // Leaves the fixture with a live device, built under the original table, in place of the one
    // just destroyed.
    ASSERT_TRUE(CreateGraphicsDevice(GetParam()));
    m_Device = GetGfxDevice();
}

TEST_P(GfxDeviceBaseTest, ViewChangesResetTheWorldMatrix)
{
    Matrix4x4f world;
    world.SetIdentity();
    world[12] = 5.0f;
    m_Device->SetWorldMatrix(world);
    Matrix4x4f view;
    view.SetIdentity();
    view[13] = 2.0f;
    // Setting the view puts the world matrix back to identity, so the x offset of 5 is gone and
    // only the view's y offset of 2 remains. Callers must therefore set the view first and the
    // world matrix after it.
    m_Device->SetViewMatrix(view);
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_EQ(0.0f, worldView[12]);
    EXPECT_EQ(2.0f, worldView[13]);
    EXPECT_EQ(2.0f, Values().GetMatrix(kBuiltinMatrixViewProjection)[13]);

    m_Device->SetWorldMatrixAndType(world, 4 | 1);
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_EQ(5.0f, worldView[12]);
    // The type passed is 4 | 1 = 5 but the mode read back is 1, so the 4 does not show up in the
    // normalization mode.
    EXPECT_EQ(1, Gles().GetNormalizationMode());
}

TEST_P(GfxDeviceBaseTest, MaterialLightsAndFogBecomeBuiltins)
{
    const ColorRGBAf white = {1, 1, 1, 0.5f};
    const ColorRGBAf grey = {0.5f, 0.5f, 0.5f, 0.25f};
    m_Device->SetFFLighting(true, false, 0);
    m_Device->SetMaterial(grey, white, grey, grey, 2.0f);
    GfxFogParams fog;
    fog.mode = kFogLinear;
    // Equal start and end leave a linear range of zero length. The z and w parameters must then
    // come out as 0, not as the result of a division by zero.
    fog.start = fog.end = 10.0f;
    fog.density = 2.0f;
    m_Device->EnableFog(fog);
    // Material and fog are read from the built-in values only after this call, so a changed
    // material needs another one before it is checked.
    m_Device->BeforeDrawCall(false);
    // Shininess is limited to 0..1 and scaled by 128: 2.0 gives 128 rather than 256, and the -1.0
    // further down gives 0.
    EXPECT_EQ(128.0f, Values().GetVector(kBuiltinFrontMaterialShininess).x);
    EXPECT_EQ(1.0f, Values().GetVector(kBuiltinFrontMaterialAmbient).w) << "alpha is forced to 1";
    EXPECT_EQ(0.5f, Values().GetVector(kBuiltinFrontMaterialDiffuse).w);
    const Vector4f fogParams = Values().GetVector(kBuiltinFogParams);
    EXPECT_FLOAT_EQ(2.0f * 1.2011224f, fogParams.x);
    EXPECT_FLOAT_EQ(2.0f * 1.442695f, fogParams.y);
    EXPECT_EQ(0.0f, fogParams.z);
    EXPECT_EQ(0.0f, fogParams.w);

    m_Device->SetMaterial(grey, white, grey, grey, -1.0f);
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ(0.0f, Values().GetVector(kBuiltinFrontMaterialShininess).x);
    m_Device->DisableFog();
    EXPECT_EQ(kFogDisabled, m_Device->GetFogParams().mode);
    EXPECT_EQ(0.0f, m_Device->GetFogParams().density);
}

TEST_P(GfxDeviceBaseTest, LightsAreStoredInViewSpace)
{
    GfxVertexLight spot{};
    spot.position.x = 1.0f;
    spot.spotDirection.z = 1.0f;
    spot.color.r = 0.75f;
    spot.range = 3.0f;
    spot.quadAtten = 0.5f;
    spot.spotAngle = 60.0f;
    spot.type = kLightSpot;
    Matrix4x4f view;
    view.SetIdentity();
    view[12] = 10.0f;
    // The view has to be set before the light, because SetLight transforms the position with the
    // view current at that moment: 1 + 10 = 11.
    m_Device->SetViewMatrix(view);
    m_Device->SetLight(1, spot);
    const Vector4f position = Values().GetVector(kBuiltinLightPosition0 + 1);
    EXPECT_EQ(11.0f, position.x);
    EXPECT_EQ(1.0f, position.w);
    EXPECT_EQ(-1.0f, Values().GetVector(kBuiltinSpotDirection0 + 1).z);
    const Vector4f atten = Values().GetVector(kBuiltinLightAtten0 + 1);
    const float cos30 = std::cos(static_cast<float>(M_PI) / 6.0f);
    const float cos15 = std::cos(static_cast<float>(M_PI) / 12.0f);
    EXPECT_FLOAT_EQ(cos30, atten.x);
    // Both cosines come from the 60 degree cone: cos 30 is 0.866 and cos 15 is 0.966, so the
    // falloff scale is 1 / 0.0999, about 10. The w component is the squared range, 3 * 3 = 9.
    EXPECT_NEAR(1.0f / (cos15 - cos30), atten.y, 1e-3f);
    EXPECT_EQ(9.0f, atten.w);

    GfxVertexLight sun{};
    sun.position.y = 1.0f;
    sun.type = kLightDirectional;
    m_Device->SetLight(0, sun);
    // A directional light stores its negated direction with w = 0, so the view's translation has
    // no effect on it.
    EXPECT_EQ(-1.0f, Values().GetVector(kBuiltinLightPosition0).y);
    EXPECT_EQ(0.0f, Values().GetVector(kBuiltinLightPosition0).w);
    EXPECT_EQ(-1.0f, Values().GetVector(kBuiltinLightAtten0).x);

    m_Device->SetLight(5, sun); // beyond the four vertex lights: ignored
    EXPECT_EQ(1.0f, Values().GetVector(kBuiltinLightPosition0 + 5).x);

    // Switches off light 2 and those after it while light 1 keeps its colour. The slots started
    // with x = 1, so x = 0 and z = 1 prove they were rewritten.
    m_Device->DisableLights(2);
    EXPECT_EQ(0.75f, Values().GetVector(kBuiltinLightColor0 + 1).x);
    for (int light : {2, 3})
    {
        EXPECT_EQ(1.0f, Values().GetVector(kBuiltinLightPosition0 + light).z);
        EXPECT_EQ(0.0f, Values().GetVector(kBuiltinLightPosition0 + light).x);
    }
}

TEST_P(GfxDeviceBaseTest, VolumeTextureParametersGoToTheVolumeTarget)
{
    // The GLES2 core header has no names for the volume target and the third wrap axis, so their
    // values are given here.
    constexpr GLenum kTexture3D = 0x806F;
    constexpr GLenum kWrapR = 0x8072;
    const TextureID texture = m_Device->CreateTextureID();
    GlCallRecorder recorder;
    m_Device->SetTextureParams(texture, kTexDim3D, 1, 1, 0, false);
    if (!GetGraphicsCaps().has3DTexture)
    {
        EXPECT_EQ(0u, recorder.CountOf("TexParameteri")) << "nothing to set on a device without volume textures";
        return;
    }
    for (GLenum name : {GLenum(GL_TEXTURE_MIN_FILTER), GLenum(GL_TEXTURE_MAG_FILTER)})
        EXPECT_TRUE(recorder.Contains(Call::Format("TexParameteri", kTexture3D, name, GL_LINEAR)));
    for (GLenum name : {GLenum(GL_TEXTURE_WRAP_S), GLenum(GL_TEXTURE_WRAP_T), kWrapR})
        EXPECT_TRUE(recorder.Contains(Call::Format("TexParameteri", kTexture3D, name, GL_CLAMP_TO_EDGE)));
    EXPECT_FALSE(recorder.Contains(Call::Format("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)));
}

TEST_P(GfxDeviceBaseTest, TextureParametersAndRebinding)
{
    const TextureID texture = m_Device->CreateTextureID();
    GlCallRecorder recorder;
    // Filter 2 with the last argument false still ends in plain GL_LINEAR for minification, not in
    // a mipmap filter.
    m_Device->SetTextureParams(texture, kTexDim2D, 2, 1, 1, false);
    EXPECT_TRUE(recorder.Contains(Call::Format("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)));
    EXPECT_TRUE(recorder.Contains(Call::Format("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)));
    EXPECT_TRUE(recorder.Contains(Call::Format("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE)));

    m_Device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    recorder.Clear();
    // Repeating the same binding on the same unit must cost no GL call at all, not even a unit
    // switch.
    m_Device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    EXPECT_TRUE(recorder.Calls().empty());
    m_Device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    // Unit 3 still has this texture, so no bind is needed, but the active unit moves back from 0
    // to 3. That makes two unit switches for a single bind.
    m_Device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    EXPECT_EQ(1u, recorder.CountOf("BindTexture")) << "only unit 0 needed a bind";
    EXPECT_EQ(2u, recorder.CountOf("ActiveTexture"));

    const float eyeLinear[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_Device->SetTextureTransform(3, kTexDim2D, kTexGenEyeLinear, false, eyeLinear);
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGen(3));
    // Without an argument the question covers the units together, so unit 3 alone makes it true.
    EXPECT_TRUE(m_Device->IsPositionRequiredForTexGen());
    EXPECT_FALSE(m_Device->IsNormalRequiredForTexGen(3));
    GLuint name = m_Device->GetNativeTextureID(texture);
    glDeleteTextures(1, &name);
}

ORVEX_GFX_DEVICE_TEST_SUITE(GfxDeviceBaseTest);

} // namespace

} // namespace Orvex
