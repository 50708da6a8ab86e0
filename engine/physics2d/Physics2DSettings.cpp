/*
 * Stores the 2D physics settings and carries them to two places: gravity goes to the live b2World,
 * the solver limits to one shared tuning record. Both happen after a load, so the transferred
 * fields take effect only through the two Apply methods. CheckConsistency brings the values into
 * usable ranges. The class callbacks also tie the life of the world to this class.
 */
#include "engine/physics2d/Physics2DSettings.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DTuning.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/internal/Clamp.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace Orvex
{
// One shared record, created with its own defaults on first use and overwritten by
// ApplySolverTuning.
Physics2DTuning& GetPhysics2DTuning()
{
    static Physics2DTuning tuning;
    return tuning;
}

// The matrix has one 32-bit row per layer; with every bit set, all layers collide with each other.
Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu)
{
}

template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    // Pads after the three bools, so the matrix that follows starts at an aligned position.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
}

ORVEX_IMPLEMENT_CLASS(Physics2DSettings)

void Physics2DSettings::InitializeClass()
{
    // The old name of m_ChangeStopsCallbacks is in the engine's renaming table.
    CreatePhysics2DWorld();
}

void Physics2DSettings::CleanupClass()
{
    DestroyPhysics2DWorld();
}

void Physics2DSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Without this call, the world would keep the gravity it was created with after a load.
    ApplyToWorld();
    ApplySolverTuning();
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Each step runs the solver this many times: a count from damaged data must not stall the frame.
    constexpr int kMaxIterations = 100;
    // At least one iteration always runs: 0 becomes 1, and 5000 becomes 100.
    m_VelocityIterations = std::clamp(m_VelocityIterations, 1, kMaxIterations);
    m_PositionIterations = std::clamp(m_PositionIterations, 1, kMaxIterations);
    // The positive lower bound rules out zero and negative values. The upper bound keeps the
    // squares in ApplySolverTuning finite: a translation limit of 1000000 squares to 1e12, well
    // within a float.
    constexpr float kMin = 0.0001f, kMax = 1000000.0f;
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection, &m_MaxTranslationSpeed,
                         &m_MaxRotationSpeed, &m_BaumgarteScale, &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep,
                         &m_LinearSleepTolerance, &m_AngularSleepTolerance})
        *value = ClampRange(*value, kMin, kMax);
    // Has a lower ceiling than the others; the value becomes the tuning's polygonRadius.
    m_MinPenetrationForPenalty = ClampRange(m_MinPenetrationForPenalty, kMin, 1.0f);
    // A short matrix from data would be read past its end.
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_DefaultMaterial = nullptr;
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // Has to follow the assignments above, as it copies them. The matrix is not part of the
    // tuning, so it can be set afterwards.
    ApplySolverTuning();
    m_LayerCollisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    // Guards both the row index and the shift. An invalid layer is logged and reported as not
    // ignored.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount)
    {
        ErrorStringFormat("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1);
        return false;
    }
    // A set bit means the layers collide, a cleared one that they ignore each other. If row 2 is
    // 0xFFFFFFF7, bit 3 is clear and (2, 3) returns true. Just the row of layerA is read, so (3,
    // 2) gives the same answer only if bit 2 of row 3 is cleared as well.
    return (m_LayerCollisionMatrix[layerA] & (1u << layerB)) == 0;
}

PhysicsMaterial2D* Physics2DSettings::GetDefaultMaterial() const
{
    // Looks the object up by ID on each call and checks its class before the cast, so a missing
    // object or one of another class gives null.
    Object* object = InstanceIDToObject(m_DefaultMaterial.GetInstanceID());
    return object != nullptr && object->IsDerivedFrom(kPhysicsMaterial2DClassID)
               ? static_cast<PhysicsMaterial2D*>(object)
               : nullptr;
}

void Physics2DSettings::SetDefaultMaterial(PhysicsMaterial2D* material)
{
    m_DefaultMaterial = material;
}

void Physics2DSettings::ApplyToWorld()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // Without gravity, a sleeping body has no new pull to react to and can stay asleep.
    if (m_Gravity == Vector2f(0.0f, 0.0f))
        return;
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        // Box2D does not move sleeping bodies, so one at rest would ignore the new gravity until
        // something touched it. Static and kinematic bodies, and those with a gravity scale of 0,
        // do not respond to gravity and are left alone.
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
    }
}

// Copies the solver settings into the shared tuning record, turning degrees into radians: the
// default angular correction of 8 degrees becomes about 0.14. It must run again after any of these
// fields changes, as the record does not follow them by itself.
void Physics2DSettings::ApplySolverTuning()
{
    Physics2DTuning& tuning = GetPhysics2DTuning();
    tuning.polygonRadius = m_MinPenetrationForPenalty;
    tuning.velocityThreshold = m_VelocityThreshold;
    tuning.maxLinearCorrection = m_MaxLinearCorrection;
    tuning.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians;
    tuning.maxTranslation = m_MaxTranslationSpeed;
    tuning.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    tuning.maxRotation = m_MaxRotationSpeed * kDegreesToRadians;
    // Squares the value in radians, not the setting in degrees: 360 becomes about 6.28, and its
    // square about 39.5.
    tuning.maxRotationSquared = tuning.maxRotation * tuning.maxRotation;
    tuning.baumgarte = m_BaumgarteScale;
    tuning.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    tuning.timeToSleep = m_TimeToSleep;
    tuning.linearSleepTolerance = m_LinearSleepTolerance;
    tuning.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians;
}

Physics2DSettings* GetPhysics2DSettings()
{
    // The result can be null; the queries test for that and then behave as if both raycast options
    // were on.
    return GetManager<Physics2DSettings>(kPhysics2DSettingsManager);
}

} // namespace Orvex
