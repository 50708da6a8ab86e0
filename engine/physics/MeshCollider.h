#pragma once

// A collider made of the triangles of a mesh asset, or of their convex hull.
// The kit shape refers to a cooked kit mesh: on an unscaled hierarchy the
// collider borrows the mesh's own cooked mesh, shared with every other such
// collider; under scale it cooks a private copy with the world scale baked
// into the vertices (mirroring flips the winding). Any change of scale, mesh,
// convex or smoothing switch rebuilds the whole shape. The mesh is reached
// through ICollisionMesh, which the mesh asset implements.

#include "engine/core/object/PPtr.h"
#include "engine/physics/Collider.h"

namespace platform::physics
{
class CollisionMesh;
}

namespace Orvex
{
class ICollisionMesh;

// The serialized mesh reference: a "PPtr<Mesh>" resolved to whatever object
// implements ICollisionMesh.
struct MeshTypeName
{
    static const char* GetClassStringStatic() { return "Mesh"; }
};

class MeshReference : public SerializedReference<MeshReference, MeshTypeName>
{
public:
    int GetInstanceID() const { return m_InstanceID; }
    void SetUnresolvedInstanceID(int instanceID) { m_InstanceID = instanceID; }
    ICollisionMesh* Resolve() const;

private:
    int m_InstanceID = 0;
};

class MeshCollider : public Collider
{
    ORVEX_OBJECT_CLASS(MeshCollider, Collider, kMeshColliderClassID)
public:
    MeshCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~MeshCollider() override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // The mesh's instance ID (0: none); the same mesh as the current shape's changes nothing.
    void SetSharedMesh(int meshInstanceID);
    int GetSharedMesh() const { return m_Mesh.GetInstanceID(); }
    void SetConvex(bool convex);
    bool GetConvex() const { return m_Convex; }
    void SetSmoothSphereCollisions(bool smooth);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    bool UsesSharedMesh() const { return m_UsesSharedMesh; }

    void Cleanup() override;
    void ReCreate() override;
    void TransformChanged(int mask) override;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;

private:
    void DescribeAndCreate(platform::physics::CollisionMesh& mesh, Rigidbody* ignore);
    void LeaveMeshUsers();

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_UsesSharedMesh = false;
    MeshReference m_Mesh;
    int m_BuiltFromMesh = 0;
    ICollisionMesh* m_UserOf = nullptr; // the mesh whose collision users list holds this collider
};

} // namespace Orvex
