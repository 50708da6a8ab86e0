/*
 * Ties a particle simulation to a game object: the overrides let the simulation base reach the
 * transform, the renderer, the sub-emitters and the objects that receive collision messages.
 * Waking passes on the activity, joins the jobs, registers this object as a user of the shape mesh
 * and fills the shape tables from it. Mesh messages later refresh or clear those tables through
 * m_ShapeMesh, which the wake, message and destructor paths share. The paths that change the
 * tables call SyncJobs first, because update jobs may still be running on the same data.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Orvex
{
template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferParticleSystemFields(static_cast<ParticleSimulation&>(*this), transfer);
    // Loaded settings may not match running particles until the next restart or awake.
    if constexpr (TransferFunction::kIsReading)
        SetProceduralInvalid();
}

ORVEX_IMPLEMENT_CLASS(ParticleSystem)

ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
}

ParticleSystem::~ParticleSystem()
{
    // Without this the mesh would keep a user entry for a destroyed object.
    ReleaseShapeMesh();
}

void ParticleSystem::InitializeClass()
{
    RegisterMessageHandler<ParticleSystem, &ParticleSystem::OnMeshChanged>(kDidModifyMesh, kMessageNoParameter);
    RegisterMessageHandler<ParticleSystem, &ParticleSystem::OnMeshDeleted>(kDidModifyMeshDelete, kMeshClassID);
}

// Clearing the pointer makes a second call harmless: the user entry is removed once for each time
// it was added.
void ParticleSystem::ReleaseShapeMesh()
{
    if (m_ShapeMesh != nullptr)
        m_ShapeMesh->RemoveObjectUser(*this);
    m_ShapeMesh = nullptr;
}

void ParticleSystem::OnMeshChanged(MessageData&)
{
    SyncJobs();
    shapeModule.UpdateMeshData(m_ShapeMesh);
}

void ParticleSystem::OnMeshDeleted(MessageData&)
{
    // The tables stay; mesh shapes place nothing until the next load.
    SyncJobs();
    ReleaseShapeMesh();
    shapeModule.ClearMeshData();
}

void ParticleSystem::ResolveSubEmitters()
{
    for (int kind = 0; kind < kSubEmitterKinds; ++kind)
    {
        // Unresolved references leave no gap: the systems are packed in field order.
        int slot = 0;
        // Both slots are emptied first, so a system whose reference has since been removed does
        // not linger. If the first reference is unresolved and the second resolves, the second
        // system lands in slot 0.
        SetSubEmitter(kind, 0, nullptr);
        SetSubEmitter(kind, 1, nullptr);
        for (const PPtr<ParticleSystem>& reference : subModule.subEmitters[kind])
            if (ParticleSystem* system = reference.Get())
                SetSubEmitter(kind, slot++, system);
    }
}

bool ParticleSystem::IsOwnerActive() const
{
    // A system without a game object counts as active here, whereas AwakeAfterLoad treats it as
    // inactive.
    GameObject* object = GetGameObjectPtr();
    return object == nullptr || object->IsActiveInHierarchy();
}

void ParticleSystem::SendCollisionMessages()
{
    GameObject* self = GetGameObjectPtr();
    if (self == nullptr)
        return;
    int lastDelivered = 0;
    for (const ParticleCollisionEvent& event : GetState().collisionEvents)
    {
        // Only consecutive events of one collider are merged: ids 7, 7, 9, 7 are delivered as 7,
        // 9, 7.
        if (event.colliderInstanceID == lastDelivered)
            continue;
        Component* collider = dynamic_cast<Component*>(InstanceIDToObject(event.colliderInstanceID));
        GameObject* other = collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
        if (other == nullptr)
            continue;
        MessageData toSelf = MessageData::ObjectOf(other, kGameObjectClassID);
        self->SendMessageAny(kParticleCollision, toSelf);
        MessageData toOther = MessageData::ObjectOf(self, kGameObjectClassID);
        other->SendMessageAny(kParticleCollision, toOther);
        lastDelivered = event.colliderInstanceID;
    }
}

void ParticleSystem::FinishUpdate()
{
    GameObject* object = GetGameObjectPtr();
    if (object == nullptr)
        return;
    ParticleSystemRenderer* renderer = object->QueryComponent<ParticleSystemRenderer>();
    if (renderer == nullptr)
        return;
    AABB box;
    // With no live particles the box comes back with zero size at the origin and is stored all the
    // same, replacing the previous one.
    ParticleSystemRenderer::ComputeHierarchyBounds(*this, box);
    renderer->SetLocalAABB(box);
}

void ParticleSystem::RefreshRendererFacts()
{
    ParticleRendererFacts facts;
    GameObject* object = GetGameObjectPtr();
    if (const ParticleSystemRenderer* renderer =
            object != nullptr ? object->QueryComponent<ParticleSystemRenderer>() : nullptr)
    {
        facts.present = true;
        facts.inScene = renderer->GetSceneHandle() != -1;
        facts.renderMode = renderer->GetRenderMode();
        facts.velocityScale = renderer->GetVelocityScale();
        facts.lengthScale = renderer->GetLengthScale();
    }
    // Sent even when there is no renderer, so that facts of a removed one are replaced by the
    // defaults.
    SetRendererFacts(facts);
}

void ParticleSystem::CheckConsistency()
{
    Super::CheckConsistency();
    ParticleSimulation::CheckConsistency();
}

void ParticleSystem::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    const bool active = GetGameObjectPtr() != nullptr && IsActiveInHierarchy();
    SetActive(active);
    SyncJobs();
    // The old mesh is released before the reference is read again, so the user entry follows the
    // reference when it changes.
    ReleaseShapeMesh();
    m_ShapeMesh = shapeModule.m_Mesh.Get();
    if (m_ShapeMesh != nullptr)
        m_ShapeMesh->AddObjectUser(*this);
    shapeModule.UpdateMeshData(m_ShapeMesh);
    // Only an active system woken with a non-zero mode goes on to AwakeFromLoad; otherwise the
    // settings are just checked.
    if (mode == 0 || !active)
    {
        ParticleSimulation::CheckConsistency();
        return;
    }
    AwakeFromLoad();
}

void ParticleSystem::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    SetActive(false);
}

void ParticleSystem::RefreshEmitterTransform()
{
    Transform* transform = GetGameObjectPtr() != nullptr ? QueryTransform() : nullptr;
    // With no transform to follow, the last matrix and scale stay in use.
    if (transform == nullptr)
        return;
    SetTransform(transform->GetLocalToWorldMatrixNoScale(), transform->GetWorldScaleLossy());
}

} // namespace Orvex
