#pragma once

// Holds the mesh a game object draws and pushes it to the game object's
// mesh renderer whenever either of them arrives or the mesh changes.

#include "engine/core/scene/Component.h"
#include "engine/mesh/Mesh.h"

namespace Orvex
{
class MeshFilter : public Component
{
    ORVEX_OBJECT_CLASS(MeshFilter, Component, kMeshFilterClassID)
public:
    MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    // This filter's own copy of its mesh, made on first use and drawn from then on.
    Mesh* GetInstantiatedMesh();
    void AssignMeshToRenderer();

private:
    void OnDidAddComponent();

    PPtr<Mesh> m_Mesh;
};

} // namespace Orvex
