// Internal calls of OrvexEngine.RenderSettings: the scene's fog, ambient light
// and skybox; while no level has made them the getters answer the defaults
// and the setters do nothing.

#include "engine/render/lighting/RenderSettings.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/assets/Material.h"

#include <mono/utils/mono-publib.h>

#include <cstdint>

namespace Orvex
{
namespace
{
// The field of the scene's settings, or its default without them.
template <class Getter, class T>
T Read(Getter getter, T fallback)
{
    // The settings are fetched anew for each read, so no pointer is held across a level change. T
    // is deduced from the fallback alone, and the getter's result is converted to that type, so
    // the fallback's type decides what the caller receives.
    const RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? getter(*settings) : fallback;
}

// Without settings the setter is not run at all, so work placed inside the lambda, such as
// converting a colour or resolving a material, is skipped too. The lambdas may capture arguments
// by reference because they run before Change returns.
template <class Setter>
void Change(Setter setter)
{
    if (RenderSettings* settings = GetRenderSettings())
        setter(*settings);
}

// The four channels, alpha included, are copied as they are, with no colour space conversion.
ScriptingColor ToScripting(const ColorRGBAf& c)
{
    return {c.r, c.g, c.b, c.a};
}

ColorRGBAf ToNative(const ScriptingColor& c)
{
    return {c.r, c.g, c.b, c.a};
}
} // namespace

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_RenderSettings_get_fog()
{
    return Read([](const RenderSettings& s) { return s.GetUseFog(); }, false);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_set_fog(MonoBoolean value)
{
    // A managed boolean is a number, and comparing it with 0 makes 1 and any other nonzero value
    // count as true.
    Change([&](RenderSettings& s) { s.SetUseFog(value != 0); });
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_RenderSettings_get_fogMode()
{
    // The cast makes the fallback an int, so T becomes int and matches the number the script
    // expects.
    return Read([](const RenderSettings& s) { return s.GetFogMode(); }, int(kFogModeExp2));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_set_fogMode(std::int32_t value)
{
    // The mode is passed on without a range check here.
    Change([&](RenderSettings& s) { s.SetFogMode(value); });
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_INTERNAL_get_fogColor(ScriptingColor* out)
{
    *out = ToScripting(Read([](const RenderSettings& s) { return s.GetFogColor(); }, ColorRGBAf{0.5f, 0.5f, 0.5f, 1}));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_INTERNAL_set_fogColor(const ScriptingColor* value)
{
    // The pointer is read inside the lambda, and so only when there are settings to change.
    Change([&](RenderSettings& s) { s.SetFogColor(ToNative(*value)); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_RenderSettings_get_fogDensity()
{
    return Read([](const RenderSettings& s) { return s.GetFogDensity(); }, 0.01f);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_set_fogDensity(float value)
{
    Change([&](RenderSettings& s) { s.SetFogDensity(value); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_RenderSettings_get_fogStartDistance()
{
    // Together with the end distance's fallback, linear fog runs from 0 to 300 by default.
    return Read([](const RenderSettings& s) { return s.GetLinearFogStart(); }, 0.0f);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_set_fogStartDistance(float value)
{
    Change([&](RenderSettings& s) { s.SetLinearFogStart(value); });
}

ORVEX_INTERNAL_CALL float OrvexEngine_RenderSettings_get_fogEndDistance()
{
    return Read([](const RenderSettings& s) { return s.GetLinearFogEnd(); }, 300.0f);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_set_fogEndDistance(float value)
{
    Change([&](RenderSettings& s) { s.SetLinearFogEnd(value); });
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_INTERNAL_get_ambientLight(ScriptingColor* out)
{
    *out =
        ToScripting(Read([](const RenderSettings& s) { return s.GetAmbientLight(); }, ColorRGBAf{0.2f, 0.2f, 0.2f, 1}));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_INTERNAL_set_ambientLight(const ScriptingColor* value)
{
    Change([&](RenderSettings& s) { s.SetAmbientLight(ToNative(*value)); });
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_RenderSettings_get_skybox()
{
    // The cast is needed for deduction: a bare nullptr would make T the null pointer type, to
    // which a Material pointer cannot be converted.
    return ScriptingWrapperFor(Read([](const RenderSettings& s) { return s.GetSkyboxMaterial(); }, (Material*)nullptr));
}

ORVEX_INTERNAL_CALL void OrvexEngine_RenderSettings_set_skybox(ScriptingObjectPtr value)
{
    // A reference that resolves to no material is stored as null and does not raise.
    Change([&](RenderSettings& s) { s.SetSkyboxMaterial(ScriptingObjectToObject<Material>(value)); });
}

} // namespace Orvex
