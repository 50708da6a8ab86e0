#pragma once

// The asset of one terrain: heightmap, texture layers, detail layers and
// trees. Game objects that use it join its user set and hear of reloads and
// of its destruction through "OnTerrainChanged".

#include "engine/core/object/NamedObject.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/SplatDatabase.h"
#include "engine/terrain/TerrainClassIDs.h"
#include "engine/terrain/TreeDatabase.h"

#include <set>

namespace Orvex
{
class TerrainData : public NamedObject
{
    ORVEX_OBJECT_CLASS(TerrainData, NamedObject, kTerrainDataClassIDValue)
public:
    TerrainData(MemoryLabel label, ObjectCreationMode mode);
    ~TerrainData() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Loading thread, after a threaded read: the base map and the detail
    // atlas are built there without upload; AwakeAfterLoad uploads them.
    void ThreadAwake() override;
    void CheckConsistency() override;

    // False when the stored arrays are shorter than the resolutions they
    // state; such an asset is refused (emptied) on load with an error.
    bool HasConsistentData() const;

    void NotifyUsers(int flags);
    void AddUser(int gameObjectInstanceID) { m_Users.insert(gameObjectInstanceID); }
    void RemoveUser(int gameObjectInstanceID) { m_Users.erase(gameObjectInstanceID); }

    SplatDatabase& GetSplatDatabase() { return m_Splats; }
    TreeDatabase& GetTreeDatabase() { return m_Trees; }
    DetailDatabase& GetDetailDatabase() { return m_Details; }
    Heightmap& GetHeightmap() { return m_Heightmap; }

private:
    SplatDatabase m_Splats;
    TreeDatabase m_Trees;
    DetailDatabase m_Details;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};

} // namespace Orvex
