/*
 * Transfers the resource paths and the dependency lists, finds resources by path and loads what an
 * object depends on. PreloadDependencies searches the dependency list by binary search, so the
 * list must be in instance ID order, which Transfer restores after each read.
 */
#include "engine/serialize/assets/ResourceManager.h"

#include "engine/base/StringUtils.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

#include <algorithm>

namespace Orvex
{
template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (TransferFunction::kIsReading)
        SortDependentAssets();
}
ORVEX_IMPLEMENT_CLASS(ResourceManager)

void ResourceManager::SortDependentAssets()
{
    // Stable, so entries for the same object keep the order they were read in, and the search
    // below takes the first of them.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b)
                     { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); });
}

ResourceManager::Range ResourceManager::FindByPath(const std::string& path) const
{
    // Only the query is lowered; a stored key has to be in lower case already to match.
    return m_Container.entries.equal_range(ToLower(path));
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    std::set<int> visited;
    PreloadDependencies(instanceID, visited);
}

void ResourceManager::PreloadDependencies(int instanceID, std::set<int>& visited)
{
    if (visited.count(instanceID) != 0)
        return;
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const ResourceManager_Dependency& dependency, int id)
                                  { return dependency.m_Object.GetInstanceID() < id; });
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    // Recorded before descending, so with A needing B and B needing A the walk stops when it meets
    // A again.
    visited.insert(instanceID);
    for (const PPtr<Object>& dependency : found->m_Dependencies)
    {
        // Called for the load it causes; the pointer is not needed.
        dependency.Get();
        PreloadDependencies(dependency.GetInstanceID(), visited);
    }
}

ResourceManager* GetResourceManager()
{
    return GetManager<ResourceManager>(kResourceManager);
}

} // namespace Orvex
