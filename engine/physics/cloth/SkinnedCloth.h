#pragma once

// Part of a skinned character's mesh (a cape, a skirt) simulated as cloth:
// each frame the skinned vertices become the positions every cloth vertex
// is held near (within its maximum distance), the cloth is simulated in a
// cloth scene on the job workers without the character's translation (whose
// motion comes in as acceleration), and the simulated vertices are written
// back over the skinned ones.

#include "engine/base/math/Matrix3x3.h"
#include "engine/physics/cloth/Cloth.h"

namespace Orvex
{
class SkinnedMeshRenderer;
class Transform;

struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxDistance, "maxDistance");
        transfer.Transfer(maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
    }
};

class SkinnedCloth : public Cloth
{
    ORVEX_OBJECT_CLASS(SkinnedCloth, Cloth, kSkinnedClothClassID)
public:
    SkinnedCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}
    ~SkinnedCloth() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void CreateCloth() override;
    void DestroyCloth() override;
    void SetEnabled(bool enabled);

    // The freshly skinned vertices (normals and tangents may be null), stride bytes apart.
    void SetSkinnedVertices(Vector3f* positions, Vector3f* normals, Vector4f* tangents, int stride);
    // After the cloth scene ran: the simulated vertices over the remembered skinned ones.
    void WriteSimulatedVertices();
    void ApplyCoefficients();

    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetConstraintScale() const { return m_ConstraintScale; }
    void SetWorldVelocityScale(float scale) { m_WorldVelocityScale = scale; }
    void SetWorldAccelerationScale(float scale) { m_WorldAccelerationScale = scale; }
    SkinnedMeshRenderer* GetRenderer() const;

private:
    Transform* GetRoot() const;
    // The renderer goes back to skinning on its own.
    void ReleaseRenderer();

    float m_ConstraintScale = 0.0f;
    float m_ConstraintScaleTarget = 1.0f;
    float m_ConstraintFadeTime = 0.1f;
    bool m_FirstSkin = true;
    Vector3f* m_SkinnedPositions = nullptr;
    Vector3f* m_SkinnedNormals = nullptr;
    Vector4f* m_SkinnedTangents = nullptr;
    Matrix3x3f m_RootRotationInverse;
    int m_SkinnedStride = 0;
    Vector3f m_PreviousRootPosition;
    Vector3f m_PreviousVelocityTerm;
    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    ListNode<Behaviour> m_LateNode{this};
    std::vector<ClothConstrainCoefficients> m_Coefficients;
};

// The skinned renderer's hand-over of its CPU-skinned vertices to its cloth.
void ApplySkinnedCloth(void* cloth, Vector3f* positions, Vector3f* normals, Vector4f* tangents, int stride);

} // namespace Orvex
