#pragma once

// A free cloth in the main physics scene: its mesh is taken to world space,
// collides with the scene's shapes, may be pinned to colliders, inflated by
// pressure and (as far as the kit allows) torn. The cloth renderer of the
// same game object draws it.

#include "engine/physics/cloth/Cloth.h"

namespace Orvex
{
class Collider;

struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Collider, "m_Collider");
        transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
        transfer.Transfer(m_Tearable, "m_Tearable");
        transfer.Align();
    }
};

class InteractiveCloth : public Cloth
{
    ORVEX_OBJECT_CLASS(InteractiveCloth, Cloth, kInteractiveClothClassID)
public:
    InteractiveCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void FixedUpdate() override;
    void UpdateMeshAfterSimulation() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;
    void CreateCloth() override;

    void SetFriction(float value);
    float GetFriction() const { return m_Friction; }
    void SetDensity(float value);
    float GetDensity() const { return m_Density; }
    void SetPressure(float value);
    float GetPressure() const { return m_Pressure; }
    void SetCollisionResponse(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetTearFactor(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentResponse(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void AddAttachment(Collider* collider, bool twoWay, bool tearable);
    bool IsTorn() const { return m_Torn; }

private:
    void CheckTorn();

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_TearFactor = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    PPtr<Mesh> m_CreationMesh;
};

} // namespace Orvex
