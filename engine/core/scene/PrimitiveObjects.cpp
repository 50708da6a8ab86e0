/*
 * Builds a primitive from a table row: the game object with its components first, then the mesh,
 * then the collider fitted to that mesh, then the material. Meshes, materials and collider sizes
 * are reached through hooks, and each hook is tested before its call, so the object is still
 * created when none is set.
 */
#include "engine/core/scene/PrimitiveObjects.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"

namespace Orvex
{
namespace
{
struct PrimitiveRecipe
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// Indexed directly by PrimitiveType, so the rows must stay in the order of the enum. The cylinder
// shares the capsule collider.
const PrimitiveRecipe kRecipes[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},  {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"}, {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},        {"Quad", "MeshCollider", "Quad.fbx"},
};

// The collider was made before the mesh existed.
void FitCollider(GameObject& gameObject, int type, Object* mesh)
{
    const PrimitiveHooks& hooks = GetPrimitiveHooks();
    // Capsule and cylinder get a fixed height and ignore the mesh. A sphere's collider stays as
    // created, and the other shapes are reset and then fitted if there is a mesh.
    if (type == kPrimitiveCapsule || type == kPrimitiveCylinder)
    {
        Component* capsule = gameObject.QueryComponentDerivedFrom(kCapsuleColliderClassID);
        if (capsule != nullptr && hooks.setCapsuleHeight != nullptr)
            hooks.setCapsuleHeight(*capsule, 2.0f);
    }
    else if (type != kPrimitiveSphere)
    {
        if (Component* collider = gameObject.QueryComponentDerivedFrom(kColliderClassID))
        {
            ResetAndAwake(*collider);
            if (mesh != nullptr && hooks.fitColliderToMesh != nullptr)
                hooks.fitColliderToMesh(*collider, mesh);
        }
    }
}
} // namespace

PrimitiveHooks& GetPrimitiveHooks()
{
    // Created on the first call, so modules can fill the hooks during start-up in any order.
    static PrimitiveHooks hooks;
    return hooks;
}

void ResetAndAwake(Object& object)
{
    object.Reset();
    object.ResetFromOwner();
    object.AwakeAfterLoad(kAwakeDefault);
}

GameObject* CreatePrimitive(int type)
{
    // Checked before anything is created, because type becomes the table index below.
    if (type < kPrimitiveSphere || type > kPrimitiveQuad)
        return nullptr;
    const PrimitiveRecipe& recipe = kRecipes[type];
    GameObject& gameObject = CreateGameObject(recipe.name, "MeshFilter", recipe.collider, "MeshRenderer", nullptr);
    const PrimitiveHooks& hooks = GetPrimitiveHooks();
    Object* mesh = hooks.assignBuiltinMesh != nullptr ? hooks.assignBuiltinMesh(gameObject, recipe.mesh) : nullptr;
    FitCollider(gameObject, type, mesh);
    if (hooks.assignDefaultMaterial != nullptr)
        hooks.assignDefaultMaterial(gameObject);
    return &gameObject;
}

} // namespace Orvex
