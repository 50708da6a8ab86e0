/*
 * Connects primitive object creation to meshes and materials through two function pointers in a
 * shared hook table, set on install and cleared on removal.
 */
#include "engine/mesh/internal/PrimitiveMeshHooks.h"

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/PrimitiveObjects.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Renderer.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/shaders/assets/Material.h"

namespace Orvex
{
namespace
{
// A missing built-in mesh is logged by the resource lookup and leaves the filter empty.
Object* AssignBuiltinMesh(GameObject& gameObject, const char* meshName)
{
    // The lookup accepts classes derived from the mesh filter, and the base class ID is what makes
    // the static cast valid. Null is returned when there is no filter.
    auto* filter = static_cast<MeshFilter*>(gameObject.QueryComponentDerivedFrom(kMeshFilterClassID));
    if (filter == nullptr)
        return nullptr;
    auto* mesh = static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(kMeshClassID, meshName));
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    return mesh;
}

void AssignDefaultMaterial(GameObject& gameObject)
{
    // Only material slot 0 is set; an object without a renderer is left as it is.
    if (auto* renderer = static_cast<Renderer*>(gameObject.QueryComponentDerivedFrom(kRendererClassID)))
        renderer->SetMaterial(Material::GetDefaultMaterial(), 0);
}
} // namespace

void InstallPrimitiveMeshHooks()
{
    PrimitiveHooks& hooks = GetPrimitiveHooks();
    hooks.assignBuiltinMesh = &AssignBuiltinMesh;
    hooks.assignDefaultMaterial = &AssignDefaultMaterial;
}

void RemovePrimitiveMeshHooks()
{
    // Clears the pointers, so the table no longer refers to the functions above.
    PrimitiveHooks& hooks = GetPrimitiveHooks();
    hooks.assignBuiltinMesh = nullptr;
    hooks.assignDefaultMaterial = nullptr;
}

} // namespace Orvex
