#include "engine/mesh/MeshModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/mesh/internal/SkinnedMeshList.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/render/RenderHooks.h"

namespace Orvex
{
void RegisterMeshClasses()
{
    RegisterClassWithCallbacks<Mesh>();
    RegisterClassWithCallbacks<Renderer>(&Renderer::InitializeClass);
    RegisterClassWithCallbacks<MeshFilter>(&MeshFilter::InitializeClass);
    RegisterClassWithCallbacks<MeshRenderer>(&MeshRenderer::InitializeClass);
    RegisterClassWithCallbacks<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass);
}

void StartMeshModule()
{
    AddModuleClassRegistration(&RegisterMeshClasses);
    GetRenderHooks().updateDirtyRenderers = &Renderer::UpdateDirtyRenderers;
    GetPlayerLoopHooks().skinMeshes = &SkinnedMeshRenderer::UpdateAllSkinnedMeshesOnce;
    InstallSkinningServices();
}

void ShutdownMeshModule()
{
    RemoveSkinningServices();
    GetPlayerLoopHooks().skinMeshes = nullptr;
    GetRenderHooks().updateDirtyRenderers = nullptr;
    RemoveModuleClassRegistration(&RegisterMeshClasses);
}

} // namespace Orvex
