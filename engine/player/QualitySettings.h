#pragma once

// The ordered list of named quality levels and the level in use. The chosen
// level is remembered in the player preferences ("OrvexGraphicsQuality").

#include "engine/core/managers/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
struct QualitySetting
{
    static const char* GetTypeString() { return "QualitySetting"; }
    static constexpr bool kMayContainReferences = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Brings every field into its valid range.
    void Clamp();

    std::string name = "Fastest";
    std::int32_t pixelLightCount = 0;
    std::int32_t shadows = 0;
    std::int32_t shadowResolution = 0;
    std::int32_t shadowProjection = 1;
    std::int32_t shadowCascades = 1;
    float shadowDistance = 15;
    std::int32_t blendWeights = 1;
    std::int32_t textureQuality = 1;
    std::int32_t anisotropicTextures = 0;
    std::int32_t antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    std::int32_t vSyncCount = 0;
    float lodBias = 0.3f;
    std::int32_t maximumLODLevel = 0;
    std::int32_t particleRaycastBudget = 4;
};

// Where the current level's global effects go. Each hook may be null while
// its subsystem is absent.
struct QualitySettingsTargets
{
    void (*setAnisotropicFiltering)(int mode) = nullptr;
    void (*setMasterTextureLimit)(int limit) = nullptr;
    // The level-of-detail manager's bias and maximum level.
    void (*setLODSettings)(float bias, int maximumLevel) = nullptr;
    // The screen manager applies its current resolution again (new sample count or sync interval).
    void (*reapplyResolution)() = nullptr;
};
QualitySettingsTargets& GetQualitySettingsTargets();

class QualitySettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(QualitySettings, GlobalGameManager, kQualitySettingsClassID)
public:
    static constexpr const char* kPreferenceKey = "OrvexGraphicsQuality";

    QualitySettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void CheckConsistency() override;
    // Restores the level the player last chose and applies it.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    int GetCurrentIndex() const { return m_CurrentQuality; }
    int GetLevelCount() const { return static_cast<int>(m_QualitySettings.size()); }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[static_cast<std::size_t>(m_CurrentQuality)]; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }

    void SetQualityLevel(int index, bool applyExpensiveChanges);
    void SetCurrentBlendWeights(int weights);
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);

    // Content building and tests.
    std::vector<QualitySetting>& EditLevels() { return m_QualitySettings; }
    void SetCurrentIndexRaw(int index) { m_CurrentQuality = index; }

private:
    std::int32_t m_CurrentQuality = 3;
    std::vector<QualitySetting> m_QualitySettings;
    std::int32_t m_StrippedMaximumLODLevel = 0;
};

// The built-in levels "Fastest" ... "Fantastic".
std::vector<QualitySetting> MakeDefaultQualityLevels();

// The manager in its table slot; null while not loaded.
QualitySettings* GetQualitySettings();

} // namespace Orvex
