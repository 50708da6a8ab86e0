#include "engine/player/BuildSettings.h"

#include "engine/base/StringUtils.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

#include <algorithm>
#include <cstdio>

namespace Orvex
{
BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    DeriveLevelFiles();
}

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Levels, "levels");
    // Bytes the content tools write; carried unchanged.
    static const char* const kReservedNames[] = {"m_Reserved0", "m_Reserved1", "m_Reserved2", "m_Reserved3",
                                                 "m_Reserved4", "m_Reserved5", "m_Reserved6", "m_Reserved7"};
    for (int i = 0; i < 7; ++i)
        transfer.Transfer(m_Reserved[i], kReservedNames[i]);
    transfer.Transfer(m_HasShadows, "hasShadows");
    transfer.Transfer(m_HasSoftShadows, "hasSoftShadows");
    transfer.Transfer(m_HasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(m_Reserved[7], kReservedNames[7]);
    transfer.Transfer(m_EnableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(m_IsDebugBuild, "isDebugBuild");
    transfer.Transfer(m_UsesOnMouseEvents, "usesOnMouseEvents");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(m_AuthToken, "m_AuthToken");
    transfer.Transfer(m_ClassHashes, "runtimeClassHashes");
    if constexpr (TransferFunction::kIsReading)
    {
        std::sort(m_ClassHashes.entries.begin(), m_ClassHashes.entries.end());
        m_NumericVersion = ParseVersionNumber(m_Version.c_str());
    }
}

ORVEX_IMPLEMENT_CLASS(BuildSettings)

void BuildSettings::AwakeAfterLoad(AwakeFromLoadMode)
{
    DeriveLevelFiles();
}

void BuildSettings::DeriveLevelFiles()
{
    // There is always a level 0, stored in the main data file.
    if (m_Levels.empty())
        m_Levels.emplace_back();
    m_LevelFileNames.assign(m_Levels.size(), std::string());
    m_LevelFileNames[0] = "mainData";
    for (std::size_t i = 1; i < m_Levels.size(); ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "level%d", static_cast<int>(i - 1));
        m_LevelFileNames[i] = name;
    }
    m_NumericVersion = ParseVersionNumber(m_Version.c_str());
}

void BuildSettings::SetLevels(std::vector<std::string> levels)
{
    m_Levels = std::move(levels);
    DeriveLevelFiles();
}

void BuildSettings::SetClassHash(int classID, std::uint32_t hash)
{
    auto& entries = m_ClassHashes.entries;
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(classID, std::uint32_t(0)));
    if (it != entries.end() && it->first == classID)
        it->second = hash;
    else
        entries.insert(it, {classID, hash});
}

std::string BuildSettings::GetLevelDataFileName(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_LevelFileNames.size()))
        return std::string();
    return m_LevelFileNames[static_cast<std::size_t>(index)];
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    const std::string& path = m_Levels[static_cast<std::size_t>(index)];
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const std::size_t end = dot != std::string::npos && dot >= start ? dot : path.size();
    return path.substr(start, end - start);
}

int BuildSettings::GetLevelIndex(const std::string& name) const
{
    for (int i = 0; i < GetLevelCount(); ++i)
        if (StrICmp(GetLevelName(i).c_str(), name.c_str()) == 0)
            return i;
    return -1;
}

std::uint32_t BuildSettings::GetClassHash(int classID) const
{
    const auto& entries = m_ClassHashes.entries;
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(classID, std::uint32_t(0)));
    return it != entries.end() && it->first == classID ? it->second : 0;
}

BuildSettings* GetBuildSettings()
{
    return GetManager<BuildSettings>(kBuildSettingsManager);
}

} // namespace Orvex
