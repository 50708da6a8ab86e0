/*
 * Calls the C functions behind the script-side render settings and checks where their values land.
 * With no settings object in the manager context the getters give defaults. Once one is registered
 * there, the setters write to it, and switching fog on or off shows in the render loop's state
 * straight away.
 */
#include "engine/core/managers/ManagerContext.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/veltrace/ShaderServices.h"

#include <gtest/gtest.h>

#include <cstdint>

// The script-facing calls, as the runtime binds them.
extern "C" unsigned char OrvexEngine_RenderSettings_get_fog();
extern "C" void OrvexEngine_RenderSettings_set_fog(unsigned char value);
extern "C" std::int32_t OrvexEngine_RenderSettings_get_fogMode();
extern "C" void OrvexEngine_RenderSettings_set_fogMode(std::int32_t value);
extern "C" float OrvexEngine_RenderSettings_get_fogDensity();
extern "C" void OrvexEngine_RenderSettings_set_fogDensity(float value);
extern "C" void OrvexEngine_RenderSettings_INTERNAL_get_ambientLight(Orvex::ScriptingColor* out);

namespace Orvex
{
namespace
{
TEST(RenderSettingsScripting, SettersReachTheScenesSettingsAndApplyFogAtOnce)
{
    // Without a scene's settings: the defaults, and setting changes nothing.
    OrvexEngine_RenderSettings_set_fog(1);
    EXPECT_EQ(OrvexEngine_RenderSettings_get_fog(), 0);
    // These defaults differ from zero, so a getter that merely returned cleared memory would not
    // pass.
    EXPECT_EQ(OrvexEngine_RenderSettings_get_fogMode(), 3);
    ScriptingColor ambient{};
    OrvexEngine_RenderSettings_INTERNAL_get_ambientLight(&ambient);
    EXPECT_FLOAT_EQ(ambient.r, 0.2f);

    RenderSettings* settings = ProduceObject<RenderSettings>(kMemManager);
    settings->Reset();
    // The script functions take no settings argument; they find the object through this context
    // slot, so it must be registered before the setters below can have an effect.
    SetManagerPtrInContext(kRenderSettingsManager, settings);
    OrvexEngine_RenderSettings_set_fogMode(1);
    OrvexEngine_RenderSettings_set_fog(1);
    EXPECT_EQ(Veltrace::GetRenderLoopState().sceneFogMode, 1);
    // Stored as given; the consistency check clamps later.
    OrvexEngine_RenderSettings_set_fogDensity(2.0f);
    EXPECT_EQ(OrvexEngine_RenderSettings_get_fogDensity(), 2.0f);
    settings->CheckConsistency();
    EXPECT_EQ(OrvexEngine_RenderSettings_get_fogDensity(), 1.0f);
    OrvexEngine_RenderSettings_set_fog(0);
    // Fog off is published as mode 0, not as the mode 1 chosen above.
    EXPECT_EQ(Veltrace::GetRenderLoopState().sceneFogMode, 0);

    // Empty the slot before destroying the object, or the context would keep a dangling pointer
    // for later users.
    SetManagerPtrInContext(kRenderSettingsManager, nullptr);
    DestroySingleObject(settings);
}

} // namespace
} // namespace Orvex
