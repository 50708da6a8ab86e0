/*
 * Connects the mesh code to the rest of the engine by filling hooks that other modules call
 * through, and disconnects it again. StartMeshModule records the class registration callback, adds
 * the script call table and sets the hooks. ShutdownMeshModule must undo each of these, so a hook
 * added to one function needs its counterpart in the other.
 */
#include "engine/mesh/MeshModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/mesh/DeviceGPUSkinningPath.h"
#include "engine/mesh/MeshBatching.h"
#include "engine/mesh/MeshDrawing.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/ObjectLocalBounds.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/mesh/TextMeshRendering.h"
#include "engine/mesh/internal/MeshInternalCalls.h"
#include "engine/mesh/internal/PrimitiveMeshHooks.h"
#include "engine/mesh/internal/SkinnedMeshList.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/render/RenderHooks.h"
#include "engine/text/TextMesh.h"

namespace Orvex
{
namespace
{
// Handed over by address in StartMeshModule, so it has to outlive that call. Shutdown replaces the
// pointer with null.
const TextMeshRendererHooks kTextMeshRendererHooks{&SetTextMeshOnRenderer, &ReleaseTextMeshMesh};
} // namespace

void RegisterMeshClasses()
{
    RegisterClassWithCallbacks<Mesh>();
    // Renderer is registered ahead of MeshRenderer, which derives from it.
    RegisterClassWithCallbacks<Renderer>(&Renderer::InitializeClass);
    RegisterClassWithCallbacks<MeshFilter>(&MeshFilter::InitializeClass);
    RegisterClassWithCallbacks<MeshRenderer>(&MeshRenderer::InitializeClass);
    RegisterClassWithCallbacks<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass);
}

void StartMeshModule()
{
    AddModuleClassRegistration(&RegisterMeshClasses);
    AddInternalCallTable(GetMeshInternalCalls());
    GetRenderHooks().updateDirtyRenderers = &Renderer::UpdateDirtyRenderers;
    // The lambda captures nothing, and reorders the arguments for DrawMeshNowWithMatrix. Its
    // static_cast checks nothing at run time, so callers of the hook must pass an object that
    // really is a Mesh.
    GetRenderHooks().drawMeshNowWithMatrix = [](Object& mesh, const ChannelAssigns& channels,
                                                const Matrix4x4f& matrix, int subset)
    { DrawMeshNowWithMatrix(channels, static_cast<Mesh&>(mesh), matrix, subset); };
    SetTextMeshRendererHooks(&kTextMeshRendererHooks);
    GetNavigationSeams().getObjectLocalBounds = &GetRendererOrMeshLocalBounds;
    InstallMeshBatching();
    GetPlayerLoopHooks().skinMeshes = &SkinnedMeshRenderer::UpdateAllSkinnedMeshesOnce;
    InstallSkinningServices();
    InstallDeviceGPUSkinningPath();
    InstallPrimitiveMeshHooks();
}

void ShutdownMeshModule()
{
    // The script call table goes first; the remaining steps run in the reverse order of
    // StartMeshModule.
    RemoveInternalCallTable(GetMeshInternalCalls());
    RemovePrimitiveMeshHooks();
    RemoveDeviceGPUSkinningPath();
    RemoveSkinningServices();
    GetPlayerLoopHooks().skinMeshes = nullptr;
    RemoveMeshBatching();
    GetNavigationSeams().getObjectLocalBounds = nullptr;
    SetTextMeshRendererHooks(nullptr);
    GetRenderHooks().drawMeshNowWithMatrix = nullptr;
    GetRenderHooks().updateDirtyRenderers = nullptr;
    RemoveModuleClassRegistration(&RegisterMeshClasses);
}

} // namespace Orvex
