#pragma once

// The global manager that maps the paths of the game's loadable resources to
// their objects and lists, per object, the objects it needs loaded first.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
struct ResourceManager_Dependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// Resource path -> object; keys compared byte-wise, equal keys in insertion order.
struct ResourceContainer
{
    using Map = std::multimap<std::string, PPtr<Object>>;
    Map entries;

    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Moved as an array of pairs; rebuilt afterwards, since reading and remapping change it.
        std::vector<std::pair<std::string, PPtr<Object>>> pairs(entries.begin(), entries.end());
        transfer.TransferSTLStyleArray(pairs);
        entries.clear();
        for (auto& pair : pairs)
            entries.insert(entries.end(), std::move(pair));
    }
};

class ResourceManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(ResourceManager, GlobalGameManager, kResourceManagerClassID)
public:
    ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool QueryClassTrait() const override { return true; }

    using Range = std::pair<ResourceContainer::Map::const_iterator, ResourceContainer::Map::const_iterator>;
    // The entries whose key equals the path with ASCII letters lowered.
    Range FindByPath(const std::string& path) const;
    // Loads, depth first, everything the object depends on; cycles end.
    void PreloadDependencies(int instanceID);

    ResourceContainer& GetContainer() { return m_Container; }
    std::vector<ResourceManager_Dependency>& GetDependentAssets() { return m_DependentAssets; }

private:
    void PreloadDependencies(int instanceID, std::set<int>& visited);
    void SortDependentAssets();

    std::vector<ResourceManager_Dependency> m_DependentAssets;
    ResourceContainer m_Container;
};

ResourceManager* GetResourceManager();

} // namespace Orvex
