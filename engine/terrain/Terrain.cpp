/*
 * Keeps one terrain entry in step with the component: fills it and hands it to the terrain manager
 * on adding, and withdraws it on removal. The same two steps join and leave the terrain data's
 * user set, through which change messages reach OnTerrainChanged. That handler gathers the changes
 * as pending flags in the entry and does not act on them itself.
 */
#include "engine/terrain/Terrain.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/terrain/TerrainData.h"

namespace Orvex
{
// The manager was handed m_Entry, so it must let go of it while the member still exists.
Terrain::~Terrain()
{
    RemoveFromManager();
}

template <class TransferFunction>
void Terrain::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
}

ORVEX_IMPLEMENT_CLASS(Terrain)

void Terrain::InitializeClass()
{
    RegisterMessageHandler<Terrain, &Terrain::OnTerrainChanged>(kTerrainChanged, kMessageInt);
}

void Terrain::AddToManager()
{
    ITerrainManager* manager = GetTerrainManager();
    TerrainData* data = m_TerrainData.Get();
    GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || gameObject == nullptr)
        return;
    m_Entry.terrainData = data;
    m_Entry.gameObject = gameObject;
    // The position is asked of the entry itself, so this comes after its game object is set.
    m_Entry.cachedPosition = m_Entry.GetWorldPosition();
    m_Entry.renderers.clear();
    if (data != nullptr)
        data->AddUser(gameObject->GetInstanceID());
    manager->AddTerrainAndSetActive(m_Entry);
}

void Terrain::RemoveFromManager()
{
    if (ITerrainManager* manager = GetTerrainManager())
        manager->RemoveTerrain(m_Entry);
    // Uses the data recorded in the entry, not m_TerrainData, so the object leaves the set it
    // joined even if the reference has changed since.
    if (TerrainData* data = m_Entry.terrainData.Get(); data != nullptr && m_Entry.gameObject != nullptr)
        data->RemoveUser(m_Entry.gameObject->GetInstanceID());
    m_Entry.renderers.clear();
}

// While registered, the old data must be left before the reference changes and the new data joined
// after it.
void Terrain::SetTerrainData(TerrainData* data)
{
    const bool registered = IsAddedToManager();
    if (registered)
        RemoveFromManager();
    m_TerrainData = data;
    if (registered)
        AddToManager();
}

TerrainData* Terrain::GetTerrainData() const
{
    return m_TerrainData.Get();
}

void Terrain::OnTerrainChanged(MessageData& data)
{
    const int flags = data.GetInt();
    if (flags == kTerrainChangedWillBeDestroyed)
    {
        // The renderers must not outlive the data they draw.
        m_Entry.renderers.clear();
        return;
    }
    // Flags add up until they are consumed elsewhere. The flush flag is not stored itself: 8
    // passes none of the mask's bits, and the next step turns it into heightmap and trees, 1 | 2 =
    // 3.
    m_Entry.pendingChangeFlags |= flags & (kTerrainChangedHeightmap | kTerrainChangedTrees |
                                           kTerrainChangedDelayedHeightmap);
    if (flags & kTerrainChangedFlushEverything)
        m_Entry.pendingChangeFlags |= kTerrainChangedHeightmap | kTerrainChangedTrees;
}

} // namespace Orvex
