/*
 * Holds a level's fog, ambient light, skybox, halo and flare settings and passes them on to the
 * global shader state. Fog setters store their value and call ApplyFog, which sends the whole fog
 * state again; AwakeAfterLoad does the same once the values have been loaded. Colours are stored
 * as given and converted for the active colour space only when they are handed out.
 */
#include "engine/render/lighting/RenderSettings.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/MaterialProperties.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/transfer/SerializeFlags.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
int BuiltinVectorIndex(const char* name)
{
    int index = -1;
    LookupBuiltinVectorParam(name, index);
    return index;
}

// Does nothing for a name without an index or when there is no device, so ApplyFog can be called
// in either case.
void SetBuiltinVector(const char* name, const Vector4f& value)
{
    const int index = BuiltinVectorIndex(name);
    if (index >= 0 && IsGfxDevice())
        GetGfxDevice()->GetBuiltinParamValues().SetVector(index, value);
}

void BindGlobalTexture(const char* name, const Texture* texture)
{
    // A null texture leaves the earlier global binding in place.
    if (texture != nullptr)
        SetGlobalShaderTexture(FastPropertyName(name), *texture);
}

// Alpha is not a colour value and passes through in both colour spaces.
ColorRGBAf Linearised(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kColorSpaceLinear)
        return color;
    return ColorRGBAf{GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a};
}
} // namespace

template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", kMetaSettingsField);
    // Pads after the single bool so that the colour starts on an aligned position.
    transfer.Align();
    // The temporary starts with the current colour and is copied back afterwards, so the same
    // lines serve both writing and reading. The ambient colour below works the same way.
    SavedColor fogColor(m_FogColor);
    transfer.Transfer(fogColor, "m_FogColor", kMetaSettingsField);
    m_FogColor = fogColor.ToColor();
    transfer.Transfer(m_FogMode, "m_FogMode", kMetaSettingsField);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kMetaSettingsField);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kMetaSettingsField);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kMetaSettingsField);
    SavedColor ambient(m_AmbientLight);
    transfer.Transfer(ambient, "m_AmbientLight", kMetaSettingsField);
    m_AmbientLight = ambient.ToColor();
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kMetaSettingsField);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

ORVEX_IMPLEMENT_CLASS(RenderSettings)

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

RenderSettings::~RenderSettings() = default;

// The light manager lives as long as this class is registered, not as long as any one settings
// object.
void RenderSettings::InitializeClass()
{
    CreateLightManager();
}

void RenderSettings::CleanupClass()
{
    DestroyLightManager();
}

// Only the members change here; the device keeps its earlier fog and halo until they are applied
// again.
void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f};
    m_FogMode = kFogModeExp2;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientLight = ColorRGBAf{0.2f, 0.2f, 0.2f, 1.0f};
    m_SkyboxMaterial = PPtr<Material>();
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_HaloTexture = PPtr<Texture2D>();
    m_SpotCookie = PPtr<Texture2D>();
}

// Brings both values into 0 to 1: a stored fog density of 1.5 becomes 1. The other fields are left
// as they are.
void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Global state outlives a level, so the textures and fog are set again from the values just
    // loaded.
    BindGlobalTexture("_LightTextureB0", GetAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (IsGfxDevice())
        GetGfxDevice()->DisableLights(0);
}

void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogMode(int mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    m_FogDensity = density;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFog();
}

void RenderSettings::SetSkyboxMaterial(Material* material)
{
    // Only the reference is kept; nothing is sent to the device, unlike with the fog setters.
    m_SkyboxMaterial = material;
}

Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial;
}

ColorRGBAf RenderSettings::GetAmbientLightInActiveColorSpace() const
{
    return Linearised(m_AmbientLight);
}

// Sends every fog value on each call, so one changed member can't leave the others stale.
void RenderSettings::ApplyFog()
{
    const int mode = m_Fog ? m_FogMode : kFogModeNone;
    Veltrace::GetRenderLoopState().sceneFogMode = mode;
    // With fog off, the parameters get values that give practically no fog (start at 10000,
    // density 0), so a shader that still reads them sees clear air. The members keep their
    // settings for when fog is turned on again.
    const float start = mode != kFogModeNone ? m_LinearFogStart : 10000.0f;
    const float end = mode != kFogModeNone ? m_LinearFogEnd : 20000.0f;
    const float density = mode != kFogModeNone ? m_FogDensity : 0.0f;
    SetBuiltinVector("orvex_FogStart", {start, start, start, start});
    SetBuiltinVector("orvex_FogEnd", {end, end, end, end});
    SetBuiltinVector("orvex_FogDensity", {density, density, density, density});
    // Converted at the time of the call, so the device holds the colour for the colour space
    // active at that moment.
    const ColorRGBAf color = Linearised(m_FogColor);
    SetBuiltinVector("orvex_FogColor", {color.r, color.g, color.b, color.a});
}

void RenderSettings::SetupAmbient() const
{
    if (!IsGfxDevice())
        return;
    const ColorRGBAf c = Linearised(m_AmbientLight);
    // The device gets half of each channel, alpha included: the default 0.2 is sent as 0.1 when no
    // linear conversion applies.
    GetGfxDevice()->SetAmbient(ColorRGBAf{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f});
}

void RenderSettings::ApplyHaloTexture()
{
    const Texture2D* halo = m_HaloTexture;
    // The built-in falloff stands in when no halo texture is set, so clearing the setting also
    // replaces the old binding.
    BindGlobalTexture("_HaloFalloff", halo != nullptr ? halo : GetRadialFalloffTexture());
}

Texture* RenderSettings::GetDefaultSpotCookie() const
{
    // The built-in resources hold no soft cookie texture: without one, spot lights go without.
    Texture2D* cookie = m_SpotCookie;
    // May be null, so callers have to handle a spot light without a cookie.
    return cookie;
}

// The fraction of fog at a distance, from 0 for none towards 1 for full, by the squared
// exponential formula; m_FogMode is not consulted. With density 0.01 and distance 100 the exponent
// is -1, giving about 0.63.
float RenderSettings::GetFogDensityAttenuation(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    return 1.0f - std::exp(-(distance * distance * m_FogDensity * m_FogDensity));
}

RenderSettings* GetRenderSettings()
{
    return GetManager<RenderSettings>(kRenderSettingsManager);
}

} // namespace Orvex
