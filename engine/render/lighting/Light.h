#pragma once

// The component that lights the scene. Every enabled light of an active game
// object sits in the one LightManager list; cameras cull that list into
// their active lights, the render loops pick lights per object and hand
// them to shaders. Derived values (final colour, spot cotangent, attenuation
// texture and keyword) are kept up to date by Precalc.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/gfx/GfxDeviceTypes.h"

#include <vector>

namespace Orvex
{
class Flare;
class Texture;
struct MessageData;

// Spot 0, directional 1 and point 2 come with the device's LightType.
constexpr int kLightArea = 3;

enum LightRenderMode
{
    kLightRenderAuto = 0,
    kLightRenderImportant = 1,
    kLightRenderNotImportant = 2,
};

enum LightmappingMode
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

enum LightAttenuationKind
{
    kAttenuationSpot = 0,
    kAttenuationPoint = 1,
    kAttenuationDirectionalCookie = 2,
    kAttenuationDirectional = 3,
};

enum LightShadows
{
    kShadowsNone = 0,
    kShadowsHard = 1,
    kShadowsSoft = 2,
};

struct ShadowSettings
{
    int32_t m_Type = kShadowsNone;
    int32_t m_Resolution = -1; // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The fixed-function light record handed to the device.
struct VertexLightInfo
{
    Vector4f position{0, 0, 0, 1}; // w 0: a direction
    Vector4f spotDirection{0, 0, 1, 1};
    ColorRGBAf color{0, 0, 0, 1};
    float range = 0.0f;
    float quadAtten = 0.0f;
    float spotAngle = 0.0f; // degrees; -1 when not a spot
    int32_t type = kLightDirectional;
};

class Light : public Behaviour
{
    ORVEX_OBJECT_CLASS(Light, Behaviour, kLightClassID)
public:
    Light(MemoryLabel label, ObjectCreationMode mode);
    ~Light() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    int GetType() const { return m_Type; }
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    Texture* GetCookie() const;
    void SetCookie(Texture* cookie);
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    // The mode that counts: realtime only unless the light was actually baked.
    int GetLightmappingForRender() const;
    void SetLightmapping(int mode) { m_Lightmapping = mode; }
    void SetActuallyLightmapped(bool baked) { m_ActuallyLightmapped = baked; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    void SetShadowSettings(const ShadowSettings& shadows) { m_Shadows = shadows; }
    int GetShadows() const { return m_Shadows.m_Type; }
    // The quality level's resolution when the light's own is -1.
    int GetShadowResolution() const;

    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's z axis.
    Vector3f GetForward() const;
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int GetAttenuationTextureID() const { return m_AttenuationTexture; }
    int GetAttenuationKind() const { return m_AttenuationKind; }
    int GetKeywordIndex() const { return m_KeywordIndex; }
    bool IsValidToRender() const;

    void GetVertexLight(VertexLightInfo& out);
    // Rebuilds the cached record when stale, scales its colour, hands it to the device's slot.
    void SetupVertexLight(int slot, float scale);

    // Recomputes the derived values (after loading and transform changes).
    void Precalc();
    // Keep the light's halo and flare registered while it is enabled and asks for them.
    void UpdateHalo();
    void UpdateFlare();
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool drawHalo);
    Flare* GetFlare() const;
    void SetFlare(Flare* flare);
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

private:
    void OnTransformChanged(MessageData& data);
    void UpdateTransform();
    // Enabled with an active game object.
    bool IsShown() const;

    int32_t m_Type = kLightPoint;
    ColorRGBAf m_Color{1, 1, 1, 1};
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    PPtr<Flare> m_Flare;
    int32_t m_RenderMode = kLightRenderAuto;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    int32_t m_Lightmapping = kLightmappingAuto;

    Matrix4x4f m_WorldToLight;
    Vector3f m_WorldPosition{0, 0, 0};
    ColorRGBAf m_FinalColor{1, 1, 1, 1};
    float m_CotanHalfSpotAngle = 3.7320508f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_AttenuationTexture = 0;
    int32_t m_AttenuationKind = kAttenuationDirectional;
    int32_t m_KeywordIndex = 1;
    VertexLightInfo m_VertexLight;
    bool m_VertexLightValid = false;
    int32_t m_HaloHandle = 0;
    int32_t m_FlareHandle = -1;
};

// Every enabled light of an active game object, in the order they were added.
class LightManager
{
public:
    ~LightManager();
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    const std::vector<Light*>& GetAllLights() const { return m_Lights; }
    // The lights of a type whose culling mask has the layer's bit (none for layers 32 and up).
    std::vector<Light*> GetLights(int type, int layer) const;

private:
    std::vector<Light*> m_Lights;
};

void CreateLightManager();
void DestroyLightManager();
// Null outside the render settings' class life.
LightManager* GetLightManager();

} // namespace Orvex
