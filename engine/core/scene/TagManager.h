#pragma once

// Tags, layers and sorting layers. The tag and layer tables are process-wide;
// the TagManager (manager slot 2) stores the project's user tags, layer names
// and sorting layers, and refills the tables when it is read.

#include "engine/core/managers/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
enum : int
{
    kUntaggedTag = 0,
    kRespawnTag = 1,
    kFinishTag = 2,
    kEditorOnlyTag = 3,
    kMainCameraTag = 5,
    kPlayerTag = 6,
    kGameControllerTag = 7,
    kFirstUserTag = 20000,
    kLastUserTag = 30000,
    kLayerCount = 32,
    kFirstUserLayer = 8,
};

// -1 for an unknown name.
int StringToTag(const std::string& name);
// The empty string for an unknown number.
std::string TagToString(int tag);
int StringToLayer(const std::string& name);
// Reports "Layer index out of bounds" outside 0 to 31.
std::string LayerToString(int layer);
void RegisterDefaultTag(int tag, const std::string& name);
void RegisterDefaultLayer(int layer, const std::string& name);
// Empties the tables, then enters the built-in tags and layers.
void ResetTagsAndLayers();
// Frees the tables at engine clean-up.
void CleanupTagsAndLayers();

struct SortingLayerEntry
{
    std::string name;
    std::uint32_t userID = 0;
    std::uint32_t uniqueID = 0;
    std::uint8_t flag = 0; // not stored

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};

class TagManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(TagManager, GlobalGameManager, kTagManagerClassID)
public:
    TagManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    bool QueryClassTrait() const override { return true; }

    // Back to the single "Default" sorting layer.
    void ResetSortingLayers();

    std::uint32_t GetSortingLayerUniqueIDFromName(const std::string& name) const;
    std::string GetSortingLayerNameFromUniqueID(std::uint32_t uniqueID) const;
    int GetSortingLayerValueFromUniqueID(std::uint32_t uniqueID) const;
    int GetSortingLayerValueFromName(const std::string& name) const;
    std::uint32_t GetSortingLayerUserIDFromValue(int value) const;
    std::uint32_t GetSortingLayerUniqueIDFromUserID(std::uint32_t userID) const;
    bool IsSortingLayerUniqueIDValid(std::uint32_t uniqueID) const;

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

private:
    void AfterSortingLayersRead();

    std::vector<SortingLayerEntry> m_SortingLayers;
    int m_DefaultSortingLayerIndex = 0;
};

TagManager* GetTagManager();

} // namespace Orvex
