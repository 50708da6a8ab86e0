#pragma once

// The component that places a terrain in a level: while enabled on an active
// game object it registers its terrain data with the terrain manager at the
// object's position, with the default drawing settings, and passes the
// data's change notifications on to the manager's renderers.

#include "engine/core/scene/Behaviour.h"
#include "engine/terrain/TerrainClassIDs.h"
#include "engine/terrain/TerrainManager.h"

namespace Orvex
{
class TerrainData;

class Terrain : public Behaviour
{
    ORVEX_OBJECT_CLASS(Terrain, Behaviour, kTerrainClassIDValue)
public:
    Terrain(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Terrain() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AddToManager() override;
    void RemoveFromManager() override;

    void SetTerrainData(TerrainData* data);
    TerrainData* GetTerrainData() const;
    TerrainEntry& GetEntry() { return m_Entry; }

private:
    void OnTerrainChanged(MessageData& data);

    PPtr<TerrainData> m_TerrainData;
    TerrainEntry m_Entry;
};

} // namespace Orvex
