// Scripts' render and quality settings as the runtime binds them: what the
// fog setters hand the device and where quality level choices are kept.

#include "engine/core/managers/ManagerContext.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/ColorSpace.h"

#include <cstdint>
#include <vector>

// Declared by hand, so these must match the definitions exactly: C linkage carries no parameter
// types, and the linker would not notice a mismatch. Flags travel as unsigned char, modes and
// indices as 32-bit integers, and the colour by pointer.
extern "C" void OrvexEngine_RenderSettings_set_fog(unsigned char value);
extern "C" void OrvexEngine_RenderSettings_set_fogMode(std::int32_t value);
extern "C" void OrvexEngine_RenderSettings_set_fogStartDistance(float value);
extern "C" void OrvexEngine_RenderSettings_set_fogEndDistance(float value);
extern "C" void OrvexEngine_RenderSettings_set_fogDensity(float value);
extern "C" void OrvexEngine_RenderSettings_INTERNAL_set_fogColor(const Orvex::ScriptingColor* value);
extern "C" void OrvexEngine_Screen_set_sleepTimeout(std::int32_t value);
extern "C" void OrvexEngine_QualitySettings_SetQualityLevel(std::int32_t index, unsigned char applyExpensiveChanges);

namespace Orvex::render_test
{
namespace
{
// Reads what the device holds rather than what the settings object stores. An unknown name fails
// the test without ending it and yields a zero vector, so index -1 is never used for a lookup.
Vector4f DeviceVector(const char* name)
{
    int index = -1;
    EXPECT_TRUE(LookupBuiltinVectorParam(name, index)) << name;
    return index >= 0 ? GetGfxDevice()->GetBuiltinParamValues().GetVector(index) : Vector4f(0, 0, 0, 0);
}
} // namespace

using SettingsScriptingTest = RenderFrameTest;

TEST_F(SettingsScriptingTest, FogOffSendsFarNeutralValuesAndColoursAreLinearised)
{
    RenderSettings* settings = ProduceObject<RenderSettings>(kMemManager);
    settings->Reset();
    SetManagerPtrInContext(kRenderSettingsManager, settings);
    OrvexEngine_RenderSettings_set_fogMode(1);
    OrvexEngine_RenderSettings_set_fogStartDistance(5);
    OrvexEngine_RenderSettings_set_fogEndDistance(50);
    OrvexEngine_RenderSettings_set_fogDensity(0.3f);
    OrvexEngine_RenderSettings_set_fog(1);
    EXPECT_EQ(DeviceVector("orvex_FogStart").x, 5.0f);
    EXPECT_EQ(DeviceVector("orvex_FogEnd").x, 50.0f);
    EXPECT_FLOAT_EQ(DeviceVector("orvex_FogDensity").x, 0.3f);

    // Switching fog off replaces the values on the device. With the usual linear formula (end - d)
    // / (end - start), a point 100 away gets (20000 - 100) / 10000 = 1.99, which clamps to no fog.
    OrvexEngine_RenderSettings_set_fog(0);
    EXPECT_EQ(DeviceVector("orvex_FogStart").x, 10000.0f);
    EXPECT_EQ(DeviceVector("orvex_FogEnd").x, 20000.0f);
    EXPECT_EQ(DeviceVector("orvex_FogDensity").x, 0.0f);
    // The settings object keeps its own values while fog is off, which is how the start distance
    // of 5 returns below without being set again.
    EXPECT_EQ(settings->GetFogMode(), 1);

    OrvexEngine_RenderSettings_set_fog(1);
    EXPECT_EQ(DeviceVector("orvex_FogStart").x, 5.0f);

    // The colour space is process-wide, so the old one is saved here and put back after the check.
    const int colorSpace = GetActiveColorSpace();
    SetActiveColorSpace(kColorSpaceLinear);
    const ScriptingColor grey{0.5f, 0.5f, 0.5f, 0.5f};
    OrvexEngine_RenderSettings_INTERNAL_set_fogColor(&grey);
    const Vector4f sent = DeviceVector("orvex_FogColor");
    // The sRGB curve turns 0.5 into ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.214. Alpha is not a colour
    // and stays 0.5.
    EXPECT_NEAR(sent.x, 0.214f, 1e-3f);
    EXPECT_NEAR(sent.z, 0.214f, 1e-3f);
    EXPECT_EQ(sent.w, 0.5f);
    SetActiveColorSpace(colorSpace);

    // Fog is global device state: later frame tests in this process draw without it.
    OrvexEngine_RenderSettings_set_fog(0);
    // The context slot is emptied before the object goes, so it does not keep a dangling pointer.
    SetManagerPtrInContext(kRenderSettingsManager, nullptr);
    DestroySingleObject(settings);
}

TEST_F(SettingsScriptingTest, QualityLevelsAreClampedAndRemembered)
{
    auto* quality = static_cast<QualitySettings*>(CreateGameManagerFromCode(kQualitySettingsClassID));
    quality->EditLevels() = MakeDefaultQualityLevels();
    SetManagerPtrInContext(kQualitySettingsManager, quality);
    const int last = quality->GetLevelCount() - 1;
    // With a single level both clamps would land on 0, and the two checks below could not be told
    // apart.
    ASSERT_GT(last, 0);

    OrvexEngine_QualitySettings_SetQualityLevel(-3, 1);
    EXPECT_EQ(quality->GetCurrentIndex(), 0);
    // The fallback of -1 separates a missing key from a stored level 0.
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -1), 0);
    OrvexEngine_QualitySettings_SetQualityLevel(99, 1);
    EXPECT_EQ(quality->GetCurrentIndex(), last);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -1), last);

    // Removes the stored choice so that it does not carry over into later tests.
    PlayerPrefs::DeleteKey("OrvexGraphicsQuality");
    SetManagerPtrInContext(kQualitySettingsManager, nullptr);
    DestroySingleObject(quality);
}

TEST(ScreenScripting, SleepTimeoutReachesTheIdleTimer)
{
    // Static, so the lambda can reach it without a capture; cleared because it keeps its contents
    // if the test is repeated in one process.
    static std::vector<bool> told;
    told.clear();
    ScreenManager& screen = GetScreenManager();
    screen.SetIdleTimerHook([](bool disabled) { told.push_back(disabled); });
    // A timeout of -1 is kept as it is and tells the hook `true`, while -2 reads back as 15 and
    // tells it `false`.
    OrvexEngine_Screen_set_sleepTimeout(-1);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    OrvexEngine_Screen_set_sleepTimeout(-2);
    EXPECT_EQ(screen.GetSleepTimeout(), 15);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // The screen manager outlives this test, so the hook is taken off again.
    screen.SetIdleTimerHook(nullptr);
}

} // namespace Orvex::render_test
