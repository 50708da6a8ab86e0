/*
 * Holds the physics settings and pushes them into the kit's SDK and main scene. Some settings,
 * such as the sleep and bounce thresholds, live only in the SDK parameters, so Transfer fetches
 * them before serializing and writes them back after reading. Gravity, the layer matrix and the
 * default material are members that AwakeAfterLoad applies once a scene exists. Most setters
 * update the member first and then the scene, so a value set without a scene is kept for a later
 * apply.
 */
#include "engine/physics/PhysicsManager.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/internal/KitConversions.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// What the kit-backed settings read back as without a kit.
constexpr float kNoKitBounceThreshold = 2.0f;
constexpr float kNoKitSleepVelocity = 0.15f;
constexpr float kNoKitSleepAngularVelocity = 0.14f;
constexpr float kNoKitMaxAngularVelocity = 7.0f;
constexpr float kNoKitMinPenetration = 1.0f;
} // namespace

// All bits set means that every pair of the 32 layers collides.
PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(32, 0xFFFFFFFFu)
{
    if (Sdk* sdk = GetPhysicsSDK())
    {
        sdk->SetParameter(kParamMinPenetration, 0.01f);
        sdk->SetParameter(8, 1.0f);
        sdk->SetParameter(73, 0.01f);
        InstallReports();
    }
    Object::FindAllDerivedClasses(kColliderClassID, m_ColliderClasses, true);
}

PhysicsManager::~PhysicsManager()
{
    RemoveReports();
}

template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // These locals stand in for members: they carry the kit's current values when writing and
    // receive the loaded ones when reading.
    Sdk* sdk = GetPhysicsSDK();
    // The kit keeps this threshold negated and the sleep velocities squared: a bounce threshold of
    // 2 is stored as -2, a sleep velocity of 0.15 as 0.0225.
    float bounce = sdk ? -sdk->GetParameter(kParamBounceThreshold) : kNoKitBounceThreshold;
    float sleep = sdk ? std::sqrt(sdk->GetParameter(kParamSleepLinearVelocitySquared)) : kNoKitSleepVelocity;
    float sleepAngular =
        sdk ? std::sqrt(sdk->GetParameter(kParamSleepAngularVelocitySquared)) : kNoKitSleepAngularVelocity;
    float maxAngular = sdk ? sdk->GetParameter(kParamMaxAngularVelocity) : kNoKitMaxAngularVelocity;
    float minPenetration = sdk ? sdk->GetParameter(kParamMinPenetration) : kNoKitMinPenetration;
    std::int32_t solverIterations = m_SolverIterationCount;

    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(bounce, "m_BounceThreshold");
    transfer.Transfer(sleep, "m_SleepVelocity");
    transfer.Transfer(sleepAngular, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngular, "m_MaxAngularVelocity");
    transfer.Transfer(minPenetration, "m_MinPenetrationForPenalty");
    transfer.Transfer(solverIterations, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    // Pads after the single bool so that the matrix that follows starts aligned.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");

    if constexpr (TransferFunction::kIsReading)
    {
        // Lookups mask the layer to 0..31 and index without a check, so there must be at least 32
        // words. Layers absent from the data collide with everything.
        if (m_LayerCollisionMatrix.size() < 32)
            m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
        if (sdk != nullptr)
        {
            sdk->SetParameter(kParamBounceThreshold, -bounce);
            sdk->SetParameter(kParamSleepLinearVelocitySquared, sleep * sleep);
            sdk->SetParameter(kParamSleepAngularVelocitySquared, sleepAngular * sleepAngular);
            sdk->SetParameter(kParamMaxAngularVelocity, maxAngular);
            sdk->SetParameter(kParamMinPenetration, minPenetration);
            // A loaded count of 0 becomes 1, and 500 becomes 100.
            m_SolverIterationCount = std::clamp(solverIterations, 1, 100);
        }
    }
}

ORVEX_IMPLEMENT_CLASS(PhysicsManager)

void PhysicsManager::Reset()
{
    Super::Reset();
    Sdk* sdk = GetPhysicsSDK();
    // Without the kit, the settings below keep their current values.
    if (sdk == nullptr)
        return;
    SetGravity(Vector3f(0.0f, -9.81f, 0.0f));
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    sdk->SetParameter(kParamMinPenetration, 0.01f);
}

void PhysicsManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    Scene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    scene->SetGravity(ToKit(m_Gravity));
    ApplyLayerCollisionMatrix();
    // Material 0 is shared by the scene, so only the manager installed in the slot may set it.
    if (GetGameManagerByIndex(kPhysicsManager) == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (Scene* scene = GetMainScene())
        scene->SetGravity(ToKit(gravity));
}

PhysicMaterial* PhysicsManager::GetDefaultMaterial() const
{
    return m_DefaultMaterial;
}

void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material)
{
    m_DefaultMaterial = material;
    ApplyDefaultMaterial();
}

bool PhysicsManager::GetIgnoreLayerCollision(int layer0, int layer1) const
{
    // The pair is ordered first because its bit is stored once, in the lower layer's word: layers
    // 8 and 3 read bit 8 of word 3.
    const int low = std::min(layer0, layer1) & 31;
    const int high = std::max(layer0, layer1) & 31;
    return ((m_LayerCollisionMatrix[low] >> high) & 1u) == 0;
}

// Only bits from the layer upward have an effect: to change the pair 3 and 5, set bit 5 of word 3,
// as bit 3 of word 5 is not read. Each call sends all 528 pairs to the scene again.
void PhysicsManager::SetLayerCollisionWord(int layer, std::uint32_t word)
{
    m_LayerCollisionMatrix[layer & 31] = word;
    ApplyLayerCollisionMatrix();
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    Scene* scene = GetMainScene();
    if (scene == nullptr)
        return;
    // Only the upper triangle counts: word i says what layer i meets from layer i up.
    for (int i = 0; i < 32; ++i)
        for (int j = i; j < 32; ++j)
            scene->SetGroupCollisionFlag(i, j, ((m_LayerCollisionMatrix[i] >> j) & 1u) != 0);
}

void PhysicsManager::ApplyDefaultMaterial()
{
    Scene* scene = GetMainScene();
    // Cached before the scene check, so the pointer is current even without a scene.
    // PhysicMaterial compares itself with it on awake, and a default material that had no kit
    // material yet copies itself into material 0 then.
    m_CachedDefaultMaterial = m_DefaultMaterial;
    if (scene == nullptr)
        return;
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->ApplyAsDefaultMaterial();
        return;
    }
    // With no default material set, material 0 gets these built-in values, so nothing of an
    // earlier default stays behind.
    MaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    desc.restitution = 0.0f;
    desc.dirOfAnisotropy = {1.0f, 0.0f, 0.0f};
    scene->LoadMaterial(0, desc);
}

PhysicsManager* GetPhysicsManager()
{
    return GetManager<PhysicsManager>(kPhysicsManager);
}

} // namespace Orvex
