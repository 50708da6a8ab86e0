#pragma once

// Ready-made primitive shapes: a game object with a mesh filter showing a
// built-in mesh, a collider of a matching shape and a mesh renderer with the
// default material. The core builds the object; the modules that own meshes,
// materials and colliders fill the hooks (left empty, that step is skipped).

namespace Orvex
{
class Component;
class GameObject;
class Object;

enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

struct PrimitiveHooks
{
    // The built-in mesh of the name into the game object's mesh filter (and so its renderer); the mesh or null.
    Object* (*assignBuiltinMesh)(GameObject& gameObject, const char* meshName) = nullptr;
    void (*setCapsuleHeight)(Component& capsule, float height) = nullptr;
    // The collider, made before the mesh, fitted to it: a box to its bounds, a mesh collider to the mesh.
    void (*fitColliderToMesh)(Component& collider, Object* mesh) = nullptr;
    // The default material into slot 0 of the game object's renderer.
    void (*assignDefaultMaterial)(GameObject& gameObject) = nullptr;
};
PrimitiveHooks& GetPrimitiveHooks();

// The new active game object; null, creating nothing, for an unknown type.
GameObject* CreatePrimitive(int type);

// Reset, ResetFromOwner, then AwakeAfterLoad with mode 0: an object made in
// code fitted again to what its owner holds now.
void ResetAndAwake(Object& object);

} // namespace Orvex
