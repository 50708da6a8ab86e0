/*
 * Keeps the 32 area names and costs, saves and loads them, and answers cost lookups by area
 * number. Reset fills in the built-in and user defaults, and each entry's editType decides the
 * flags its name and cost are transferred with.
 */
#include "engine/navigation/NavMeshLayers.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

#include <cstdio>

namespace Orvex
{
template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // A set bit gives flag 0, a clear one 0x10: editType 2, as in "Default", passes name with 0x10
    // and cost with 0.
    transfer.Transfer(name, "name", (editType & 1) ? 0 : 0x10);
    transfer.Transfer(cost, "cost", (editType & 2) ? 0 : 0x10);
    transfer.Transfer(editType, "editType", 0x11);
}

NavMeshLayers::NavMeshLayers(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        char fieldName[32];
        // User numbering restarts at 0, so m_Layers[3] is stored as "User Layer 0" and
        // m_Layers[31] as "User Layer 28". These strings are the lookup keys in saved data.
        if (i < 3)
            std::snprintf(fieldName, sizeof(fieldName), "Built-in Layer %d", i);
        else
            std::snprintf(fieldName, sizeof(fieldName), "User Layer %d", i - 3);
        transfer.Transfer(m_Layers[i], fieldName);
    }
}

ORVEX_IMPLEMENT_CLASS(NavMeshLayers)

void NavMeshLayers::Reset()
{
    Super::Reset();
    m_Layers[0] = NavMeshLayerData{"Default", 1.0f, 2};
    m_Layers[1] = NavMeshLayerData{"Not Walkable", 1.0f, 0};
    m_Layers[2] = NavMeshLayerData{"Jump", 2.0f, 2};
    // Names of user layers are left as they were.
    for (int i = 3; i < kLayerCount; ++i)
    {
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = 3;
    }
}

float NavMeshLayers::GetLayerCost(unsigned index) const
{
    // The index is unsigned, so a negative number passed in wraps to a huge value and is rejected
    // here too.
    if (index >= unsigned(kLayerCount))
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

NavMeshLayers* GetNavMeshLayers()
{
    return GetManager<NavMeshLayers>(kNavMeshLayersManager);
}

} // namespace Orvex
