/*
 * Keeps the process-wide tag and layer tables and the manager that stores the user's part of them.
 * Reading a TagManager empties the tables, enters the built-in names, then adds the stored tags
 * and layers, so the last manager read decides their contents. Registration keeps the first entry
 * for a name or number and reports later ones, which is why the reset must come first. Sorting
 * layers belong to the manager itself, and their values count from the position of the default
 * layer.
 */
#include "engine/core/scene/TagManager.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Orvex
{
namespace
{
// The two tag maps are filled separately and may disagree after a duplicate: a name can lead to
// one number while a second number still leads to that name. tagToName is ordered by number, which
// lets Transfer pick out the range of user tags.
struct TagsAndLayers
{
    std::map<std::string, int> nameToTag;
    std::map<std::uint32_t, std::string> tagToName;
    std::map<std::string, int> nameToLayer;
    std::string layerNames[kLayerCount];
};

TagsAndLayers& Tables()
{
    static TagsAndLayers tables;
    return tables;
}

// Duplicates are logged as information and do not stop a load.
void ReportDuplicate(const char* prefix, const std::string& name)
{
    ReportLogEntry((prefix + name).c_str(), 0, "", __LINE__, kLogModeInfo);
}

// These are field names in the stored data, so changing the text would lose existing layer names.
// Layer 7 gives "Builtin Layer 7" and layer 8 gives "User Layer 8".
std::string LayerFieldName(int layer)
{
    char name[32];
    std::snprintf(name, sizeof(name), layer < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", layer);
    return name;
}
} // namespace

int StringToTag(const std::string& name)
{
    auto found = Tables().nameToTag.find(name);
    return found != Tables().nameToTag.end() ? found->second : -1;
}

std::string TagToString(int tag)
{
    auto found = Tables().tagToName.find(static_cast<std::uint32_t>(tag));
    return found != Tables().tagToName.end() ? found->second : std::string();
}

int StringToLayer(const std::string& name)
{
    auto found = Tables().nameToLayer.find(name);
    return found != Tables().nameToLayer.end() ? found->second : -1;
}

std::string LayerToString(int layer)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return {};
    }
    return Tables().layerNames[layer];
}

void RegisterDefaultTag(int tag, const std::string& name)
{
    // emplace leaves an existing entry alone, so the first number registered for a name wins.
    // Empty names repeat normally, as unused slots, and are not reported.
    if (!Tables().nameToTag.emplace(name, tag).second && !name.empty())
        ReportDuplicate("Default GameObject Tag: ", name);
    if (!Tables().tagToName.emplace(static_cast<std::uint32_t>(tag), name).second)
        ReportDuplicate("Default GameObject Tag for name: ", name);
}

void RegisterDefaultLayer(int layer, const std::string& name)
{
    // The same first-wins rule as for tags. The layer must be within 0 to 31, since it indexes
    // layerNames directly below.
    if (!Tables().nameToLayer.emplace(name, layer).second && !name.empty())
        ReportDuplicate("Default GameObject BitMask: ", name);
    std::string& current = Tables().layerNames[layer];
    if (current.empty())
        current = name;
    else
        ReportDuplicate("Default GameObject BitMask for name: ", name);
}

void CleanupTagsAndLayers()
{
    TagsAndLayers& tables = Tables();
    tables.nameToTag.clear();
    tables.tagToName.clear();
    tables.nameToLayer.clear();
    for (std::string& name : tables.layerNames)
        name.clear();
}

void ResetTagsAndLayers()
{
    CleanupTagsAndLayers();
    // There may be no manager in the slot yet; the tables are filled all the same.
    if (TagManager* manager = GetTagManager())
        manager->ResetSortingLayers();
    RegisterDefaultTag(kUntaggedTag, "Untagged");
    RegisterDefaultTag(kRespawnTag, "Respawn");
    RegisterDefaultTag(kFinishTag, "Finish");
    RegisterDefaultTag(kEditorOnlyTag, "EditorOnly");
    RegisterDefaultTag(kMainCameraTag, "MainCamera");
    RegisterDefaultTag(kGameControllerTag, "GameController");
    RegisterDefaultTag(kPlayerTag, "Player");
    RegisterDefaultLayer(0, "Default");
    RegisterDefaultLayer(1, "TransparentFX");
    RegisterDefaultLayer(2, "Ignore Raycast");
    RegisterDefaultLayer(4, "Water");
    RegisterDefaultLayer(5, "UI");
}

TagManager* GetTagManager()
{
    return GetManager<TagManager>(kTagManager);
}

void TagManager::ResetSortingLayers()
{
    m_SortingLayers.assign(1, SortingLayerEntry{"Default", 0, 0, 0});
    m_DefaultSortingLayerIndex = 0;
}

template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<std::string> tags;
    if constexpr (TransferFunction::kIsReading)
    {
        // Has to run before the fields are read, or old entries would win over the stored ones.
        ResetTagsAndLayers();
        // Reading the manager that is not (yet) in its slot still resets its own layers.
        ResetSortingLayers();
    }
    else
    {
        // Only tags 20000 to 30000 are written, in number order and without their numbers. On
        // reading, the position gives the number back: the third entry becomes 20002. Changing the
        // order of the list therefore changes what the tag numbers in game objects mean.
        auto& tagToName = Tables().tagToName;
        for (auto it = tagToName.lower_bound(kFirstUserTag); it != tagToName.end() && it->first <= kLastUserTag; ++it)
            tags.push_back(it->second);
        // The list ends with one empty entry. A list read back already has it, so saving again
        // does not add another.
        if (tags.empty() || !tags.back().empty())
            tags.emplace_back();
    }
    transfer.Transfer(tags, "tags", kMetaSettingsField);
    if constexpr (TransferFunction::kIsReading)
    {
        for (std::size_t i = 0; i < tags.size(); ++i)
            RegisterDefaultTag(kFirstUserTag + static_cast<int>(i), tags[i]);
    }

    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        // All 32 fields pass through in both directions, so the stored layout stays the same. For
        // layers 0 to 7 the value read is discarded, and the built-in names entered by the reset
        // remain.
        std::string name;
        if constexpr (!TransferFunction::kIsReading)
            name = Tables().layerNames[layer];
        transfer.Transfer(name, LayerFieldName(layer).c_str(), layer < kFirstUserLayer ? kMetaReadOnlyFact : kMetaNone);
        if constexpr (TransferFunction::kIsReading)
        {
            if (layer >= kFirstUserLayer)
                RegisterDefaultLayer(layer, name);
        }
    }

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    if constexpr (TransferFunction::kIsReading)
        AfterSortingLayersRead();
}

// Finds the default layer by user ID 0, not by name, and inserts one at the front if the data has
// none. The index must be worked out again after each read, because the values below are relative
// to it.
void TagManager::AfterSortingLayersRead()
{
    auto isDefault = [](const SortingLayerEntry& entry) { return entry.userID == 0; };
    auto found = std::find_if(m_SortingLayers.begin(), m_SortingLayers.end(), isDefault);
    if (found == m_SortingLayers.end())
    {
        m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0, 0, 0});
        found = m_SortingLayers.begin();
    }
    m_DefaultSortingLayerIndex = static_cast<int>(found - m_SortingLayers.begin());
}

std::uint32_t TagManager::GetSortingLayerUniqueIDFromName(const std::string& name) const
{
    // An empty or unknown name gives 0, the ID that stands for the default layer.
    if (name.empty())
        return 0;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.name == name)
            return entry.uniqueID;
    }
    return 0;
}

std::string TagManager::GetSortingLayerNameFromUniqueID(std::uint32_t uniqueID) const
{
    // ID 0 is answered without a search, so the result is "Default" whatever name the stored entry
    // has.
    if (uniqueID == 0)
        return "Default";
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == uniqueID)
            return entry.name;
    }
    return "<unknown layer>";
}

int TagManager::GetSortingLayerValueFromUniqueID(std::uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (std::size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        // The value is the distance from the default layer. With Back, Default, Front and a
        // default index of 1, the values are -1, 0 and 1. An unknown ID gives 0, the same as the
        // default layer.
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

int TagManager::GetSortingLayerValueFromName(const std::string& name) const
{
    if (name.empty())
        return 0;
    for (std::size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].name == name)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

std::uint32_t TagManager::GetSortingLayerUserIDFromValue(int value) const
{
    // Turns a value back into a list position: value -1 with a default index of 1 is entry 0.
    // Positions outside the list give user ID 0.
    const int index = value + m_DefaultSortingLayerIndex;
    if (index < 0 || index >= static_cast<int>(m_SortingLayers.size()))
        return 0;
    return m_SortingLayers[static_cast<std::size_t>(index)].userID;
}

std::uint32_t TagManager::GetSortingLayerUniqueIDFromUserID(std::uint32_t userID) const
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.userID == userID)
            return entry.uniqueID;
    }
    return 0;
}

bool TagManager::IsSortingLayerUniqueIDValid(std::uint32_t uniqueID) const
{
    // ID 0 counts as valid even if no entry carries it, in line with the lookups above. Use this
    // to tell an unknown ID from the default layer.
    if (uniqueID == 0)
        return true;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == uniqueID)
            return true;
    }
    return false;
}

ORVEX_IMPLEMENT_CLASS(TagManager)

} // namespace Orvex
