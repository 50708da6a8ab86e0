/*
 * Brings a terrain asset from its stored form into use and tells the game objects that use it. On
 * a threaded load, ThreadAwake prepares the base map and detail atlas first, and AwakeAfterLoad
 * then checks the arrays, repairs what is needed and finishes the textures. Users are held as
 * instance IDs and reached by message, so the asset keeps no pointers to them.
 */
#include "engine/terrain/TerrainData.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/terrain/TerrainManager.h"

namespace Orvex
{
// The parts keep the pointers passed here. m_Trees is declared before m_Details, so it is already
// constructed when its address is handed over.
TerrainData::TerrainData(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Splats(this), m_Trees(this), m_Details(this, &m_Trees), m_Heightmap(this)
{
}

// The notice goes out in the destructor's body, while the heightmap and the other members still
// exist for users that react to it.
TerrainData::~TerrainData()
{
    NotifyUsers(kTerrainChangedWillBeDestroyed);
    m_Users.clear();
}

template <class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Splats, "m_SplatDatabase", kMetaInternalField);
    transfer.Transfer(m_Details, "m_DetailDatabase", kMetaInternalField);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(TerrainData)

void TerrainData::InitializeClass()
{
    InstallTerrainManager();
}

void TerrainData::CleanupClass()
{
    RemoveTerrainManager();
}

bool TerrainData::HasConsistentData() const
{
    const Heightmap& map = const_cast<TerrainData*>(this)->m_Heightmap;
    // A terrain with no heightmap yet, width 0 and no heights, counts as consistent and is not
    // reported as corrupt.
    const bool emptyHeightmap = map.GetWidth() == 0 && map.GetHeights().empty();
    return (emptyHeightmap || map.HasConsistentArrays()) && m_Details.HasConsistentPatches();
}

void TerrainData::ThreadAwake()
{
    m_Splats.BuildBaseMapOnLoadingThread();
    m_Details.MarkPrototypesDirty();
    m_Details.PrepareAtlasFromPreload();
}

void TerrainData::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // This check comes before the repair, refresh and physics steps below, which work on the
    // stored arrays.
    if (!HasConsistentData())
    {
        // Reading on would run past the stored arrays: drop the terrain's contents instead.
        ErrorStringObject("Terrain data is corrupt: its stored heights or detail layers are shorter than its "
                          "resolutions. The terrain is left empty.",
                          GetInstanceID());
        m_Heightmap.SetHeights(kPatchVertexSide, {}, m_Heightmap.GetScale());
        // Zero patches empties the detail layers. A negative sample count, itself a sign of
        // corrupt data, is replaced by 8.
        m_Details.SetPatchLayout(0, m_Details.GetPatchSamples() < 0 ? 8 : m_Details.GetPatchSamples());
    }
    m_Splats.RepairAlphaTextures(mode);
    m_Details.MarkPrototypesDirty();
    // Other kinds of load leave the details marked dirty, to be refreshed later.
    if (mode & kAwakeFromLoadingThread)
        m_Details.RefreshIfDirty();
    m_Trees.RefreshPrototypes();
    NotifyUsers(kTerrainChangedFlushEverything);
    m_Heightmap.RefreshPhysics();
    // A base map the loading thread could not build (a texture was not yet
    // in memory) is still dirty and is built here.
    if ((mode & kAwakeFromLoadingThread) && !m_Splats.IsBaseMapDirty())
        m_Splats.UploadBaseMap();
    else
        m_Splats.BuildBaseMapIfDirty();
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    for (int index : m_Trees.ValidateInstances())
        ErrorString(LogFormat("Tree removed: invalid prototype index %d", index).c_str());
}

// An ID whose object no longer exists is skipped but stays in the set. Handlers must not call
// AddUser or RemoveUser on this asset, since the loop is walking that same set.
void TerrainData::NotifyUsers(int flags)
{
    for (int id : m_Users)
    {
        GameObject* gameObject = dynamic_cast<GameObject*>(InstanceIDToObject(id));
        if (gameObject == nullptr)
            continue;
        MessageData data = MessageData::Int(flags);
        gameObject->SendMessageAny(kTerrainChanged, data);
    }
}

} // namespace Orvex
