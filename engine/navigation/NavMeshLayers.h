#pragma once

// The project's 32 navigation areas (global manager slot 15): a name and a
// traversal cost per area number. Agents copy the costs into their search
// filter when they are placed; off-mesh links name the area they belong to.

#include "engine/core/managers/GameManager.h"

#include <string>

namespace Orvex
{
struct NavMeshLayerData
{
    std::string name;
    float cost = 1.0f;
    int editType = 3; // bit 0 name editable, bit 1 cost editable

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class NavMeshLayers : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, kNavMeshLayersClassID)
public:
    static constexpr int kLayerCount = 32;

    NavMeshLayers(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;

    // Reports "Index out of bounds" and answers 0 for index 32 and above.
    float GetLayerCost(unsigned index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    NavMeshLayerData& GetLayer(int index) { return m_Layers[index]; }

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// The manager in global slot 15, or null.
NavMeshLayers* GetNavMeshLayers();

} // namespace Orvex
