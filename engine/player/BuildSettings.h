#pragma once

// What was built into the player: the level list (with the data file of each
// level), build-wide feature switches, the content version and the class
// hashes used by asset-bundle type checks.

#include "engine/base/EngineVersion.h"
#include "engine/core/managers/GameManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
// Class ID -> type hash, kept sorted by class ID; stored as a "map".
struct ClassHashTable
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kMayContainReferences = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries);
    }

    std::vector<std::pair<std::int32_t, std::uint32_t>> entries;
};

class BuildSettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(BuildSettings, GlobalGameManager, kBuildSettingsClassID)
public:
    BuildSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Derives the level file names and the numeric version.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    int GetLevelCount() const { return static_cast<int>(m_Levels.size()); }
    // "mainData" for level 0, "level<N-1>" for level N; empty out of range.
    std::string GetLevelDataFileName(int index) const;
    // The level path's last component without its extension; empty out of range.
    std::string GetLevelName(int index) const;
    // The first level whose name matches ignoring ASCII case; -1 when none.
    int GetLevelIndex(const std::string& name) const;
    std::uint32_t GetClassHash(int classID) const;
    std::uint32_t GetNumericVersion() const { return m_NumericVersion; }

    bool HasShadows() const { return m_HasShadows; }
    bool HasSoftShadows() const { return m_HasSoftShadows; }
    bool HasLocalLightShadows() const { return m_HasLocalLightShadows; }
    bool EnableDynamicBatching() const { return m_EnableDynamicBatching; }
    bool IsDebugBuild() const { return m_IsDebugBuild; }
    bool UsesOnMouseEvents() const { return m_UsesOnMouseEvents; }
    const std::string& GetVersion() const { return m_Version; }

    // Content building and tests.
    void SetLevels(std::vector<std::string> levels);
    void SetClassHash(int classID, std::uint32_t hash);

private:
    void DeriveLevelFiles();

    std::vector<std::string> m_Levels;
    std::uint8_t m_Reserved[8] = {};
    bool m_HasShadows = true;
    bool m_HasSoftShadows = true;
    bool m_HasLocalLightShadows = true;
    bool m_EnableDynamicBatching = true;
    bool m_IsDebugBuild = true;
    bool m_UsesOnMouseEvents = true;
    std::string m_Version = GetEngineVersionString();
    std::string m_AuthToken;
    ClassHashTable m_ClassHashes;

    std::vector<std::string> m_LevelFileNames;
    std::uint32_t m_NumericVersion = 0;
};

// The manager in its table slot; null while not loaded.
BuildSettings* GetBuildSettings();

} // namespace Orvex
