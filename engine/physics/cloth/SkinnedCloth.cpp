/*
 * Feeds a skinned mesh through a simulated cloth and back. LateUpdate turns the root's motion into
 * acceleration and advances the fade of the maximum distances, SetSkinnedVertices hands the kit
 * the current skin and remembers the caller's buffers, and WriteSimulatedVertices later overwrites
 * those buffers. m_Positions and m_Normals serve both ways, carrying the skin in and the simulated
 * vertices out. The renderer holds a pointer to the cloth once CreateCloth succeeds, so
 * DestroyCloth and the destructor both take it back.
 */
#include "engine/physics/cloth/SkinnedCloth.h"

#include "engine/base/math/QuaternionMath.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// The stride counts bytes, not elements: with stride 40, element 2 lies 80 bytes past base.
template <class T>
T& Strided(T* base, int stride, std::size_t i)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(base) + i * static_cast<std::size_t>(stride));
}

// ApplyCoefficients casts its own array to the kit's type. This checks the size alone; the field
// order must be kept equal by hand.
static_assert(sizeof(ClothConstrainCoefficients) == sizeof(ClothConstrainCoefficient));
} // namespace

SkinnedCloth::~SkinnedCloth()
{
    m_LateNode.RemoveFromList();
    ReleaseRenderer();
}

// The void pointer must come from a SkinnedCloth*, because static_cast from void* neither checks
// nor adjusts it.
void ApplySkinnedCloth(void* cloth, Vector3f* positions, Vector3f* normals, Vector4f* tangents, int stride)
{
    static_cast<SkinnedCloth*>(cloth)->SetSkinnedVertices(positions, normals, tangents, stride);
}

template <class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients");
}

ORVEX_IMPLEMENT_CLASS(SkinnedCloth)

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::AddToManager()
{
    GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
}

void SkinnedCloth::RemoveFromManager()
{
    GetLateBehaviourManager().RemoveBehaviour(m_LateNode);
}

SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
}

Transform* SkinnedCloth::GetRoot() const
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Transform* root = renderer != nullptr ? static_cast<Transform*>(renderer->GetRootBone()) : nullptr;
    return root != nullptr ? root : QueryTransform();
}

void SkinnedCloth::CreateCloth()
{
    DestroyCloth();
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr || renderer->GetMesh() == nullptr)
        return;
    // Starts the motion history here, or the first LateUpdate would read the distance from an
    // older position as velocity.
    m_PreviousRootPosition = GetRoot()->GetPosition();
    m_PreviousVelocityTerm = Vector3f();
    m_Mesh = renderer->GetMesh();
    if (FillClothMeshData(false, true, 1) != 1)
        return;
    ClothDesc desc;
    const bool cooked = FillClothDesc(desc, false);
    desc.flags |= kClothDisableCollision;
    Scene* scene = cooked ? ChooseClothScene() : nullptr;
    if (scene != nullptr)
    {
        m_KitScene = scene;
        m_KitCloth = scene->CreateCloth(desc);
    }
    if (m_KitCloth == nullptr)
    {
        m_KitScene = nullptr;
        // No cloth took over the cooked mesh, so it is released here.
        if (desc.clothMesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->ReleaseClothMesh(*desc.clothMesh);
        return;
    }
    ApplyCoefficients();
    // From now on the renderer is skinned for this cloth and draws what it simulates.
    renderer->SetCloth(this);
    m_SkinnedPositions = nullptr;
    m_SkinnedNormals = nullptr;
    m_SkinnedTangents = nullptr;
    m_SkinnedStride = 0;
}

// Clears the link only while the renderer still names this cloth, so another cloth set in its
// place stays connected.
void SkinnedCloth::ReleaseRenderer()
{
    SkinnedMeshRenderer* renderer = GetGameObjectPtr() != nullptr ? GetRenderer() : nullptr;
    if (renderer != nullptr && renderer->GetCloth() == this)
        renderer->SetCloth(nullptr);
}

void SkinnedCloth::DestroyCloth()
{
    Cloth::DestroyCloth();
    ReleaseRenderer();
    // With the positions pointer null, WriteSimulatedVertices returns at once.
    m_SkinnedPositions = nullptr;
    m_SkinnedNormals = nullptr;
    m_SkinnedTangents = nullptr;
}

void SkinnedCloth::ApplyCoefficients()
{
    // Keeps the values already set and gives added vertices the struct's defaults, such as a
    // maxDistance of 0.05.
    m_Coefficients.resize(m_SimulationVertexCount);
    if (m_KitCloth == nullptr)
        return;
    if (m_ConstraintScale == 1.0f)
    {
        m_KitCloth->SetConstrainCoefficients(reinterpret_cast<const ClothConstrainCoefficient*>(m_Coefficients.data()),
                                             sizeof(ClothConstrainCoefficient));
        return;
    }
    // Scales a copy so that the stored values survive the fade: a maxDistance of 0.1 at scale 0.2
    // reaches the kit as 0.02.
    std::vector<ClothConstrainCoefficients> scaled = m_Coefficients;
    for (ClothConstrainCoefficients& c : scaled)
        c.maxDistance *= m_ConstraintScale;
    m_KitCloth->SetConstrainCoefficients(reinterpret_cast<const ClothConstrainCoefficient*>(scaled.data()),
                                         sizeof(ClothConstrainCoefficient));
}

void SkinnedCloth::SetSkinnedVertices(Vector3f* positions, Vector3f* normals, Vector4f* tangents, int stride)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = m_Mesh;
    // The loop below needs one weld map entry per mesh vertex, so a swapped mesh or a changed
    // vertex count rebuilds the cloth first.
    if (renderer == nullptr || renderer->GetMesh() != mesh || mesh == nullptr ||
        mesh->GetVertexCount() != m_WeldMap.size())
        CreateCloth();
    if (m_KitCloth == nullptr)
        return;
    const Quaternionf root = GetRoot()->GetRotation();
    // Negating the vector part inverts a unit quaternion. WriteSimulatedVertices uses the matrix
    // to take the root's rotation out again.
    QuaternionToMatrix3x3(Quaternionf(-root.x, -root.y, -root.z, root.w), m_RootRotationInverse);
    for (std::size_t i = 0; i < m_WeldMap.size(); ++i)
    {
        // Mesh vertices welded together write the same slot, and the last one wins.
        m_Positions[m_WeldMap[i]] = Strided(positions, stride, i);
        if (normals != nullptr)
            m_Normals[m_WeldMap[i]] = Strided(normals, stride, i);
    }
    // The first skin moves the cloth onto it outright; later ones only move the positions it is
    // held near.
    if (m_FirstSkin)
    {
        m_FirstSkin = false;
        m_KitCloth->SetPositions(m_Positions.data(), 12);
    }
    m_KitCloth->SetConstrainPositions(m_Positions.data(), 12);
    if (normals != nullptr)
        m_KitCloth->SetConstrainNormals(m_Normals.data(), 12);
    // The caller's buffers must stay valid until WriteSimulatedVertices has run.
    m_SkinnedPositions = positions;
    m_SkinnedNormals = normals;
    m_SkinnedTangents = tangents;
    m_SkinnedStride = stride;
}

void SkinnedCloth::WriteSimulatedVertices()
{
    if (m_SkinnedPositions == nullptr)
        return;
    for (std::uint32_t i = 0; i < m_SimulationVertexCount; ++i)
    {
        // Rotates in place, so one call belongs to one simulated result; a second would apply the
        // rotation twice.
        m_Positions[i] = m_RootRotationInverse.MultiplyVector3(m_Positions[i]);
        m_Normals[i] = m_RootRotationInverse.MultiplyVector3(m_Normals[i]);
    }
    for (std::size_t i = 0; i < m_WeldMap.size(); ++i)
    {
        Strided(m_SkinnedPositions, m_SkinnedStride, i) = m_Positions[m_WeldMap[i]];
        if (m_SkinnedNormals != nullptr)
            Strided(m_SkinnedNormals, m_SkinnedStride, i) = m_Normals[m_WeldMap[i]];
        if (m_SkinnedTangents != nullptr)
        {
            // Tangents are not simulated: the skinned ones are only rotated, and w is kept.
            Vector4f& t = Strided(m_SkinnedTangents, m_SkinnedStride, i);
            const Vector3f v = m_RootRotationInverse.MultiplyVector3(Vector3f(t.x, t.y, t.z));
            t = Vector4f(v.x, v.y, v.z, t.w);
        }
    }
}

void SkinnedCloth::LateUpdate()
{
    const TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (m_KitCloth != nullptr)
    {
        float u[3];
        DrawRandomAcceleration(u);
        const Vector3f p = GetRoot()->GetPosition();
        // Without a time manager dt is 0, which picks 1.0 and leaves the null pointer untouched.
        const float inverse = dt > 1e-5f ? time->GetInvDeltaTime() : 1.0f;
        // v points against the motion: a root going from x = 0 to 0.1 in 0.02 s gives -5. Its term
        // below is then a drag that grows with the square of the speed, here -5 * (0.5 * 5) =
        // -12.5. Starting from rest, a is (0 + 5) * 50 = 250, and subtracting it makes the cloth
        // lag behind.
        const Vector3f v = (m_PreviousRootPosition - p) * inverse;
        const Vector3f a = (m_PreviousVelocityTerm - v) * inverse;
        m_PreviousRootPosition = p;
        m_PreviousVelocityTerm = v;
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const Vector3f& e = m_ExternalAcceleration;
        const Vector3f& r = m_RandomAcceleration;
        // Each axis comes to r * (1 - 2u): u = 0 gives r, 0.5 gives 0 and 1 gives -r.
        const Vector3f random(r.x * (1.0f - u[0]) - r.x * u[0], r.y * (1.0f - u[1]) - r.y * u[1],
                              r.z * (1.0f - u[2]) - r.z * u[2]);
        const Vector3f total = e + random + v * (m_WorldVelocityScale * speed) - a * m_WorldAccelerationScale;
        m_KitCloth->SetExternalAcceleration({total.x, total.y, total.z});
    }
    if (m_ConstraintScale != m_ConstraintScaleTarget)
    {
        if (m_ConstraintFadeTime == 0.0f)
            m_ConstraintScale = m_ConstraintScaleTarget;
        else
        {
            // With dt = 0.02 and a fade time of 0.1 the scale moves by 0.2 a frame. Min and max
            // land it exactly on the target, which ends the fade.
            const float step = dt / m_ConstraintFadeTime;
            m_ConstraintScale = m_ConstraintScale < m_ConstraintScaleTarget
                                    ? std::min(m_ConstraintScale + step, m_ConstraintScaleTarget)
                                    : std::max(m_ConstraintScale - step, m_ConstraintScaleTarget);
        }
        ApplyCoefficients();
        if (m_ConstraintScale == 0.0f && m_ConstraintScaleTarget == 0.0f)
            SetEnabled(false);
    }
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Cloth::SetEnabled(enabled);
    if (enabled)
    {
        // Restarts the fade from fully held to free, and the motion history with it, so that
        // movement while disabled does not count as speed.
        m_ConstraintScale = 0.0f;
        m_ConstraintScaleTarget = 1.0f;
        m_ConstraintFadeTime = 0.1f;
        m_FirstSkin = true;
        m_PreviousRootPosition = GetRoot()->GetPosition();
        m_PreviousVelocityTerm = Vector3f();
    }
}

} // namespace Orvex
