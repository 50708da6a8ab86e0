#include "engine/terrain/TerrainModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

namespace Orvex
{
void RegisterTerrainClasses()
{
    RegisterClassWithCallbacks<TerrainData>(&TerrainData::InitializeClass, nullptr, &TerrainData::CleanupClass);
    RegisterClassWithCallbacks<TerrainCollider>(&TerrainCollider::InitializeClass);
}

void StartTerrainModule()
{
    AddModuleClassRegistration(&RegisterTerrainClasses);
}

void ShutdownTerrainModule()
{
    RemoveModuleClassRegistration(&RegisterTerrainClasses);
}

} // namespace Orvex
