/*
 * Passes the filter's mesh on to the mesh renderer of the same game object. Loading, the message
 * about an added component, a new shared mesh and the making of an own copy all end in
 * AssignMeshToRenderer.
 */
#include "engine/mesh/MeshFilter.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/mesh/MeshRenderer.h"

namespace Orvex
{
template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
}

ORVEX_IMPLEMENT_CLASS(MeshFilter)

void MeshFilter::InitializeClass()
{
    RegisterMessageHandler<MeshFilter, &MeshFilter::OnDidAddComponent>(kDidAddComponent);
}

void MeshFilter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    AssignMeshToRenderer();
}

void MeshFilter::AssignMeshToRenderer()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // The lookup is by exact class, which is what makes the static cast hold.
    auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(kMeshRendererClassID));
    if (renderer != nullptr && !(renderer->GetSharedMesh() == m_Mesh))
        renderer->SetSharedMesh(m_Mesh);
}

void MeshFilter::OnDidAddComponent()
{
    AssignMeshToRenderer();
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* shared = m_Mesh.Get();
    Mesh* instance = Mesh::GetInstantiatedMesh(shared, *this);
    // A new copy is stored through SetSharedMesh, so that the renderer switches to it as well.
    if (instance != shared)
        SetSharedMesh(instance);
    return instance;
}

} // namespace Orvex
