#pragma once

// The 3D physics settings manager (manager slot 9): gravity, default
// material, sleep and bounce thresholds, solver iterations and the layer
// collision matrix, pushed into the physics kit. It also owns the per-step
// state: the buffered trigger and contact reports, the rigidbodies ordered by
// hierarchy depth for the write-back and the interpolation list.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/managers/GameManager.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/object/PPtr.h"
#include "engine/physics/PhysicsEvents.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::physics
{
class Sdk;
class Scene;
struct AwakeActor;
} // namespace platform::physics

namespace Orvex
{
class PhysicMaterial;
class Rigidbody;

// A rigidbody that shows interpolated or extrapolated poses between fixed steps.
struct InterpolationEntry
{
    ListNode<InterpolationEntry> node{this};
    Vector3f previousPosition;
    Quaternionf previousRotation;
    Rigidbody* body = nullptr;
    bool teleported = true; // not interpolated until the next fixed step
};

class PhysicsManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(PhysicsManager, GlobalGameManager, kPhysicsManagerClassID)
public:
    static constexpr int kMaxDepth = 64;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    // Gravity, layer matrix and (when installed in its slot) the default material into the kit.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    PhysicMaterial* GetDefaultMaterial() const;
    void SetDefaultMaterial(PhysicMaterial* material);
    PhysicMaterial* GetCachedDefaultMaterial() const { return m_CachedDefaultMaterial; }
    bool GetIgnoreLayerCollision(int layer0, int layer1) const;
    void SetLayerCollisionWord(int layer, std::uint32_t word);
    std::uint32_t GetLayerCollisionWord(int layer) const { return m_LayerCollisionMatrix[layer & 31]; }
    // False exactly while the manager itself writes simulated poses into transforms.
    bool AreTransformChangesExternal() const { return m_ExternalTransformChanges; }

    void ApplyLayerCollisionMatrix();
    void ApplyDefaultMaterial();
    void InstallReports();
    void RemoveReports();

    // The step (fixed step, interpolation, paused step, restore before the fixed steps).
    void FixedUpdate();
    void Interpolate();
    void RestoreInterpolatedPoses();
    void StepWhilePaused();
    void ProcessMessages();
    void SetTransformMessagesEnabled(bool on);
    // Lists a rigidbody for the write-back at its hierarchy depth; returns the depth used.
    int RegisterRigidbodyDepth(int depth, ListNode<Rigidbody>& node);
    IntrusiveList<InterpolationEntry>& GetInterpolationList() { return m_Interpolation; }

    std::vector<TriggerRecord>& GetTriggerEvents() { return m_TriggerEvents; }
    std::vector<CollisionRecord>& GetContactEvents() { return m_ContactEvents; }
    std::vector<JointBreakRecord>& GetJointBreakEvents() { return m_JointBreakEvents; }

private:
    class TriggerMessage;
    class ContactMessage;
    class BrokenJointMessage;
    void DeliverJointBreaks();
    // Simulated poses into the transforms of the rigidbodies the step moved, parents first.
    void WriteBackAwakeBodies(const platform::physics::Scene& scene);
    // Lists the written-back bodies among awake[first...]; true when one of them has a rigidbody parent.
    bool GatherWriteBack(const std::vector<platform::physics::AwakeActor>& awake, std::size_t first);
    // Writes the listed bodies, each object looked up at its turn (handler code may run in between).
    void WriteBackGathered();

    Vector3f m_Gravity{0.0f, -9.81f, 0.0f};
    bool m_RaycastsHitTriggers = true;
    bool m_ExternalTransformChanges = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    std::vector<TriggerRecord> m_TriggerEvents;
    std::vector<CollisionRecord> m_ContactEvents;
    std::vector<JointBreakRecord> m_JointBreakEvents;
    std::int32_t m_SolverIterationCount = 6;
    std::vector<int> m_ColliderClasses;
    IntrusiveList<InterpolationEntry> m_Interpolation;
    std::array<IntrusiveList<Rigidbody>, kMaxDepth> m_DepthLists;
    std::vector<Rigidbody*> m_WriteBack; // reused by each step's write-back
    std::vector<std::uint32_t> m_LayerCollisionMatrix;
    TriggerMessage* m_TriggerReport = nullptr;
    ContactMessage* m_ContactReport = nullptr;
    BrokenJointMessage* m_JointBreakReport = nullptr;
};

PhysicsManager* GetPhysicsManager();

// The kit objects of the running process; null without physics.
platform::physics::Sdk* GetPhysicsSDK();
platform::physics::Scene* GetMainScene();
platform::physics::Scene* GetPersistentScene();

// Cloth scenes, simulated apart from the main scene on the job workers: a
// table of slots (empty until a cloth needs one) sized by the processor count.
int ClothSceneSlotsFor(unsigned processors);
std::vector<platform::physics::Scene*>& GetClothScenes();
// The scene a new cloth goes into: an empty slot gets a new scene; else the one with the fewest particles.
platform::physics::Scene* ChooseClothScene();

// Module life: the kit, its scenes and the level-load reset.
void InitializePhysics();
void CleanupPhysics();
void ResetSceneAfterLevelLoad();

} // namespace Orvex
