#include "engine/mesh/MeshModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/mesh/MeshBatching.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/RenderHooks.h"

namespace Orvex
{
void RegisterMeshClasses()
{
    RegisterClassWithCallbacks<Mesh>();
    RegisterClassWithCallbacks<Renderer>(&Renderer::InitializeClass);
    RegisterClassWithCallbacks<MeshFilter>(&MeshFilter::InitializeClass);
    RegisterClassWithCallbacks<MeshRenderer>(&MeshRenderer::InitializeClass);
}

void StartMeshModule()
{
    AddModuleClassRegistration(&RegisterMeshClasses);
    GetRenderHooks().updateDirtyRenderers = &Renderer::UpdateDirtyRenderers;
    InstallMeshBatching();
}

void ShutdownMeshModule()
{
    RemoveMeshBatching();
    GetRenderHooks().updateDirtyRenderers = nullptr;
    RemoveModuleClassRegistration(&RegisterMeshClasses);
}

} // namespace Orvex
