#include "engine/particles/ParticleSystem.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

namespace Orvex
{
template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferParticleSystemFields(static_cast<ParticleSimulation&>(*this), transfer);
}

ORVEX_IMPLEMENT_CLASS(ParticleSystem)

ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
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
    if (transform == nullptr)
        return;
    SetTransform(transform->GetLocalToWorldMatrixNoScale(), transform->GetWorldScaleLossy());
}

} // namespace Orvex
