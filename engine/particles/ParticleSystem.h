#pragma once

// The component that owns one particle effect on a game object: its settings
// and modules are serialized with it, and it follows its transform and the
// game object's activity.

#include "engine/core/scene/Component.h"
#include "engine/particles/ParticleSimulation.h"

namespace Orvex
{
class Mesh;
struct MessageData;

class ParticleSystem : public Component, public ParticleSimulation
{
    ORVEX_OBJECT_CLASS(ParticleSystem, Component, kParticleSystemClassID)
public:
    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override;
    static void InitializeClass();

protected:
    void RefreshEmitterTransform() override;
    void FinishUpdate() override;
    void ResolveSubEmitters() override;
    void SendCollisionMessages() override;
    bool IsOwnerActive() const override;
    void RefreshRendererFacts() override;
    int GetContextInstanceID() const override { return GetInstanceID(); }

private:
    void OnMeshChanged(MessageData& data);
    void OnMeshDeleted(MessageData& data);
    void ReleaseShapeMesh();
    Mesh* m_ShapeMesh = nullptr;
};

} // namespace Orvex
