/*
 * Implements the light component, its serialization and checks, and the global list of lights.
 * Changing type, colour, intensity, spot angle or cookie runs Precalc, which derives the values
 * for rendering, marks the cached vertex light record stale and refreshes the halo and flare.
 * UpdateTransform has to run before Precalc, because the halo and flare read the world position it
 * stores. SetupVertexLight rebuilds the record on demand and sends a scaled copy to the device.
 * The list holds plain pointers, so a light takes itself out when it is removed or destroyed.
 */
#include "engine/render/lighting/Light.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/internal/BitField.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/FlareManager.h"
#include "engine/render/lighting/HaloManager.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/assets/MaterialProperties.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"
#include "engine/transfer/SerializeFlags.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orvex
{
namespace
{

// Null before CreateLightManager and after DestroyLightManager, which is why the lights test it
// before use.
std::unique_ptr<LightManager> g_LightManager;
} // namespace

template <class TransferFunction>
void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type", kMetaSettingsField);
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Softness, "m_Softness");
    transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
}

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", kMetaSettingsField);
    // Colour and culling mask pass through temporaries and are copied back, so that a loading
    // transfer reaches the members. Derived values, handles and world position are not
    // transferred; they are rebuilt at run time.
    SavedColor color(m_Color);
    transfer.Transfer(color, "m_Color", kMetaSettingsField);
    m_Color = color.ToColor();
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kMetaSettingsField);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kMetaSettingsField);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kMetaSettingsField);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kMetaBitwiseDiff);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    BitField mask{m_CullingMask};
    transfer.Transfer(mask, "m_CullingMask");
    m_CullingMask = mask.m_Bits;
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

ORVEX_IMPLEMENT_CLASS(Light)

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_WorldToLight.SetIdentity();
}

// Repeats the release steps of RemoveFromManager for a light destroyed while still registered.
// After a normal removal the handles are already 0 and -1, so only the list lookup runs, and it
// finds nothing.
Light::~Light()
{
    if (g_LightManager)
        g_LightManager->RemoveLight(this);
    if (m_HaloHandle != 0)
        if (HaloManager* halos = GetHaloManager())
            halos->Remove(m_HaloHandle);
    if (m_FlareHandle != -1)
        GetFlareManager().RemoveFlare(m_FlareHandle);
}

void Light::InitializeClass()
{
    RegisterMessageHandler<Light, &Light::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void Light::Reset()
{
    Super::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf{1, 1, 1, 1};
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows = ShadowSettings{};
    m_DrawHalo = false;
    m_RenderMode = kLightRenderAuto;
    m_CullingMask = 0xFFFFFFFFu;
    m_Lightmapping = kLightmappingAuto;
    // Cotangent and inverse cosine of 15 degrees, half the default spot angle; they must change
    // together with it.
    m_CotanHalfSpotAngle = 3.7320508f;
    m_InvCosHalfSpotAngle = 1.0352762f;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Texture* cookie = m_Cookie)
    {
        // A point light needs a cubemap and the other types need a texture that is not one; a
        // mismatch either way drops the cookie. A flat cookie on a point light compares true with
        // false and is cleared, while a cubemap there compares true with true and stays.
        const bool cube = cookie->IsDerivedFrom(kCubemapClassID);
        if ((m_Type == kLightPoint) != cube)
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", GetInstanceID());
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Range = std::max(0.0f, m_Range);
    // Keeps the half angle between 0.5 and 89.5 degrees, so that neither the sine nor the cosine
    // that Precalc divides by is zero.
    m_SpotAngle = std::clamp(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = std::max(0.0f, m_CookieSize);
    m_Shadows.m_Bias = m_Shadows.m_Bias < 0.0f ? 0.0f : std::min(10.0f, m_Shadows.m_Bias);
    m_Shadows.m_Softness = m_Shadows.m_Softness < 1.0f ? 1.0f : std::min(8.0f, m_Shadows.m_Softness);
    m_Shadows.m_SoftnessFade = m_Shadows.m_SoftnessFade < 0.1f ? 0.1f : std::min(5.0f, m_Shadows.m_SoftnessFade);
}

void Light::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // On a load from file the transform is not read here; AddToManager does that itself. Precalc
    // still runs in every mode, and its halo and flare updates check for themselves whether the
    // light is shown.
    if ((mode & kAwakeFromFile) == 0 && GetEnabled() && GetGameObjectPtr() != nullptr &&
        GetGameObjectPtr()->IsActiveInHierarchy())
        UpdateTransform();
    m_VertexLightValid = false;
    Precalc();
}

void Light::AddToManager()
{
    // Comes first because the halo and a positional flare are placed at m_WorldPosition. Precalc
    // is not called here, so the flare gets the m_FinalColor left by its last run.
    UpdateTransform();
    if (g_LightManager)
        g_LightManager->AddLight(this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    if (g_LightManager)
        g_LightManager->RemoveLight(this);
    // Halo handles use 0 for none while flare handles use -1, so a flare handle of 0 is a real
    // one.
    if (m_HaloHandle != 0)
        if (HaloManager* halos = GetHaloManager())
            halos->Remove(m_HaloHandle);
    m_HaloHandle = 0;
    if (m_FlareHandle != -1)
        GetFlareManager().RemoveFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

bool Light::IsShown() const
{
    return GetEnabled() && GetGameObjectPtr() != nullptr && GetGameObjectPtr()->IsActiveInHierarchy();
}

// Brings the halo in line with the light: released when the light is hidden or wants none,
// otherwise created on first need and updated. Add can return 0, in which case nothing is updated
// and the next call tries again.
void Light::UpdateHalo()
{
    HaloManager* halos = GetHaloManager();
    if (halos == nullptr)
        return;
    if (!m_DrawHalo || !IsShown())
    {
        if (m_HaloHandle != 0)
            halos->Remove(m_HaloHandle);
        m_HaloHandle = 0;
        return;
    }
    if (m_HaloHandle == 0)
        m_HaloHandle = halos->Add();
    if (m_HaloHandle == 0)
        return;
    const RenderSettings* settings = GetRenderSettings();
    const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.5f;
    // Alpha scales the brightness too. With strength 0.5, intensity 1 and alpha 1, k is 0.5, and a
    // red of 1 becomes 0.5 * 255 = 127.5, rounded to 128. The clamp keeps strong lights from
    // overflowing the byte.
    const float k = strength * m_Intensity * m_Color.a;
    const auto channel = [k](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value * k, 0.0f, 1.0f) * 255.0f));
    };
    halos->Update(m_HaloHandle, m_WorldPosition,
                  ColorRGBA32{channel(m_Color.r), channel(m_Color.g), channel(m_Color.b), channel(m_Color.a)},
                  strength * m_Range, 1u << GetGameObjectPtr()->GetLayer());
}

// Follows the same pattern as UpdateHalo, with the handle taken only once a flare asset is set and
// the light is shown. It passes m_FinalColor, so Precalc must have computed that before calling
// here. A directional light hands over its forward vector in place of a position.
void Light::UpdateFlare()
{
    Flare* flare = m_Flare;
    if (flare == nullptr || !IsShown())
    {
        if (m_FlareHandle != -1)
            GetFlareManager().RemoveFlare(m_FlareHandle);
        m_FlareHandle = -1;
        return;
    }
    const bool directional = m_Type == kLightDirectional;
    const Vector3f position = directional ? GetForward() : m_WorldPosition;
    if (m_FlareHandle == -1)
        m_FlareHandle = GetFlareManager().AddFlare();
    const RenderSettings* settings = GetRenderSettings();
    GetFlareManager().UpdateFlare(m_FlareHandle, flare, position, directional,
                                  settings != nullptr ? settings->GetFlareStrength() : 1.0f, m_FinalColor,
                                  settings != nullptr ? settings->GetFlareFadeSpeed() : 3.0f,
                                  1u << GetGameObjectPtr()->GetLayer(), 6u);
}

void Light::SetDrawHalo(bool drawHalo)
{
    m_DrawHalo = drawHalo;
    UpdateHalo();
}

Flare* Light::GetFlare() const
{
    return m_Flare;
}

void Light::SetFlare(Flare* flare)
{
    m_Flare = flare;
    UpdateFlare();
}

void Light::OnTransformChanged(MessageData&)
{
    // The matrix and position must be refreshed before Precalc, whose halo and flare updates pass
    // the position on. An unregistered light only has its vertex record marked stale; AddToManager
    // reads the transform later.
    if (IsAddedToManager())
    {
        UpdateTransform();
        Precalc();
    }
    m_VertexLightValid = false;
}

void Light::UpdateTransform()
{
    Transform* transform = GetGameObjectPtr() ? GetGameObjectPtr()->QueryComponent<Transform>() : nullptr;
    if (transform == nullptr)
        return;
    m_WorldToLight = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

Vector3f Light::GetForward() const
{
    Transform* transform = GetGameObjectPtr() ? GetGameObjectPtr()->QueryComponent<Transform>() : nullptr;
    return transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
}

void Light::SetType(int type)
{
    m_Type = type;
    Precalc();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    Precalc();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = intensity;
    Precalc();
}

void Light::SetRange(float range)
{
    m_Range = range;
    m_VertexLightValid = false;
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    Precalc();
}

Texture* Light::GetCookie() const
{
    return m_Cookie;
}

void Light::SetCookie(Texture* cookie)
{
    m_Cookie = cookie;
    Precalc();
}

// Area lights report baked only, whatever is set. Any other light set to kLightmappingBakedOnly
// still reports realtime until m_ActuallyLightmapped is true.
int Light::GetLightmappingForRender() const
{
    if (m_Type == kLightArea)
        return kLightmappingBakedOnly;
    return m_ActuallyLightmapped ? m_Lightmapping : kLightmappingRealtimeOnly;
}

int Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = GetQualitySettings();
    // Without quality settings to ask, the answer is 0.
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

bool Light::IsValidToRender() const
{
    // Rejects spot and point lights with a vanishing range or cone. Other types, directional and
    // area among them, are not limited by these values and pass.
    switch (m_Type)
    {
    case kLightSpot:
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    case kLightPoint:
        return m_Range >= 1e-8f;
    default:
        return true;
    }
}

// Picks the attenuation texture, its kind and the keyword from type and cookie, then derives the
// colour and cone values. The halo and flare updates stay at the end because the flare reads the
// m_FinalColor computed here. The texture is kept as an instance id, 0 for none.
void Light::Precalc()
{
    Texture* cookie = m_Cookie;
    switch (m_Type)
    {
    case kLightSpot:
    {
        // A spot light without a cookie falls back to the default one of the render settings, so
        // it has a single keyword, while directional and point lights have separate ones with and
        // without a cookie.
        Texture* texture = cookie;
        if (texture == nullptr)
        {
            const RenderSettings* settings = GetRenderSettings();
            texture = settings != nullptr ? settings->GetDefaultSpotCookie() : nullptr;
        }
        m_AttenuationTexture = texture != nullptr ? texture->GetInstanceID() : 0;
        m_AttenuationKind = kAttenuationSpot;
        m_KeywordIndex = 0;
        break;
    }
    case kLightDirectional:
        m_AttenuationTexture = cookie != nullptr ? cookie->GetInstanceID() : 0;
        m_AttenuationKind = cookie != nullptr ? kAttenuationDirectionalCookie : kAttenuationDirectional;
        m_KeywordIndex = cookie != nullptr ? 2 : 1;
        break;
    case kLightPoint:
    {
        Texture* texture = cookie != nullptr ? cookie : GetAttenuationTexture();
        m_AttenuationTexture = texture != nullptr ? texture->GetInstanceID() : 0;
        m_AttenuationKind = kAttenuationPoint;
        m_KeywordIndex = cookie != nullptr ? 4 : 3;
        break;
    }
    default:
        break;
    }
    // Conversion to linear comes before the intensity is applied, and alpha is not converted. In
    // gamma space the colour (1, 0.5, 0, 1) at intensity 2 becomes (2, 1, 0, 2); nothing limits it
    // to 1.
    ColorRGBAf color = m_Color;
    if (GetActiveColorSpace() == kColorSpaceLinear)
        color =
            ColorRGBAf{GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a};
    m_FinalColor =
        ColorRGBAf{color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity, color.a * m_Intensity};
    // The full cone angle is halved and turned into radians: 90 degrees gives a half angle of 45,
    // a cotangent of 1 and an inverse cosine of about 1.414.
    const float half = m_SpotAngle * 0.5f * 3.14159265f / 180.0f;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
    m_VertexLightValid = false;
    UpdateHalo();
    UpdateFlare();
}

void Light::GetVertexLight(VertexLightInfo& out)
{
    const Vector3f forward = GetForward();
    switch (m_Type)
    {
    case kLightSpot:
        out.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1);
        out.spotDirection = Vector4f(forward.x, forward.y, forward.z, 0);
        out.spotAngle = m_SpotAngle;
        // Chosen so that quadAtten times the squared distance is 25 at the edge of the range,
        // whatever the range is. A range of 10 gives 25 / 100 = 0.25.
        out.quadAtten = 25.0f / (m_Range * m_Range);
        break;
    case kLightDirectional:
        // A directional light has no position, so its forward vector goes here with w 0, and a
        // quadAtten of 0 leaves no falloff with distance.
        out.position = Vector4f(forward.x, forward.y, forward.z, 0);
        out.spotDirection = Vector4f(1, 0, 0, 0);
        out.spotAngle = -1.0f;
        out.quadAtten = 0.0f;
        break;
    case kLightPoint:
        out.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1);
        out.spotDirection = Vector4f(1, 0, 0, 0);
        out.spotAngle = -1.0f;
        out.quadAtten = 25.0f / (m_Range * m_Range);
        break;
    case kLightArea:
        break;
    default:
        ErrorStringObject("Unsupported light type", GetInstanceID());
        break;
    }
    out.color = m_FinalColor;
    out.range = m_Range;
    out.type = m_Type;
}

void Light::SetupVertexLight(int slot, float scale)
{
    if (!m_VertexLightValid)
    {
        GetVertexLight(m_VertexLight);
        m_VertexLightValid = true;
    }
    // Works on a copy, so the cached record stays unscaled and repeated calls with different
    // scales do not build up. Alpha is left unscaled.
    VertexLightInfo record = m_VertexLight;
    record.color = ColorRGBAf{m_FinalColor.r * scale, m_FinalColor.g * scale, m_FinalColor.b * scale, record.color.a};
    GfxVertexLight device;
    device.position = record.position;
    device.spotDirection = record.spotDirection;
    device.color = record.color;
    device.range = record.range;
    device.quadAtten = record.quadAtten;
    device.spotAngle = record.spotAngle;
    device.type = record.type;
    GetGfxDevice()->SetLight(slot, device);
}

LightManager::~LightManager() = default;

void LightManager::AddLight(Light* light)
{
    // Removing first keeps one entry per light; adding a listed light again moves it to the end.
    RemoveLight(light);
    m_Lights.push_back(light);
}

void LightManager::RemoveLight(Light* light)
{
    std::erase(m_Lights, light);
}

std::vector<Light*> LightManager::GetLights(int type, int layer) const
{
    std::vector<Light*> result;
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // match no light.
    if (layer < 0 || layer >= 32)
        return result;
    for (Light* light : m_Lights)
    {
        if (light->GetType() == type && (light->GetCullingMask() & (1u << layer)) != 0)
            result.push_back(light);
    }
    return result;
}

// Does nothing when a manager exists, so its list survives. A new manager starts empty:
// AddToManager skips the list while there is none, so the manager must exist before lights are
// added.
void CreateLightManager()
{
    if (!g_LightManager)
        g_LightManager = std::make_unique<LightManager>();
}

void DestroyLightManager()
{
    // Frees the list but not the lights, which it does not own.
    g_LightManager.reset();
}

LightManager* GetLightManager()
{
    return g_LightManager.get();
}

} // namespace Orvex
