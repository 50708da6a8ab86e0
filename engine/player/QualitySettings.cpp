/*
 * Keeps the quality levels and the index of the one in use, and pushes that level's global effects
 * to other subsystems through function pointers. Construction fills in the built-in levels,
 * Transfer replaces them with stored data, and CheckConsistency brings list and index into range.
 * AwakeAfterLoad then prefers the player's saved choice, while SetQualityLevel saves a new one;
 * both finish in ApplySettings. The current level is read without a bounds check, so the list must
 * be non-empty and the index valid before anything is applied.
 */
#include "engine/player/QualitySettings.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/player/PlayerPrefs.h"

#include <algorithm>

namespace Orvex
{
namespace
{

// Counts of 1, 2 or 4: clamped to 1..4, and 3 becomes 2.
int ClampOneTwoFour(int value)
{
    // After clamping, 3 is the only value left to correct: 0 gives 1, 3 gives 2 and 9 gives 4.
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

// Rounds down to 0, 2, 4 or 8 samples: 6 gives 4, while 1 and negative counts give 0.
int ClampAntiAliasing(int samples)
{
    if (samples >= 8)
        return 8;
    if (samples >= 4)
        return 4;
    if (samples >= 2)
        return 2;
    return 0;
}

} // namespace

template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    // Each level has its own version number, separate from the 5 of the manager that holds it.
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kMetaSettingsField);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kMetaSettingsField);
    transfer.Transfer(shadows, "shadows", kMetaSettingsField);
    transfer.Transfer(shadowResolution, "shadowResolution", kMetaSettingsField);
    transfer.Transfer(shadowProjection, "shadowProjection", kMetaSettingsField);
    transfer.Transfer(shadowCascades, "shadowCascades", kMetaSettingsField);
    transfer.Transfer(shadowDistance, "shadowDistance", kMetaSettingsField);
    transfer.Transfer(blendWeights, "blendWeights", kMetaSettingsField);
    transfer.Transfer(textureQuality, "textureQuality", kMetaSettingsField);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kMetaSettingsField);
    transfer.Transfer(antiAliasing, "antiAliasing", kMetaSettingsField);
    transfer.Transfer(softParticles, "softParticles", kMetaSettingsField);
    transfer.Transfer(softVegetation, "softVegetation", kMetaSettingsField | kMetaInternalField);
    // Two bools precede this point, so the position is realigned before the four-byte vSyncCount.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kMetaSettingsField);
    transfer.Transfer(lodBias, "lodBias", kMetaSettingsField);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kMetaSettingsField);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kMetaSettingsField);
    transfer.Align();
}

// Works in place, and a level already in range comes out unchanged, so CheckConsistency can run it
// repeatedly.
void QualitySetting::Clamp()
{
    // Light count, shadow distance and LOD bias have a floor of zero but no upper limit.
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampOneTwoFour(shadowCascades);
    shadowDistance = std::max(shadowDistance, 0.0f);
    blendWeights = ClampOneTwoFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    lodBias = std::max(lodBias, 0.0f);
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

std::vector<QualitySetting> MakeDefaultQualityLevels()
{
    // The table below fills this by position. Swapping two int columns would still compile, so the
    // member order and the rows must change together.
    struct Row
    {
        const char* name;
        int pixelLights, shadows, shadowResolution, projection, cascades;
        float shadowDistance;
        int blendWeights, textureQuality, aniso, antiAliasing;
        bool softParticles, softVegetation;
        int vSync;
        float lodBias;
        int maxLOD, raycastBudget;
    };
    // Row order is the level index. Reset and CheckConsistency both pick index 3, "Good", so
    // inserting or moving a row changes their default.
    static const Row kRows[] = {
        {"Fastest", 0, 0, 0, 1, 1, 15, 1, 1, 0, 0, false, false, 0, 0.3f, 0, 4},
        {"Fast", 0, 0, 0, 1, 1, 20, 2, 0, 0, 0, false, false, 0, 0.4f, 0, 16},
        {"Simple", 1, 1, 0, 1, 1, 20, 2, 0, 1, 0, false, false, 0, 0.7f, 0, 64},
        {"Good", 2, 2, 1, 1, 2, 40, 2, 0, 1, 0, false, true, 1, 1.0f, 0, 256},
        {"Beautiful", 3, 2, 2, 1, 2, 70, 4, 0, 2, 2, true, true, 1, 1.5f, 0, 1024},
        {"Fantastic", 4, 2, 2, 1, 4, 150, 4, 0, 2, 2, true, true, 1, 2.0f, 0, 4096},
    };
    std::vector<QualitySetting> levels;
    for (const Row& row : kRows)
    {
        // The copy below sets each field. A field added to QualitySetting needs a column and a
        // line here too, or all six levels get its member default.
        QualitySetting level;
        level.name = row.name;
        level.pixelLightCount = row.pixelLights;
        level.shadows = row.shadows;
        level.shadowResolution = row.shadowResolution;
        level.shadowProjection = row.projection;
        level.shadowCascades = row.cascades;
        level.shadowDistance = row.shadowDistance;
        level.blendWeights = row.blendWeights;
        level.textureQuality = row.textureQuality;
        level.anisotropicTextures = row.aniso;
        level.antiAliasing = row.antiAliasing;
        level.softParticles = row.softParticles;
        level.softVegetation = row.softVegetation;
        level.vSyncCount = row.vSync;
        level.lodBias = row.lodBias;
        level.maximumLODLevel = row.maxLOD;
        level.particleRaycastBudget = row.raycastBudget;
        levels.push_back(level);
    }
    return levels;
}

// Returned by mutable reference so that subsystems can install their hooks. A hook installed after
// a level was applied hears nothing until the next ApplySettings.
QualitySettingsTargets& GetQualitySettingsTargets()
{
    static QualitySettingsTargets targets;
    return targets;
}

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Makes the list non-empty from the start, so GetCurrent works even if no data is ever loaded.
    Reset();
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kMetaSettingsField);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kMetaSettingsField);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

ORVEX_IMPLEMENT_CLASS(QualitySettings)

void QualitySettings::Reset()
{
    m_QualitySettings = MakeDefaultQualityLevels();
    // Index 3 is "Good". The saved preference is not touched, and nothing is applied until
    // ApplySettings runs.
    m_CurrentQuality = 3;
}

void QualitySettings::CheckConsistency()
{
    // An empty list gets one "Good" level. Without it the upper bound in the clamp below would be
    // -1, which std::clamp does not permit.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(MakeDefaultQualityLevels()[3]);
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, GetLevelCount() - 1);
}

void QualitySettings::AwakeAfterLoad(AwakeFromLoadMode)
{
    // With no saved choice the index from the data is used. A saved one may not fit this list, so
    // it is limited again: 5 with three levels becomes 2.
    const int chosen = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    m_CurrentQuality = chosen < 0 ? 0 : std::min(chosen, GetLevelCount() - 1);
    // With false, the resolution is not reapplied here; only the cheap hooks run.
    ApplySettings(-1, false);
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges)
{
    index = index < 0 ? 0 : std::min(index, GetLevelCount() - 1);
    // Must be read before the index is overwritten, since ApplySettings compares the old level
    // with the new.
    const int previous = m_CurrentQuality;
    m_CurrentQuality = index;
    // Stores the limited index, not the caller's raw value.
    PlayerPrefs::SetInt(kPreferenceKey, index);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::SetCurrentBlendWeights(int weights)
{
    QualitySetting& level = m_QualitySettings[static_cast<std::size_t>(m_CurrentQuality)];
    // Compares with the raw argument. Asking for 3 stores 2 after the check below, so asking for 3
    // again repeats the work.
    if (level.blendWeights == weights)
        return;
    // Edits the level in the list, so the change stays with that level when the player switches
    // away and back.
    level.blendWeights = weights;
    CheckConsistency();
    ApplySettings(m_CurrentQuality, false);
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    const QualitySettingsTargets& targets = GetQualitySettingsTargets();
    // A reference into the list, so a hook must not add or remove levels while this runs.
    const QualitySetting& level = GetCurrent();
    if (targets.setAnisotropicFiltering)
        targets.setAnisotropicFiltering(level.anisotropicTextures);
    if (targets.setMasterTextureLimit)
        targets.setMasterTextureLimit(level.textureQuality);
    // The stripped level acts as a floor: a level asking for 0 with 2 stripped sends 2.
    if (targets.setLODSettings)
        targets.setLODSettings(level.lodBias, std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel));
    if (!applyExpensiveChanges || targets.reapplyResolution == nullptr)
        return;
    // No previous level (first application) counts as a change.
    const bool validPrevious = previousIndex >= 0 && previousIndex < GetLevelCount();
    const QualitySetting* previous =
        validPrevious ? &m_QualitySettings[static_cast<std::size_t>(previousIndex)] : nullptr;
    // Only a different sample count or sync interval matters. "Fastest" to "Fast" changes neither,
    // while "Good" to "Beautiful" goes from 0 to 2 samples and reapplies.
    if (previous == nullptr || previous->antiAliasing != level.antiAliasing || previous->vSyncCount != level.vSyncCount)
        targets.reapplyResolution();
}

QualitySettings* GetQualitySettings()
{
    return GetManager<QualitySettings>(kQualitySettingsManager);
}

} // namespace Orvex
