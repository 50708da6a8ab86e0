#pragma once

// The scene's rendering environment: fog, ambient light, the skybox
// material, halo and flare strengths and the default spot cookie. Each
// setter pushes fog into the global shader state at once; ambient light is
// handed to the device when a camera draws (SetupAmbient).

#include "engine/base/math/Color.h"
#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"

namespace Orvex
{
class Material;
class Texture;
class Texture2D;

enum FogModeValue
{
    kFogModeNone = 0,
    kFogModeLinear = 1,
    kFogModeExp = 2,
    kFogModeExp2 = 3,
};

class RenderSettings : public LevelGameManager
{
    ORVEX_OBJECT_CLASS(RenderSettings, LevelGameManager, kRenderSettingsClassID)
public:
    RenderSettings(MemoryLabel label, ObjectCreationMode mode);
    ~RenderSettings() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void SetUseFog(bool fog);
    void SetFogMode(int mode);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);
    void SetSkyboxMaterial(Material* material);
    void SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; }

    bool GetUseFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    // The ambient colour, linear in the linear colour space.
    ColorRGBAf GetAmbientLightInActiveColorSpace() const;
    Material* GetSkyboxMaterial() const;
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }

    // Global fog mode, the built-in fog start, end, density and colour.
    void ApplyFog();
    // The device's ambient colour: half the (linearised) ambient light.
    void SetupAmbient() const;
    void ApplyHaloTexture();
    Texture* GetDefaultSpotCookie() const;
    // 0 without fog, else 1 - e^-(distance^2 density^2), whatever the mode.
    float GetFogDensityAttenuation(float distance) const;

private:
    bool m_Fog = false;
    ColorRGBAf m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    int32_t m_FogMode = kFogModeExp2;
    float m_FogDensity = 0.01f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    ColorRGBAf m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    PPtr<Material> m_SkyboxMaterial;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

// The scene's settings (manager slot 18); null before a level's managers exist.
RenderSettings* GetRenderSettings();

} // namespace Orvex
