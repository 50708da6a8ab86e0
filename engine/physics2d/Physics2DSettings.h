#pragma once

// The project-wide settings of 2D physics (global manager slot 16): gravity,
// default material, solver iterations and tuning, query switches, whether a
// change made by a contact callback stops that contact's remaining callbacks,
// and the 32 x 32 layer collision matrix. Its class start creates the 2D world.

#include "engine/base/math/Vector2.h"
#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class PhysicsMaterial2D;

class Physics2DSettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, kPhysics2DSettingsClassID)
public:
    static constexpr int kLayerCount = 32;

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Create and destroy the 2D world with the class.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    // True when layers a and b do not collide; out-of-range layers are reported and collide.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Entry a of the matrix: the layers layer a collides with.
    std::uint32_t GetLayerCollisionMask(int layer) const { return m_LayerCollisionMatrix[layer]; }
    void SetLayerCollisionMask(int layer, std::uint32_t mask) { m_LayerCollisionMatrix[layer] = mask; }

    // Gravity into the world, waking the bodies gravity acts on.
    void ApplyToWorld();
    // The solver tuning into the process-wide values (Physics2DTuning.h).
    void ApplySolverTuning();

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity; }
    PhysicsMaterial2D* GetDefaultMaterial() const;
    void SetDefaultMaterial(PhysicsMaterial2D* material);
    int GetVelocityIterations() const { return m_VelocityIterations; }
    int GetPositionIterations() const { return m_PositionIterations; }
    float GetMinPenetrationForPenalty() const { return m_MinPenetrationForPenalty; }
    float GetTimeToSleep() const { return m_TimeToSleep; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    bool GetRaycastsStartInColliders() const { return m_RaycastsStartInColliders; }
    void SetRaycastsStartInColliders(bool start) { m_RaycastsStartInColliders = start; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetChangeStopsCallbacks(bool stops) { m_ChangeStopsCallbacks = stops; }

private:
    std::vector<std::uint32_t> m_LayerCollisionMatrix;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    Vector2f m_Gravity{0.0f, -9.81f};
    int m_VelocityIterations = 8;
    int m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_RaycastsHitTriggers = true;
    bool m_RaycastsStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
};

// The settings in the manager table, or null before they are loaded.
Physics2DSettings* GetPhysics2DSettings();

} // namespace Orvex
